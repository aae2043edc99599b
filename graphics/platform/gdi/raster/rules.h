// The rasterisation rules of the drawing layer: which pixels each primitive
// covers. This header holds no code; the rules are held by the tests in
// tests/platform/gdi/.
//
// Pixels and coordinates
//   A point (x, y) in device coordinates is the centre of pixel (x, y). Logical
//   points become device points by adding the viewport origin, in 64 bits, so no
//   int argument overflows. The clip is the context's clip rectangle cut to the
//   bitmap; every run of pixels passes SpanSink::span, which drops what lies
//   outside it, before anything is read or written.
//
// Areas (polygon interiors, wide strokes)
//   A pixel belongs to an area when its centre lies inside. A centre exactly on a
//   boundary counts when the area lies to its right or below it: left and top
//   edges are in, right and bottom edges out. Polygons close themselves and fill
//   by the even-odd rule, so the interior of the square (1,1) (5,1) (5,4) (1,4) is
//   columns 1..4 of rows 1..3; its one-pixel outline adds column 5 and row 4.
//
// One-pixel lines
//   From the first point to the last, both included, one pixel per step along the
//   major axis (x when |dx| >= |dy|); on the minor axis the pixel nearest the
//   ideal line, and at an exact half the one nearer the end with the smaller
//   major coordinate. The pixels do not depend on the direction of drawing.
//   A polyline draws every segment whole, so a vertex is one pixel shared by two
//   segments. Where the mix mode reads the destination, a path's pixels are
//   gathered first so that every pixel is combined once (vertices, crossings).
//
// Wide pens (width w > 1)
//   Each lit part of a segment is a rectangle w wide centred on it. Square caps
//   lengthen a part by w/2 at each true end: the ends of an open path and the
//   ends of dashes. At a vertex inside a dash the segments meet with a bevel: the
//   triangle between the vertex and the two outer corners. The union of all the
//   pieces is filled in one pass by the area rule, so nothing is painted twice.
//
// Dashes
//   Lengths are in device units along the path (Euclidean), starting at its
//   first point with the first dash, and run on across vertices (round a closed
//   outline too). Gaps of length 0 join their neighbours; a pattern whose gaps
//   are all no longer than the pen is wide draws solid (the caps close them). With width 1, pixel i
//   of a segment sits at S + i * length / steps (S: the path length before it) and is lit when it
//   lies in [start - 1/2, end + 1/2) of a dash, the caps' half pixel: DOTTED (3, 4) lights 4 pixels
//   and leaves 3, DASHED (7, 4) lights 8 and leaves 3, a dash of length 0 lights one pixel.
//
// Rectangles
//   rectangle(box) is the polygon (l, t) (r-1, t) (r-1, b-1) (l, b-1) of the box
//   with ordered corners: the figure leaves out column r and row b. An empty box
//   draws nothing. fillRect paints [l, r) x [t, b) and nothing for r <= l, b <= t.
//
// Ellipses, arcs and pies
//   The box corners are pixel centres, both included: the ellipse has the box's
//   centre and half its width and height as semi-axes (so circle(x, y, r) spans
//   x - r .. x + r). A pixel is inside when (dx/a)^2 + (dy/b)^2 <= 1 for its
//   centre; a semi-axis of 0 leaves the pixels on the other axis.
//   - A one-pixel pen lights the rim of the ellipse grown by 1/2: its pixels with
//     a side neighbour outside it, a one-pixel thin 8-connected curve through the
//     four ends of the axes. The interior is what the rim encloses.
//   - A pen of width w > 1 lights the band between the ellipse grown by w/2 and
//     the ellipse shrunk by w/2; the interior is inside the shrunk one.
//   - Without a pen the interior is the ellipse itself.
//   An arc keeps the pen pixels whose centres lie in the closed sector swept
//   counter-clockwise on the screen from the ray centre->start to the ray
//   centre->end; rays in the same direction keep everything. The rays cut the
//   band square; arcs get no caps. A pie adds the two radii, one-pixel or wide
//   lines from the pixels nearest to where the rays meet the ellipse to the centre
//   pixel, and fills the interior within the sector. Pen and interior never share
//   a pixel; the pen wins.
//   Dashes run along the curve counter-clockwise from the start ray (from the
//   right end of the axis for a whole ellipse): a pen pixel takes the arc
//   position where the ray from the centre through it meets the ellipse. A pie's
//   pattern runs on from the arc into the radii, end of the arc first.
//   Exact integer arithmetic decides every pixel while the box is narrower and
//   lower than 2^31 pixels; beyond that, rows come from long double.
//
// Brushes
//   Solid brushes have one colour. Hatch and pattern brushes are 8 x 8 tiles laid
//   from bitmap pixel (0, 0): pixel (x, y) takes tile entry (x & 7, y & 7),
//   whatever the viewport origin. Hatch lines run through tile row 0 (horizontal),
//   column 0 (vertical), x == y (falling to the right) and x + y == 0 or 8
//   (rising), all crossing at entry (0, 0).
//
// Flood fill
//   The region is 4-connected: pixels reached through side neighbours that lie in
//   the clip and do not have the border colour.
#pragma once

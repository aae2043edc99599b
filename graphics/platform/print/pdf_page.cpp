// The page of pdf_page.h on cairo's PDF surface, written to memory. The surface
// works in points; dots become points through the printer's resolution, so a
// whole number of dots stays one after the printer rasterises the page.
#include "pdf_page.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <memory>

#include "latin1.h"

namespace gravo::platform::print {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kTitlePoints = 10.0;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Cairo calls this with each piece of the PDF, some of them only when the surface is finished, so
// the string behind closure must outlive the surface. The append goes by length because PDF data
// may hold zero bytes.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

class DotSpace {
public:
    DotSpace(const Media& m, Resolution r) : media_(m), resolution_(r) {}
    // Dots count from the printable area, so its margin is added: with a margin of 18 points, 300
    // dots at 300 per inch give 18 + 300 * 72 / 300 = 90. The double factor comes first, which
    // keeps the division from truncating.
    double x(int dots) const { return media_.printableLeft + dots * kPointsPerInch / resolution_.across; }
    double y(int dots) const { return media_.printableTop + dots * kPointsPerInch / resolution_.down; }

private:
    Media media_;
    Resolution resolution_;
};

void drawTitle(cairo_t* cr, const DotSpace& dots, const PageText& title) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kTitlePoints);
    cairo_font_extents_t extents{};
    cairo_font_extents(cr, &extents);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The text's top left corner is given; cairo places its baseline.
    cairo_move_to(cr, dots.x(title.topLeft.x), dots.y(title.topLeft.y) + extents.ascent);
    cairo_show_text(cr, utf8FromLatin1(title.text).c_str());
}

void drawPicture(cairo_t* cr, const DotSpace& dots, const PagePicture& picture) {
    const gdi::PixelView px = picture.pixels.pixels();
    // An empty side would make the scale below zero or infinite. Cairo would then put the context
    // into an error state, and renderPdfPage would lose the whole page, title included.
    if (px.width <= 0 || px.height <= 0 || picture.at.width() <= 0 || picture.at.height() <= 0)
        return;
    // The page's pixel format (0x00RRGGBB in native order) is cairo's RGB24; copy
    // the rows into a surface of cairo's own stride.
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, px.width, px.height));
    // Only the picture is dropped here; the page's own context has no error and goes on to the
    // title.
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return;
    // Cairo requires a flush before its pixels are written directly, and mark_dirty afterwards so
    // that it takes notice of them.
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < px.height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(stride) * y, px.row(y),
                    static_cast<std::size_t>(px.width) * sizeof(gdi::Pixel));
    cairo_surface_mark_dirty(image.get());

    const double left = dots.x(picture.at.left);
    const double top = dots.y(picture.at.top);
    // A difference of two converted edges, so the margin cancels out: 600 dots at 300 per inch are
    // 144 points.
    const double width = dots.x(picture.at.right) - left;
    const double height = dots.y(picture.at.bottom) - top;
    cairo_save(cr);
    cairo_translate(cr, left, top);
    // Points per source pixel: 100 pixels across 144 points give 1.44. The restore below keeps
    // this scale from reaching the title.
    cairo_scale(cr, width / px.width, height / px.height);
    cairo_set_source_surface(cr, image.get(), 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the line above has
    // installed that pattern.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

std::optional<std::string> renderPdfPage(const PageContent& page) {
    std::string document;
    Surface pdf(cairo_pdf_surface_create_for_stream(appendTo, &document, page.media.width,
                                                    page.media.height));
    if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    {
        Context cr(cairo_create(pdf.get()));
        const DotSpace dots(page.media, page.resolution);
        // The picture goes first, so a title that overlaps it stays on top.
        if (page.picture) drawPicture(cr.get(), dots, *page.picture);
        if (page.title && !page.title->text.empty()) drawTitle(cr.get(), dots, *page.title);
        cairo_show_page(cr.get());
        // A cairo context keeps its first error and ignores later drawing, so this one check
        // covers every call made on it above.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    }
    // Finishing writes the rest of the PDF into document; returned earlier, it would be cut short.
    // The status is read again because this last output can fail too.
    cairo_surface_finish(pdf.get());
    if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return document;
}

}  // namespace gravo::platform::print

#!/usr/bin/env python3
"""Writes the small picture files the picture reader tests read (tests/data/pictures).

One 16 x 12 picture of sixteen 4 x 3 blocks, each a color of a 16-entry palette, in
every variant each reader takes: BMP files written here byte by byte (every depth,
RLE, bit fields, core, V4 and V5 headers, top-down), icons written here around
DIB and PNG entries, and PNG, JPEG and GIF files made by ImageMagick's convert.
Run it again after changing it, then look at the new goldens before keeping them.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), '..', 'tests', 'data', 'pictures')
W, H = 16, 12
PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
           (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
           (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]


def index(x, y):
    return (x // 4 + (y // 3) * 4) % 16


def rgb(x, y):
    return PALETTE[index(x, y)]


def write(name, data):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)


def pad(row):
    return row + b'\0' * (-len(row) % 4)


def pack_indices(indices, bits):
    out, acc, n = bytearray(), 0, 0
    for i in indices:
        acc = acc << bits | i
        n += bits
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)


def info_header(bits, compression=0, image=0, colors=0, height=H, size=40, masks=None):
    h = struct.pack('<IiiHHIIiiII', size, W, height, 1, bits, compression, image, 2835, 2835,
                    colors, 0)
    if size > 40:
        extra = struct.pack('<IIII', *(masks or (0, 0, 0, 0)))
        if size >= 108:
            extra += b'BGRs' + b'\0' * 48  # color space type, endpoints, gamma
        if size == 124:
            extra += struct.pack('<IIII', 4, 0, 0, 0)  # intent, profile, reserved
        h += extra[:size - 40]
    return h


def bmp(name, dib, table_and_header_len):
    write(name, b'BM' + struct.pack('<IHHI', 14 + len(dib), 0, 0, 14 + table_and_header_len) + dib)


def palette_bytes(count, entry=4):
    out = b''
    for i in range(count):
        r, g, b = PALETTE[i % 16] if i < 16 else (i, i, i)
        out += bytes((b, g, r)) + (b'\0' if entry == 4 else b'')
    return out


def rows(make_row, top_down=False):
    order = range(H) if top_down else range(H - 1, -1, -1)
    return b''.join(pad(make_row(y)) for y in order)


def indexed_bmp(bits, name):
    pal = palette_bytes(1 << bits)
    pix = rows(lambda y: pack_indices([index(x, y) % (1 << bits) for x in range(W)], bits))
    header = info_header(bits)
    bmp(name, header + pal + pix, len(header) + len(pal))


def rgb24_row(y):
    return b''.join(bytes((b, g, r)) for r, g, b in (rgb(x, y) for x in range(W)))


def make_bmps():
    for bits in (1, 4, 8):
        indexed_bmp(bits, 'bmp_%d.bmp' % bits)
    # 24 bits, bottom-up and top-down.
    header = info_header(24)
    bmp('bmp_24.bmp', header + rows(rgb24_row), len(header))
    header = info_header(24, height=-H)
    bmp('bmp_24_topdown.bmp', header + rows(rgb24_row, top_down=True), len(header))
    # 32 bits without masks (blue, green, red, unused).
    header = info_header(32)
    bmp('bmp_32.bmp', header + rows(lambda y: b''.join(
        bytes((b, g, r, 0)) for r, g, b in (rgb(x, y) for x in range(W)))), len(header))
    # 16 bits 5-5-5 without masks.
    def p555(y):
        return b''.join(struct.pack('<H', (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
                        for r, g, b in (rgb(x, y) for x in range(W)))
    header = info_header(16)
    bmp('bmp_16_555.bmp', header + rows(p555), len(header))
    # 16 bits 5-6-5 bit fields after a 40-byte header.
    def p565(y):
        return b''.join(struct.pack('<H', (r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
                        for r, g, b in (rgb(x, y) for x in range(W)))
    header = info_header(16, compression=3) + struct.pack('<III', 0xF800, 0x07E0, 0x001F)
    bmp('bmp_16_565_bitfields.bmp', header + rows(p565), len(header))
    # 32 bits with fields in an unusual order (red low, blue high).
    def prgb(y):
        return b''.join(struct.pack('<I', r | g << 8 | b << 16)
                        for r, g, b in (rgb(x, y) for x in range(W)))
    header = info_header(32, compression=3) + struct.pack('<III', 0xFF, 0xFF00, 0xFF0000)
    bmp('bmp_32_bitfields.bmp', header + rows(prgb), len(header))
    # V4 and V5 headers, 32 bits with alpha: the left half opaque, the right half
    # transparent, the bottom row half covered.
    def pargb(y):
        out = b''
        for x in range(W):
            r, g, b = rgb(x, y)
            a = 255 if x < W // 2 else 0
            if y == H - 1:
                a = 128
            out += struct.pack('<I', a << 24 | r << 16 | g << 8 | b)
        return out
    masks = (0xFF0000, 0xFF00, 0xFF, 0xFF000000)
    for size, label in ((108, 'v4'), (124, 'v5')):
        header = info_header(32, compression=3, size=size, masks=masks)
        bmp('bmp_32_%s_alpha.bmp' % label, header + rows(pargb), len(header))
    # The 12-byte core header, 8 bits, 3-byte color entries.
    core = struct.pack('<IHHHH', 12, W, H, 1, 8)
    pal = palette_bytes(256, entry=3)
    pix = rows(lambda y: bytes(index(x, y) for x in range(W)))
    bmp('bmp_8_core.bmp', core + pal + pix, len(core) + len(pal))
    # RLE8: runs of 4, an absolute run on one row, a delta skipping a block.
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = [index(x, y) for x in range(W)]
        if y == 5:
            data += bytes((0, W)) + bytes(line)  # absolute run of the whole row
        elif y == 1:
            data += bytes((4, line[0])) + bytes((0, 2, 4, 0)) + bytes((8, line[8]))
        else:
            for x in range(0, W, 4):
                data += bytes((4, line[x]))
        data += bytes((0, 0))
    data += bytes((0, 1))
    pal = palette_bytes(256)
    header = info_header(8, compression=1, image=len(data))
    bmp('bmp_8_rle.bmp', header + pal + bytes(data), len(header) + len(pal))
    # RLE4: runs with two alternating colors, and an absolute run of odd length.
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = [index(x, y) for x in range(W)]
        if y == 7:
            data += bytes((0, 5)) + pack_indices(line[:5] + [0], 4) + b'\0'
            data += bytes((3, line[5] << 4 | line[6])) + bytes((8, line[8] << 4 | line[12]))
        else:
            for x in range(0, W, 4):
                data += bytes((4, line[x] << 4 | line[x]))
        data += bytes((0, 0))
    data += bytes((0, 1))
    pal = palette_bytes(16)
    header = info_header(4, compression=2, image=len(data))
    bmp('bmp_4_rle.bmp', header + pal + bytes(data), len(header) + len(pal))


def ppm_of(fn):
    return b'P6 %d %d 255\n' % (W, H) + b''.join(bytes(fn(x, y)) for y in range(H) for x in range(W))


def convert(args, name):
    subprocess.run(['convert'] + args + [os.path.join(OUT, name)], check=True)


def make_converted(tmp):
    src = os.path.join(tmp, 'picture.ppm')
    with open(src, 'wb') as f:
        f.write(ppm_of(rgb))
    strip = ['-strip', '-define', 'png:exclude-chunks=date,time']
    convert([src] + strip, 'png_rgb.png')
    convert([src, '-alpha', 'set', '-channel', 'A', '-fx', 'i<8?1:(j<6?0.5:0)', '+channel']
            + strip, 'png_rgba.png')
    convert([src, '-colors', '16', '-type', 'Palette'] + strip, 'png_palette.png')
    convert([src, '-colorspace', 'Gray', '-depth', '16'] + strip, 'png_gray16.png')
    convert([src, '-quality', '90'] + strip, 'jpeg_baseline.jpg')
    convert([src, '-quality', '90', '-interlace', 'JPEG'] + strip, 'jpeg_progressive.jpg')
    convert([src, '-colorspace', 'Gray', '-quality', '90'] + strip, 'jpeg_gray.jpg')
    convert([src, '-colorspace', 'CMYK', '-quality', '90'] + strip, 'jpeg_cmyk.jpg')
    convert([src], 'gif_opaque.gif')
    convert([src, '-interlace', 'GIF'], 'gif_interlaced.gif')
    convert([src, '-transparent', 'rgb(170,0,0)'], 'gif_transparent.gif')
    # Two frames: the first a 8 x 6 part at (4, 3) of a 16 x 12 screen.
    part = os.path.join(tmp, 'part.ppm')
    with open(part, 'wb') as f:
        f.write(b'P6 8 6 255\n' + b''.join(bytes(rgb(x + 4, y + 3)) for y in range(6) for x in range(8)))
    convert(['-dispose', 'none', '-page', '16x12+4+3', part, '-page', '16x12+0+0', src],
            'gif_frame_offset.gif')
    # A PNG for the icon's PNG entry.
    convert([src, '-alpha', 'set', '-channel', 'A', '-fx', 'j<6?1:0', '+channel'] + strip,
            'icon_entry.png')


def icon(name, entries):
    """entries: (width, height, bitcount, bytes)"""
    head = struct.pack('<HHH', 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    directory, body = b'', b''
    for w, h, bits, data in entries:
        directory += struct.pack('<BBBBHHII', w % 256, h % 256, 16 if bits == 4 else 0, 0, 1, bits,
                                 len(data), offset + len(body))
        body += data
    write(name, head + directory + body)


def and_mask(transparent):
    return rows(lambda y: pack_indices([1 if transparent(x, y) else 0 for x in range(W)], 1))


def make_icons():
    # 4 bits with an AND mask: the top left block and the right column transparent.
    pal = palette_bytes(16)
    xor = rows(lambda y: pack_indices([index(x, y) for x in range(W)], 4))
    mask = and_mask(lambda x, y: (x < 4 and y < 3) or x == W - 1)
    dib4 = info_header(4, height=2 * H) + pal + xor + mask
    # 32 bits with alpha, the left half opaque; a 2 x 2 24-bit entry that is not chosen.
    xor32 = rows(lambda y: b''.join(bytes(rgb(x, y)[::-1] + (255 if x < 8 else 0,))
                                    for x in range(W)))
    dib32 = info_header(32, height=2 * H) + xor32 + and_mask(lambda x, y: False)
    tiny = struct.pack('<IiiHHIIiiII', 40, 2, 4, 1, 24, 0, 0, 0, 0, 0, 0) + b'\xff' * 16 + b'\0' * 8
    icon('icon_4bit_and_mask.ico', [(W, H, 4, dib4)])
    icon('icon_32bit_alpha.ico', [(2, 2, 24, tiny), (W, H, 32, dib32)])
    with open(os.path.join(OUT, 'icon_entry.png'), 'rb') as f:
        png = f.read()
    os.remove(os.path.join(OUT, 'icon_entry.png'))
    icon('icon_png_entry.ico', [(2, 2, 24, tiny), (W, H, 32, png)])


# ---- metafiles ----

def wmf_record(function, *words, tail=b''):
    params = b''.join(struct.pack('<h' if w < 0 else '<H', w) for w in words) + tail
    if len(params) % 2:
        params += b'\0'
    return struct.pack('<IH', 3 + len(params) // 2, function) + params


def rgb_words(r, g, b):
    v = r | g << 8 | b << 16
    return (v & 0xFFFF, v >> 16)


def small_dib(width, height, pixels):
    """A 24-bit packed DIB (header and bottom-up rows) from rows of (r, g, b), top first."""
    body = b''
    for row in reversed(pixels):
        body += pad(b''.join(bytes((b, g, r)) for r, g, b in row))
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(body), 0, 0, 0, 0) + body


def mono_pattern_dib():
    rows_ = [0xAA, 0x55] * 4
    body = b''.join(pad(bytes((r,))) for r in reversed(rows_))
    return (struct.pack('<IiiHHIIiiII', 40, 8, 8, 1, 1, 0, len(body), 0, 0, 2, 0) +
            bytes((0, 0, 128, 0)) + bytes((255, 255, 255, 0)) + body)


CHECKER = [[(255, 0, 0) if (x + y) % 2 else (0, 0, 255) for x in range(4)] for y in range(4)]


def wmf_records(with_window):
    r = []
    if with_window:
        r.append(wmf_record(0x020B, 0, 0))            # SetWindowOrg(y, x)
        r.append(wmf_record(0x020C, 1200, 1600))      # SetWindowExt(y, x)
    r.append(wmf_record(0x0201, *rgb_words(255, 255, 255)))  # SetBkColor
    r.append(wmf_record(0x0102, 2))                   # SetBkMode opaque
    r.append(wmf_record(0x02FA, 0, 40, 0, *rgb_words(200, 0, 0)))  # pen: slot 0
    r.append(wmf_record(0x02FC, 0, *rgb_words(255, 255, 0), 0))    # solid brush: slot 1
    r.append(wmf_record(0x012D, 0))
    r.append(wmf_record(0x012D, 1))
    r.append(wmf_record(0x041B, 500, 700, 100, 100))  # Rectangle(b, r, t, l)
    r.append(wmf_record(0x02FC, 2, *rgb_words(0, 0, 200), 4))      # cross hatch: slot 2
    r.append(wmf_record(0x012D, 2))
    r.append(wmf_record(0x0418, 500, 1500, 100, 800))  # Ellipse
    r.append(wmf_record(0x001E))                       # SaveDC
    r.append(wmf_record(0x02FA, 1, 0, 0, *rgb_words(0, 0, 0)))     # dashed pen: slot 3
    r.append(wmf_record(0x012D, 3))
    r.append(wmf_record(0x0214, 560, 100))             # MoveTo(y, x)
    r.append(wmf_record(0x0213, 560, 1500))            # LineTo
    r.append(wmf_record(0x0127, 0xFFFF))               # RestoreDC(-1): red pen, hatch back
    r.append(wmf_record(0x0A32, 620, 100, 5, 0, tail=b'Hello\0'))  # ExtTextOut: skipped
    r.append(wmf_record(0x01F0, 2))                    # DeleteObject(2)
    r.append(wmf_record(0x02FC, 0, *rgb_words(0, 160, 0), 0))      # green: reuses slot 2
    r.append(wmf_record(0x012D, 2))
    # PolyPolygon: a square with a square hole.
    outer = [(100, 650), (500, 650), (500, 1100), (100, 1100)]
    inner = [(200, 750), (400, 750), (400, 1000), (200, 1000)]
    pts = [c for p in outer + inner for c in p]
    r.append(wmf_record(0x0538, 2, 4, 4, *pts))
    r.append(wmf_record(0x0324, 3, 600, 1100, 800, 650, 1000, 1100))  # Polygon: triangle
    r.append(wmf_record(0x0325, 3, 1050, 650, 1150, 1100, 1250, 650))  # Polyline
    r.append(wmf_record(0x061C, 200, 200, 1100, 1550, 650, 1300))  # RoundRect(h, w, b, r, t, l)
    r.append(wmf_record(0x0142, 0, 0, tail=mono_pattern_dib()))       # pattern brush: slot 4
    r.append(wmf_record(0x012D, 4))
    r.append(wmf_record(0x081A, 1180, 300, 1180, 0, 1190, 400, 1130, 150))  # Pie(ye, xe, ys, xs, b, r, t, l)
    r.append(wmf_record(0x012D, 1))
    r.append(wmf_record(0x0830, 1180, 500, 1150, 700, 1190, 700, 1130, 450))  # Chord
    r.append(wmf_record(0x0817, 1160, 900, 1160, 1100, 1190, 1100, 1130, 900))  # Arc
    r.append(wmf_record(0x0104, 7))                    # SetROP2 XOR
    r.append(wmf_record(0x041B, 400, 900, 300, 500))
    r.append(wmf_record(0x0104, 13))
    r.append(wmf_record(0x041F, *rgb_words(255, 0, 255), 50, 50))  # SetPixel(color, y, x)
    r.append(wmf_record(0x0F43, 0x0020, 0x00CC, 0, 4, 4, 0, 0, 200, 200, 50, 1350,
                        tail=small_dib(4, 4, CHECKER)))   # StretchDIB
    r.append(wmf_record(0x0000))
    return b''.join(r)


def wmf_header(records):
    words = (18 + len(records)) // 2
    return struct.pack('<HHHIHIH', 1, 9, 0x0300, words, 5, 100, 0)


def make_metafiles():
    records = wmf_records(with_window=True)
    placeable = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, 1600, 1200, 1440, 0)
    checksum = 0
    for i in range(0, 20, 2):
        checksum ^= struct.unpack('<H', placeable[i:i + 2])[0]
    write('wmf_placeable.wmf', placeable + struct.pack('<H', checksum) + wmf_header(records) + records)
    write('wmf_bare.wmf', wmf_header(records) + records)
    write('emf_shapes.emf', emf_file())
    write('emf_found_frame_end_at_int_max.emf', emf_frame_at_int_max())


def emf_record(kind, body):
    return struct.pack('<II', kind, 8 + len(body)) + body


def emf_file():
    i32 = lambda *v: struct.pack('<%di' % len(v), *v)
    u32 = lambda *v: struct.pack('<%dI' % len(v), *v)
    rec = []
    rec.append(emf_record(17, u32(8)))                         # MM_ANISOTROPIC
    rec.append(emf_record(9, i32(1600, 1200)))                 # window extent
    rec.append(emf_record(10, i32(0, 0)))
    rec.append(emf_record(11, i32(400, 300)))                  # viewport extent: 1/4
    rec.append(emf_record(12, i32(0, 0)))
    rec.append(emf_record(25, u32(0xFFFFFF)))                  # bk color
    rec.append(emf_record(38, u32(1, 0) + i32(40, 0) + u32(0x0000C8)))  # pen 1: red, 40 wide
    rec.append(emf_record(39, u32(2, 0, 0x00FFFF, 0)))         # brush 2: yellow
    rec.append(emf_record(37, u32(1)))
    rec.append(emf_record(37, u32(2)))
    rec.append(emf_record(43, i32(100, 100, 700, 500)))        # rectangle
    rec.append(emf_record(39, u32(3, 2, 0xC80000, 5)))         # brush 3: blue diagonal cross
    rec.append(emf_record(37, u32(3)))
    rec.append(emf_record(42, i32(800, 100, 1500, 500)))       # ellipse
    rec.append(emf_record(33, b''))                            # save
    rec.append(emf_record(95, u32(4, 0, 0, 0, 0) + u32(0x00010002, 20, 0, 0x000000, 0, 0)))  # pen 4: dotted geometric
    rec.append(emf_record(37, u32(4)))
    rec.append(emf_record(27, i32(100, 560)))
    rec.append(emf_record(54, i32(1500, 560)))
    rec.append(emf_record(34, i32(-1)))                        # restore
    rec.append(emf_record(84, b'\0' * 76))                     # text: skipped by its size
    rec.append(emf_record(37, u32(0x80000000 | 4)))            # stock black brush
    rec.append(emf_record(86, i32(0, 0, 0, 0) + u32(3) + struct.pack('<6h', 600, 1100, 800, 650, 1000, 1100)))  # polygon16
    rec.append(emf_record(37, u32(0x80000000 | 5)))            # null brush
    outer = [100, 650, 500, 650, 500, 1100, 100, 1100]
    inner = [200, 750, 400, 750, 400, 1000, 200, 1000]
    rec.append(emf_record(8, i32(0, 0, 0, 0) + u32(2, 8, 4, 4) + i32(*outer, *inner)))  # poly-polygon
    rec.append(emf_record(37, u32(2)))
    rec.append(emf_record(44, i32(1300, 650, 1550, 1100, 200, 200)))  # round rectangle
    rec.append(emf_record(47, i32(150, 1130, 400, 1190, 0, 1180, 300, 1180)))  # pie
    rec.append(emf_record(46, i32(450, 1130, 700, 1190, 700, 1150, 500, 1180)))  # chord
    rec.append(emf_record(45, i32(900, 1130, 1100, 1190, 1100, 1160, 900, 1160)))  # arc
    rec.append(emf_record(20, u32(7)))                         # XOR
    rec.append(emf_record(43, i32(500, 300, 900, 400)))
    rec.append(emf_record(20, u32(13)))
    rec.append(emf_record(15, i32(50, 50) + u32(0xFF00FF)))    # set pixel
    dib = small_dib(4, 4, CHECKER)
    bmi, bits = dib[:40], dib[40:]
    off_bmi = 8 + 72
    rec.append(emf_record(81, i32(0, 0, 0, 0, 1350, 50, 0, 0, 4, 4) +
                          u32(off_bmi, 40, off_bmi + 40, len(bits), 0, 0x00CC0020) + i32(200, 200) +
                          bmi + bits))                         # StretchDIBits
    rec.append(emf_record(37, u32(3)))
    rec.append(emf_record(76, i32(0, 0, 0, 0, 1300, 300, 250, 250) + u32(0x00F00021) + i32(0, 0) +
                          b'\0' * 24 + u32(0, 0, 0, 0, 0, 0)))  # BitBlt PATCOPY with the hatch
    rec.append(emf_record(14, u32(0, 16, 0)))                  # end of file
    body = b''.join(rec)
    # Frame: 0..1599 x 0..1199 window units = 0..399 x 0..299 reference pixels at
    # 4 pixels per millimetre: 100 x 75 mm.
    header_size = 108
    total = header_size + len(body)
    header = (u32(1, header_size) + i32(0, 0, 399, 299) + i32(0, 0, 9999, 7499) +
              u32(0x464D4520, 0x10000, total, len(rec) + 1) + struct.pack('<HH', 5, 0) +
              u32(0, 0, 0) + i32(1600, 1200) + i32(400, 300) + u32(0, 0, 0) + i32(400000, 300000))
    return header + body


def emf_frame_at_int_max():
    """A frame 1 mm square (0.01 mm units) ending at the largest int, at 10 pixels per
    millimetre, and a white rectangle reaching past it on every side: the picture is
    white wherever it is drawn. The frame's end plus one is past the int range."""
    i32 = lambda *v: struct.pack('<%di' % len(v), *v)
    u32 = lambda *v: struct.pack('<%dI' % len(v), *v)
    end = 2**31 - 1
    rec = [emf_record(43, i32(214748200, 214748200, 214748400, 214748400)),  # rectangle
           emf_record(14, u32(0, 16, 0))]                                     # end of file
    body = b''.join(rec)
    header_size = 88
    header = (u32(1, header_size) + i32(0, 0, 0, 0) + i32(end - 999, end - 999, end, end) +
              u32(0x464D4520, 0x10000, header_size + len(body), len(rec) + 1) +
              struct.pack('<HH', 1, 0) + u32(0, 0, 0) + i32(1000, 1000) + i32(100, 100))
    return header + body


def main():
    os.makedirs(OUT, exist_ok=True)
    make_metafiles()
    make_bmps()
    with tempfile.TemporaryDirectory() as tmp:
        make_converted(tmp)
    make_icons()


if __name__ == '__main__':
    main()

"""Pictures for the browser tests: PNG (8-bit gray, RGB, RGBA and palette, and palette
of fewer bits; not interlaced) and BMP (24 and 32-bit) files read into RGBA pixels,
PNG files written, and two pictures held against each other exactly."""
import os
import struct
import zlib
from dataclasses import dataclass


class PictureError(Exception):
    pass


@dataclass(frozen=True)
class Picture:
    width: int
    height: int
    rgba: bytes  # rows top first, 4 bytes a pixel

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.rgba[i:i + 4])


_PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Colour type -> samples a pixel.
_PNG_SAMPLES = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def _png_chunks(data):
    if not data.startswith(_PNG_SIGNATURE):
        raise PictureError("not a PNG file (no signature)")
    at = len(_PNG_SIGNATURE)
    while True:
        if at + 8 > len(data):
            raise PictureError("PNG file ends before its IEND chunk")
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc = data[at + 8 + length:at + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise PictureError(f"PNG chunk {kind!r} cut short")
        if zlib.crc32(kind + body) != struct.unpack(">I", crc)[0]:
            raise PictureError(f"PNG chunk {kind!r} has a wrong CRC")
        yield kind, body
        if kind == b"IEND":
            return
        at += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, stride, height, bpp):
    """The rows of a PNG image without their filter bytes."""
    if len(raw) < (stride + 1) * height:
        raise PictureError("PNG image data cut short")
    out = bytearray(stride * height)
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                corner = previous[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + _paeth(left, previous[i], corner)) & 0xFF
        elif kind != 0:
            raise PictureError(f"PNG row {y} has filter {kind}")
        out[y * stride:(y + 1) * stride] = row
        previous = row
    return out


def read_png_bytes(data):
    header = None
    palette = b""
    transparency = b""
    compressed = bytearray()
    for kind, body in _png_chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise PictureError("PNG file without IHDR")
    width, height, depth, colour, _compression, _filter, interlace = header
    if colour not in _PNG_SAMPLES or interlace != 0:
        raise PictureError(f"PNG colour type {colour}, interlace {interlace} not read here")
    if depth != 8 and not (colour == 3 and depth in (1, 2, 4)):
        raise PictureError(f"PNG bit depth {depth} (colour type {colour}) not read here")
    samples = _PNG_SAMPLES[colour]
    stride = (width * samples * depth + 7) // 8
    try:
        raw = zlib.decompress(bytes(compressed))
    except zlib.error as error:
        raise PictureError(f"PNG image data: {error}") from None
    rows = _unfilter(raw, stride, height, max(1, samples * depth // 8))
    rgba = bytearray(width * height * 4)
    if colour == 6:
        rgba[:] = rows
    elif colour == 2:
        rgba[0::4], rgba[1::4], rgba[2::4] = rows[0::3], rows[1::3], rows[2::3]
        rgba[3::4] = b"\xff" * (width * height)
    elif colour == 0:
        rgba[0::4] = rgba[1::4] = rgba[2::4] = rows
        rgba[3::4] = b"\xff" * (width * height)
    elif colour == 4:
        rgba[0::4] = rgba[1::4] = rgba[2::4] = rows[0::2]
        rgba[3::4] = rows[1::2]
    else:
        entries = len(palette) // 3
        per_byte = 8 // depth
        mask = (1 << depth) - 1
        for y in range(height):
            row = rows[y * stride:(y + 1) * stride]
            for x in range(width):
                shift = 8 - depth * (x % per_byte + 1)
                index = (row[x // per_byte] >> shift) & mask
                if index >= entries:
                    raise PictureError(f"PNG pixel ({x}, {y}) names palette entry {index} "
                                       f"of {entries}")
                alpha = transparency[index] if index < len(transparency) else 255
                i = (y * width + x) * 4
                rgba[i:i + 4] = palette[index * 3:index * 3 + 3] + bytes([alpha])
    return Picture(width, height, bytes(rgba))


def read_bmp_bytes(data):
    if len(data) < 54 or data[:2] != b"BM":
        raise PictureError("not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    header_size, width, height, _planes, bits, compression = struct.unpack_from(
        "<IiiHHI", data, 14)
    if header_size < 40:
        raise PictureError(f"BMP header of {header_size} bytes not read here")
    if bits not in (24, 32) or compression not in (0, 3):
        raise PictureError(f"BMP of {bits} bits, compression {compression} not read here")
    top_down = height < 0
    height = abs(height)
    # Bit fields: the masks follow a 40-byte header, or sit inside a larger one.
    masks = (0xFF0000, 0xFF00, 0xFF, 0)
    if compression == 3:
        masks = struct.unpack_from("<IIII" if header_size >= 56 else "<III", data, 54) + (
            () if header_size >= 56 else (0,))
    stride = (width * bits // 8 + 3) & ~3
    if offset + stride * height > len(data):
        raise PictureError("BMP pixel rows cut short")
    rgba = bytearray(width * height * 4)
    for row in range(height):
        y = row if top_down else height - 1 - row
        start = offset + row * stride
        for x in range(width):
            i = (y * width + x) * 4
            if bits == 24:
                b, g, r = data[start + x * 3:start + x * 3 + 3]
                rgba[i:i + 4] = bytes((r, g, b, 255))
            else:
                value = struct.unpack_from("<I", data, start + x * 4)[0]
                r, g, b, a = (_field(value, m) for m in masks)
                rgba[i:i + 4] = bytes((r, g, b, a if masks[3] else 255))
    return Picture(width, height, bytes(rgba))


def _field(value, mask):
    if not mask:
        return 0
    shift = (mask & -mask).bit_length() - 1
    return ((value & mask) >> shift) * 255 // (mask >> shift)


def read_picture_bytes(data):
    """A PNG or BMP picture, told apart by its first bytes."""
    if data.startswith(_PNG_SIGNATURE):
        return read_png_bytes(data)
    if data.startswith(b"BM"):
        return read_bmp_bytes(data)
    raise PictureError("neither a PNG nor a BMP file")


def read_picture(path):
    with open(path, "rb") as f:
        return read_picture_bytes(f.read())


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png_bytes(picture):
    """The picture as an RGBA PNG file."""
    chunk = png_chunk
    stride = picture.width * 4
    raw = b"".join(b"\0" + picture.rgba[y * stride:(y + 1) * stride]
                   for y in range(picture.height))
    return (_PNG_SIGNATURE
            + chunk(b"IHDR", struct.pack(">IIBBBBB", picture.width, picture.height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def write_png(path, picture):
    with open(path, "wb") as f:
        f.write(png_bytes(picture))


def difference(actual, expected):
    """None when the pictures are equal, else what differs, in words."""
    if (actual.width, actual.height) != (expected.width, expected.height):
        return (f"{actual.width}x{actual.height} pixels where "
                f"{expected.width}x{expected.height} were expected")
    if actual.rgba == expected.rgba:
        return None
    differing = [i // 4 for i in range(0, len(actual.rgba), 4)
                 if actual.rgba[i:i + 4] != expected.rgba[i:i + 4]]
    first = differing[0]
    x, y = first % actual.width, first // actual.width
    return (f"{len(differing)} of {actual.width * actual.height} pixels differ; the first at "
            f"({x}, {y}) is {actual.pixel(x, y)} where {expected.pixel(x, y)} was expected")


def diff_picture(actual, expected):
    """Where the pictures differ: red on a dimmed copy of the expected picture."""
    out = bytearray(len(expected.rgba))
    for i in range(0, len(out), 4):
        if actual.rgba[i:i + 4] == expected.rgba[i:i + 4]:
            out[i:i + 3] = bytes(c // 3 for c in expected.rgba[i:i + 3])
            out[i + 3] = 255
        else:
            out[i:i + 4] = b"\xff\0\0\xff"
    return Picture(expected.width, expected.height, bytes(out))


def expect_same(actual, expected, name, out_dir):
    """None when equal; else writes <name>_actual.png (and <name>_diff.png when the
    sizes agree) into out_dir and returns what differs, naming the files."""
    problem = difference(actual, expected)
    if problem is None:
        return None
    os.makedirs(out_dir, exist_ok=True)
    actual_path = os.path.join(out_dir, f"{name}_actual.png")
    write_png(actual_path, actual)
    written = [actual_path]
    if (actual.width, actual.height) == (expected.width, expected.height):
        diff_path = os.path.join(out_dir, f"{name}_diff.png")
        write_png(diff_path, diff_picture(actual, expected))
        written.append(diff_path)
    return f"{name}: {problem} (see {', '.join(written)})"

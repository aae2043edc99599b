#!/usr/bin/env python3
"""Writes the small hostile picture files that once made the readers do unbounded work.

Each goes to tests/data/pictures (named <kind>_found_<fault>, read by the picture tests)
and to the committed corpus of its fuzz target (fuzz/corpus/fuzz_picture_<kind>).

- png_found_huge_<chunk>.png: 49 bytes, a 1 x 1 picture whose next chunk (sPLT, tEXt,
  zTXt or iTXt) claims 2 GiB and holds four bytes.
- jpeg_found_many_scans.jpg: the progressive test picture with its last scan header
  repeated 600 times (no data after any of them) before the end of the file.
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
PICTURES = os.path.join(ROOT, 'tests', 'data', 'pictures')


def write(kind, name, data):
    for folder in (PICTURES, os.path.join(ROOT, 'fuzz', 'corpus', 'fuzz_picture_' + kind)):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)


def png_chunk(kind, data, claimed=None):
    length = len(data) if claimed is None else claimed
    return (struct.pack('>I', length) + kind + data +
            struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))


def huge_chunk_png(kind):
    header = png_chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 1, 8, 2, 0, 0, 0))
    return b'\x89PNG\r\n\x1a\n' + header + png_chunk(kind, b'P\x00\x08\x00', 0x7FFF0000)


def jpeg_segments(data):
    """(marker, start, end) of each segment after SOI; a scan's entropy data is part
    of its segment."""
    out, i = [], 2
    while i < len(data):
        marker = data[i + 1]
        if marker == 0xD9:
            out.append((marker, i, i + 2))
            break
        end = i + 2 + (data[i + 2] << 8 | data[i + 3])
        if marker == 0xDA:
            header_end = end
            while not (data[end] == 0xFF and data[end + 1] != 0 and not 0xD0 <= data[end + 1] <= 0xD7):
                end += 1
            out.append((marker, i, header_end))
        else:
            out.append((marker, i, end))
        i = end
    return out


def many_scans_jpeg(repeats):
    with open(os.path.join(PICTURES, 'jpeg_progressive.jpg'), 'rb') as f:
        data = f.read()
    segments = jpeg_segments(data)
    _, start, header_end = [s for s in segments if s[0] == 0xDA][-1]
    eoi = segments[-1][1]
    return data[:eoi] + data[start:header_end] * repeats + data[eoi:]


def main():
    for chunk in (b'sPLT', b'tEXt', b'zTXt', b'iTXt'):
        write('png', 'png_found_huge_%s.png' % chunk.decode().lower(), huge_chunk_png(chunk))
    write('jpeg', 'jpeg_found_many_scans.jpg', many_scans_jpeg(600))


if __name__ == '__main__':
    main()

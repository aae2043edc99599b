#!/usr/bin/python3
"""The browser tests' own tools checked without a web build: the DevTools client on a
static page served by tools/gravo-serve (keys, clicks at canvas pixels, downloads,
the page's log), and the picture files read back from bytes made here."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from devtools import Browser  # noqa: E402
from pictures import (Picture, PictureError, diff_picture, difference,  # noqa: E402
                      png_bytes, png_chunk, read_bmp_bytes, read_png_bytes)
from run_tests import serve  # noqa: E402

PAGE = """<!doctype html><html><body style="margin:0">
<div style="height:37px"></div>
<canvas width="40" height="30" tabindex="0"
        style="border:3px solid red; padding:2px; width:80px; height:60px"></canvas>
<button id="save">save</button>
<script>
const canvas = document.querySelector('canvas');
window.seen = [];
canvas.addEventListener('keydown', e => seen.push(['down', e.key, e.code, e.keyCode, e.shiftKey]));
canvas.addEventListener('keypress', e => seen.push(['press', e.key]));
canvas.addEventListener('mousedown', e => {
    const r = canvas.getBoundingClientRect();
    seen.push(['mouse', e.button, e.detail, Math.floor((e.clientX - r.left - 5) / 2),
               Math.floor((e.clientY - r.top - 5) / 2)]);
});
document.getElementById('save').onclick = () => {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([new Uint8Array([1, 2, 3, 250])]));
    a.download = 'bytes.bin';
    a.click();
};
console.log('page', 'loaded');
setTimeout(() => { throw new Error('thrown late'); }, 0);
</script></body></html>"""


class DevToolsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        with open(os.path.join(cls.folder.name, "page.html"), "w") as f:
            f.write(PAGE)
        cls.server, cls.url = serve(cls.folder.name)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.kill()
        cls.server.wait()
        cls.folder.cleanup()

    def setUp(self):
        self.tab = self.browser.new_tab()
        self.addCleanup(self.tab.close)
        self.tab.navigate(self.url + "page.html")

    def test_served_isolated(self):
        self.assertTrue(self.tab.evaluate("self.crossOriginIsolated"))
        self.assertEqual(self.tab.evaluate("Promise.resolve(6 * 7)"), 42)

    def test_keys_as_typed(self):
        self.tab.evaluate("canvas.focus()")
        for key in ("a", "A", "Right", "Escape", "Return", "space", "F10", "?"):
            self.tab.press(key)
        self.assertEqual(self.tab.evaluate("seen"), [
            ["down", "a", "KeyA", 65, False], ["press", "a"],
            ["down", "Shift", "ShiftLeft", 16, True], ["down", "A", "KeyA", 65, True],
            ["press", "A"],
            ["down", "ArrowRight", "ArrowRight", 39, False],
            ["down", "Escape", "Escape", 27, False],
            ["down", "Enter", "Enter", 13, False], ["press", "Enter"],
            ["down", " ", "Space", 32, False], ["press", " "],
            ["down", "F10", "F10", 121, False],
            ["down", "Shift", "ShiftLeft", 16, True], ["down", "?", "Slash", 191, True],
            ["press", "?"],
        ])

    def test_clicks_land_on_canvas_pixels(self):
        # The canvas is drawn at twice its size inside a border and padding.
        self.tab.click("canvas", 5, 7)
        self.tab.click("canvas", 39, 29, count=2)
        self.tab.click("canvas", 0, 0, button="right")
        self.assertEqual(self.tab.evaluate("seen"), [
            ["mouse", 0, 1, 5, 7], ["mouse", 0, 1, 39, 29], ["mouse", 0, 2, 39, 29],
            ["mouse", 2, 1, 0, 0],
        ])

    def test_downloads(self):
        with tempfile.TemporaryDirectory() as folder:
            self.tab.download_into(folder)
            for _ in range(2):
                self.tab.click("#save")
                path = self.tab.wait_download()
                self.assertEqual(path, os.path.join(folder, "bytes.bin"))
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), b"\1\2\3\xfa")

    def test_log_and_timeout(self):
        with self.assertRaisesRegex(TimeoutError, "window.nothing"):
            self.tab.wait_for("window.nothing", timeout=0.2)
        self.tab.wait_for("true")
        self.assertIn("console.log: page loaded", self.tab.log)
        self.assertTrue(any(line.startswith("exception: Error: thrown late")
                            for line in self.tab.log), self.tab.log)


def png_of(width, height, colour, depth, rows, palette=b"", filters=(0,)):
    """A PNG file of the given raw rows, each row filtered with the next of filters."""
    samples = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bpp = max(1, samples * depth // 8)
    raw = bytearray()
    previous = bytes(len(rows[0]))
    for y, row in enumerate(rows):
        kind = filters[y % len(filters)]
        out = bytearray()
        for i, value in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            paeth = min((abs(p - a), 0, a), (abs(p - b), 1, b), (abs(p - c), 2, c))[2]
            out.append((value - (0, a, b, (a + b) // 2, paeth)[kind]) & 0xFF)
        raw += bytes([kind]) + out
        previous = row
    chunk = png_chunk
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))
            + (chunk(b"PLTE", palette) if palette else b"")
            + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


class PicturesTest(unittest.TestCase):
    # 5x3 pixels, every one different.
    PIXELS = [[(x * 50, y * 100, (x * 7 + y * 31) % 256) for x in range(5)] for y in range(3)]

    def expected(self, alpha=255):
        return b"".join(bytes((*p, alpha)) for row in self.PIXELS for p in row)

    def test_png_every_filter_and_colour_type(self):
        rgb = [b"".join(bytes(p) for p in row) for row in self.PIXELS]
        rgba = [b"".join(bytes((*p, 255)) for p in row) for row in self.PIXELS]
        for filters in ((0,), (1,), (2,), (3,), (4,), (4, 3, 1)):
            with self.subTest(filters=filters):
                self.assertEqual(read_png_bytes(png_of(5, 3, 2, 8, rgb, filters=filters)),
                                 Picture(5, 3, self.expected()))
                self.assertEqual(read_png_bytes(png_of(5, 3, 6, 8, rgba, filters=filters)),
                                 Picture(5, 3, self.expected()))

    def test_png_palette_of_four_bits(self):
        palette = bytes((10, 20, 30, 200, 100, 0))
        rows = [bytes((0x01, 0x00, 0x10)), bytes((0x10, 0x10, 0x00))]  # 5 pixels a row
        picture = read_png_bytes(png_of(5, 2, 3, 4, rows, palette))
        self.assertEqual([picture.pixel(x, 0)[:3] for x in range(5)],
                         [(10, 20, 30), (200, 100, 0), (10, 20, 30), (10, 20, 30),
                          (200, 100, 0)])
        self.assertEqual(picture.pixel(0, 1), (200, 100, 0, 255))

    def test_png_damage_is_refused(self):
        good = png_bytes(Picture(5, 3, self.expected()))
        self.assertEqual(read_png_bytes(good), Picture(5, 3, self.expected()))
        damaged = bytearray(good)
        damaged[40] ^= 1  # inside IDAT: its CRC no longer holds
        for data in (bytes(damaged), good[:-12], good[1:]):
            with self.assertRaises(PictureError):
                read_png_bytes(data)

    def bmp(self, bits, top_down):
        stride = (5 * bits // 8 + 3) & ~3
        rows = self.PIXELS if top_down else self.PIXELS[::-1]
        body = b"".join(
            b"".join(bytes((p[2], p[1], p[0])) + (b"\x7f" if bits == 32 else b"") for p in row)
            .ljust(stride, b"\0") for row in rows)
        header = struct.pack("<IiiHHIIiiII", 40, 5, -3 if top_down else 3, 1, bits, 0,
                             len(body), 2835, 2835, 0, 0)
        return b"BM" + struct.pack("<IHHI", 54 + len(body), 0, 0, 54) + header + body

    def test_bmp_24_and_32_bits_either_way_up(self):
        for bits in (24, 32):
            for top_down in (False, True):
                with self.subTest(bits=bits, top_down=top_down):
                    self.assertEqual(read_bmp_bytes(self.bmp(bits, top_down)),
                                     Picture(5, 3, self.expected()))
        with self.assertRaises(PictureError):
            read_bmp_bytes(self.bmp(24, False)[:-10])

    def test_difference_names_the_first_pixel(self):
        a = Picture(5, 3, self.expected())
        changed = bytearray(a.rgba)
        changed[(1 * 5 + 3) * 4] ^= 0xFF
        changed[(2 * 5 + 0) * 4 + 1] ^= 0xFF
        b = Picture(5, 3, bytes(changed))
        self.assertIsNone(difference(a, a))
        self.assertRegex(difference(b, a), r"^2 of 15 pixels differ; the first at \(3, 1\)")
        self.assertIn("5x3 pixels where 4x3", difference(a, Picture(4, 3, a.rgba[:48])))
        diff = diff_picture(b, a)
        self.assertEqual(diff.pixel(3, 1), (255, 0, 0, 255))
        self.assertEqual(diff.pixel(0, 0), (0, 0, a.pixel(0, 0)[2] // 3, 255))


if __name__ == "__main__":
    unittest.main()

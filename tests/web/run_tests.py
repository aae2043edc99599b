#!/usr/bin/python3
"""The browser tests: the pages of a web build, served by tools/gravo-serve on a free
port of 127.0.0.1, played in one headless Chromium (a tab per test) with keys and
clicks sent as a person sends them, their canvases read back and held against the
same goldens as the headless backend.

    tests/web/run_tests.py BUILD_DIR [-k NAME]... [--out DIR]

One line per test; the exit status is 1 when any fails. Pictures that differ are
written to DIR (default BUILD_DIR/web-test-output) with their differences."""
import argparse
import base64
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from devtools import Browser, DevToolsError  # noqa: E402
from pictures import (Picture, PictureError, expect_same, read_bmp_bytes,  # noqa: E402
                      read_picture, read_png_bytes, write_png)

SOURCE = os.path.dirname(os.path.dirname(HERE))
GOLDEN = os.path.join(SOURCE, "tests", "golden", "runner")
SCRIPTS = os.path.join(SOURCE, "tests", "runner", "scripts")
SERVE = os.path.join(SOURCE, "tools", "gravo-serve")

# The game built with the runner's game script in its file system.
SCRIPTED_GAME = "web-tests/vandrelok_scripted.html"
GAME_SCRIPT = "/game.txt"
WHITE = (255, 255, 255, 255)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Page:
    """A tab on one of the build's pages, through what the pages offer: the
    window figures and window.gravo."""

    def __init__(self, run, tab):
        self.run = run
        self.tab = tab

    def open(self, path, query="", timeout=20):
        if not os.path.isfile(os.path.join(self.run.build_dir, path)):
            raise Failure(f"no page {path} in {self.run.build_dir} (not built?)")
        self.tab.navigate(self.run.url + path + query)
        self.tab.wait_for("window.gravo && gravo.ready", timeout)
        check(self.tab.evaluate("self.crossOriginIsolated"),
              "the page is not cross-origin isolated (the server's headers?)")

    def js(self, expression):
        return self.tab.evaluate(expression)

    def wait_for(self, expression, timeout=10):
        return self.tab.wait_for(expression, timeout, interval=0.005)

    def windows(self):
        """[{window, title, width, height}] of the page's window figures, in order."""
        return self.js("""[...document.querySelectorAll('#gravo-windows figure.gravo-window')]
            .map(f => {
                const c = f.querySelector('canvas.gravo-canvas');
                const t = f.querySelector('figcaption .gravo-title');
                return {window: Number(f.dataset.window), title: t && t.textContent,
                        width: c && c.width, height: c && c.height};
            })""")

    def first_window(self):
        windows = self.wait_for("document.querySelectorAll("
                                "'#gravo-windows figure.gravo-window').length")
        check(windows, "the page shows no window")
        return self.windows()[0]["window"]

    @staticmethod
    def figure(window):
        return f'#gravo-windows figure.gravo-window[data-window="{window}"]'

    def canvas(self, window):
        return self.figure(window) + " canvas.gravo-canvas"

    def focus(self, window):
        self.js(f"document.querySelector({self.canvas(window)!r}).focus()")

    def moments(self):
        return self.js("gravo.moments")

    def settle(self, since, moments, timeout=10):
        """Until the program has waited for input `moments` more times than `since`
        and every window has presented what it drew, or the program has ended."""
        try:
            self.wait_for(f"gravo.exitCode !== null || "
                          f"(gravo.moments >= {since + moments} && gravo.quiet())", timeout)
        except TimeoutError:
            now = self.tab.evaluate("[gravo.moments, gravo.quiet()]", 2)
            raise Failure(f"the program did not settle in {timeout} s: gravo.moments "
                          f"{now[0]} (waited for {since + moments}), gravo.quiet() {now[1]}")

    def pixels(self, window):
        got = self.js(f"Promise.resolve(gravo.pixels({window}))")
        check(got and "rgba" in got, f"gravo.pixels({window}) gave {got!r}")
        rgba = base64.b64decode(got["rgba"])
        check(len(rgba) == got["width"] * got["height"] * 4,
              f"gravo.pixels({window}): {len(rgba)} bytes for {got['width']}x{got['height']}")
        return Picture(got["width"], got["height"], rgba)

    def output(self):
        return self.js("gravo.output")

    def wait_exit(self, timeout=10):
        self.wait_for("gravo.exitCode !== null", timeout)
        return self.js("gravo.exitCode")

    def expect_exit(self, status, timeout=10):
        code = self.wait_exit(timeout)
        check(code == status, f"the program ended with status {code}, not {status}")

    def read_file(self, path):
        data = self.js(f"Promise.resolve(gravo.readFile({path!r}))")
        return None if data is None else base64.b64decode(data)

    def visible_dialogs(self):
        return self.js("""[...document.querySelectorAll('.gravo-dialog')]
            .filter(d => d.getClientRects().length > 0)
            .map(d => ({text: d.textContent,
                        answers: [...d.querySelectorAll('button[data-answer]')]
                                 .map(b => b.dataset.answer)}))""")

    def wait_dialog(self, timeout=10):
        self.wait_for("[...document.querySelectorAll('.gravo-dialog')]"
                      ".some(d => d.getClientRects().length > 0)", timeout)
        return self.visible_dialogs()[0]

    def answer_dialog(self, answer):
        self.tab.click(f'.gravo-dialog button[data-answer="{answer}"]')

    def state(self):
        """What the program and the page said, for a failure's message."""
        try:
            said = self.tab.evaluate("window.gravo ? {output: gravo.output, errors: "
                                     "gravo.errors, exitCode: gravo.exitCode} : null", 2)
        except DevToolsError:
            said = None
        lines = []
        if said:
            lines.append(f"exit code: {said['exitCode']}")
            lines += [f"stdout: {line}" for line in said["output"][-15:]]
            lines += [f"stderr: {line}" for line in said["errors"][-15:]]
        lines += self.tab.log[-25:]
        return lines


# ---- the runner's scripts, played as a person would ----
def parse_script(path):
    steps = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if words:
                steps.append((number, words[0].lower(), words[1:], line.split(None, 1)[-1]))
    return steps


def play_script(page, example, poll_moments, where=("examples", SCRIPTS, GOLDEN)):
    """Plays the runner's script <example>.txt into the example's page and holds the
    canvas against the golden <example>_<capture>.png at each capture. After each
    input the program is let run until it has waited for input poll_moments more
    times (1 for a program that blocks in getch; a polling loop finds no input a few
    times once it has handled an event) and its window has presented. where: the
    folder of the page, of the script and of the goldens."""
    pages, scripts, goldens = where
    page.open(f"{pages}/{example}.html")
    window = page.first_window()
    canvas = page.canvas(window)
    page.focus(window)
    page.settle(0, 1)
    tab = page.tab
    mismatches = []
    for number, command, args, rest in parse_script(os.path.join(scripts, example + ".txt")):
        before = page.moments()
        if command == "key":
            tab.press(args[0])
        elif command == "type":
            tab.type(rest.rstrip("\n"))
        elif command in ("click", "dblclick"):
            tab.click(canvas, int(args[0]), int(args[1]), args[2] if len(args) > 2 else "left",
                      count=2 if command == "dblclick" else 1)
        elif command == "press":
            tab.press_mouse(canvas, int(args[0]), int(args[1]), *args[2:3])
        elif command == "release":
            tab.release_mouse(canvas, int(args[0]), int(args[1]), *args[2:3])
        elif command == "move":
            tab.move(canvas, int(args[0]), int(args[1]))
        elif command == "wait":
            # Each input above has been handled already: the program waits again.
            if args != ["input"]:
                time.sleep(int(args[0]) / 1000)
            page.settle(before, 0)
            continue
        elif command == "capture":
            name = args[0] if args else "capture"
            golden = read_picture(os.path.join(goldens, f"{example}_{name}.png"))
            problem = expect_same(page.pixels(window), golden, f"{example}_{name}",
                                  page.run.out_dir)
            if problem:
                mismatches.append(f"line {number}: {problem}")
            continue
        elif command == "close":
            tab.click(page.figure(window) + " .gravo-close")
        else:
            raise Failure(f"{example}.txt:{number}: {command} is not played here")
        page.settle(before, poll_moments)
    check(not mismatches, "\n".join(mismatches))
    page.expect_exit(0)


def case_sketch(page):
    play_script(page, "sketch", 1)


def case_clicks(page):
    play_script(page, "clicks", 4)


def case_three_in_a_row(page):
    play_script(page, "three_in_a_row", 4)


def case_bar_chart(page):
    play_script(page, "bar_chart", 4)


def case_read_pictures(page):
    """Every kind of picture file read by the browser's decoders, against the same
    golden as the native build's."""
    play_script(page, "read_pictures", 1, ("web-tests", os.path.join(HERE, "scripts"),
                                           os.path.join(SOURCE, "tests", "golden", "web")))
    check(page.output() == ["read 12 pictures"], f"the program printed {page.output()}")


def case_close_box(page):
    page.open("examples/clicks.html")
    window = page.first_window()
    page.settle(0, 1)
    page.tab.click(page.figure(window) + " .gravo-close")
    page.expect_exit(0, timeout=5)


# ---- the game ----
def case_game_keys(page):
    page.open("game/vandrelok.html")
    window = page.first_window()
    page.focus(window)
    page.settle(0, 4)
    time.sleep(0.3)
    still = page.pixels(window)
    time.sleep(0.5)
    check(page.pixels(window) == still, "the game's picture changes with no key pressed")
    for key in ("Right", "Up", "Up"):
        before = page.moments()
        page.tab.press(key)
        page.settle(before, 4)
    time.sleep(0.3)
    check(page.pixels(window) != still, "Right, Up, Up changed nothing in the game's canvas")
    page.tab.press("Escape")
    page.expect_exit(0)


def case_game_scripted(page):
    # The capture folder must exist (gravo-run makes its own; /tmp is in every page's
    # file system).
    page.open(SCRIPTED_GAME, f"?GRAVO_SCRIPT={GAME_SCRIPT}&GRAVO_CAPTURE_DIR=/tmp"
                             "&GRAVO_CLOCK=virtual")
    page.expect_exit(0, timeout=30)
    # Program time stands still while the game works, so the pictures carry the
    # same names as under gravo-run.
    problems = []
    for file, golden in (("0001-6480-blast.png", "game_blast"),
                         ("0002-7080-reset.png", "game_reset")):
        data = page.read_file("/tmp/" + file)
        if data is None:
            problems.append(f"no /tmp/{file} in the page's file system")
            continue
        problem = expect_same(read_png_bytes(data), read_picture(os.path.join(GOLDEN,
                              golden + ".png")), golden, page.run.out_dir)
        if problem:
            problems.append(problem)
    check(not problems, "\n".join(problems))


# ---- small programs of tests/web/programs ----
def white_run(picture, y):
    """How many white pixels row y starts with, and how many the row holds."""
    row = [picture.pixel(x, y) for x in range(picture.width)]
    run = next((i for i, p in enumerate(row) if p != WHITE), len(row))
    return run, row.count(WHITE)


def case_getch_echo(page):
    page.open("web-tests/getch_echo.html")
    window = page.first_window()
    page.settle(0, 1)
    waiting = page.moments()
    time.sleep(0.3)
    check(page.js("gravo.quiet()") and page.output() == [],
          "with no key typed the program should wait in getch, quiet")
    check(page.moments() == waiting,
          f"getch polled while it waited ({page.moments() - waiting} more moments)")
    page.focus(window)
    for key, lines, bar in (("a", ["key 97"], 97), ("Right", ["key 0", "key 77"], 77)):
        before, seen = page.moments(), len(page.output())
        # Held as a person holds it: let go once the program has taken it and
        # waits in getch again.
        page.tab.key_down(key)
        page.wait_for(f"gravo.output.length >= {seen + len(lines)} && gravo.moments > {before}")
        page.tab.key_up(key)
        page.settle(before, 1)
        got = page.output()[seen:]
        check(got == lines, f"{key}: the program printed {got}, not {lines}")
        # The program draws a white bar as many pixels wide as the last code.
        run, count = white_run(page.pixels(window), 45)
        check(run == count == bar, f"{key}: the canvas's bar is {run} pixels wide "
                                   f"({count} white in its row), not {bar}")
    page.tab.press("Escape")
    page.expect_exit(0)
    check(page.output()[-1] == "key 27", f"Escape printed {page.output()[-1:]}")


def case_page_readback(page):
    """The canvas shows what the program's page holds: row by row, as many pixels
    that are not black as the program counts with getpixel."""
    page.open("web-tests/page_readback.html")
    window = page.first_window()
    page.wait_for("gravo.output.length > 0")
    page.settle(0, 1)
    line = page.output()[0]
    check(line.startswith("lit "), f"the program printed {line!r}")
    wanted = [int(n) for n in line[4:].split(",")]
    picture = page.pixels(window)
    shown = [sum(picture.pixel(x, y)[:3] != (0, 0, 0) for x in range(picture.width))
             for y in range(picture.height)]
    differing = [y for y, (a, b) in enumerate(zip(shown, wanted)) if a != b]
    if differing or len(shown) != len(wanted):
        os.makedirs(page.run.out_dir, exist_ok=True)
        write_png(os.path.join(page.run.out_dir, "page_readback_canvas.png"), picture)
    check(len(shown) == len(wanted), f"{len(shown)} rows on the canvas, {len(wanted)} counted")
    check(not differing, f"{len(differing)} rows differ from the page; the first, row "
                         f"{differing[:1]}, shows {[shown[y] for y in differing[:1]]} lit pixels "
                         f"where the page has {[wanted[y] for y in differing[:1]]}"
                         f" (see page_readback_canvas.png)")
    page.focus(window)
    page.tab.press("a")
    page.expect_exit(0)


def case_delay_timing(page):
    page.open("web-tests/delay_timing.html")
    page.expect_exit(0)
    lines = page.output()
    found = re.fullmatch(r"delay 500 took (\d+) ms", lines[-1] if lines else "")
    check(found, f"the program printed {lines}")
    check(450 <= int(found.group(1)) <= 1500, f"delay(500) took {found.group(1)} ms")


def case_two_windows(page):
    page.open("web-tests/two_windows.html")
    page.wait_for("document.querySelectorAll('#gravo-windows figure.gravo-window').length == 2")
    page.settle(0, 1)
    windows = page.windows()
    shown = [(w["title"], w["width"], w["height"]) for w in windows]
    expected = [("First window", 300, 200), ("Second window", 160, 120)]
    check(shown == expected, f"the windows are {shown}, not {expected}")
    for w, color in zip(windows, ((200, 40, 60, 255), (30, 160, 90, 255))):
        picture = page.pixels(w["window"])
        colors = {picture.rgba[i:i + 4] for i in range(0, len(picture.rgba), 4)}
        check((picture.width, picture.height) == (w["width"], w["height"]),
              f"{w['title']}: {picture.width}x{picture.height} pixels read back")
        check(colors == {bytes(color)}, f"{w['title']}: the canvas holds {len(colors)} colors "
                                        f"({sorted(colors)[:3]}...), not only {color}")
    page.focus(windows[0]["window"])
    page.tab.press("a")
    page.expect_exit(0)


def case_close_graph(page):
    page.open("web-tests/close_graph.html")
    window = page.first_window()
    page.settle(0, 1)
    page.focus(window)
    page.tab.press("a")
    page.wait_for("gravo.output.includes('closed')")
    # The program goes on for two seconds without a window.
    page.wait_for("document.querySelectorAll('canvas.gravo-canvas').length == 0", 1.5)
    check(page.js("gravo.exitCode") is None, "the program ended before its windowless part")
    page.expect_exit(3)
    check(page.output() == ["closed", "done"], f"the program printed {page.output()}")


def case_message_box(page):
    page.open("web-tests/message_box.html")
    questions = (("Keep the drawing?", "Question", {"yes", "no"}, "no", "answer 7"),
                 ("All done.", "Information", {"ok", "cancel"}, "ok", "answer 1"))
    for text, caption, answers, answer, line in questions:
        dialog = page.wait_dialog()
        check(text in dialog["text"], f"the dialog says {dialog['text']!r}, not {text!r}")
        check(set(dialog["answers"]) == answers,
              f"{text}: the dialog's buttons are {dialog['answers']}, not {sorted(answers)}")
        seen = len(page.output())
        time.sleep(0.2)
        check(len(page.output()) == seen and page.js("gravo.exitCode") is None,
              f"{text}: the program went on before the box was answered")
        page.answer_dialog(answer)
        page.wait_for(f"gravo.output.length > {seen}")
        page.wait_for("![...document.querySelectorAll('.gravo-dialog')].some(d => "
                      f"d.getClientRects().length > 0 && d.textContent.includes({text!r}))")
        check(page.output()[seen:] == [line],
              f"{text}: {answer} gave {page.output()[seen:]}, not {line}")
        check(f"{caption}: {text}" in page.js("gravo.errors"),
              f"standard error lacks {caption}: {text}")
    page.expect_exit(0)
    check(not page.visible_dialogs(), "a dialog stays on the page after the program ended")


def saved_through_menu(page, name, downloads):
    """The sketch's picture saved by its window menu as name; the download's bytes."""
    page.open("examples/sketch.html")
    window = page.first_window()
    page.focus(window)
    page.settle(0, 1)
    for key in ("3", "Right", "Right", "Down", "Down", "2", "Left"):
        before = page.moments()
        page.tab.press(key)
        page.settle(before, 1)
    page.tab.download_into(downloads)
    page.tab.click(page.figure(window) + " .gravo-menu")
    page.wait_for("[...document.querySelectorAll('.gravo-menu-popup button[data-command]')]"
                  ".some(b => b.getClientRects().length > 0)")
    entry = ".gravo-menu-popup button[data-command]"
    entries = page.js(f"[...document.querySelectorAll({entry!r})]"
                      ".map(b => b.getClientRects().length > 0 ? b.textContent : null)")
    check("Save image as..." in entries,
          f"the window menu holds {[e for e in entries if e is not None]}")
    page.tab.click(entry, index=entries.index("Save image as..."))
    page.wait_dialog()
    field = ".gravo-dialog input.gravo-dialog-name"
    page.wait_for(f"document.querySelector({field!r})")
    page.tab.click(field)
    page.js(f"document.querySelector({field!r}).select()")
    page.tab.type(name)
    page.answer_dialog("ok")
    path = page.tab.wait_download()
    check(os.path.basename(path) == name, f"the download is named {os.path.basename(path)}")
    with open(path, "rb") as f:
        data = f.read()
    canvas = page.pixels(window)
    page.focus(window)
    page.tab.press("Escape")
    page.expect_exit(0)
    return data, canvas


def saved_picture_of(canvas):
    """What the menu's save writes for a canvas: the whole page clamped as
    writeimagefile clamps it, one column and one row more, black past the page."""
    width, height = canvas.width + 1, canvas.height + 1
    rows = [canvas.rgba[y * canvas.width * 4:(y + 1) * canvas.width * 4] + b"\0\0\0\xff"
            for y in range(canvas.height)]
    return Picture(width, height, b"".join(rows) + b"\0\0\0\xff" * width)


def menu_save_case(extension, reader):
    def case(page):
        with tempfile.TemporaryDirectory(prefix="gravo-downloads-") as downloads:
            data, canvas = saved_through_menu(page, "drawing." + extension, downloads)
        try:
            saved = reader(data)
        except PictureError as error:
            raise Failure(f"the downloaded drawing.{extension} is no valid file: {error}")
        problem = expect_same(saved, saved_picture_of(canvas), f"menu_save_{extension}",
                              page.run.out_dir)
        check(problem is None, problem)
    return case


# ---- the server and the gallery ----
def case_server(page):
    run = page.run
    with urllib.request.urlopen(run.url + "examples/sketch.html") as reply:
        headers = reply.headers
        for name, value in (("Cross-Origin-Opener-Policy", "same-origin"),
                            ("Cross-Origin-Embedder-Policy", "require-corp"),
                            ("Content-Type", "text/html; charset=utf-8")):
            check(headers.get(name) == value, f"{name}: {headers.get(name)}")
    wasm = next((f for f in os.listdir(os.path.join(run.build_dir, "examples"))
                 if f.endswith(".wasm")), None)
    check(wasm, "no .wasm file beside the examples' pages")
    with urllib.request.urlopen(run.url + "examples/" + wasm) as reply:
        check(reply.headers.get("Content-Type") == "application/wasm",
              f"{wasm} served as {reply.headers.get('Content-Type')}")
    outside = os.path.relpath(os.path.join(SOURCE, "README.md"), run.build_dir)
    for path in (outside, outside.replace("..", "%2e%2e")):
        try:
            with urllib.request.urlopen(run.url + path):
                raise Failure(f"{path} was served from outside the folder")
        except urllib.error.HTTPError as error:
            check(error.code == 404, f"{path}: status {error.code}")


def case_gallery(page):
    if not os.path.isfile(os.path.join(page.run.build_dir, "gallery/index.html")):
        raise Failure("no gallery/index.html in the build")
    page.tab.navigate(page.run.url + "gallery/index.html")
    links = page.js("[...document.querySelectorAll('a[href]')].map(a => a.href)")
    pages = {os.path.basename(link.split("?")[0]) for link in links}
    wanted = {"vandrelok.html", "sketch.html", "clicks.html", "three_in_a_row.html",
              "bar_chart.html"}
    check(wanted <= pages, f"the gallery lacks {sorted(wanted - pages)}")
    for link in links:
        if link.startswith(page.run.url) and link.endswith(".html"):
            try:
                urllib.request.urlopen(link).close()
            except urllib.error.HTTPError as error:
                raise Failure(f"the gallery's {link} gives {error.code}")


CASES = [
    ("server", case_server),
    ("sketch", case_sketch),
    ("clicks", case_clicks),
    ("three_in_a_row", case_three_in_a_row),
    ("bar_chart", case_bar_chart),
    ("read_pictures", case_read_pictures),
    ("close_box", case_close_box),
    ("game_keys", case_game_keys),
    ("game_scripted", case_game_scripted),
    ("getch_echo", case_getch_echo),
    ("page_readback", case_page_readback),
    ("delay_timing", case_delay_timing),
    ("two_windows", case_two_windows),
    ("close_graph", case_close_graph),
    ("message_box", case_message_box),
    ("menu_save_png", menu_save_case("png", read_png_bytes)),
    ("menu_save_bmp", menu_save_case("bmp", read_bmp_bytes)),
    ("gallery", case_gallery),
]


class Run:
    def __init__(self, build_dir, url, out_dir, browser):
        self.build_dir = build_dir
        self.url = url
        self.out_dir = out_dir
        self.browser = browser


def run_case(run, name, case):
    started = time.monotonic()
    details = []
    with run.browser.new_tab() as tab:
        page = Page(run, tab)
        try:
            case(page)
            verdict = "PASS"
        except (Failure, TimeoutError, DevToolsError, PictureError) as error:
            verdict = f"FAIL: {error}"
            details = page.state()
        except Exception:
            verdict = "FAIL: " + traceback.format_exc().rstrip()
            details = page.state()
    print(f"{name:<16} {time.monotonic() - started:5.1f} s  {verdict}")
    for line in details:
        print("    " + line.replace("\n", "\n    "))
    sys.stdout.flush()
    return verdict == "PASS"


def serve(folder):
    server = subprocess.Popen([sys.executable, SERVE, folder, "--port", "0", "--quiet"],
                              stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    if not url.startswith("http://127.0.0.1:"):
        server.kill()
        sys.exit(f"tools/gravo-serve did not start: {url!r}")
    return server, url


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("-k", action="append", default=[], metavar="NAME",
                        help="run only the tests whose name holds NAME")
    parser.add_argument("--out", help="where differing pictures go")
    args = parser.parse_args()
    build_dir = os.path.abspath(args.build_dir)
    out_dir = os.path.abspath(args.out or os.path.join(build_dir, "web-test-output"))
    shutil.rmtree(out_dir, ignore_errors=True)
    cases = [(n, c) for n, c in CASES if not args.k or any(k in n for k in args.k)]
    # A run stopped from outside still closes the browser and the server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    server, url = serve(build_dir)
    failed = []
    started = time.monotonic()
    try:
        with Browser() as browser:
            run = Run(build_dir, url, out_dir, browser)
            for name, case in cases:
                if not run_case(run, name, case):
                    failed.append(name)
    finally:
        server.kill()
        server.wait()
    print(f"{len(cases) - len(failed)} of {len(cases)} browser tests passed in "
          f"{time.monotonic() - started:.1f} s" + (f"; failed: {' '.join(failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

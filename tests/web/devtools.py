"""A small client of Chromium's DevTools protocol for the browser tests: one headless
Chromium for a whole run, a tab of its own (in a browser context of its own) per test,
and what a person does to a page: keys typed, the mouse moved and clicked, files
downloaded. What the page says on its console, and what it throws, is kept for the
failure message of a test.

    with Browser() as browser:
        with browser.new_tab() as tab:
            tab.navigate(url)
            tab.wait_for("window.gravo && gravo.ready")
            tab.press("Right")
"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import websocket


class DevToolsError(Exception):
    pass


class JavaScriptError(DevToolsError):
    pass


def find_chromium():
    named = os.environ.get("CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise DevToolsError("no chromium on PATH (or set CHROMIUM)")


# Keys by the names of the runner's scripts (case-blind) and the browser's own:
# (key, code, Windows virtual-key code, text typed).
_SPECIAL_KEYS = {
    "left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "right": ("ArrowRight", "ArrowRight", 39, ""),
    "up": ("ArrowUp", "ArrowUp", 38, ""),
    "down": ("ArrowDown", "ArrowDown", 40, ""),
    "escape": ("Escape", "Escape", 27, ""),
    "return": ("Enter", "Enter", 13, "\r"),
    "enter": ("Enter", "Enter", 13, "\r"),
    "space": (" ", "Space", 32, " "),
    "tab": ("Tab", "Tab", 9, ""),
    "backspace": ("Backspace", "Backspace", 8, ""),
    "home": ("Home", "Home", 36, ""),
    "end": ("End", "End", 35, ""),
    "prior": ("PageUp", "PageUp", 33, ""),
    "pageup": ("PageUp", "PageUp", 33, ""),
    "next": ("PageDown", "PageDown", 34, ""),
    "pagedown": ("PageDown", "PageDown", 34, ""),
    "insert": ("Insert", "Insert", 45, ""),
    "delete": ("Delete", "Delete", 46, ""),
    **{f"f{n}": (f"F{n}", f"F{n}", 111 + n, "") for n in range(1, 13)},
}

# A US keyboard's punctuation: character -> (code, virtual key, shifted).
_PUNCTUATION = {}
for _plain, _shifted, _code, _vk in (
    ("`", "~", "Backquote", 192), ("-", "_", "Minus", 189), ("=", "+", "Equal", 187),
    ("[", "{", "BracketLeft", 219), ("]", "}", "BracketRight", 221),
    ("\\", "|", "Backslash", 220), (";", ":", "Semicolon", 186), ("'", '"', "Quote", 222),
    (",", "<", "Comma", 188), (".", ">", "Period", 190), ("/", "?", "Slash", 191),
):
    _PUNCTUATION[_plain] = (_code, _vk, False)
    _PUNCTUATION[_shifted] = (_code, _vk, True)
for _digit, _shifted in zip("1234567890", "!@#$%^&*()"):
    _PUNCTUATION[_shifted] = (f"Digit{_digit}", ord(_digit), True)

_SHIFT = 8  # the protocol's modifier bit


def key_named(name):
    """(key, code, virtual key, text, shifted) of a script's key name or a character."""
    if len(name) == 1:
        c = name
        if c.isascii() and c.isalpha():
            return (c, f"Key{c.upper()}", ord(c.upper()), c, c.isupper())
        if c.isdigit():
            return (c, f"Digit{c}", ord(c), c, False)
        if c == " ":
            return (*_SPECIAL_KEYS["space"], False)
        if c in _PUNCTUATION:
            code, vk, shifted = _PUNCTUATION[c]
            return (c, code, vk, c, shifted)
    special = _SPECIAL_KEYS.get(name.lower())
    if special:
        return (*special, False)
    raise ValueError(f"no key named {name!r}")


class Browser:
    """A headless Chromium with a profile of its own, removed when it closes."""

    def __init__(self, start_timeout=20):
        self._profile = tempfile.mkdtemp(prefix="gravo-chromium-")
        self._log = tempfile.TemporaryFile()
        self._next_id = 0
        self._lock = threading.Lock()
        self._replies = {}
        self._replied = threading.Condition()
        self._tabs = {}  # session id -> Tab, workers' sessions under their page's tab
        self._events = []  # of the browser itself: (method, params)
        self._closed = False
        args = [
            find_chromium(), "--headless=new", "--disable-gpu", "--disable-quic",
            "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--window-size=1280,1024", f"--user-data-dir={self._profile}",
            "--remote-debugging-port=0",
        ]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to run its sandbox as root
        args.append("about:blank")
        try:
            self._process = subprocess.Popen(args, stdin=subprocess.DEVNULL,
                                             stdout=self._log, stderr=subprocess.STDOUT)
            self._socket = websocket.create_connection(
                self._endpoint(start_timeout), suppress_origin=True, enable_multithread=True)
        except BaseException:
            self.close()
            raise
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _endpoint(self, timeout):
        port_file = os.path.join(self._profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise DevToolsError(f"chromium ended with status {self._process.returncode}:\n"
                                    + self.output())
            try:
                with open(port_file) as f:
                    lines = f.read().split("\n")
                if len(lines) >= 2 and lines[0] and lines[1]:
                    return f"ws://127.0.0.1:{lines[0]}{lines[1]}"
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        raise DevToolsError(f"chromium opened no DevTools port in {timeout} s:\n" + self.output())

    def output(self):
        """The last lines chromium wrote itself."""
        self._log.seek(0)
        return "\n".join(self._log.read().decode(errors="replace").splitlines()[-20:])

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self._closed:
            return
        self._closed = True
        process = getattr(self, "_process", None)
        if process and process.poll() is None:
            try:
                self._send_nowait("Browser.close", {})
                process.wait(5)
            except Exception:
                pass
            if process.poll() is None:
                process.kill()
                process.wait()
        if getattr(self, "_socket", None):
            try:
                self._socket.close()
            except Exception:
                pass
        self._log.close()
        # Chromium's helpers may still be writing as it goes.
        for _ in range(20):
            shutil.rmtree(self._profile, ignore_errors=True)
            if not os.path.exists(self._profile):
                break
            time.sleep(0.1)

    # ---- the protocol ----
    def _read(self):
        while True:
            try:
                message = json.loads(self._socket.recv())
            except Exception:
                break
            if "id" in message:
                with self._replied:
                    self._replies[message["id"]] = message
                    self._replied.notify_all()
            else:
                try:
                    self._dispatch(message.get("sessionId"), message["method"],
                                   message.get("params", {}))
                except Exception as error:  # an event of a shape not foreseen
                    print(f"devtools: {message.get('method')}: {error!r}", file=sys.stderr)
        with self._replied:
            self._closed_socket = True
            self._replied.notify_all()

    def _dispatch(self, session, method, params):
        if method == "Target.attachedToTarget":
            # A page's worker: its console and exceptions count as the page's.
            tab = self._tabs.get(session)
            if tab:
                child = params["sessionId"]
                self._tabs[child] = tab
                self._send_nowait("Runtime.enable", {}, child)
                self._send_nowait("Runtime.runIfWaitingForDebugger", {}, child)
            return
        if session is None:
            with self._replied:
                self._events.append((method, params))
                self._replied.notify_all()
            return
        tab = self._tabs.get(session)
        if tab:
            tab._event(method, params)

    def _send_nowait(self, method, params, session=None):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
            message = {"id": ident, "method": method, "params": params}
            if session:
                message["sessionId"] = session
            self._socket.send(json.dumps(message))
        return ident

    def send(self, method, params=None, session=None, timeout=30):
        """The command's result; its error as a DevToolsError."""
        ident = self._send_nowait(method, params or {}, session)
        deadline = time.monotonic() + timeout
        with self._replied:
            while ident not in self._replies:
                left = deadline - time.monotonic()
                if left <= 0 or getattr(self, "_closed_socket", False):
                    raise DevToolsError(f"{method}: no answer in {timeout} s (the page's "
                                        "thread blocked?)" if session else
                                        f"{method}: no answer from chromium")
                self._replied.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise DevToolsError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def event_count(self):
        with self._replied:
            return len(self._events)

    def wait_event(self, test, timeout, what, since=0):
        """The first of the browser's own events (method, params) from the since'th on
        that test accepts, and the count of events up to it."""
        deadline = time.monotonic() + timeout
        seen = since
        with self._replied:
            while True:
                for n, (method, params) in enumerate(self._events[seen:], seen + 1):
                    if test(method, params):
                        return (method, params), n
                seen = len(self._events)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"no {what} in {timeout} s")
                self._replied.wait(left)

    def new_tab(self):
        context = self.send("Target.createBrowserContext")["browserContextId"]
        target = self.send("Target.createTarget",
                           {"url": "about:blank", "browserContextId": context})["targetId"]
        session = self.send("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        tab = Tab(self, context, target, session)
        self._tabs[session] = tab
        for method, params in (
            ("Runtime.enable", {}), ("Page.enable", {}), ("Log.enable", {}),
            ("Emulation.setFocusEmulationEnabled", {"enabled": True}),
            ("Target.setAutoAttach",
             {"autoAttach": True, "waitForDebuggerOnStart": False, "flatten": True}),
        ):
            self.send(method, params, session)
        return tab


class Tab:
    """A page of its own: navigation, script, input, downloads and its log."""

    def __init__(self, browser, context, target, session):
        self._browser = browser
        self._context = context
        self._target = target
        self._session = session
        self._changed = threading.Condition()
        self._loads = 0
        self.log = []  # console lines and exceptions, as a person reads them
        self._downloads = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        try:
            self._browser.send("Target.closeTarget", {"targetId": self._target})
            self._browser.send("Target.disposeBrowserContext", {"browserContextId": self._context})
        except DevToolsError:
            pass

    def send(self, method, params=None, timeout=30):
        return self._browser.send(method, params, self._session, timeout)

    def _event(self, method, params):
        with self._changed:
            if method == "Page.loadEventFired":
                self._loads += 1
            elif method == "Runtime.consoleAPICalled":
                text = " ".join(_describe(a) for a in params.get("args", []))
                self.log.append(f"console.{params.get('type')}: {text}")
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                self.log.append("exception: " + _exception_text(details))
            elif method == "Log.entryAdded":
                entry = params.get("entry", {})
                # A worker's console arrives from the worker itself; a missing
                # favicon says nothing about the page.
                if entry.get("source") == "worker" or entry.get("url", "").endswith(
                        "/favicon.ico"):
                    return
                self.log.append(f"{entry.get('source')} {entry.get('level')}: "
                                f"{entry.get('text')} {entry.get('url', '')}".rstrip())
            self._changed.notify_all()

    def navigate(self, url, timeout=30):
        with self._changed:
            loads = self._loads
        result = self.send("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise DevToolsError(f"{url}: {result['errorText']}")
        deadline = time.monotonic() + timeout
        with self._changed:
            while self._loads == loads:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"{url} did not load in {timeout} s")
                self._changed.wait(left)

    def evaluate(self, expression, timeout=10):
        """The value of a JavaScript expression (a promise's, once it settles)."""
        result = self.send("Runtime.evaluate", {
            "expression": expression, "awaitPromise": True, "returnByValue": True,
        }, timeout)
        if "exceptionDetails" in result:
            raise JavaScriptError(f"{expression}: {_exception_text(result['exceptionDetails'])}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=10, interval=0.02):
        """The expression's value once it is true (as JavaScript counts truth: a
        node's value reads as {}), polled; an expression that throws counts as false
        (the page may not have defined what it reads yet)."""
        deadline = time.monotonic() + timeout
        last_error = None
        probe = f"Promise.resolve({expression}).then(v => v ? [v] : null)"
        while True:
            try:
                value = self.evaluate(probe, min(5.0, max(1.0, deadline - time.monotonic() + 1)))
                if value:
                    return value[0]
            except JavaScriptError as error:
                last_error = error
            if time.monotonic() >= deadline:
                message = f"not true within {timeout} s: {expression}"
                if last_error:
                    message += f"\n  (last error: {last_error})"
                raise TimeoutError(message)
            time.sleep(interval)

    # ---- the keyboard ----
    def _key_event(self, kind, key, code, vk, text, modifiers):
        params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk,
                  "nativeVirtualKeyCode": vk, "modifiers": modifiers}
        if text:
            params["text"] = text
            params["unmodifiedText"] = text.lower()
        self.send("Input.dispatchKeyEvent", params)

    def key_down(self, name):
        key, code, vk, text, shifted = key_named(name)
        if shifted:
            self._key_event("rawKeyDown", "Shift", "ShiftLeft", 16, "", _SHIFT)
        # A key that types nothing gives no keypress, as on a real keyboard.
        self._key_event("keyDown" if text else "rawKeyDown", key, code, vk, text,
                        _SHIFT if shifted else 0)

    def key_up(self, name):
        key, code, vk, _text, shifted = key_named(name)
        self._key_event("keyUp", key, code, vk, "", _SHIFT if shifted else 0)
        if shifted:
            self._key_event("keyUp", "Shift", "ShiftLeft", 16, "", 0)

    def press(self, name):
        """A key pressed and let go: a script's key name (Right, Escape, F10, space,
        a...) or one character."""
        self.key_down(name)
        self.key_up(name)

    def type(self, text):
        for c in text:
            self.press(c)

    # ---- the mouse ----
    def point(self, selector, x=None, y=None, index=0):
        """The page point of an element's pixel (x, y) (of its content box, in the
        canvas's own pixels for a canvas), or of its centre; the element is scrolled
        into view first."""
        where = "null" if x is None else json.dumps([x, y])
        found = self.evaluate(f"""(() => {{
            const e = document.querySelectorAll({json.dumps(selector)})[{index}];
            if (!e) return null;
            e.scrollIntoView({{block: 'nearest', inline: 'nearest'}});
            const r = e.getBoundingClientRect();
            const at = {where};
            if (!at) return [r.left + r.width / 2, r.top + r.height / 2];
            const s = getComputedStyle(e);
            const left = r.left + e.clientLeft + parseFloat(s.paddingLeft);
            const top = r.top + e.clientTop + parseFloat(s.paddingTop);
            const w = e.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
            const h = e.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom);
            const sx = e.width ? w / e.width : 1, sy = e.height ? h / e.height : 1;
            return [left + (at[0] + 0.5) * sx, top + (at[1] + 0.5) * sy];
        }})()""")
        if found is None:
            raise DevToolsError(f"no element {selector} [{index}] in the page")
        return found

    def _mouse(self, kind, at, button="none", buttons=0, count=0):
        self.send("Input.dispatchMouseEvent", {
            "type": kind, "x": at[0], "y": at[1], "button": button, "buttons": buttons,
            "clickCount": count,
        })

    def move(self, selector, x=None, y=None, index=0):
        self._mouse("mouseMoved", self.point(selector, x, y, index))

    def press_mouse(self, selector, x=None, y=None, button="left", index=0, count=1):
        at = self.point(selector, x, y, index)
        self._mouse("mouseMoved", at)
        self._mouse("mousePressed", at, button, _BUTTONS[button], count)

    def release_mouse(self, selector, x=None, y=None, button="left", index=0, count=1):
        at = self.point(selector, x, y, index)
        self._mouse("mouseMoved", at, button, _BUTTONS[button])
        self._mouse("mouseReleased", at, button, 0, count)

    def click(self, selector, x=None, y=None, button="left", index=0, count=1):
        """The pointer moved to the point and clicked count times (2: a double click)."""
        at = self.point(selector, x, y, index)
        self._mouse("mouseMoved", at)
        for n in range(1, count + 1):
            self._mouse("mousePressed", at, button, _BUTTONS[button], n)
            self._mouse("mouseReleased", at, button, 0, n)

    # ---- downloads ----
    def download_into(self, folder):
        """Downloads of this tab go into folder from now on."""
        self._browser.send("Browser.setDownloadBehavior", {
            "behavior": "allow", "downloadPath": os.path.abspath(folder),
            "browserContextId": self._context, "eventsEnabled": True,
        })
        self._downloads = os.path.abspath(folder)
        self._downloads_seen = self._browser.event_count()

    def wait_download(self, timeout=10):
        """The path of the next download once it is complete."""
        if self._downloads is None:
            raise DevToolsError("download_into was not called")
        begun = {}

        def finished(method, params):
            if method == "Browser.downloadWillBegin":
                begun[params["guid"]] = params["suggestedFilename"]
            return (method == "Browser.downloadProgress" and params["guid"] in begun
                    and params["state"] in ("completed", "canceled"))

        (_method, params), self._downloads_seen = self._browser.wait_event(
            finished, timeout, "finished download", self._downloads_seen)
        if params["state"] != "completed":
            raise DevToolsError(f"the download of {begun[params['guid']]} was cancelled")
        return os.path.join(self._downloads, begun[params["guid"]])

    def screenshot(self, path):
        """The tab as a person sees it, as PNG."""
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


_BUTTONS = {"left": 1, "right": 2, "middle": 4}


def _describe(remote):
    if "value" in remote:
        return str(remote["value"])
    return remote.get("description", remote.get("type", "?"))


def _exception_text(details):
    exception = details.get("exception")
    text = exception.get("description") if exception else None
    return text or details.get("text", "?")

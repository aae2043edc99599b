// The page's side of a program in the browser: each window a canvas with its title,
// menu button and close box; the canvases' keys, pointer and focus handed to the
// program (page_events.cpp); dialogs and message boxes in the page; pictures decoded
// by the browser; downloads and printing. Runs on the page's thread
// (the program's threads load this script too, and leave the page alone).
//
// window.gravo is what a page, or a test driving it, can watch: ready, quiet(),
// moments, exitCode, output, errors, pixels(n), readFile(path).

var GravoPage = (function () {
  'use strict';
  const onPage = typeof document !== 'undefined';
  const windows = new Map();  // number -> {figure, canvas, context}
  let momentsAtLastInput = 0;
  let exited = false;
  let openPopup = null;

  function heap() {
    return new Uint8Array(wasmMemory.buffer);
  }

  // A copy of bytes of the program's memory (the page's APIs take no shared memory).
  function copyOfHeap(pointer, length) {
    return heap().slice(pointer, pointer + length);
  }

  // The library's strings are Latin-1 bytes.
  function latin1(pointer) {
    const bytes = heap();
    let text = '';
    for (let i = pointer; bytes[i] !== 0; ++i) text += String.fromCharCode(bytes[i]);
    return text;
  }

  function newUtf8(text) {
    const length = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(length);
    stringToUTF8(text, pointer, length);
    return pointer;
  }

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function windowsRoot() {
    let root = document.getElementById('gravo-windows');
    if (!root) {
      root = element('div');
      root.id = 'gravo-windows';
      document.body.appendChild(root);
    }
    return root;
  }

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  // Input the program reads (a key pressed, a button pressed or released, a command):
  // the page is quiet again once the program has looked for input since. Releases of
  // keys and moves of the pointer are not waited for: a program blocked in getch
  // never looks at them.
  function userInput() {
    momentsAtLastInput = _gravo_web_moments();
  }

  // ---- keys ----
  // Keys of the grey block and the right-hand modifiers, as a PC keyboard has them.
  const extendedCodes = new Set([
    'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Insert', 'Delete', 'Home', 'End',
    'PageUp', 'PageDown', 'NumpadEnter', 'NumpadDivide', 'ControlRight', 'AltRight',
    'ContextMenu', 'MetaLeft', 'MetaRight', 'PrintScreen']);
  // Set-1 scan codes of the keys programs read them of.
  const scanCodes = {
    Escape: 1, Digit1: 2, Digit2: 3, Digit3: 4, Digit4: 5, Digit5: 6, Digit6: 7, Digit7: 8,
    Digit8: 9, Digit9: 10, Digit0: 11, Minus: 12, Equal: 13, Backspace: 14, Tab: 15, KeyQ: 16,
    KeyW: 17, KeyE: 18, KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24, KeyP: 25,
    BracketLeft: 26, BracketRight: 27, Enter: 28, NumpadEnter: 28, ControlLeft: 29,
    ControlRight: 29, KeyA: 30, KeyS: 31, KeyD: 32, KeyF: 33, KeyG: 34, KeyH: 35, KeyJ: 36,
    KeyK: 37, KeyL: 38, Semicolon: 39, Quote: 40, Backquote: 41, ShiftLeft: 42, Backslash: 43,
    KeyZ: 44, KeyX: 45, KeyC: 46, KeyV: 47, KeyB: 48, KeyN: 49, KeyM: 50, Comma: 51,
    Period: 52, Slash: 53, ShiftRight: 54, NumpadMultiply: 55, AltLeft: 56, AltRight: 56,
    Space: 57, CapsLock: 58, F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66,
    F9: 67, F10: 68, Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
    End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83, F11: 87, F12: 88,
    ContextMenu: 93};
  // Bytes typed by keys that have no printable character.
  const typedBytes = {Enter: 13, NumpadEnter: 13, Backspace: 8, Tab: 9, Escape: 27};

  function typedByte(e) {
    if (e.code in typedBytes) return typedBytes[e.code];
    if (e.key.length !== 1) return -1;
    const code = e.key.charCodeAt(0);
    if (code > 255) return -1;
    // Control with a letter types its control character, as a terminal does.
    if (e.ctrlKey && !e.altKey && /^[a-zA-Z@\[\\\]^_]$/.test(e.key)) return code & 0x1F;
    return code;
  }

  function sendKey(number, e, down) {
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    const virtualKey = e.keyCode || 0;
    if (virtualKey === 0) return;
    e.preventDefault();
    if (down) userInput();
    _gravo_web_key(number, virtualKey, down ? 1 : 0, e.repeat ? 1 : 0,
                   e.altKey && !altGraph ? 1 : 0, extendedCodes.has(e.code) ? 1 : 0,
                   scanCodes[e.code] || 0, down ? typedByte(e) : -1);
  }

  // ---- pointer ----
  function canvasPoint(canvas, e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * canvas.width / r.width),
            Math.floor((e.clientY - r.top) * canvas.height / r.height)];
  }

  function sendPointer(number, canvas, kind, e, wheel) {
    const [x, y] = canvasPoint(canvas, e);
    if (kind !== 0) userInput();
    _gravo_web_pointer(number, kind, e.button || 0, wheel || 0, x, y, e.shiftKey ? 1 : 0,
                       e.ctrlKey ? 1 : 0);
  }

  function listen(number, canvas) {
    canvas.addEventListener('keydown', (e) => sendKey(number, e, true));
    canvas.addEventListener('keyup', (e) => sendKey(number, e, false));
    canvas.addEventListener('pointerdown', (e) => {
      canvas.focus();
      canvas.setPointerCapture(e.pointerId);
      sendPointer(number, canvas, 1, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointerup', (e) => sendPointer(number, canvas, 2, e));
    canvas.addEventListener('pointermove', (e) => sendPointer(number, canvas, 0, e));
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault();
      sendPointer(number, canvas, 3, e, e.deltaY < 0 ? 1 : e.deltaY > 0 ? -1 : 0);
    }, {passive: false});
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('focus', () => _gravo_web_focus(number, 1));
    canvas.addEventListener('blur', () => _gravo_web_focus(number, 0));
  }

  // ---- windows ----
  function openWindow(number, title, width, height, caption) {
    if (!onPage) return;
    const figure = element('figure', 'gravo-window');
    figure.dataset.window = String(number);
    figure.hidden = true;
    if (caption) {
      const bar = element('figcaption');
      bar.appendChild(element('span', 'gravo-title', title));
      const menu = element('button', 'gravo-menu', '\u2630');
      menu.title = 'Window menu';
      menu.addEventListener('click', (e) => {
        e.stopPropagation();
        openMenu(number, JSON.parse(UTF8ToString(_gravo_web_menu(number))));
      });
      const close = element('button', 'gravo-close', '\u00D7');
      close.title = 'Close';
      close.addEventListener('click', () => {
        userInput();
        _gravo_web_command(number, _gravo_web_close_command());
      });
      bar.append(menu, close);
      figure.appendChild(bar);
    }
    const canvas = element('canvas', 'gravo-canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.tabIndex = 0;
    canvas.setAttribute('aria-label', title);
    figure.appendChild(canvas);
    windowsRoot().appendChild(figure);
    listen(number, canvas);
    windows.set(number, {figure, canvas, context: canvas.getContext('2d')});
  }

  function showWindow(number) {
    const w = windows.get(number);
    if (!w) return;
    w.figure.hidden = false;
    w.canvas.focus();
  }

  function closeWindow(number) {
    const w = windows.get(number);
    if (!w) return;
    if (openPopup && openPopup.number === number) closePopup();
    w.figure.remove();
    windows.delete(number);
  }

  // Our pixels are words 0x00RRGGBB; a canvas's bytes R, G, B, A.
  function imageOfOurs(ours, width, height) {
    const canvas = new Uint32Array(width * height);
    for (let i = 0; i < canvas.length; ++i) {
      const p = ours[i];
      canvas[i] = ((p >>> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16) | 0xFF000000;
    }
    return new ImageData(new Uint8ClampedArray(canvas.buffer), width, height);
  }

  // The window has painted: its newest pixels go into the canvas when the browser
  // next draws the page (a display shows no more frames than that; painting goes
  // on meanwhile, and what the canvas takes is the newest).
  const takeSoon = new Set();
  function paintedReady(number) {
    if (takeSoon.has(number)) return;
    takeSoon.add(number);
    const take = () => {
      takeSoon.delete(number);
      takePainted(number);
    };
    if (document.hidden) setTimeout(take, 16);
    else requestAnimationFrame(take);
  }

  function takePainted(number) {
    const w = windows.get(number);
    const taken = _gravo_web_take_painted(number);  // [x, y, width, height, pixels]
    if (!taken) return;
    const [x, y, width, height, pixels] = new Int32Array(wasmMemory.buffer, taken, 5);
    if (w && pixels) {
      w.context.putImageData(
          imageOfOurs(new Uint32Array(wasmMemory.buffer, pixels, width * height), width, height),
          x, y);
      ++gravo.presents;
    }
    if (pixels) _free(pixels);
  }

  // ---- the window menu ----
  function closePopup() {
    if (!openPopup) return;
    openPopup.element.remove();
    document.removeEventListener('pointerdown', openPopup.away, true);
    openPopup = null;
  }

  function openMenu(number, entries) {
    const w = windows.get(number);
    if (!w) return;
    closePopup();
    const popup = element('div', 'gravo-menu-popup');
    popup.setAttribute('role', 'menu');
    for (const entry of entries) {
      if (entry.separator) {
        popup.appendChild(element('hr'));
        continue;
      }
      const item = element('button', '', entry.text.replace(/&(.)/g, '$1').split('\t')[0]);
      item.dataset.command = String(entry.command);
      item.setAttribute('role', 'menuitem');
      item.addEventListener('click', () => {
        closePopup();
        userInput();
        _gravo_web_command(number, entry.command);
      });
      popup.appendChild(item);
    }
    popup.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        closePopup();
        w.canvas.focus();
      }
    });
    const away = (e) => {
      if (!popup.contains(e.target)) closePopup();
    };
    document.addEventListener('pointerdown', away, true);
    w.figure.appendChild(popup);
    openPopup = {number, element: popup, away};
    const first = popup.querySelector('button');
    if (first) first.focus();
  }

  // ---- questions ----
  function ask(question, answer) {
    const give = (text) => {
      dialog.remove();
      const pointer = newUtf8(text);
      _gravo_web_answer(answer, pointer);
      _free(pointer);
    };
    const dialog = element('div', 'gravo-dialog');
    dialog.setAttribute('role', 'dialog');
    if (question.caption) dialog.appendChild(element('h2', '', question.caption));
    if (question.text) dialog.appendChild(element('p', 'gravo-dialog-text', question.text));
    let name = null;
    let file = null;
    if (question.kind === 'save') {
      name = element('input', 'gravo-dialog-name');
      name.value = (question.patterns[0] || '*.bmp').replace('*', 'picture').toLowerCase();
      dialog.appendChild(name);
    } else if (question.kind === 'open') {
      file = element('input', 'gravo-dialog-file');
      file.type = 'file';
      const kinds = question.patterns.map((p) => p.replace('*', '').toLowerCase());
      if (kinds.length && !kinds.includes('.*')) file.accept = kinds.join(',');
      dialog.appendChild(file);
    }
    const buttons = element('div', 'gravo-dialog-buttons');
    for (const a of question.answers) {
      const b = element('button', '', a === 'ok' ? 'OK' : a[0].toUpperCase() + a.slice(1));
      b.dataset.answer = a;
      b.addEventListener('click', () => {
        userInput();
        if (a !== 'ok' || !(name || file)) return give(a);
        if (name) {
          const base = name.value.split(/[\\/]/).pop();
          if (!base) return;
          return give('ok\n/downloads/' + base);
        }
        const chosen = file.files && file.files[0];
        if (!chosen) return;
        chosen.arrayBuffer().then((bytes) => {
          FS.mkdirTree('/uploads');
          const path = '/uploads/' + chosen.name.split(/[\\/]/).pop();
          FS.writeFile(path, new Uint8Array(bytes));
          give('ok\n' + path);
        }, () => give('cancel'));
      });
      buttons.appendChild(b);
    }
    dialog.appendChild(buttons);
    document.body.appendChild(dialog);
    (name || buttons.querySelector('button')).focus();
  }

  // ---- pictures ----
  function decode(bytes, mimeType, answer) {
    const fail = () => _gravo_web_picture(answer, 0, 0, 0);
    createImageBitmap(new Blob([bytes], {type: mimeType}),
                      {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
        .then((bitmap) => {
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const context = canvas.getContext('2d');
          context.drawImage(bitmap, 0, 0);
          const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
          const pointer = _malloc(pixels.length);
          if (!pointer) return fail();
          heap().set(pixels, pointer);
          _gravo_web_picture(answer, bitmap.width, bitmap.height, pointer);
          _free(pointer);
        }, fail);
  }

  // ---- files and printing ----
  function download(path) {
    const bytes = FS.readFile(path);
    const link = element('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function print(layout, ours, width, height) {
    const canvas = element('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').putImageData(imageOfOurs(new Uint32Array(ours.buffer), width, height),
                                         0, 0);
    const frame = element('iframe', 'gravo-print');
    frame.style.position = 'fixed';
    frame.style.width = frame.style.height = '0';
    frame.style.border = '0';
    document.body.appendChild(frame);
    const doc = frame.contentDocument;
    doc.open();
    doc.write('<!doctype html><title>Windows GRAVO</title>' +
              '<style>@page{margin:0}body{margin:0}img{position:absolute;' +
              'image-rendering:pixelated}p{position:absolute;margin:0;font:10pt sans-serif}</style>');
    doc.close();
    if (layout.title) {
      const title = doc.createElement('p');
      title.textContent = layout.title;
      title.style.left = layout.titleLeft + 'px';
      title.style.top = layout.titleTop + 'px';
      doc.body.appendChild(title);
    }
    const picture = doc.createElement('img');
    picture.style.left = layout.left + 'px';
    picture.style.top = layout.top + 'px';
    picture.style.width = layout.width + 'px';
    picture.style.height = layout.height + 'px';
    picture.onload = () => {
      frame.contentWindow.focus();
      frame.contentWindow.print();
      setTimeout(() => frame.remove(), 1000);
    };
    picture.src = canvas.toDataURL('image/png');
    doc.body.appendChild(picture);
    return true;
  }

  // ---- what the page shows of the program, and what can be watched ----
  function line(kind, text) {
    if (!onPage) return;
    const list = kind === 'output' ? gravo.output : gravo.errors;
    list.push(text);
    const out = document.getElementById('gravo-output');
    if (out) {
      const l = element('div', kind === 'output' ? '' : 'gravo-error', text);
      out.appendChild(l);
    }
  }

  function programEnded(code) {
    exited = true;
    gravo.exitCode = code;
    const status = document.getElementById('gravo-status');
    if (status) status.textContent = 'The program has ended (exit code ' + code + ').';
  }

  if (onPage) {
    window.gravo = {
      ready: false,
      exitCode: null,
      presents: 0,  // times a canvas took what its window painted
      output: [],
      errors: [],
      get moments() {
        return exited ? -1 : _gravo_web_moments();
      },
      quiet() {
        if (exited) return true;
        if (!gravo.ready) return false;
        return _gravo_web_moments() > momentsAtLastInput && _gravo_web_idle() === 1;
      },
      pixels(number) {
        const w = windows.get(number === undefined ? windows.keys().next().value : number);
        if (!w) return null;
        const data = w.context.getImageData(0, 0, w.canvas.width, w.canvas.height).data;
        return {width: w.canvas.width, height: w.canvas.height, rgba: toBase64(data)};
      },
      readFile(path) {
        try {
          return toBase64(FS.readFile(path));
        } catch (e) {
          return null;
        }
      },
    };
    Module.print = (text) => line('output', text);
    // The page's thread waits a moment now and then for a lock a program's thread
    // holds for as long (an event handed over while a window takes its messages):
    // the runtime's warning about that is not the program's output.
    Module.printErr = (text) => {
      if (!text.startsWith('Blocking on the main thread is very dangerous')) line('errors', text);
    };
    Module.onExit = programEnded;
    Module.onAbort = (what) => {
      line('errors', 'The program stopped: ' + what);
      programEnded(-1);
    };
    Module.preRun = (Module.preRun || []).concat([() => {
      // Variables of the environment from the page's address: ?GRAVO_SCRIPT=...
      new URLSearchParams(location.search).forEach((value, name) => {
        if (/^GRAVO_[A-Z_]+$/.test(name)) ENV[name] = value;
      });
    }]);
    Module.onRuntimeInitialized = () => {
      gravo.ready = true;
    };
  }

  return {latin1, copyOfHeap, openWindow, showWindow, closeWindow, paintedReady, openMenu, ask,
          decode, download, print};
})();

// The page's side of the web backend (declared in Page.h): canvases for windows, keys, the
// page's full screen, message boxes as dialogs, Web Audio for the music, and the turns the
// program's loop gives back to the browser. What the page itself shows (the loading bar, the
// end of the show) is in page/vesko-page.js; this talks to it through Module.page.

mergeInto(LibraryManager.library, {
  $VeskoPage__postset: 'VeskoPage.listen();',
  $VeskoPage: {
    keys: [],
    canvases: {},
    next: 1,
    sound: { context: null, buffer: null, source: null },

    // Virtual-key codes of the keys a page can pass on: letters, digits, and the named ones.
    virtualKey: function (event) {
      var named = {
        Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, ShiftLeft: 0x10, ShiftRight: 0x10,
        ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12, Pause: 0x13, Escape: 0x1B,
        Space: 0x20, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28
      };
      if (event.code in named) return named[event.code];
      var match = /^(?:Key([A-Z])|Digit([0-9])|F([0-9]{1,2}))$/.exec(event.code);
      if (!match) return 0;
      if (match[1]) return match[1].charCodeAt(0);
      if (match[2]) return match[2].charCodeAt(0);
      var f = parseInt(match[3], 10);
      return f >= 1 && f <= 24 ? 0x6F + f : 0;
    },

    // Keys go to the show only while no dialog is open; the browser's own use of F1 (help)
    // and the like is kept from it.
    listen: function () {
      var onKey = function (event) {
        VeskoPage.openSound();  // a key is a gesture: sound may start from here on
        if (VeskoPage.dialogOpen) return;
        var key = VeskoPage.virtualKey(event);
        if (!key) return;
        event.preventDefault();
        if (event.type === 'keydown' && event.repeat) return;
        VeskoPage.keys.push((event.type === 'keydown' ? 0x10000 : 0) | key);
      };
      window.addEventListener('keydown', onKey, true);
      window.addEventListener('keyup', onKey, true);
      window.addEventListener('pointerdown', function () { VeskoPage.openSound(); }, true);
    },

    turn: function (then) {
      if (!VeskoPage.channel) {
        VeskoPage.channel = new MessageChannel();
        VeskoPage.channel.port1.onmessage = function () { VeskoPage.waiting.shift()(); };
        VeskoPage.waiting = [];
      }
      VeskoPage.waiting.push(then);
      VeskoPage.channel.port2.postMessage(0);
    },

    stage: function () {
      return document.getElementById('vesko-stage') || document.body;
    },

    openSound: function () {
      var sound = VeskoPage.sound;
      if (!sound.context) {
        var AudioContext = window.AudioContext || window.webkitAudioContext;
        if (!AudioContext) return;
        sound.context = new AudioContext();
      }
      if (sound.context.state === 'suspended') sound.context.resume();
    },

    // Return picks the first button; Escape picks No or Cancel where there is one, else OK.
    ask: function (caption, text, type, done) {
      var buttons = { 4: [[6, 'Yes'], [7, 'No']], 1: [[1, 'OK'], [2, 'Cancel']] }[type & 0xF] || [[1, 'OK']];
      var icon = { 0x10: 'error', 0x20: 'question', 0x30: 'warning', 0x40: 'information' }[type & 0xF0] || 'none';
      var box = document.createElement('div');
      box.className = 'vesko-box vesko-box-' + icon;
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-modal', 'true');
      var title = document.createElement('div');
      title.className = 'vesko-box-caption';
      title.textContent = caption;
      var body = document.createElement('p');
      body.className = 'vesko-box-text';
      body.textContent = text;
      var row = document.createElement('div');
      row.className = 'vesko-box-buttons';
      var close = function (answer) {
        window.removeEventListener('keydown', onKey, true);
        box.remove();
        VeskoPage.dialogOpen = false;
        done(answer);
      };
      buttons.forEach(function (button) {
        var element = document.createElement('button');
        element.type = 'button';
        element.textContent = button[1];
        element.addEventListener('click', function () {
          VeskoPage.openSound();
          close(button[0]);
        });
        row.appendChild(element);
      });
      var onKey = function (event) {
        if (event.key === 'Enter' || event.key === 'Escape') {
          event.preventDefault();
          event.stopPropagation();
          VeskoPage.openSound();
          close(event.key === 'Enter' ? buttons[0][0] : buttons[buttons.length - 1][0]);
        }
      };
      box.appendChild(title);
      box.appendChild(body);
      box.appendChild(row);
      VeskoPage.dialogOpen = true;
      document.body.appendChild(box);
      window.addEventListener('keydown', onKey, true);
      row.firstChild.focus();
      if (Module.page && Module.page.onDialog) Module.page.onDialog(caption, text);
    }
  },

  vesko_page_open_canvas__deps: ['$VeskoPage'],
  vesko_page_open_canvas: function (title, width, height) {
    var number = VeskoPage.next++;
    var canvas = document.createElement('canvas');
    canvas.id = 'vesko-canvas-' + number;
    canvas.className = title ? 'vesko-canvas' : 'vesko-spare';
    canvas.width = width;
    canvas.height = height;
    canvas.tabIndex = 0;
    canvas.hidden = true;
    VeskoPage.stage().appendChild(canvas);
    VeskoPage.canvases[number] = canvas;
    if (title) {
      canvas.setAttribute('aria-label', UTF8ToString(title));
      document.title = UTF8ToString(title);
    }
    return number;
  },

  vesko_page_close_canvas__deps: ['$VeskoPage'],
  vesko_page_close_canvas: function (number) {
    var canvas = VeskoPage.canvases[number];
    if (canvas) canvas.remove();
    delete VeskoPage.canvases[number];
  },

  vesko_page_show_canvas__deps: ['$VeskoPage'],
  vesko_page_show_canvas: function (number, visible) {
    var canvas = VeskoPage.canvases[number];
    if (canvas) canvas.hidden = !visible;
  },

  vesko_page_focus_canvas__deps: ['$VeskoPage'],
  vesko_page_focus_canvas: function (number) {
    var canvas = VeskoPage.canvases[number];
    if (canvas) canvas.focus();
  },

  vesko_page_can_fill_screen: function () {
    return document.fullscreenEnabled ? 1 : 0;
  },

  // Browsers allow full screen only just after a click or a key; the one that asked for it
  // (the start question's Yes, or F1) is recent enough.
  vesko_page_fill_screen__deps: ['$VeskoPage'],
  vesko_page_fill_screen: function () {
    var stage = VeskoPage.stage();
    if (document.fullscreenElement !== stage && stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
  },

  vesko_page_leave_full_screen: function () {
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  },

  vesko_page_show_cursor__deps: ['$VeskoPage'],
  vesko_page_show_cursor: function (show) {
    VeskoPage.stage().style.cursor = show ? '' : 'none';
  },

  vesko_page_next_key__deps: ['$VeskoPage'],
  vesko_page_next_key: function () {
    return VeskoPage.keys.length ? VeskoPage.keys.shift() : -1;
  },

  vesko_page_hidden: function () {
    return document.hidden ? 1 : 0;
  },

  // Stepped, the loop gives the browser its turn through a message to itself: a timer set from
  // a timer's callback waits at least 4 ms once nested, a message does not.
  vesko_page_wait_frame__deps: ['$VeskoPage'],
  vesko_page_wait_frame: function (stepped) {
    // (Everything but handleSleep runs twice: once going to sleep, once waking.)
    Asyncify.handleSleep(function (wakeUp) {
      if (Module.page && Module.page.onSwap) Module.page.onSwap();
      if (stepped) {
        VeskoPage.turn(wakeUp);
      } else {
        requestAnimationFrame(function () { wakeUp(); });
      }
    });
  },

  vesko_page_wait_idle: function () {
    Asyncify.handleSleep(function (wakeUp) { setTimeout(wakeUp, 10); });
  },

  vesko_page_ask__deps: ['$VeskoPage'],
  vesko_page_ask: function (caption, text, type) {
    return Asyncify.handleSleep(function (wakeUp) {
      VeskoPage.ask(UTF8ToString(caption), UTF8ToString(text), type, wakeUp);
    });
  },

  vesko_page_frame: function (milliseconds, pixels, width, height) {
    if (Module.page && Module.page.onFrame) {
      Module.page.onFrame(milliseconds, HEAPU8.slice(pixels, pixels + width * height * 4), width, height);
    }
  },

  vesko_page_ended: function (exitCode) {
    if (Module.page && Module.page.onEnd) Module.page.onEnd(exitCode);
  },

  vesko_sound_open__deps: ['$VeskoPage'],
  vesko_sound_open: function () {
    VeskoPage.openSound();
    return VeskoPage.sound.context ? 1 : 0;
  },

  vesko_sound_load__deps: ['$VeskoPage', '$FS'],
  vesko_sound_load: function (path) {
    return Asyncify.handleSleep(function (wakeUp) {
      var sound = VeskoPage.sound;
      var bytes;
      try {
        bytes = FS.readFile(UTF8ToString(path));
      } catch (error) {
        wakeUp(0);
        return;
      }
      // decodeAudioData takes the buffer over: hand it a copy of the file's bytes.
      sound.context.decodeAudioData(bytes.slice().buffer).then(function (buffer) {
        sound.buffer = buffer;
        wakeUp(1);
      }, function () {
        wakeUp(0);
      });
    });
  },

  vesko_sound_play__deps: ['$VeskoPage'],
  vesko_sound_play: function () {
    var sound = VeskoPage.sound;
    if (!sound.context || !sound.buffer) return 0;
    sound.source = sound.context.createBufferSource();
    sound.source.buffer = sound.buffer;
    sound.source.connect(sound.context.destination);
    sound.source.start();
    if (Module.page && Module.page.onSound) {
      var buffer = sound.buffer;
      var report = function () { Module.page.onSound(buffer.duration, sound.context.state); };
      report();
      // Firefox and WebKit take a moment to start the audio after the key that asked for it.
      sound.context.onstatechange = report;
    }
    return 1;
  },

  vesko_sound_stop__deps: ['$VeskoPage'],
  vesko_sound_stop: function () {
    var sound = VeskoPage.sound;
    if (!sound.source) return 0;
    sound.source.stop();
    sound.source = null;
    return 1;
  },

  vesko_sound_close__deps: ['$VeskoPage'],
  vesko_sound_close: function () {
    var sound = VeskoPage.sound;
    if (sound.source) sound.source.stop();
    sound.source = null;
    sound.buffer = null;
  }
});

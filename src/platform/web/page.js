// The page's side of the web backend (declared in Page.h): canvases for windows, keys, the
// page's full screen, message boxes as dialogs, Web Audio for the music, and the turns the
// program's loop gives back to the browser. What the page itself shows (the loading bar, the
// end of the show) is in page/vesko-page.js; this talks to it through Module.page.

mergeInto(LibraryManager.library, {
  $VeskoPage__postset: 'VeskoPage.listen();',
  $VeskoPage: {
    keys: [],
    canvases: {},
    restorations: {},
    lost: {},
    next: 1,
    sound: { context: null, buffer: null, source: null, refused: false },

    // The keys the program reads: Escape ends the show, F1 switches full screen (its message
    // boxes, dialogs here, answer Return and Escape themselves). Every other key, and these
    // with Alt or the system key, stays the browser's.
    programKeys: { Escape: 0x1B, F1: 0x70 },

    // Keys go to the show only while it has a window and no dialog is open: before it starts and
    // after it has ended the page is the browser's own (Return on "Play it again", F5, Tab).
    takesKeys: function () {
      if (VeskoPage.ended || VeskoPage.dialogOpen) return false;
      return Object.keys(VeskoPage.canvases).some(function (number) {
        return VeskoPage.canvases[number].className === 'vesko-canvas';
      });
    },

    // A key of the program from the page's controls: pressed and let go, as a key would be.
    press: function (name) {
      var key = VeskoPage.programKeys[name];
      if (key && VeskoPage.takesKeys()) VeskoPage.keys.push(0x10000 | key, key);
    },

    // The stage says whether the show is on, for what the page shows over it (the touch controls).
    showing: function () {
      var on = !VeskoPage.ended && !!document.querySelector('.vesko-canvas:not([hidden])');
      VeskoPage.stage().classList.toggle('vesko-playing', on);
    },

    listen: function () {
      var onKey = function (event) {
        if (VeskoPage.ended) return;
        VeskoPage.openSound();  // a key is a gesture: sound may start from here on
        var key = VeskoPage.programKeys[event.code];
        if (!key || event.altKey || event.metaKey || !VeskoPage.takesKeys()) return;
        event.preventDefault();
        if (event.type === 'keydown' && event.repeat) return;
        VeskoPage.keys.push((event.type === 'keydown' ? 0x10000 : 0) | key);
      };
      window.addEventListener('keydown', onKey, true);
      window.addEventListener('keyup', onKey, true);
      // A touch screen shows the page's controls for the two keys (data-vesko-key, in the page).
      window.addEventListener('pointerdown', function (event) {
        if (event.pointerType === 'touch') document.documentElement.classList.add('vesko-touched');
        if (!VeskoPage.ended) VeskoPage.openSound();
      }, true);
      document.addEventListener('click', function (event) {
        var control = event.target.closest && event.target.closest('[data-vesko-key]');
        if (control) VeskoPage.press(control.getAttribute('data-vesko-key'));
      });
    },

    // The next animation frame, or the page being hidden, whichever comes first. A hidden page
    // gets no frames: waiting for one, the program would sleep until the page is seen again,
    // never hear that it was hidden (a minimised window) and take the keys pressed meanwhile.
    nextFrame: function (then) {
      if (document.hidden) {
        setTimeout(then, 0);
        return;
      }
      var done = false;
      var once = function () {
        if (done) return;
        done = true;
        cancelAnimationFrame(frame);
        document.removeEventListener('visibilitychange', once);
        then();
      };
      var frame = requestAnimationFrame(once);
      document.addEventListener('visibilitychange', once);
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

    // A browser gives a lost WebGL context back only if the loss is cancelled; the program then
    // makes what it had in it again (ContextLoss.h). Meanwhile the page hides the empty canvas.
    watchContext: function (canvas, number, shown) {
      var tell = function (lost) {
        VeskoPage.lost[number] = lost;
        if (shown && Module.page && Module.page.onContextLost) Module.page.onContextLost(canvas, lost);
      };
      canvas.veskoLost = tell;
      canvas.addEventListener('webglcontextlost', function (event) {
        event.preventDefault();
        tell(true);
      });
      canvas.addEventListener('webglcontextrestored', function () {
        VeskoPage.restorations[number] = (VeskoPage.restorations[number] || 0) + 1;
        tell(false);
      });
    },

    stage: function () {
      return document.getElementById('vesko-stage') || document.body;
    },

    // How far the music has played, in seconds; null while it is not playing.
    musicSeconds: function () {
      var sound = VeskoPage.sound;
      return sound.source ? sound.context.currentTime - sound.startedAt : null;
    },

    // Without an audio output a browser may refuse the context, or keep it suspended with a
    // resume() that fails or never settles: the show then plays in silence, as the desktop
    // program does without a sound device.
    openSound: function () {
      var sound = VeskoPage.sound;
      if (!sound.context) {
        var AudioContext = window.AudioContext || window.webkitAudioContext;
        if (!AudioContext || sound.refused) return;
        try {
          sound.context = new AudioContext();
        } catch (error) {
          sound.refused = true;
          return;
        }
      }
      if (sound.context.state === 'suspended') {
        Promise.resolve(sound.context.resume()).catch(function () {});
      }
    },

    // The buttons ([answer, label] each) and the icon are the stand-in's (standin/MessageBox.cpp).
    // Return picks the first button; Escape picks the last (No or Cancel where there is one).
    ask: function (caption, text, icon, buttons, done) {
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
    VeskoPage.watchContext(canvas, number, !!title);
    if (title) {
      canvas.setAttribute('aria-label', UTF8ToString(title));
      document.title = UTF8ToString(title);
    }
    return number;
  },

  vesko_page_close_canvas__deps: ['$VeskoPage'],
  vesko_page_close_canvas: function (number) {
    var canvas = VeskoPage.canvases[number];
    if (canvas) {
      canvas.remove();
      if (VeskoPage.lost[number]) canvas.veskoLost(false);  // gone, it is lost no more
    }
    delete VeskoPage.canvases[number];
    VeskoPage.showing();
    delete VeskoPage.restorations[number];
    delete VeskoPage.lost[number];
  },

  vesko_page_show_canvas__deps: ['$VeskoPage'],
  vesko_page_show_canvas: function (number, visible) {
    var canvas = VeskoPage.canvases[number];
    if (canvas) canvas.hidden = !visible;
    VeskoPage.showing();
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

  vesko_page_context_restorations__deps: ['$VeskoPage'],
  vesko_page_context_restorations: function (number) {
    return VeskoPage.restorations[number] || 0;
  },

  // Stepped, the loop gives the browser its turn through a message to itself: a timer set from
  // a timer's callback waits at least 4 ms once nested, a message does not.
  vesko_page_wait_frame__deps: ['$VeskoPage'],
  vesko_page_wait_frame: function (stepped) {
    // (Everything but handleSleep runs twice: once going to sleep, once waking.)
    Asyncify.handleSleep(function (wakeUp) {
      if (Module.page && Module.page.onSwap) Module.page.onSwap(VeskoPage.musicSeconds());
      var woken = function () {
        if (Module.page && Module.page.onWake) Module.page.onWake();
        wakeUp();
      };
      if (stepped) {
        VeskoPage.turn(woken);
      } else {
        VeskoPage.nextFrame(woken);
      }
    });
  },

  vesko_page_wait_idle: function () {
    Asyncify.handleSleep(function (wakeUp) { setTimeout(wakeUp, 10); });
  },

  vesko_page_ask__deps: ['$VeskoPage'],
  vesko_page_ask: function (caption, text, icon, answers, labels, count) {
    var buttons = [];
    for (var i = 0; i < count; i++) {
      buttons.push([HEAP32[(answers >> 2) + i], UTF8ToString(HEAPU32[(labels >> 2) + i])]);
    }
    return Asyncify.handleSleep(function (wakeUp) {
      VeskoPage.ask(UTF8ToString(caption), UTF8ToString(text), UTF8ToString(icon), buttons, wakeUp);
    });
  },

  vesko_page_frame: function (milliseconds, pixels, width, height) {
    if (Module.page && Module.page.onFrame) {
      Module.page.onFrame(milliseconds, HEAPU8.slice(pixels, pixels + width * height * 4), width, height);
    }
  },

  vesko_page_ended__deps: ['$VeskoPage'],
  vesko_page_ended: function (exitCode) {
    VeskoPage.ended = true;
    VeskoPage.showing();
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
    sound.startedAt = sound.context.currentTime;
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
    if (Module.page && Module.page.onSoundStop) Module.page.onSoundStop(VeskoPage.musicSeconds());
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

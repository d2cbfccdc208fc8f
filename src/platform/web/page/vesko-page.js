// The page around the program: it fetches the module and the show's data with a loading bar,
// starts the program, says what went wrong when a file of its own cannot be had, and offers to
// play the show again when it has ended.
//
// Hooks for tests (the address's query): step=FPS steps the show's clock 1/FPS a frame, as
// vesko-capture does, and grab=T1,T2,... (seconds) keeps the first frame at or after each
// time in window.vesko.frames as {at, width, height, pixels} (RGBA, bottom row first).
// window.vesko also lists the dialogs shown ({caption, text, at: performance.now() then}), the music once it plays
// ({duration, state}: seconds decoded, the audio context's state; stoppedAt: how far it had
// played, in seconds, when the program stopped it) and, at the end, the exit code.
// With timing in the query it keeps the moment of every buffer swap (performance.now(), ms) in
// window.vesko.swaps, for the benchmark, how far the music had played then (seconds, null
// before it plays) in window.vesko.music, what the GL layer had asked of WebGL by then in
// window.vesko.counts ([draw calls, uploads, bytes, uniform updates] since the start), and the
// moment the program was given the thread back after each swap in window.vesko.wakes.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var vesko = window.vesko = {
    dialogs: [], frames: [], swaps: [], music: [], counts: [], wakes: [], sound: null, exitCode: null
  };
  var timing = query.has('timing');
  // Every file the page loads with its size, written by the build (vesko-files.js), so that the
  // bar measures against the whole from the first byte.
  var sizes = window.veskoFiles || {};
  var moduleFiles = ['vesko.js', 'vesko.wasm'];
  var expected = {}, received = {}, shown = 0, failed = false;

  // What the page threw, in window.vesko.errors: a browser driven through WebDriver keeps its
  // console to itself.
  vesko.errors = [];
  window.addEventListener('error', function (event) { vesko.errors.push(String(event.message)); });
  window.addEventListener('unhandledrejection', function (event) { vesko.errors.push(String(event.reason)); });

  // The bar only moves forward: a file whose size the build did not know joins the total late.
  function setProgress(share) {
    var percent = Math.max(shown, Math.min(100, Math.floor(share * 100)));
    if (percent === shown) return;
    shown = percent;
    var bar = document.getElementById('vesko-loading');
    bar.setAttribute('aria-valuenow', String(percent));
    bar.querySelector('.vesko-bar-fill').style.width = percent + '%';
  }

  function update() {
    var total = 0, done = 0;
    Object.keys(expected).forEach(function (name) {
      total += expected[name];
      done += Math.min(received[name] || 0, expected[name]);
    });
    if (total > 0) setProgress(done / total);
  }

  // One file's bytes, counted as they come. Rejects with what went wrong: the server's answer,
  // or none (a page opened from disk, a connection lost). The page in one file (vesko.html)
  // carries its files in window.veskoEmbedded (name: Blob); the served page fetches them.
  function fetchFile(name) {
    if (!(name in expected)) expected[name] = sizes[name] || 0;
    var embedded = window.veskoEmbedded && window.veskoEmbedded[name];
    var answer = embedded ? Promise.resolve(new Response(embedded)) : fetch(name);
    return answer.then(function (response) {
      if (!response.ok) throw { name: name, status: (response.status + ' ' + response.statusText).trim() };
      if (!sizes[name]) {
        expected[name] = Number(response.headers.get('Content-Length')) || 0;
        update();
      }
      var reader = response.body.getReader(), parts = [], size = 0;
      function read() {
        return reader.read().then(function (step) {
          if (step.done) return;
          parts.push(step.value);
          size += step.value.length;
          received[name] = size;
          update();
          return read();
        });
      }
      return read().then(function () {
        var bytes = new Uint8Array(size), at = 0;
        parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
        return bytes;
      });
    }).catch(function (error) {
      // Counted as done, so that the bar still reaches its end.
      received[name] = expected[name];
      update();
      throw { name: name, status: (error && error.status) || null };
    });
  }

  // The page cannot play: it says why, and what the visitor can do.
  function cannotPlay(what, help) {
    if (failed) return;
    failed = true;
    document.getElementById('vesko-loading').hidden = true;
    document.getElementById('vesko-failed-what').textContent = what;
    document.getElementById('vesko-failed-help').textContent = help;
    document.getElementById('vesko-failed').hidden = false;
  }

  function cannotLoad(error) {
    if (location.protocol === 'file:') {
      cannotPlay('The show cannot play from a page opened from disk: the browser does not let it read ' +
        error.name + ' beside it.',
        'Open vesko.html in the same folder, which holds the whole show in one file, or serve this ' +
        'folder with a web server (for example "python3 -m http.server" in it, then ' +
        'http://localhost:8000/) and open the page from there.');
    } else if (error.status) {
      cannotPlay('The show cannot play: ' + error.name + ' could not be loaded (the server answered ' +
        error.status + ').',
        'The page\'s folder is incomplete on the server: put the whole folder the build made there ' +
        'again, or open vesko.html, which holds the whole show in one file.');
    } else {
      cannotPlay('The show cannot play: ' + error.name + ' could not be loaded (no answer from the server).',
        'Check the connection and reload the page.');
    }
  }

  // A canvas whose WebGL context the browser has taken away shows a broken picture: it is hidden
  // until the context comes back, and if that takes more than a moment the page says why.
  var lostCanvases = [], lostTimer = null;
  var kLostSayAfter = 3000;  // ms
  function contextLost(canvas, lost) {
    lostCanvases = lostCanvases.filter(function (other) { return other !== canvas; });
    if (lost) lostCanvases.push(canvas);
    canvas.classList.toggle('vesko-lost', lost);
    var note = document.getElementById('vesko-lost');
    clearTimeout(lostTimer);
    if (!lostCanvases.length) {
      note.hidden = true;
    } else if (note.hidden) {
      lostTimer = setTimeout(function () { note.hidden = false; }, kLostSayAfter);
    }
  }

  function start() {
    var names = Module.UTF8ToString(Module._vesko_data_files()).split('\n').filter(Boolean);
    Promise.all(names.map(function (name) {
      return fetchData(name).then(function (bytes) {
        if (!bytes) return;
        var folder = name.substring(0, name.lastIndexOf('/'));
        if (folder) Module.FS.mkdirTree(folder);
        Module.FS.writeFile(name, bytes);
      });
    })).then(function () {
      setProgress(1);
      document.getElementById('vesko-loading').hidden = true;
      if (query.has('step')) Module._vesko_step_clock(Number(query.get('step')));
      (query.get('grab') || '').split(',').filter(Boolean).forEach(function (seconds) {
        Module._vesko_grab_at(Math.round(Number(seconds) * 1000));
      });
      Module.callMain([]);
    });
  }

  window.Module = {
    page: {
      onDialog: function (caption, text) {
        vesko.dialogs.push({ caption: caption, text: text, at: performance.now() });
      },
      onFrame: function (at, pixels, width, height) {
        vesko.frames.push({ at: at / 1000, width: width, height: height, pixels: pixels });
      },
      onSwap: function (music) {
        if (!timing) return;
        vesko.swaps.push(performance.now());
        vesko.music.push(music);
        vesko.counts.push([0, 1, 2, 3].map(function (which) { return Module._vesko_gl_count(which); }));
      },
      onWake: function () {
        if (timing) vesko.wakes.push(performance.now());
      },
      onSound: function (duration, state) { vesko.sound = { duration: duration, state: state }; },
      onSoundStop: function (seconds) { if (vesko.sound) vesko.sound.stoppedAt = seconds; },
      onContextLost: contextLost,
      onEnd: function (exitCode) {
        vesko.exitCode = exitCode;
        lostCanvases.slice().forEach(function (canvas) { contextLost(canvas, false); });
        document.querySelectorAll('.vesko-canvas').forEach(function (canvas) { canvas.remove(); });
        document.getElementById('vesko-ended').hidden = false;
        document.getElementById('vesko-again').focus();
      }
    },
    onRuntimeInitialized: start,
    // The module's code could not be made to run (a browser without WebAssembly, a damaged file).
    onAbort: function (what) {
      cannotPlay('The show cannot play: this browser could not start it (' + what + ').',
        'Try a recent Firefox, Chrome, Edge or Safari.');
    },
    printErr: function (text) { console.warn(text); }
  };

  // The module's own files are counted too: the page fetches them itself and hands them over,
  // the code as a script, the WebAssembly as its bytes.
  Promise.all(moduleFiles.map(fetchFile)).then(function (files) {
    window.Module.wasmBinary = files[1].buffer;
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([files[0]], { type: 'text/javascript' }));
    script.onload = function () { URL.revokeObjectURL(script.src); };
    document.body.appendChild(script);
  }, cannotLoad);

  // The data: the files the build listed are fetched at once, after the module (a browser asks
  // a server for a few files at a time, and the module is needed first); a file the
  // program reads that the list lacks is fetched once the program says so. A file the server
  // does not have is left out: the program says which one, as it does on the desktop.
  var data = {};
  function fetchData(name) {
    if (!(name in data)) data[name] = fetchFile(name).then(null, function () { return null; });
    return data[name];
  }
  Object.keys(sizes).forEach(function (name) {
    if (moduleFiles.indexOf(name) < 0) fetchData(name);
  });

  document.addEventListener('DOMContentLoaded', function () {
    document.getElementById('vesko-again').addEventListener('click', function () { location.reload(); });
  });
})();

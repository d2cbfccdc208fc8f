// The page around the program: it fetches the show's data into the module's files with a
// loading bar, starts the program, and offers to play the show again when it has ended.
//
// Hooks for tests (the address's query): step=FPS steps the show's clock 1/FPS a frame, as
// vesko-capture does, and grab=T1,T2,... (seconds) keeps the first frame at or after each
// time in window.vesko.frames as {at, width, height, pixels} (RGBA, bottom row first).
// window.vesko also lists the dialogs shown ({caption, text}), the music once it plays
// ({duration, state}: seconds decoded, the audio context's state) and, at the end, the exit code.
// With timing in the query it keeps the moment of every buffer swap (performance.now(), ms) in
// window.vesko.swaps, for the benchmark.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var vesko = window.vesko = { dialogs: [], frames: [], swaps: [], sound: null, exitCode: null };
  var timing = query.has('timing');

  // What the page threw, in window.vesko.errors: a browser driven through WebDriver keeps its
  // console to itself.
  vesko.errors = [];
  window.addEventListener('error', function (event) { vesko.errors.push(String(event.message)); });
  window.addEventListener('unhandledrejection', function (event) { vesko.errors.push(String(event.reason)); });

  function setProgress(share) {
    var bar = document.getElementById('vesko-loading');
    bar.setAttribute('aria-valuenow', String(Math.round(share * 100)));
    bar.querySelector('.vesko-bar-fill').style.width = (share * 100).toFixed(1) + '%';
  }

  // The page in one file (vesko.html) carries its files in window.veskoEmbedded (name: Blob);
  // the served page fetches them.
  function fetchFile(name) {
    var embedded = window.veskoEmbedded && window.veskoEmbedded[name];
    if (!embedded) return fetch(name);
    return Promise.resolve(new Response(embedded, { headers: { 'Content-Length': String(embedded.size) } }));
  }

  // Fetches every file at once; the bar follows the bytes. A file the server does not have is
  // left out: the program says which one, as it does on the desktop.
  function fetchData(names) {
    var expected = {}, received = {};
    function update() {
      var total = 0, done = 0;
      names.forEach(function (name) {
        total += expected[name] || 0;
        done += received[name] || 0;
      });
      if (total > 0) setProgress(done / total);
    }
    return Promise.all(names.map(function (name) {
      return fetchFile(name).then(function (response) {
        if (!response.ok) return null;
        expected[name] = Number(response.headers.get('Content-Length')) || 0;
        var reader = response.body.getReader(), parts = [];
        function read() {
          return reader.read().then(function (step) {
            if (step.done) return parts;
            parts.push(step.value);
            received[name] = (received[name] || 0) + step.value.length;
            update();
            return read();
          });
        }
        return read();
      }).then(function (parts) {
        if (!parts) return;
        var size = parts.reduce(function (sum, part) { return sum + part.length; }, 0);
        var bytes = new Uint8Array(size), at = 0;
        parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
        var folder = name.substring(0, name.lastIndexOf('/'));
        if (folder) Module.FS.mkdirTree(folder);
        Module.FS.writeFile(name, bytes);
      }, function () {});
    }));
  }

  function start() {
    var names = Module.UTF8ToString(Module._vesko_data_files()).split('\n').filter(Boolean);
    fetchData(names).then(function () {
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
      onDialog: function (caption, text) { vesko.dialogs.push({ caption: caption, text: text }); },
      onFrame: function (at, pixels, width, height) {
        vesko.frames.push({ at: at / 1000, width: width, height: height, pixels: pixels });
      },
      onSwap: function () { if (timing) vesko.swaps.push(performance.now()); },
      onSound: function (duration, state) { vesko.sound = { duration: duration, state: state }; },
      onEnd: function (exitCode) {
        vesko.exitCode = exitCode;
        document.querySelectorAll('.vesko-canvas').forEach(function (canvas) { canvas.remove(); });
        document.getElementById('vesko-ended').hidden = false;
        document.getElementById('vesko-again').focus();
      }
    },
    onRuntimeInitialized: start,
    printErr: function (text) { console.warn(text); }
  };

  document.addEventListener('DOMContentLoaded', function () {
    document.getElementById('vesko-again').addEventListener('click', function () { location.reload(); });
  });
})();

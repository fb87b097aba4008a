// The loading screen: the share of the game's bytes arrived, from the downloads' own progress, until
// the first frame is drawn; a download that fails names its file and offers to try again. It also
// starts the code's download at once and compiles it while it arrives, so that its bytes can be
// counted; the game's script takes the compiled code from here.
'use strict';
(function () {
  const screen = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const share = document.getElementById('loading-share');
  const failure = document.getElementById('loading-failed');
  const Module = window.Module = window.Module || {};
  let codeArrived = 0, codeTotal = 0, failed = false;

  // The code's size unpacked: the build lists it (a compressed download's length is not it).
  // The site names each file by its content; the page's script knows the names.
  const locate = (name) => (Module.locateFile ? Module.locateFile(name) : name);
  const sizes = fetch(locate('packs.json'), { cache: 'no-cache' }).then((r) => r.ok ? r.json() : {}).catch(() => ({}));

  function fail(file) {
    if (failed) return;
    failed = true;
    screen.hidden = false;
    failure.hidden = false;
    document.getElementById('loading-file').textContent = file;
  }
  document.getElementById('loading-retry').addEventListener('click', () => location.reload());

  // The data package's own requests report through Module.dataFileDownloads; its failure is thrown.
  addEventListener('error', (e) => {
    if (e.target && e.target.tagName === 'SCRIPT') { fail(e.target.getAttribute('src')); return; }
    const m = /(?:NetworkError for: | : )\S*?([^/\s]+\.data)\b/.exec(String(e.message || ''));
    if (m) fail(m[1]);
  }, true);

  // The compile takes the response itself (the browser keeps compiled code by its address for the
  // next start); a copy of its stream is only counted.
  const counted = fetch(locate('trivium.wasm'), { credentials: 'same-origin' }).then((response) => {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    if (!response.headers.get('Content-Encoding')) codeTotal = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.clone().body.getReader();
    const count = () => reader.read().then(({ done, value }) => {
      if (done) return;
      codeArrived += value.length;
      return count();
    });
    count().catch(() => {});
    return response;
  });
  const compiled = counted.then((r) => WebAssembly.compileStreaming(r));
  compiled.catch(() => fail('trivium.wasm'));
  Module.instantiateWasm = function (imports, done) {
    compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
      .catch((e) => { fail('trivium.wasm'); console.error('trivium: ' + e); });
    return {};
  };

  let known = {};
  sizes.then((s) => { known = s || {}; });
  function draw() {
    const fatal = document.getElementById('fatal');
    if (document.documentElement.dataset.ready === '1' || (fatal && !fatal.hidden)) { screen.hidden = true; return; }
    let arrived = codeArrived, total = codeTotal || (known.code && known.code.bytes) || 0;
    const data = Module.dataFileDownloads || {};
    for (const name in data) { arrived += data[name].loaded; total += data[name].total; }
    if (!Module.dataFileDownloads && known.first) total += known.first.bytes;
    const part = total ? Math.min(1, arrived / total) : 0;
    bar.style.width = (part * 100).toFixed(1) + '%';
    share.textContent = Math.floor(part * 100) + ' %';
    requestAnimationFrame(draw);
  }
  performance.mark('trivium-loading-shown');
  draw();
})();

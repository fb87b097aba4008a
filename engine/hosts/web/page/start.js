// Starts the game in the page: the script runner when the address asks for one (?script=PATH, a
// relative path on this site only), else the game itself. Registers the service worker that keeps
// the game playable offline.
'use strict';
(function () {
  const status = document.getElementById('status');
  if (!window.triviumRuns) {
    document.getElementById('loading').hidden = true;
    status.hidden = false;
    status.textContent = 'Trivium needs a newer browser: Safari 18.2 or later (on iPhone and iPad, iOS 18.2), ' +
      'Chrome or Edge 112 or later, or Firefox 121 or later.';
    return;
  }
  const log = document.getElementById('log');
  const params = new URLSearchParams(location.search);
  const scriptPath = params.get('script');
  // ?scene=NAME starts on one of the game's named scenes (the gallery's), as --scene does.
  const scene = params.get('scene');
  // Where the fetched script lies in the game's file system; failure lines name it.
  let scriptFile = '/scripts/script';

  function pageLine(line) {
    log.hidden = false;
    log.textContent += line + '\n';
  }

  // A script may only come from this site, named relative to the page.
  function scriptUrl(path) {
    if (!path || /^[a-z][a-z0-9+.-]*:/i.test(path) || path.startsWith('/') || path.startsWith('\\')) return null;
    const url = new URL(path, location.href);
    return url.origin === location.origin ? url : null;
  }

  const game = document.getElementById('game');
  // This build's files by the names the code asks for; each name carries a hash of its content.
  const files = @FILES@;

  window.Module = {
    canvas: document.getElementById('canvas'),
    drawsOnCanvas: scriptPath === null,  // the script runner draws nothing on the page
    print: function (text) { console.log(text); if (scriptPath !== null) pageLine(text); },
    printErr: function (text) { console.error(text); if (scriptPath !== null) pageLine(text); },
    preRun: [],
    locateFile: function (name) { return files[name] || name; },
    triviumStart: function () {
      status.hidden = true;
      if (scriptPath === null) {
        // The window is the page's safe area, measured only now: measuring makes the browser lay
        // the page out, which need not hold up the downloads.
        const size = Math.round(game.clientWidth) + 'x' + Math.round(game.clientHeight);
        const args = ['--assets', '/assets', '--data-dir', '/data', '--window', size];
        if (scene !== null && /^[A-Za-z]+$/.test(scene)) args.push('--scene', scene);
        Module.callMain(args);
        return;
      }
      const status_ = Module.callMain(['--headless', '--script', scriptFile, '--assets', '/assets']);
      const line = status_ === 0 ? 'trivium: script ' + scriptPath + ' passed' : 'trivium: script ' + scriptPath + ' failed';
      (status_ === 0 ? console.log : console.error)(line);
      pageLine(line);
      document.documentElement.dataset.script = status_ === 0 ? 'passed' : 'failed';
    },
  };

  if (scriptPath !== null) {
    const url = scriptUrl(scriptPath);
    const refuse = function (why) {
      const line = 'trivium: script ' + scriptPath + ' not run: ' + why;
      console.error(line);
      pageLine(line);
      document.documentElement.dataset.script = 'failed';
    };
    if (!url) {
      refuse('only a relative path on this site is allowed');
      window.Module.triviumStart = function () { status.hidden = true; };
    } else {
      // The runtime waits for the script before it starts.
      window.Module.preRun.unshift(function () {
        addRunDependency('trivium-script');
        fetch(url, { cache: 'no-store' })
          .then(function (r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.text(); })
          .then(function (text) {
            scriptFile = '/scripts' + decodeURIComponent(url.pathname);
            FS.mkdirTree(scriptFile.slice(0, scriptFile.lastIndexOf('/')));
            FS.writeFile(scriptFile, text);
            removeRunDependency('trivium-script');
          })
          .catch(function (e) {
            window.Module.triviumStart = function () { status.hidden = true; };
            refuse(String(e.message || e));
            removeRunDependency('trivium-script');
          });
      });
    }
  }

  // The loading screen's script, then the game's code, in that order, after the page's Module is
  // in place (the loading screen hands the game the code it compiles while it arrives).
  ['loading.js', 'trivium.js'].forEach(function (name) {
    const script = document.createElement('script');
    script.src = files[name];
    script.async = false;
    document.body.appendChild(script);
  });

  // The offline copy is made once the game shows, so its downloads never delay the first frame.
  if ('serviceWorker' in navigator && scriptPath === null) {
    // After the later packs too: the worker's copy of them then comes from the HTTP cache, not a
    // second download.
    const register = function () {
      // Every start asks whether a newer build is on the site; it takes over at the next start.
      // Kept for tests, which wait until a start's check is over.
      // The worker's install takes the later packs from the browser's cache once they are in.
      window.Module.updateChecked = (window.triviumAllCached || Promise.resolve())
        .then(function () { return navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }); })
        // Offline, or the site in the middle of a copy: the next start asks again.
        .then(function (registration) { return registration.update().catch(function () {}); })
        .catch(function (e) { console.warn('trivium: no offline copy: ' + e); });
    };
    if (document.documentElement.dataset.ready === '1') register();
    else new MutationObserver(function (changes, observer) {
      if (document.documentElement.dataset.ready !== '1') return;
      observer.disconnect();
      register();
    }).observe(document.documentElement, { attributes: true, attributeFilter: ['data-ready'] });
  }
})();

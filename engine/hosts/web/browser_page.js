// (No destructuring here: emscripten 3.1.6's JS optimizer mangles it.)
// The page's side of the web build, run inside trivium.js before the game starts: the data folder
// in the browser's storage (IndexedDB), one writing tab at a time, the browser's back button as
// the game's back key, sound unlocked by the first tap, links, and the fatal message.
Module.trivium = (function () {
  const page = {
    requested: 0,   // storage copies asked for
    stored: 0,      // the last of them that reached the storage
    failures: 0,
    firstFrameAt: null,
  };
  let blockedReason = null;  // why this tab may not write progress, or null
  let mounted = false, busy = false, again = false, leaving = false, historyArmed = false;

  page.storageBlockedReason = () => blockedReason;
  page.storageIdle = () => !busy && !again && page.stored === page.requested;

  function describe(err) {
    const name = err && (err.name || (err.target && err.target.error && err.target.error.name));
    if (name === 'QuotaExceededError') return 'storage is full';
    return 'the browser\'s storage refused it';
  }

  page.syncStorage = function () {
    if (!mounted || blockedReason !== null) return;
    if (busy) { again = true; return; }
    busy = true;
    const upTo = ++page.requested;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) {
        page.failures++;
        const reason = describe(err);
        Module.ccall('trivium_storage_failed', null, ['string'], [reason]);
      } else {
        page.stored = upTo;
      }
      if (again) { again = false; page.syncStorage(); }
      else dispatchEvent(new CustomEvent('trivium-storage', { detail: { ok: !err } }));
    });
  };

  page.shownTree = function () { return Module.ccall('trivium_shown_tree', 'string', [], []); };
  // Whether the game's loop rests (draws nothing until an event comes).
  page.resting = function () { return Module.ccall('trivium_resting', 'number', [], []) === 1; };

  page.openLink = function (url) {
    if (!/^(https?:|mailto:)/i.test(url)) return;
    window.open(url, '_blank', 'noopener');
  };

  page.showFatal = function (message) {
    const box = document.getElementById('fatal');
    if (box) { box.textContent = message; box.hidden = false; }
    const canvas = document.getElementById('canvas');
    if (canvas) canvas.hidden = true;
  };

  page.firstFrame = function () {
    if (page.firstFrameAt !== null) return;
    page.firstFrameAt = performance.now();
    performance.mark('trivium-first-frame');
    document.documentElement.dataset.ready = '1';
    fetchLaterPacks();
  };

  // The later packs (packs.json): what the first frame does not need, fetched after it and
  // written into /assets; the game is told of each arrival. The service worker keeps them too.
  let laterPacks = [];
  const pending = new Set();
  let allArrived = null;
  const whenAllArrived = new Promise(function (resolve) { allArrived = resolve; });
  window.triviumAllCached = whenAllArrived;
  page.pendingAssets = function () { return Array.from(pending); };

  function writePack(pack, buffer) {
    const paths = [];
    pack.files.forEach(function (f) {
      const to = '/assets/' + f.path;
      FS.mkdirTree(PATH.dirname(to));
      FS.writeFile(to, new Uint8Array(buffer, f.start, f.end - f.start));
      pending.delete(f.path);
      paths.push(f.path);
    });
    return paths;
  }

  function fetchPack(pack) {
    return fetch(pack.file, { credentials: 'same-origin' })
      .then(function (r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.arrayBuffer(); })
      .then(function (buffer) { return writePack(pack, buffer); });
  }

  let fetching = false;
  function fetchLaterPacks() {
    if (fetching) return;
    fetching = true;
    const left = laterPacks.filter(function (p) { return p.files.some(function (f) { return pending.has(f.path); }); });
    left.reduce(function (chain, pack) {
      return chain.then(function () {
        return fetchPack(pack).then(function (paths) {
          if (Module.drawsOnCanvas) Module.ccall('trivium_assets_arrived', null, ['string'], [paths.join('\n')]);
        });
      });
    }, Promise.resolve()).then(function () {
      fetching = false;
      allArrived();
    }, function (e) {
      // Tried again a little later, or as soon as the network is back.
      fetching = false;
      console.warn('trivium: a later pack did not arrive (' + e + '); trying again');
      setTimeout(fetchLaterPacks, 5000);
    });
  }
  addEventListener('online', function () { if (page.firstFrameAt !== null && pending.size) fetchLaterPacks(); });

  // Back goes to the game while our own history entry is on top; when the game leaves (back on
  // the main menu) the browser's back goes through.
  function armHistory() {
    if (historyArmed) return;
    historyArmed = true;
    if (!(history.state && history.state.trivium)) history.pushState({ trivium: true }, '');
  }
  addEventListener('popstate', function () {
    if (leaving) return;
    history.pushState({ trivium: true }, '');
    Module._trivium_back();
  });
  page.leave = function () {
    leaving = true;
    history.go(-2);
    // With no page before ours nothing happens: stay, and take the back button again.
    setTimeout(function () { leaving = false; }, 1000);
  };

  // Browsers hold sound until a gesture; the gesture itself still reaches the game.
  function unlock() {
    armHistory();
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    addEventListener(type, unlock, { capture: true, passive: true });
  });
  addEventListener('pagehide', function () { page.syncStorage(); });
  addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // Making a WebGL context costs tens of milliseconds (far more on a browser's first one), so it
  // is made while the page waits for the game's files, and SDL's renderer later gets this same
  // context from the canvas. Only what a 2D renderer needs: no depth or stencil buffer, no
  // multisampling, and none of the extensions, which cost more to turn on than a frame's draw.
  let contextMade = false;
  function makeContext() {
    if (contextMade || !Module.drawsOnCanvas || !Module.canvas) return;
    contextMade = true;
    Module.canvas.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false });
  }
  // Still downloading the code: the page has time now. Code already at hand (a second visit): the
  // page is busy compiling it and taking the files in, and has time once the code is ready.
  setTimeout(function () {
    const code = new URL(Module.locateFile ? Module.locateFile('trivium.wasm') : 'trivium.wasm', location.href).href;
    if (performance.getEntriesByName(code).length === 0) makeContext();
  }, 0);

  // One tab writes; a second one plays without saving rather than overwrite the first's progress.
  // Asked at once, so the answer comes while the code still compiles.
  let lockAnswered = !(navigator.locks && navigator.locks.request);
  let whenLockAnswered = null;
  function lockAnswer() {
    lockAnswered = true;
    if (whenLockAnswered) whenLockAnswered();
  }
  if (!lockAnswered) {
    navigator.locks.request('trivium-progress', { ifAvailable: true }, function (lock) {
      if (!lock && blockedReason === null) blockedReason = 'the game is open in another tab';
      lockAnswer();
      return lock ? new Promise(function () {}) : undefined;
    }).catch(lockAnswer);
  }

  // A record the file system cannot take as it stands (a file without contents, a mode that is
  // neither file nor folder) is kept aside under the damaged name, as the game keeps a damaged
  // progress file on the desktop, so the rest of the storage still opens.
  const keptAside = [];  // names of the records kept aside, told to the player when the game starts
  page.keptAside = function () { return keptAside.join(', '); };
  function keepAside(path, entry, callback) {
    const seconds = Math.floor(Date.now() / 1000);
    let aside = path + '.damaged-' + seconds;
    for (let n = 2; FS.analyzePath(aside).exists; n++) aside = path + '.damaged-' + seconds + '-' + n;
    const contents = entry && entry.contents;
    const bytes = ArrayBuffer.isView(contents) ? new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength)
      : contents instanceof ArrayBuffer ? new Uint8Array(contents) : new Uint8Array(0);
    try {
      FS.writeFile(aside, bytes);
    } catch (e) {
      return callback(e);
    }
    console.warn('trivium: stored file ' + path + ' is damaged; kept it as ' + aside);
    keptAside.push(PATH.basename(aside));
    callback(null);
  }

  // IDBFS's own copy between memory and IndexedDB, with two faults mended: a transaction that
  // aborts (as a save refused by the quota does, at commit) was never answered, which left every
  // later save waiting for good; and a damaged record stopped the whole storage from opening.
  function reconcile(src, dst, callback) {
    const create = Object.keys(src.entries).filter(function (key) {
      const e2 = dst.entries[key];
      return !e2 || src.entries[key].timestamp.getTime() !== e2.timestamp.getTime();
    });
    const remove = Object.keys(dst.entries).filter(function (key) { return !src.entries[key]; });
    if (!create.length && !remove.length) return callback(null);
    let answered = false;
    function done(err) {
      if (answered || !err) return;
      answered = true;
      callback(err);
    }
    const db = src.type === 'remote' ? src.db : dst.db;
    let transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return done(e);
    }
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    transaction.onerror = function (e) { e.preventDefault(); };
    transaction.onabort = function () { done(transaction.error || new Error('the storage refused the copy')); };
    transaction.oncomplete = function () { if (!answered) { answered = true; callback(null); } };
    const fail = function (e) { done(e); try { transaction.abort(); } catch (x) { /* already over */ } };
    create.sort().forEach(function (path) {
      if (dst.type === 'local') {
        IDBFS.loadRemoteEntry(store, path, function (err, entry) {
          if (err) return fail(err);
          const mode = entry && entry.mode;
          const whole = entry && typeof mode === 'number' && ((FS.isDir(mode) && entry.contents === undefined) ||
            (FS.isFile(mode) && (ArrayBuffer.isView(entry.contents) || entry.contents instanceof ArrayBuffer)));
          if (!whole) return keepAside(path, entry, function (e) { if (e) fail(e); });
          IDBFS.storeLocalEntry(path, entry, function (e) { if (e) fail(e); });
        });
      } else {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) return fail(err);
          IDBFS.storeRemoteEntry(store, path, entry, function (e) { if (e) fail(e); });
        });
      }
    });
    remove.sort().reverse().forEach(function (path) {
      if (dst.type === 'local') IDBFS.removeLocalEntry(path, function (e) { if (e) fail(e); });
      else IDBFS.removeRemoteEntry(store, path, function (e) { if (e) fail(e); });
    });
  }

  // How long the storage may take to open before the game starts without it.
  const STORAGE_ANSWER_MS = 3000;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    performance.mark('trivium-code-ready');
    FS.mkdir('/data');
    let idb = null;
    try { idb = typeof indexedDB === 'undefined' ? null : indexedDB; } catch (e) { idb = null; }
    if (!idb) {
      if (blockedReason === null) blockedReason = 'this browser keeps no storage for the game';
    } else {
      IDBFS.reconcile = reconcile;
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('trivium-storage');
      let answered = false;
      // A storage that never answers must not hold the game: it starts without it, and a late
      // answer is ignored, so nothing this run writes replaces what is stored.
      const late = setTimeout(function () {
        answered = true;
        if (blockedReason === null) blockedReason = 'the browser\'s storage does not answer';
        removeRunDependency('trivium-storage');
      }, STORAGE_ANSWER_MS);
      FS.syncfs(true, function (err) {
        if (answered) return;
        answered = true;
        clearTimeout(late);
        if (err && blockedReason === null) blockedReason = 'the browser\'s storage cannot be opened';
        if (!err) mounted = true;
        removeRunDependency('trivium-storage');
      });
    }
    if (!lockAnswered) {
      addRunDependency('trivium-lock');
      whenLockAnswered = function () { removeRunDependency('trivium-lock'); };
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    // Which assets come in later packs; the script runner, which draws no first frame, waits for them.
    addRunDependency('trivium-packs');
    fetch(Module.locateFile ? Module.locateFile('packs.json') : 'packs.json', { credentials: 'same-origin' })
      .then(function (r) { return r.ok ? r.json() : {}; })
      .then(function (packs) {
        laterPacks = packs.later || [];
        laterPacks.forEach(function (p) { p.files.forEach(function (f) { pending.add(f.path); }); });
        if (Module.drawsOnCanvas) return null;
        return Promise.all(laterPacks.map(function (p) { return fetchPack(p); }));
      })
      .catch(function (e) { console.warn('trivium: no list of later packs: ' + e); })
      .then(function () { removeRunDependency('trivium-packs'); });
    // Last: the storage's and the lock's answers come while the context is made.
    EGL.contextAttributes.enableExtensionsByDefault = false;
    makeContext();
  });

  // Pictures that ship twice in the assets are packed once; their second place is a link to the
  // first (reads follow it, and nothing writes under /assets).
  Module.onRuntimeInitialized = function () {
    performance.mark('trivium-files-ready');
    try {
      const copies = JSON.parse(FS.readFile('/copies.json', { encoding: 'utf8' }));
      Object.keys(copies).forEach(function (to) {
        FS.mkdirTree(PATH.dirname('/assets/' + to));
        FS.symlink('/assets/' + copies[to], '/assets/' + to);
      });
    } catch (e) {
      console.warn('trivium: shared pictures not restored: ' + e);
    }
    if (Module.triviumStart) Module.triviumStart();
  };
  Module.onAbort = function (what) { page.showFatal('The game stopped: ' + what); };
  return page;
})();

// The page's mirror of the accessibility tree (see accessible_nodes_json.h): real buttons, headings
// and texts laid over the canvas at the nodes' places, invisible and taking no pointer, in reading
// order, so a screen reader finds the game's screens. Activating one presses the element through
// the game; DOM focus and the game's focus ring follow each other; a live region reads out what
// the game marks as announced. Names are set as text, never as markup.
Module.triviumAccessibility = (function () {
  const mirror = {
    updates: 0,
    updateMs: [],        // the time each update of the DOM took, for measurements
    announcements: [],   // everything the live region has said, in order
  };
  let layer = null, live = null;
  const byId = new Map();     // node id -> DOM element
  const announced = new Map(); // node id -> the name last announced
  let echo = false;           // a focus this mirror itself moved
  let lastNodes = [];

  function setUp() {
    if (layer) return true;
    const game = document.getElementById('game');
    if (!game) return false;
    layer = document.createElement('div');
    layer.id = 'accessible';
    layer.setAttribute('style', 'position:absolute;inset:0;overflow:hidden;pointer-events:none;opacity:0;');
    live = document.createElement('div');
    live.id = 'announcer';
    live.setAttribute('role', 'status');
    live.setAttribute('aria-live', 'polite');
    live.setAttribute('style', 'position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);');
    game.appendChild(layer);
    game.appendChild(live);
    // Enter and Space on a focused button reach the game as keys (SDL listens on the window), which
    // presses its focus; the button's own click from the key would be a second press.
    layer.addEventListener('keydown', function (e) {
      if (e.key === 'Enter' || e.key === ' ') e.preventDefault();
    });
    layer.addEventListener('keyup', function (e) {
      if (e.key === ' ') e.preventDefault();
    });
    addEventListener('resize', function () { place(lastNodes); });
    return true;
  }

  function tagFor(role) {
    if (role === 'button') return 'button';
    if (role === 'heading') return 'h1';
    return 'div';
  }

  function make(node) {
    const el = document.createElement(tagFor(node.role));
    el.dataset.role = node.role;
    if (node.role === 'button') {
      el.type = 'button';
      el.addEventListener('click', function () { Module._trivium_press(node.id); });
    } else if (node.role === 'image') {
      el.setAttribute('role', 'img');
    }
    el.addEventListener('focus', function () {
      if (echo) return;
      Module._trivium_focus(node.id);
    });
    el.setAttribute('style', 'position:absolute;margin:0;padding:0;border:0;background:none;font-size:1px;color:transparent;');
    return el;
  }

  // Canvas units to the page's pixels: the canvas is scaled to fit the game's box and centred.
  function place(nodes) {
    const canvas = Module.canvas;
    if (!canvas || !layer) return;
    const w = canvas.clientWidth, h = canvas.clientHeight;
    const scale = Math.min(w / 720, h / 1280);
    const ox = (w - 720 * scale) / 2, oy = (h - 1280 * scale) / 2;
    nodes.forEach(function (n) {
      const el = byId.get(n.id);
      if (!el) return;
      el.style.left = (ox + n.x * scale) + 'px';
      el.style.top = (oy + n.y * scale) + 'px';
      el.style.width = (n.w * scale) + 'px';
      el.style.height = (n.h * scale) + 'px';
    });
  }

  mirror.mirror = function (json) {
    const started = performance.now();
    if (!setUp()) return;
    const nodes = JSON.parse(json);
    const keep = new Set(nodes.map(function (n) { return n.id; }));
    byId.forEach(function (el, id) {
      if (keep.has(id)) return;
      el.remove();
      byId.delete(id);
    });
    announced.forEach(function (name, id) { if (!keep.has(id)) announced.delete(id); });
    const said = [];
    let focusTo = null;
    nodes.forEach(function (n, i) {
      let el = byId.get(n.id);
      if (!el || el.dataset.role !== n.role) {
        if (el) el.remove();
        el = make(n);
        byId.set(n.id, el);
      }
      if (el.textContent !== n.name) el.textContent = n.name;
      if (n.role === 'image') el.setAttribute('aria-label', n.name);
      if (n.role === 'button') {
        if (n.presses) el.removeAttribute('aria-disabled');
        else el.setAttribute('aria-disabled', 'true');
      }
      if (layer.children[i] !== el) layer.insertBefore(el, layer.children[i] || null);
      if (n.focused) focusTo = el;
      if (n.live && announced.get(n.id) !== n.name) {
        announced.set(n.id, n.name);
        said.push(n.name);
      }
    });
    place(nodes);
    lastNodes = nodes;
    if (focusTo && document.activeElement !== focusTo) {
      echo = true;
      focusTo.focus({ preventScroll: true });
      echo = false;
    }
    if (said.length > 0) {
      live.textContent = said.join('\n');
      Array.prototype.push.apply(mirror.announcements, said);
    }
    mirror.updates++;
    mirror.updateMs.push(performance.now() - started);
    if (mirror.updateMs.length > 1000) mirror.updateMs.shift();
  };

  return mirror;
})();

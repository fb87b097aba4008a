// One small interface over the three browser engines the tests run in, all from Debian's archive:
// chromium and firefox-esr through puppeteer-core (CDP and WebDriver BiDi), WebKitGTK through its
// W3C WebDriver (WebKitWebDriver driving MiniBrowser under a virtual X display, by our own few
// HTTP calls). A tab offers what the tests use: evaluate, navigation, a viewport screenshot and
// pointer input. What an engine's driver cannot do is listed in `can`, so a test says so instead
// of passing on a skipped step.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const ENGINES = ['chromium', 'firefox', 'webkit'];

// What each engine's driver can do here. `touch`: real touch events (else the mouse stands in);
// `profile`: a profile folder kept across a browser restart; `scale`: a device pixel ratio other
// than 1; `console`: the page's console lines from its first one; `cdp`: Chromium's own protocol;
// `popups`: a tab the page opens shows up in the driver.
const CAN = {
  chromium: { touch: true, profile: true, scale: true, console: true, cdp: true, popups: true },
  firefox: { touch: false, profile: true, scale: true, console: true, cdp: false, popups: true,
             why: { touch: 'puppeteer\'s touch over WebDriver BiDi fails in firefox-esr with a protocol error' } },
  webkit: { touch: false, profile: false, scale: false, console: false, cdp: false, popups: false,
            why: { touch: 'WebKitWebDriver\'s touch actions reach WebKitGTK as mouse events (pointerType "mouse", no touch events)',
                   popups: 'MiniBrowser under WebKitWebDriver opens no window for the page\'s window.open',
                   profile: 'MiniBrowser in automation mode keeps an ephemeral session, so storage ends with the browser',
                   scale: 'WebKitWebDriver sets no device pixel ratio',
                   console: 'W3C WebDriver gives no console lines; the page\'s own log is read instead' } },
};

// The engines to run: TRIVIUM_ENGINES="chromium firefox" picks some; all three by default.
function engines() {
  const asked = (process.env.TRIVIUM_ENGINES || ENGINES.join(' ')).split(/[\s,]+/).filter(Boolean);
  for (const e of asked) if (!ENGINES.includes(e)) throw new Error('unknown engine ' + e + ' (known: ' + ENGINES.join(', ') + ')');
  return asked;
}

function onPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  return null;
}

function executable(engine) {
  if (engine === 'chromium') {
    const p = process.env.CHROMIUM || onPath(['chromium', 'chromium-browser']);
    if (!p) throw new Error('chromium not found on PATH (tools/setup.sh installs it; or set CHROMIUM)');
    return p;
  }
  if (engine === 'firefox') {
    const p = process.env.FIREFOX || onPath(['firefox-esr', 'firefox']);
    if (!p) throw new Error('firefox-esr not found on PATH (tools/setup.sh installs it; or set FIREFOX)');
    return p;
  }
  const driver = onPath(['WebKitWebDriver']);
  const mini = process.env.MINIBROWSER ||
    ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']
      .map((d) => path.join(d, 'webkit2gtk-4.1', 'MiniBrowser')).find((p) => fs.existsSync(p));
  if (!driver || !mini) throw new Error('WebKitWebDriver or MiniBrowser not found (tools/setup.sh installs webkit2gtk-driver)');
  return { driver, mini };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `fn` in the page until it returns something true; the same in every engine.
async function waitForFunction(tab, fn, { timeout = 30000 } = {}) {
  const until = Date.now() + timeout;
  for (;;) {
    const v = await tab.evaluate(fn).catch((e) => { if (tab.crashed) throw e; return null; });
    if (v) return v;
    if (Date.now() > until) throw new Error(tab.browser.engine + ': waited ' + timeout + ' ms for ' + fn.toString());
    await sleep(100);
  }
}
const newProfile = () => fs.mkdtempSync(path.join(os.tmpdir(), 'trivium-profile-'));

// A tab's address; with no network here firefox shows its error page, which names the address.
function addressOf(url) {
  if (!url.startsWith('about:neterror')) return url;
  return new URL(url).searchParams.get('u') || url;
}

// ---- chromium and firefox: puppeteer-core ---------------------------------------------------

class PuppeteerTab {
  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
    this.lines = [];
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.lines.push('pageerror: ' + e.message));
    this.crashed = false;
    page.on('error', () => { this.crashed = true; });
  }
  // `touch` false: a desktop's page (no touch screen) where the engine would otherwise emulate one.
  async setViewport({ width, height, scale, touch = this.browser.can.touch }) {
    await this.page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
  }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  waitForFunction(fn, opts) { return waitForFunction(this, fn, opts); }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  goBack() { return this.page.goBack(); }
  url() { return this.page.url(); }
  close() { return this.page.close(); }
  screenshot(clip) { return this.page.screenshot({ clip }); }
  async tap(x, y) {
    if (this.browser.can.touch) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
  }
  async drag(points) {
    const [first, ...rest] = points;
    const touch = this.browser.can.touch;
    if (touch) await this.page.touchscreen.touchStart(first.x, first.y);
    else { await this.page.mouse.move(first.x, first.y); await this.page.mouse.down(); }
    for (const p of rest) {
      if (touch) await this.page.touchscreen.touchMove(p.x, p.y);
      else await this.page.mouse.move(p.x, p.y);
      await sleep(16);
    }
    if (touch) await this.page.touchscreen.touchEnd();
    else await this.page.mouse.up();
  }
}

async function launchPuppeteer(engine, profile) {
  const common = { executablePath: executable(engine), headless: true, userDataDir: profile };
  let browser;
  if (engine === 'chromium') {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--autoplay-policy=user-gesture-required'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ ...common, args });
  } else {
    browser = await puppeteer.launch({ ...common, browser: 'firefox',
      extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false, 'media.autoplay.default': 1 } });
  }
  return {
    engine, profile, can: CAN[engine], puppeteer: browser,
    async newPage({ width = 720, height = 1280, scale = 1, touch } = {}) {
      const tab = new PuppeteerTab(this, await browser.newPage());
      await tab.setViewport({ width, height, scale, touch });
      return tab;
    },
    // Waits for a tab whose address starts with `prefix` (a link the game opened); its address.
    async waitForTab(prefix, timeout = 10000) {
      return addressOf((await browser.waitForTarget((t) => addressOf(t.url()).startsWith(prefix), { timeout })).url());
    },
    async closeTabs() { for (const p of await browser.pages()) if (p.url() !== 'about:blank') await p.close(); },
    close() { return browser.close(); },
  };
}

// ---- webkit: W3C WebDriver ------------------------------------------------------------------

// One virtual display for every MiniBrowser of this process, ended with it.
let display = null;
function xDisplay() {
  if (display) return display;
  display = new Promise((resolve, reject) => {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1600x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let out = '', err = '';
    x.stderr.on('data', (d) => { err += d; });
    x.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve(':' + out.trim());
    });
    x.on('exit', (code) => reject(new Error('Xvfb ended (' + code + '): ' + err)));
    process.on('exit', () => { try { x.kill(); } catch (e) { /* already gone */ } });
    x.unref();
    x.stderr.unref?.();
  });
  return display;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

function request(port, method, route, body, timeout = 60000) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? null : JSON.stringify(body);
    const req = http.request({ host: '127.0.0.1', port, method, path: route, timeout,
      headers: data ? { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) } : {} }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (c) => { text += c; });
      res.on('end', () => {
        let value;
        try { value = JSON.parse(text || '{}').value; } catch (e) { return reject(new Error(method + ' ' + route + ': ' + text)); }
        if (res.statusCode >= 400) {
          const e = new Error('webdriver ' + method + ' ' + route + ': ' + (value && (value.error + ': ' + value.message)));
          e.webdriver = value;
          return reject(e);
        }
        resolve(value);
      });
    });
    req.on('timeout', () => req.destroy(new Error('webdriver ' + method + ' ' + route + ': no answer in ' + timeout + ' ms')));
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

class WebDriverTab {
  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.lines = [];  // WebDriver gives no console lines (see CAN.webkit)
    this.crashed = false;
  }
  // Every command goes to this tab's window: the session has one current window at a time.
  cmd(method, route, body) {
    return this.browser.serial(async () => {
      if (this.browser.current !== this.handle) {
        await this.browser.call('POST', '/window', { handle: this.handle });
        this.browser.current = this.handle;
      }
      try {
        return await this.browser.call(method, route, body);
      } catch (e) {
        if (/crash|hang/i.test(e.message)) this.crashed = true;
        throw e;
      }
    });
  }
  async setViewport({ width, height, scale }) {
    if (scale !== 1) throw new Error('webkit: ' + CAN.webkit.why.scale);
    // The window's frame is outside the page: size the window, then correct by what the page got.
    let rect = { width, height };
    for (let i = 0; i < 6; i++) {
      await this.cmd('POST', '/window/rect', rect);
      await sleep(50 * i);  // the window manager's answer may come after the call returns
      const [w, h] = await this.evaluate(() => [innerWidth, innerHeight]);
      if (w === width && h === height) return;
      rect = { width: rect.width + width - w, height: rect.height + height - h };
    }
    // MiniBrowser's window keeps a smallest size of its own.
    throw Object.assign(new Error('MiniBrowser\'s window does not get as small as ' + width + ' x ' + height + ' CSS pixels'), { unsupported: true });
  }
  async evaluate(fn, ...args) {
    const script = 'const done = arguments[arguments.length - 1];' +
      'const args = Array.prototype.slice.call(arguments, 0, -1);' +
      'Promise.resolve().then(() => (' + fn.toString() + ').apply(null, args))' +
      '.then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ error: String(e && e.message || e) }));';
    const r = await this.cmd('POST', '/execute/async', { script, args });
    if (r && 'error' in r) throw new Error('evaluate: ' + r.error);
    return r ? r.ok : null;
  }
  waitForFunction(fn, opts) { return waitForFunction(this, fn, opts); }
  goto(url) { return this.cmd('POST', '/url', { url }); }
  reload() { return this.cmd('POST', '/refresh', {}); }
  goBack() { return this.cmd('POST', '/back', {}); }
  url() { return this.cmd('GET', '/url'); }
  async screenshot() { return Buffer.from(await this.cmd('GET', '/screenshot'), 'base64'); }
  async close() {
    await this.browser.serial(async () => {
      if (this.browser.current !== this.handle) await this.browser.call('POST', '/window', { handle: this.handle });
      await this.browser.call('DELETE', '/window');
      this.browser.current = null;
    });
  }
  actions(steps) {
    const type = this.browser.can.touch ? 'touch' : 'mouse';
    return this.cmd('POST', '/actions', { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: type }, actions: steps }] });
  }
  tap(x, y) {
    return this.actions([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 },
      { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 50 }, { type: 'pointerUp', button: 0 }]);
  }
  drag(points) {
    const [first, ...rest] = points;
    return this.actions([{ type: 'pointerMove', x: Math.round(first.x), y: Math.round(first.y), duration: 0 },
      { type: 'pointerDown', button: 0 },
      ...rest.map((p) => ({ type: 'pointerMove', x: Math.round(p.x), y: Math.round(p.y), duration: 16 })),
      { type: 'pointerUp', button: 0 }]);
  }
}

async function launchWebKit() {
  const { driver, mini } = executable('webkit');
  const port = await freePort();
  const log = [];
  // Its own process group, so the driver and the MiniBrowser it started end together.
  const child = spawn(driver, ['--port=' + port], { env: { ...process.env, DISPLAY: await xDisplay() },
    stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  const keep = (d) => { log.push(String(d)); if (log.length > 200) log.shift(); };
  child.stdout.on('data', keep);
  child.stderr.on('data', keep);
  const end = () => {
    process.removeListener('exit', end);
    try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
  };
  process.on('exit', end);
  let session = null;
  for (let i = 0; i < 50 && !session; i++) {
    try {
      session = await request(port, 'POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary: mini, args: ['--automation'] } } } }, 30000);
    } catch (e) {
      if (e.code !== 'ECONNREFUSED' || i === 49) { end(); throw e; }
      await sleep(100);
    }
  }
  let chain = Promise.resolve();
  const browser = {
    engine: 'webkit', profile: null, can: CAN.webkit, log, current: null, home: null,
    call: (method, route, body) => request(port, method, '/session/' + session.sessionId + route, body),
    // One command at a time: a command runs in the window the previous one switched to.
    serial(fn) {
      const run = chain.then(fn, fn);
      chain = run.catch(() => {});
      return run;
    },
    async newPage({ width = 720, height = 1280, scale = 1 } = {}) {
      const { handle } = await this.serial(async () => {
        // A window is made from the current one, which a closed tab leaves unset.
        if (this.current === null) { await this.call('POST', '/window', { handle: this.home }); this.current = this.home; }
        return this.call('POST', '/window/new', { type: 'window' });
      });
      const tab = new WebDriverTab(this, handle);
      await tab.setViewport({ width, height, scale });
      return tab;
    },
    async waitForTab(prefix, timeout = 10000) {
      const until = Date.now() + timeout;
      for (;;) {
        const handles = await this.serial(() => this.call('GET', '/window/handles'));
        for (const handle of handles) {
          const url = await new WebDriverTab(this, handle).url();
          if (url.startsWith(prefix)) return url;
        }
        if (Date.now() > until) throw new Error('webkit: no tab opened on ' + prefix);
        await sleep(200);
      }
    },
    async closeTabs() {
      const handles = await this.serial(() => this.call('GET', '/window/handles'));
      for (const handle of handles) if (handle !== this.home) await new WebDriverTab(this, handle).close();
    },
    async close() {
      await request(port, 'DELETE', '/session/' + session.sessionId, undefined, 10000).catch(() => {});
      end();
    },
  };
  // The first window stays on about:blank: closing a session's last window ends the session.
  browser.home = await browser.call('GET', '/window');
  browser.current = browser.home;
  return browser;
}

// What is started for `engine`: the browser's program (or the driver and browser for webkit).
function describe(engine) {
  try {
    const e = executable(engine);
    return typeof e === 'string' ? e : e.driver + ' with ' + e.mini;
  } catch (x) {
    return engine;
  }
}

// A browser of `engine`; `profile` (a folder) may be given again to reopen the same profile where
// the engine keeps one (can.profile).
async function launch(engine, profile = newProfile()) {
  if (engine === 'webkit') return launchWebKit();
  return launchPuppeteer(engine, profile);
}

module.exports = { ENGINES, CAN, engines, launch, newProfile, describe };

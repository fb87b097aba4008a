// The first visit on a phone's network: per network profile (CDP throttling of the page and of its
// service worker, CPU 4x slower), navigation to the loading screen and to the first frame, cold (a
// fresh browser profile) and warm (the same profile again), medians of 5; the bytes sent before
// the first frame and after it; the time from the first frame until the whole game is in the
// offline cache. Then, at CPU 4x, the worst frames of the level choice's entry and of an answer's
// feedback.
//   node bench/web/first_visit.js SITE_DIR [PROFILE...]     (profiles: slow 4g none; all by default)
'use strict';
const path = require('node:path');
const h = require(path.join(__dirname, '..', '..', 'tests', 'web', 'harness.js'));
const { answerShown } = require(path.join(__dirname, '..', '..', 'tests', 'web', 'round_player.js'));

const PROFILES = {
  slow: { cpu: 4, down: 1.6e6, up: 750e3, rtt: 150, what: 'slow mobile (CPU 4x, 1.6 Mbps down, 750 kbps up, 150 ms)' },
  '4g': { cpu: 4, down: 9e6, up: 9e6, rtt: 40, what: '4G (CPU 4x, 9 Mbps, 40 ms)' },
  none: { cpu: 1, down: 0, up: 0, rtt: 0, what: 'no throttling' },
};
const RUNS = 5;
const [site, ...asked] = process.argv.slice(2);
const median = (xs) => { const s = xs.filter((x) => x !== null && !Number.isNaN(x)).sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const kb = (n) => (n / 1000).toFixed(0) + ' KB';
const s = (ms) => Number.isNaN(ms) ? 'n/a' : (ms / 1000).toFixed(2) + ' s';

async function throttle(cdp, p) {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', p.down ? {
    offline: false, latency: p.rtt, downloadThroughput: p.down / 8, uploadThroughput: p.up / 8,
  } : { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}

// Every page and service worker of the browser gets the profile, the worker's downloads included.
function throttleAll(browser, p) {
  const apply = async (target) => {
    if (!['page', 'service_worker'].includes(target.type())) return;
    try {
      const cdp = await target.createCDPSession();
      await throttle(cdp, p);
      if (target.type() === 'page') await cdp.send('Emulation.setCPUThrottlingRate', { rate: p.cpu });
    } catch (e) { /* a target gone before it was reached */ }
  };
  browser.on('targetcreated', apply);
  return Promise.all(browser.targets().map(apply));
}

// One navigation; the page is left open until the whole game is in the offline cache.
async function visit(browser, server, p, cold) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await throttle(cdp, p);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: p.cpu });
  await page.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  let atFrame = null;
  server.sent.clear();
  await page.goto(server.url, { waitUntil: 'domcontentloaded', timeout: 120000 });
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 120000, polling: 20 });
  // What the page asked for before its first frame, as it went over the wire (headers included).
  const r = await page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const frame = Module.trivium.firstFrameAt;
    const files = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
      .filter((e) => e.startTime <= frame).map((e) => [new URL(e.name).pathname, e.transferSize]);
    return { frame, loading: paint ? paint.startTime : null, files };
  });
  atFrame = new Map();
  for (const [f, n] of r.files) atFrame.set(f, (atFrame.get(f) || 0) + n);
  if (cold) {
    // Everything is kept once the worker is active and the page says its later packs are in.
    r.cached = await page.evaluate(() => navigator.serviceWorker.ready.then(() =>
      (window.triviumAllCached || Promise.resolve()).then(() => performance.now())));
    r.cachedAfterFrame = r.cached - r.frame;
    r.before = 0;
    for (const n of atFrame.values()) r.before += n;
    r.after = -r.before;
    for (const n of server.sent.values()) r.after += n;
    r.files = atFrame;
  }
  await page.close();
  return r;
}

async function profile(server, name) {
  const p = PROFILES[name];
  const cold = [], warm = [];
  for (let i = 0; i < RUNS; i++) {
    const browser = await h.launch();
    await throttleAll(browser, p);
    cold.push(await visit(browser, server, p, true));
    warm.push(await visit(browser, server, p, false));
    await browser.close();
  }
  const m = (rs, k) => median(rs.map((r) => r[k]));
  console.log(p.what + ':');
  console.log('  cold: loading screen ' + s(m(cold, 'loading')) + ', first frame ' + s(m(cold, 'frame')) +
              '; warm: loading screen ' + s(m(warm, 'loading')) + ', first frame ' + s(m(warm, 'frame')));
  console.log('  sent before the first frame ' + kb(m(cold, 'before')) + ', after it ' + kb(m(cold, 'after')) +
              '; first frame to the whole game cached ' + s(m(cold, 'cachedAfterFrame')));
  if (name === 'slow') {
    for (const [f, n] of cold[0].files) console.log('    before the first frame ' + f + ': ' + kb(n));
  }
}

// The page's frame intervals while `during` runs: the worst and the 95th percentile.
async function frames(page, during) {
  await page.evaluate(() => {
    window.frameTimes = [];
    let last = performance.now();
    window.frameTick = (now) => { window.frameTimes.push(now - last); last = now; if (window.frameTick) requestAnimationFrame(window.frameTick); };
    requestAnimationFrame(window.frameTick);
  });
  await during();
  const xs = await page.evaluate(() => { window.frameTick = null; return window.frameTimes; });
  const sorted = [...xs].sort((a, b) => a - b);
  return { worst: sorted[sorted.length - 1] || 0, p95: sorted[Math.floor(sorted.length * 0.95)] || 0 };
}

async function longFrames(server) {
  const entry = [], feedback = [];
  for (let i = 0; i < RUNS; i++) {
    const browser = await h.launch();
    const page = await h.openPage(browser, server.url);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await h.waitShown(page, 'StartButton');
    await h.sleep(1500);
    entry.push(await frames(page, async () => {
      await h.touchTap(page, await h.waitShown(page, 'StartButton'));
      await h.waitShown(page, (e) => e.text === 'Warm-up');
      await h.sleep(1500);
    }));
    await h.touchTap(page, await h.waitShown(page, (e) => e.text === 'Warm-up'));
    // The first question answered: its feedback is timed from the tap to the result panel at rest.
    let kind = null;
    const until = Date.now() + 30000;
    while (!kind && Date.now() < until) {
      await h.sleep(300);
      const els = await h.shown(page);
      if (h.find(els, 'AnswerResult').length) break;
      const ready = h.find(els, (e) => ['TextABCD', 'ImageABCD', 'TextTrueFalse', 'ImageTrueFalse', 'PickEarliest'].includes(e.name) && e.depth === 1);
      if (!ready.length) continue;
      await h.sleep(900);
      feedback.push(await frames(page, async () => {
        kind = await answerShown(page, null);
        await h.waitShown(page, 'AnswerResult', 10000).catch(() => null);
        await h.sleep(1500);
      }));
      if (!kind) feedback.pop();
    }
    await browser.close();
  }
  const w = (xs, k) => median(xs.map((x) => x[k])).toFixed(1) + ' ms (worst run ' + Math.max(...xs.map((x) => x[k])).toFixed(1) + ')';
  console.log('frames at CPU 4x, medians of ' + RUNS + ' runs: level choice entry worst ' + w(entry, 'worst') + ' (95th ' + w(entry, 'p95') +
              '), answer feedback worst ' + w(feedback, 'worst') + ' (95th ' + w(feedback, 'p95') + ')');
}

(async () => {
  const server = await new h.SiteServer(site).start();
  const names = asked.filter((a) => a in PROFILES);
  for (const name of names.length ? names : Object.keys(PROFILES)) await profile(server, name);
  if (!asked.length || asked.includes('frames')) await longFrames(server);
  await server.stop();
})().catch((e) => { console.error(e); process.exit(1); });

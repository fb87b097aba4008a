// A monkey in each engine: rounds of random taps, drags and back presses on the game's canvas,
// counting page crashes, page errors and console errors (the page's own error handler counts
// where the driver gives no console; see tests/web/drivers.js). Outside `make test`.
//   node bench/web/monkey.js SITE_DIR [ROUNDS=30] [ENGINES="chromium firefox webkit"]
'use strict';
const path = require('node:path');
const h = require(path.join(__dirname, '..', '..', 'tests', 'web', 'harness.js'));

const [site, roundsArg, enginesArg] = process.argv.slice(2);
const ROUNDS = +(roundsArg || 30);
const ENGINES = (enginesArg || 'chromium firefox webkit').split(/\s+/);
const seed = +(process.env.SEED || Date.now() % 100000);
let state = seed;
const random = () => ((state = (state * 1103515245 + 12345) % 2147483648) / 2147483648);

// Counted inside the page from its start, in every engine alike.
const COUNTER = () => {
  if (window.monkey) return;
  window.monkey = { errors: [], consoleErrors: [], links: 0 };
  // Links the game opens are counted, not opened: once the game had opened one, puppeteer's touch
  // input to this tab was seen never to return (the page itself went on answering).
  window.open = function () { window.monkey.links++; return null; };
  addEventListener('error', (e) => window.monkey.errors.push(String(e.message)));
  addEventListener('unhandledrejection', (e) => window.monkey.errors.push('rejection: ' + String(e.reason)));
  const original = console.error;
  console.error = function (...args) { window.monkey.consoleErrors.push(args.join(' ')); return original.apply(console, args); };
};

async function round(page, done) {
  for (let i = 0; i < 40; i++) {
    done.step = i;
    const r = random();
    const x = 20 + random() * 680, y = 20 + random() * 1240;
    done.last = r < 0.7 ? 'tap' : r < 0.9 ? 'drag' : 'back';
    if (r < 0.7) await page.tap(...Object.values(await h.toPage(page, x, y)));
    else if (r < 0.9) {
      const a = await h.toPage(page, x, y), b = await h.toPage(page, 20 + random() * 680, 20 + random() * 1240);
      await page.drag([a, { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }, b]);
    } else await page.evaluate(() => Module._trivium_back());
    await h.sleep(50 + random() * 250);
  }
}

(async () => {
  console.log('seed ' + seed + ' (SEED=' + seed + ' repeats it)');
  const server = await new h.SiteServer(site).start();
  for (const engine of ENGINES) {
    const counts = { crashes: 0, hangs: 0, pageErrors: 0, consoleErrors: 0, links: 0 };
    const browser = await h.launch(engine);
    let page = null;
    for (let n = 0; n < ROUNDS; n++) {
      try {
        if (!page) {
          page = await h.openPage(browser, server.url);
          await page.evaluate(COUNTER);
        }
        const t0 = Date.now();
        const done = {};
        // A page that stops answering (a dialog the browser holds it on, a hang) is a finding too.
        await Promise.race([round(page, done), h.sleep(60000).then(() => { throw Object.assign(new Error('no answer at step ' + done.step + ' (' + done.last + ')'), { hang: true }); })]);
        if (process.env.VERBOSE) console.log('  ' + engine + ' round ' + n + ': ' + (Date.now() - t0) + ' ms');
        const seen = await page.evaluate(() => window.monkey || { errors: ['the page was replaced'], consoleErrors: [] });
        // A page the game left (back on the main menu) is opened again.
        if (!(await page.evaluate(() => document.documentElement.dataset.ready === '1'))) throw new Error('left');
        counts.pageErrors += seen.errors.length;
        counts.links += seen.links || 0;
        counts.consoleErrors += seen.consoleErrors.length;
        for (const e of [...seen.errors, ...seen.consoleErrors]) console.log('  ' + engine + ' round ' + n + ': ' + e);
        await page.evaluate(() => { window.monkey.errors = []; window.monkey.consoleErrors = []; window.monkey.links = 0; });
      } catch (e) {
        if (page && page.crashed) { counts.crashes++; console.log('  ' + engine + ' round ' + n + ': crash: ' + e.message); }
        if (e.hang) { counts.hangs++; console.log('  ' + engine + ' round ' + n + ': ' + e.message); }
        if (process.env.VERBOSE && !e.hang && !(page && page.crashed)) console.log('  ' + engine + ' round ' + n + ': page reopened: ' + e.message);
        try { if (page) await page.close(); } catch (x) { /* gone with the crash */ }
        page = null;
      }
    }
    if (browser.log) {
      const crashed = browser.log.join('').match(/WebProcess CRASHED/g);
      if (crashed) counts.crashes = Math.max(counts.crashes, crashed.length);
    }
    console.log(engine + ': ' + ROUNDS + ' rounds: ' + counts.crashes + ' page crashes, ' + counts.pageErrors + ' page errors, ' +
                counts.consoleErrors + ' console errors; ' + counts.links + ' links asked for (counted, not opened)');
    await browser.close();
  }
  await server.stop();
})().catch((e) => { console.error(e); process.exit(1); });

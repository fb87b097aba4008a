// Measures the web build in Debian's chromium, next to the headless program in the same run:
// transfer size (gzip) of what the first frame needs, navigation to the first presented frame
// (cold and warm, medians of 5), a save made durable in storage, a frame during a round's intro,
// the page's memory after a round, and idle CPU on the main menu; then the first frame, warm, in
// each engine (TRIVIUM_ENGINES, all three by default) in the same run.
//   node bench/web/measure.js SITE_DIR NATIVE_PROGRAM
'use strict';
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const h = require(path.join(__dirname, '..', '..', 'tests', 'web', 'harness.js'));
const { playRound } = require(path.join(__dirname, '..', '..', 'tests', 'web', 'round_player.js'));

const [site, native] = process.argv.slice(2);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const mb = (n) => (n / 1048576).toFixed(2) + ' MiB';
let phases = [];
const phaseLine = (runs) => ['code compiled', 'files and progress in', 'first frame']
  .map((name, i) => name + ' ' + median(runs.map((r) => r[i])).toFixed(0) + ' ms').join(', ');

// Navigation to the first presented frame; `onFrame` runs as soon as the page shows it.
async function firstFrameMs(browser, url, onFrame) {
  const page = await h.openPage(browser);
  await h.gotoGame(page, url);
  if (onFrame) onFrame();
  const ms = await page.evaluate(() => Module.trivium.firstFrameAt);
  // Where the time went: the code compiled, the files and the stored progress in, the first frame.
  const marks = await page.evaluate(() => ['trivium-code-ready', 'trivium-files-ready', 'trivium-first-frame']
    .map((name) => { const m = performance.getEntriesByName(name)[0]; return m ? m.startTime : NaN; }));
  phases.push(marks);
  await h.sleep(3000);  // the offline copy is made after the first frame
  await page.close();
  return ms;
}

(async () => {
  const server = await new h.SiteServer(site).start();
  // Headless start to the first frame, as the desktop program measures it (no PNG written).
  const headless = [];
  for (let i = 0; i < 5; i++) {
    const t0 = process.hrtime.bigint();
    execFileSync(native, ['--headless', '--script', '-'], { input: 'render\nquit\n' });
    headless.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  const cold = [], warm = [], coldPhases = [], warmPhases = [];
  for (let i = 0; i < 5; i++) {
    const browser = await h.launch('chromium');
    server.sent.clear();
    let atFrame = null;
    phases = coldPhases;
    cold.push(await firstFrameMs(browser, server.url, () => { atFrame = new Map(server.sent); }));
    if (i === 0) {
      let total = 0, after = 0;
      for (const [p, n] of atFrame) { total += n; console.log('  sent before the first frame ' + p + ': ' + mb(n)); }
      for (const [p, n] of server.sent) after += n - (atFrame.get(p) || 0);
      console.log('transfer to the first frame (gzip): ' + mb(total) + ' (target <= 4 MiB); after it, for the offline copy: ' + mb(after));
    }
    phases = warmPhases;
    warm.push(await firstFrameMs(browser, server.url));
    await browser.close();
  }
  console.log('headless start to first frame, median of 5: ' + median(headless).toFixed(0) + ' ms');
  console.log('navigation to first frame, cold: ' + median(cold).toFixed(0) + ' ms, warm: ' + median(warm).toFixed(0) +
              ' ms (' + (median(cold) / median(headless)).toFixed(2) + 'x / ' + (median(warm) / median(headless)).toFixed(2) + 'x headless)');
  console.log('  cold, medians: ' + phaseLine(coldPhases));
  console.log('  warm, medians: ' + phaseLine(warmPhases));

  const browser = await h.launch('chromium');
  const page = await h.openPage(browser, server.url);
  // A save made durable: the page's own copy to IndexedDB, timed from the request to its end.
  const saves = [];
  for (let i = 0; i < 5; i++) {
    saves.push(await page.evaluate(() => new Promise((resolve) => {
      FS.writeFile('/data/bench.tmp', new Uint8Array(4096).fill(i));
      const t0 = performance.now();
      addEventListener('trivium-storage', () => resolve(performance.now() - t0), { once: true });
      Module.trivium.syncStorage();
    })));
  }
  await page.evaluate(() => { FS.unlink('/data/bench.tmp'); Module.trivium.syncStorage(); });
  console.log('save made durable in storage, median of 5: ' + median(saves).toFixed(1) + ' ms (target <= 20 ms)');

  // Idle CPU on the main menu over 10 s.
  await h.sleep(3000);
  const cdp = await page.page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const t0 = await metric('Timestamp'), busy0 = (await metric('TaskDuration'));
  await h.sleep(10000);
  const t1 = await metric('Timestamp'), busy1 = (await metric('TaskDuration'));
  console.log('idle CPU on the main menu: ' + ((busy1 - busy0) / (t1 - t0) * 100).toFixed(2) + ' % of a core (target <= 1 %)');

  // A frame during a round's intro, from the page's own frame times; CPU_SLOWDOWN=4 measures it
  // on a CPU that many times slower, as a phone's.
  const slowdown = Number(process.env.CPU_SLOWDOWN || 1);
  if (slowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await h.touchTap(page, await h.waitShown(page, 'StartButton'));
  const level = await h.waitShown(page, (e) => e.text === 'Warm-up');
  await h.sleep(900);
  await page.evaluate(() => {
    window.frameTimes = [];
    let last = performance.now();
    const tick = (now) => { window.frameTimes.push(now - last); last = now; if (window.frameTimes.length < 90) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await h.touchTap(page, level);
  await h.sleep(2500);
  const frames = await page.evaluate(() => window.frameTimes);
  console.log('frame interval during the round intro' + (slowdown > 1 ? ' at CPU x' + slowdown : '') + ': median ' +
              median(frames).toFixed(1) + ' ms, worst ' + Math.max(...frames).toFixed(1) + ' ms');
  await playRound(page, {});
  const heap = await page.evaluate(() => performance.memory ? performance.memory.usedJSHeapSize : 0);
  const wasm = await page.evaluate(() => HEAP8.length);
  console.log('page memory after a round: JS heap ' + mb(heap) + ' + wasm ' + mb(wasm) + ' = ' + mb(heap + wasm) + ' (target <= 128 MiB)');
  await browser.close();

  // The first frame, warm (the offline copy in place), in each engine: medians of 5.
  for (const engine of h.engines()) {
    const b = await h.launch(engine);
    phases = [];
    await firstFrameMs(b, server.url);
    const runs = [];
    for (let i = 0; i < 5; i++) runs.push(await firstFrameMs(b, server.url));
    console.log('first frame, warm, ' + engine + ': ' + median(runs).toFixed(0) + ' ms (median of 5; ' +
                runs.map((ms) => ms.toFixed(0)).join(', ') + ')');
    await b.close();
  }
  await server.stop();
})().catch((e) => { console.error(e); process.exit(1); });

// The web build in a real browser: Debian's chromium, driven by puppeteer-core with touch and mouse
// events at canvas points. TRIVIUM_SITE is the built site folder, TRIVIUM_NATIVE the desktop
// program (for the reference screenshot).
'use strict';
const { describe, test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { PNG } = require('pngjs');
const h = require('./harness');
const { playRound } = require('./round_player');

const SITE = process.env.TRIVIUM_SITE;
const NATIVE = process.env.TRIVIUM_NATIVE;
assert.ok(SITE && fs.existsSync(path.join(SITE, 'trivium.wasm')), 'TRIVIUM_SITE must name the built site');

// A copy of the site of the test's own, so a test may add scripts or stand in a new build.
function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'trivium-site-'));
  fs.cpSync(SITE, dir, { recursive: true });
  return dir;
}

async function startAt(page, server) {
  await h.gotoGame(page, server.url);
  await h.waitShown(page, 'StartButton');
  await h.sleep(1200);  // the menu's buttons wake after their entrance
}

// From the main menu into a level, closing a full-screen advertisement if one is in the way.
async function openLevel(page, name) {
  for (let attempt = 0; ; attempt++) {
    const ad = h.find(await h.shown(page), 'AdCloseButton')[0];
    if (ad) { await h.touchTap(page, ad); await h.sleep(800); }
    await h.touchTap(page, await h.waitShown(page, 'StartButton'));
    const level = await h.waitShown(page, (e) => e.text === name, 5000).catch((e) => { if (attempt >= 2) throw e; return null; });
    if (!level) continue;
    await h.sleep(900);
    await h.touchTap(page, level);
    return;
  }
}

// Closes every page a test opened, whatever became of the test (an open page holds the storage).
async function closePages(browser) {
  for (const p of await browser.pages()) if (p.url() !== 'about:blank') await p.close();
}

const pointsText = async (page) => (await h.waitShown(page, 'CategoryPointsText')).text;
const storedFile = (page) => page.evaluate(() => Array.from(FS.readFile('/data/userData.dat')).join(','));

describe('the web build in chromium', () => {
  let server, browser, dir;
  before(async () => {
    dir = siteCopy();
    server = await new h.SiteServer(dir).start();
    browser = await h.launch();
  });
  // Also what a failed test left open, and nothing when the browser never started.
  after(() => h.stopAll());

  afterEach(() => closePages(browser));

  test('the main menu looks as the desktop program draws it', async (t) => {
    if (!NATIVE) return t.skip('TRIVIUM_NATIVE not given');
    const shot = path.join(dir, 'desktop-menu.png');
    execFileSync(NATIVE, ['--headless', '--script', '-'], { input: 'wait 4\nshot ' + shot + '\n' });
    const page = await h.openPage(browser, server.url);
    await h.sleep(4000);
    const web = PNG.sync.read(await page.screenshot({ clip: { x: 0, y: 0, width: 720, height: 1280 } }));
    const desk = PNG.sync.read(fs.readFileSync(shot));
    assert.equal(web.width, desk.width);
    let close = 0;
    for (let i = 0; i < web.data.length; i += 4) {
      const d = Math.max(Math.abs(web.data[i] - desk.data[i]), Math.abs(web.data[i + 1] - desk.data[i + 1]),
                         Math.abs(web.data[i + 2] - desk.data[i + 2]));
      if (d <= 16) close++;
    }
    const share = close / (web.width * web.height);
    assert.ok(share >= 0.97, 'only ' + (share * 100).toFixed(1) + ' % of pixels match the desktop shot');
    // At a device scale of 2 the canvas is drawn at twice the pixels, not stretched.
    const sharp = await h.openPage(browser, server.url, { scale: 2 });
    const size = await sharp.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, [1440, 2560]);
    await sharp.close();
    await page.close();
  });

  test('the first tap plays, a round is played by touch, and its points and a bought hint outlive a reload and a restart', async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trivium-profile-'));
    let b = await h.launch(profile);
    let page = await h.openPage(b);
    await startAt(page, server);
    // No mouse event may follow a touch: that would be a second press.
    await page.evaluate(() => {
      window.mouseAfterTouch = 0;
      document.getElementById('canvas').addEventListener('mousedown', () => window.mouseAfterTouch++);
    });
    await openLevel(page, 'Warm-up');
    await h.waitShown(page, (e) => e.depth === 1 && ['TextTrueFalse', 'ImageTrueFalse', 'PickEarliest', 'TextABCD',
      'ImageABCD', 'ArrangeEvents', 'ImageGuess'].includes(e.name), 10000);
    assert.equal(await page.evaluate(() => window.mouseAfterTouch), 0);
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'the first tap starts the sound');

    const played = await playRound(page, { buyHint: true });
    assert.equal(played.kinds.length, 8);
    const score = (await h.waitShown(page, 'RoundScoreText')).text;
    await h.tapSettled(page, 'MenuButton');
    const points = await pointsText(page);
    assert.match(points, /POINTS SCORED: [1-9]/, score);
    await h.storageSettled(page);
    const stored = await storedFile(page);
    assert.equal(await page.evaluate(() => window.scrollY), 0);

    await page.reload();
    await h.waitShown(page, 'StartButton');
    assert.equal(await storedFile(page), stored, 'the file after a reload');
    await h.sleep(1200);
    await h.touchTap(page, await h.waitShown(page, 'StartButton'));
    assert.equal(await pointsText(page), points);

    await b.close();
    b = await h.launch(profile);
    page = await h.openPage(b, server.url);
    assert.equal(await storedFile(page), stored, 'the file after the browser was closed and opened again');
    await b.close();
    assert.ok(played.hintBought || !played.kinds.includes('four-answers'), 'a hint was bought on a four-answer panel');
  });

  // The loop rests while nothing moves: a screen that appears without animation must take the
  // player's one tap all the same, and the first tap of a new burst is never held back.
  test('one tap, with the loop at rest, closes the advertisement, each step of the rate prompt and the popups', async () => {
    const gone = (name) => (els) => h.find(els, name).length === 0;
    const shows = (name) => (els) => h.find(els, name).length > 0;
    const cases = [
      { scene: 'RoundPreviewAdvertisement', taps: [['AdCloseButton', gone('AdInterstitial')]] },
      { scene: 'RoundPreviewRate', taps: [['LikeYesButton', shows('RateLaterButton')], ['RateLaterButton', gone('RatePopupLayer/UntouchableOverlay')]] },
      { scene: 'RoundPreviewRate', taps: [['LikeNoButton', shows('SorryButtonsPanel/CloseButton')], ['SorryButtonsPanel/CloseButton', gone('RatePopupLayer/UntouchableOverlay')]] },
      { scene: 'PanelChoiceLowCredits', taps: [['TextABCD/HintButton', shows('ConfirmPopup/Card/CloseButton')], ['ConfirmPopup/Card/CloseButton', gone('ConfirmPopup/Card')]] },
      { scene: 'RoundPreviewNewLevel', taps: [['NewUnlockedCard/Body/MenuButton', gone('NewUnlockedPanel')]] },
    ];
    for (const c of cases) {
      const page = await h.openPage(browser, server.url + '?scene=' + c.scene);
      for (const [name, done] of c.taps) {
        await h.waitShown(page, name, 20000);
        await page.waitForFunction(() => Module.trivium.resting(), { timeout: 20000 });
        await h.sleep(700);  // a player's pause, the loop at rest all along
        assert.ok(await page.evaluate(() => Module.trivium.resting()), c.scene + ': the loop woke with nothing to do');
        await h.touchTap(page, await h.waitShown(page, name));
        const until = Date.now() + 4000;
        while (!done(await h.shown(page))) {
          if (Date.now() > until) assert.fail(c.scene + ': one tap on ' + name + ' was ignored\n' + await page.evaluate(() => Module.trivium.shownTree()));
          await h.sleep(50);
        }
      }
      await page.close();
    }
  });

  test('an event card follows a finger into its slot', async () => {
    const page = await h.openPage(browser);
    await startAt(page, server);
    // Rounds are drawn at random: play until an arrange-events panel comes up.
    await openLevel(page, 'Warm-up');
    for (let round = 0; round < 6; round++) {
      const arrangeShown = (els) => h.find(els, (e) => e.depth === 1 && e.name === 'ArrangeEvents').length &&
                                    h.find(els, (e) => /^AnswerPlace\d$/.test(e.name)).length === 4;
      if ((await playRound(page, { stopWhen: arrangeShown })).stopped) {
        await h.sleep(800);  // the cards have just popped in; a press comes after they take one
        const els = await h.shown(page);
        const card = h.find(els, (e) => /^AnswerButton\d$/.test(e.name))[0];
        const slot = h.find(els, (e) => /^AnswerPlace\d$/.test(e.name))[3];
        assert.ok(card && slot, await page.evaluate(() => Module.trivium.shownTree()));
        const target = { x: slot.x + slot.w / 2, y: slot.y + slot.h / 2 };
        await h.touchDrag(page, card, target);
        await h.sleep(600);
        const moved = h.find(await h.shown(page), (e) => e.path === card.path)[0];
        assert.ok(Math.abs(moved.x + moved.w / 2 - target.x) < 40 && Math.abs(moved.y + moved.h / 2 - target.y) < 40,
                  'the card did not land in the slot: ' + JSON.stringify(moved) + ' vs ' + JSON.stringify(target));
        assert.equal(await page.evaluate(() => window.scrollY + document.scrollingElement.scrollTop), 0);
        await page.close();
        return;
      }
      // The next round of the same level, straight from the score panel.
      await h.tapSettled(page, (e) => e.name === 'NextButton' && e.path.includes('/ScorePanel/'));
      await h.sleep(1500);
    }
    assert.fail('no arrange-events panel in six rounds');
  });

  test('after the first visit the game plays offline, and a new build takes over at the next start only', async () => {
    const own = siteCopy();
    const local = await new h.SiteServer(own).start();
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trivium-profile-'));
    let b = await h.launch(profile);
    let page = await h.openPage(b);
    await h.gotoGame(page, local.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const build = () => page.evaluate(() => document.querySelector('meta[name="trivium-build"]').content);
    const first = await build();
    const port = local.port;

    await local.stop();
    await page.reload();
    await h.waitShown(page, 'StartButton');
    await h.sleep(1200);
    await h.touchTap(page, await h.waitShown(page, 'StartButton'));
    await h.waitShown(page, (e) => e.text === 'Warm-up');

    // A rebuilt site: its page and worker carry a new build id.
    for (const f of ['index.html', 'sw.js']) {
      const p = path.join(own, f);
      fs.writeFileSync(p, fs.readFileSync(p, 'utf8').split(first).join('0000rebuilt0000'));
    }
    await local.start(port);
    await page.reload();
    await h.waitShown(page, 'StartButton');
    assert.equal(await build(), first, 'a reload while the old version runs keeps it');
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)), { timeout: 20000 });
    await page.close();
    await h.sleep(1000);
    page = await h.openPage(b);
    await h.gotoGame(page, local.url);
    assert.equal(await build(), '0000rebuilt0000', 'the next start runs the new build');
    await b.close();
    await local.stop();
  });

  test('while the game downloads the page shows how far it has come; a failed download names its file and tries again', async () => {
    const own = siteCopy();
    const local = await new h.SiteServer(own).start();
    const page = await h.openPage(browser);
    await page.goto(local.url, { waitUntil: 'domcontentloaded' });
    const shownAtStart = await page.evaluate(() => !document.getElementById('loading').hidden &&
      document.querySelector('#loading h1').textContent);
    assert.equal(shownAtStart, 'Trivium');
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 30000 });
    assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true, 'the loading screen outlived the first frame');
    await page.close();

    // The data package is missing: the page says so by name, and a try once it is back starts the game.
    const data = path.join(own, 'trivium.data');
    for (const ext of ['', '.br', '.gz']) fs.renameSync(data + ext, data + ext + '.away');
    const failing = await h.openPage(browser);
    await failing.goto(local.url);
    await failing.waitForFunction(() => !document.getElementById('loading-failed').hidden, { timeout: 30000 });
    assert.equal(await failing.evaluate(() => document.getElementById('loading-file').textContent), 'trivium.data');
    for (const ext of ['', '.br', '.gz']) fs.renameSync(data + ext + '.away', data + ext);
    await failing.click('#loading-retry');
    await failing.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 30000 });
    await failing.close();
    await local.stop();
  });

  test('the pictures fetched after the first frame are kept for offline play', async () => {
    const own = siteCopy();
    const local = await new h.SiteServer(own).start();
    const b = await h.launch();
    let page = await h.openPage(b);
    await h.gotoGame(page, local.url);
    // On the first frame the pictures are still on their way; they arrive behind it.
    const later = JSON.parse(fs.readFileSync(path.join(own, 'packs.json'), 'utf8')).later;
    assert.ok(later.length > 0, 'the build lists no later packs');
    await page.evaluate(() => Promise.all([navigator.serviceWorker.ready, window.triviumAllCached]));
    assert.deepEqual(await page.evaluate(() => Module.trivium.pendingAssets()), []);

    await local.stop();
    await page.close();
    page = await h.openPage(b);
    await h.gotoGame(page, local.url);
    const arrived = await page.waitForFunction(() => Module.trivium.pendingAssets().length === 0, { timeout: 15000 })
      .then(() => true, () => false);
    assert.ok(arrived, 'offline, these never arrived: ' + (await page.evaluate(() => Module.trivium.pendingAssets().slice(0, 5).join(', '))));
    const file = later[0].files[0];
    const size = await page.evaluate((p) => FS.stat('/assets/' + p).size, file.path);
    assert.equal(size, file.end - file.start);
    await b.close();
  });

  test('chromium finds the page installable', async () => {
    const page = await h.openPage(browser, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    await page.close();
  });

  test('a damaged stored progress file is kept aside and the game starts on defaults', async () => {
    const page = await h.openPage(browser, server.url);
    await page.evaluate(() => {
      FS.writeFile('/data/userData.dat', new Uint8Array([0, 1, 2, 3, 255, 254]));
      Module.trivium.syncStorage();
    });
    await h.storageSettled(page);
    await page.reload();
    await h.waitShown(page, 'StartButton');
    await h.storageSettled(page);
    const files = await page.evaluate(() => FS.readdir('/data'));
    const kept = files.find((f) => f.startsWith('userData.dat.damaged-'));
    assert.ok(kept, files.join(' '));
    const notice = await h.waitShown(page, 'NoticeText', 5000);
    assert.equal(notice.text, 'Progress could not be read; the damaged file was kept as ' + kept);
    await h.sleep(1200);
    await h.touchTap(page, await h.waitShown(page, 'StartButton'));
    assert.equal(await pointsText(page), 'POINTS SCORED: 0');
    await page.close();
  });

  test('a second tab plays but saves nothing, and says why', async () => {
    const one = await h.openPage(browser, server.url);
    const two = await h.openPage(browser, server.url);
    assert.equal(await one.evaluate(() => Module.trivium.storageBlockedReason()), null);
    assert.equal(await two.evaluate(() => Module.trivium.storageBlockedReason()), 'the game is open in another tab');
    const notice = await h.waitShown(two, 'NoticeText', 5000);
    assert.match(notice.text, /another tab/);
    await two.close();
    await one.close();
  });

  test('the browser\'s back is the game\'s back key', async () => {
    const page = await h.openPage(browser, server.url);
    await h.sleep(1200);
    await h.touchTap(page, await h.waitShown(page, 'StartButton'));
    await h.waitShown(page, (e) => e.text === 'Warm-up');
    await h.waitStill(page);
    await page.goBack();
    await h.waitShown(page, 'StartButton');
    assert.equal(new URL(page.url()).pathname, '/');
    await page.close();
  });

  test('a store link opens its web page in a new tab', async () => {
    const page = await h.openPage(browser, server.url);
    await h.sleep(1200);
    const opened = browser.waitForTarget((t) => t.url().startsWith('https://play.google.com/store/apps/details?id='), { timeout: 10000 });
    await h.touchTap(page, await h.waitShown(page, 'RateButton'));
    const target = await opened;
    assert.match(target.url(), /details\?id=com\.trivium\.quiz$/);
    const tab = await target.page();
    if (tab) await tab.close();
    assert.equal(new URL(page.url()).pathname, '/', 'the game stays where it was');
    await page.close();
  });

  test('a phone on its side asks to be turned upright; upright, a tablet or a desktop window shows the game', async () => {
    // What covers the middle of the page: the turn notice (with its text) or the game's canvas.
    const middle = (page) => page.evaluate(() => {
      const e = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
      const turn = e && e.closest('#turn');
      return turn ? 'turn: ' + turn.textContent.trim() : e ? e.id : null;
    });
    const cases = [
      { name: 'a phone on its side', touch: true, width: 844, height: 390, expect: 'turn: turn your phone upright' },
      { name: 'a phone upright', touch: true, width: 390, height: 844, expect: 'canvas' },
      { name: 'a tablet on its side', touch: true, width: 1180, height: 820, expect: 'canvas' },
      { name: 'a desktop window as wide as a phone on its side', touch: false, width: 844, height: 390, expect: 'canvas' },
    ];
    for (const c of cases) {
      const page = await browser.newPage();
      await page.setViewport({ width: c.width, height: c.height, hasTouch: c.touch, isMobile: c.touch, isLandscape: c.width > c.height });
      await h.gotoGame(page, server.url);
      assert.equal(await middle(page), c.expect, c.name);
      if (c.expect.startsWith('turn')) {
        // Turned upright, the game is there, and it plays.
        await page.setViewport({ width: c.height, height: c.width, hasTouch: true, isMobile: true });
        assert.equal(await middle(page), 'canvas', c.name + ', turned upright');
        await h.sleep(1200);
        await h.touchTap(page, await h.waitShown(page, 'StartButton'));
        await h.waitShown(page, (e) => e.text === 'Warm-up');
      }
      await page.close();
    }
  });

  test('the bars beside the game are the page\'s blue', async () => {
    const blue = [0x1C, 0x3F, 0x8C];
    const cases = [
      { name: 'a phone upright: bars above and below', width: 390, height: 844, at: [195, 12] },
      { name: 'a desktop window wider than the game: bars on the sides', width: 1000, height: 700, at: [12, 350] },
    ];
    for (const c of cases) {
      const page = await h.openPage(browser, server.url, { width: c.width, height: c.height });
      await h.sleep(1500);
      const shot = PNG.sync.read(await page.screenshot());
      const i = (c.at[1] * shot.width + c.at[0]) * 4;
      const found = [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
      assert.ok(found.every((v, k) => Math.abs(v - blue[k]) <= 4), c.name + ': the bar is rgb(' + found.join(', ') + ')');
      await page.close();
    }
  });

  test('the advertisements\' INSTALL and PLAY FREE open the advertised game\'s store page in a new tab', async () => {
    const cases = [
      // The banner's "INSTALL" is drawn near its right end.
      { url: server.url, target: 'AdBanner', at: (e) => ({ x: e.x + e.w * 0.87, y: e.y + e.h / 2 }) },
      // "PLAY FREE" lies low on the full-screen artwork.
      { url: server.url + '?scene=RoundPreviewAdvertisement', target: 'AdInterstitialPicture', at: (e) => ({ x: e.x + e.w / 2, y: e.y + e.h * 0.87 }) },
    ];
    for (const c of cases) {
      const page = await h.openPage(browser, c.url);
      const ad = await h.waitShown(page, c.target, 20000);
      await h.sleep(1200);
      const opened = browser.waitForTarget((t) => t.url().includes('details?id=com.trivium.geo'), { timeout: 10000 });
      const p = c.at(ad);
      const point = await h.toPage(page, p.x, p.y);
      await page.touchscreen.tap(point.x, point.y);
      const tab = await (await opened).page();
      if (tab) await tab.close();
      assert.equal(new URL(page.url()).pathname, '/', c.target + ': the game stays where it was');
      await page.close();
    }
  });

  test('content the game cannot load is a message on the page, not a blank canvas', async () => {
    const own = siteCopy();
    // Spoil categories.json inside the packed assets, keeping the package's size.
    const js = fs.readFileSync(path.join(own, 'trivium.js'), 'utf8');
    const m = /"filename":"\/assets\/content\/categories\.json","start":(\d+),"end":(\d+)/.exec(js);
    const data = fs.readFileSync(path.join(own, 'trivium.data'));
    data.fill(0x20, +m[1], +m[2]);
    data.write('{"categories": 7}', +m[1]);
    fs.writeFileSync(path.join(own, 'trivium.data'), data);
    const local = await new h.SiteServer(own).start();
    const page = await h.openPage(browser);
    await page.goto(local.url);
    await page.waitForFunction(() => !document.getElementById('fatal').hidden, { timeout: 20000 });
    const message = await page.evaluate(() => document.getElementById('fatal').textContent);
    assert.match(message, /categories\.json/);
    await page.close();
    await local.stop();
  });

  test('the page runs scripts from this site and reports pass and fail', async () => {
    fs.writeFileSync(path.join(dir, 'pass.script'), 'wait 1\nexpect-visible StartButton\n');
    fs.writeFileSync(path.join(dir, 'fail.script'), 'wait 1\nexpect-text Title "Nope"\n');
    const run = async (query) => {
      const page = await h.openPage(browser);
      await page.goto(server.url + '?script=' + encodeURIComponent(query));
      await page.waitForFunction(() => document.documentElement.dataset.script, { timeout: 30000 });
      const result = { state: await page.evaluate(() => document.documentElement.dataset.script),
                       page: await page.evaluate(() => document.getElementById('log').textContent), console: page.lines.join('\n') };
      await page.close();
      return result;
    };
    const pass = await run('pass.script');
    assert.equal(pass.state, 'passed');
    assert.match(pass.page, /script pass\.script passed/);
    const fail = await run('fail.script');
    assert.equal(fail.state, 'failed');
    for (const where of [fail.page, fail.console])
      assert.match(where, /\/fail\.script:2: expect-text Title: expected "Nope", found "TRIVIUM"/);
    const away = await run('https://example.org/x.script');
    assert.equal(away.state, 'failed');
    assert.match(away.page, /only a relative path on this site/);
  });
});

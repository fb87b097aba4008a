// The web build as a screen reader meets it: Chromium's accessibility tree of the page (through
// the DevTools protocol) holds what each screen shows and a named button for each one a tap would
// press, never one that is covered; a whole round is played through that tree alone (nodes found
// by role and name and activated, never a canvas point); the live region reads out the question,
// the verdict and the explanation.
'use strict';
const { describe, test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const SITE = process.env.TRIVIUM_SITE;
assert.ok(SITE && fs.existsSync(path.join(SITE, 'sw.js')), 'TRIVIUM_SITE must name the built site');

// The shipped questions by kind, as the round player reads them.
const { content } = require('./round_player');

// The page's accessibility tree, without the nodes Chromium leaves out of it: [{role, name, id,
// disabled}] in tree order, `id` the DOM node to activate. Texts are its StaticText nodes.
async function axTree(page) {
  const cdp = page.axSession || (page.axSession = await page.page.createCDPSession());
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  return nodes.filter((n) => !n.ignored && n.role && n.role.value !== 'InlineTextBox').map((n) => ({
    role: n.role.value,
    name: (n.name && n.name.value) || '',
    id: n.backendDOMNodeId,
    disabled: (n.properties || []).some((p) => p.name === 'disabled' && p.value.value === true),
  }));
}

// What a screen reader's activation does: the node's default action, a click on its element.
async function activate(page, node) {
  const { object } = await page.axSession.send('DOM.resolveNode', { backendNodeId: node.id });
  await page.axSession.send('Runtime.callFunctionOn', { objectId: object.objectId, functionDeclaration: 'function () { this.click(); }' });
}

const buttons = (tree) => tree.filter((n) => n.role === 'button');
const named = (tree, name) => buttons(tree).find((n) => n.name === name);

// Waits for a button named `name` that takes presses (the mirror marks the others disabled).
async function waitButton(page, name, timeout = 15000) {
  const until = Date.now() + timeout;
  for (;;) {
    const tree = await axTree(page);
    const b = buttons(tree).find((n) => (typeof name === 'string' ? n.name === name : name(n.name)) && !n.disabled);
    if (b) return b;
    if (Date.now() > until) throw new Error('no button ' + name + ' in\n' + tree.map((n) => n.role + ' ' + JSON.stringify(n.name)).join('\n'));
    await h.sleep(100);
  }
}

// Activates the button `from` until the tree shows `arrived(tree)`: a screen that is still coming
// in takes no press, for a screen reader as for a finger.
async function go(page, from, arrived) {
  for (let attempt = 0; attempt < 15; attempt++) {
    const b = await waitButton(page, from).catch(() => null);
    if (b) await activate(page, b);
    for (const until = Date.now() + 1500; Date.now() < until; await h.sleep(100))
      if (arrived(await axTree(page))) return;
  }
  throw new Error('pressing ' + from + ' never got further');
}
const offers = (pred) => (tree) => buttons(tree).some((b) => !b.disabled && pred(b.name));
const asksAQuestion = (tree) => tree.some((n) => n.role === 'heading' && /^(True or false|Which came first|Choose the answer|Put these in order|Name the picture): /.test(n.name));

const isNext = (name) => name === 'Next question' || name === 'Finish round';

// Runs `answer` until the live region has said a verdict since `before` announcements: a press
// before the panel has finished coming in is not taken, for a screen reader as for a finger.
async function untilVerdict(page, before, answer) {
  for (let attempt = 0; attempt < 20; attempt++) {
    const said = (await page.evaluate(() => Module.triviumAccessibility.announcements.slice())).slice(before);
    if (said.some((line) => line === 'Correct!' || line === 'Wrong!')) return;
    await answer().catch(() => null);
    await h.sleep(700);
  }
  throw new Error('no verdict after 20 answers');
}

const announcements = (page) => page.evaluate(() => Module.triviumAccessibility.announcements.slice());

describe('the web build through its accessibility tree', () => {
  let server, browser;
  before(async () => {
    server = await new h.SiteServer(SITE).start();
    browser = await h.launch('chromium');
  });
  after(() => h.stopAll());
  afterEach(() => browser && browser.closeTabs());

  // Screens of the gallery: the panel whose texts must all be read, and the elements that lie
  // under a cover there and must not be offered.
  const screens = [
    { scene: 'MenuScene', panel: 'MainMenu' },
    { scene: 'PanelChoiceTextABCD', panel: 'TextABCD' },
    { scene: 'PanelChoiceImageABCD', panel: 'ImageABCD' },
    { scene: 'PanelChoiceTextTrueFalse', panel: 'TextTrueFalse' },
    { scene: 'PanelChoiceImageTrueFalse', panel: 'ImageTrueFalse' },
    { scene: 'PanelChoicePickEarliest', panel: 'PickEarliest' },
    { scene: 'PanelArrangeEvents', panel: 'ArrangeEvents' },
    { scene: 'PanelKeyboard', panel: 'ImageGuess' },
    { scene: 'PanelChoiceEightAnswers', panel: 'TextABCD' },
    { scene: 'ImageLevelChoice', panel: 'ImageLevelChoice' },
    { scene: 'RoundPreviewWrong', panel: 'AnswerResult' },
    { scene: 'RoundPreviewExplanationLong', panel: 'AnswerResult' },
    // The round's last question panel, whichever kind it is, lies under the score panel.
    { scene: 'RoundPreviewScore', panel: 'ScorePanel', covered: /^(AnswerButton\d?|TrueButton|FalseButton|Button[12]|LetterButton)$/ },
    { scene: 'RoundPreviewRate', panel: 'RatePopup', covered: /^(NextButton|MenuButton)$/ },
  ];
  test('each screen\'s texts are in the tree, every button has a name, and nothing covered is offered', async () => {
    const page = await h.openPage(browser);
    const problems = [];
    for (const s of screens) {
      await h.gotoGame(page, server.url + 'index.html?scene=' + s.scene);
      page.axSession = null;
      await h.waitStill(page, 700);
      const els = await h.shown(page);
      const tree = await axTree(page);
      // As a listener hears it: case and runs of spaces make no difference.
      const hear = (text) => text.replace(/\s+/g, ' ').trim().toLowerCase();
      const read = tree.map((n) => hear(n.name)).join('\n');
      const panel = els.find((e) => e.name === s.panel);
      if (!panel) { problems.push(s.scene + ': no ' + s.panel + ' shown'); continue; }
      const texts = els.filter((e) => e.path.startsWith(panel.path + '/') && e.text && e.text.trim() !== '' &&
                                      !/Shadow$|^Mark$/.test(e.name));
      for (const t of texts) {
        if (!read.includes(hear(t.text))) problems.push(s.scene + ': "' + t.text + '" (' + t.path + ') is not read');
      }
      for (const b of buttons(tree)) if (!b.name.trim()) problems.push(s.scene + ': a button without a name');
      if (s.covered) {
        const under = els.filter((e) => s.covered.test(e.name));
        assert.ok(under.length > 0, s.scene + ': the covered ' + s.covered + ' is shown under the cover');
        for (const u of under) {
          const label = els.find((e) => e.path.startsWith(u.path + '/') && e.text);
          if (label && named(tree, label.text)) problems.push(s.scene + ': the covered button "' + label.text + '" is offered');
        }
      }
    }
    assert.deepEqual(problems, []);
  });

  // Answers the question the tree shows from the shipped content; returns its kind, or null
  // when no question is offered yet.
  async function answerFromTree(page, tree) {
    const heading = tree.find((n) => n.role === 'heading' && /^(True or false|Which came first|Choose the answer|Put these in order|Name the picture): /.test(n.name));
    if (!heading) return null;
    const [kind, question] = [heading.name.slice(0, heading.name.indexOf(': ')), heading.name.slice(heading.name.indexOf(': ') + 2)];
    const offered = buttons(tree).filter((b) => !b.disabled);
    const press = async (name) => {
      const b = offered.find((n) => n.name === name);
      if (!b) return false;
      await activate(page, b);
      return true;
    };
    if (kind === 'True or false') {
      const q = content.tf.find((c) => c.question === question);
      return (await press(q && q.answer.correctAnswer === false ? 'FALSE' : 'TRUE')) ? kind : null;
    }
    if (kind === 'Which came first') {
      const q = content.pick.find((c) => offered.some((b) => b.name === c.answer.event1) && offered.some((b) => b.name === c.answer.event2));
      if (!q) return null;
      return (await press(q.answer.correctAnswer === 0 ? q.answer.event1 : q.answer.event2)) ? kind : null;
    }
    if (kind === 'Choose the answer') {
      const q = content.abcd.find((c) => c.question === question && c.answer.answers.every((a) => offered.some((b) => b.name === a)));
      if (!q) return null;
      return (await press(q.answer.answers[q.answer.correctAnswer])) ? kind : null;
    }
    if (kind === 'Put these in order') {
      const q = content.arrange.find((c) => [1, 2, 3, 4].every((i) => offered.some((b) => b.name === c.answer['event' + i])));
      if (!q) return null;
      // Tap to place: the card, then the slot of its place in time.
      for (let i = 1; i <= 4; i++) {
        await activate(page, await waitButton(page, q.answer['event' + i]));
        await h.sleep(300);
        await activate(page, await waitButton(page, String(i)));
        await h.sleep(700);
      }
      return kind;
    }
    if (kind === 'Name the picture') {
      const slots = tree.find((n) => /^\d+ letters?, \d+ filled: /.test(n.name));
      const count = slots ? Number(slots.name.split(' ')[0]) : 0;
      const letters = offered.filter((b) => /^\S$/.test(b.name)).map((b) => b.name);
      const fits = content.guess.filter((c) => {
        const want = [...c.answer.correctAnswer.toUpperCase().replace(/[ \n]/g, '')];
        const pool = letters.slice();
        return want.length === count && want.every((ch) => { const i = pool.indexOf(ch); if (i < 0) return false; pool.splice(i, 1); return true; });
      });
      if (fits.length === 1) {
        for (const ch of fits[0].answer.correctAnswer.toUpperCase().replace(/[ \n]/g, '')) {
          await activate(page, await waitButton(page, ch));
          await h.sleep(200);
        }
        return kind;
      }
      // Give up, then confirm in the popup (it covers the first button, so its own is the one offered).
      await activate(page, await waitButton(page, 'Give up'));
      if (!(await waitButton(page, 'Keep trying', 3000).catch(() => null))) return null;
      await activate(page, await waitButton(page, 'Give up'));
      return kind;
    }
    return null;
  }

  // Plays the level from the level screen to its score panel through the tree; returns what the
  // round showed: the kinds answered, each result card's round score, and the score panel's text.
  async function playThroughTree(page) {
    const log = { kinds: [], roundScores: [], verdicts: [] };
    let answered = null;
    const until = Date.now() + 240000;
    while (Date.now() < until) {
      await h.sleep(300);
      const tree = await axTree(page);
      const score = tree.find((n) => /^Score: /.test(n.name));
      // "Play again", or "Next" when the round reached the next level's need.
      if (score && (named(tree, 'Play again') || named(tree, 'Next'))) return { ...log, score: score.name };
      // An advertisement, or the rate prompt (answered "Not really", then closed).
      const aside = ['Close the advertisement', 'Not really', 'Close'].map((name) => named(tree, name)).find((b) => b && !b.disabled);
      if (aside) { await activate(page, aside); await h.sleep(500); continue; }
      const next = named(tree, 'Next question') || named(tree, 'Finish round');
      if (next) {
        // The result card covers the question panel: nothing of it is offered.
        assert.equal(tree.find((n) => n.role === 'heading' && /^(True or false|Which came first|Choose the answer|Put these in order|Name the picture): /.test(n.name)),
                     undefined, 'the covered question is not in the tree');
        if (answered) {
          log.kinds.push(answered);
          answered = null;
          const texts = tree.filter((n) => n.role === 'StaticText');
          const i = texts.findIndex((n) => n.name === 'Round score');
          log.roundScores.push(Number(texts[i + 1].name));
          log.verdicts.push(tree.find((n) => /^(Correct!|Wrong!)/.test(n.name)).name);
        }
        if (!next.disabled) await activate(page, next);
        await h.sleep(500);
        continue;
      }
      const kind = await answerFromTree(page, tree);
      if (kind) { answered = kind; await h.sleep(1500); }
    }
    throw new Error('the round did not end:\n' + (await axTree(page)).map((n) => n.role + ' ' + n.name).join('\n'));
  }

  test('a round of each category\'s first level is played through the tree alone and ends on its score', async () => {
    const page = await h.openPage(browser, server.url);
    const levels = [
      { category: null, level: 'Warm-up' },
      { category: 'History', level: 'Time traveller' },
      { category: 'Geography', level: 'Explorer' },
    ];
    for (const l of levels) {
      // The first round starts from the main menu; the score panel's "Menu" leads back to the levels.
      const isLevel = (name) => name.startsWith(l.level);
      if (l.category === null) await go(page, 'PLAY', offers(isLevel));
      else {
        const isCategory = (name) => name.toLowerCase().startsWith(l.category.toLowerCase());
        await go(page, 'All categories', offers(isCategory));
        await go(page, isCategory, offers(isLevel));
      }
      await go(page, isLevel, asksAQuestion);
      const round = await playThroughTree(page);
      assert.equal(round.kinds.length, 8, l.level + ': ' + JSON.stringify(round));
      const last = round.roundScores[round.roundScores.length - 1];
      assert.match(round.score, new RegExp('^Score: +' + last + ' / '), l.level + ': the score panel says what the last result said');
      // Back to the levels: "Menu", or after a round that unlocked a level, its panel's way there.
      if (named(await axTree(page), 'Play again')) await activate(page, await waitButton(page, 'Menu'));
      else {
        await activate(page, await waitButton(page, 'Next'));
        await activate(page, await waitButton(page, 'To the levels'));
      }
    }
  });

  test('the live region reads the question with its kind, then the verdict and the explanation', async () => {
    const page = await h.openPage(browser, server.url);
    await activate(page, await waitButton(page, 'PLAY'));
    await activate(page, await waitButton(page, (name) => name.includes('Warm-up')));
    let right = null, wrong = null;
    const until = Date.now() + 200000;
    while (!(right && wrong) && Date.now() < until) {
      await h.sleep(300);
      const tree = await axTree(page);
      const offered = buttons(tree).filter((b) => !b.disabled);
      const close = offered.find((b) => b.name === 'Close the advertisement');
      const next = offered.find((b) => isNext(b.name));
      if (close || next) { await activate(page, close || next); continue; }
      // A round may hold fewer than two true-or-false questions: the next round goes on looking.
      const again = named(tree, 'Play again') || named(tree, 'Next');
      if (again && tree.find((n) => /^Score: /.test(n.name))) { await activate(page, again); await h.sleep(800); continue; }
      const toLevels = named(tree, 'To the levels');
      if (toLevels) { await activate(page, toLevels); await activate(page, await waitButton(page, (name) => name.includes('Warm-up'))); continue; }
      const heading = tree.find((n) => n.role === 'heading' && /^(True or false|Which came first|Choose the answer|Put these in order|Name the picture): /.test(n.name));
      if (!heading) continue;
      const before = (await announcements(page)).length;
      let q = null, pressRight = true;
      if (heading.name.startsWith('True or false: ')) {
        // One answered rightly, one wrongly.
        q = content.tf.find((c) => 'True or false: ' + c.question === heading.name);
        pressRight = !right;
        const say = (q.answer.correctAnswer === true) === pressRight ? 'TRUE' : 'FALSE';
        await untilVerdict(page, before, async () => activate(page, await waitButton(page, say, 2000)));
      } else {
        await untilVerdict(page, before, async () => answerFromTree(page, await axTree(page)));
      }
      if (!q) continue;
      const said = (await announcements(page)).slice(before);
      if (pressRight) right = { said, q }; else wrong = { said, q };
    }
    assert.ok(right && wrong, 'two true-or-false questions in the round');
    // The verdict first, then the explanation where the question has one.
    assert.equal(right.said[0], 'Correct!', JSON.stringify(right.said));
    assert.equal(wrong.said[0], 'Wrong!', JSON.stringify(wrong.said));
    for (const r of [right, wrong])
      if (r.q.explanation && r === right) assert.equal(r.said[1], 'Did you know? ' + r.q.explanation, JSON.stringify(r.said));
    // Each question was announced, with its kind, when it appeared.
    const all = await announcements(page);
    for (const r of [right, wrong]) assert.ok(all.includes('True or false: ' + r.q.question), JSON.stringify(all));
  });
  test('DOM focus and the focus ring follow each other, and Enter on a focused button presses it once', async () => {
    const page = await h.openPage(browser, server.url);
    await waitButton(page, 'PLAY');
    await h.waitStill(page, 700);
    const focusedName = () => page.evaluate(() => (document.activeElement && document.activeElement.closest('#accessible') ? document.activeElement.textContent : null));
    const ringOn = async () => (await h.shown(page)).find((e) => e.name === 'Ring');
    // The ring's keys move the DOM focus: after each Tab the focused element lies where the ring is.
    const focusUnderRing = async () => {
      const ring = await ringOn();
      if (!ring) return false;
      const c = await h.toPage(page, ring.x + ring.w / 2, ring.y + ring.h / 2);
      return page.evaluate((x, y) => {
        const a = document.activeElement;
        if (!a || !a.closest('#accessible')) return false;
        const r = a.getBoundingClientRect();
        return Math.abs(r.left + r.width / 2 - x) < 3 && Math.abs(r.top + r.height / 2 - y) < 3;
      }, c.x, c.y);
    };
    const seen = new Set();
    for (let tab = 0; tab < 3; tab++) {
      const before = await focusedName();
      await page.page.keyboard.press('Tab');
      let ok = false;
      for (let i = 0; i < 50 && !(ok = (await focusedName()) !== before && (await focusUnderRing())); i++) await h.sleep(100);
      assert.ok(ok, 'after Tab ' + (tab + 1) + ' the DOM focus is on the ringed button');
      seen.add(await focusedName());
    }
    assert.equal(seen.size, 3, 'each Tab moved on: ' + [...seen].join(', '));
    // DOM focus moves the ring: onto the sound switch, drawn over it.
    await page.evaluate(() => Array.from(document.querySelectorAll('#accessible button')).find((b) => b.textContent === 'Sound on').focus());
    const sound = (await h.shown(page)).find((e) => e.name === 'SoundButton');
    const ringOnSound = async () => {
      const ring = await ringOn();
      return ring && Math.abs(ring.x + ring.w / 2 - (sound.x + sound.w / 2)) < 2 && Math.abs(ring.y + ring.h / 2 - (sound.y + sound.h / 2)) < 2;
    };
    let on = false;
    for (let i = 0; i < 50 && !(on = await ringOnSound()); i++) await h.sleep(100);
    assert.ok(on, 'the ring is on the sound switch');
    // Enter goes through the game's key path: one press, so the switch turns off and stays off.
    await page.page.keyboard.press('Enter');
    await h.sleep(800);
    assert.ok(named(await axTree(page), 'Sound off'), 'one press of Enter switched the sound off');
    assert.equal(await focusedName(), 'Sound off');
    await page.page.keyboard.press(' ');
    await h.sleep(800);
    assert.ok(named(await axTree(page), 'Sound on'), 'Space pressed it once more');
  });
});

// Plays the shown round in the page the way a person would: reads the question on screen, looks up
// its answer in the shipped content, and answers with real taps (and finger drags for the event
// cards). Picture-naming questions are given up on, since the picture is not read here.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const CONTENT = path.join(__dirname, '..', '..', 'assets', 'content');
const load = (name) => JSON.parse(fs.readFileSync(path.join(CONTENT, name + '.json'), 'utf8')).questions;
const content = {
  tf: [...load('textTrueFalseQuestions'), ...load('imageTrueFalseQuestions')],
  abcd: [...load('textAbcdQuestions'), ...load('imageTextAbcdQuestions')],
  pick: load('pickEarliestQuestions'),
  arrange: load('arrangeEventsQuestions'),
  guess: load('imageGuessQuestions'),
};

const texts = (els) => els.filter((e) => e.text !== null).map((e) => e.text);
const inside = (els, parent) => els.filter((e) => e.path.startsWith(parent.path + '/'));

// Answers the question on screen; returns what kind it was, or null when none is shown.
async function answerShown(page, log) {
  const els = await h.shown(page);
  const panel = (name) => h.find(els, (e) => e.depth === 1 && e.name === name)[0];
  let p;
  if ((p = panel('TextTrueFalse') || panel('ImageTrueFalse'))) {
    const all = texts(inside(els, p));
    const q = content.tf.find((c) => all.includes(c.question));
    const button = h.find(inside(els, p), q && q.answer.correctAnswer === false ? 'FalseButton' : 'TrueButton')[0];
    if (!button) return null;  // still coming in
    await h.touchTap(page, button);
    return 'true-false';
  }
  if ((p = panel('PickEarliest'))) {
    const all = texts(inside(els, p));
    const q = content.pick.find((c) => all.includes(c.answer.event1) && all.includes(c.answer.event2));
    const want = q ? (q.answer.correctAnswer === 0 ? q.answer.event1 : q.answer.event2) : null;
    const label = inside(els, p).find((e) => e.text === want) || h.find(inside(els, p), 'Button1Text')[0];
    if (!label) return null;
    await h.touchTap(page, label);
    return 'pick-earliest';
  }
  if ((p = panel('TextABCD') || panel('ImageABCD'))) {
    const buttons = h.find(inside(els, p), 'AnswerButton');
    if (buttons.length < 2) return null;
    const shownTexts = buttons.map((b) => texts(inside(els, b)).join(' '));
    const q = content.abcd.find((c) => c.answer.answers.every((a) => shownTexts.some((t) => t.includes(a))) &&
                                       (p.name === 'ImageABCD' || texts(inside(els, p)).includes(c.question)));
    const want = q ? q.answer.answers[q.answer.correctAnswer] : null;
    const i = Math.max(0, shownTexts.findIndex((t) => t.includes(want)));
    await h.touchTap(page, buttons[i]);
    return 'four-answers';
  }
  if ((p = panel('ArrangeEvents'))) {
    return (await arrange(page, els, p, log)) === null ? null : 'arrange-events';
  }
  if ((p = panel('ImageGuess'))) {
    return (await guess(page, els, p, log)) === null ? null : 'image-guess';
  }
  if (log) log(await page.evaluate(() => Module.trivium.shownTree()));
  return null;
}

// Types the picture's name with the letter buttons when the letters on offer fit one answer of the
// content; otherwise gives up.
async function guess(page, els, p, log) {
  const open = h.find(inside(els, p), 'GiveUpConfirmButton')[0];
  if (open) {
    await h.sleep(500);
    await h.touchTap(page, open);
    return;
  }
  const slots = h.find(inside(els, p), 'AnswerSlot').length;
  if (!slots || !h.find(inside(els, p), 'GiveUpButton').length) return null;
  const letters = h.find(inside(els, p), 'LetterButton').map((b) => ({ b, letter: texts(inside(els, b))[0] }));
  const fits = content.guess.filter((c) => {
    const want = [...c.answer.correctAnswer.toUpperCase().replace(/ /g, '')];
    if (want.length !== slots) return false;
    const pool = letters.map((l) => l.letter);
    return want.every((ch) => { const i = pool.indexOf(ch); if (i < 0) return false; pool.splice(i, 1); return true; });
  });
  if (fits.length === 1) {
    const used = new Set();
    for (const ch of fits[0].answer.correctAnswer.toUpperCase().replace(/ /g, '')) {
      const l = letters.find((x) => x.letter === ch && !used.has(x));
      used.add(l);
      await h.touchTap(page, l.b);
      await h.sleep(150);
    }
    return;
  }
  await h.touchTap(page, h.find(inside(els, p), 'GiveUpButton')[0]);
  // A button that has only just popped in takes no press yet: then the popup does not open, and
  // the next look at the panel tries again.
  const confirm = await h.waitShown(page, 'GiveUpConfirmButton', 2000).catch(() => null);
  if (!confirm) return;
  await h.sleep(500);  // a popup just shown takes no press for a moment, as a player's double tap would
  await h.touchTap(page, confirm);
}

// Drags each event card onto the slot of its place in time, with a finger.
async function arrange(page, els, p, log) {
  const cards = h.find(inside(els, p), (e) => /^AnswerButton\d$/.test(e.name));
  const slots = h.find(inside(els, p), (e) => /^AnswerPlace\d$/.test(e.name));
  if (slots.length < 4 || cards.length < 4) return null;
  const all = texts(inside(els, p));
  const q = content.arrange.find((c) => [1, 2, 3, 4].every((i) => all.includes(c.answer['event' + i])));
  const order = q ? [1, 2, 3, 4].map((i) => q.answer['event' + i]) : [];
  for (let i = 0; i < Math.min(slots.length, 4); i++) {
    const now = await h.shown(page);
    const card = inside(now, p).find((e) => e.text === order[i]) || cards[i];
    const slot = slots[i];
    await h.touchDrag(page, card, { x: slot.x + slot.w / 2, y: slot.y + slot.h / 2 });
    await h.sleep(400);
  }
}

module.exports = { answerShown, arrange, content };

// Plays from the round's first panel to its score panel; returns the kinds answered, in order,
// whether a hint was bought, and whether it stopped early. `buyHint`: buy one hint on the first
// four-answer panel; `stopWhen(shownElements)`: stop, unanswered, at the first screen it accepts.
async function playRound(page, { buyHint = false, stopWhen = null, log } = {}) {
  const kinds = [];
  let hintBought = false;
  // The kind of the question answered last, counted once its verdict shows: a tap that came too
  // soon after a button appeared is ignored, and the question is then answered again.
  let answered = null;
  const until = Date.now() + 240000;
  while (Date.now() < until) {
    await h.sleep(400);
    const els = await h.shown(page);
    const one = (name) => h.find(els, name)[0];
    if (one('AdCloseButton')) { await h.touchTap(page, one('AdCloseButton')); continue; }
    if (one('ScoreArea')) return { kinds, hintBought, stopped: false };
    if (stopWhen && stopWhen(els)) return { kinds, hintBought, stopped: true };
    if (one('AnswerResult')) {
      if (answered) { kinds.push(answered); answered = null; }
      const next = one('NextButton');
      if (next) { await h.touchTap(page, next); await h.sleep(600); }
      continue;
    }
    if (buyHint && !hintBought && (one('TextABCD') || one('ImageABCD')) && one('answerButtonParent')) {
      const hint = h.find(els, (e) => e.name === 'HintButton' && e.depth === 2)[0];
      const before = h.find(els, 'AnswerButton').length;
      if (hint && before >= 4) {
        // The hint is bought at once and takes one wrong answer away.
        await h.touchTap(page, hint);
        await h.sleep(900);
        hintBought = h.find(await h.shown(page), 'AnswerButton').length === before - 1;
        if (!hintBought && log) log(await page.evaluate(() => Module.trivium.shownTree()));
        continue;
      }
    }
    const kind = await answerShown(page, null);
    if (kind) { answered = kind; await h.sleep(1200); }
  }
  throw new Error('the round did not end:\n' + (await page.evaluate(() => Module.trivium.shownTree())));
}

module.exports.playRound = playRound;

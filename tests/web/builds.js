// Second builds of a built site, for the tests of updates: the same game with every one of its
// files changed in a way the browser ignores, assembled by the site assembly itself.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const ROOT = path.join(__dirname, '..', '..');

// The build of a site folder: its id and its files with their SHA-256 (as its sw.js lists them).
function buildOf(site) {
  const sw = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const id = /const BUILD = '([0-9a-f]+)'/.exec(sw)[1];
  const first = JSON.parse(/const FIRST = (\{[^}]*\});/.exec(sw)[1]);
  return { id, files: Object.keys(first) };
}

// Every file of a site folder, relative to it, in name order.
function filesIn(site, dir = '') {
  const out = [];
  for (const e of fs.readdirSync(path.join(site, dir), { withFileTypes: true })) {
    const rel = dir ? dir + '/' + e.name : e.name;
    if (e.isDirectory()) out.push(...filesIn(site, rel));
    else out.push(rel);
  }
  return out.sort();
}

// A second build of `site` in a new folder: the game's code, its wasm and its data each changed
// (a comment, a custom section, trailing bytes) and the page's script marked, then assembled.
function secondBuild(site, mark = 'second') {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'trivium-build-'));
  const build = path.join(tmp, 'app'), page = path.join(tmp, 'page'), out = path.join(tmp, 'site');
  fs.mkdirSync(build);
  fs.cpSync(path.join(ROOT, 'engine', 'hosts', 'web', 'page'), page, { recursive: true });
  const game = (ext) => fs.readdirSync(site).find((f) => new RegExp('^trivium\\.[0-9a-f]+\\.' + ext + '$').test(f));
  fs.writeFileSync(path.join(build, 'trivium.js'), fs.readFileSync(path.join(site, game('js')), 'utf8') + '\n// ' + mark + '\n');
  const name = Buffer.from(mark);
  const section = Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]);
  fs.writeFileSync(path.join(build, 'trivium.wasm'), Buffer.concat([fs.readFileSync(path.join(site, game('wasm'))), section]));
  fs.writeFileSync(path.join(build, 'trivium.data'), Buffer.concat([fs.readFileSync(path.join(site, game('data'))), Buffer.alloc(16)]));
  // The list of packs and the packs, under the names the build gives them (the site's carry hashes).
  const unhashed = (f) => f.replace(/\.[0-9a-f]{16}(\.[^.]+)$/, '$1');
  const packs = JSON.parse(fs.readFileSync(path.join(site, fs.readdirSync(site).find((f) => /^packs\.[0-9a-f]+\.json$/.test(f))), 'utf8'));
  for (const part of [packs.code, packs.first, ...(packs.later || [])]) if (part && part.file) part.file = unhashed(part.file);
  for (const pack of packs.later || [])
    fs.writeFileSync(path.join(build, pack.file), fs.readFileSync(path.join(site, fs.readdirSync(site).find((f) => unhashed(f) === pack.file))));
  fs.writeFileSync(path.join(build, 'packs.json'), JSON.stringify(packs));
  fs.appendFileSync(path.join(page, 'start.js'), '// ' + mark + '\n');
  execFileSync('python3', [path.join(ROOT, 'tools', 'site', 'make_site.py'), build, page, out], { stdio: 'ignore' });
  return out;
}

module.exports = { buildOf, filesIn, secondBuild };

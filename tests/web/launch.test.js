// The browser tests with a browser that cannot start: they must fail at once with its reason and
// end, never wait on a server left listening. The limit below only stops a run that hangs.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

test('a browser that exits at once fails the browser tests with its reason, and the run ends', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'trivium-browser-'));
  const browser = path.join(dir, 'chromium');
  fs.writeFileSync(browser, '#!/bin/sh\necho "no display for this browser" >&2\nexit 3\n', { mode: 0o755 });
  const env = { ...process.env, CHROMIUM: browser };
  delete env.NODE_TEST_CONTEXT;  // a run of its own, not a child reporting to this one
  env.TRIVIUM_ENGINES = 'chromium';  // the one engine given a browser that cannot start
  const run = spawnSync(process.execPath, ['--test', path.join(__dirname, 'web.test.js')],
                        { env, encoding: 'utf8', timeout: 60000 });
  fs.rmSync(dir, { recursive: true, force: true });
  assert.equal(run.signal, null, 'the run hung and was stopped:\n' + run.stdout + run.stderr);
  assert.notEqual(run.status, 0, run.stdout);
  assert.match(run.stdout, new RegExp('the browser ' + browser + ' did not start: .*\\n.*no display for this browser'));
  assert.doesNotMatch(run.stdout, /# pass [1-9]/, 'a test passed without a browser');
});

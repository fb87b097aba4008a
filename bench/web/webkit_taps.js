// WebKit sessions that open the game and tap PLAY with a W3C touch action (which WebKitGTK's
// driver delivers as mouse events), counting the web process's crashes in the driver's log.
//   node bench/web/webkit_taps.js SITE_DIR...
'use strict';
const h = require(require('node:path').join(__dirname, '..', '..', 'tests', 'web', 'harness.js'));
(async () => {
  for (const site of process.argv.slice(2)) {
    const server = await new h.SiteServer(site).start();
    let crashes = 0, fine = 0;
    for (let i = 0; i < 6; i++) {
      const b = await h.launch('webkit');
      try {
        const p = await h.openPage(b, server.url);
        await h.sleep(1500);
        const el = await h.waitShown(p, 'StartButton');
        const c = await h.centreOf(p, el);
        const send = (type) => p.cmd('POST', '/actions', { actions: [{ type: 'pointer', id: 'f', parameters: { pointerType: type }, actions: [
          { type: 'pointerMove', x: Math.round(c.x), y: Math.round(c.y), duration: 0 }, { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 50 }, { type: 'pointerUp', button: 0 }] }] });
        await send('touch');
        await h.waitShown(p, (e) => e.text === 'Warm-up', 8000);
        fine++;
      } catch (e) { console.log('  session ' + i + ': ' + e.message.split('\n')[0]); }
      const log = b.log.join('');
      if (/CRASHED/.test(log)) crashes++;
      await b.close();
    }
    console.log(site + ': ' + fine + ' of 6 reached the level list, ' + crashes + ' WebProcess crashes');
    await server.stop();
  }
})().catch((e) => { console.error(e); process.exit(1); });

// Keeps this build of the game for offline play, and serves nothing but this build. It installs
// only once every file the first frame needs has come whole and is this build's own (each is
// checked against its SHA-256), so a site caught in the middle of a copy is tried again at the
// next start instead of being kept half old, half new. Later files (fetched after the first frame)
// are added as they arrive, checked the same way. A new build takes over when no page of the old
// one is open.
'use strict';
const BUILD = '@BUILD@';
// Address relative to this script -> SHA-256 of its bytes.
const FIRST = @FIRST@;
const LATER = @LATER@;
const CACHE = 'trivium-' + BUILD;
const scope = new URL('./', self.location.href);
const listed = new Map(Object.entries(Object.assign({}, FIRST, LATER)).map(([file, digest]) => [new URL(file, scope).href, digest]));

async function sha256(buffer) {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file from the network, if its bytes are this build's; else an error naming it.
async function fetchOwn(url) {
  // Revalidated: an unchanged file comes from the HTTP cache, a changed one is never taken stale.
  const response = await fetch(new Request(url, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
  const digest = await sha256(await response.clone().arrayBuffer());
  if (digest !== listed.get(url)) throw new Error(url + ' is not a file of build ' + BUILD);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const urls = Object.keys(FIRST).map((file) => new URL(file, scope).href);
    // All or nothing: a cache holds only a whole first frame.
    const responses = await Promise.all(urls.map(fetchOwn)).catch(async (e) => {
      await caches.delete(CACHE);
      throw e;
    });
    const cache = await caches.open(CACHE);
    await Promise.all(urls.map((url, i) => cache.put(url, responses[i])));
    // The later packs too where they can be had now (the page fetched them before it registered
    // this worker, so they come from the browser's cache); one not had is kept when next asked for.
    await Promise.all(Object.keys(LATER).map(async (file) => {
      const url = new URL(file, scope).href;
      try { await cache.put(url, await fetchOwn(url)); } catch (e) { /* fetched when the page asks */ }
    }));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('trivium-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// A listed file from the cache, else (a later file not yet kept) from the network once checked.
async function own(url) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(url);
  if (hit) return hit;
  try {
    const response = await fetchOwn(url);
    await cache.put(url, response.clone());
    return response;
  } catch (e) {
    return Response.error();
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, with or without a query (?script=...), is this build's page.
  if (request.mode === 'navigate' && url.href.split('?')[0] === scope.href) {
    event.respondWith(caches.match(scope.href, { cacheName: CACHE }).then((hit) => hit || fetch(request)));
    return;
  }
  url.search = '';
  if (listed.has(url.href)) event.respondWith(own(url.href));
  // Anything else (a script for the runner) is the site's own business.
});

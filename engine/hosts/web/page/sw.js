// Keeps every file of this version of the game, so it loads and plays with no network. A new
// version installs in the background and takes over only when no page of the old one is open.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'trivium-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    // Revalidated, not fetched anew: what the page has just loaded comes from the HTTP cache when
    // the server says it is unchanged, and a changed file is never taken stale.
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('trivium-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself answers with or without a query (?script=...).
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(page ? './' : request, { ignoreSearch: page }))
    .then((hit) => hit || fetch(request)));
});

// The page's service worker: keeps the game and every pack the page has downloaded in a cache of
// this build's own, so that a visit without a network plays what was played before. The build
// stamps the version and the game's files in (tools/web/finish_page.py): a new build is a new
// worker, which fills its own cache when it installs and, once it takes over (when no tab of the
// old one is open any more), deletes the caches of every build before it.
'use strict';

const CACHE = 'holdshort-@VERSION@';
const GAME = @FILES@; // relative to the worker

self.addEventListener('install', (event) => {
  // revalidated against the browser's cache: a first visit has just downloaded them
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(GAME)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('holdshort-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// This build's cache, or null once a newer build's worker has taken over and deleted it (an old
// worker still running for a moment must not make it again).
const current = () => !self.serviceWorker || self.registration.active === self.serviceWorker;
const ownCache = async () => (current() && (await caches.has(CACHE)) ? caches.open(CACHE) : null);

// The page names the packs it has (some may have come before this worker took over).
self.addEventListener('message', (event) => {
  if (event.data && event.data.keep) {
    event.waitUntil(ownCache().then(async (cache) => {
      for (const url of cache ? event.data.keep : []) {
        if (!(await cache.match(url))) await cache.add(url).catch(() => {});
      }
    }));
  }
});

const isPack = (url) => url.pathname.includes('/packs/') && url.pathname.endsWith('.hpack');

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    // the page's address carries its controls (?scene=CYBW): the page is the same
    const kept = await caches.match(request, {cacheName: CACHE, ignoreSearch: request.mode === 'navigate'});
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok && isPack(url)) {
      const copy = response.clone();
      event.waitUntil(ownCache().then((cache) => cache && cache.put(request, copy)));
    }
    return response;
  })());
});

// The page's service worker (built as sw.js beside the page, with this build's
// version and files filled in). It keeps the build's files in a cache named
// after the version, so that after the first visit the game starts with the
// network off; a new build brings a new sw.js, whose cache replaces the old.
//
// The page registers it once the game is running, when the browser's own
// cache already holds every file: filling this cache then costs a
// revalidation per file, not a second download.
'use strict';

const VERSION = '@KEYHOUSE_PAGE_VERSION@';
const FILES = @KEYHOUSE_PAGE_FILES@;
const CACHE = 'keyhouse-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('keyhouse-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself under any query (?scene=..., ?autoplay) is the one cached page.
  const key = request.mode === 'navigate' ? new URL('./', self.location.href).href : request;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(key, { ignoreVary: true }))
      .then((hit) => hit || fetch(request)));
});

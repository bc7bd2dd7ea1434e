// The browser game's service worker: sw.js, made from this file by the build
// (main/web/stamp_site.js), which writes in the site's version and the files to keep. It keeps
// the whole site of its version in a cache of that version's name when it is installed, and
// whatever else the page fetches from the site (the coach's table) once fetched, so that the
// game starts and plays without the network after the first visit. A new version installs beside
// the one in use and waits: the page takes it when it next starts (never while it plays), and
// the new version's activation deletes the caches of the others.
'use strict';

const version = '__SITE_VERSION__';
const kept = __SITE_FILES__;

// Caches are the origin's, shared by every site on it: the names say whose they are.
const scope = self.registration.scope;
const prefix = `yatzy ${new URL(scope).pathname} `;
const cacheName = prefix + version;
const page = new URL('index.html', scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Past any HTTP cache: the files of this version as the server has them now.
    await cache.addAll(kept.map((file) => new Request(new URL(file, scope), { cache: 'reload' })));
    // What an older version had kept once fetched (the coach's table), fetched again for this
    // one while the network is there; what cannot be fetched now is fetched when next asked for.
    const keptUrls = new Set(kept.map((file) => new URL(file, scope).href));
    for (const name of await caches.keys()) {
      if (!name.startsWith(prefix) || name === cacheName) {
        continue;
      }
      const older = await caches.open(name);
      for (const request of await older.keys()) {
        if (keptUrls.has(request.url) || await cache.match(request.url)) {
          continue;
        }
        try {
          await cache.add(new Request(request.url, { cache: 'reload' }));
        } catch {
          // offline or gone: left to the first fetch
        }
      }
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(prefix) && name !== cacheName) {
        await caches.delete(name);
      }
    }
    await self.clients.claim(); // the page of a first visit, too
  })());
});

// "take-over" from a page that is starting while this version waits: it takes over at once
// unless another tab of the game is open (whose match would change version under it); the answer
// goes back on the message's port.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over') {
    return;
  }
  // Every tab of the site, those of the version in use too (this one controls none yet).
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true })
    .then((tabs) => {
      const alone = tabs.length <= 1;
      if (event.ports[0]) {
        event.ports[0].postMessage(alone ? 'taking-over' : 'waiting');
      }
      if (alone) {
        // Not waited for: the activation it starts waits for this event to end.
        self.skipWaiting();
      }
    }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope) || request.headers.has('range')) {
    return; // the network's, as without this worker
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The game's page under its folder's own address too, with any query.
    const bare = new URL(request.url);
    bare.search = '';
    bare.hash = '';
    const found = bare.href === scope || bare.href === page
      ? await cache.match(page)
      : await cache.match(request);
    if (found) {
      return found;
    }
    const response = await fetch(request);
    if (response.status === 200 && response.type === 'basic') {
      await cache.put(request, response.clone());
    }
    return response;
  })());
});

// The page's service worker: keeps every file of one release of the site in
// one cache, so that the game starts and plays without a network once it has
// been visited, installed or not. The build (cmake/WebServiceWorker.cmake)
// writes in the release and each file's SHA-256: a new release is a new
// worker, which the browser fetches in the background and installs beside
// the one in use. The page lets it take over only once the page has all it
// needs, so a run never changes release; the next start is the new one's,
// and its cache is the only one left.
'use strict';

const RELEASE = '@TALMETH_RELEASE@';
// Every file of the site but this one, with its SHA-256.
const FILES = @TALMETH_FILES@;

// Caches are the origin's: the prefix keeps this site's apart from another
// site, or another copy of this one, under the same host.
const SCOPE = self.registration.scope;
const CACHE_PREFIX = `talmeth ${SCOPE} `;
const CACHE = CACHE_PREFIX + RELEASE;
const SUMS = new Map(FILES);

const hex = (buffer) => [...new Uint8Array(buffer)]
  .map((byte) => byte.toString(16).padStart(2, '0')).join('');

// A file of the release from the server, and only if it is the very file
// the release names: the worker keeps no code or content that was not
// built with it, whatever a server or a cache on the way hands out.
async function fetchChecked([name, sum]) {
  const response = await fetch(new Request(new URL(name, SCOPE), {
    cache: 'no-cache', credentials: 'same-origin', redirect: 'error',
  }));
  if (!response.ok || response.type !== 'basic') {
    throw new Error(`${name}: answered ${response.status} (${response.type})`);
  }
  const bytes = await response.arrayBuffer();
  const got = hex(await crypto.subtle.digest('SHA-256', bytes));
  if (got !== sum) {
    throw new Error(`${name} is not the file of release ${RELEASE}`);
  }
  // Its type only: the body is already decoded, and a streamed compile of
  // the code needs application/wasm.
  const type = response.headers.get('Content-Type');
  return new Response(bytes, { headers: type ? { 'Content-Type': type } : {} });
}

// All files or none: a release with a file missing would not start offline.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(fetchChecked));
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(([name], index) => cache.put(name, responses[index])));
  })());
});

// Once this release is the one in use, the older ones go.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CACHE_PREFIX) && name !== CACHE) {
        await caches.delete(name);
      }
    }
  })());
});

// The page asks this once it runs whole on the release before.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') {
    self.skipWaiting();
  }
});

// The release's own files come from its cache, the page's address standing
// for index.html; anything else (another site, another folder, a request
// that is not a plain read) goes to the network as it would without a
// worker.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') {
    return;
  }
  const url = new URL(request.url);
  const address = url.origin + url.pathname;
  if (url.origin !== self.location.origin || !address.startsWith(SCOPE)) {
    return;
  }
  const name = address === SCOPE ? 'index.html' : address.slice(SCOPE.length);
  if (!SUMS.has(name)) {
    return;
  }
  event.respondWith((async () => {
    const kept = await (await caches.open(CACHE)).match(name);
    return kept || fetch(request);
  })());
});

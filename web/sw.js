// The page's service worker: it keeps every file of the page in a cache of its build, so
// after one visit the game starts and plays with no network. The large icons, which only
// an installing browser asks for, are kept the first time they are asked for instead of
// fetched ahead. scripts/web-assets writes the build's version and file lists into the
// three lines below.
const VERSION = 'unbuilt';
const FILES = ['./'];
const LATER = [];

const CACHE = `pyramid-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

// A new build's worker drops the caches of the builds before it.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith('pyramid-') && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// Cache first; the page itself is one file whatever its parameters (?seed=…, ?deal=…).
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const cached = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
      if (cached) return cached;
      const response = await fetch(request);
      const path = new URL(request.url).pathname;
      if (response.ok && LATER.some((file) => path.endsWith(`/${file}`)))
        await cache.put(request, response.clone());
      return response;
    }),
  );
});

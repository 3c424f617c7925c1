// Keeps the game on the phone: every file of the site is stored at the first visit, so a later
// visit starts with the network gone. Online, the network answers first (a new build is picked
// up at once) and the stored copy is refreshed; offline, the stored copy answers.
const STORE = 'stovenic-site';
const SITE = ['./', 'index.html', 'stovenic.js', 'stovenic.wasm', 'stovenic.data',
              'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(STORE).then((store) => store.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // A room's QR code is of that room only: not worth keeping.
  if (url.pathname.startsWith('/qr/')) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(STORE).then((store) => store.put(request, copy));
        }
        return response;
      })
      .catch(() =>
        caches.match(request, { ignoreSearch: true }).then(
          (stored) => stored || (request.mode === 'navigate' ? caches.match('./') : Response.error()))),
  );
});

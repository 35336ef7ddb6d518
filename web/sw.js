// Keeps the page's folder in the browser's cache so that FRONDEL plays offline after the first
// visit. Each request is answered from the cache at once and refreshed from the server behind it,
// so a new build is played from the next visit on.
'use strict';

const cacheName = 'frondel';
const files = ['./', 'index.html', 'page.js', 'frondel.css', 'frondel.js', 'frondel.wasm',
    'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) {
        return;
    }
    event.respondWith(caches.open(cacheName).then(async (cache) => {
        const cached = await cache.match(event.request, { ignoreSearch: true });
        const fresh = fetch(event.request).then((response) => {
            if (response.ok) {
                cache.put(event.request, response.clone());
            }
            return response;
        });
        if (cached) {
            fresh.catch(() => {});
            return cached;
        }
        return fresh;
    }));
});

// Keeps the page's folder in the browser's cache so that FRONDEL plays offline after the first
// visit. Each build is one set, cached under its own name, all its files or none: a download that
// fails leaves the last whole set in use, so the page never mixes one build's program with
// another's. The build writes its version below.
'use strict';

const version = '@SITE_VERSION@';
const cacheName = `frondel-${version}`;
const files = ['./', 'index.html', 'page.js', 'frondel.css', 'frondel.js', 'frondel.wasm',
    'frondel-keys.js', 'frondel-keys.wasm', 'manifest.webmanifest', 'icon.svg'];

// All from the server, not from the browser's HTTP cache, which may hold the last build's; the
// install fails, and the worker before it stays, unless every file came.
self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const responses = await Promise.all(files.map(async (file) => {
            const response = await fetch(file, { cache: 'no-store' });
            if (!response.ok) {
                throw new Error(`${file}: ${response.status}`);
            }
            return [file, response];
        }));
        await caches.delete(cacheName);
        const cache = await caches.open(cacheName);
        await Promise.all(responses.map(([file, response]) => cache.put(file, response)));
    })());
});

// The new set takes over once no page plays from the last one (a page that started with one
// build's program fetches its other files from the same set), and the older sets go.
self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name !== cacheName && name.startsWith('frondel')) {
                await caches.delete(name);
            }
        }
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) {
        return;
    }
    event.respondWith((async () => {
        const cache = await caches.open(cacheName);
        const cached = await cache.match(event.request, { ignoreSearch: true });
        return cached || fetch(event.request);
    })());
});

// A static server for the page's folder on 127.0.0.1, as any static host would serve it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.gz': 'application/gzip',
};

// Resolves to { url, close() } once listening on a free port (or `port`). A name in `failures`
// (such as '/frondel.wasm', with a count) is answered 500 that many times, as by a deployment
// half done.
export function serve(folder, port = 0, failures = new Map()) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        if (failures.get(name) > 0) {
            failures.set(name, failures.get(name) - 1);
            response.writeHead(500).end();
            return;
        }
        const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
        if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(port, '127.0.0.1', () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}`,
                close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
            });
        });
    });
}

// node serve.mjs FOLDER [PORT]: serves until stopped, printing the address.
if (import.meta.url === `file://${process.argv[1]}`) {
    const { url } = await serve(process.argv[2], Number(process.argv[3] || 0));
    console.log(`FRONDEL at ${url}/`);
}

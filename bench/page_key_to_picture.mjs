// How long the page takes from a key to the picture it changes, for one site or several in
// turn: a replay watched and paused, then Right and Left typed in turn (each a seek of ten
// seconds, which redraws the picture), each timed from its keydown on the page's main thread to
// the first frondel.shown() that differs. The same measure for every build, whichever thread
// the game runs on; the polling of shown() itself (a copy of the canvas) is part of each figure.
//
// Not a test. Usage: node bench/page_key_to_picture.mjs BUILD KEYS SITE [SITE...]
//   e.g. node bench/page_key_to_picture.mjs build 40 before/site build-web/site
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch } from '../tests/web/browsers.mjs';
import { serve } from '../tests/web/serve.mjs';

const [build, keysText, ...sites] = process.argv.slice(2);
if (sites.length === 0 || !(Number(keysText) > 0)) {
    console.error('usage: node bench/page_key_to_picture.mjs BUILD KEYS SITE [SITE...]');
    process.exit(2);
}
const keys = Number(keysText);
const pollNs = 650_000;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// In the page: the keys typed in turn and the time each took to change what the canvas shows.
async function timeKeys(count) {
    const signature = async () => {
        const { data } = await window.frondel.shown();
        let hash = 0;
        for (let at = 0; at < data.length; at += 4) {
            hash = (hash * 31 + data[at] + data[at + 1] * 7 + data[at + 2] * 13) | 0;
        }
        return hash;
    };
    const type = (type, code, key) => document.dispatchEvent(new KeyboardEvent(type, { code, key, bubbles: true }));
    const times = [];
    for (let typed = 0; typed < count; ++typed) {
        await new Promise((resolve) => setTimeout(resolve, 150));
        const [code, key] = typed % 2 === 0 ? ['ArrowRight', 'ArrowRight'] : ['ArrowLeft', 'ArrowLeft'];
        const before = await signature();
        const from = performance.now();
        type('keydown', code, key);
        type('keyup', code, key);
        while (await signature() === before) {
            if (performance.now() - from > 2000) {
                throw new Error('the picture did not change');
            }
        }
        times.push(performance.now() - from);
    }
    return times;
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'frondel-bench-'));
const replayFile = path.join(work, 'autoplayed.replay');
execFileSync(path.join(build, 'bench', 'frondel_pace_tool'),
    ['make-replay', String(Math.floor((120 * 1e9) / pollNs)), replayFile]);
const packed = zlib.deflateRawSync(fs.readFileSync(replayFile)).toString('base64url');
const servers = await Promise.all(sites.map((site) => serve(site)));
const launched = await launch('chrome');
try {
    for (const [index, server] of servers.entries()) {
        const page = await launched.browser.newPage();
        // A small picture: the copies of the canvas that the polling takes stay cheap.
        await page.setViewport({ width: 480, height: 600 });
        await page.goto(`${server.url}/#replay=${packed}`);
        await page.waitForFunction(() => window.frondel !== undefined);
        await page.waitForFunction(() => window.frondel.progress() >= 60, { polling: 100 });
        await page.keyboard.press(' ');  // the viewer's pause: only the keys change the picture
        await page.waitForFunction(() => document.getElementById('overlay').textContent === 'PAUSED');
        const times = await page.evaluate(timeKeys, keys);
        await page.close();
        const sorted = [...times].sort((a, b) => a - b);
        console.log(`${sites[index]}: ${keys} keys, key to picture median ${median(times).toFixed(1)} ms, ` +
            `quartiles ${sorted[Math.floor(keys / 4)].toFixed(1)} to ${sorted[Math.floor((keys * 3) / 4)].toFixed(1)}, ` +
            `load average ${os.loadavg()[0].toFixed(1)}`);
    }
} finally {
    await launched.close();
    await Promise.all(servers.map((server) => server.close()));
    fs.rmSync(work, { recursive: true });
}

// The page in the machine's headless Chromium, served from 127.0.0.1, checked against the native
// program: the same title, a game typed in the page replayed natively to the same end and
// picture, replays watched by dropping them or opening a link, a hidden tab that pauses.
//
// Usage: node --test page.test.mjs   with FRONDEL_SITE (build-web/site), FRONDEL_NATIVE (the
// native frondel), FRONDEL_REPLAYS (tests/replays) and, optionally, FRONDEL_SHOTS (a folder for
// screenshots to look at) and CHROMIUM (/usr/bin/chromium).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, test } from 'node:test';
import zlib from 'node:zlib';

import { KnownDevices } from 'puppeteer-core';

import { launch, watchRequests } from './browsers.mjs';
import { serve } from './serve.mjs';

const site = process.env.FRONDEL_SITE;
const native = process.env.FRONDEL_NATIVE;
const replays = process.env.FRONDEL_REPLAYS;
const shots = process.env.FRONDEL_SHOTS;
const engine = process.env.FRONDEL_BROWSER || 'chrome';
const clock = 734112;

let server;
let launched;
let browser;

before(async () => {
    server = await serve(site);
    launched = await launch(engine);
    browser = launched.browser;
});

after(async () => {
    await launched?.close();
    await server?.close();
});

// No test lets anything leave 127.0.0.1, neither the page nor the browser around it.
afterEach(() => {
    assert.deepEqual(launched.outside.splice(0), [], 'requests that left 127.0.0.1');
});

async function newPage() {
    const page = await browser.newPage();
    watchRequests(page, launched.outside);
    return page;
}

// The RGB rows of a PNG: 8-bit RGB, any of the five row filters.
function pngRgb(file) {
    const data = fs.readFileSync(file);
    let at = 8;
    let width = 0;
    let height = 0;
    const idat = [];
    while (at < data.length) {
        const length = data.readUInt32BE(at);
        const kind = data.toString('latin1', at + 4, at + 8);
        const body = data.subarray(at + 8, at + 8 + length);
        if (kind === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            assert.deepEqual([...body.subarray(8, 10)], [8, 2], 'an 8-bit RGB picture');
        } else if (kind === 'IDAT') {
            idat.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * 3;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let x = 0; x < stride; ++x) {
            const byte = raw[y * (stride + 1) + 1 + x];
            const left = x >= 3 ? rows[y * stride + x - 3] : 0;
            const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const corner = x >= 3 && y > 0 ? rows[(y - 1) * stride + x - 3] : 0;
            const guess = left + up - corner;
            const nearest = [left, up, corner].reduce((best, candidate) =>
                Math.abs(guess - candidate) < Math.abs(guess - best) ? candidate : best);
            const predicted = [0, left, up, (left + up) >> 1, nearest][filter];
            rows[y * stride + x] = (byte + predicted) & 0xff;
        }
    }
    return { width, height, rgb: rows };
}

// The native headless run of `replay`: its end object and final picture.
function nativeRun(replay, ...options) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'frondel-web-'));
    try {
        fs.writeFileSync(path.join(folder, 'game.replay'), replay);
        const output = execFileSync(native, ['--headless', '--play', path.join(folder, 'game.replay'),
            '--final-screenshot', path.join(folder, 'end.png'), ...options], { encoding: 'utf8' });
        return { end: JSON.parse(output), picture: pngRgb(path.join(folder, 'end.png')) };
    } finally {
        fs.rmSync(folder, { recursive: true });
    }
}

// The page's picture() as RGB rows.
async function pagePicture(page) {
    const rgba = await page.evaluate(() => Array.from(window.frondel.picture().data));
    const rgb = Buffer.alloc((rgba.length / 4) * 3);
    for (let pixel = 0; pixel < rgba.length / 4; ++pixel) {
        rgb[pixel * 3] = rgba[pixel * 4];
        rgb[pixel * 3 + 1] = rgba[pixel * 4 + 1];
        rgb[pixel * 3 + 2] = rgba[pixel * 4 + 2];
        assert.equal(rgba[pixel * 4 + 3], 255);
    }
    return rgb;
}

function pictureHash(rgb) {
    let value = 14695981039346656037n;
    for (const byte of rgb) {
        value = BigInt.asUintN(64, (value ^ BigInt(byte)) * 1099511628211n);
    }
    return `320x200 fnv1a64 ${value.toString(16).padStart(16, '0')}\n`;
}

async function open(address) {
    const page = await newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => {
        if (message.type() === 'error') {
            problems.push(message.text());
        }
    });
    page.problems = problems;
    await page.setViewport({ width: 800, height: 640 });
    await page.goto(address);
    await page.waitForFunction(() => window.frondel !== undefined);
    await page.evaluate(() => window.frondel.ready);
    return page;
}

async function screenshot(page, name) {
    if (shots) {
        fs.mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: path.join(shots, `${name}.png`) });
    }
}

async function endOf(page, timeout = 120_000) {
    await page.waitForFunction(() => window.frondel.end !== null, { timeout, polling: 100 });
    return page.evaluate(() => window.frondel.end);
}

function lastLine(text) {
    return JSON.parse(text.trim().split('\n').at(-1));
}

// The guard itself: a request planted in the page is seen and would fail its test.
test('a request that leaves 127.0.0.1 is caught', async () => {
    const page = await open(`${server.url}/?clock=${clock}`);
    await page.evaluate(() => fetch('http://192.0.2.1/planted', { mode: 'no-cors' }).catch(() => {}));
    const expected = ['the browser asked for http://192.0.2.1/planted',
        'the page asked for http://192.0.2.1/planted'];
    for (let tries = 0; launched.outside.length < expected.length && tries < 200; ++tries) {
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.deepEqual([...launched.outside].sort(), expected);
    launched.outside.length = 0;
    await page.close();
});

test('the title picture is the native title for the same clock', async () => {
    const page = await open(`${server.url}/?clock=${clock}`);
    await screenshot(page, 'title');
    const record = await page.evaluate(() => window.frondel.record());
    assert.equal(record, `frondel-replay 1\nclock ${clock}\n`);
    const title = nativeRun(record, '--max-polls', '0');
    assert.ok((await pagePicture(page)).equals(title.picture.rgb), 'the same title picture');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a game typed in the page replays natively to the same end and picture', async () => {
    const page = await open(`${server.url}/?clock=${clock}`);
    await page.keyboard.press('Space');
    await new Promise((resolve) => setTimeout(resolve, 1500));
    for (const key of ['p', 'p', 'ArrowLeft', 'o', 'ArrowRight']) {
        await page.keyboard.press(key);
        await new Promise((resolve) => setTimeout(resolve, 150));
    }
    await screenshot(page, 'play');
    await page.keyboard.press('i');
    const end = await endOf(page);
    assert.equal(end.reason, 'quit');
    const record = await page.evaluate(() => window.frondel.record());
    assert.match(record, /^key \d+ 112$/m, 'the right arrow typed "p"');
    assert.match(record, /^key \d+ 111$/m, 'the left arrow typed "o"');
    const replayed = nativeRun(record);
    assert.deepEqual(replayed.end, end);
    assert.ok((await pagePicture(page)).equals(replayed.picture.rgb), 'the same final picture');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a replay dropped on the page plays to its native end', async () => {
    const page = await open(`${server.url}/?clock=${clock}`);
    const replay = fs.readFileSync(path.join(replays, 'quit_in_play.replay'), 'utf8');
    const loaded = page.waitForNavigation();
    await page.evaluate((text) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], 'quit_in_play.replay', { type: 'text/plain' }));
        document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    }, replay);
    await loaded;
    await page.waitForFunction(() => window.frondel !== undefined);
    const end = await endOf(page);
    assert.deepEqual(end, lastLine(fs.readFileSync(path.join(replays, 'quit_in_play.events.jsonl'), 'utf8')));
    assert.equal(pictureHash(await pagePicture(page)),
        fs.readFileSync(path.join(replays, 'quit_in_play.picture'), 'utf8'));
    await page.close();
});

test('a shared link plays the replay it carries', async () => {
    // The golden replay with the end item of today's recordings, which the page checks it against.
    const end = lastLine(fs.readFileSync(path.join(replays, 'explosion.events.jsonl'), 'utf8'));
    const replay = fs.readFileSync(path.join(replays, 'explosion.replay'), 'utf8')
        .replace('frondel-replay 1', 'frondel-replay 2') + `end ${end.reason} ${end.poll}\n`;
    const packed = zlib.deflateRawSync(replay).toString('base64url');
    const page = await open(`${server.url}/#replay=${packed}`);
    assert.deepEqual(await endOf(page), end);
    await screenshot(page, 'explosion');
    assert.equal(pictureHash(await pagePicture(page)),
        fs.readFileSync(path.join(replays, 'explosion.picture'), 'utf8'));
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a hidden tab pauses the game, which takes up again where it stopped', async () => {
    const page = await open(`${server.url}/?clock=${clock}`);
    await page.keyboard.press('Space');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const other = await newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden);
    const hidden = await page.evaluate(() => window.frondel.record());
    const before = await pagePicture(page);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await page.keyboard.press('i');  // typed while hidden: dropped
    assert.ok((await pagePicture(page)).equals(before), 'the picture stood still');
    await page.bringToFront();
    await page.waitForFunction(() => !document.hidden);
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.ok(!(await pagePicture(page)).equals(before), 'the game went on');
    assert.equal(await page.evaluate(() => window.frondel.end), null, 'the quit key was dropped');
    assert.equal(await page.evaluate(() => window.frondel.record()), hidden);
    await other.close();
    await page.close();
});

test('the page plays offline after the first visit', async () => {
    const own = await serve(site);
    const page = await open(`${own.url}/?clock=${clock}`);
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        }
    });
    await own.close();
    await page.reload();
    await page.waitForFunction(() => window.frondel !== undefined);
    await page.evaluate(() => window.frondel.ready);
    const title = nativeRun(`frondel-replay 1\nclock ${clock}\n`, '--max-polls', '0');
    assert.ok((await pagePicture(page)).equals(title.picture.rgb), 'the title, with no server');
    await page.close();
});

test('touch buttons show on a phone and steer', async () => {
    const page = await newPage();
    await page.emulate(KnownDevices['Pixel 5']);
    await page.goto(`${server.url}/?clock=${clock}`);
    await page.waitForFunction(() => window.frondel !== undefined);
    await page.evaluate(() => window.frondel.ready);
    assert.ok(await page.$eval('#touch-right', (button) => button.offsetParent !== null), 'shown');
    await page.tap('#touch-start');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await page.tap('#touch-right');
    await page.tap('#touch-left');
    await new Promise((resolve) => setTimeout(resolve, 300));
    await screenshot(page, 'phone');
    const record = await page.evaluate(() => window.frondel.record());
    // A button held longer than the repeat delay (a slow machine) types again, as a held key does.
    assert.match(record, /^clock \d+\nkey \d+ 32\n(key \d+ 112\n)+(key \d+ 111\n)+$/m);
    await page.close();
});

test('touch buttons stay hidden without a touch screen', async () => {
    const page = await open(`${server.url}/?clock=${clock}`);
    assert.equal(await page.$eval('#touch-right', (button) => button.offsetParent), null);
    await page.close();
});

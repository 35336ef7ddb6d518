// What the page tests share: the browser (Chromium, or Firefox with FRONDEL_BROWSER=firefox)
// and the server on 127.0.0.1, the native program's runs and the page's picture to compare.
//
// The environment: FRONDEL_SITE (build-web/site), FRONDEL_NATIVE (the native frondel),
// FRONDEL_REPLAYS (tests/replays) and, optionally, FRONDEL_SHOTS (a folder for screenshots to
// look at), FRONDEL_BROWSER (chrome or firefox), CHROMIUM and FIREFOX (the browsers' programs).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before } from 'node:test';
import zlib from 'node:zlib';

import { launch, watchRequests } from './browsers.mjs';
import { serve } from './serve.mjs';

export const site = process.env.FRONDEL_SITE;
export const native = process.env.FRONDEL_NATIVE;
export const replays = process.env.FRONDEL_REPLAYS;
export const shots = process.env.FRONDEL_SHOTS;
export const engine = process.env.FRONDEL_BROWSER || 'chrome';
export const clock = 734112;

export const session = { server: null, launched: null, browser: null };

// One browser and one server for a file of tests; no test lets anything leave 127.0.0.1,
// neither the page nor the browser around it.
export function useBrowser() {
    before(async () => {
        session.server = await serve(site);
        session.launched = await launch(engine);
        session.browser = session.launched.browser;
    });
    after(async () => {
        await session.launched?.close();
        await session.server?.close();
    });
    afterEach(() => {
        assert.deepEqual(session.launched.outside.splice(0), [], 'requests that left 127.0.0.1');
    });
}

export async function newPage() {
    const page = await session.browser.newPage();
    watchRequests(page, session.launched.outside);
    return page;
}

// The RGB rows of a PNG: 8-bit RGB, any of the five row filters.
export function pngRgb(file) {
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
export function nativeRun(replay, ...options) {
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
export async function pagePicture(page) {
    const rgba = await page.evaluate(async () => Array.from((await window.frondel.picture()).data));
    const rgb = Buffer.alloc((rgba.length / 4) * 3);
    for (let pixel = 0; pixel < rgba.length / 4; ++pixel) {
        rgb[pixel * 3] = rgba[pixel * 4];
        rgb[pixel * 3 + 1] = rgba[pixel * 4 + 1];
        rgb[pixel * 3 + 2] = rgba[pixel * 4 + 2];
        assert.equal(rgba[pixel * 4 + 3], 255);
    }
    return rgb;
}

export function pictureHash(rgb) {
    let value = 14695981039346656037n;
    for (const byte of rgb) {
        value = BigInt.asUintN(64, (value ^ BigInt(byte)) * 1099511628211n);
    }
    return `320x200 fnv1a64 ${value.toString(16).padStart(16, '0')}\n`;
}

export async function open(address) {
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

export async function screenshot(page, name) {
    if (shots) {
        fs.mkdirSync(path.join(shots, engine), { recursive: true });
        await page.screenshot({ path: path.join(shots, engine, `${name}.png`) });
    }
}

export async function endOf(page, timeout = 120_000) {
    await page.waitForFunction(() => window.frondel.end !== null, { timeout, polling: 100 });
    return page.evaluate(() => window.frondel.end);
}

export function lastLine(text) {
    return JSON.parse(text.trim().split('\n').at(-1));
}


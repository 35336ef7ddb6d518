// The page in headless Chromium and Firefox, served from 127.0.0.1, checked against the native
// program: the same title, a game typed in the page replayed natively to the same end and
// picture, replays watched by dropping them or opening a link, a hidden tab that pauses, the HUD
// badge beside the picture, Esc as a pause key and the quit key that asks first.
//
// Usage: node --test page.test.mjs, with the environment harness.mjs names.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import {
    clock, endOf, lastLine, nativeRun, newPage, open, pagePicture, pictureHash, replays, screenshot,
    session, site, useBrowser,
} from './harness.mjs';
import { serve } from './serve.mjs';

useBrowser();

// The guard itself: a request planted in the page is seen and would fail its test.
test('a request that leaves 127.0.0.1 is caught', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    await page.evaluate(() => fetch('http://192.0.2.1/planted', { mode: 'no-cors' }).catch(() => {}));
    const expected = ['the browser asked for http://192.0.2.1/planted',
        'the page asked for http://192.0.2.1/planted'];
    for (let tries = 0; session.launched.outside.length < expected.length && tries < 200; ++tries) {
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.deepEqual([...session.launched.outside].sort(), expected);
    session.launched.outside.length = 0;
    await page.close();
});

test('the title picture is the native title for the same clock', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    await screenshot(page, 'title');
    const record = await page.evaluate(() => window.frondel.record());
    assert.equal(record, `frondel-replay 1\nclock ${clock}\n`);
    const title = nativeRun(record, '--max-polls', '0');
    assert.ok((await pagePicture(page)).equals(title.picture.rgb), 'the same title picture');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a game typed in the page replays natively to the same end and picture', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    await page.keyboard.press(' ');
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
    const page = await open(`${session.server.url}/?clock=${clock}`);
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
    const page = await open(`${session.server.url}/#replay=${packed}`);
    assert.deepEqual(await endOf(page), end);
    await screenshot(page, 'explosion');
    assert.equal(pictureHash(await pagePicture(page)),
        fs.readFileSync(path.join(replays, 'explosion.picture'), 'utf8'));
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a hidden tab pauses the game, which takes up again where it stopped', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    await page.keyboard.press(' ');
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
    // The game goes on: its picture changes, however long a loaded machine takes to show it.
    const deadline = Date.now() + 30_000;
    while ((await pagePicture(page)).equals(before) && Date.now() < deadline) {
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.ok(!(await pagePicture(page)).equals(before), 'the game went on');
    assert.equal(await page.evaluate(() => window.frondel.end), null, 'the quit key was dropped');
    assert.equal(await page.evaluate(() => window.frondel.record()), hidden);
    await other.close();
    await page.close();
});

// The keys of a record in order, as character codes.
function keysOf(record) {
    return [...record.matchAll(/^key \d+ (\d+)$/gm)].map(([, code]) => Number(code));
}

// The lines the page shows over the picture, as its words for screen readers give them.
const overlayText = (page) => page.$eval('#overlay', (overlay) => overlay.textContent);

test('the HUD badge is a line beside the picture, never in it', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    assert.equal(await page.$eval('#hud-badge', (badge) => badge.textContent), '', 'none at the title');
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.getElementById('hud-badge').textContent !== '');
    assert.match(await page.$eval('#hud-badge', (badge) => badge.textContent),
        /^SCORE 0 WAVE 1 RETURNS 5 BEST \d+$/);
    const apart = await page.evaluate(() => {
        const picture = document.getElementById('screen').getBoundingClientRect();
        const badge = document.getElementById('hud').getBoundingClientRect();
        return badge.top >= picture.bottom || badge.bottom <= picture.top;
    });
    assert.ok(apart, 'the badge does not cover the picture');
    await page.keyboard.press('i');
    const end = await endOf(page);
    const replayed = nativeRun(await page.evaluate(() => window.frondel.record()));
    assert.deepEqual(replayed.end, end);
    assert.ok((await pagePicture(page)).equals(replayed.picture.rgb), 'the game\'s own picture');
    assert.deepEqual(page.problems, []);
    await page.close();

    const off = await open(`${session.server.url}/?clock=${clock}&hud=off`);
    await off.keyboard.press(' ');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await off.$eval('#hud', (hud) => getComputedStyle(hud).display), 'none');
    assert.equal(await off.$eval('#hud-badge', (badge) => badge.textContent), '');
    await off.close();
});

test('Esc pauses a wave and says how to go on, and the quit key asks first when told to', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}&confirm_quit=yes`);
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.getElementById('hud-badge').textContent !== '');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('overlay').textContent.includes('Pause or Esc: go on'));
    assert.equal(await overlayText(page), 'PAUSED\nPause or Esc: go on');
    await page.keyboard.press('p');  // typed while paused: dropped
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('overlay').textContent === '');
    await page.keyboard.press('Pause');
    await page.waitForFunction(() => document.getElementById('overlay').textContent.startsWith('PAUSED'));
    await page.keyboard.press('Pause');
    await page.waitForFunction(() => document.getElementById('overlay').textContent === '');
    await page.keyboard.press('o');
    await page.keyboard.press('i');
    await page.waitForFunction(() => document.getElementById('overlay').textContent === 'Quit? y / n');
    await page.keyboard.press('n');
    await page.waitForFunction(() => document.getElementById('overlay').textContent === '');
    await page.keyboard.press('i');
    await page.waitForFunction(() => document.getElementById('overlay').textContent === 'Quit? y / n');
    await page.keyboard.press('y');
    const end = await endOf(page);
    assert.equal(end.reason, 'quit');
    const record = await page.evaluate(() => window.frondel.record());
    assert.deepEqual(keysOf(record), [32, 111, 105], 'only the start, the "o" and the confirmed quit');
    assert.deepEqual(nativeRun(record).end, end);
    assert.deepEqual(page.problems, []);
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

// Which build the page's program and its WebAssembly come from, as the page fetches them.
async function buildsServed(page) {
    return page.evaluate(async () => {
        const script = await (await fetch('frondel.js')).text();
        const wasm = new Uint8Array(await (await fetch('frondel.wasm')).arrayBuffer());
        const marked = new TextDecoder().decode(wasm.slice(-8)) === 'build b!';
        return { script: script.endsWith('// build b\n') ? 'b' : 'a', wasm: marked ? 'b' : 'a' };
    });
}

async function untilControlled(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        }
    });
}

async function startsAtTheTitle(address) {
    const page = await open(address);
    const title = nativeRun(`frondel-replay 1\nclock ${clock}\n`, '--max-polls', '0');
    assert.ok((await pagePicture(page)).equals(title.picture.rgb), 'the title');
    return page;
}

test('a new build half downloaded leaves the last whole one in use', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'frondel-site-'));
    fs.cpSync(site, folder, { recursive: true });
    let own = await serve(folder);
    const port = Number(new URL(own.url).port);
    const address = `${own.url}/?clock=${clock}`;
    try {
        const first = await open(address);
        await untilControlled(first);
        await first.close();
        // Build b: another version, script and WebAssembly (a custom section at its end).
        const worker = path.join(folder, 'sw.js');
        fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const version = '[^']*'/,
            "const version = 'b'"));
        fs.appendFileSync(path.join(folder, 'frondel.js'), '// build b\n');
        const name = Buffer.from('b');
        const body = Buffer.from('build b!');
        fs.appendFileSync(path.join(folder, 'frondel.wasm'),
            Buffer.concat([Buffer.from([0, 1 + name.length + body.length, name.length]), name, body]));
        await own.close();
        own = await serve(folder, port, new Map([['/frondel.wasm', 2]]));
        const second = await startsAtTheTitle(address);
        await second.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update().catch(() => {});
            while (registration.installing) {
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
        });
        const served = await buildsServed(second);
        assert.equal(served.script, served.wasm, 'one build');
        await second.close();
        await own.close();
        const offline = await startsAtTheTitle(address);
        const servedOffline = await buildsServed(offline);
        assert.equal(servedOffline.script, servedOffline.wasm, 'one build, offline');
        await offline.close();
    } finally {
        await own.close();
        fs.rmSync(folder, { recursive: true });
    }
});

// What the page shows over the picture, by the boxes of its elements: where each stands within
// the picture's, and what it says.
async function shownOver(page) {
    return page.evaluate(() => {
        const picture = document.getElementById('screen').getBoundingClientRect();
        const box = (id) => {
            const element = document.getElementById(id);
            if (element.offsetParent === null) {
                return null;
            }
            const { left, top, right, bottom } = element.getBoundingClientRect();
            return {
                text: element.textContent,
                // Fractions of the picture's width and height.
                left: (left - picture.left) / picture.width, right: (right - picture.left) / picture.width,
                top: (top - picture.top) / picture.height, bottom: (bottom - picture.top) / picture.height,
            };
        };
        return {
            panel: box('over-panel'), corner: box('over-corner'), notice: box('over-notice'),
            progress: box('over-progress'), done: box('over-progress-done'),
            said: document.getElementById('overlay').textContent,
        };
    });
}

const centred = (box) => Math.abs((box.left + box.right) / 2 - 0.5) < 0.01 &&
    Math.abs((box.top + box.bottom) / 2 - 0.5) < 0.01;

test('the panels stand over the middle of the picture, and the picture never holds them', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    const title = await pagePicture(page);
    // The first visit's note on the flashing may stand in the corner; nothing else is shown.
    const { notice, ...atTitle } = await shownOver(page);
    assert.deepEqual(atTitle, { panel: null, corner: null, progress: null, done: null, said: '' });
    await page.keyboard.press('Pause');
    await page.waitForFunction(() => document.getElementById('overlay').textContent.startsWith('PAUSED'));
    const paused = await shownOver(page);
    assert.equal(paused.panel.text, 'PAUSED\nPause or Esc: go on');
    assert.ok(centred(paused.panel), JSON.stringify(paused.panel));
    assert.ok((await pagePicture(page)).equals(title), 'the game picture is the title alone');
    await page.keyboard.press('F1');
    await page.waitForFunction(() => document.getElementById('overlay').textContent.split('\n').length > 3);
    const help = await shownOver(page);
    assert.equal(help.panel.text, help.said, 'the screen reader hears what is shown');
    assert.ok(centred(help.panel) && help.panel.left > 0 && help.panel.right < 1, JSON.stringify(help.panel));
    // The help goes, and the pause it was shown over stays until the pause key ends it.
    await page.keyboard.press('F1');
    await page.waitForFunction(() => document.getElementById('overlay').textContent.startsWith('PAUSED'));
    await page.keyboard.press('Pause');
    await page.waitForFunction(() => document.getElementById('overlay').textContent === '');
    assert.equal((await shownOver(page)).panel, null);
    await page.close();
});

test('a watched replay shows REPLAY in the top right corner and its progress along the bottom', async () => {
    const replay = fs.readFileSync(path.join(replays, 'two_waves.replay'));
    const page = await open(`${session.server.url}/#replay=${zlib.deflateRawSync(replay).toString('base64url')}`);
    await page.waitForFunction(() => window.frondel.progress() >= 10, { polling: 100 });
    await page.keyboard.press(' ');  // the viewer's pause: the bar stands still
    await page.waitForFunction(() => document.getElementById('overlay').textContent === 'PAUSED');
    const shown = await shownOver(page);
    const columns = await page.evaluate(() => window.frondel.progress());
    assert.equal(shown.corner.text, 'REPLAY');
    assert.ok(shown.corner.right > 0.95 && shown.corner.right <= 1 && shown.corner.top < 0.05, JSON.stringify(shown.corner));
    assert.ok(shown.progress.bottom > 0.999 && shown.progress.bottom < 1.001 && shown.progress.top > 0.97,
        JSON.stringify(shown.progress));
    assert.ok(Math.abs(shown.done.right - columns / 320) < 0.005, `${JSON.stringify(shown.done)} for ${columns} columns`);
    assert.equal(shown.panel.text, 'PAUSED');
    await page.close();
});

// How many of the canvas's pixels are not the game's picture scaled by whole pixels.
const pixelsOffPicture = (page) => page.evaluate(async () => {
    const canvas = await window.frondel.shown();
    const shown = canvas.data;
    const picture = (await window.frondel.picture()).data;
    const across = canvas.width / 320;
    const down = canvas.height / 200;
    let wrong = Number.isInteger(across) && Number.isInteger(down) ? 0 : Infinity;
    for (let y = 0; y < canvas.height; ++y) {
        for (let x = 0; x < canvas.width; ++x) {
            const from = (Math.floor(y / down) * 320 + Math.floor(x / across)) * 4;
            const to = (y * canvas.width + x) * 4;
            wrong += [0, 1, 2, 3].some((byte) => shown[to + byte] !== picture[from + byte]) ? 1 : 0;
        }
    }
    return wrong;
});

// Redrawn only where it changed, picture after picture, the canvas still shows the whole picture:
// drawn by the page's worker, and by the page itself where a canvas cannot be handed to one.
test('the canvas shows the game\'s picture as it stands, by whole pixels', async () => {
    const replay = fs.readFileSync(path.join(replays, 'two_waves.replay'));
    for (const inWorker of [true, false]) {
        const page = await newPage();
        if (!inWorker) {
            await page.evaluateOnNewDocument(() => {
                delete HTMLCanvasElement.prototype.transferControlToOffscreen;
            });
        }
        await page.goto(`${session.server.url}/#replay=${zlib.deflateRawSync(replay).toString('base64url')}`);
        await page.waitForFunction(() => window.frondel !== undefined);
        await page.waitForFunction(() => window.frondel.progress() >= 24, { polling: 100 });
        await page.keyboard.press(' ');  // the viewer's pause: the picture stands still
        await page.waitForFunction(() => document.getElementById('overlay').textContent === 'PAUSED');
        assert.equal(await pixelsOffPicture(page), 0, inWorker ? 'in the worker' : 'on the main thread');
        assert.equal(await page.evaluate(() => 'transferControlToOffscreen' in HTMLCanvasElement.prototype), inWorker);
        await page.close();
    }
});

test('without a gamepad connected the page never reads gamepads', async () => {
    const page = await newPage();
    await page.evaluateOnNewDocument(() => {
        window.gamepadReads = 0;
        const read = navigator.getGamepads.bind(navigator);
        navigator.getGamepads = () => {
            ++window.gamepadReads;
            return read();
        };
    });
    await page.goto(`${session.server.url}/?clock=${clock}`);
    await page.waitForFunction(() => window.frondel !== undefined);
    await page.evaluate(() => window.frondel.ready);
    await page.keyboard.press(' ');
    await page.keyboard.press('p');
    await page.waitForFunction(() => /^key \d+ 112$/m.test(window.frondel.record()));
    assert.equal(await page.evaluate(() => window.gamepadReads), 0);
    await page.close();
});

// The game runs in the page's worker: while it plays, the page's main thread sets no timer and
// asks for no frame (the game's own waits are the worker's).
test('a game in play wakes the page\'s main thread for no timer and no frame', async () => {
    const page = await newPage();
    await page.evaluateOnNewDocument(() => {
        window.mainThreadWaits = 0;
        for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
            const original = window[name].bind(window);
            window[name] = (...given) => {
                ++window.mainThreadWaits;
                return original(...given);
            };
        }
    });
    await page.goto(`${session.server.url}/?clock=${clock}`);
    await page.waitForFunction(() => window.frondel !== undefined);
    await page.evaluate(() => window.frondel.ready);
    await page.keyboard.press(' ');
    await page.keyboard.press('p');
    await page.waitForFunction(() => /^key \d+ 112$/m.test(window.frondel.record()));
    const before = await page.evaluate(() => window.mainThreadWaits);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await page.keyboard.press('o');
    // The game went on meanwhile: the key reaches the record, however long the worker takes.
    await page.waitForFunction(() => /^key \d+ 111$/m.test(window.frondel.record()));
    assert.equal(await page.evaluate(() => window.mainThreadWaits), before);
    assert.equal(await page.evaluate(() => window.frondel.end), null);
    await page.close();
});

// The demonstration and the replay viewer on the page, from the same runner as the window's: a key
// starts the player's own game, and a watched replay pauses, seeks and shows its progress with
// the window's keys. And the keys the page types as the window does.
//
// Usage: node --test viewer.test.mjs   with the environment of harness.mjs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { newPage, replays, session, useBrowser } from './harness.mjs';

useBrowser();

async function open(address) {
    const page = await newPage();
    await page.setViewport({ width: 800, height: 640 });
    await page.goto(address);
    await page.waitForFunction(() => window.frondel !== undefined);
    return page;
}

function watchLink(name) {
    const replay = fs.readFileSync(path.join(replays, `${name}.replay`));
    return `${session.server.url}/#replay=${zlib.deflateRawSync(replay).toString('base64url')}`;
}

function goldenEnd(name) {
    const events = fs.readFileSync(path.join(replays, `${name}.events.jsonl`), 'utf8');
    return JSON.parse(events.trim().split('\n').at(-1));
}

const progress = (page) => page.evaluate(() => window.frondel.progress());

async function endOf(page) {
    await page.waitForFunction(() => window.frondel.end !== null, { timeout: 120_000, polling: 100 });
    return page.evaluate(() => window.frondel.end);
}

test('the demonstration gives way to the player, whose key is the first of their game', async () => {
    const page = await open(`${session.server.url}/?demo&clock=734112`);
    await page.evaluate(() => window.frondel.ready);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => /^key 1 32$/m.test(window.frondel.record()), { polling: 100 });
    assert.match(await page.evaluate(() => window.frondel.record()),
        /^frondel-replay \d\nclock \d+\nkey 1 32\n$/);
    await page.close();
});

test('a watched replay seeks while paused and plays on to its own end', async () => {
    // two_waves lasts 126.3 s of virtual time, its first poll at 1.5 s: a column of the bar's 320
    // is 0.39 s, a seek of 10 s some 25 columns.
    const page = await open(watchLink('two_waves'));
    await page.waitForFunction(() => window.frondel.progress() >= 0, { polling: 100 });
    const before = await progress(page);
    await page.keyboard.press('Space');
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction((from) => window.frondel.progress() >= from + 25, { polling: 100 },
        before);
    await page.keyboard.press('Home');
    await page.waitForFunction(() => window.frondel.progress() === 3, { polling: 100 });
    await page.keyboard.press('End');
    await page.waitForFunction(() => window.frondel.progress() >= 319, { polling: 100 });
    assert.equal(await page.evaluate(() => window.frondel.end), null, 'held at the last poll');
    await page.keyboard.down('KeyF');  // fast-forwards while held
    await page.keyboard.up('KeyF');
    await page.keyboard.press('Space');
    assert.deepEqual(await endOf(page), goldenEnd('two_waves'));
    await page.close();
});

test('Ctrl+F1 to Ctrl+F9 type the scan codes 94 to 102, as in the window', async () => {
    const page = await open(`${session.server.url}/?clock=734112`);
    await page.evaluate(() => window.frondel.ready);
    for (const key of ['F1', 'F5', 'F9']) {
        await page.keyboard.down('Control');
        await page.keyboard.press(key);
        await page.keyboard.up('Control');
    }
    await page.waitForFunction(() => /^scan \d+ 102$/m.test(window.frondel.record()), { polling: 100 });
    const scans = [...(await page.evaluate(() => window.frondel.record())).matchAll(/^scan \d+ (\d+)$/gm)];
    assert.deepEqual(scans.map((found) => Number(found[1])), [94, 98, 102]);
    await page.close();
});

// The page's keys go through the program's one key map, the window's.
test('Alt+letter, Alt+digit, Shift+Tab and Page Up type the window\'s scan codes', async () => {
    const page = await open(`${session.server.url}/?clock=734112`);
    await page.evaluate(() => window.frondel.ready);
    for (const [modifier, key] of [['Alt', 'KeyQ'], ['Alt', 'Digit1'], ['Shift', 'Tab'], [null, 'PageUp']]) {
        if (modifier) {
            await page.keyboard.down(modifier);
        }
        await page.keyboard.press(key);
        if (modifier) {
            await page.keyboard.up(modifier);
        }
    }
    await page.waitForFunction(() => /^scan \d+ 73$/m.test(window.frondel.record()), { polling: 100 });
    const scans = [...(await page.evaluate(() => window.frondel.record())).matchAll(/^scan \d+ (\d+)$/gm)];
    assert.deepEqual(scans.map((found) => Number(found[1])), [16, 120, 15, 73]);
    await page.close();
});

test('Esc stops a watched replay, as closing the window does', async () => {
    const page = await open(watchLink('explosion'));
    await page.waitForFunction(() => window.frondel.progress() >= 0, { polling: 100 });
    await page.keyboard.press('Escape');
    assert.equal((await endOf(page)).reason, 'closed');
    await page.close();
});

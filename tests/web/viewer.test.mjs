// The demonstration and the replay viewer on the page, from the same runner as the window's: a key
// starts the player's own game, and a watched replay pauses, seeks and shows its progress with
// the window's keys, says them at F1, says where each seek landed, holds its end until Space
// watches it again or Esc leaves, and stops at Esc while a long reading runs. And the keys the
// page types as the window does.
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

// Waits until the lines the page shows over the picture (and says to screen readers) begin so.
function overlaySays(page, start) {
    return page.waitForFunction((text) => document.getElementById('overlay').textContent.startsWith(text),
        { timeout: 120_000, polling: 100 }, start);
}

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

test('F1 lists the viewer\'s keys, and a seek says where it landed of how long', async () => {
    const page = await open(watchLink('two_waves'));
    await page.waitForFunction(() => window.frondel.progress() >= 0, { polling: 100 });
    // The readout is shown a moment, in the page's title too: every title is kept as it comes.
    await page.evaluate(() => {
        window.titles = [];
        new MutationObserver(() => window.titles.push(document.title))
            .observe(document.querySelector('title'), { childList: true, characterData: true, subtree: true });
    });
    await page.keyboard.press('F1');
    await overlaySays(page, 'WATCHING A REPLAY');
    await page.keyboard.press('F1');
    await page.keyboard.press('Space');
    await page.keyboard.press('ArrowRight');
    // two_waves lasts 126.3 s of the game's time.
    await page.waitForFunction(() => window.titles.some((title) => / - \d:\d\d \/ 2:06$/.test(title)),
        { polling: 100 });
    await page.close();
});

test('the end of a watched replay stays until Space watches it again, and Esc leaves', async () => {
    const page = await open(watchLink('explosion'));
    await page.waitForFunction(() => window.frondel.progress() >= 0, { polling: 100 });
    await page.keyboard.press('End');
    await overlaySays(page, 'End of replay');
    assert.deepEqual(await endOf(page), goldenEnd('explosion'));
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.frondel.progress() < 100 &&
        document.getElementById('overlay').textContent === '', { polling: 100 });
    await page.keyboard.press('End');
    await overlaySays(page, 'End of replay');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('message').hidden, { polling: 100 });
    await page.close();
});

test('Esc stops the reading of a replay that would take long', async () => {
    // The title until the latest close a replay may hold: 1,076,920,774 polls.
    const long = 'frondel-replay 2\nclock 1\nclosed 700000000000000\nend closed 1076920774\n';
    const page = await open(`${session.server.url}/#replay=${zlib.deflateRawSync(long).toString('base64url')}`);
    await overlaySays(page, 'Reading the replay');
    await page.keyboard.press('Escape');
    const end = await endOf(page);
    assert.equal(end.reason, 'closed');
    assert.ok(end.poll < 1_076_920_774, `the run went on to poll ${end.poll}`);
    await page.close();
});

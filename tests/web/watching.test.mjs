// Replays given to the page: share links in every spelling a person or a mail program makes of
// them, a file too large for a link, a folder, and a flood of keys that still gives a record
// that plays. In Chromium and Firefox.
//
// Usage: node --test watching.test.mjs, with the environment harness.mjs names.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import {
    clock, endOf, engine, lastLine, nativeRun, open, pagePicture, pictureHash, replays, session,
    useBrowser,
} from './harness.mjs';

useBrowser();

const golden = (name, extension) => fs.readFileSync(path.join(replays, `${name}.${extension}`), 'utf8');
// The golden replay, with the end item that the page checks it against.
const end = lastLine(golden('quit_in_play', 'events.jsonl'));
const replay = golden('quit_in_play', 'replay');
const packed = zlib.deflateRawSync(replay);

async function messageOf(page) {
    await page.waitForFunction(() => !document.getElementById('message').hidden);
    return page.$eval('#message-text', (element) => element.textContent);
}

test('a share link plays in every spelling of its base64', async () => {
    const urlSafe = packed.toString('base64url');
    const standard = packed.toString('base64');
    assert.match(standard, /[+/]/, 'the standard spelling differs');
    for (const fragment of [urlSafe, `${urlSafe}${'='.repeat((4 - (urlSafe.length % 4)) % 4)}`, standard,
        encodeURIComponent(standard)]) {
        const page = await open(`${session.server.url}/#replay=${fragment}`);
        assert.deepEqual(await endOf(page), end, fragment);
        await page.close();
    }
});

test('a link that holds no replay says so and leaves the address', async () => {
    const urlSafe = packed.toString('base64url');
    for (const fragment of ['#replay=', '#replay=abc!', `#replay=${urlSafe}&from=mail`, '#replay=%E0%A4%A',
        '#play', `#replay=${urlSafe.slice(0, -9)}`]) {
        const page = await session.browser.newPage();
        await page.goto(`${session.server.url}/${fragment}`);
        assert.equal(await messageOf(page), 'This link does not hold a replay.', fragment);
        assert.equal(await page.evaluate(() => location.hash), '', fragment);
        // Play loads the page afresh: the old page's frondel must not be taken for the new one's.
        const loaded = page.waitForNavigation();
        await page.click('#message-actions button');
        await loaded;
        await page.waitForFunction(() => window.frondel !== undefined);
        await page.evaluate(() => window.frondel.ready);
        assert.match(await page.evaluate(() => window.frondel.record()), /^frondel-replay 1\nclock \d+\n$/,
            'a new game');
        await page.close();
    }
});

test('a replay of 2 MiB dropped on the page is watched without going into the address', async () => {
    const large = replay.replace('\nclock', `\n${'# a long note\n'.repeat(150_000)}clock`);
    assert.ok(large.length > 2 * 1024 * 1024);
    const page = await open(`${session.server.url}/?clock=${clock}`);
    const loaded = page.waitForNavigation();
    await page.evaluate((text) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], 'large.replay', { type: 'text/plain' }));
        document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    }, large);
    await loaded;
    await page.waitForFunction(() => window.frondel !== undefined);
    assert.deepEqual(await endOf(page), end);
    assert.equal(await page.evaluate(() => location.href), `${session.server.url}/?clock=${clock}`);
    assert.equal(pictureHash(await pagePicture(page)), golden('quit_in_play', 'picture'));
    await page.close();
});

// Firefox's remote protocol refuses to give a file input a folder ("File error: Is directory"),
// so that this is a check in Chromium alone.
const folderTest = engine === 'firefox' ? () => {} : test;
folderTest('a folder given to watch says it cannot be read, and the game goes on', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'frondel-folder-'));
    try {
        const page = await open(`${session.server.url}/?clock=${clock}`);
        const input = await page.$('#replay-file');
        await input.uploadFile(folder);
        await page.waitForFunction(() => document.getElementById('status').textContent !== '');
        assert.equal(await page.$eval('#status', (element) => element.textContent),
            `${path.basename(folder)} cannot be read: is it a folder, or gone?`);
        assert.equal(await page.evaluate(() => window.frondel.end), null);
        await page.close();
    } finally {
        fs.rmSync(folder, { recursive: true });
    }
});

// The keys of a record, poll by poll: "poll count".
function keysByPoll(record) {
    const polls = new Map();
    for (const [, poll] of record.matchAll(/^(?:key|scan) (\d+) \d+$/gm)) {
        polls.set(poll, (polls.get(poll) || 0) + 1);
    }
    return polls;
}

test('a flood of keys gives a record that plays to the same end', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    await page.keyboard.press(' ');
    // Ctrl+Break in the same task as the flood: the game runs on in its worker while the page
    // hands the flood over, and a loaded machine must not let a bomb land before the break.
    await page.evaluate(() => {
        for (let key = 0; key < 20_000; ++key) {
            document.dispatchEvent(new KeyboardEvent('keydown', { key: 'p', code: 'KeyP', bubbles: true }));
        }
        document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Pause', code: 'Pause', ctrlKey: true, bubbles: true }));
    });
    const ended = await endOf(page);
    assert.equal(ended.reason, 'break');
    const record = await page.evaluate(() => window.frondel.record());
    assert.match(record, /^key \d+ 112$/m, 'the flood reached the game');
    const crowded = [...keysByPoll(record)].filter(([, keys]) => keys > 15);
    assert.deepEqual(crowded, [], 'no poll takes more keys than the keyboard holds');
    const replayed = nativeRun(record);
    assert.deepEqual(replayed.end, ended);
    assert.ok((await pagePicture(page)).equals(replayed.picture.rgb), 'the same final picture');
    await page.close();
});

test('a dropped file that is no replay shows why, with a way to play', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    const loaded = page.waitForNavigation();
    await page.evaluate(() => {
        const transfer = new DataTransfer();
        transfer.items.add(new File(['a shopping list\n'], 'list.replay', { type: 'text/plain' }));
        document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    });
    await loaded;
    const message = await messageOf(page);
    assert.equal(message, "list.replay:1: expected 'frondel-replay 2': not a FRONDEL replay");
    assert.deepEqual(await page.$$eval('#message-actions button', (buttons) => buttons.map((button) => button.textContent)),
        ['Play']);
    await page.close();
});

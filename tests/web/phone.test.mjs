// The page on an emulated phone in headless Chromium, portrait and landscape: touch buttons that
// show, one tap one keystroke, quit held apart, the game-over panel in touch words and the
// picture taking the height when the phone is held sideways. Device emulation is Chromium's own
// (Firefox's remote protocol has no touch screen to emulate), so this file runs in Chromium
// alone. Screenshots of each layout go to FRONDEL_SHOTS.
//
// Usage: node --test phone.test.mjs, with the environment harness.mjs names.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { KnownDevices } from 'puppeteer-core';

import { clock, endOf, newPage, open, screenshot, session, useBrowser } from './harness.mjs';

useBrowser();

async function phone(device, query = '') {
    const page = await newPage();
    await page.emulate(KnownDevices[device]);
    await page.goto(`${session.server.url}/?clock=${clock}${query}`);
    await page.waitForFunction(() => window.frondel !== undefined);
    await page.evaluate(() => window.frondel.ready);
    return page;
}

const box = (page, selector) => page.$eval(selector, (element) => {
    const { left, right, top, bottom } = element.getBoundingClientRect();
    return { left, right, top, bottom };
});

// Keys typed at one poll: a repeat of a held button comes polls later, however slow the machine.
function twiceAtOnePoll(record) {
    const lines = record.split('\n').filter((line) => line.startsWith('key '));
    return lines.filter((line, at) => lines.indexOf(line) !== at);
}

test('one tap on a direction is one keystroke', async () => {
    const page = await phone('Pixel 5');
    assert.ok(await page.$eval('#touch-right', (button) => button.offsetParent !== null), 'shown');
    await page.tap('#touch-start');
    await page.waitForFunction(() => /^key \d+ 32$/m.test(window.frondel.record()));
    for (const [button, code] of [['#touch-right', 112], ['#touch-left', 111], ['#touch-right', 112]]) {
        const before = await page.evaluate(() => window.frondel.record());
        await page.tap(button);
        await page.waitForFunction((text, typed) => window.frondel.record() !== text &&
            new RegExp(`key \\d+ ${typed}\\n$`).test(window.frondel.record()), {}, before, code);
    }
    await screenshot(page, 'phone-portrait');
    const record = await page.evaluate(() => window.frondel.record());
    assert.deepEqual(twiceAtOnePoll(record), []);
    await page.close();
});

test('quit ends a game only when held', async () => {
    const page = await phone('Pixel 5');
    await page.tap('#touch-start');
    await page.tap('#touch-quit');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.$eval('#status', (line) => line.textContent), 'Hold quit to end the game.');
    assert.equal(await page.evaluate(() => window.frondel.end), null);
    const quit = await box(page, '#touch-quit');
    const start = await box(page, '#touch-start');
    assert.ok(quit.top >= start.bottom, 'quit apart, below the others');
    await page.touchscreen.touchStart((quit.left + quit.right) / 2, (quit.top + quit.bottom) / 2);
    assert.equal((await endOf(page)).reason, 'quit');
    await page.touchscreen.touchEnd();
    await page.close();
});

test('with confirm_quit, quit held asks, start says no and quit held again says yes', async () => {
    const page = await phone('Pixel 5', '&confirm_quit=yes');
    await page.tap('#touch-start');
    await page.waitForFunction(() => document.getElementById('hud-badge').textContent !== '');
    const quit = await box(page, '#touch-quit');
    const press = () => page.touchscreen.touchStart((quit.left + quit.right) / 2, (quit.top + quit.bottom) / 2);
    const asked = 'Quit? Hold quit: yes, start: no';
    const shown = (text) => page.waitForFunction((lines) => document.getElementById('overlay').textContent === lines,
        {}, text);
    await press();
    await shown(asked);
    await page.touchscreen.touchEnd();
    await page.tap('#touch-start');
    await shown('');
    assert.equal(await page.evaluate(() => window.frondel.end), null, 'start said no');
    await press();
    await shown(asked);
    await page.touchscreen.touchEnd();
    await press();
    assert.equal((await endOf(page)).reason, 'quit');
    await page.touchscreen.touchEnd();
    const record = await page.evaluate(() => window.frondel.record());
    assert.deepEqual(record.split('\n').filter((line) => line.startsWith('key ')).map((line) => line.split(' ')[2]),
        ['32', '105'], 'the start and the confirmed quit, nothing of the question');
    await page.close();
});

test('the game-over panel names the buttons on a touch screen', async () => {
    const page = await phone('Pixel 5');
    await page.tap('#touch-start');
    await page.keyboard.down('Control');
    for (let step = 0; step < 8; ++step) {
        await page.keyboard.press('F12');
    }
    await page.keyboard.up('Control');
    assert.equal((await endOf(page)).reason, 'explosion');
    await page.waitForFunction(() => document.getElementById('overlay').textContent.includes('GAME OVER'));
    const panel = await page.$eval('#overlay', (overlay) => overlay.textContent);
    assert.ok(panel.includes('Tap start: play again'), panel);
    assert.ok(panel.includes('Tap quit: quit'), panel);
    await screenshot(page, 'phone-game-over');
    await page.close();
});

test('held sideways, the picture takes the height between the direction buttons', async () => {
    const page = await phone('Pixel 5 landscape');
    const viewport = page.viewport();
    const picture = await box(page, '#screen');
    const left = await box(page, '#touch-left');
    const right = await box(page, '#touch-right');
    assert.ok(picture.bottom - picture.top >= viewport.height * 0.7,
        `the picture is ${picture.bottom - picture.top} of ${viewport.height} high`);
    assert.ok(left.right <= picture.left && right.left >= picture.right, 'the directions at its sides');
    await screenshot(page, 'phone-landscape');
    await page.close();
});

test('touch buttons stay hidden without a touch screen', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    assert.equal(await page.$eval('#touch-right', (button) => button.offsetParent), null);
    await page.close();
});

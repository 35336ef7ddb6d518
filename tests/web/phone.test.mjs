// The page on an emulated phone in headless Chromium: touch buttons that show and steer. Device
// emulation is Chromium's own (Firefox's remote protocol has no touch screen to emulate), so
// this file runs in Chromium alone.
//
// Usage: node --test phone.test.mjs, with the environment harness.mjs names.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { KnownDevices } from 'puppeteer-core';

import { clock, newPage, open, screenshot, session, useBrowser } from './harness.mjs';

useBrowser();

test('touch buttons show on a phone and steer', async () => {
    const page = await newPage();
    await page.emulate(KnownDevices['Pixel 5']);
    await page.goto(`${session.server.url}/?clock=${clock}`);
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
    const page = await open(`${session.server.url}/?clock=${clock}`);
    assert.equal(await page.$eval('#touch-right', (button) => button.offsetParent), null);
    await page.close();
});

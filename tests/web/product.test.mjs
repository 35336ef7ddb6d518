// The page as a player meets it: its name and how to play, the best score kept across visits and
// tabs, a panel with a way on wherever a game or a replay ends, and a question before a reload
// throws a game away. In Chromium and Firefox.
//
// Usage: node --test product.test.mjs, with the environment harness.mjs names.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { clock, endOf, newPage, open, screenshot, session, useBrowser } from './harness.mjs';

useBrowser();

async function messageOf(page) {
    await page.waitForFunction(() => !document.getElementById('message').hidden);
    return page.evaluate(() => ({
        text: document.getElementById('message-text').textContent,
        actions: [...document.querySelectorAll('#message-actions button')].map((button) => button.textContent),
    }));
}

async function started(page) {
    await page.waitForFunction(() => window.frondel !== undefined);
    await page.evaluate(() => window.frondel.ready);
}

test('the page says what the game is and how to play it', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    assert.equal(await page.title(), 'FRONDEL 3');
    assert.equal(await page.$eval('h1', (heading) => heading.textContent), 'FRONDEL 3');
    const how = await page.$eval('#about', (about) => about.innerText);
    for (const words of ['catchers', 'Press any key to start', 'o p', 'i quit', 'gamepad']) {
        assert.ok(how.includes(words), words);
    }
    await screenshot(page, 'page');
    await page.close();
});

test('the best score is the highest any tab reached, across visits', async () => {
    const first = await open(`${session.server.url}/?clock=${clock}`);
    await first.evaluate(() => localStorage.setItem('frondel.best-score', '568'));
    await first.close();
    const visit = await open(`${session.server.url}/?clock=${clock}`);
    const kept = () => visit.evaluate(() => window.frondel.bestScore());
    assert.equal(await kept(), '568\n', 'the second visit knows the best score');
    const other = await open(`${session.server.url}/?clock=${clock}`);
    await other.evaluate(() => localStorage.setItem('frondel.best-score', '953'));
    // Polled by a timer: a tab in the background draws no frames to poll by.
    await visit.waitForFunction(async () => await window.frondel.bestScore() === '953\n', { polling: 100 });
    await other.close();
    // A game of no score, quickly: nobody steers, and the game runs at its fastest.
    await visit.bringToFront();
    await visit.keyboard.press(' ');
    await visit.keyboard.down('Control');
    for (let step = 0; step < 8; ++step) {
        await visit.keyboard.press('F12');
    }
    await visit.keyboard.up('Control');
    assert.equal((await endOf(visit)).reason, 'explosion');
    assert.equal(await visit.evaluate(() => localStorage.getItem('frondel.best-score')), '953');
    assert.equal(await kept(), '953\n');
    await visit.close();
});

test('a game quit shows a panel to play again or watch it', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    await page.keyboard.press(' ');
    await page.keyboard.press('i');
    assert.equal((await endOf(page)).reason, 'quit');
    assert.deepEqual(await messageOf(page), { text: 'The game is over.', actions: ['Play again', 'Watch it'] });
    await screenshot(page, 'quit');
    const loaded = page.waitForNavigation();
    await page.click('#message-actions button:nth-child(2)');
    await loaded;
    await started(page);
    assert.equal((await endOf(page)).reason, 'quit');
    await page.keyboard.press('Escape');  // the end of the replay's own panel, then the page's
    assert.deepEqual(await messageOf(page), { text: 'The replay has ended.', actions: ['Watch again', 'Play'] });
    // From the keyboard too: the first way on has the focus.
    const again = page.waitForNavigation();
    await page.focus('#message-actions button:nth-child(2)');
    await page.keyboard.press('Enter');
    await again;
    await started(page);
    assert.equal(await page.$eval('#message', (panel) => panel.hidden), true, 'a new game, no panel');
    await page.close();
});

test('a reload in the middle of a game asks first and keeps the game', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    await page.keyboard.press(' ');
    await page.keyboard.press('p');
    await page.waitForFunction(() => /^key \d+ 112$/m.test(window.frondel.record()));
    const asked = new Promise((resolve) => {
        page.once('dialog', async (dialog) => {
            resolve(dialog.type());
            await dialog.accept();
        });
    });
    const loaded = page.waitForNavigation();
    await page.evaluate(() => location.reload());
    assert.equal(await asked, 'beforeunload');
    await loaded;
    await started(page);
    assert.equal(await page.$eval('#left-game', (button) => button.hidden), false, 'the game left can be downloaded');
    await page.close();
});

test('a watched replay that ends leaves no dead end', async () => {
    const page = await newPage();
    await page.goto(`${session.server.url}/?clock=${clock}`);
    await started(page);
    const watched = page.waitForNavigation();
    await page.evaluate(() => {
        sessionStorage.setItem('frondel.watch', 'frondel-replay 1\nclock 5\nkey 1 32\nkey 40 105\n');
        location.reload();
    });
    await watched;
    await started(page);
    assert.equal((await endOf(page)).reason, 'quit');
    await page.keyboard.press('Escape');
    assert.deepEqual(await messageOf(page), { text: 'The replay has ended.', actions: ['Watch again', 'Play'] });
    await screenshot(page, 'replay-end');
    await page.close();
});

test('the first visit says once where the flashing is reduced, and F1 says it too', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    const status = () => page.$eval('#status', (line) => line.textContent);
    const visit = async () => {
        const loaded = page.waitForNavigation();
        await page.evaluate(() => location.reload());
        await loaded;
        await started(page);
    };
    await page.evaluate(() => localStorage.removeItem('frondel.started'));
    await visit();
    assert.equal(await status(), 'Flashes: flashing = reduced, see F1');
    await screenshot(page, 'first-start');
    await visit();
    assert.equal(await status(), '', 'said on the first visit only');
    await page.keyboard.press('F1');
    const help = await page.$eval('#overlay', (overlay) => overlay.textContent);
    for (const line of ['F2           hall of fame', 'flashing     full', '?flashing=reduced: page']) {
        assert.ok(help.includes(line), line);
    }
    await page.close();
});

test('the hall of fame is kept across visits, at F2, each replay to watch, download or share', async () => {
    const page = await open(`${session.server.url}/?clock=${clock}`);
    await page.evaluate(() => localStorage.removeItem('frondel.hall-of-fame'));
    const loaded = page.waitForNavigation();
    await page.evaluate(() => location.reload());
    await loaded;
    await started(page);
    // A game of no score, quickly, as above; the panel asks for a name.
    await page.keyboard.press(' ');
    await page.keyboard.down('Control');
    for (let step = 0; step < 8; ++step) {
        await page.keyboard.press('F12');
    }
    await page.keyboard.up('Control');
    const end = await endOf(page);
    assert.equal(end.reason, 'explosion');
    await page.waitForFunction(() => document.getElementById('overlay').textContent.includes('Hall of fame: rank 1 of 10'));
    for (const key of ['j', 'x', 'Backspace', 'b']) {
        await page.keyboard.press(key);
    }
    await page.waitForFunction(() => document.getElementById('overlay').textContent.includes('Your name or initials: jb_'));
    const record = await page.evaluate(() => window.frondel.record());
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => / jb\n$/.test(JSON.parse(localStorage.getItem('frondel.hall-of-fame')).files.table));
    await page.close();

    const visit = await open(`${session.server.url}/?clock=${clock}`);
    await visit.keyboard.press('F2');
    await visit.waitForFunction(() => !document.getElementById('fame').hidden);
    const rows = await visit.$$eval('#fame .line', (lines) => lines.map((line) => ({
        text: line.querySelector('pre').textContent,
        buttons: [...line.querySelectorAll('button')].map((button) => button.textContent),
    })));
    const entry = rows.find((row) => row.buttons.length > 0);
    assert.match(entry.text, new RegExp(`^ 1 +${end.score} +${end.wave} jb +\\d\\d-\\d\\d`));
    assert.deepEqual(entry.buttons, ['Watch', 'Download', 'Copy link']);
    await screenshot(visit, 'hall-of-fame');
    await visit.keyboard.press('F2');
    await visit.waitForFunction(() => document.getElementById('fame').hidden);
    assert.doesNotMatch(await visit.evaluate(() => window.frondel.record()), /^scan \d+ 60$/m, 'F2 never reaches the game');
    // Watched from the table: the game itself, to its own end.
    await visit.keyboard.press('F2');
    await visit.waitForFunction(() => !document.getElementById('fame').hidden);
    const watched = visit.waitForNavigation();
    await visit.click('#fame .line button');
    await watched;
    await started(visit);
    assert.deepEqual(await endOf(visit), end);
    assert.equal(await visit.evaluate(() => window.frondel.record()), record);
    await visit.close();
});

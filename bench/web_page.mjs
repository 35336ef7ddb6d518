// Figures of the page in the machine's headless Chromium, served from 127.0.0.1: the time from
// navigation to frondel.ready (the title drawn at its own pace), and the page's main-thread CPU
// while it plays a replay, per second of play. Not a test.
// Usage: node bench/web_page.mjs build-web/site tests/replays/explosion.replay [runs]
import fs from 'node:fs';
import zlib from 'node:zlib';

import { launch } from '../tests/web/browsers.mjs';
import { serve } from '../tests/web/serve.mjs';

const [site, replayPath, runsText = '3'] = process.argv.slice(2);
const packed = zlib.deflateRawSync(fs.readFileSync(replayPath)).toString('base64url');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
// The test browsers' launch: no request leaves 127.0.0.1, and the sandbox is left out only as root.
const launched = await launch('chrome');
const browser = launched.browser;
const loads = [];
const cpus = [];
for (let run = 0; run < Number(runsText); ++run) {
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    await page.goto(`${server.url}/?clock=734112`);
    await page.waitForFunction(() => window.frondel !== undefined);
    loads.push(await page.evaluate(async () => { await window.frondel.ready; return performance.now(); }));
    await page.goto(`${server.url}/#replay=${packed}`);
    await page.waitForFunction(() => window.frondel !== undefined);
    await page.evaluate(() => window.frondel.ready);
    const metric = async (name) =>
        (await session.send('Performance.getMetrics')).metrics.find((entry) => entry.name === name).value;
    const startTask = await metric('TaskDuration');
    const start = Date.now();
    await page.waitForFunction(() => window.frondel.end !== null, { timeout: 300_000, polling: 500 });
    cpus.push(((await metric('TaskDuration')) - startTask) * 1000 / ((Date.now() - start) / 1000));
    await page.close();
}
console.log(`load to title: median ${median(loads).toFixed(0)} ms of ${loads.length} (${loads.map((v) => v.toFixed(0)).join(', ')})`);
console.log(`page main thread while playing: median ${median(cpus).toFixed(1)} ms CPU per s (${cpus.map((v) => v.toFixed(1)).join(', ')})`);
await launched.close();
await server.close();

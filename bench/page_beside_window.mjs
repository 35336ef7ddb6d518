// The page's CPU beside the native window's, in one run, both watching the same autoplayed game
// (--play: paced and drawn as live play is) at the same time: the window on a private Xvfb at
// its default 960 x 720, the page in the machine's headless Chromium with a 960 x 720 picture,
// served from 127.0.0.1. Medians over the runs, each figure taken over the same seconds for both:
//
//   window CPU         utime + stime of all the window's threads
//   window wake-ups    its voluntary context switches: each is a sleep that ended
//   page main thread   TaskDuration of the Performance domain: the page's main thread's tasks
//   page main thread CPU  utime + stime of the page's main thread, from /proc as the window's:
//                      the tasks above miss some of its work (the canvas's, most of it)
//   page renderer      CPU of the page's renderer process, all its threads (raster, compositor)
//   page browser       CPU of every process of the browser (the GPU process composites with no GPU)
//   page wake-ups      animation frames and timers the page's main thread ran
//
// With several sites (a build before a change, and after), each run takes them in turn, each
// beside a window of its own.
//
// Not a test. Usage: node bench/page_beside_window.mjs BUILD RUNS SECONDS SITE [SITE...]
//   e.g. node bench/page_beside_window.mjs build 5 20 build-web/site
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch } from '../tests/web/browsers.mjs';
import { serve } from '../tests/web/serve.mjs';

const [build, runsText, secondsText, ...sites] = process.argv.slice(2);
if (sites.length === 0 || !(Number(runsText) > 0) || !(Number(secondsText) > 0)) {
    console.error('usage: node bench/page_beside_window.mjs BUILD RUNS SECONDS SITE [SITE...]');
    process.exit(2);
}
const runs = Number(runsText);
const seconds = Number(secondsText);
const settle_s = 4;
// The replay watched is as long as a game of a few minutes, whatever the seconds measured: its
// progress bar, which live play does not have, then moves about once in three seconds, as it
// does for such a game. A replay only as long as the seconds measured moved it four times a
// second, each a frame of the page's that play never has.
const replay_s = Math.max(seconds + settle_s + 20, 300);
const pollNs = 650_000;
const clockTicks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// CPU seconds and voluntary context switches of all of a process's threads.
function sample(pid) {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(')').at(-1).trim().split(' ');
    let voluntary = 0;
    for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        try {
            const found = /voluntary_ctxt_switches:\s+(\d+)/.exec(
                fs.readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8'));
            voluntary += Number(found[1]);
        } catch {
            // a thread that ended meanwhile
        }
    }
    return { cpu: (Number(fields[11]) + Number(fields[12])) / clockTicks, voluntary };
}

// CPU seconds of one thread; 0 for one that is gone.
function threadCpu(pid, tid) {
    try {
        const fields = fs.readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8').split(')').at(-1).trim().split(' ');
        return (Number(fields[11]) + Number(fields[12])) / clockTicks;
    } catch {
        return 0;
    }
}

// The CPU seconds of each renderer's main thread, the thread that started the process.
const mainThreads = (processes) => new Map(processes.filter((entry) => entry.type === 'renderer')
    .map((entry) => [entry.id, threadCpu(entry.id, entry.id)]));

// A private Xvfb; it writes its display number once it takes clients.
async function xServer() {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    const display = await new Promise((resolve, reject) => {
        let text = '';
        server.stdio[3].on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) {
                resolve(`:${text.trim()}`);
            }
        });
        server.on('exit', () => reject(new Error('Xvfb did not start')));
    });
    return { server, display };
}

// The page's own count of the animation frames and timers it ran, from before its first script.
function countWakeUps() {
    window.wakeUps = 0;
    const counted = (original) => function (callback, ...rest) {
        return original.call(this, (...given) => {
            ++window.wakeUps;
            return typeof callback === 'function' ? callback(...given) : undefined;
        }, ...rest);
    };
    window.requestAnimationFrame = counted(window.requestAnimationFrame);
    window.setTimeout = counted(window.setTimeout);
}

async function oneRun(browser, address, replayFile, home) {
    const { server, display } = await xServer();
    const window = spawn(path.join(build, 'frondel'), ['--play', replayFile],
        { env: { ...process.env, DISPLAY: display, HOME: home }, stdio: 'ignore' });
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 1000 });
    await page.evaluateOnNewDocument(countWakeUps);
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const system = await browser.target().createCDPSession();
    await page.goto(address);
    await page.waitForFunction(() => window.frondel !== undefined);
    await page.evaluate(() => window.frondel.ready);
    const shown = await page.$eval('#screen', (canvas) => `${canvas.clientWidth} x ${canvas.clientHeight}`);
    await pause(settle_s * 1000);
    const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
        .find((entry) => entry.name === 'TaskDuration').value;
    const processes = async () => (await system.send('SystemInfo.getProcessInfo')).processInfo;
    const pageAt = async () => {
        const list = await processes();
        return { task: await taskTime(), processes: list, main: mainThreads(list),
            wakeUps: await page.evaluate(() => window.wakeUps) };
    };
    const before = { window: sample(window.pid), page: await pageAt(), at: performance.now() };
    await pause(seconds * 1000);
    const after = { window: sample(window.pid), page: await pageAt(), at: performance.now() };
    const ended = window.exitCode !== null || (await page.evaluate(() => window.frondel.end)) !== null;
    window.kill();
    server.kill();
    await page.close();
    if (ended) {
        throw new Error('a game ended before the measurement did');
    }
    const elapsed_s = (after.at - before.at) / 1000;
    // Each process's CPU over the seconds measured; one that ended meanwhile (the renderer of the
    // page before, closed) would take its whole CPU off the sum, so only those alive at both
    // ends count (one started meanwhile counts from its start).
    const cpuBefore = (id) => before.page.processes.find((entry) => entry.id === id)?.cpuTime ?? 0;
    const used = after.page.processes.map((entry) => ({ ...entry, cpuTime: entry.cpuTime - cpuBefore(entry.id) }));
    const cpuOf = (list) => list.reduce((sum, entry) => sum + entry.cpuTime, 0);
    // The page's renderer is the busiest one: other renderers (a blank tab) idle.
    const busiest = used.filter((entry) => entry.type === 'renderer')
        .map((entry) => [entry.id, entry.cpuTime]).sort((a, b) => b[1] - a[1])[0];
    return {
        shown,
        'window CPU, ms a second': ((after.window.cpu - before.window.cpu) * 1000) / elapsed_s,
        'window wake-ups a second': (after.window.voluntary - before.window.voluntary) / elapsed_s,
        'page main thread, ms a second': ((after.page.task - before.page.task) * 1000) / elapsed_s,
        'page main thread CPU, ms a second':
            (((after.page.main.get(busiest[0]) ?? 0) - (before.page.main.get(busiest[0]) ?? 0)) * 1000) / elapsed_s,
        'page renderer CPU, ms a second': (busiest[1] * 1000) / elapsed_s,
        'page browser CPU, ms a second': (cpuOf(used) * 1000) / elapsed_s,
        'page wake-ups a second': (after.page.wakeUps - before.page.wakeUps) / elapsed_s,
    };
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'frondel-bench-'));
const replayFile = path.join(work, 'autoplayed.replay');
execFileSync(path.join(build, 'bench', 'frondel_pace_tool'),
    ['make-replay', String(Math.floor((replay_s * 1e9) / pollNs)), replayFile]);
fs.mkdirSync(path.join(work, '.config', 'frondel'), { recursive: true });
fs.writeFileSync(path.join(work, '.config', 'frondel', 'frondel.conf'), 'pause_on_focus_loss = false\n');
const packed = zlib.deflateRawSync(fs.readFileSync(replayFile)).toString('base64url');
const servers = await Promise.all(sites.map((site) => serve(site)));
const launched = await launch('chrome');
const results = sites.map(() => []);
try {
    for (let run = 0; run < runs; ++run) {
        for (const [index, server] of servers.entries()) {
            results[index].push(await oneRun(launched.browser, `${server.url}/#replay=${packed}`, replayFile, work));
        }
    }
} finally {
    await launched.close();
    await Promise.all(servers.map((server) => server.close()));
    fs.rmSync(work, { recursive: true });
}
for (const [index, site] of sites.entries()) {
    const figures = results[index];
    console.log(`${site}: picture on the page ${figures[0].shown}; ${runs} runs of ${seconds} s, load average ${os.loadavg()[0].toFixed(1)} at the end`);
    for (const name of Object.keys(figures[0]).filter((key) => key !== 'shown')) {
        const values = figures.map((result) => result[name]);
        console.log(`  ${name.padEnd(32)} median ${median(values).toFixed(1).padStart(7)}   runs ${values.map((v) => v.toFixed(1)).join(' ')}`);
    }
    for (const name of ['page main thread', 'page main thread CPU']) {
        const ratios = figures.map((result) => result[`${name}, ms a second`] / result['window CPU, ms a second']);
        console.log(`  ${name} over window CPU: median ${median(ratios).toFixed(2)}   runs ${ratios.map((r) => r.toFixed(2)).join(' ')}`);
    }
}

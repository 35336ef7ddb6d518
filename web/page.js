// The FRONDEL page: the game's WebAssembly program (frondel.js) in a canvas, fed by the keyboard,
// and window.frondel for tests and tools (docs/web.md). Plain script, no framework, no request
// beyond this folder. The same script is the page's worker, which runs the program.
'use strict';

(() => {
    const width = 320;
    const height = 200;
    const rgbaBytes = width * height * 4;
    // Where a watched replay lies in the program's files: under its own name, which the
    // program's messages give.
    const replayFolder = '/replays';
    const bestScoreFile = '/home/web_user/.local/share/frondel/best-score';
    const bestScoreKey = 'frondel.best-score';
    // The program's hall of fame, kept whole in the browser's storage under one key.
    const fameFolder = '/home/web_user/.local/share/frondel/hall-of-fame';
    const fameKey = 'frondel.hall-of-fame';
    // The mark the program's first start leaves, kept so that its note comes only once.
    const startedFile = '/home/web_user/.local/state/frondel/started';
    const startedKey = 'frondel.started';
    const openingNotice_ms = 8000;
    // A replay opened or dropped waits here while the page starts afresh to watch it.
    const watchKey = 'frondel.watch';
    // The record of a game left by a reload or a closed tab, kept for downloading.
    const leftKey = 'frondel.left-game';
    // Links longer than this are refused by some browsers (Chromium takes 2 MiB at most).
    const longestLink = 1_000_000;
    const windowTitle = 'FRONDEL 3';
    // Inputs handed to the program: a kind times 2^21 plus a code or nothing.
    const kinds = {
        key: 0, scan: 1, ctrlBreak: 2, slower: 3, faster: 4, normal: 5, watch: 6, hallOfFame: 7,
        pause: 8,
    };
    const input = (kind, value = 0) => kinds[kind] * 0x200000 + value;

    // The canvas shown: the picture as the program gives it, scaled by whole pixels, which the
    // browser then stretches, smoothed, to the size shown. Its own width and height are the
    // drawer's to set.
    function pictureDrawer(canvas) {
        const columns = 320;
        const lines = 200;
        const picture = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(columns, lines) :
            Object.assign(document.createElement('canvas'), { width: columns, height: lines });
        const pictureContext = picture.getContext('2d');
        const image = pictureContext.createImageData(columns, lines);
        // Handed to the display without waiting for the page's next frame to be committed, which
        // in a browser drawing without a GPU holds the thread that draws.
        const shown = canvas.getContext('2d', { desynchronized: true });
        // Rows of the picture, by whole pixels: none of a row's pixels reaches another row's.
        function draw(first, count) {
            const across = canvas.width / columns;
            const down = canvas.height / lines;
            shown.imageSmoothingEnabled = false;
            shown.drawImage(picture, 0, first, columns, count, 0, first * down, columns * across, count * down);
        }
        return {
            // The whole multiple of the picture's pixels, `across` and `down`.
            resize(across, down) {
                canvas.width = columns * across;
                canvas.height = lines * down;
                draw(0, lines);
            },
            // The rows that changed (RGBA), from the first of them.
            show(first, rows) {
                const count = rows.length / (columns * 4);
                image.data.set(rows, first * columns * 4);
                pictureContext.putImageData(image, 0, 0, 0, first, columns, count);
                draw(first, count);
            },
            pixels: () => shown.getImageData(0, 0, canvas.width, canvas.height),
        };
    }

    // The best score as a file or the browser's storage holds it: a number's text, or null.
    function scoreIn(text) {
        const trimmed = (text || '').trim();
        return /^[0-9][0-9.eE+-]*$/.test(trimmed) && Number.isFinite(Number(trimmed)) ? trimmed : null;
    }

    // ---- Where the program runs -------------------------------------------------------------

    // The program, its files and its picture: in a worker of the page's own, which the canvas
    // is handed to, or on the page's main thread where the browser cannot do that; the same
    // Module.page either way. `tell(name, ...args)` hands what the program says to the page;
    // the page's messages (its start, inputs, holds, storage and questions) come back through
    // the function returned, a task's messages at a time, so that the program wakes once for
    // them however many keys came. `loaded` is called once the program is there.
    function programSide(tell, drawer, loaded = () => {}) {
        const inputs = [];
        let held = false;
        // Ends the program's idle wait early: something happened on the page.
        let wake = () => {};
        let start = null;  // the program's arguments and what it finds in its files
        let early = [];  // the page's messages before the program is there, null after
        let recordMark = null;

        function readText(file) {
            try {
                return FS.readFile(file, { encoding: 'utf8' });
            } catch {
                return null;
            }
        }

        function writeText(file, text) {
            FS.mkdirTree(file.replace(/\/[^/]*$/, ''));
            FS.writeFile(file, text);
        }

        // The page keeps a copy of the record, which it needs at once when the tab is closed:
        // handed over whenever it changed, which the program's mark of it, cheaper than the
        // record itself, says at every wait.
        function tellRecord() {
            const mark = Module._frondel_record_mark();
            if (mark !== recordMark) {
                recordMark = mark;
                tell('record', UTF8ToString(Module._frondel_record()));
            }
        }

        // The browser's storage, which the page keeps, holds the highest best score: the page is
        // told the program's, and hands its own back when it is higher.
        const tellBestScore = () => tell('bestScore', scoreIn(readText(bestScoreFile)));
        function takeBestScore(stored) {
            const kept = scoreIn(readText(bestScoreFile));
            if (stored !== null && (kept === null || Number(stored) > Number(kept))) {
                writeText(bestScoreFile, `${stored}\n`);
            }
        }

        function takeHallOfFame(files) {
            FS.mkdirTree(fameFolder);
            for (const name of FS.readdir(fameFolder)) {
                if (name !== '.' && name !== '..' && !(name in files)) {
                    FS.unlink(`${fameFolder}/${name}`);
                }
            }
            for (const [name, text] of Object.entries(files)) {
                // Only the folder's own plain names, never a path.
                if (/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name) && typeof text === 'string') {
                    FS.writeFile(`${fameFolder}/${name}`, text);
                }
            }
        }

        function tellHallOfFame() {
            let names = [];
            try {
                names = FS.readdir(fameFolder);
            } catch {
                return;  // no game entered yet
            }
            const files = {};
            // The program's temporary and lock files start with a dot.
            for (const name of names.filter((found) => !found.startsWith('.'))) {
                files[name] = readText(`${fameFolder}/${name}`);
            }
            tell('hallOfFame', files);
        }

        // What the page asks for, answered by tell('answer', ...).
        const answers = {
            // The game's picture through the current palette, without what the page draws over it.
            picture() {
                const at = Module._frondel_picture();
                return new ImageData(new Uint8ClampedArray(HEAPU8.slice(at, at + rgbaBytes)), width, height);
            },
            shown: () => drawer.pixels(),
            file: readText,
        };

        function run() {
            if (start === null) {
                return;
            }
            takeBestScore(start.bestScore);
            if (start.hallOfFame !== null) {
                takeHallOfFame(start.hallOfFame);
            }
            if (start.started) {
                writeText(startedFile, '');
            }
            if (start.replay !== null) {
                writeText(start.replay.file, start.replay.text);
            }
            callMain(start.args);
            // A program that ended before its first wait for the page (a replay file it refused)
            // had no host to say so.
            if (Asyncify.currData === null) {
                Module.page.over();
            }
        }

        self.Module = {
            page: {
                nextInput: () => (inputs.length > 0 ? inputs.shift() : -1),
                holds: () => held,
                show: (rows, first) => drawer.show(first, rows),
                // No timer for a negative wait: only the player ends it.
                idle(wait_ms) {
                    tellRecord();
                    return new Promise((resolve) => {
                        const timer = wait_ms >= 0 ? setTimeout(() => wake(), wait_ms) : null;
                        wake = () => {
                            clearTimeout(timer);
                            wake = () => {};
                            resolve();
                        };
                    });
                },
                // The files the page keeps come before 'ready', which tools wait on: a change
                // they then make to the page's storage is not undone by a copy still on its way.
                ready() {
                    tellRecord();
                    tellBestScore();
                    tellHallOfFame();  // the name typed at the last game-over panel is in
                    tell('ready');
                },
                help: (lines) => tell('help', lines),
                hallOfFame: (lines, replays, firstEntry) => tell('fame', lines, replays, firstEntry),
                openingNotice: (text) => tell('openingNotice', text),
                panel(lines) {
                    tellRecord();
                    tellBestScore();  // the game-over panel comes after the best score is written
                    tellHallOfFame();  // and after the game is entered
                    tell('panel', lines);
                },
                progress: (columns) => tell('progress', columns),
                busy: (text) => tell('busy', text),
                status: (badge, hint) => tell('status', badge, hint),
                notice: (text, shown_ms = 2000) => tell('notice', text, shown_ms),
                end(line) {
                    tellRecord();
                    tellBestScore();
                    tell('end', line);
                },
                // The program is ending: after a replay, after a quit, or on an error already said.
                over() {
                    tellRecord();
                    tellBestScore();
                    tellHallOfFame();
                    tell('over');
                },
            },
            print: (line) => console.log(line),
            printErr: (line) => tell('error', line),
            onRuntimeInitialized() {
                loaded();
                early.forEach(take);
                early = null;
                run();
            },
        };

        function take(message) {
            if (message.start) {
                start = message.start;
            }
            if (message.resize) {
                drawer.resize(...message.resize);
            }
            if ('bestScore' in message) {
                takeBestScore(message.bestScore);
            }
            if (message.hallOfFame) {
                takeHallOfFame(message.hallOfFame);
            }
            if (message.ask) {
                Promise.resolve(answers[message.what](...message.args))
                    .then((value) => tell('answer', message.ask, value));
            }
            if ('held' in message) {
                held = message.held;
            }
            if (typeof message.input === 'number') {
                inputs.push(message.input);
            }
        }

        return (messages) => {
            if (early !== null) {
                early.push(...messages);
                return;
            }
            messages.forEach(take);
            if (messages.some((message) => message.start)) {
                run();
            }
            if (messages.some((message) => 'held' in message || 'input' in message)) {
                wake();
            }
        };
    }

    // In the page's worker: the canvas comes first, then the program, whose every wait and
    // picture stay off the page's main thread.
    if (typeof document === 'undefined') {
        let receive = null;
        self.onmessage = ({ data }) => {
            if (receive === null) {
                receive = programSide((name, ...args) => self.postMessage({ name, args }),
                    pictureDrawer(data.canvas));
                importScripts('frondel.js');
            } else {
                receive(data);
            }
        };
        return;
    }

    // ---- The page ---------------------------------------------------------------------------

    const canvas = document.getElementById('screen');
    // The program's key map, which the page asks at each key press (it must know at once whether
    // the key is the browser's), is there from the program's start on.
    let keyMapReady = false;
    const pageScript = document.currentScript.src;
    // What the program tells the page, by name (below).
    let told = null;
    // The script the main thread loads: the program itself where it runs here, else the key map
    // alone (frondel-keys.js, the program's own key code built by itself).
    let mainScript = 'frondel-keys.js';
    // Where the browser cannot hand a canvas to a worker, or will not start one, the program runs
    // and draws on the page's main thread.
    const toProgram = (() => {
        let worker = null;
        if (typeof canvas.transferControlToOffscreen === 'function') {
            try {
                worker = new Worker(pageScript);
            } catch {
                // no workers here, or none from the page's own script
            }
        }
        if (worker === null) {
            mainScript = 'frondel.js';
            const receive = programSide((name, ...args) => told[name](...args), pictureDrawer(canvas),
                () => { keyMapReady = true; });
            return receive;
        }
        const offscreen = canvas.transferControlToOffscreen();
        worker.postMessage({ canvas: offscreen }, [offscreen]);
        worker.onmessage = ({ data }) => told[data.name](...data.args);
        window.Module = { onRuntimeInitialized() { keyMapReady = true; } };
        return (messages) => worker.postMessage(messages);
    })();
    // What the page tells the program, handed over once the task that said it is done.
    const sending = [];
    const program = {
        send(message) {
            if (sending.length === 0) {
                queueMicrotask(() => toProgram(sending.splice(0)));
            }
            sending.push(message);
        },
    };

    // The program's answer to a question of the page's, as a promise.
    const asked = new Map();
    let asks = 0;
    function ask(what, ...args) {
        return new Promise((resolve) => {
            asked.set(++asks, resolve);
            program.send({ ask: asks, what, args });
        });
    }
    // An input for the program, or null only to end its wait.
    const give = (value) => program.send({ input: value });

    const framed = document.getElementById('picture');
    const status = document.getElementById('status');
    const overlay = document.getElementById('overlay');
    const messagePanel = document.getElementById('message');
    const messageText = document.getElementById('message-text');
    const messageActions = document.getElementById('message-actions');

    // The pause key is the program's (it holds the game and says how to go on); the page holds
    // it only while out of sight or showing its help or the hall of fame.
    const held = { hidden: document.hidden, help: false, fame: false };
    const holds = () => held.hidden || held.help || held.fame;
    const tellHeld = () => program.send({ held: holds() });
    let panel = [];
    let busy = '';  // how far a long seek or the reading of a replay has come, while it runs
    let notice = '';
    let noticeTimer = null;
    let watching = false;
    let progress = -1;  // the columns of 320 that a watched replay's bar fills, -1 for no bar
    let watched = '';
    let watchedName = '';
    let failure = '';
    let recorded = '';  // the program's record as it last said, of the game so far or the last
    let resolveReady;
    const ready = new Promise((resolve) => { resolveReady = resolve; });

    let helpPanel = [];  // the program's, as the window shows it

    // ---- Showing the picture ----------------------------------------------------------------

    // The largest 4:3 area the stage holds, centred; the canvas has the whole multiple of the
    // picture's pixels that fits in its device pixels.
    function layout() {
        const stage = framed.parentElement.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const across = Math.min(stage.width, (stage.height * 4) / 3);
        const cssWidth = Math.max(1, Math.floor(across));
        const cssHeight = Math.max(1, Math.floor((across * 3) / 4));
        framed.style.width = `${cssWidth}px`;
        framed.style.height = `${cssHeight}px`;
        framed.style.left = `${Math.floor((stage.width - cssWidth) / 2)}px`;
        framed.style.top = `${Math.floor((stage.height - cssHeight) / 2)}px`;
        framed.style.fontSize = `${Math.max(10, Math.floor(cssHeight / 25))}px`;
        program.send({ resize: [Math.max(1, Math.floor((cssWidth * ratio) / width)),
            Math.max(1, Math.floor((cssHeight * ratio) / height))] });
        render();
    }

    function overlayLines() {
        if (held.help) {
            return helpPanel;
        }
        if (panel.length > 0) {
            return panel;
        }
        if (busy !== '') {
            return [busy];
        }
        if (held.hidden) {
            return ['PAUSED'];
        }
        return [];
    }

    // What the page shows over the picture, as elements over the canvas (never in the game's
    // picture): brought up to date when it changes, written only where it changed.
    const over = {
        panel: document.getElementById('over-panel'),
        corner: document.getElementById('over-corner'),
        notice: document.getElementById('over-notice'),
        progress: document.getElementById('over-progress'),
        done: document.getElementById('over-progress-done'),
    };

    // Setting even the same value again would have the browser work out the style again.
    function showHidden(element, hidden) {
        if (element.hidden !== hidden) {
            element.hidden = hidden;
        }
    }

    function showText(element, text) {
        if (element.textContent !== text) {
            element.textContent = text;
        }
        showHidden(element, text === '');
    }

    function render() {
        const said = overlayLines().join('\n');
        // The same words for screen readers, which the elements over the picture are hidden from.
        if (overlay.textContent !== said) {
            overlay.textContent = said;
        }
        showText(over.panel, said);
        showText(over.corner, watching ? 'REPLAY' : '');
        showText(over.notice, notice);
        showHidden(over.progress, progress < 0);
        // Stretched rather than sized: the browser moves it without laying out or painting.
        const done = `scaleX(${Math.max(0, progress) / width})`;
        if (over.done.style.transform !== done) {
            over.done.style.transform = done;
        }
    }

    // ---- The keyboard -----------------------------------------------------------------------

    // The program's one key map (src/hosts/live/key_map.h) says what a key press means; the page
    // only names the keys of its events, by the program's lines of the browser's names.
    let keyLines = null;
    function keyLine(name) {
        if (keyLines === null) {
            keyLines = new Map();
            UTF8ToString(Module._frondel_key_names()).split('\n').forEach((names, line) => {
                names.split('\t').forEach((keyName) => keyLines.set(keyName, line));
            });
        }
        return keyLines.get(name) || 0;
    }

    // Where the key is, what it means, the modifiers held: AltGr is none, it types characters.
    function keyPress(event) {
        const altGr = event.getModifierState && event.getModifierState('AltGraph');
        return [keyLine(event.code), keyLine(event.key), event.shiftKey, event.ctrlKey && !altGr,
            event.altKey && !altGr, event.metaKey];
    }

    const pageActions = { [-2]: 'fullscreen', [-3]: 'pause', [-4]: 'help', [-5]: 'fame' };

    // What a key press means: an input for the program, a page action, or null when the page
    // leaves it to the browser (browser shortcuts, keys the game has no use for).
    function meaning(event) {
        if (!keyMapReady) {
            return null;  // the program is not there yet
        }
        const characters = [...event.key];
        const text = characters.length === 1 ? characters[0].codePointAt(0) : 0;
        const answer = Module._frondel_key(...keyPress(event), text);
        return answer >= 0 ? answer : pageActions[answer] || null;
    }

    function toggleFullscreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else {
            document.documentElement.requestFullscreen().catch(() => {});
        }
    }

    function act(action, event) {
        if (event.repeat) {
            return;  // a held page key acts once
        }
        if (action === 'fullscreen') {
            toggleFullscreen();
        } else if (action === 'pause') {
            // The pause key closes the help, as in the window, or holds the game.
            if (held.help) {
                held.help = false;
                tellHeld();
            } else {
                give(input('pause'));
            }
        } else if (action === 'help') {
            held.help = !held.help;
            tellHeld();
        } else if (action === 'fame') {
            toggleFame();
        }
        render();
    }

    // True when the key was one of a watched replay's, handed to the program pressed or let go.
    function viewerKey(event, press) {
        if (!watching || !keyMapReady) {
            return false;
        }
        // Esc and q stop, Space pauses, Left and Right seek, Home and End go to the start and the
        // end, F fast-forwards: the program's numbers for them.
        const key = Module._frondel_watch_key(...keyPress(event));
        if (key < 0) {
            return false;
        }
        event.preventDefault();
        give(input('watch', key * 4 + (press ? 1 : 0) + (event.repeat ? 2 : 0)));
        return true;
    }

    document.addEventListener('keyup', (event) => viewerKey(event, false));
    document.addEventListener('keydown', (event) => {
        // With a panel of the page's own shown, the keys are its buttons'.
        if (event.isComposing || !messagePanel.hidden || hallOfFameKey(event) || viewerKey(event, true)) {
            return;
        }
        const action = meaning(event);
        if (action === null) {
            return;
        }
        event.preventDefault();
        if (typeof action === 'string') {
            act(action, event);
        } else {
            // What is typed while the game is held never reaches it, as in the window.
            give(!holds() && !(event.repeat && action >= input('slower')) ? action : null);
        }
    });

    document.addEventListener('visibilitychange', () => {
        held.hidden = document.hidden;
        tellHeld();
        render();
    });

    // ---- Gamepads and touch buttons ---------------------------------------------------------

    // Left and right type "o" and "p", at once and then repeating while held, like a held key; a
    // new direction starts its repeat delay. A gamepad's pad wins over its stick; the south
    // button types a space and Back types "i".
    const repeatDelay_ms = 500;
    const repeatPeriod_ms = 1000 / 30;
    const stickPushed = 16000 / 32767;
    const stickCentred = 8000 / 32767;
    const steering = { touch: 0, pad: 0, stick: 0, held: 0, nextRepeat_ms: 0 };
    const pressedButtons = new Set();

    function typeKey(code) {
        if (!holds()) {
            give(input('key', code));
        }
    }

    // The state is brought up to date before the key is typed, so that a steer called again while
    // the key is typed finds this keystroke already made. A held direction is looked at again
    // when its next repeat is due.
    let repeatTimer = null;
    function steer(now_ms) {
        const direction = steering.touch || steering.pad || steering.stick;
        if (direction !== steering.held) {
            steering.held = direction;
            if (direction !== 0) {
                steering.nextRepeat_ms = now_ms + repeatDelay_ms;
                typeKey(direction < 0 ? 111 : 112);
            }
        } else if (direction !== 0 && now_ms >= steering.nextRepeat_ms) {
            steering.nextRepeat_ms = Math.max(steering.nextRepeat_ms + repeatPeriod_ms, now_ms);
            typeKey(direction < 0 ? 111 : 112);
        }
        clearTimeout(repeatTimer);
        repeatTimer = steering.held === 0 ? null :
            setTimeout(() => steer(performance.now()), steering.nextRepeat_ms - now_ms);
    }

    // Read at every animation frame while a gamepad is connected: the Gamepad API has no events
    // for buttons. With none, the page reads nothing and wakes for nothing.
    function readGamepads(now_ms) {
        let pad = 0;
        let stick = steering.stick;
        const pressed = new Set();
        for (const gamepad of navigator.getGamepads ? navigator.getGamepads() : []) {
            if (!gamepad || gamepad.mapping !== 'standard') {
                continue;
            }
            const down = (index) => gamepad.buttons[index] && gamepad.buttons[index].pressed;
            pad += (down(15) ? 1 : 0) - (down(14) ? 1 : 0);
            const x = gamepad.axes[0] || 0;
            stick = x <= -stickPushed ? -1 : x >= stickPushed ? 1 : Math.abs(x) < stickCentred ? 0 : stick;
            [[0, 32], [8, 105]].forEach(([index, code]) => {
                if (down(index)) {
                    pressed.add(`${gamepad.index}:${index}`);
                    if (!pressedButtons.has(`${gamepad.index}:${index}`)) {
                        typeKey(code);
                    }
                }
            });
        }
        pressedButtons.clear();
        pressed.forEach((button) => pressedButtons.add(button));
        steering.pad = Math.sign(pad);
        steering.stick = stick;
        steer(now_ms);
    }

    const gamepads = new Set();
    let gamepadFrame = null;
    function readGamepadsEachFrame(now_ms) {
        readGamepads(now_ms);
        gamepadFrame = requestAnimationFrame(readGamepadsEachFrame);
    }
    window.addEventListener('gamepadconnected', (event) => {
        gamepads.add(event.gamepad.index);
        if (gamepadFrame === null) {
            readGamepadsEachFrame(performance.now());
        }
    });
    window.addEventListener('gamepaddisconnected', (event) => {
        gamepads.delete(event.gamepad.index);
        if (gamepads.size === 0) {
            cancelAnimationFrame(gamepadFrame);
            gamepadFrame = null;
            steering.stick = 0;
            readGamepads(performance.now());  // lets go of what the last one held
        }
    });

    // Large buttons for touch screens (the style sheet shows them only there).
    function touchButton(id, press, release = () => {}) {
        const button = document.getElementById(id);
        button.addEventListener('pointerdown', (event) => {
            event.preventDefault();
            button.setPointerCapture(event.pointerId);
            press();
        });
        for (const end of ['pointerup', 'pointercancel', 'lostpointercapture']) {
            button.addEventListener(end, release);
        }
    }
    const touchSteer = (direction) => () => {
        steering.touch = direction;
        steer(performance.now());
    };
    touchButton('touch-left', touchSteer(-1), touchSteer(0));
    touchButton('touch-right', touchSteer(1), touchSteer(0));
    touchButton('touch-start', () => typeKey(32));
    // After the explosion a tap declines another game; in play, quitting takes a long press, so
    // that a thumb that slips off a direction does not end the game.
    const quitHold_ms = 600;
    let quitTimer = null;
    touchButton('touch-quit', () => {
        if (panel.length > 0 && !asksToQuit()) {
            typeKey(27);
            return;
        }
        quitTimer = setTimeout(() => {
            quitTimer = null;
            typeKey(105);
        }, quitHold_ms);
    }, () => {
        if (quitTimer !== null) {
            clearTimeout(quitTimer);
            quitTimer = null;
            say('Hold quit to end the game.');
        }
    });

    // The program's quit question (confirm_quit): on a touch screen, holding quit again says yes,
    // as the quit key again does, and start says no.
    const quitQuestion = 'Quit? y / n';
    const touchQuitQuestion = 'Quit? Hold quit: yes, start: no';
    function asksToQuit() {
        return panel.length === 1 && panel[0] === touchQuitQuestion;
    }

    // The game-over panel names the keys; a touch screen has its buttons instead.
    const touchScreen = window.matchMedia('(pointer: coarse)');
    function touchWords(lines) {
        if (!touchScreen.matches) {
            return lines;
        }
        const words = { 'Space or Enter: play again': 'Tap start: play again', 'Esc: quit': 'Tap quit: quit',
            [quitQuestion]: touchQuitQuestion };
        return lines.map((line) => words[line] || line);
    }

    // ---- The HUD badge and the hints ---------------------------------------------------------

    const hud = document.getElementById('hud');
    const hudBadge = document.getElementById('hud-badge');
    const hudHint = document.getElementById('hud-hint');

    // The badge and the hint the program gives for where the game stands, on a line beside the
    // picture, never in it.
    function showHud(badge, hint) {
        hudBadge.textContent = badge;
        hudHint.textContent = hint;
    }

    // ?hud=off takes the badge's line away; ?confirm_quit=yes makes the quit key ask first. The
    // program checks the values, as it does the command line's.
    function hudArguments(query) {
        const args = [];
        const shown = query.get('hud');
        if (shown !== null) {
            args.push('--hud', shown);
            hud.hidden = shown === 'off';
        }
        const confirm = query.get('confirm_quit');
        if (confirm !== null) {
            args.push('--confirm-quit', confirm);
        }
        return args;
    }

    // ---- Replays: download, open, drop, share -----------------------------------------------

    const record = () => recorded;

    async function pack(text) {
        const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
        const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
        let binary = '';
        bytes.forEach((byte) => { binary += String.fromCharCode(byte); });
        return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    }

    async function unpack(packed) {
        const binary = atob(packed.replace(/-/g, '+').replace(/_/g, '/'));
        const bytes = Uint8Array.from(binary, (character) => character.charCodeAt(0));
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
        return new Response(stream).text();
    }

    // The packed replay of a link: '#replay=' and base64, URL-safe or standard, padded or not,
    // percent-encoded or not. Null for a fragment that holds none, undefined for no fragment.
    function packedReplay(fragment) {
        if (fragment === '' || fragment === '#') {
            return undefined;
        }
        let value = fragment;
        try {
            value = decodeURIComponent(fragment);
        } catch {
            return null;
        }
        const found = /^#replay=([A-Za-z0-9_\-+/]+)(={0,2})$/.exec(value);
        if (!found || (found[1].length + found[2].length) % 4 === 1) {
            return null;
        }
        return found[1].replace(/\+/g, '-').replace(/\//g, '_');
    }

    async function linkTo(text) {
        return `${location.origin}${location.pathname}${location.search}#replay=${await pack(text)}`;
    }

    // A replay is watched by starting the page afresh, the replay kept for this tab alone rather
    // than in the address, which a long one would not fit.
    function watch(text, name = 'game.replay') {
        try {
            sessionStorage.setItem(watchKey, text);
            sessionStorage.setItem(`${watchKey}-name`, name);
        } catch {
            say('This replay is too large for this browser to watch.');
            return;
        }
        leaving = true;
        location.replace(`${location.pathname}${location.search}`);
    }

    async function watchFile(file) {
        let text;
        try {
            text = await file.text();
        } catch {
            say(`${file.name} cannot be read: is it a folder, or gone?`);
            return;
        }
        watch(text, file.name);
    }

    function download(text, name) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
        link.download = name;
        link.click();
        URL.revokeObjectURL(link.href);
    }

    document.getElementById('download').addEventListener('click', () => download(record(), 'frondel.replay'));
    document.getElementById('replay-file').addEventListener('change', async (event) => {
        const file = event.target.files[0];
        event.target.value = '';
        if (file) {
            await watchFile(file);
        }
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', async (event) => {
        event.preventDefault();
        const file = event.dataTransfer.files[0];
        if (file) {
            await watchFile(file);
        }
    });
    document.getElementById('share').addEventListener('click', () => shareLink(record()));

    async function shareLink(text) {
        const link = await linkTo(text);
        if (link.length > longestLink) {
            say('This game is too long for a link: download its replay instead.');
            return;
        }
        try {
            await navigator.clipboard.writeText(link);
            say('Link copied');
        } catch {
            say(link);
        }
    }
    document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
    window.addEventListener('resize', layout);

    // ---- The program ------------------------------------------------------------------------

    // One line under the picture, for what the player should know now.
    function say(text) {
        status.textContent = text;
    }

    // A panel in the picture's place when the page has nothing else to show: what happened, in
    // words, and what can be done next. With no action given it can be closed.
    function showMessage(text, actions) {
        messageText.textContent = text;
        messageActions.replaceChildren();
        for (const [label, run] of actions.length > 0 ? actions : [['OK', hideMessage]]) {
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = label;
            button.addEventListener('click', run);
            messageActions.appendChild(button);
        }
        messagePanel.hidden = false;
        messageActions.firstChild.focus();
    }

    function hideMessage() {
        messagePanel.hidden = true;
    }

    const playAgain = () => {
        leaving = true;
        location.replace(`${location.pathname}${location.search}`);
    };

    // The best score is the higher of the program's own file and the browser's storage, which
    // so holds the highest any tab reached; each side is brought up to the other.
    function storedBestScore() {
        try {
            return scoreIn(localStorage.getItem(bestScoreKey));
        } catch {
            return null;  // no storage: the best score lasts as long as the page
        }
    }

    // The program's best score, as it said it.
    function keepBestScore(kept) {
        const stored = storedBestScore();
        if (kept !== null && (stored === null || Number(kept) > Number(stored))) {
            try {
                localStorage.setItem(bestScoreKey, kept);
            } catch {
                // as above
            }
        } else if (stored !== null && (kept === null || Number(stored) > Number(kept))) {
            program.send({ bestScore: stored });
        }
    }

    window.addEventListener('storage', (event) => {
        if (event.key === bestScoreKey) {
            program.send({ bestScore: storedBestScore() });
        }
        if (event.key === fameKey) {
            program.send({ hallOfFame: storedHallOfFame() });
        }
    });

    // ---- The first start ------------------------------------------------------------------------

    // The program leaves its mark at its first start and says its note then; the mark is kept in
    // the browser's storage, so that the note comes on the first visit only (and at every visit
    // without storage).
    function startedBefore() {
        try {
            return localStorage.getItem(startedKey) !== null;
        } catch {
            return false;
        }
    }

    function showOpeningNotice(text) {
        try {
            localStorage.setItem(startedKey, '1');
        } catch {
            // said again at the next visit
        }
        // In the corner as the window has it, and on the line below for screen readers.
        say(text);
        notice = text;
        clearTimeout(noticeTimer);
        noticeTimer = setTimeout(() => {
            notice = '';
            render();
        }, openingNotice_ms);
        render();
    }

    // ---- The hall of fame ---------------------------------------------------------------------

    // The program keeps its hall of fame in its own files, which last as long as the page; the
    // browser's storage keeps them across visits: brought into the program's folder as the page
    // starts and when another tab changes them, and back into storage once a game is entered
    // or named. Null for none kept (no storage, or not ours: the program starts with its own
    // empty table).
    function storedHallOfFame() {
        try {
            const kept = JSON.parse(localStorage.getItem(fameKey) || 'null');
            return kept !== null && typeof kept.files === 'object' && kept.files !== null ? kept.files : null;
        } catch {
            return null;
        }
    }

    // The program's hall-of-fame files, as it said them.
    function keepHallOfFame(files) {
        try {
            localStorage.setItem(fameKey, JSON.stringify({ files }));
        } catch {
            say('The hall of fame is too large for this browser to keep: download its replays to keep them.');
        }
    }

    const famePanel = document.getElementById('fame');
    const fameLines = document.getElementById('fame-lines');

    // F2 shows the table, which the program reads for it; F2 or Esc goes back to play.
    function toggleFame() {
        held.fame = !held.fame;
        if (held.fame) {
            held.help = false;
        } else {
            famePanel.hidden = true;
        }
        program.send({ held: holds(), input: held.fame ? input('hallOfFame') : null });
        render();
    }

    // Esc while the table is shown closes it, before any other use of the key.
    function hallOfFameKey(event) {
        if (!(held.fame && event.code === 'Escape')) {
            return false;
        }
        event.preventDefault();
        if (!event.repeat) {
            toggleFame();
        }
        return true;
    }

    function fameButton(row, label, run) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.addEventListener('click', run);
        row.appendChild(button);
    }

    // The program's lines, each entry's with a way to watch, save or share its replay.
    function showHallOfFame(lines, replays, firstEntry) {
        if (!held.fame) {
            return;  // closed before the program answered
        }
        const paths = replays.split('\n').filter((path) => path !== '');
        fameLines.replaceChildren();
        lines.replace(/\n$/, '').split('\n').forEach((line, row) => {
            const shown = document.createElement('div');
            shown.className = 'line';
            const text = document.createElement('pre');
            text.textContent = line;
            shown.appendChild(text);
            const path = paths[row - firstEntry];
            if (row >= firstEntry && path !== undefined) {
                const name = path.replace(/^.*\//, '');
                const replay = () => ask('file', path);
                fameButton(shown, 'Watch', async () => watch(await replay(), name));
                fameButton(shown, 'Download', async () => download(await replay(), name));
                fameButton(shown, 'Copy link', async () => shareLink(await replay()));
            }
            fameLines.appendChild(shown);
        });
        famePanel.hidden = false;
    }

    // A game in progress is not thrown away without a word: the browser asks, and its record is
    // kept for this tab so that it can still be downloaded.
    let leaving = false;
    const inProgress = () => ready.settled && frondel.end === null && !watching &&
        record().split('\n').some((line) => /^[a-z]+ \d/.test(line) && !line.startsWith('clock'));
    window.addEventListener('beforeunload', (event) => {
        if (!leaving && inProgress()) {
            try {
                sessionStorage.setItem(leftKey, record());
            } catch {
                // too large to keep: the question still stands
            }
            event.preventDefault();
            event.returnValue = '';
        }
    });

    function offerLeftGame() {
        let left = null;
        try {
            left = sessionStorage.getItem(leftKey);
            sessionStorage.removeItem(leftKey);
        } catch {
            return;
        }
        if (left) {
            const link = document.getElementById('left-game');
            link.hidden = false;
            link.addEventListener('click', () => {
                download(left, 'frondel-left.replay');
                link.hidden = true;
            });
        }
    }

    const frondel = {
        // The game's picture through the current palette, without what the page draws over it,
        // as an ImageData: a promise.
        picture: () => ask('picture'),
        record,
        end: null,
        ready,
        // The columns of 320 that a watched replay's progress bar fills; -1 when there is none.
        progress: () => progress,
        // What the canvas shows, the picture scaled by whole pixels, as an ImageData: a promise.
        shown: () => ask('shown'),
        // The program's own best-score file, a promise of its text (null for none).
        bestScore: () => ask('file', bestScoreFile),
    };
    window.frondel = frondel;

    // What the program tells the page (programSide's Module.page says when).
    told = {
        ready() {
            frondel.end = null;
            ready.settled = true;
            resolveReady();
        },
        help(lines) {
            helpPanel = lines.replace(/\n$/, '').split('\n');
        },
        fame: showHallOfFame,
        openingNotice: showOpeningNotice,
        panel(lines) {
            panel = lines === '' ? [] : touchWords(lines.replace(/\n$/, '').split('\n'));
            render();
        },
        progress(columns) {
            progress = columns;
            render();
        },
        busy(text) {
            busy = text;
            render();
        },
        status: showHud,
        notice(text, shown_ms) {
            notice = text;
            document.title = `${windowTitle} - ${text.toLowerCase()}`;
            clearTimeout(noticeTimer);
            noticeTimer = setTimeout(() => {
                notice = '';
                document.title = windowTitle;
                render();
            }, shown_ms);
            render();
        },
        end(line) {
            frondel.end = JSON.parse(line);
        },
        // The program is ending. It still tells the run's end and its last words, so the panel
        // comes after them.
        over: () => setTimeout(() => {
            // Without a run's end the program stopped at what it said last; notes said on the
            // way to an end stay on the line below the picture.
            if (frondel.end === null && failure !== '') {
                showMessage(failure, [['Play', playAgain]]);
            } else if (watching) {
                showMessage('The replay has ended.', [['Watch again', () => watch(watched, watchedName)],
                    ['Play', playAgain]]);
            } else {
                showMessage('The game is over.', [['Play again', playAgain],
                    ['Watch it', () => watch(record())]]);
            }
        }),
        error(line) {
            console.error(line);
            failure = line.replace(/^frondel: /, '').replace(`${replayFolder}/`, '');
            say(line);
        },
        record(text) {
            recorded = text;
        },
        bestScore: keepBestScore,
        hallOfFame: keepHallOfFame,
        answer(asking, value) {
            asked.get(asking)(value);
            asked.delete(asking);
        },
    };

    // The program's arguments and what it finds in its files, from the address, the tab's and
    // the browser's storage.
    async function begin() {
        const args = [];
        const packed = packedReplay(location.hash);
        const query = new URLSearchParams(location.search);
        const clock = query.get('clock');
        // ?flashing=reduced: big changes of the picture at most three a second.
        const flashing = query.get('flashing');
        offerLeftGame();
        let waiting = null;
        let name = 'shared.replay';
        try {
            waiting = sessionStorage.getItem(watchKey);
            name = sessionStorage.getItem(`${watchKey}-name`) || name;
            sessionStorage.removeItem(watchKey);
            sessionStorage.removeItem(`${watchKey}-name`);
        } catch {
            // no storage for this tab: nothing waits to be watched
        }
        if (packed !== undefined) {
            try {
                if (packed === null) {
                    throw new Error('no replay');
                }
                waiting = await unpack(packed);
            } catch {
                // Dropped from the address, so that a reload does not say it again.
                history.replaceState(null, '', `${location.pathname}${location.search}`);
                showMessage('This link does not hold a replay.', [['Play', playAgain]]);
                return;
            }
        }
        let replay = null;
        if (waiting !== null) {
            watched = waiting;
            watchedName = name.replace(/[^A-Za-z0-9._ -]/g, '_').replace(/^\.*/, '') || 'game.replay';
            replay = { file: `${replayFolder}/${watchedName}`, text: waiting };
            args.push('--play', replay.file);
            watching = true;
        } else if (clock !== null) {
            args.push('--clock', clock);
        }
        if (flashing !== null) {
            args.push('--flashing', flashing);
        }
        if (!watching && query.has('demo')) {
            args.push('--demo');
        }
        args.push(...hudArguments(query));
        program.send({ start: { args, replay, bestScore: storedBestScore(), hallOfFame: storedHallOfFame(),
            started: startedBefore() } });
    }

    layout();
    begin();

    // Offline after the first visit; a browser without service workers plays online only.
    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch(() => {});
    }

    const script = document.createElement('script');
    script.src = mainScript;
    document.body.appendChild(script);
})();

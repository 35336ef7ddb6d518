// The FRONDEL page: the game's WebAssembly program (frondel.js) in a canvas, fed by the keyboard,
// and window.frondel for tests and tools (docs/web.md). Plain script, no framework, no request
// beyond this folder.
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
    // A replay opened or dropped waits here while the page starts afresh to watch it.
    const watchKey = 'frondel.watch';
    // The record of a game left by a reload or a closed tab, kept for downloading.
    const leftKey = 'frondel.left-game';
    // Links longer than this are refused by some browsers (Chromium takes 2 MiB at most).
    const longestLink = 1_000_000;
    const windowTitle = 'FRONDEL 3';
    // Inputs handed to the program: a kind times 2^21 plus a character, a code or nothing.
    const kinds = {
        character: 0, key: 1, scan: 2, ctrlBreak: 3, slower: 4, faster: 5, normal: 6, watch: 7,
    };
    const input = (kind, value = 0) => kinds[kind] * 0x200000 + value;

    // The picture as the program gives it, and the canvas shown: the picture scaled by whole
    // pixels, which the browser then stretches, smoothed, to the size shown.
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const pictureContext = picture.getContext('2d');
    const image = pictureContext.createImageData(width, height);
    const canvas = document.getElementById('screen');
    // Handed to the display without waiting for the page's next frame to be committed, which in a
    // browser drawing without a GPU holds its main thread: a quarter less of it.
    const shown = canvas.getContext('2d', { desynchronized: true });
    const framed = document.getElementById('picture');
    const status = document.getElementById('status');
    const overlay = document.getElementById('overlay');
    const messagePanel = document.getElementById('message');
    const messageText = document.getElementById('message-text');
    const messageActions = document.getElementById('message-actions');

    const inputs = [];
    const held = { hidden: document.hidden, key: false, help: false };
    const holds = () => held.hidden || held.key || held.help;
    // Ends the program's idle wait early: something happened on the page.
    let wake = () => {};
    let panel = [];
    let notice = '';
    let noticeTimer = null;
    let watching = false;
    let progress = -1;  // the columns of 320 that a watched replay's bar fills, -1 for no bar
    let watched = '';
    let watchedName = '';
    let failure = '';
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
        canvas.width = width * Math.max(1, Math.floor((cssWidth * ratio) / width));
        canvas.height = height * Math.max(1, Math.floor((cssHeight * ratio) / height));
        drawPicture();
        render();
    }

    function drawPicture() {
        shown.imageSmoothingEnabled = false;
        shown.drawImage(picture, 0, 0, canvas.width, canvas.height);
    }

    function overlayLines() {
        if (panel.length > 0) {
            return panel;
        }
        if (held.help) {
            return helpPanel;
        }
        if (held.key || held.hidden) {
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

    function showText(element, text) {
        if (element.textContent !== text) {
            element.textContent = text;
        }
        element.hidden = text === '';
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
        over.progress.hidden = progress < 0;
        const done = `${(100 * Math.max(0, progress)) / width}%`;
        if (over.done.style.width !== done) {
            over.done.style.width = done;
        }
    }

    // ---- The keyboard -----------------------------------------------------------------------

    // PC scan codes of the letter keys A to Z, by position.
    const letterScans = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19,
        31, 20, 22, 47, 17, 45, 21, 44];
    // F1 and F11 alone, with Shift, with Ctrl and with Alt; F2 to F10 and F12 follow their first.
    const f1Scans = [59, 84, 94, 104];
    const f11Scans = [133, 135, 137, 139];
    // The grey cursor block, and the keypad when Num Lock is off (the browser names those keys).
    const cursorScans = {
        ArrowUp: 72, ArrowDown: 80, Home: 71, End: 79, PageUp: 73, PageDown: 81, Insert: 82,
        Delete: 83, Clear: 76, ArrowLeft: 75, ArrowRight: 77,
    };

    // What a key press means: an input for the program, a page action, or null when the page
    // leaves it to the browser (browser shortcuts, keys the game has no use for).
    function meaning(event) {
        const altGr = event.getModifierState && event.getModifierState('AltGraph');
        const ctrl = event.ctrlKey && !altGr;
        const alt = event.altKey && !altGr;
        const fn = /^F([0-9]{1,2})$/.exec(event.code);
        const fnNumber = fn ? Number(fn[1]) : 0;
        if (event.metaKey) {
            return null;
        }
        if (ctrl) {
            if (event.code === 'Pause' || event.key === 'Cancel') {
                return input('ctrlBreak');
            }
            const speeds = { F10: 'normal', F11: 'slower', F12: 'faster' };
            if (speeds[event.code]) {
                return input(speeds[event.code]);
            }
            // Ctrl+F1 to Ctrl+F9 type their scan codes, as in the window.
            return fnNumber >= 1 && fnNumber <= 9 ? input('scan', f1Scans[2] + fnNumber - 1) : null;
        }
        if (alt && (event.key === 'Enter')) {
            return 'fullscreen';
        }
        if (event.code === 'Pause') {
            return 'pause';
        }
        const plain = !event.shiftKey && !alt;
        if (plain && event.code === 'F1') {
            return 'help';
        }
        if (plain && event.code === 'F12') {
            return null;  // the browser's own tools
        }
        if (fnNumber >= 1 && fnNumber <= 12) {
            const level = alt ? 3 : event.shiftKey ? 1 : 0;
            const scans = fnNumber <= 10 ? f1Scans : f11Scans;
            return input('scan', scans[level] + (fnNumber <= 10 ? fnNumber - 1 : fnNumber - 11));
        }
        if (event.key in cursorScans) {
            const scan = cursorScans[event.key];
            // The arrows steer, as the game's own keys do, so that the record holds "o" and "p".
            if (scan === 75) {
                return input('key', 'o'.charCodeAt(0));
            }
            if (scan === 77) {
                return input('key', 'p'.charCodeAt(0));
            }
            return input('scan', scan);
        }
        if (alt) {
            const letter = /^Key([A-Z])$/.exec(event.code);
            if (letter) {
                return input('scan', letterScans[letter[1].charCodeAt(0) - 65]);
            }
            const digit = /^Digit([0-9])$/.exec(event.code);
            if (digit) {
                return input('scan', 120 + ((Number(digit[1]) + 9) % 10));
            }
            return null;
        }
        const controls = { Enter: 13, Escape: 27, Backspace: 8 };
        if (event.key in controls) {
            return input('key', controls[event.key]);
        }
        if (event.key === 'Tab') {
            return event.shiftKey ? input('scan', 15) : input('key', 9);
        }
        const characters = [...event.key];
        if (characters.length === 1) {
            return input('character', characters[0].codePointAt(0));
        }
        return null;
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
            held.key = !(held.key || held.help);
            held.help = false;
        } else if (action === 'help') {
            held.help = !held.help;
            held.key = false;
        }
        render();
    }

    // The keys of a watched replay, by the program's numbers for them: Esc and q stop, Space
    // pauses, Left and Right seek, Home and End go to the start and the end, F fast-forwards.
    const viewerKeys = { Escape: 0, KeyQ: 0, Space: 1, ArrowLeft: 2, ArrowRight: 3, Home: 4, End: 5,
        KeyF: 6 };

    // True when the key was one of a watched replay's, handed to the program pressed or let go.
    function viewerKey(event, press) {
        const key = viewerKeys[event.code];
        if (!watching || key === undefined || event.ctrlKey || event.altKey || event.metaKey) {
            return false;
        }
        event.preventDefault();
        inputs.push(input('watch', key * 4 + (press ? 1 : 0) + (event.repeat ? 2 : 0)));
        wake();
        return true;
    }

    document.addEventListener('keyup', (event) => viewerKey(event, false));
    document.addEventListener('keydown', (event) => {
        // With a panel of the page's own shown, the keys are its buttons'.
        if (event.isComposing || !messagePanel.hidden || viewerKey(event, true)) {
            return;
        }
        const action = meaning(event);
        if (action === null) {
            return;
        }
        event.preventDefault();
        wake();
        if (typeof action === 'string') {
            act(action, event);
        } else if (!holds() && !(event.repeat && action >= input('slower'))) {
            // What is typed while the game is held never reaches it, as in the window.
            inputs.push(action);
        }
    });

    document.addEventListener('visibilitychange', () => {
        held.hidden = document.hidden;
        wake();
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
            inputs.push(input('key', code));
            wake();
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
        if (panel.length > 0) {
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

    // The game-over panel names the keys; a touch screen has its buttons instead.
    const touchScreen = window.matchMedia('(pointer: coarse)');
    function touchWords(lines) {
        if (!touchScreen.matches) {
            return lines;
        }
        const words = { 'Space or Enter: play again': 'Tap start: play again', 'Esc: quit': 'Tap quit: quit' };
        return lines.map((line) => words[line] || line);
    }

    // ---- Replays: download, open, drop, share -----------------------------------------------

    function record() {
        return typeof Module._frondel_record === 'function' ?
            UTF8ToString(Module._frondel_record()) : '';
    }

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
    document.getElementById('share').addEventListener('click', async () => {
        const link = await linkTo(record());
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
    });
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

    // The best score is the higher of the page's own file and the browser's storage, which so
    // holds the highest any tab reached; each side is brought up to the other.
    function scoreIn(text) {
        const trimmed = (text || '').trim();
        return /^[0-9][0-9.eE+-]*$/.test(trimmed) && Number.isFinite(Number(trimmed)) ? trimmed : null;
    }

    function keepBestScore() {
        let stored = null;
        let kept = null;
        try {
            stored = scoreIn(localStorage.getItem(bestScoreKey));
        } catch {
            // no storage: the best score lasts as long as the page
        }
        try {
            kept = scoreIn(FS.readFile(bestScoreFile, { encoding: 'utf8' }));
        } catch {
            // no best score in this page yet
        }
        if (kept !== null && (stored === null || Number(kept) > Number(stored))) {
            try {
                localStorage.setItem(bestScoreKey, kept);
            } catch {
                // as above
            }
        } else if (stored !== null && (kept === null || Number(stored) > Number(kept))) {
            FS.mkdirTree(bestScoreFile.replace(/\/[^/]*$/, ''));
            FS.writeFile(bestScoreFile, `${stored}\n`);
        }
    }

    window.addEventListener('storage', (event) => {
        if (event.key === bestScoreKey && typeof FS !== 'undefined') {
            keepBestScore();
        }
    });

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
        // The game's picture through the current palette, without what the page draws over it.
        picture() {
            const at = Module._frondel_picture();
            return new ImageData(new Uint8ClampedArray(HEAPU8.slice(at, at + rgbaBytes)), width, height);
        },
        record,
        end: null,
        ready,
        // The columns of 320 that a watched replay's progress bar fills; -1 when there is none.
        progress: () => progress,
    };
    window.frondel = frondel;

    window.Module = {
        page: {
            nextInput: () => (inputs.length > 0 ? inputs.shift() : -1),
            holds,
            show(rgba) {
                image.data.set(rgba);
                pictureContext.putImageData(image, 0, 0);
                drawPicture();
            },
            // No timer for a negative wait: only the player ends it.
            idle: (wait_ms) => new Promise((resolve) => {
                const timer = wait_ms >= 0 ? setTimeout(() => wake(), wait_ms) : null;
                wake = () => {
                    clearTimeout(timer);
                    wake = () => {};
                    resolve();
                };
            }),
            ready() {
                frondel.end = null;
                ready.settled = true;
                resolveReady();
                keepBestScore();
            },
            help(lines) {
                helpPanel = lines.replace(/\n$/, '').split('\n');
            },
            panel(lines) {
                panel = lines === '' ? [] : touchWords(lines.replace(/\n$/, '').split('\n'));
                keepBestScore();  // the game-over panel comes after the best score is written
                render();
            },
            progress(columns) {
                progress = columns;
                render();
            },
            notice(text) {
                notice = text;
                document.title = `${windowTitle} - ${text.toLowerCase()}`;
                clearTimeout(noticeTimer);
                noticeTimer = setTimeout(() => {
                    notice = '';
                    document.title = windowTitle;
                    render();
                }, 2000);
                render();
            },
            end(line) {
                frondel.end = JSON.parse(line);
                keepBestScore();
            },
            // The program is ending: after a replay, after a quit, or on an error already said.
            // It still tells the run's end and its last words, so the panel comes after them.
            over: () => setTimeout(() => {
                keepBestScore();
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
        },
        print: (line) => console.log(line),
        printErr(line) {
            console.error(line);
            failure = line.replace(/^frondel: /, '').replace(`${replayFolder}/`, '');
            say(line);
        },
        async onRuntimeInitialized() {
            const args = [];
            const packed = packedReplay(location.hash);
            const query = new URLSearchParams(location.search);
            const clock = query.get('clock');
            // ?flashing=reduced: big changes of the picture at most three a second.
            const flashing = query.get('flashing');
            keepBestScore();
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
                    layout();
                    showMessage('This link does not hold a replay.', [['Play', playAgain]]);
                    return;
                }
            }
            if (waiting !== null) {
                watched = waiting;
                watchedName = name.replace(/[^A-Za-z0-9._ -]/g, '_').replace(/^\.*/, '') || 'game.replay';
                FS.mkdirTree(replayFolder);
                FS.writeFile(`${replayFolder}/${watchedName}`, waiting);
                args.push('--play', `${replayFolder}/${watchedName}`);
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
            layout();
            callMain(args);
            // A program that ended before its first wait for the page (a replay file it refused)
            // had no host to say so.
            if (Asyncify.currData === null) {
                Module.page.over();
            }
        },
    };

    // Offline after the first visit; a browser without service workers plays online only.
    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch(() => {});
    }

    const program = document.createElement('script');
    program.src = 'frondel.js';
    document.body.appendChild(program);
})();

// Plays the page in a browser (VESKO_BROWSER: chromium, the default, firefox or webkit; see
// browser.js), served from a local web server, as a person would: it answers the start question
// with a key, watches the show and ends it. Each check that fails is printed; the exit code is 1
// if any did.
//
//   node page-check.js plays <web folder> <out folder> <seconds,...>
//       the clock stepped at 60 frames a second: the first frame at or after each time is
//       written to <out>/<seconds>.rgba (800x600, bottom row first); the show ends by itself
//   node page-check.js escape <web folder> <out folder>
//       the real clock: the music plays, F1 twice goes into the page's full screen and out,
//       and Escape a little into the show ends it
//   node page-check.js nowebgl <web folder> <out folder>
//       a browser without WebGL: the program's box saying it cannot make its window, then its end
//   node page-check.js single <web folder> <out folder> <vesko.html>
//       the page in one file, opened from disk: the start question, No, a picture of the canvas
//       2 s into the show (<out>/shown.png), and Escape ending it
//   node page-check.js missing <web folder> <out folder> <file>
//       the server lacks the file: every dialog is written to <out>/dialogs.txt as
//       "caption: text" and answered with Return; the show plays on to its end
//   node page-check.js phone <web folder> <out folder> portrait|landscape
//       an iPhone 13 held that way, touch only: the whole picture on the screen, the show made
//       full screen and ended with the page's touch controls
//   node page-check.js keys <web folder> <out folder>
//       a large window: the 800x600 picture; the browser's keys left to it while the show runs
//       and after its end, when Tab reaches "Play it again" and Return plays the show again
//   node page-check.js loading <web folder> <out folder>
//       a slow line, nothing cached: the loading bar starts with the module, never goes back
//       and ends at 100
//   node page-check.js unloadable <web folder> <out folder> disk|wasm
//       the page opened from disk, or served without vesko.wasm: it says why it cannot play
//   node page-check.js silent <web folder> <out folder> refused|rejects|hangs
//       sound that cannot start (no audio context, or one that stays suspended, its resume()
//       failing or never settling): the show plays in silence and ends with Escape
//   node page-check.js lostcontext <web folder> <out folder>
//       the real clock: the browser takes the canvas's WebGL context away a few seconds in and
//       gives it back a moment later; the picture comes back and moves, and the show ends by
//       itself when the music says it should (VESKO_SHOW_END seconds), nothing said on the console
//   node page-check.js lostforgood <web folder> <out folder>
//       the same, the context never given back: the page says so in words, and the show still
//       ends by itself on time
//   node page-check.js hidden <web folder> <out folder>
//       the real clock, the start question answered with a click on No: a few seconds in, the
//       page is put out of sight (another tab in front, or its window minimised) and Escape
//       pressed; seen again, the show draws on and ends by itself on time (VESKO_SHOW_END)
//
// The start question's caption and text come from VESKO_START_CAPTION and VESKO_START_QUESTION.
'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { open, serve } = require('./browser');
const { KnownDevices } = require('puppeteer-core');

const [scenario, webFolder, outFolder, argument] = process.argv.slice(2);
const engine = process.env.VESKO_BROWSER || 'chromium';
const failures = [];
const fail = (text) => {
    failures.push(text);
    console.error(`FAIL: ${text}`);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const log = (text) => console.error(`[${new Date().toISOString().slice(11, 23)}] ${text}`);

// Everything the page says on its console that is an error, and every uncaught exception. The
// browser's own line for the file the server was told to lack is expected.
function watchConsole(page, missing) {
    const expected = (url) => missing !== undefined && new URL(url).pathname === `/${missing}`;
    page.on('console', (message) => {
        if (message.type() === 'error' && !expected(message.location().url || 'http://localhost/')) {
            fail(`console error: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => fail(`uncaught in the page: ${error.message}`));
    page.on('requestfailed', (request) => {
        if (!expected(request.url())) fail(`request failed: ${request.url()}`);
    });
}

// Waits for the start question, checks its words, and answers it with the key, or with a click
// on the button (key: 'click Yes' or 'click No').
async function answerStart(page, key) {
    await page.waitForSelector('.vesko-box', { timeout: 30000 });
    const box = await page.evaluate(() => ({
        caption: document.querySelector('.vesko-box-caption').textContent,
        text: document.querySelector('.vesko-box-text').textContent,
        buttons: [...document.querySelectorAll('.vesko-box-buttons button')].map((b) => b.textContent),
    }));
    if (box.caption !== process.env.VESKO_START_CAPTION || box.text !== process.env.VESKO_START_QUESTION) {
        fail(`the start question reads ${JSON.stringify(box)}`);
    }
    if (box.buttons.join(',') !== 'Yes,No') fail(`the start question offers ${box.buttons.join(', ')}`);
    if (key.startsWith('click ')) {
        await page.click(`.vesko-box-buttons button:${key === 'click Yes' ? 'first' : 'last'}-child`);
    } else {
        await page.keyboard.press(key);
    }
    log(`answered the start question with ${key}`);
}

// The show's canvas once it shows: 800x600, the window's title on the page.
async function expectShow(page) {
    await page.waitForSelector('.vesko-canvas:not([hidden])', { timeout: 30000 });
    const shown = await page.evaluate(() => {
        const canvas = document.querySelector('.vesko-canvas:not([hidden])');
        return { width: canvas.width, height: canvas.height, title: document.title };
    });
    if (shown.width !== 800 || shown.height !== 600) fail(`the canvas is ${shown.width}x${shown.height}`);
    if (shown.title !== process.env.VESKO_WINDOW_TITLE) fail(`the page's title is "${shown.title}"`);
    log('the show is on');
}

// Waits for the program to end; checks the exit code and the page's offer to play again.
async function expectEnd(page, seconds) {
    await page.waitForFunction(() => window.vesko.exitCode !== null, { timeout: seconds * 1000 });
    const end = await page.evaluate(() => ({
        exitCode: window.vesko.exitCode,
        said: !document.getElementById('vesko-ended').hidden,
        again: document.getElementById('vesko-again').textContent,
        canvases: document.querySelectorAll('.vesko-canvas').length,
    }));
    log(`the program ended with exit code ${end.exitCode}`);
    if (end.exitCode !== 0) fail(`exit code ${end.exitCode}`);
    if (!end.said || end.again !== 'Play it again') fail('the page does not say the show has ended');
    if (end.canvases !== 0) fail('the show\'s canvas stayed on the page');
}

// The music decoded and playing; the audio may start a moment after the key that asked for it.
async function expectMusic(page) {
    await page.waitForFunction(() => window.vesko.sound && window.vesko.sound.state === 'running', { timeout: 30000 })
        .catch(() => {});
    const sound = await page.evaluate(() => window.vesko.sound);
    log(`the music: ${JSON.stringify(sound)}`);
    if (!sound || sound.state !== 'running' || !(sound.duration > 60)) {
        fail(`the music is not playing: ${JSON.stringify(sound)}`);
    }
}

async function writeFrames(page) {
    const frames = await page.evaluate(() => window.vesko.frames.map((frame) => ({
        at: frame.at, width: frame.width, height: frame.height,
        pixels: btoa(Array.from(frame.pixels, (byte) => String.fromCharCode(byte)).join('')),
    })));
    for (const frame of frames) {
        if (frame.width !== 800 || frame.height !== 600) fail(`frame at ${frame.at} s is ${frame.width}x${frame.height}`);
        fs.writeFileSync(path.join(outFolder, `${frame.at.toFixed(3)}.rgba`), Buffer.from(frame.pixels, 'base64'));
    }
    return frames.length;
}

// The canvas shown, where it is on the page: inside the viewport, 4:3, centred, and the largest
// such picture that fits where the viewport is smaller than 800x600, else 800x600.
async function expectFit(page, where) {
    const fit = await page.$eval('.vesko-canvas:not([hidden])', (canvas) => {
        const rect = canvas.getBoundingClientRect();
        return {
            left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
            width: rect.width, height: rect.height, viewport: [innerWidth, innerHeight],
            buffer: [canvas.width, canvas.height],
        };
    });
    const [vw, vh] = fit.viewport;
    const near = (a, b) => Math.abs(a - b) <= 1;
    const size = `${fit.width.toFixed(1)}x${fit.height.toFixed(1)} at (${fit.left.toFixed(1)}, ${fit.top.toFixed(1)})`;
    log(`${where}: the picture is ${size} in a ${vw}x${vh} viewport`);
    if (fit.left < -0.5 || fit.top < -0.5 || fit.right > vw + 0.5 || fit.bottom > vh + 0.5) {
        fail(`${where}: the picture (${size}) is not all inside the ${vw}x${vh} viewport`);
    }
    if (Math.abs(fit.width * 3 - fit.height * 4) > 4) fail(`${where}: the picture (${size}) is not 4:3`);
    if (!near(fit.left, vw - fit.right) || !near(fit.top, vh - fit.bottom)) fail(`${where}: the picture (${size}) is not centred`);
    const largest = vw >= 800 && vh >= 600 ? near(fit.width, 800) && near(fit.height, 600)
        : near(fit.width, vw) || near(fit.height, vh);
    if (!largest) fail(`${where}: the picture (${size}) is not the largest that fits in ${vw}x${vh}`);
    if (fit.buffer.join('x') !== '800x600') fail(`${where}: the canvas draws ${fit.buffer.join('x')}`);
}

// Taps what the selector finds, after checking that a finger can hit it (44 CSS px high at least).
async function tap(page, selector) {
    const element = await page.waitForSelector(selector, { visible: true, timeout: 30000 });
    const box = await element.boundingBox();
    if (box.height < 44 || box.width < 44) fail(`"${selector}" is ${box.width}x${box.height}, too small for a finger`);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    log(`tapped ${selector}`);
}

// Waits for F1 (by whatever means) to make the window again, in or out of the page's full screen.
async function expectFullScreen(page, before, wanted) {
    await page.waitForFunction((id) => {
        const canvas = document.querySelector('.vesko-canvas:not([hidden])');
        return canvas && canvas.id !== id;
    }, { timeout: 10000 }, before).catch(() => {
        throw new Error('F1 did not reach the program: its window was not made again');
    });
    await page.waitForFunction((on) => !!document.fullscreenElement === on, { timeout: 5000 }, wanted)
        .catch(() => fail(`the show did not ${wanted ? 'enter' : 'leave'} the page's full screen`));
}

// The show's canvas as the screen shows it (a WebGL canvas reads back blank through the page
// outside its own frame): every eighth pixel of every eighth row, RGB, and the share of them
// that is neither black nor white.
async function lookAtCanvas(page) {
    const canvas = await page.$('.vesko-canvas:not([hidden])');
    const png = await canvas.screenshot({ encoding: 'base64' });
    return page.evaluate(async (data) => {
        const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const surface = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = surface.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const all = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const samples = [];
        let coloured = 0;
        for (let y = 0; y < bitmap.height; y += 8) {
            for (let x = 0; x < bitmap.width; x += 8) {
                const at = (y * bitmap.width + x) * 4;
                const sum = all[at] + all[at + 1] + all[at + 2];
                if (sum > 24 && sum < 741) coloured++;
                samples.push(all[at], all[at + 1], all[at + 2]);
            }
        }
        return { samples, coloured: coloured / (samples.length / 3) };
    }, png);
}

// Samples of two looks more than a few levels apart.
function changedSamples(a, b) {
    let changed = 0;
    for (let i = 0; i < a.samples.length; i += 3) {
        const off = Math.max(...[0, 1, 2].map((c) => Math.abs(a.samples[i + c] - b.samples[i + c])));
        if (off > 8) changed++;
    }
    return changed;
}

// The browser takes the show's WebGL context away, as a phone does when another app comes to
// the front; returns the extension that gives it back. Waits until the page has hidden the
// canvas that lost it.
async function loseContext(page) {
    await page.evaluate(() => {
        const canvas = document.querySelector('.vesko-canvas:not([hidden])');
        window.contextLoser = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
        window.contextLoser.loseContext();
    });
    await page.waitForSelector('.vesko-canvas.vesko-lost', { timeout: 30000 });
    log('the context is lost');
}

// Anything the page warns of while its context comes and goes is a fault too (WebGL's own
// complaints, or the program's, are warnings).
function watchWarnings(page) {
    page.on('console', (message) => {
        if (message.type() === 'warn' || message.type() === 'warning') fail(`console warning: ${message.text()}`);
    });
}

// The show ends by itself when the music has played as long as the show lasts: not before (a
// second's give between the music's clock and the program's), and at the first frame after (the
// frame drawn across the moment may show too). A schedule that stopped or slipped while the
// picture was away would draw on past it. Judged by the music's clock at each frame, as the
// page reports it (?timing), however slowly the machine draws.
async function expectEndOnTime(page) {
    const end = Number(process.env.VESKO_SHOW_END);
    await expectEnd(page, end * 3);
    const { sound, music } = await page.evaluate(() => ({ sound: window.vesko.sound, music: window.vesko.music }));
    const after = music.filter((seconds) => seconds !== null && seconds > end + 0.1).length;
    log(`the music was stopped at ${sound && sound.stoppedAt} s (the show lasts ${end} s), ${after} frames after`);
    if (!sound || !(sound.stoppedAt >= end - 1)) {
        fail(`the show ended early, the music at ${sound && sound.stoppedAt} s`);
    }
    if (after > 2) fail(`the show went on for ${after} frames after its end by the music's clock`);
}

// The show ends by itself when it has lasted as long as it should since it asked for the music,
// by the page's clock: its last frame no more than a second either side of that moment (a
// schedule that stood still while the picture was away would draw on for as long). Firefox's
// music here starts a second or two after it was asked for, and its clock then loses seconds
// to the page's, so the music's clock cannot judge this in every engine.
async function expectEndOnTimeByClock(page) {
    const end = Number(process.env.VESKO_SHOW_END);
    await expectEnd(page, end * 3);
    const { swaps, music, sound } = await page.evaluate(() => ({
        swaps: window.vesko.swaps, music: window.vesko.music, sound: window.vesko.sound,
    }));
    // The first frame after the program asked for the music is the first with a music time.
    const asked = music.findIndex((seconds) => seconds !== null);
    const lasted = (swaps[swaps.length - 1] - swaps[asked]) / 1000;
    log(`the last frame came ${lasted.toFixed(3)} s after the music was asked for (the show lasts ${end} s); `
        + `the music was stopped at ${sound && sound.stoppedAt} s`);
    if (asked < 0 || Math.abs(lasted - end) > 1) fail(`the show's last frame came ${lasted.toFixed(3)} s after it started, not ${end} s`);
}

async function startShowWithMusic(page, base) {
    await page.goto(`${base}/index.html?timing`);
    await answerStart(page, 'Escape');
    await expectShow(page);
    await page.waitForFunction(() => window.vesko.sound !== null, { timeout: 30000 });
    await new Promise((resolve) => setTimeout(resolve, 3000));
}

const scenarios = {
    async plays(page, base) {
        const times = argument.split(',');
        await page.goto(`${base}/index.html?step=60&grab=${times.join(',')}`);
        await answerStart(page, 'Escape');
        await expectShow(page);
        await expectEnd(page, 600);
        const written = await writeFrames(page);
        if (written !== times.length) fail(`${written} frames grabbed of ${times.length}`);
    },

    async escape(page, base) {
        await page.goto(`${base}/index.html`);
        await answerStart(page, 'Escape');
        await expectShow(page);
        // WebKit lets no page start its audio from Escape (in HTML, Escape is not a user's
        // activation): there the music starts at the next key, F1 below.
        const musicAtOnce = engine !== 'webkit';
        if (musicAtOnce) await expectMusic(page);
        if (await page.evaluate(() => window.vesko.exitCode) !== null) fail('the show ended before Escape');
        // F1 makes the window again in the page's full screen, and F1 again leaves it.
        for (const fullscreen of [true, false]) {
            const before = await page.$eval('.vesko-canvas:not([hidden])', (canvas) => canvas.id);
            await page.keyboard.press('F1');
            await page.waitForFunction((id) => {
                const canvas = document.querySelector('.vesko-canvas:not([hidden])');
                return canvas && canvas.id !== id;
            }, { timeout: 10000 }, before);
            await page.waitForFunction((wanted) => !!document.fullscreenElement === wanted, { timeout: 5000 }, fullscreen)
                .catch(() => fail(`F1 did not ${fullscreen ? 'enter' : 'leave'} the page's full screen`));
            log(`F1: a new canvas, ${fullscreen ? 'in' : 'out of'} full screen`);
            await expectShow(page);
        }
        if (!musicAtOnce) await expectMusic(page);
        await page.keyboard.press('Escape');
        log('pressed Escape');
        await expectEnd(page, 5);
    },

    // A browser without WebGL: the program says it cannot make its window, as it would where
    // no display can be had, and ends when that is read.
    async nowebgl(page, base) {
        await page.goto(`${base}/index.html`);
        await answerStart(page, 'Escape');
        await page.waitForFunction(() => window.vesko.dialogs.length > 1, { timeout: 30000 });
        const box = await page.evaluate(() => window.vesko.dialogs[1]);
        if (box.caption !== process.env.VESKO_ERROR_CAPTION || box.text !== process.env.VESKO_WINDOW_CREATION_FAILED) {
            fail(`the box reads ${JSON.stringify(box)}`);
        }
        log(`said "${box.caption}: ${box.text}"`);
        await page.keyboard.press('Enter');
        await expectEnd(page, 10);
    },

    // The page in one file, opened from disk (the argument: its path): the start question, No,
    // a picture of the canvas once the show is 2 s in (<out>/shown.png), and Escape ending it.
    async single(page) {
        await page.goto(`${pathToFileURL(path.resolve(argument)).href}?step=60&grab=2`);
        await answerStart(page, 'Escape');
        await expectShow(page);
        // Every file comes from the page itself: no box says one is missing, the music is read.
        await page.waitForFunction(() => window.vesko.frames.length > 0 || window.vesko.dialogs.length > 1, { timeout: 60000 });
        const read = await page.evaluate(() => ({ dialogs: window.vesko.dialogs.slice(1), sound: window.vesko.sound }));
        if (read.dialogs.length) {
            fail(`the page said ${JSON.stringify(read.dialogs[0])}`);
            return;
        }
        if (!read.sound || !(read.sound.duration > 60)) fail(`the music was not read: ${JSON.stringify(read.sound)}`);
        const canvas = await page.$('.vesko-canvas:not([hidden])');
        fs.writeFileSync(path.join(outFolder, 'shown.png'), await canvas.screenshot());
        log('took a picture of the canvas');
        await page.keyboard.press('Escape');
        log('pressed Escape');
        await expectEnd(page, 5);
    },

    async missing(page, base) {
        await page.goto(`${base}/index.html?step=60`);
        await answerStart(page, 'Escape');
        await expectShow(page);
        // Every box the program shows, whenever it shows it, is answered with Return until the
        // show has ended (Return takes a box away at once: a box seen after it is the next one).
        const deadline = Date.now() + 600000;
        while (await page.evaluate(() => window.vesko.exitCode === null) && Date.now() < deadline) {
            if (await page.$('.vesko-box')) {
                await page.keyboard.press('Enter');
            } else {
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
        }
        await expectEnd(page, 1);
        const dialogs = await page.evaluate(() => window.vesko.dialogs.slice(1));
        fs.writeFileSync(path.join(outFolder, 'dialogs.txt'),
            dialogs.map((dialog) => `${dialog.caption}: ${dialog.text}\n`).join(''));
    },
    // Touch only: every answer and control is tapped, no key is pressed.
    async phone(page, base) {
        const device = { portrait: 'iPhone 13', landscape: 'iPhone 13 landscape' }[argument];
        if (!device) throw new Error(`no such way to hold the phone: ${argument}`);
        await page.emulate(KnownDevices[device]);
        await page.goto(`${base}/index.html`);
        await page.waitForSelector('.vesko-box', { timeout: 30000 });
        const control = '#vesko-touch [data-vesko-key="F1"]';
        const end = '#vesko-touch [data-vesko-key="Escape"]';
        const screen = '.vesko-canvas:not([hidden])';
        if (argument === 'portrait') {
            // No: the window, then full screen by touch.
            await tap(page, '.vesko-box-buttons button:last-child');
            await expectShow(page);
            await expectFit(page, argument);
            const before = await page.$eval(screen, (canvas) => canvas.id);
            await tap(page, control);
            await expectFullScreen(page, before, true);
        } else {
            // Yes: full screen at once, then the window by touch.
            await tap(page, '.vesko-box-buttons button:first-child');
            await expectShow(page);
            await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 })
                .catch(() => fail('Yes did not enter the page\'s full screen'));
            const before = await page.$eval(screen, (canvas) => canvas.id);
            await tap(page, control);
            await expectFullScreen(page, before, false);
            await expectFit(page, argument);
        }
        await expectShow(page);
        await tap(page, end);
        await expectEnd(page, 10);
    },

    async keys(page, base) {
        await page.setViewport({ width: 1280, height: 800 });
        // Which keys the page kept from the browser: seen after the page's own listeners.
        await page.evaluateOnNewDocument(() => {
            window.keysKept = [];
            window.addEventListener('keydown', (event) => {
                if (event.defaultPrevented) window.keysKept.push(event.key);
            });
        });
        await page.goto(`${base}/index.html`);
        await answerStart(page, 'Escape');
        await expectShow(page);
        await expectFit(page, 'a 1280x800 window');
        const browserKeys = [['Tab'], ['ArrowDown'], ['Space'], ['Enter'], ['F5'], ['F11'], ['Control', 'KeyF'], ['Control', 'KeyR']];
        const pressAll = async (when) => {
            await page.evaluate(() => { window.keysKept = []; });
            for (const keys of browserKeys) {
                for (const key of keys) await page.keyboard.down(key);
                for (const key of keys.slice().reverse()) await page.keyboard.up(key);
            }
            const kept = await page.evaluate(() => window.keysKept);
            if (kept.length) fail(`${when}, the page kept the browser's keys ${kept.join(', ')}`);
            log(`${when}: the browser's keys left to it`);
        };
        await pressAll('while the show runs');
        if (await page.evaluate(() => window.vesko.exitCode) !== null) fail('the browser\'s keys ended the show');
        await page.evaluate(() => { window.keysKept = []; });
        await page.keyboard.press('Escape');
        if (!(await page.evaluate(() => window.keysKept)).includes('Escape')) fail('the page left Escape to the browser');
        await expectEnd(page, 10);
        await pressAll('after the end');
        // Tab reaches "Play it again" from wherever the focus was, and Return on it plays again.
        await page.evaluate(() => document.activeElement && document.activeElement.blur());
        await page.keyboard.press('Tab');
        const focused = await page.evaluate(() => document.activeElement.id);
        if (focused !== 'vesko-again') fail(`Tab went to "${focused}", not to "Play it again"`);
        await page.focus('#vesko-again');
        await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.keyboard.press('Enter')]);
        log('Return on "Play it again" loaded the page again');
        await answerStart(page, 'Escape');
        await expectShow(page);
    },

    async loading(page, base) {
        await page.setCacheEnabled(false);
        const session = await page.createCDPSession();
        await session.send('Network.enable');
        // About 1 MB a second with a tenth of a second's delay: several seconds for the whole.
        await session.send('Network.emulateNetworkConditions',
            { offline: false, latency: 100, downloadThroughput: 1000000, uploadThroughput: 1000000 });
        await page.evaluateOnNewDocument(() => {
            window.barSteps = [];
            new MutationObserver((records) => records.forEach((record) => {
                window.barSteps.push({ at: performance.now(), value: Number(record.target.getAttribute('aria-valuenow')) });
            })).observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-valuenow'] });
        });
        await page.goto(`${base}/index.html`);
        await answerStart(page, 'Escape');
        const { steps, files } = await page.evaluate(() => ({
            steps: window.barSteps,
            files: performance.getEntriesByType('resource').map((entry) => ({ path: new URL(entry.name).pathname, end: entry.responseEnd })),
        }));
        const values = steps.map((step) => step.value);
        log(`the bar: ${values.join(' ')}`);
        values.forEach((value, i) => {
            if (i > 0 && value < values[i - 1]) fail(`the bar went back from ${values[i - 1]} to ${value}`);
        });
        if (values[values.length - 1] !== 100) fail(`the bar ended at ${values[values.length - 1]}`);
        if (new Set(values).size < 10) fail(`the bar moved in ${new Set(values).size} steps only`);
        const moved = steps.find((step) => step.value > 0);
        if (!moved || moved.value > 10) fail(`the bar's first move went to ${moved && moved.value}: the whole was not known`);
        const wasm = files.find((file) => file.path === '/vesko.wasm');
        const firstData = Math.min(...files.filter((file) => file.path.startsWith('/data/')).map((file) => file.end));
        if (!wasm || !moved || moved.at > wasm.end || moved.at > firstData) {
            fail(`the bar first moved at ${moved && moved.at.toFixed(0)} ms, after the module (${wasm && wasm.end.toFixed(0)} ms) or the first data file (${firstData.toFixed(0)} ms) had come`);
        } else {
            log(`the bar first moved at ${moved.at.toFixed(0)} ms; vesko.wasm came at ${wasm.end.toFixed(0)} ms, the first data file at ${firstData.toFixed(0)} ms`);
        }
    },

    async unloadable(page, base) {
        const url = { disk: `file://${path.resolve(webFolder)}/index.html`, wasm: `${base}/index.html` }[argument];
        if (!url) throw new Error(`no such case: ${argument}`);
        if (argument === 'disk') {
            // The browser says on its console that it does not let the page read its files.
            page.removeAllListeners('console');
            page.removeAllListeners('requestfailed');
        }
        await page.goto(url);
        await page.waitForSelector('#vesko-failed:not([hidden])', { timeout: 30000 });
        const said = await page.evaluate(() => ({
            text: document.getElementById('vesko-failed').innerText,
            loading: !document.getElementById('vesko-loading').hidden,
        }));
        log(`the page says: ${said.text}`);
        const wanted = { disk: ['opened from disk', 'vesko.html', 'web server'], wasm: ['vesko.wasm', '404'] }[argument];
        for (const words of wanted) {
            if (!said.text.includes(words)) fail(`the page's reason does not say "${words}"`);
        }
        if (said.loading) fail('the loading bar stays beside the reason');
    },

    async silent(page, base) {
        // What a browser without an audio output does: it refuses the audio context, or keeps it
        // suspended with a resume() that fails or never settles.
        await page.evaluateOnNewDocument((how) => {
            if (how === 'refused') {
                window.AudioContext = function () { throw new DOMException('no audio output', 'NotSupportedError'); };
                return;
            }
            Object.defineProperty(AudioContext.prototype, 'state', { get: () => 'suspended' });
            AudioContext.prototype.resume = how === 'rejects'
                ? () => Promise.reject(new DOMException('no audio output', 'InvalidStateError'))
                : () => new Promise(() => {});
        }, argument);
        await page.goto(`${base}/index.html`);
        await answerStart(page, 'Escape');
        await expectShow(page);
        if (argument !== 'refused') {
            await page.waitForFunction(() => window.vesko.sound !== null, { timeout: 30000 });
            const sound = await page.evaluate(() => window.vesko.sound);
            log(`the music: ${JSON.stringify(sound)}`);
            if (sound.state !== 'suspended') fail(`the audio context is ${sound.state}, not suspended as arranged`);
        }
        const frames = await page.evaluate(() => new Promise((resolve) => {
            let count = 0;
            const count1 = () => { if (++count < 30) requestAnimationFrame(count1); else resolve(count); };
            requestAnimationFrame(count1);
        }));
        if (await page.evaluate(() => window.vesko.exitCode) !== null) fail('the show ended without sound');
        log(`the show plays on in silence (${frames} frames waited)`);
        if (argument === 'refused' && await page.evaluate(() => window.vesko.sound) !== null) {
            fail('the music played without an audio context');
        }
        await page.keyboard.press('Escape');
        await expectEnd(page, 10);
        // Leaving the page settles what is left of the sound: nothing may be thrown then.
        await page.goto('about:blank');
    },

    // Lost and given back: the picture as full as before the loss, and moving.
    async lostcontext(page, base) {
        watchWarnings(page);
        await startShowWithMusic(page, base);
        const before = await lookAtCanvas(page);
        log(`before the loss: ${(before.coloured * 100).toFixed(1)}% of the picture neither black nor white`);
        if (before.coloured < 0.1) fail('the picture is blank before the context is lost');
        await loseContext(page);
        await new Promise((resolve) => setTimeout(resolve, 3000));
        await page.evaluate(() => window.contextLoser.restoreContext());
        await page.waitForSelector('.vesko-canvas:not([hidden]):not(.vesko-lost)', { timeout: 30000 });
        log('the context is back');
        // Looks until two in a row are as full as before and differ.
        const full = (look) => look.coloured >= before.coloured / 2;
        const deadline = Date.now() + 60000;
        let first = null, moved = 0, last = null;
        while (Date.now() < deadline && !moved) {
            last = await lookAtCanvas(page);
            if (!full(last)) first = null;
            else if (!first) first = last;
            else moved = changedSamples(first, last);
        }
        log(`after: ${(last.coloured * 100).toFixed(1)}% neither black nor white, ${moved} samples moved`);
        if (!full(last)) fail(`the picture did not come back: ${(last.coloured * 100).toFixed(1)}% of it drawn`);
        else if (!moved) fail('the picture came back but does not move');
        await expectEndOnTime(page);
    },

    // Lost for good: words on the page instead of an empty canvas, the show going on unseen.
    async lostforgood(page, base) {
        watchWarnings(page);
        await startShowWithMusic(page, base);
        await loseContext(page);
        await page.waitForSelector('#vesko-lost:not([hidden])', { visible: true, timeout: 30000 });
        const said = await page.evaluate(() => ({
            text: document.getElementById('vesko-lost').textContent.replace(/\s+/g, ' ').trim(),
            canvas: getComputedStyle(document.querySelector('.vesko-canvas:not([hidden])')).visibility,
        }));
        log(`the page says: "${said.text}"`);
        if (!/picture/.test(said.text)) fail(`the page says "${said.text}"`);
        if (said.canvas !== 'hidden') fail(`the lost canvas is still shown (${said.canvas})`);
        await expectEndOnTime(page);
        if (await page.$('#vesko-lost:not([hidden])')) fail('the page still speaks of the lost picture after the end');
    },

    // A page nobody can see is a minimised window: no frame is drawn while it is hidden, Escape
    // pressed then ends nothing, the music plays on, and seen again the show draws on and ends
    // on time: its clock ran on meanwhile. A click answers the start question: a key that is no user's activation (WebKit's
    // Escape) would leave the music silent.
    async hidden(page, base, browser) {
        await page.goto(`${base}/index.html?timing`);
        await answerStart(page, 'click No');
        await expectShow(page);
        await expectMusic(page);
        // Hidden pages get no animation frames: every wait here polls on a timer.
        const poll = { polling: 100 };
        await page.waitForFunction(() => window.vesko.music.some((seconds) => seconds > 3), { timeout: 60000, ...poll });
        await page.evaluate(() => {
            window.sight = [];
            window.escapesHidden = 0;
            // With the number of frames drawn by then: a browser's clock may be too coarse to
            // order them (Firefox's counts whole milliseconds).
            document.addEventListener('visibilitychange', () => {
                window.sight.push({ state: document.visibilityState, at: performance.now(), frames: window.vesko.swaps.length });
            });
            window.addEventListener('keydown', (event) => {
                if (document.hidden && event.key === 'Escape') window.escapesHidden++;
            }, true);
        });
        const bringBack = await browser.hide();
        await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 10000, ...poll })
            .catch(() => { throw new Error('the page could not be hidden: document.visibilityState stayed "visible"'); });
        log('the page is hidden');
        await sleep(1000);
        await page.keyboard.press('Escape');
        await sleep(5000);
        const { escapes, endedHidden } = await page.evaluate(() => ({
            escapes: window.escapesHidden, endedHidden: window.vesko.exitCode !== null,
        }));
        log(`Escape pressed while hidden ${escapes ? 'reached the page' : 'did not reach the page'}`);
        await bringBack();
        await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 10000, ...poll })
            .catch(() => { throw new Error('the page could not be shown again: document.visibilityState stayed "hidden"'); });
        log('the page is seen again');
        // The first frame after, or the end.
        await page.waitForFunction(() => {
            const seen = window.sight[window.sight.length - 1].frames;
            return window.vesko.swaps.length > seen || window.vesko.exitCode !== null;
        }, { timeout: 30000, ...poll }).catch(() => { throw new Error('no frame was drawn within 30 s of the page being seen again'); });
        const { sight, swaps, music, exitCode } = await page.evaluate(() => ({
            sight: window.sight, swaps: window.vesko.swaps, music: window.vesko.music, exitCode: window.vesko.exitCode,
        }));
        const hidden = sight.find((change) => change.state === 'hidden');
        const seen = sight[sight.length - 1];
        const before = hidden.frames;
        const during = seen.frames - hidden.frames;
        const after = swaps.length > seen.frames ? seen.frames : -1;
        const hiddenFor = (seen.at - hidden.at) / 1000;
        log(`frames: ${before} before hiding (the music at ${music[before - 1].toFixed(3)} s), ${during} in the `
            + `${hiddenFor.toFixed(1)} s hidden, the first after with the music at `
            + `${after >= 0 ? music[after].toFixed(3) : '-'} s`);
        if (during > 0) {
            const drawn = swaps.slice(hidden.frames, Math.min(seen.frames, hidden.frames + 5));
            fail(`${during} frames were drawn while the page was hidden (the first ${drawn.length} at `
                + `${drawn.map((at) => (at - hidden.at).toFixed(0)).join(', ')} ms after it was hidden; `
                + `its changes of sight: ${sight.map((change) => `${change.state} at ${change.at.toFixed(0)} ms`).join(', ')})`);
        }
        if (exitCode !== null) {
            fail(`the show ended (exit code ${exitCode}) ${endedHidden ? 'while the page was hidden' : 'when the page was seen again'}: `
                + 'Escape pressed while it was hidden was taken');
        }
        if (!escapes) log('(Escape pressed while hidden was not tried: the browser did not give it to the hidden page)');
        // Half of it at least: Firefox's music clock here loses time to the page's now and then.
        if (after >= 0 && music[after] - music[before - 1] < hiddenFor / 2) {
            fail(`the music did not play on while the page was hidden: ${(music[after] - music[before - 1]).toFixed(3)} s `
                + `between the frames either side of ${hiddenFor.toFixed(1)} s hidden`);
        }
        if (exitCode === null) await expectEndOnTimeByClock(page);
    },
};

(async () => {
    if (!scenarios[scenario] || !webFolder || !outFolder) {
        console.error('usage: node page-check.js plays|escape|nowebgl|single|missing|phone|keys|loading|unloadable'
            + '|silent|lostcontext|lostforgood|hidden <web folder> <out folder> [argument]');
        process.exit(2);
    }
    const missing = scenario === 'missing' ? argument
        : scenario === 'unloadable' && argument === 'wasm' ? 'vesko.wasm' : undefined;
    const server = await serve(path.resolve(webFolder), missing);
    let browser;
    try {
        browser = await open(engine, { nowebgl: scenario === 'nowebgl' });
        const { page } = browser;
        if (page.on) watchConsole(page, missing);
        const started = Date.now();
        await scenarios[scenario](page, `http://127.0.0.1:${server.address().port}`, browser);
        log(`${scenario} in ${engine}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
    } catch (error) {
        fail(`${scenario}: ${error.message}`);
    } finally {
        if (browser) {
            // Also when the scenario failed: what the page threw may say why.
            const errors = await browser.errors().catch((error) => [`(could not be read: ${error.message})`]);
            for (const error of errors) fail(`uncaught in the page: ${error}`);
            await browser.close();
        }
        server.close();
    }
    process.exit(failures.length ? 1 : 0);
})();

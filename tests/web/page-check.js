// Plays the page in Debian's headless Chromium, served from a local web server, as a person
// would: it answers the start question with a key, watches the show and ends it. Each check
// that fails is printed; the exit code is 1 if any did.
//
//   node page-check.js plays <web folder> <out folder> <seconds,...>
//       the clock stepped at 60 frames a second: the first frame at or after each time is
//       written to <out>/<seconds>.rgba (800x600, bottom row first); the show ends by itself
//   node page-check.js escape <web folder> <out folder>
//       the real clock: the music plays, F1 twice goes into the page's full screen and out,
//       and Escape a little into the show ends it
//   node page-check.js nowebgl <web folder> <out folder>
//       a browser without WebGL: the program's box saying it cannot make its window, then its end
//   node page-check.js missing <web folder> <out folder> <file>
//       the server lacks the file: every dialog is written to <out>/dialogs.txt as
//       "caption: text" and answered with Return; the show plays on to its end
//   node page-check.js lostcontext <web folder> <out folder>
//       the real clock: the browser takes the canvas's WebGL context away a few seconds in and
//       gives it back a moment later; the picture comes back and moves, and the show ends by
//       itself when the music says it should (VESKO_SHOW_END seconds), nothing said on the console
//   node page-check.js lostforgood <web folder> <out folder>
//       the same, the context never given back: the page says so in words, and the show still
//       ends by itself on time
//
// The start question's caption and text come from VESKO_START_CAPTION and VESKO_START_QUESTION.
'use strict';

const fs = require('fs');
const path = require('path');
const { launch, serve } = require('./browser');

const [scenario, webFolder, outFolder, argument] = process.argv.slice(2);
const failures = [];
const fail = (text) => {
    failures.push(text);
    console.error(`FAIL: ${text}`);
};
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

// Waits for the start question, checks its words, and answers it with the key.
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
    await page.keyboard.press(key);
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
        await new Promise((resolve) => setTimeout(resolve, 2000));
        const sound = await page.evaluate(() => window.vesko.sound);
        log(`the music: ${JSON.stringify(sound)}`);
        if (!sound || sound.state !== 'running' || !(sound.duration > 60)) {
            fail(`the music is not playing: ${JSON.stringify(sound)}`);
        }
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
};

(async () => {
    if (!scenarios[scenario] || !webFolder || !outFolder) {
        console.error('usage: node page-check.js plays|escape|nowebgl|missing|lostcontext|lostforgood '
            + '<web folder> <out folder> [argument]');
        process.exit(2);
    }
    const missing = scenario === 'missing' ? argument : undefined;
    const server = await serve(path.resolve(webFolder), missing);
    const browser = await launch(scenario === 'nowebgl' ? ['--disable-webgl', '--disable-webgl2'] : []);
    try {
        const page = await browser.newPage();
        watchConsole(page, missing);
        const started = Date.now();
        await scenarios[scenario](page, `http://127.0.0.1:${server.address().port}`);
        log(`${scenario}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
    } catch (error) {
        fail(`${scenario}: ${error.message}`);
    } finally {
        await browser.close();
        server.close();
    }
    process.exit(failures.length ? 1 : 0);
})();

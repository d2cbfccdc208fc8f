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
//
// The start question's caption and text come from VESKO_START_CAPTION and VESKO_START_QUESTION.
'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { open, serve } = require('./browser');

const [scenario, webFolder, outFolder, argument] = process.argv.slice(2);
const engine = process.env.VESKO_BROWSER || 'chromium';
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
};

(async () => {
    if (!scenarios[scenario] || !webFolder || !outFolder) {
        console.error('usage: node page-check.js plays|escape|nowebgl|single|missing <web folder> <out folder> [argument]');
        process.exit(2);
    }
    const missing = scenario === 'missing' ? argument : undefined;
    const server = await serve(path.resolve(webFolder), missing);
    let browser;
    try {
        browser = await open(engine, { nowebgl: scenario === 'nowebgl' });
        const { page } = browser;
        if (page.on) watchConsole(page, missing);
        const started = Date.now();
        await scenarios[scenario](page, `http://127.0.0.1:${server.address().port}`);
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

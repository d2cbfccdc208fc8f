// The page's frame times in one engine, from the moments of its buffer swaps:
//   stepped: the clock stepped 1/60 s a frame and no wait for the display; the page waits for
//            each frame to be drawn (it reads a pixel back), so an interval is the whole cost of
//            a frame: the page, the browser's GPU process and its rasteriser.
//   real:    the real clock, each frame shown at the browser's next animation frame (60 Hz):
//            the interval between frames, and how many come late.
// With each frame it reads what the GL layer asked of WebGL (draw calls, uploads, bytes,
// uniform updates) and the time the page's own thread spent on it (from being given the thread
// back after one swap to the next swap: the program, the GL layer and the calls into WebGL;
// the rest of an interval is the browser's: its GPU process, compositing, Asyncify's unwinding).
// Also: the time from opening the page to the question and from the answer to the first frame,
// and the bytes the page downloaded.
//
//   node frame-times.js <engine> <web folder> <scene starts, comma-separated> <show end> <out.json>
// Prints one tab-separated line per mode and scene and writes every interval to out.json.
'use strict';

const fs = require('fs');
const path = require('path');
const { open, serve } = require('../../tests/web/browser');

const [engine, webFolder, startsList, showEnd, outFile] = process.argv.slice(2);
const starts = startsList.split(',').map(Number);

const sceneOf = (seconds) => starts.filter((start) => start <= seconds).length - 1;
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

// Per frame k (from the second swap): its interval, its show time, the page thread's time and
// what the layer asked of WebGL between swap k-1 and swap k.
function frames(run, showSecondsOf) {
    const out = [];
    for (let k = 1; k < run.swaps.length; ++k) {
        const counts = run.counts[k].map((value, i) => value - run.counts[k - 1][i]);
        out.push({
            at: showSecondsOf(k, run.swaps),
            interval: run.swaps[k] - run.swaps[k - 1],
            busy: k - 1 < run.wakes.length ? run.swaps[k] - run.wakes[k - 1] : NaN,
            draws: counts[0], uploads: counts[1], bytes: counts[2], uniforms: counts[3],
        });
    }
    return out;
}

function summarise(mode, all) {
    starts.forEach((start, scene) => {
        const list = all.filter((frame) => sceneOf(frame.at) === scene);
        if (!list.length) return;
        const intervals = list.map((frame) => frame.interval);
        const sorted = [...intervals].sort((a, b) => a - b);
        const late = intervals.filter((value) => value > 20).length / intervals.length;
        const spread = mode === 'stepped' ? ['-', '-', '-', '-']
            : [quantile(sorted, 0.5), quantile(sorted, 0.95), sorted[sorted.length - 1], `${(late * 100).toFixed(1)}%`];
        const per = (key) => mean(list.map((frame) => frame[key]));
        console.log([engine, mode, scene, list.length, mean(intervals), ...spread, per('busy'), per('draws'),
            per('uploads'), Math.round(per('bytes')), per('uniforms')]
            .map((v) => (typeof v === 'number' && !Number.isInteger(v) ? v.toFixed(2) : v)).join('\t'));
    });
}

async function play(base, query) {
    const browser = await open(engine);
    try {
        const { page } = browser;
        await page.goto(`${base}/index.html?timing&${query}`);
        await page.waitForFunction(() => window.vesko && window.vesko.dialogs.length > 0, { timeout: 120000 });
        const pressed = await page.evaluate(() => performance.now());
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => window.vesko.exitCode !== null, { timeout: 600000, polling: 500 });
        const run = await page.evaluate(() => ({
            swaps: window.vesko.swaps, counts: window.vesko.counts, wakes: window.vesko.wakes,
            question: window.vesko.dialogs[0].at,
        }));
        run.firstFrame = run.swaps[0] - pressed;
        return run;
    } finally {
        await browser.close();
    }
}

(async () => {
    const server = await serve(path.resolve(webFolder));
    let bytes = 0;
    // The body of every answer, as the server sends it.
    server.on('request', (request, response) => {
        const end = response.end.bind(response);
        response.end = (body, ...rest) => {
            bytes += body ? body.length : 0;
            return end(body, ...rest);
        };
    });
    const base = `http://127.0.0.1:${server.address().port}`;
    const stepped = await play(base, 'step=60');
    const downloaded = bytes;
    // Frame k is drawn at the clock's k/60 s (rounded to the millisecond, as the hook steps it).
    const steppedFrames = frames(stepped, (k) => Math.round(k * 1000 / 60) / 1000);
    summarise('stepped', steppedFrames);
    const real = await play(base, '');
    const realFrames = frames(real, (k, swaps) => (swaps[k] - swaps[0]) / 1000);
    summarise('real', realFrames);
    server.close();
    const startup = { question: stepped.question, firstFrame: stepped.firstFrame, bytes: downloaded,
        realQuestion: real.question, realFirstFrame: real.firstFrame };
    console.log(`${engine}\tstart-up\tquestion ${startup.question.toFixed(0)} ms (real run ${startup.realQuestion.toFixed(0)}),` +
        ` answer to first frame ${startup.firstFrame.toFixed(0)} ms (${startup.realFirstFrame.toFixed(0)}),` +
        ` ${downloaded} bytes downloaded`);
    fs.writeFileSync(outFile, JSON.stringify({ engine, starts, showEnd: Number(showEnd), startup,
        stepped: steppedFrames, real: realFrames }));
})().catch((error) => {
    console.error(error);
    process.exit(1);
});

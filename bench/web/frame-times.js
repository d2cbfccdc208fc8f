// Frame times per scene of the page in headless Chromium, from the moments of its buffer swaps:
//   stepped: the clock stepped 1/60 s a frame and no wait for the display, so the show draws as
//            fast as the browser takes its frames (the fixedgl layer, WebGL, SwiftShader). The
//            page hands its GL calls to the GPU process and runs ahead until that one's queue
//            is full, so single intervals say little: only the mean (time over frames) counts.
//   real:    the real clock, each frame shown at the browser's next animation frame (60 Hz):
//            the interval between frames, and how many come late.
// Prints one tab-separated line per mode and scene: mode, scene, frames, mean, median, p95,
// max (ms), and the share of intervals over 20 ms (stepped: the mean only).
//
//   node frame-times.js <web folder> <scene starts, comma-separated>
'use strict';

const path = require('path');
const { launch, serve } = require('../../tests/web/browser');

const [webFolder, startsList] = process.argv.slice(2);
const starts = startsList.split(',').map(Number);

const sceneOf = (seconds) => starts.filter((start) => start <= seconds).length - 1;
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

function summarise(mode, swaps, showSecondsOf) {
    const scenes = starts.map(() => []);
    for (let k = 1; k < swaps.length; ++k) {
        scenes[sceneOf(showSecondsOf(k, swaps))].push(swaps[k] - swaps[k - 1]);
    }
    scenes.forEach((intervals, scene) => {
        const sorted = [...intervals].sort((a, b) => a - b);
        const mean = intervals.reduce((sum, value) => sum + value, 0) / intervals.length;
        const late = intervals.filter((value) => value > 20).length / intervals.length;
        const spread = mode === 'stepped' ? ['-', '-', '-', '-']
            : [quantile(sorted, 0.5), quantile(sorted, 0.95), sorted[sorted.length - 1], `${(late * 100).toFixed(1)}%`];
        console.log([mode, scene, intervals.length, mean, ...spread]
            .map((v) => (typeof v === 'number' && !Number.isInteger(v) ? v.toFixed(2) : v)).join('\t'));
    });
}

async function play(browser, base, query) {
    const page = await browser.newPage();
    await page.goto(`${base}/index.html?timing&${query}`);
    await page.waitForSelector('.vesko-box', { timeout: 30000 });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.vesko.exitCode !== null, { timeout: 300000, polling: 500 });
    const swaps = await page.evaluate(() => window.vesko.swaps);
    await page.close();
    return swaps;
}

(async () => {
    const server = await serve(path.resolve(webFolder));
    const browser = await launch();
    const base = `http://127.0.0.1:${server.address().port}`;
    console.log(['mode', 'scene', 'frames', 'mean', 'median', 'p95', 'max', 'over 20 ms'].join('\t'));
    const stepped = await play(browser, base, 'step=60');
    // Frame k is drawn at the clock's k/60 s (rounded to the millisecond, as the hook steps it).
    summarise('stepped', stepped, (k) => Math.round(k * 1000 / 60) / 1000);
    const real = await play(browser, base, '');
    summarise('real', real, (k, swaps) => (swaps[k] - swaps[0]) / 1000);
    await browser.close();
    server.close();
})();

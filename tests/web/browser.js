// What the page's tests and its benchmark share: a static web server for the page's folder, and
// the browsers: Debian's Chromium, headless, with WebGL 2 from its software renderer; Firefox ESR
// and WebKitGTK's MiniBrowser (Safari's engine) on the X display and sound server the test gives
// them. open() hands a scenario the same page in each: Puppeteer's for Chromium and Firefox, and
// for WebKit, driven through WebDriver, a page that answers the part of Puppeteer's the scenarios
// use (goto, evaluate, waitForFunction, waitForSelector, $, $eval, click, keyboard.press,
// screenshot), and a way to put the page out of sight and back as a person does (hide, show).
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { spawn } = require('child_process');
const puppeteer = require('puppeteer-core');

const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.bmp': 'image/bmp', '.mp3': 'audio/mpeg',
};

// A static server for the folder; `missing` names a file it answers 404 for.
function serve(folder, missing) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '');
        const file = path.join(folder, name);
        // Inside the folder only: a sibling whose name starts the same is outside it.
        const inside = file.startsWith(path.resolve(folder) + path.sep);
        if (name === missing || !inside) {
            response.writeHead(404).end();
            return;
        }
        fs.readFile(file, (error, bytes) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {
                'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                'Content-Length': bytes.length,
            });
            response.end(bytes);
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch(extra = []) {
    return puppeteer.launch({
        executablePath: process.env.VESKO_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        protocolTimeout: 900000,  // a whole show stepped through takes a minute or more
        // Root needs no sandbox here; WebGL comes from Chromium's software renderer.
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', ...extra],
    });
}

// Firefox speaks WebDriver BiDi, which Puppeteer drives without a separate driver.
async function launchFirefox(options) {
    return puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.VESKO_FIREFOX || '/usr/bin/firefox-esr',
        headless: true,
        protocolTimeout: 900000,
        extraPrefsFirefox: options.nowebgl ? { 'webgl.disabled': true } : {},
    });
}

// --- WebKit, through WebKitWebDriver ---------------------------------------------------------

const { Builder, Key } = require('selenium-webdriver');
const webdriverKeys = { Escape: Key.ESCAPE, Enter: Key.ENTER, F1: Key.F1 };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class WebDriverPage {
    constructor(driver) {
        this.driver = driver;
        this.keyboard = {
            press: async (key) => {
                if (!(key in webdriverKeys)) throw new Error(`no WebDriver key for ${key}`);
                await driver.actions().keyDown(webdriverKeys[key]).keyUp(webdriverKeys[key]).perform();
            },
        };
    }

    goto(url) { return this.driver.get(url); }

    // The function is sent as its source, as Puppeteer sends it; a promise it returns is awaited.
    evaluate(fn, ...args) {
        return this.driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
    }

    async waitForFunction(fn, options = {}, ...args) {
        const timeout = options.timeout ?? 30000;  // Puppeteer's default
        const deadline = Date.now() + timeout;
        for (;;) {
            const value = await this.evaluate(fn, ...args);
            if (value) return value;
            if (Date.now() > deadline) throw new Error(`waiting for ${fn} failed: ${timeout} ms exceeded`);
            await sleep(50);
        }
    }

    waitForSelector(selector, options) {
        return this.waitForFunction((s) => !!document.querySelector(s), options, selector);
    }

    // An element that is there, with what the scenarios ask of one: its screenshot (PNG).
    async $(selector) {
        const found = await this.driver.findElements({ css: selector });
        if (!found.length) return null;
        return { screenshot: async () => Buffer.from(await found[0].takeScreenshot(), 'base64') };
    }

    async click(selector) {
        await this.driver.findElement({ css: selector }).click();
    }

    $eval(selector, fn, ...args) {
        return this.driver.executeScript(
            `const element = document.querySelector(arguments[0]);
             if (!element) throw new Error('no element matches ' + arguments[0]);
             return (${fn}).apply(null, [element, ...Array.prototype.slice.call(arguments, 1)]);`,
            selector, ...args);
    }

    // WebKit keeps the page's console from its driver: the page keeps its own uncaught errors.
    errors() {
        return this.evaluate(() => (window.vesko && window.vesko.errors) || []);
    }
}

async function openWebKit(options) {
    const driverProgram = process.env.VESKO_WEBKIT_DRIVER || 'WebKitWebDriver';
    const browserProgram = process.env.VESKO_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
    // A free port, asked of the system, for the driver to listen on.
    const port = await new Promise((resolve) => {
        const probe = http.createServer().listen(0, '127.0.0.1', () => {
            const { port: free } = probe.address();
            probe.close(() => resolve(free));
        });
    });
    const service = spawn(driverProgram, [`--port=${port}`, '--host=127.0.0.1'], { stdio: ['ignore', 'ignore', 'inherit'] });
    const ended = new Promise((resolve) => service.on('exit', resolve));
    const stopService = () => { service.kill(); return ended; };
    let driver;
    try {
        const url = `http://127.0.0.1:${port}`;
        const deadline = Date.now() + 30000;
        for (;;) {  // until the driver answers
            const ready = await fetch(`${url}/status`).then((response) => response.ok, () => false);
            if (ready) break;
            if (service.exitCode !== null || Date.now() > deadline) throw new Error(`${driverProgram} did not start`);
            await sleep(100);
        }
        driver = await new Builder().usingServer(url).withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': {
                binary: browserProgram,
                args: ['--automation', ...(options.nowebgl ? ['--enable-webgl=false'] : [])],
            },
        }).build();
        // Scripts wait as long as a scenario's own waits do.
        await driver.manage().setTimeouts({ script: 900000, pageLoad: 120000 });
    } catch (error) {
        await stopService();
        throw error;
    }
    const page = new WebDriverPage(driver);
    return {
        page,
        errors: () => page.errors(),
        // MiniBrowser has one window a tab: the window is minimised, and set where it was again.
        hide: async () => {
            const rect = await driver.manage().window().getRect();
            await driver.manage().window().minimize();
            return () => driver.manage().window().setRect({ x: rect.x, y: rect.y });
        },
        close: async () => {
            await driver.quit().catch(() => {});
            await stopService();
        },
    };
}

// open(engine, {nowebgl}): a browser of the engine (chromium, firefox or webkit) with one page.
// Returns {page, hide, errors, close}: hide() puts the page out of sight (document.hidden) and
// returns what brings it back; errors() gives what the page threw that the browser does not
// report on its own (WebKit's); Puppeteer's page reports it through its events.
async function open(engine, options = {}) {
    if (engine === 'webkit') return openWebKit(options);
    let browser;
    if (engine === 'chromium') {
        browser = await launch(options.nowebgl ? ['--disable-webgl', '--disable-webgl2'] : []);
    } else if (engine === 'firefox') {
        browser = await launchFirefox(options);
    } else {
        throw new Error(`no browser engine "${engine}" (chromium, firefox, webkit)`);
    }
    const page = await browser.newPage();
    // Another tab brought to the front hides the page; bringing it back and closing the other
    // shows it again.
    const hide = async () => {
        const other = await browser.newPage();
        await other.bringToFront();
        return async () => {
            await page.bringToFront();
            await other.close();
        };
    };
    return { page, hide, errors: async () => [], close: () => browser.close() };
}

module.exports = { launch, open, serve };

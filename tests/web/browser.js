// What the page's tests and its benchmark share: a static web server for the page's folder, and
// Debian's Chromium, headless, with WebGL 2 from its software renderer.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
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

module.exports = { launch, serve };

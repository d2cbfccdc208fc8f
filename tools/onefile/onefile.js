// Puts the web page into one file that plays opened from disk: the page's scripts and style sheets
// written into it, and the program's module (vesko.js, vesko.wasm) and every file under data/
// carried in it (base64). The page reads a file from window.veskoEmbedded (name: Blob) before it
// asks the network, so the files go in before the page's own script.
//
//   node onefile.js <web folder> <out file>
// The web folder holds index.html, what it links, vesko.js, vesko.wasm and data/.
'use strict';

const fs = require('fs');
const path = require('path');

const [webFolder, outFile] = process.argv.slice(2);
if (!webFolder || !outFile) {
    console.error('usage: node onefile.js <web folder> <out file>');
    process.exit(2);
}
const pageScript = 'vesko-page.js';
const moduleFiles = ['vesko.js', 'vesko.wasm'];

function fail(text) {
    console.error(`onefile: ${text}`);
    process.exit(1);
}

function read(name, encoding) {
    try {
        return fs.readFileSync(path.join(webFolder, name), encoding);
    } catch (error) {
        return fail(`cannot read ${name} in ${webFolder}: ${error.message}`);
    }
}

// Text inside a <script> element ends at the first "</script" whatever the JavaScript around it,
// and "<!--" changes how the rest is read: both are written with an escaped character, which
// means the same inside a string, a template or a regular expression, the only places they
// can stand in a script.
const scriptText = (code) => code.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');

// Every file under data/, by the name the program asks for (data/...).
function dataFiles(folder) {
    const names = [];
    for (const entry of fs.readdirSync(path.join(webFolder, folder), { withFileTypes: true })) {
        const name = `${folder}/${entry.name}`;
        if (entry.isDirectory()) names.push(...dataFiles(name));
        else names.push(name);
    }
    return names.sort();
}

function embeddedScript() {
    const files = {};
    for (const name of [...moduleFiles, ...dataFiles('data')]) files[name] = read(name).toString('base64');
    return `// The show's files, carried in this page.
(function () {
  'use strict';
  function bytes(base64) {
    var text = atob(base64), out = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) out[i] = text.charCodeAt(i);
    return out;
  }
  var files = ${JSON.stringify(files)};
  window.veskoEmbedded = {};
  Object.keys(files).forEach(function (name) {
    window.veskoEmbedded[name] = new Blob([bytes(files[name])]);
    files[name] = null;
  });
})();`;
}

const localName = (reference) => !/^[a-z][a-z0-9+.-]*:|^\/\//i.test(reference);
let page = read('index.html', 'utf8');
let pageFound = false;

page = page.replace(/<link\b[^>]*>/gi, (tag) => {
    const href = /\bhref="([^"]*)"/i.exec(tag);
    if (!/\brel="stylesheet"/i.test(tag) || !href || !localName(href[1])) return tag;
    const css = read(href[1], 'utf8');
    if (/<\/style/i.test(css)) fail(`${href[1]} holds "</style", which would end the page's style early`);
    return `<style>\n${css}</style>`;
});

page = page.replace(/<script\b([^>]*)><\/script>/gi, (tag, attributes) => {
    const src = /\bsrc="([^"]*)"/i.exec(attributes);
    if (!src || !localName(src[1])) return tag;
    const inline = `<script>\n${scriptText(read(src[1], 'utf8'))}\n</script>`;
    if (src[1] !== pageScript) return inline;
    pageFound = true;
    // The files go in before the page's own script, which asks for them as it starts.
    return `<script>\n${scriptText(embeddedScript())}\n</script>\n${inline}`;
});
if (!pageFound) fail(`index.html does not load ${pageScript}`);

fs.writeFileSync(outFile, page);
console.log(`${outFile}: ${fs.statSync(outFile).size} bytes`);

/* index.js -- the labirint package for require: the toolkit's C++ core, compiled to
 * WebAssembly, answering as the programs labirint, labirint-view and labirint-gen do.
 *
 * The module and its glue (labirint.js) are the web page's own, both in this folder: the
 * module is read from here, never fetched. Its exports are those of the page's
 * window.labirint; ready resolves to them once the module runs. */
"use strict";
const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");
const { labirintStart, labirintFace } = require("./labirint.js");

module.exports = labirintFace(labirintStart(fs.readFileSync(path.join(__dirname, "labirint.wasm"))),
    crypto.webcrypto);

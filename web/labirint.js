/* labirint.js -- the glue between the page and the core's module (api.cpp).
 *
 * labirintStart(base64) instantiates the module and returns, through a
 * promise, the API that the page and scripts call: solve, check, replay,
 * stats and generate answer as the programs do (their bytes, their exit
 * statuses); the rest serves the page's player (the core's model, as the
 * terminal player has it) and editor. Texts go in as strings (UTF-8) or
 * bytes (Uint8Array), come out as strings. The module's few WASI imports
 * are stubs: it reads no file and writes to no stream. */
/* labirintFace(started) is what scripts get: window.labirint on the page,
 * the exports of the npm package, whose entry (package/index.js) requires
 * this file and hands labirintStart the module's bytes. */
"use strict";

/* WASI's errno for a call that is not there. */
const WASI_ENOSYS = 52;

/* Return the stubs for the module's WASI imports (libc's start-up and
 * streams ask for them): no environment, every write swallowed (the core
 * writes only into memory), an exit an error; any other call is ENOSYS. */
function labirintWasi(memory) {
    return {
        environ_sizes_get(count, size) {
            const view = new DataView(memory().buffer);
            view.setUint32(count, 0, true);
            view.setUint32(size, 0, true);
            return 0;
        },
        environ_get() { return 0; },
        fd_write(fd, iovs, count, written) {
            const view = new DataView(memory().buffer);
            let n = 0;
            for (let i = 0; i < count; i++)
                n += view.getUint32(iovs + 8 * i + 4, true);
            view.setUint32(written, n, true);
            return 0;
        },
        proc_exit(code) { throw new Error("labirint: the module exited with " + code); },
    };
}

/* Return the bytes of a text given as a string or as bytes. */
function labirintBytes(text) {
    if (typeof text === "string")
        return new TextEncoder().encode(text);
    if (ArrayBuffer.isView(text))
        return new Uint8Array(text.buffer, text.byteOffset, text.byteLength);
    if (Object.prototype.toString.call(text) === "[object ArrayBuffer]")
        return new Uint8Array(text);
    throw new TypeError("labirint: a text must be a string or a Uint8Array");
}

/* Return the bytes of a text, as labirintBytes does, that stay as they are now: bytes given
 * are copied, as their owner may change them later. */
function labirintKept(text) {
    const bytes = labirintBytes(text);
    return typeof text === "string" ? bytes : bytes.slice();
}

/* Return the module's bytes from its base64 (the page's) or from its bytes (the package's). */
function labirintCode(module) {
    if (typeof module !== "string")
        return labirintBytes(module);
    const binary = atob(module);
    const code = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++)
        code[i] = binary.charCodeAt(i);
    return code;
}

/* Instantiate the module, as base64 or as bytes, and return a promise of the API. */
async function labirintStart(code) {
    const module = await WebAssembly.compile(labirintCode(code));
    let instance = null;
    const memory = () => instance.exports.memory;
    const stubs = labirintWasi(memory);
    const imports = {};
    for (const { module: from, name } of WebAssembly.Module.imports(module)) {
        imports[from] = imports[from] || {};
        imports[from][name] = stubs[name] || (() => WASI_ENOSYS);
    }
    instance = await WebAssembly.instantiate(module, imports);
    const lab = instance.exports;
    lab._initialize();
    const decoder = new TextDecoder();
    const encoder = new TextEncoder();
    /* What a check or the figures draw besides their answer, api.cpp's DRAW_ bits; the text
     * and the SVG are left in the outputs of their numbers. */
    const DRAW_TEXT = 1, DRAW_SVG = 2, DRAW_PATH = 4;

    /* Copy a text into a block of the module's memory: [pointer, length]. A string is
     * encoded straight into the block, bytes copied once. */
    function put(text) {
        if (typeof text === "string") {
            const room = 3 * text.length; /* UTF-8 takes at most 3 bytes a UTF-16 unit */
            const p = lab.lab_alloc(room);
            const { written } = encoder.encodeInto(text, new Uint8Array(lab.memory.buffer, p, room));
            return [p, written];
        }
        const bytes = labirintBytes(text);
        const p = lab.lab_alloc(bytes.length);
        new Uint8Array(lab.memory.buffer, p, bytes.length).set(bytes);
        return [p, bytes.length];
    }
    /* Call lab[name] with each text as (pointer, length), then the numbers. */
    function call(name, texts, numbers) {
        const blocks = [];
        try {
            for (const text of texts)
                blocks.push(put(text));
            return lab[name](...blocks.flat(), ...numbers);
        } finally {
            for (const [p] of blocks)
                lab.lab_free(p);
        }
    }
    /* Return output i of the last call as bytes in the module's memory, until the next call. */
    const outView = (i) => new Uint8Array(lab.memory.buffer, lab.lab_out_ptr(i), lab.lab_out_len(i));
    /* Return output i of the last call as bytes (a copy). */
    const outBytes = (i) => outView(i).slice();
    const out = (i) => decoder.decode(outView(i));
    /* A pass number for the module: past the last is the last. */
    const passOf = (pass) => (pass === undefined || pass === null ? Infinity
        : Math.max(0, Math.floor(Number(pass))));
    lab.lab_names();
    const lines = (i) => out(i).split("\n").filter((line) => line !== "");
    const algorithms = lines(0);
    const [ends, searches, searchWords] = out(1).split("\n\n")
        .map((s) => s.split("\n").filter((l) => l !== ""));
    /* A search's row in the core's list of names (dfs when not given). */
    const searchOf = (search) => {
        const i = searches.indexOf(search === undefined ? "dfs" : search);
        if (i < 0)
            throw new RangeError("labirint: search must be one of " + searches.join(", ") +
                ", not " + search);
        return i;
    };
    /* A legend's line, "#rrggbb words", as {colour, words}. */
    const meaning = (line) => ({ colour: line.slice(0, 7), words: line.slice(8) });
    const colours = lines(2).filter((line) => !line.includes(" "));
    const [routeMark, badMark] = lines(2).filter((line) => line.includes(" ")).map(meaning);
    /* What a call of the player changed, from its PLAYER_ bits; null when nothing is kept. */
    const changes = (bits) => (bits < 0 ? null
        : { pass: (bits & 1) !== 0, speed: (bits & 2) !== 0, quit: (bits & 4) !== 0 });
    const chars = out(3);
    const shadeOf = outBytes(3).slice(4);
    lab.lab_words();
    const words = {};
    for (const line of lines(0)) {
        const space = line.indexOf(" ");
        words[line.slice(0, space)] = line.slice(space + 1);
    }
    /* What Play left: the kept replays, their picture and legend. */
    const kept = (status) => {
        const [head, ...rest] = lines(0);
        const [width, height, last, passUs] = head.split(" ").map(Number);
        const replays = rest.map((line) => line.split(" ").map(Number))
            .map(([search, end]) => ({ search: searches[search], last: end }));
        return { status, width, height, last, passUs, replays, legend: lines(1).map(meaning) };
    };
    const block = lab.lab_open_block(), blockSize = lab.lab_open_block_size();

    return {
        /* labirint MAZE ROUTE: {status: 0, -1 or -3, route: the route file}. */
        solve(maze) {
            const status = call("lab_solve", [maze], []);
            return { status, route: out(0) };
        },
        /* labirint-view MAZE ROUTE: {status: 0, 1 or 2, verdict: its last line, text: what it
         * prints, svg: what --svg writes}; the text and the SVG are drawn when first read. */
        check(maze, route) {
            const texts = [labirintKept(maze), labirintKept(route)];
            const status = call("lab_check", texts, [0]);
            const verdict = out(0);
            const drawn = [];
            const draw = (i) => {
                if (drawn[i] === undefined) {
                    call("lab_check", texts, [i]);
                    drawn[i] = out(i);
                }
                return drawn[i];
            };
            return { status, verdict, get text() { return draw(DRAW_TEXT); },
                get svg() { return draw(DRAW_SVG); } };
        },
        /* labirint-view --replay MAZE --pass PASS --search SEARCH: what it prints. */
        replay(maze, options = {}) {
            call("lab_replay", [maze], [searchOf(options.search), Math.min(passOf(options.pass), 0xffffffff)]);
            return out(0);
        },
        /* labirint-view --stats --json MAZE: its object, or null when the maze does not load. */
        stats(maze) {
            return call("lab_stats", [maze], [0]) === 0 ? JSON.parse(out(0)) : null;
        },
        /* labirint-gen ... -o -: the maze text; throws a RangeError naming a wrong option, its
         * message labirint-gen's (the error's reason). */
        generate(options = {}) {
            const value = (v) => (v === undefined || v === null ? "" : String(v));
            const size = options.width === undefined && options.height === undefined ? ""
                : value(options.width) + "x" + value(options.height);
            const values = [value(options.algorithm), size, value(options.seed),
                value(options.braid), value(options.ends)].join("\n") + "\n";
            if (call("lab_generate", [values], []) !== 0) {
                const error = new RangeError("labirint: generate: wrong " + out(1));
                error.reason = out(2);
                throw error;
            }
            return out(0);
        },

        /* ---- for the page ---- */
        algorithms,
        ends,
        searches,
        /* Each search's words in labirint-view's usage, by name. */
        searchWords: Object.fromEntries(searches.map((name, i) => [name, searchWords[i]])),
        colours, /* by shade, then the route line's */
        /* The marks of a checked route, as its SVG's legend has them: {colour, words}. */
        marks: { route: routeMark, bad: badMark },
        chars: { wall: chars[0], free: chars[1], start: chars[2], finish: chars[3] },
        /* The shade a frame shows each of those cells in. */
        shades: { wall: shadeOf[0], free: shadeOf[1], start: shadeOf[2], finish: shadeOf[3] },
        /* The page's own words, by name. */
        words,
        /* The page's text called name, its "{}" filled in with the values. */
        fill(name, ...values) {
            call("lab_fill", [name, values.map(String).join("\n")], []);
            return out(0);
        },
        /* The figures of --stats as text, and the distance map as SVG; null when it does not load. */
        statsPicture(maze) {
            return call("lab_stats", [maze], [DRAW_TEXT | DRAW_SVG]) === 0
                ? { text: out(1), svg: out(2) } : null;
        },
        /* A route checked as check does, for the page to draw: {status, verdict, bad: the first
         * bad cell, {x, y}, or null, path: the cells the good part of the route stands for, as
         * column and row bytes}. */
        checkPath(maze, route) {
            const status = call("lab_check", [maze, route], [DRAW_PATH]);
            const cells = outBytes(3);
            const bad = cells.length >= 2 && cells[0] !== 255 ? { x: cells[0], y: cells[1] } : null;
            return { status, verdict: out(0), bad, path: cells.subarray(2) };
        },
        /* The solution of a generated maze: its shortest route as a route file. */
        solution(options) {
            this.generate(options);
            return out(1);
        },

        /* The page's maze. A file is opened in pieces: openStart(), then openPiece(bytes) for
         * each (false once it cannot load), then openEnd(), true when it loaded and is now the
         * page's maze (its rows, without the blank lines after them), a step to undo: null
         * then, or why it did not load, as labirint-view words it. */
        openStart() { lab.lab_open_start(); },
        openPiece(bytes) {
            let ok = true;
            for (let at = 0; at < bytes.length && ok; at += blockSize) {
                const part = bytes.subarray(at, at + blockSize);
                new Uint8Array(lab.memory.buffer, block, part.length).set(part);
                ok = lab.lab_open_piece(part.length) === 0;
            }
            return ok;
        },
        openEnd() { return lab.lab_open_end() === 0 ? null : out(0); },
        /* Open a whole text as the page's maze, as openEnd does: null, or why not. */
        openText(text) {
            this.openStart();
            this.openPiece(labirintBytes(text));
            return this.openEnd();
        },
        /* The bytes of the module's memory, which a file opened does not grow. */
        memoryBytes() { return lab.memory.buffer.byteLength; },
        /* The page's maze file, as bytes; null when there is none. */
        mazeBytes() { return lab.lab_maze() === 0 ? outBytes(0) : null; },
        /* Edits of the page's maze, as its editor makes them: each returns whether the maze
         * changed. A stroke of the pointer: strokeStart, strokeTo for each cell it goes over,
         * strokeEnd; the keys: wall, putStart, putFinish; undo and redo. */
        strokeStart(x, y) { return lab.lab_stroke_start(x, y) === 1; },
        strokeTo(x, y) { return lab.lab_stroke_to(x, y) === 1; },
        strokeEnd() { lab.lab_stroke_end(); },
        wall(x, y) { return lab.lab_wall(x, y) === 1; },
        putStart(x, y) { return lab.lab_put_start(x, y) === 1; },
        putFinish(x, y) { return lab.lab_put_finish(x, y) === 1; },
        undo() { return lab.lab_undo() === 1; },
        redo() { return lab.lab_redo() === 1; },
        /* Whether cell (x, y) is an end that a stroke drags. */
        isEnd(x, y) { return lab.lab_is_end(x, y) === 1; },

        /* Keep a replay of maze by search to play, paused on pass 0 at its default speed:
         * {status, width, height, last, passUs, replays, legend} as play gives. */
        open(maze, search) {
            return kept(call("lab_replay_open", [maze], [searchOf(search)]));
        },
        /* Keep the replays of the page's maze by each search of the list (dfs when it is
         * empty) on one clock, at pass (the last when past it or not given), us a pass (their
         * default when 0 or not given), playing or not: {status: 0 when the first found the
         * route, 1 when not, 2 when the page has no maze; width, height: the picture's; last:
         * the clock's last pass; passUs; replays: {search, last} of each; legend: the colours
         * they show, each {colour, words}}. */
        play(list, pass = 0, us = 0, playing = false) {
            let mask = 0;
            for (const search of list)
                mask |= 1 << searchOf(search);
            const status = lab.lab_play(mask, passOf(pass), Number(us) || 0, playing ? 1 : 0);
            return status === 2 ? { status } : kept(status);
        },
        /* What the key called name (KeyboardEvent.key) asks of the player, as the terminal
         * player's table has it: "quit", "pause", "next", "back", "faster", "slower",
         * "first", "last", or "" for nothing. */
        key(name) {
            call("lab_key", [name], []);
            return out(0);
        },
        /* The kept replays' player, the core's model: each call returns what it changed,
         * {pass, speed, quit}, or null when no replay is kept. ask(request) answers one of
         * key()'s requests; tick(us) lets us microseconds pass; seek(pass) shows that pass;
         * speed(us) sets the time of a pass. */
        ask(request) { return changes(call("lab_player_ask", [request], [])); },
        tick(us) { return changes(lab.lab_player_tick(Number(us))); },
        seek(pass) { return changes(lab.lab_player_seek(Number(pass))); },
        speed(us) { return changes(lab.lab_player_speed(Number(us))); },
        /* Where the player is: {pass, playing, passUs, ms, speed, keys} (ms: the time of a pass
         * as the player words it; speed and keys: its speed line and its keys), or null when
         * no replay is kept. */
        played() {
            if (lab.lab_player_state() !== 0)
                return null;
            const [pass, playing, passUs] = out(0).split(" ").map(Number);
            return { pass, playing: playing === 1, passUs, ms: out(1), speed: out(2), keys: out(3) };
        },
        /* Pass k of kept replay i (0 by default; past its last, its last): {status: the
         * player's status line, shades, route, result: at its last pass what it found}. */
        frame(k, i = 0) {
            lab.lab_frame(i, passOf(k));
            return { status: out(0), shades: outBytes(1), route: outBytes(2), result: out(3) };
        },
    };
}

/* Return the API for scripts over a promise of labirintStart's API: ready, resolved with
 * this object once the module runs, then the programs' answers and lists; before then
 * every call and list throws. The page's window.labirint and the npm package. */
function labirintFace(started) {
    let core = null;
    const notReady = () => { throw new Error("labirint: not ready; await labirint.ready"); };
    const face = {
        solve: (maze) => (core ? core.solve(maze) : notReady()),
        /* The verdict alone, unless the text the program prints is read too. */
        check: (maze, route) => {
            if (!core)
                return notReady();
            const checked = core.check(maze, route);
            return { status: checked.status, verdict: checked.verdict,
                get text() { return checked.text; } };
        },
        replay: (maze, options) => (core ? core.replay(maze, options) : notReady()),
        stats: (maze) => (core ? core.stats(maze) : notReady()),
        generate: (options) => (core ? core.generate(options) : notReady()),
        /* The names generate and replay take, in the core's order. */
        get algorithms() { return core ? core.algorithms.slice() : notReady(); },
        get ends() { return core ? core.ends.slice() : notReady(); },
        get searches() { return core ? core.searches.slice() : notReady(); },
    };
    face.ready = started.then((api) => {
        core = api;
        return face;
    });
    return face;
}

/* Under node the package's entry requires this file. */
if (typeof module === "object" && module !== null && module.exports)
    module.exports = { labirintStart, labirintFace };

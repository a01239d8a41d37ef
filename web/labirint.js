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

    /* Call lab[name] with each text as (pointer, length), then the numbers. */
    function call(name, texts, numbers) {
        const blocks = texts.map(labirintBytes).map((bytes) => {
            const p = lab.lab_alloc(bytes.length);
            new Uint8Array(lab.memory.buffer, p, bytes.length).set(bytes);
            return [p, bytes.length];
        });
        try {
            return lab[name](...blocks.flat(), ...numbers);
        } finally {
            for (const [p] of blocks)
                lab.lab_free(p);
        }
    }
    /* Return output i of the last call as bytes (a copy). */
    function outBytes(i) {
        return new Uint8Array(lab.memory.buffer, lab.lab_out_ptr(i), lab.lab_out_len(i)).slice();
    }
    const out = (i) => decoder.decode(outBytes(i));
    /* A pass number for the module: size_t there is 32 bits, and a pass past the last is the last. */
    const passOf = (pass) => (pass === undefined || pass === null ? 0xffffffff
        : Math.min(Math.max(0, Math.floor(Number(pass))), 0xffffffff));
    lab.lab_names();
    const lines = (i) => out(i).split("\n").slice(0, -1);
    const algorithms = lines(0);
    const [ends, searches] = out(1).split("\n\n").map((s) => s.split("\n").slice(0, -1));
    /* A search's row in the core's list of names (dfs when not given). */
    const searchOf = (search) => {
        const i = searches.indexOf(search === undefined ? "dfs" : search);
        if (i < 0)
            throw new RangeError("labirint: search must be one of " + searches.join(", ") +
                ", not " + search);
        return i;
    };
    const colours = lines(2);
    /* What a call of the player changed, from its PLAYER_ bits; null when nothing is kept. */
    const changes = (bits) => (bits < 0 ? null
        : { pass: (bits & 1) !== 0, speed: (bits & 2) !== 0, quit: (bits & 4) !== 0 });
    const chars = out(3);
    const shadeOf = outBytes(3).slice(4);

    return {
        /* labirint MAZE ROUTE: {status: 0, -1 or -3, route: the route file}. */
        solve(maze) {
            const status = call("lab_solve", [maze], []);
            return { status, route: out(0) };
        },
        /* labirint-view MAZE ROUTE: {status: 0, 1 or 2, text: what it prints}. */
        check(maze, route) {
            const status = call("lab_check", [maze, route], []);
            return { status, text: out(0), svg: out(1) };
        },
        /* labirint-view --replay MAZE --pass PASS --search SEARCH: what it prints. */
        replay(maze, options = {}) {
            call("lab_replay", [maze], [searchOf(options.search), passOf(options.pass)]);
            return out(0);
        },
        /* labirint-view --stats --json MAZE: its object, or null when the maze does not load. */
        stats(maze) {
            return call("lab_stats", [maze], []) === 0 ? JSON.parse(out(0)) : null;
        },
        /* labirint-gen ... -o -: the maze text; throws a RangeError naming a wrong option. */
        generate(options = {}) {
            const value = (v) => (v === undefined || v === null ? "" : String(v));
            const size = options.width === undefined && options.height === undefined ? ""
                : value(options.width) + "x" + value(options.height);
            const values = [value(options.algorithm), size, value(options.seed),
                value(options.braid), value(options.ends)].join("\n") + "\n";
            if (call("lab_generate", [values], []) !== 0)
                throw new RangeError("labirint: generate: wrong " + out(1));
            return out(0);
        },

        /* ---- for the page ---- */
        algorithms,
        ends,
        searches,
        colours, /* by shade, then the route line's */
        chars: { wall: chars[0], free: chars[1], start: chars[2], finish: chars[3] },
        /* The shade a frame shows each of those cells in. */
        shades: { wall: shadeOf[0], free: shadeOf[1], start: shadeOf[2], finish: shadeOf[3] },
        /* The figures of --stats as text, and the distance map as SVG; null when it does not load. */
        statsPicture(maze) {
            return call("lab_stats", [maze], []) === 0 ? { text: out(1), svg: out(2) } : null;
        },
        /* The solution of a generated maze: its shortest route as a route file. */
        solution(options) {
            this.generate(options);
            return out(1);
        },
        /* Keep a replay to play, paused on pass 0 at its default speed: {status, width, height,
         * last, passUs, key}, the key a list of {colour, words} as the animated SVG's. */
        open(maze, search) {
            const status = call("lab_replay_open", [maze], [searchOf(search)]);
            const [width, height, last, passUs] = out(0).split(" ").map(Number);
            const key = lines(1).map((line) => ({ colour: line.slice(0, 7), words: line.slice(8) }));
            return { status, width, height, last, passUs, key };
        },
        /* What the key called name (KeyboardEvent.key) asks of the player, as the terminal
         * player's table has it: "quit", "pause", "next", "back", "faster", "slower",
         * "first", "last", or "" for nothing. */
        key(name) {
            call("lab_key", [name], []);
            return out(0);
        },
        /* The kept replay's player, the core's model: each call returns what it changed,
         * {pass, speed, quit}, or null when no replay is kept. ask(request) answers one of
         * key()'s requests; tick(us) lets us microseconds pass; seek(pass) shows that pass;
         * speed(us) sets the time of a pass. */
        ask(request) { return changes(call("lab_player_ask", [request], [])); },
        tick(us) { return changes(lab.lab_player_tick(Number(us))); },
        seek(pass) { return changes(lab.lab_player_seek(Number(pass))); },
        speed(us) { return changes(lab.lab_player_speed(Number(us))); },
        /* Where the player is: {pass, playing, passUs, ms} (ms: the time of a pass as the
         * player words it), or null when no replay is kept. */
        played() {
            if (lab.lab_player_state() !== 0)
                return null;
            const [pass, playing, passUs] = out(0).split(" ").map(Number);
            return { pass, playing: playing === 1, passUs, ms: out(1) };
        },
        /* Pass k of the kept replay: {status, shades, route}. */
        frame(k) {
            lab.lab_frame(passOf(k));
            return { status: out(0), shades: outBytes(1), route: outBytes(2) };
        },
        /* The maze with c put at (x, y), as bytes; null when it does not load. */
        edit(maze, x, y, c) {
            return call("lab_edit", [maze], [x, y, c.charCodeAt(0)]) === 0 ? outBytes(0) : null;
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
        check: (maze, route) => {
            if (!core)
                return notReady();
            const { status, text } = core.check(maze, route);
            return { status, text };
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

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

/* Return a value as an error message shows it. */
function labirintShown(value) {
    if (typeof value === "string")
        return JSON.stringify(value);
    if (typeof value === "function")
        return "a function";
    if (typeof value === "bigint")
        return value + "n";
    if (value !== null && typeof value === "object")
        return Array.isArray(value) ? "an array" : "an object";
    return String(value);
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
    /* A maze's text longer than this (bytes, or a string's UTF-16 units) goes to the core in
     * pieces, through the block a file is opened by, so that the module's memory (which never
     * shrinks) does not grow with it; a route longer than labirint-view reads is not copied. */
    const PIECES_FROM = 1 << 16;
    const ROUTE_LIMIT = 1 << 20;
    const sizeOf = (text) => (typeof text === "string" ? text.length : labirintBytes(text).length);
    /* Hand a text to the core in pieces: the next call given no maze takes it. */
    function putPieces(text) {
        lab.lab_text_start();
        const room = () => new Uint8Array(lab.memory.buffer, block, blockSize);
        if (typeof text === "string") {
            const units = Math.floor(blockSize / 3); /* at most 3 bytes a unit */
            for (let at = 0; at < text.length;) {
                let end = Math.min(text.length, at + units);
                if (end < text.length && (text.charCodeAt(end - 1) & 0xfc00) === 0xd800)
                    end--; /* a surrogate pair kept whole */
                const { written } = encoder.encodeInto(text.slice(at, end), room());
                if (lab.lab_text_piece(written) < 0)
                    break;
                at = end;
            }
        } else {
            const bytes = labirintBytes(text);
            for (let at = 0; at < bytes.length; at += blockSize) {
                const part = bytes.subarray(at, at + blockSize);
                room().set(part);
                if (lab.lab_text_piece(part.length) < 0)
                    break;
            }
        }
        lab.lab_text_end();
    }
    /* Call lab[name] with the maze, then the other texts, as call does; a big maze in pieces,
     * a route past ROUTE_LIMIT as its length alone (labirint-view refuses it unread). */
    function callMaze(name, maze, texts, numbers, route = false) {
        const blocks = [];
        try {
            if (sizeOf(maze) > PIECES_FROM) {
                putPieces(maze);
                blocks.push([0, 0]);
            } else {
                blocks.push(put(maze));
            }
            for (const text of texts)
                blocks.push(route && sizeOf(text) > ROUTE_LIMIT ? [0, ROUTE_LIMIT + 1] : put(text));
            return lab[name](...blocks.flat(), ...numbers);
        } finally {
            for (const [p] of blocks)
                if (p !== 0)
                    lab.lab_free(p);
        }
    }
    /* Return output i of the last call as bytes in the module's memory, until the next call. */
    const outView = (i) => new Uint8Array(lab.memory.buffer, lab.lab_out_ptr(i), lab.lab_out_len(i));
    /* Return output i of the last call as bytes (a copy). */
    const outBytes = (i) => outView(i).slice();
    const out = (i) => decoder.decode(outView(i));
    /* A pass as --pass's text: null when not given (the last), digits for a whole Number or
     * BigInt not below 0 (a Number too large to be exact is past the last, so the last),
     * anything else spelled as it is, for the core to refuse. */
    const passText = (pass) => {
        if (pass === undefined || pass === null)
            return null;
        if (typeof pass === "number" && Number.isInteger(pass) && pass >= 0)
            return BigInt(pass).toString();
        if (typeof pass === "number" || typeof pass === "bigint")
            return String(pass);
        if (typeof pass === "string")
            return pass;
        throw new TypeError("labirint: replay: pass must be a whole number, as a Number, " +
            "BigInt or string, not " + labirintShown(pass));
    };
    /* The values of a maze's options as lab_generate takes them, a text each; "" for one not
     * given (the default). */
    const mazeValues = (options) => {
        const value = (v) => (v === undefined || v === null ? "" : String(v));
        const [width, height] = Array.isArray(options.size) ? options.size
            : [options.width, options.height];
        const size = width === undefined && height === undefined ? ""
            : value(width) + "x" + value(height);
        return [value(options.algorithm), size, value(options.seed), value(options.braid),
            value(options.ends)];
    };
    /* The error of a call whose value the program refused: "labirint: CALL: wrong WHAT", the
     * program's message its reason. */
    const refused = (name, what, reason) => {
        const error = new RangeError("labirint: " + name + ": wrong " + what +
            (reason ? ": " + reason : ""));
        error.reason = reason;
        return error;
    };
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
    /* Routes checked so far: the module keeps the last check, whose number is checks. */
    let checks = 0;
    const checkRoute = (texts, draw) => {
        checks++;
        return callMaze("lab_check", texts[0], [texts[1]], [draw], true);
    };

    return {
        /* labirint MAZE ROUTE: {status: 0, -1 or -3, route: the route file}. */
        solve(maze) {
            const status = callMaze("lab_solve", maze, [], []);
            return { status, route: out(0) };
        },
        /* labirint-view MAZE ROUTE: {status: 0, 1 or 2, verdict: its last line, text: what it
         * prints, svg: what --svg writes}; the text and the SVG are drawn when first read, from
         * the check the module keeps (checked again only when another route was checked since). */
        check(maze, route) {
            const texts = [labirintKept(maze), labirintKept(route)];
            const status = checkRoute(texts, 0);
            let mine = checks;
            const verdict = out(0);
            const reason = out(4);
            const drawn = [];
            const draw = (i) => {
                if (drawn[i] === undefined) {
                    if (status === 2 || mine !== checks) {
                        checkRoute(texts, i);
                        mine = checks;
                    } else {
                        lab.lab_check_drawn(i);
                    }
                    drawn[i] = out(i);
                }
                return drawn[i];
            };
            return { status, verdict, reason, get text() { return draw(DRAW_TEXT); },
                get svg() { return draw(DRAW_SVG); } };
        },
        /* labirint-view --replay MAZE --pass PASS --search SEARCH: what it prints; throws a
         * RangeError when the maze does not load or the pass is refused, its reason the
         * program's message. A pass is a whole number not below 0, as a Number, BigInt or
         * digits; a Number past the largest safe one, or left out, is the last pass. */
        replay(maze, options = {}) {
            const search = searchOf(options.search);
            const pass = passText(options.pass);
            const status = callMaze("lab_replay", maze, [pass ?? ""], [search, pass === null ? 0 : 1]);
            if (status === 2)
                throw refused("replay", out(1), out(4));
            return out(0);
        },
        /* labirint-view --stats --json MAZE: its object; throws a RangeError when the maze does
         * not load, its reason the program's message. */
        stats(maze) {
            if (callMaze("lab_stats", maze, [], [0]) !== 0)
                throw refused("stats", "maze", out(4));
            return JSON.parse(out(0));
        },
        /* labirint-gen ... -o -: the maze text; throws a RangeError naming a wrong option, its
         * message labirint-gen's (the error's reason). Each value goes to the core as a text of
         * its own; one left out, or empty, keeps labirint-gen's default. */
        generate(options = {}) {
            if (call("lab_generate", mazeValues(options), []) !== 0)
                throw refused("generate", out(1), out(2));
            return out(0);
        },
        /* labirint-gen --count COUNT --fields FIELDS --jsonl -'s first lines, a chunk at most,
         * as text: a run is made a chunk a call, each from the seed after the last one's;
         * throws a RangeError naming a wrong option, as generate does. */
        datasetChunk(options, count, fields = "") {
            const texts = [...mazeValues(options), String(count), fields];
            if (call("lab_dataset", texts, []) !== 0)
                throw refused("dataset", out(1), out(2));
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
            return callMaze("lab_stats", maze, [], [DRAW_TEXT | DRAW_SVG]) === 0
                ? { text: out(1), svg: out(2) } : null;
        },
        /* A route checked as check does, for the page to draw: {status, verdict, bad: the first
         * bad cell, {x, y}, or null, path: the cells the good part of the route stands for, as
         * column and row bytes}. */
        checkPath(maze, route) {
            const status = checkRoute([maze, route], DRAW_PATH);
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

/* Return options as an object of the keys a call takes, refusing anything else with a
 * TypeError that names the call: {} when none are given. */
function labirintOptions(call, options, keys, example) {
    if (options === undefined)
        return {};
    if (options === null || typeof options !== "object" || Array.isArray(options))
        throw new TypeError(`labirint: ${call}: the options are an object such as ${example}, ` +
            `not ${labirintShown(options)}`);
    for (const key of Object.keys(options))
        if (!keys.includes(key))
            throw new TypeError(`labirint: ${call}: no option ${JSON.stringify(key)}; ` +
                `it takes ${keys.join(", ")}`);
    return options;
}

/* Return a text argument as the core takes it (a string or bytes), refusing anything else with
 * a TypeError that names the call and the argument. */
function labirintText(call, name, text) {
    if (typeof text === "string" || ArrayBuffer.isView(text) ||
        Object.prototype.toString.call(text) === "[object ArrayBuffer]")
        return text;
    throw new TypeError(`labirint: ${call}: ${name} is a string or a Uint8Array, not ` +
        labirintShown(text));
}

const GENERATE_KEYS = ["seed", "size", "width", "height", "algorithm", "braid", "ends"];
const SEED_HINT = "pass one, such as labirint.randomSeed(), which draws one as labirint-gen does";

/* Return a value of generate's option name as the text a command line gives: a string, a
 * BigInt, or a Number that is a safe integer (or not whole, for labirint-gen to refuse);
 * anything else, and an empty string or null, refused naming the option. */
function labirintValue(name, v, call = "generate") {
    const hint = name === "seed" ? ": " + SEED_HINT
        : name === "count" ? "" : ": leave it out for labirint-gen's default";
    if (v === null || v === "" || v === undefined)
        throw new TypeError(`labirint: ${call}: ${name} is ${labirintShown(v)}${hint}`);
    if (typeof v === "number" && Number.isInteger(v) && !Number.isSafeInteger(v))
        throw new RangeError(`labirint: ${call}: ${name} ${v} is past 2**53, where a Number ` +
            "is not exact: pass it as a string or a BigInt");
    if (typeof v === "string" || typeof v === "number" || typeof v === "bigint")
        return String(v);
    throw new TypeError(`labirint: ${call}: ${name} is a string, a Number or a BigInt, not ` +
        labirintShown(v));
}

/* Return a maze's options for call (generate, solution) checked and spelled as the core takes
 * them; the seed required. */
function labirintGenerateOptions(options, call = "generate", keys = GENERATE_KEYS) {
    const given = labirintOptions(call, options, keys, '{seed: "42", size: [31, 15]}');
    return labirintMazeOptions(call, given, given.seed);
}

/* Return the maze options of given, for call, with seed, spelled as the core takes them. */
function labirintMazeOptions(call, given, seed) {
    if (seed === undefined)
        throw new TypeError(`labirint: ${call}: no seed given: ` + SEED_HINT);
    const spelled = { seed: labirintValue("seed", seed, call) };
    for (const key of ["algorithm", "braid", "ends", "width", "height"])
        if (given[key] !== undefined)
            spelled[key] = labirintValue(key, given[key], call);
    if (given.size !== undefined) {
        if (given.width !== undefined || given.height !== undefined)
            throw new TypeError(`labirint: ${call}: size and width or height are given: choose one`);
        if (!Array.isArray(given.size) || given.size.length !== 2)
            throw new TypeError(`labirint: ${call}: size is [width, height], not ` +
                labirintShown(given.size));
        spelled.width = labirintValue("size", given.size[0], call);
        spelled.height = labirintValue("size", given.size[1], call);
    }
    return spelled;
}

const DATASET_KEYS = ["size", "width", "height", "algorithm", "braid", "ends", "fields"];

/* Return the lines of labirint-gen --count COUNT --seed SEED ... --jsonl - as an iterator of
 * their values (JSON.parse of each), in seed order, made a chunk at a time on this thread as
 * the loop reads them; refused values throw at the call, before any line. */
function labirintDataset(core, count, seed, options) {
    const given = labirintOptions("dataset", options, DATASET_KEYS,
        '{size: [31, 15], fields: ["maze", "path"]}');
    const spelled = labirintMazeOptions("dataset", given, seed);
    const total = labirintValue("count", count, "dataset");
    let fields = "";
    if (given.fields !== undefined) {
        const names = typeof given.fields === "string" ? [given.fields] : given.fields;
        if (!Array.isArray(names) || names.some((name) => typeof name !== "string"))
            throw new TypeError("labirint: dataset: fields is a string or an array of names, " +
                "not " + labirintShown(given.fields));
        fields = names.join(",");
        if (fields === "")
            throw new TypeError("labirint: dataset: fields is empty: leave it out for a line's " +
                "default keys");
    }
    const first = core.datasetChunk(spelled, total, fields); /* what is refused, at the call */
    const lines = (text) => text.split("\n").filter((line) => line !== "").map((line) => JSON.parse(line));
    return (function* made() {
        let chunk = lines(first);
        const step = BigInt(chunk.length);
        let done = 0n;
        const n = BigInt(total);
        for (;;) {
            yield* chunk;
            done += step;
            if (done >= n)
                return;
            const left = n - done < step ? n - done : step;
            chunk = lines(core.datasetChunk({ ...spelled, seed: String(BigInt(spelled.seed) + done) },
                String(left), fields));
        }
    })();
}

/* Return a seed drawn from source's getRandomValues, 0 to 2**64 - 1, as its digits. */
function labirintRandomSeed(source) {
    const halves = new Uint32Array(2);
    source.getRandomValues(halves);
    return ((BigInt(halves[0]) << 32n) | BigInt(halves[1])).toString();
}

const ARRAYS_KEYS = ["size", "width", "height", "algorithm", "braid", "ends"];

/* Return count mazes from seed on, as generate makes them, as typed arrays (as Python's
 * arrays): walls (Uint8Array, count * height * width, 1 on "#"), start and finish (Int32Array,
 * count * 2, row and column), path (Int32Array, every maze's path from its start to its
 * finish, a row and a column a cell, one after another), offsets (Float64Array, count + 1:
 * maze i's path is cells offsets[i] to offsets[i + 1]), and pathOf(i), those cells. */
function labirintArrays(core, count, seed, options) {
    const given = labirintOptions("arrays", options, ARRAYS_KEYS, "{size: [31, 15]}");
    const lines = labirintDataset(core, count, seed, { ...given, fields: ["start", "finish",
        "maze", "path"] });
    const walls = [], start = [], finish = [], path = [], offsets = [0];
    let width = 0, height = 0, n = 0;
    for (const line of lines) {
        [width, height] = [line.maze[0].length, line.maze.length];
        const cells = new Uint8Array(width * height);
        line.maze.forEach((row, y) => {
            for (let x = 0; x < width; x++)
                cells[y * width + x] = row[x] === "#" ? 1 : 0;
        });
        walls.push(cells);
        start.push(...line.start);
        finish.push(...line.finish);
        for (const cell of line.path)
            path.push(cell[0], cell[1]);
        offsets.push(path.length / 2);
        n++;
    }
    const all = new Uint8Array(n * width * height);
    walls.forEach((cells, i) => all.set(cells, i * width * height));
    const made = { count: n, width, height, walls: all, start: Int32Array.from(start),
        finish: Int32Array.from(finish), path: Int32Array.from(path),
        offsets: Float64Array.from(offsets) };
    /* Maze i's path (from the end when negative, as Python's index), a row and a column a cell. */
    made.pathOf = (i) => {
        const k = Number(i) < 0 ? Number(i) + n : Number(i);
        if (!Number.isInteger(k) || k < 0 || k >= n)
            throw new RangeError(`labirint: pathOf: maze index out of range: ${i}`);
        return made.path.subarray(2 * made.offsets[k], 2 * made.offsets[k + 1]);
    };
    return made;
}

/* Return the API for scripts over a promise of labirintStart's API: ready, resolved with
 * this object once the module runs, then the programs' answers and lists; before then
 * every call and list throws. The page's window.labirint and the npm package. random is what
 * randomSeed draws from (the Web Crypto API; the module's own random source is a stub). Every
 * argument is checked here, a wrong one refused naming it. */
function labirintFace(started, random = globalThis.crypto) {
    let core = null;
    const notReady = () => { throw new Error("labirint: not ready; await labirint.ready"); };
    const face = {
        solve: (maze) => (core ? core.solve(labirintText("solve", "the maze", maze)) : notReady()),
        /* The verdict alone, unless the text the program prints is read too; reason says why
         * the maze was not checked (status 2), as the program does. */
        check: (maze, route) => {
            if (!core)
                return notReady();
            const checked = core.check(labirintText("check", "the maze", maze),
                labirintText("check", "the route", route));
            return { status: checked.status, verdict: checked.verdict, reason: checked.reason,
                get text() { return checked.text; } };
        },
        replay: (maze, options) => {
            if (!core)
                return notReady();
            const given = labirintOptions("replay", options, ["search", "pass"],
                '{search: "bfs", pass: 3}');
            if (given.search !== undefined && typeof given.search !== "string")
                throw new TypeError("labirint: replay: search is a name, one of " +
                    core.searches.join(", ") + ", not " + labirintShown(given.search));
            return core.replay(labirintText("replay", "the maze", maze), given);
        },
        stats: (maze) => (core ? core.stats(labirintText("stats", "the maze", maze)) : notReady()),
        generate: (options) => (core ? core.generate(labirintGenerateOptions(options)) : notReady()),
        /* labirint-gen --solution: the route file of the shortest route of generate's maze. */
        solution: (options) => (core ? core.solution(labirintGenerateOptions(options, "solution"))
            : notReady()),
        /* count mazes from seed on as typed arrays, as Python's arrays. */
        arrays: (count, seed, options) => (core ? labirintArrays(core, count, seed, options)
            : notReady()),
        /* The cells of the shortest path of generate's maze, [row, column] each, start to
         * finish (a Maze's path in Python). */
        path: (options) => {
            if (!core)
                return notReady();
            const given = labirintOptions("path", options, GENERATE_KEYS,
                '{seed: "42", size: [31, 15]}');
            const { seed, ...rest } = given;
            return labirintDataset(core, 1, seed, { ...rest, fields: ["path"] }).next().value.path;
        },
        /* labirint-gen --count COUNT --seed SEED ... --jsonl -: its lines' values, in order. */
        dataset: (count, seed, options) => (core ? labirintDataset(core, count, seed, options)
            : notReady()),
        /* A seed for generate, drawn at random: labirint-gen draws one when none is given. */
        randomSeed: () => labirintRandomSeed(random),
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

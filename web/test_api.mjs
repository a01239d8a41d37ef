// test_api.mjs -- the web page's API against the native programs, byte for byte.
//
// Runs the very script and module of build/web/labirint.html (the part of
// its script before the page's own code) under node, and compares each
// answer with what the native labirint, labirint-view and labirint-gen
// print, write and exit with, on every test maze and route and on
// generated mazes. With LABIRINT_PACKAGE it runs the same table against
// the npm package installed there, as a user's script gets it, by require
// and by import (the page's player and editor are not in it). Run by ctest
// (web_api, web_package) with node --test; it reads
//   LABIRINT_HTML     the page
//   LABIRINT_PACKAGE  or a folder where npm installed labirint-VERSION.tgz
//   LABIRINT_NATIVE   a native build folder (labirint, view/labirint-view, gen/labirint-gen)
//   LABIRINT_TESTS    the tests/ folder of the sources
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";

const html = process.env.LABIRINT_HTML;
const installed = process.env.LABIRINT_PACKAGE;
const native = path.resolve(process.env.LABIRINT_NATIVE ?? "");
const tests = path.resolve(process.env.LABIRINT_TESTS ?? "");
assert.ok((html || installed) && process.env.LABIRINT_NATIVE && process.env.LABIRINT_TESTS, "LABIRINT_HTML or LABIRINT_PACKAGE, LABIRINT_NATIVE and LABIRINT_TESTS must be set");
const SOLVER = path.join(native, "labirint");
const VIEW = path.join(native, "view", "labirint-view");
const GEN = path.join(native, "gen", "labirint-gen");

// The package as a script in its folder has it: require("labirint"), and import "labirint"
// through a module of that folder (so that the package's own exports choose the file).
async function loadPackage(folder) {
    const required = createRequire(path.join(folder, "index.js"))("labirint");
    const importer = path.join(folder, "import_labirint.mjs");
    fs.writeFileSync(importer, 'export * from "labirint";\nexport { default } from "labirint";\n');
    const imported = await import(importer);
    assert.equal(await required.ready, required);
    return { required, imported };
}

// The page's glue and module, run as the page runs them; with calls, each call of the module's
// exports is counted there by name.
async function loadPage(calls) {
    const page = fs.readFileSync(html, "utf8");
    const script = page.match(/<script>([\s\S]*?)<\/script>/)[1].split("/* ---- the page ---- */")[0];
    const counted = (exports) => Object.fromEntries(Object.entries(exports).map(([name, value]) =>
        [name, typeof value !== "function" ? value : (...args) => {
            calls[name] = (calls[name] ?? 0) + 1;
            return value(...args);
        }]));
    const wasm = !calls ? WebAssembly : {
        compile: WebAssembly.compile,
        Module: WebAssembly.Module,
        instantiate: async (module, imports) =>
            ({ exports: counted((await WebAssembly.instantiate(module, imports)).exports) }),
    };
    const context = vm.createContext({ WebAssembly: wasm, TextEncoder, TextDecoder, atob, console });
    vm.runInContext(script + "\nthis.started = labirintStart(LABIRINT_MODULE);", context);
    return context.started;
}
const loaded = installed ? await loadPackage(path.resolve(installed)) : null;
const api = installed ? loaded.required : await loadPage();
// The page's player and editor, which the package leaves out; and the package's own tests.
const pageTest = (name, fn) => test(name, { skip: installed ? "not in the package" : false }, fn);
const packageTest = (name, fn) => test(name, { skip: installed ? false : "for the npm package" }, fn);

const work = fs.mkdtempSync(path.join(os.tmpdir(), "labirint-web-"));
process.on("exit", () => fs.rmSync(work, { recursive: true, force: true }));

// Run a native program in work/: its status as main returned it (255 is -1), stdout bytes.
function run(program, args) {
    const r = spawnSync(program, args, { cwd: work, maxBuffer: 1 << 26 });
    assert.equal(r.error, undefined, `${program} did not run`);
    return { status: r.status > 128 ? r.status - 256 : r.status, out: r.stdout };
}

const bytesOf = (s) => Buffer.from(new TextEncoder().encode(s));
const listed = (dir) => fs.readdirSync(dir).sort().map((name) => path.join(dir, name));
const mazes = listed(path.join(tests, "mazes"));
const routes = [...listed(path.join(tests, "view", "routes")),
    ...listed(path.join(tests, "labirint", "routes"))];

// Generated mazes: every algorithm, seeds small and 64-bit, braid and ends.
const generated = [];
for (const [i, algorithm] of api.algorithms.entries())
    generated.push({ algorithm, width: 21 + 2 * i, height: 9 + i, seed: String(i * 7919) });
generated.push({ algorithm: "wilson", width: 128, height: 128, seed: "18446744073709551615" });
generated.push({ algorithm: "prim", width: 5, height: 5, seed: 1n, ends: "corners" });
generated.push({ algorithm: "division", width: 40, height: 17, seed: "9007199254740993", braid: 50,
    ends: "random" });
generated.push({ algorithm: "eller", width: 64, height: 32, seed: "3", braid: 100 });
generated.push({ seed: 0 }, { size: [9, 7], seed: 2 ** 53 - 1 });
if (!installed)
    generated.push({}); // the page's generate takes labirint-gen's defaults, its seed 0

const genArgs = (o) => [
    ...(o.algorithm ? ["--algorithm", o.algorithm] : []),
    ...(o.width ? ["--size", `${o.width}x${o.height}`] : []),
    ...(o.size ? ["--size", o.size.join("x")] : []),
    "--seed", String(o.seed ?? 0),
    ...(o.braid !== undefined ? ["--braid", String(o.braid)] : []),
    ...(o.ends ? ["--ends", o.ends] : []),
];

// Write each generated maze (the native bytes) beside the fixtures.
const generatedMazes = generated.map((o, i) => {
    const file = path.join(work, `generated_${i}.txt`);
    fs.writeFileSync(file, run(GEN, genArgs(o)).out);
    return file;
});
const openRoom = path.join(work, "open_room_128.txt");
spawnSync("cmake", ["-DSIZE=128", `-DOUT=${openRoom}`, "-P",
    path.join(tests, "..", "cmake", "open_room.cmake")]);
const allMazes = [...mazes, ...generatedMazes, openRoom];

test("generate makes the bytes of labirint-gen", () => {
    for (const o of generated) {
        const r = run(GEN, genArgs(o));
        assert.equal(r.status, 0);
        assert.deepEqual(bytesOf(api.generate(o)), r.out, JSON.stringify(o, (k, v) => String(v)));
    }
});

test("generate refuses what labirint-gen refuses, naming the option", () => {
    for (const [o, name] of [[{ algorithm: "maze" }, "algorithm"], [{ width: 4, height: 9 }, "size"],
        [{ width: 129, height: 9 }, "size"], [{ seed: "18446744073709551616" }, "seed"],
        [{ seed: "-1" }, "seed"], [{ braid: 101 }, "braid"], [{ ends: "near" }, "ends"],
        [{ algorithm: "kruskal\n31x15", seed: "16" }, "algorithm"], [{ seed: "16\n100" }, "seed"],
        [{ ends: "corners\n" }, "ends"], [{ seed: 1.5 }, "seed"]]) {
        o.seed ??= "1";
        assert.throws(() => api.generate(o), new RegExp("wrong " + name));
        const r = spawnSync(GEN, genArgs(o), { cwd: work });
        assert.equal(r.status, 2);
        // The reason is labirint-gen's own, which gives the range.
        try {
            api.generate(o);
        } catch (e) {
            assert.ok(e.reason && r.stderr.toString().includes(e.reason), `${e.reason} ${r.stderr}`);
        }
    }
});

test("solve writes the route of labirint and exits as it does", () => {
    for (const maze of allMazes) {
        fs.rmSync(path.join(work, "route.txt"), { force: true });
        const r = run(SOLVER, [maze, "route.txt"]);
        const got = api.solve(fs.readFileSync(maze));
        assert.equal(got.status, r.status, maze);
        const written = path.join(work, "route.txt");
        const route = fs.existsSync(written) ? fs.readFileSync(written) : Buffer.alloc(0);
        assert.deepEqual(bytesOf(got.route), route, maze);
    }
});

test("check prints what labirint-view MAZE ROUTE prints", () => {
    for (const maze of allMazes) {
        const solved = path.join(work, "solved.txt");
        fs.writeFileSync(solved, api.solve(fs.readFileSync(maze)).route);
        for (const route of [...routes, solved]) {
            const r = run(VIEW, [maze, route]);
            const got = api.check(fs.readFileSync(maze), fs.readFileSync(route));
            assert.equal(got.status, r.status, `${maze} ${route}`);
            assert.deepEqual(bytesOf(got.text), r.out, `${maze} ${route}`);
            assert.equal(got.verdict, r.status === 2 ? ""
                : r.out.toString().trimEnd().split("\n").pop(), `${maze} ${route}`);
        }
    }
});

// One check of a route, its text and SVG read twice each: the module checks it once and draws
// each from that check; a route checked between is checked again, and each stays its own.
pageTest("a route is checked once, its text and SVG drawn from that check", async () => {
    const calls = {};
    const counting = await loadPage(calls);
    const maze = path.join(tests, "mazes", "worked_example.txt");
    const solved = path.join(work, "solved_once.txt");
    fs.writeFileSync(solved, api.solve(fs.readFileSync(maze)).route);
    const bad = path.join(tests, "view", "routes", fs.readdirSync(path.join(tests, "view", "routes"))[0]);
    const svg = path.join(work, "once.svg");
    const native = (route) => {
        const r = run(VIEW, [maze, route, "--svg", svg]);
        return { text: r.out, svg: fs.readFileSync(svg) };
    };
    const got = counting.check(fs.readFileSync(maze), fs.readFileSync(solved));
    for (let i = 0; i < 2; i++) {
        assert.deepEqual(bytesOf(got.text), native(solved).text);
        assert.deepEqual(bytesOf(got.svg), native(solved).svg);
    }
    assert.equal(calls.lab_check, 1);
    assert.equal(calls.lab_check_drawn, 2);
    const first = counting.check(fs.readFileSync(maze), fs.readFileSync(bad));
    const second = counting.check(fs.readFileSync(maze), fs.readFileSync(solved));
    assert.deepEqual(bytesOf(first.svg), native(bad).svg);
    assert.deepEqual(bytesOf(second.text), native(solved).text);
    assert.deepEqual(bytesOf(first.text), native(bad).text);
    assert.equal(calls.lab_check, 6);
    // The page's own check of a route, its verdict and path: one call.
    counting.checkPath(fs.readFileSync(maze), fs.readFileSync(solved));
    assert.equal(calls.lab_check, 7);
});

// What labirint-view says when it refuses: its first line on standard error, without its name.
const said = (r) => r.stderr.toString().split("\n")[0].replace(/^labirint-view: /, "");
// labirint-view with the maze a file redirected in, which it reads again to say why it failed.
function viewStdin(maze, args) {
    const fd = fs.openSync(maze, "r");
    try {
        const r = spawnSync(VIEW, args, { cwd: work, stdio: [fd, "pipe", "pipe"] });
        return { status: r.status, out: r.stdout, reason: said(r) };
    } finally {
        fs.closeSync(fd);
    }
}

test("replay prints what labirint-view --replay --pass prints, or refuses with its reason", () => {
    for (const maze of allMazes)
        for (const search of api.searches)
            for (const pass of [0, 1, 3, 200, undefined, 1e20]) {
                const args = ["--replay", maze, "--search", search,
                    ...(pass === undefined ? [] : ["--pass", BigInt(pass).toString()])];
                const r = run(VIEW, args);
                if (r.status === 2) {
                    const refused = viewStdin(maze, ["--replay", "-", "--search", search]);
                    assert.throws(() => api.replay(fs.readFileSync(maze), { search, pass }),
                        (e) => e.name === "RangeError" && /wrong maze/.test(e.message) &&
                            e.reason === refused.reason, maze);
                    continue;
                }
                const got = api.replay(fs.readFileSync(maze), { search, pass });
                assert.deepEqual(bytesOf(got), r.out, args.join(" "));
            }
});

test("replay refuses a pass that labirint-view refuses, with its reason", () => {
    const maze = fs.readFileSync(path.join(tests, "mazes", "worked_example.txt"));
    for (const [pass, spelled] of [[-1, "-1"], ["abc", "abc"], [NaN, "NaN"], [1.5, "1.5"],
        [-2n, "-2"], ["3\n", "3\n"], [Infinity, "Infinity"]]) {
        const r = spawnSync(VIEW, ["--replay", path.join(tests, "mazes", "worked_example.txt"),
            "--pass", spelled], { cwd: work });
        assert.equal(r.status, 2, spelled);
        assert.throws(() => api.replay(maze, { pass }),
            (e) => e.name === "RangeError" && /wrong pass/.test(e.message) && e.reason === said(r),
            String(pass));
    }
    assert.equal(api.replay(maze, { pass: "2" }), api.replay(maze, { pass: 2n }));
    assert.equal(api.replay(maze, { pass: 2 ** 60 }), api.replay(maze, {}));
});

test("stats is the object of labirint-view --stats --json, or refuses with its reason", () => {
    for (const maze of allMazes) {
        const r = run(VIEW, ["--stats", "--json", maze]);
        if (r.status === 0) {
            const got = api.stats(fs.readFileSync(maze));
            assert.deepEqual(JSON.parse(JSON.stringify(got)), JSON.parse(r.out), maze);
            continue;
        }
        const refused = viewStdin(maze, ["--stats", "--json", "-"]);
        assert.throws(() => api.stats(fs.readFileSync(maze)),
            (e) => e.name === "RangeError" && e.reason === refused.reason, maze);
        const checked = api.check(fs.readFileSync(maze), "");
        assert.equal(checked.status, 2);
        assert.equal(checked.reason, refused.reason, maze);
    }
});

packageTest("a wrong argument is refused naming it", () => {
    const maze = fs.readFileSync(path.join(tests, "mazes", "worked_example.txt"));
    for (const [call, pattern] of [
        [() => api.generate(), /no seed given: pass one, such as labirint.randomSeed\(\)/],
        [() => api.generate({}), /no seed given/],
        [() => api.generate({ algorithm: "prim" }), /no seed given/],
        [() => api.generate({ seed: "" }), /generate: seed is "": pass one/],
        [() => api.generate({ seed: null }), /generate: seed is null: pass one/],
        [() => api.generate({ seed: 2 ** 53 + 1 }), /seed 9007199254740992 is past 2\*\*53.*string or a BigInt/],
        [() => api.generate({ seed: true }), /seed is a string, a Number or a BigInt, not true/],
        [() => api.generate({ seed: "1", braid: "" }), /braid is "": leave it out/],
        [() => api.generate("kruskal"), /generate: the options are an object such as .*, not "kruskal"/],
        [() => api.generate(null), /the options are an object .*, not null/],
        [() => api.generate({ seed: "1", sise: [9, 9] }), /generate: no option "sise"; it takes seed, size/],
        [() => api.generate({ seed: "1", size: [9] }), /size is \[width, height\], not an array/],
        [() => api.generate({ seed: "1", size: [9, 9], width: 9 }), /size and width or height/],
        [() => api.replay(maze, "bfs"), /replay: the options are an object such as .*, not "bfs"/],
        [() => api.replay(maze, { search: api.replay }), /search is a name, one of dfs.*, not a function/],
        [() => api.replay(maze, { pass: {} }), /pass must be a whole number.*not an object/],
        [() => api.replay(maze, { step: 3 }), /no option "step"; it takes search, pass/],
        [() => api.check(maze), /check: the route is a string or a Uint8Array, not undefined/],
        [() => api.solve(17), /solve: the maze is a string or a Uint8Array, not 17/],
        [() => api.stats(null), /stats: the maze is a string or a Uint8Array, not null/],
    ])
        assert.throws(call, (e) => (e instanceof TypeError || e instanceof RangeError) &&
            pattern.test(e.message), String(call));
});

packageTest("randomSeed draws a seed that generate takes", () => {
    const seeds = new Set();
    for (let i = 0; i < 20; i++) {
        const seed = api.randomSeed();
        assert.match(seed, /^[0-9]+$/);
        assert.ok(BigInt(seed) < 2n ** 64n);
        seeds.add(seed);
    }
    assert.ok(seeds.size > 1);
    const seed = api.randomSeed();
    assert.deepEqual(bytesOf(api.generate({ seed, size: [15, 9] })),
        run(GEN, ["--seed", seed, "--size", "15x9"]).out);
});

// The player's status line is --replay's, its numbers padded to the width of the last.
const unpadded = (line) => line.replace(/ +/g, " ");

pageTest("the player's frames end on the text of the last pass", () => {
    for (const maze of [path.join(tests, "mazes", "worked_example.txt"), generatedMazes[0]]) {
        const text = fs.readFileSync(maze);
        const kept = api.open(text, "dfs");
        assert.equal(kept.status, 0);
        const last = run(VIEW, ["--replay", maze]).out.toString().trimEnd().split("\n");
        const frame = api.frame(kept.last);
        assert.equal(`${unpadded(frame.status)}. ${frame.result}`, last[last.length - 1]);
        assert.equal(frame.shades.length, kept.width * kept.height);
        assert.equal(frame.route.length % 2, 0);
        assert.equal(api.frame(kept.last - 1).result, "");
    }
});

pageTest("the player's clock, through the glue, shows the passes --replay prints", () => {
    // The open room at 1 ms a pass, told the time in ticks of 0.7 ms and of 33.3 ms: pass
    // k from k ms on, each the text of labirint-view --replay --pass k.
    const plain = (o) => JSON.parse(JSON.stringify(o)); // made in the glue's context
    const text = fs.readFileSync(openRoom);
    const kept = api.open(text, "dfs");
    assert.deepEqual(plain(api.speed(0.4)), { pass: false, speed: true, quit: false });
    assert.equal(api.played().ms, "1");
    assert.deepEqual(plain(api.ask("pause")), { pass: false, speed: true, quit: false });
    let us = 0;
    for (const tick of [700, 700, 700, 33300, 33300]) {
        api.tick(tick);
        us += tick;
        assert.equal(api.played().pass, Math.floor(us / 1000));
    }
    const shown = api.played().pass;
    const status = run(VIEW, ["--replay", openRoom, "--pass", String(shown)]).out.toString()
        .trimEnd().split("\n").pop();
    assert.equal(unpadded(api.frame(shown).status), status);
    // n pauses on the next pass; what a JavaScript number cannot mean is kept in bounds.
    assert.deepEqual(plain(api.ask("next")), { pass: true, speed: true, quit: false });
    const played = plain(api.played());
    assert.deepEqual([played.pass, played.playing, played.passUs, played.ms],
        [shown + 1, false, 1000, "1"]);
    assert.ok(played.speed.endsWith("· пауза") && played.keys.length > 0, played.speed);
    for (const bad of [-5, NaN, Infinity])
        assert.deepEqual(plain(api.tick(bad)), { pass: false, speed: false, quit: false });
    api.speed(1e30);
    assert.equal(api.played().passUs, 60000000);
    api.speed(NaN);
    assert.equal(api.played().passUs, 1000);
    api.seek(1e30);
    assert.equal(api.played().pass, kept.last);
    api.seek(-3);
    assert.equal(api.played().pass, 0);
    assert.equal(api.ask("quit").quit, true);
});

pageTest("a maze file opened in pieces is the maze the programs load, its rows kept", () => {
    // Every maze opened in pieces of 7 bytes: it loads exactly when the solver loads it, and
    // the rows kept give the solver's route and labirint-view's figures of the whole file.
    const blank = path.join(work, "blank_tail.txt");
    fs.writeFileSync(blank, Buffer.concat([fs.readFileSync(path.join(tests, "mazes",
        "worked_example.txt")), Buffer.alloc(300000, "\n")]));
    for (const maze of [...allMazes, blank]) {
        const bytes = fs.readFileSync(maze);
        api.openStart();
        let ok = true;
        for (let at = 0; at < bytes.length && ok; at += 7)
            ok = api.openPiece(bytes.subarray(at, at + 7));
        const why = api.openEnd();
        assert.equal(why === null, ok, maze);
        ok = why === null;
        const solved = run(SOLVER, [maze, "route.txt"]);
        assert.equal(ok, solved.status !== -1, maze);
        if (!ok) {
            // Why, as labirint-view says it.
            const said = spawnSync(VIEW, ["--stats", maze]).stderr.toString();
            assert.ok(why !== "" && said.includes(why), `${maze}: ${why} ${said}`);
            continue;
        }
        const rows = Buffer.from(api.mazeBytes());
        assert.ok(bytes.subarray(0, rows.length).equals(rows), maze);
        assert.match(bytes.subarray(rows.length).toString("latin1"), /^(\r?\n)*$/, maze);
        assert.deepEqual(bytesOf(api.solve(rows).route), solved.status === 0
            ? fs.readFileSync(path.join(work, "route.txt")) : Buffer.alloc(0), maze);
        assert.deepEqual(JSON.parse(JSON.stringify(api.stats(rows))),
            JSON.parse(run(VIEW, ["--stats", "--json", maze]).out), maze);
    }
});

pageTest("the page's maze edited, undone and played by four searches on one clock", () => {
    const plain = (o) => JSON.parse(JSON.stringify(o));
    const maze = fs.readFileSync(path.join(tests, "mazes", "worked_example.txt"), "latin1");
    assert.equal(api.openText(maze), null);
    const text = () => Buffer.from(api.mazeBytes()).toString("latin1");
    // A drag of walls over the start leaves it; the start dragged to a free cell.
    assert.ok(api.strokeStart(2, 2));
    assert.ok(!api.strokeTo(1, 1));
    api.strokeEnd();
    assert.ok(api.isEnd(1, 1) && !api.isEnd(2, 2));
    assert.ok(api.strokeStart(1, 1) === false && api.strokeTo(1, 2));
    api.strokeEnd();
    const rows = maze.split("\n");
    rows[1] = "#  #   #";
    rows[2] = "#>## # #";
    assert.equal(text(), rows.join("\n"));
    assert.ok(api.undo() && api.undo());
    assert.equal(text(), maze);
    assert.ok(api.redo());
    // Four searches on one clock: each replay's last pass is --replay's, the clock's the longest.
    const played = api.play(api.searches, Infinity);
    assert.deepEqual(played.replays.map((r) => r.search), api.searches);
    fs.writeFileSync(path.join(work, "edited.txt"), text());
    const lasts = api.searches.map((search) => Number(run(VIEW, ["--replay",
        path.join(work, "edited.txt"), "--search", search]).out.toString().match(/(\d+) из/)[1]));
    assert.deepEqual(played.replays.map((r) => r.last), lasts);
    assert.equal(played.last, Math.max(...lasts));
    assert.equal(plain(api.played()).pass, played.last);
    api.seek(0);
    for (let i = 0; i < api.searches.length; i++)
        assert.equal(api.frame(2, i).shades.length, played.width * played.height);
});

packageTest("require and import give one API, which answers once ready", () => {
    const { required, imported } = loaded;
    assert.equal(imported.default, required);
    for (const name of ["ready", "solve", "check", "replay", "stats", "generate", "randomSeed"])
        assert.equal(imported[name], required[name], name);
    for (const name of ["algorithms", "ends", "searches"])
        assert.deepEqual(imported[name], required[name], name);
    // In a fresh process a call before ready throws, saying what to wait for.
    const script = 'const lab = require("labirint"); try { lab.solve(""); } catch (e) { ' +
        "console.log(e.message); } lab.ready.then((got) => console.log(got === lab));";
    const r = spawnSync(process.execPath, ["-e", script], { cwd: installed });
    assert.equal(r.stdout.toString(), "labirint: not ready; await labirint.ready\ntrue\n");
    assert.equal(r.status, 0);
});

packageTest("the package has the programs' version and needs no other package", () => {
    const modules = path.join(installed, "node_modules");
    const meta = JSON.parse(fs.readFileSync(path.join(modules, "labirint", "package.json")));
    assert.equal(`labirint ${meta.version}\n`, run(SOLVER, ["--version"]).out.toString());
    assert.equal(meta.dependencies, undefined);
    assert.deepEqual(fs.readdirSync(modules).filter((name) => !name.startsWith(".")), ["labirint"]);
});

packageTest("dataset gives the lines of labirint-gen --count --jsonl, and refuses as it does", () => {
    const parsed = (out) => out.toString().split("\n").filter((l) => l !== "").map((l) => JSON.parse(l));
    for (const [count, seed, options, args] of [
        [40, "5", { size: [15, 9], algorithm: "prim" }, ["--size", "15x9", "--algorithm", "prim"]],
        [3, "18446744073709551613", { fields: ["maze", "path"] }, ["--fields", "maze,path"]],
        [17n, 2n, { fields: "solution", braid: 30 }, ["--fields", "solution", "--braid", "30"]],
        [1, 0, undefined, []],
    ]) {
        const r = run(GEN, ["--count", String(count), "--seed", String(seed), ...args, "--jsonl", "-"]);
        assert.equal(r.status, 0);
        assert.deepEqual(JSON.parse(JSON.stringify([...api.dataset(count, seed, options)])),
            parsed(r.out), `${count} ${seed} ${args.join(" ")}`);
    }
    for (const [count, seed, options, args, what] of [
        [3, "18446744073709551614", {}, [], "count"],
        [0, 1, {}, [], "count"],
        [2, 1, { fields: ["maze", "nope"] }, ["--fields", "maze,nope"], "fields"],
        [2, 1, { algorithm: "nope" }, ["--algorithm", "nope"], "algorithm"],
    ]) {
        const r = spawnSync(GEN, ["--count", String(count), "--seed", String(seed), ...args,
            "--jsonl", "-"], { cwd: work });
        assert.equal(r.status, 2);
        assert.throws(() => api.dataset(count, seed, options), (e) => e.name === "RangeError" &&
            e.message.includes("wrong " + what) &&
            r.stderr.toString().split("\n")[0] === "labirint-gen: " + e.reason, String(args));
    }
    assert.throws(() => api.dataset(2), /no seed given/);
    assert.throws(() => api.dataset(2, 1, { seed: 3 }), /no option "seed"/);
    assert.deepEqual(api.solution({ seed: "16", size: [31, 15], algorithm: "kruskal" }),
        run(GEN, ["--seed", "16", "--size", "31x15", "--algorithm", "kruskal", "--solution", "-",
            "-o", "/dev/null"]).out.toString());
});

pageTest("a big text goes to the core in pieces: the module's memory stays under 64 MiB", () => {
    const file = path.join(tests, "mazes", "worked_example.txt");
    const maze = fs.readFileSync(file, "latin1");
    const route = api.solve(maze).route;
    const big = maze + "\n".repeat(1e8 - maze.length); // 10^8 characters, the maze and blank lines
    assert.deepEqual(JSON.parse(JSON.stringify(api.solve(big))), { status: 0, route });
    assert.deepEqual(JSON.parse(JSON.stringify(api.stats(big))),
        JSON.parse(JSON.stringify(api.stats(maze))));
    const checked = api.check(big, route);
    assert.equal(checked.status, 0);
    assert.equal(checked.text, api.check(maze, route).text);
    assert.equal(api.replay(bytesOf(big), { pass: 5 }), api.replay(maze, { pass: 5 }));
    // Too long a route is refused unread, as labirint-view refuses its file.
    assert.equal(api.check(maze, " ".repeat(2 ** 20 + 1)).status, 2);
    // A text that does not load, in pieces: refused with the reason of the whole text.
    const wide = "#".repeat(1e8);
    const small = "#".repeat(200);
    assert.throws(() => api.stats(wide), (e) => e.name === "RangeError" &&
        e.reason === (() => { try { api.stats(small); } catch (f) { return f.reason; } })());
    assert.equal(api.solve(bytesOf(wide)).status, -1);
    assert.ok(api.memoryBytes() < 64 * 2 ** 20, `${api.memoryBytes()} bytes`);
});

packageTest("arrays and path are generate's mazes as Python's arrays and a Maze's path have them", () => {
    const made = api.arrays(20, "7", { size: [13, 9], algorithm: "wilson", braid: 10 });
    assert.equal(made.count, 20);
    assert.deepEqual([made.width, made.height, made.walls.length], [13, 9, 20 * 13 * 9]);
    for (let i = 0; i < 20; i++) {
        const options = { seed: String(7 + i), size: [13, 9], algorithm: "wilson", braid: 10 };
        const rows = api.generate(options).split("\n");
        const line = JSON.parse(run(GEN, ["--count", "1", "--seed", options.seed, "--size", "13x9",
            "--algorithm", "wilson", "--braid", "10", "--fields", "start,finish,path", "--jsonl",
            "-"]).out.toString());
        for (let y = 0; y < 9; y++)
            for (let x = 0; x < 13; x++)
                assert.equal(made.walls[(i * 9 + y) * 13 + x], rows[y][x] === "#" ? 1 : 0);
        assert.deepEqual([...made.start.subarray(2 * i, 2 * i + 2)], line.start);
        assert.deepEqual([...made.finish.subarray(2 * i, 2 * i + 2)], line.finish);
        assert.deepEqual([...made.pathOf(i)], line.path.flat());
        assert.deepEqual(JSON.parse(JSON.stringify(api.path(options))), line.path);
    }
    assert.deepEqual([...made.pathOf(-1)], [...made.pathOf(19)]);
    assert.throws(() => made.pathOf(20), RangeError);
    assert.throws(() => api.arrays(2, 1, { fields: ["maze"] }), /no option "fields"/);
    assert.throws(() => api.path({ size: [9, 9] }), /no seed given/);
});

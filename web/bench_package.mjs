// bench_package.mjs -- the npm package's solve and generate against npm's pathfinding (its
// breadth-first finder) and generate-maze, in one node process.
//
// usage: node bench_package.mjs FOLDER LIMIT [MAZE...]
//
// FOLDER is where npm installed labirint, pathfinding and generate-maze. A maze is solved by
// labirint.solve from its text and by pathfinding's BreadthFirstFinder on a PF.Grid of it,
// made once and cloned for each call, as that finder needs; the mazes are one of 127 by 127
// by each algorithm of the package's generate, then each MAZE file. The package's generate
// makes a 127 by 127 maze (63 by 63 cells) by each algorithm, generate-maze one of 63 by 63
// cells, from seeds 0, 1, 2 and on. The two of a pair run in batches of the same length,
// after a warm-up, turn about, the first of each turn alternating; each figure is the median
// time of a call over the batches, a pair's ratio the other's over the package's. Exits
// with 1 when the median ratio over the algorithms, for solve or for generate, is under
// LIMIT (the MAZE files are shown, not counted).
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const [folder, limitText, ...mazes] = process.argv.slice(2);
if (!folder || !(Number(limitText) > 0))
    throw new Error("usage: node bench_package.mjs FOLDER LIMIT [MAZE...]");
const limit = Number(limitText);
const require = createRequire(path.join(path.resolve(folder), "index.js"));
const labirint = require("labirint");
const PF = require("pathfinding");
const generateMaze = require("generate-maze");
await labirint.ready;

const BATCHES = 41;
const BATCH_MS = 20; /* a batch's length, about */
const WARM_MS = 300;

/* Return the median of numbers. */
function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

/* Time n calls of f, in milliseconds. */
function batch(f, n) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < n; i++)
        f(i);
    return Number(process.hrtime.bigint() - start) / 1e6;
}

/* Return the median milliseconds a call of a and of b, run in alternating batches. */
function pair(a, b) {
    /* Warmed for WARM_MS each, so that the compilers have done their work, then timed. */
    const calls = (f) => {
        let n = 1;
        for (let spent = 0, total = 0; total < WARM_MS; total += spent, n *= 2)
            spent = batch(f, n);
        return Math.max(1, Math.round(BATCH_MS / (batch(f, n) / n)));
    };
    const n = [calls(a), calls(b)];
    const times = [[], []];
    for (let k = 0; k < BATCHES; k++)
        for (const i of k % 2 === 0 ? [0, 1] : [1, 0])
            times[i].push(batch(i === 0 ? a : b, n[i]) / n[i]);
    return times.map(median);
}

/* Print one pair's figures; return the ratio. */
function report(what, ours, theirs) {
    const ratio = theirs / ours;
    console.log(`${what.padEnd(30)} ${ours.toFixed(3).padStart(8)} ms ${theirs.toFixed(3).padStart(8)} ms` +
        ` ${ratio.toFixed(2).padStart(6)} times`);
    return ratio;
}

/* Time solve against the breadth-first finder on a maze's text. */
function solveAgainst(what, text) {
    const rows = text.split("\n").filter((row) => row.length > 0);
    const width = Math.max(...rows.map((row) => row.length));
    const find = (c) => {
        const y = rows.findIndex((row) => row.includes(c));
        return [rows[y].indexOf(c), y];
    };
    const matrix = rows.map((row) => Array.from({ length: width }, (_, x) => (row[x] === "#" || x >= row.length ? 1 : 0)));
    const grid = new PF.Grid(matrix);
    const finder = new PF.BreadthFirstFinder();
    const [[sx, sy], [fx, fy]] = [find(">"), find("<")];
    if (labirint.solve(text).status !== 0 || finder.findPath(sx, sy, fx, fy, grid.clone()).length === 0)
        throw new Error(`${what}: a route for one and not the other`);
    const [ours, theirs] = pair(() => labirint.solve(text),
        () => finder.findPath(sx, sy, fx, fy, grid.clone()));
    return report(`solve ${what}`, ours, theirs);
}

/* Check that the median of the ratios is at least LIMIT: whether it is. */
function held(what, ratios) {
    const m = median(ratios);
    const range = `${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)}`;
    console.log(`${what}: median ${m.toFixed(2)} times as fast (${range}), at least ${limit}`);
    if (m < limit)
        console.log(`${what}: under ${limit} times as fast`);
    return m >= limit;
}

console.log(`${"".padEnd(30)} ${"labirint".padStart(11)} ${"the other".padStart(11)} ${"ratio".padStart(12)}`);
const solved = labirint.algorithms.map((algorithm) =>
    solveAgainst(`${algorithm} 127x127`, labirint.generate({ algorithm, width: 127, height: 127, seed: "1" })));
for (const file of mazes)
    solveAgainst(path.basename(file, ".txt"), fs.readFileSync(file, "latin1"));
const made = labirint.algorithms.map((algorithm) => {
    const [ours, theirs] = pair(
        (i) => labirint.generate({ algorithm, width: 127, height: 127, seed: String(i) }),
        (i) => generateMaze(63, 63, true, i));
    return report(`generate ${algorithm}`, ours, theirs);
});
const solveHeld = held("solve against pathfinding's breadth-first finder", solved);
const generateHeld = held("generate against generate-maze", made);
process.exitCode = solveHeld && generateHeld ? 0 : 1;

// readme_examples.mjs -- runs the README's node examples where the npm package is installed.
//
// usage: node readme_examples.mjs README.md FOLDER
//
// An example is a ```js block whose first line names its file (// example.mjs), followed by
// a plain ``` block of what it prints. Each is written into a new folder in FOLDER, run there
// by node, and must print exactly that, with status 0. Exits 1 when one does not, or when
// there is none.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

const [readme, folder] = process.argv.slice(2);
assert.ok(readme && folder, "usage: node readme_examples.mjs README.md FOLDER");
const text = fs.readFileSync(readme, "utf8");
const examples = [...text.matchAll(/```js\n\/\/ ([\w-]+\.[cm]?js)\n([\s\S]*?)```\n[\s\S]*?```\n([\s\S]*?)```\n/g)];
assert.ok(examples.length > 0, `${readme}: no node example`);
// A folder of their own inside FOLDER (which has the package in node_modules), so that the
// examples of two READMEs run at once apart.
const work = fs.mkdtempSync(path.join(folder, "readme-"));
process.on("exit", () => fs.rmSync(work, { recursive: true, force: true }));
for (const [, name, code, printed] of examples) {
    fs.writeFileSync(path.join(work, name), code);
    const r = spawnSync(process.execPath, [name], { cwd: work, encoding: "utf8" });
    assert.equal(r.stderr, "", `${name}: wrote to standard error`);
    assert.equal(r.status, 0, `${name}: status ${r.status}`);
    assert.equal(r.stdout, printed, `${name}: prints what the README shows`);
    console.log(`${name}: prints what the README shows`);
}

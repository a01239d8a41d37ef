/* index.mjs -- the labirint package for import: the object require("labirint") gives, its
 * module already running, so that the calls answer as soon as the import is done. */
import labirint from "./index.js";

await labirint.ready;

export default labirint;
export const { ready, solve, check, replay, stats, generate, solution, path, dataset, arrays,
    randomSeed,
    algorithms, ends, searches } = labirint;

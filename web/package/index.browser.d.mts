/* index.browser.d.mts -- the types of the labirint package's browser entry. */
import labirint from "./index.js";

export default labirint;
export declare const ready: Promise<labirint.Labirint>;
export declare const solve: labirint.Labirint["solve"];
export declare const check: labirint.Labirint["check"];
export declare const replay: labirint.Labirint["replay"];
export declare const stats: labirint.Labirint["stats"];
export declare const generate: labirint.Labirint["generate"];
export declare const solution: labirint.Labirint["solution"];
export declare const dataset: labirint.Labirint["dataset"];
export declare const arrays: labirint.Labirint["arrays"];
export declare const path: labirint.Labirint["path"];
export declare const randomSeed: labirint.Labirint["randomSeed"];

/* index.d.mts -- the types of the labirint package for import. */
import labirint from "./index.js";

export default labirint;
export type Text = labirint.Text;
export type Seed = labirint.Seed;
export type Solved = labirint.Solved;
export type Checked = labirint.Checked;
export type ReplayOptions = labirint.ReplayOptions;
export type GenerateOptions = labirint.GenerateOptions;
export type Stats = labirint.Stats;
export type DatasetOptions = labirint.DatasetOptions;
export type Line = labirint.Line;
export type Refusal = labirint.Refusal;
export type Labirint = labirint.Labirint;
export declare const ready: Promise<labirint.Labirint>;
export declare const solve: labirint.Labirint["solve"];
export declare const check: labirint.Labirint["check"];
export declare const replay: labirint.Labirint["replay"];
export declare const stats: labirint.Labirint["stats"];
export declare const generate: labirint.Labirint["generate"];
export declare const solution: labirint.Labirint["solution"];
export declare const dataset: labirint.Labirint["dataset"];
export declare const randomSeed: labirint.Labirint["randomSeed"];
export declare const algorithms: string[];
export declare const ends: string[];
export declare const searches: string[];

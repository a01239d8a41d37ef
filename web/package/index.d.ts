/* index.d.ts -- the types of the labirint package (require, import and the browser entry). */

declare namespace labirint {
    /** A text: a string (UTF-8) or bytes. */
    type Text = string | Uint8Array | ArrayBuffer;
    /** A seed, 0 to 2**64 - 1: digits, a BigInt, or a Number up to 2**53 - 1. */
    type Seed = string | bigint | number;
    /** A whole number given as labirint-gen's command line gives it. */
    type Whole = string | bigint | number;

    /** labirint MAZE ROUTE: the exit status (0, -1 the maze does not load, -3 no route) and
     * the route file's text. */
    interface Solved {
        status: 0 | -1 | -3;
        route: string;
    }

    /** labirint-view MAZE ROUTE: 0 valid, 1 invalid, 2 not checked (reason says why). */
    interface Checked {
        status: 0 | 1 | 2;
        verdict: string;
        reason: string;
        /** What labirint-view prints: the maze with the route drawn. */
        readonly text: string;
    }

    interface ReplayOptions {
        search?: string;
        pass?: Whole | null;
    }

    interface GenerateOptions {
        seed: Seed;
        size?: [Whole, Whole];
        width?: Whole;
        height?: Whole;
        algorithm?: string;
        braid?: Whole;
        ends?: string;
    }

    interface DatasetOptions {
        size?: [Whole, Whole];
        width?: Whole;
        height?: Whole;
        algorithm?: string;
        braid?: Whole;
        ends?: string;
        /** The keys of --fields: names, or their text. */
        fields?: string | string[];
    }

    /** A data set's line, as JSON.parse makes it. */
    interface Line {
        format: number;
        seed: string;
        [key: string]: unknown;
    }

    interface ArraysOptions {
        size?: [Whole, Whole];
        width?: Whole;
        height?: Whole;
        algorithm?: string;
        braid?: Whole;
        ends?: string;
    }

    /** Mazes as typed arrays, as Python's arrays makes them. */
    interface Arrays {
        count: number;
        width: number;
        height: number;
        walls: Uint8Array;
        start: Int32Array;
        finish: Int32Array;
        path: Int32Array;
        offsets: Float64Array;
        pathOf(i: number): Int32Array;
    }

    /** labirint-view --stats --json's object. */
    interface Stats {
        [key: string]: unknown;
    }

    /** A value a program refused: reason is its message. */
    interface Refusal extends RangeError {
        reason: string;
    }

    interface Labirint {
        /** Resolves to this object once the module runs; every call before then throws. */
        readonly ready: Promise<Labirint>;
        solve(maze: Text): Solved;
        check(maze: Text, route: Text): Checked;
        replay(maze: Text, options?: ReplayOptions): string;
        stats(maze: Text): Stats;
        generate(options: GenerateOptions): string;
        /** labirint-gen --solution: the route file of the maze's shortest route. */
        solution(options: GenerateOptions): string;
        /** The cells of the maze's shortest path, [row, column] each, start to finish. */
        path(options: GenerateOptions): [number, number][];
        /** count mazes from seed on as typed arrays. */
        arrays(count: Whole, seed: Seed, options?: ArraysOptions): Arrays;
        /** labirint-gen --count COUNT --seed SEED ... --jsonl -: its lines, in seed order. */
        dataset(count: Whole, seed: Seed, options?: DatasetOptions): IterableIterator<Line>;
        /** A seed drawn at random, as its digits. */
        randomSeed(): string;
        readonly algorithms: string[];
        readonly ends: string[];
        readonly searches: string[];
    }
}

declare const labirint: labirint.Labirint;
export = labirint;

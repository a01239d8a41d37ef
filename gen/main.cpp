/* main.cpp -- command-line driver of labirint-gen.
 *
 * labirint-gen [--algorithm NAME] [--size WxH] [--seed N] [--braid PERCENT]
 * [--ends KIND] [--solution FILE] [-o FILE]: makes a maze by
 * the generator core and writes it, in the solver's format with LF line
 * ends on every platform, to standard output ("-" for any output) or to FILE; with
 * --solution it also writes the shortest route as a route file (CR LF on
 * Windows, as labirint writes one). Without --seed a seed is
 * drawn and reported on standard error, so that the maze can be made again.
 * --best-of N keeps the best of N mazes and --count N --jsonl FILE writes
 * N as JSON lines (--fields chooses their keys), on --jobs threads (run.cpp). Diagnostics go to
 * standard error. Returns 0 when everything was written, 2 for a bad option or value or a file that
 * cannot be written (each file is written whole or not at all), 128 and the signal's number when
 * a signal stopped --best-of or --count (130 for Ctrl-C, on Windows too). The lists in its usage,
 * its hints and its errors are the generator's tables (gen.h), read through the options' choices.
 */

#include "catalogue.h"
#include "cli.h"
#include "gen.h"
#include "host.h"
#include "pictures.h"
#include "platform.h"
#include "run.h"
#include "signals.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint64_t BEST_OF_MAX = 10000; /* mazes --best-of makes, at most */

/* The options, in the order of t_args's given and values: those that make a maze first, in the
 * order that ReadMazeOptions takes them. */
enum {
    G_ALGORITHM = MAZE_ALGORITHM,
    G_SIZE = MAZE_SIZE,
    G_SEED = MAZE_SEED,
    G_BRAID = MAZE_BRAID,
    G_ENDS = MAZE_ENDS,
    G_SOLUTION = MAZE_OPTIONS,
    G_OUTPUT,
    G_BEST_OF,
    G_MAXIMIZE,
    G_JOBS,
    G_COUNT,
    G_JSONL,
    G_SVG,
    G_PASS_MS,
    G_FIELDS,
    G_PNG,
    G_CELL,
    G_GIF
};
static const std::vector<t_option> OPTIONS = {
    {"--algorithm", Say(MSG_VALUE_ALGORITHM), AlgorithmChoices()},
    {"--size", Say(MSG_VALUE_SIZE)},
    {"--seed", Say(MSG_VALUE_NUMBER)},
    {"--braid", Say(MSG_VALUE_NUMBER)},
    {"--ends", "{}", ChoicesOf(ENDS_TABLE)},
    {"--solution", Say(MSG_VALUE_FILE)},
    {"-o", Say(MSG_VALUE_FILE)},
    {"--best-of", Say(MSG_VALUE_NUMBER)},
    {"--maximize", Say(MSG_VALUE_METRIC), ChoicesOf(METRIC_TABLE)},
    {"--jobs", Say(MSG_VALUE_NUMBER)},
    {"--count", Say(MSG_VALUE_NUMBER)},
    {"--jsonl", Say(MSG_VALUE_FILE)},
    {"--svg", Say(MSG_VALUE_FILE)},
    {"--pass-ms", Say(MSG_VALUE_NUMBER)},
    {"--fields", Say(MSG_VALUE_FIELDS)},
    {"--png", Say(MSG_VALUE_FILE)},
    {"--cell", Say(MSG_VALUE_PIXELS)},
    {"--gif", Say(MSG_VALUE_FILE)},
};

/* Return the words of a usage entry that lists choices as "name -- words", the first
 * "(по умолчанию)" when it is the default, mark (a comma) after each but the last. */
static std::vector<std::string> DescribedChoices(const std::vector<t_choice> &choices,
                                                 bool firstIsDefault = true, const char *mark = ",")
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < choices.size(); i++) {
        for (const std::string &w :
             UsageWords(Fill(MSG_ENTRY_CHOICE, {choices[i].name, choices[i].words})))
            words.push_back(w);
        if (i == 0 && firstIsDefault)
            words.emplace_back(Say(MSG_ENTRY_DEFAULT));
        if (i + 1 < choices.size())
            words.back() += mark;
    }
    return words;
}

/* Return the usage, its lists made from the options' choices. */
static std::string MakeUsage()
{
    const std::vector<t_choice> &algorithms = OPTIONS[G_ALGORITHM].choices;
    std::vector<std::string> algorithm =
        UsageWords(Fill(MSG_ENTRY_ALGORITHM, {algorithms[0].name}));
    for (std::size_t i = 0; i < algorithms.size(); i++)
        algorithm.push_back(algorithms[i].name + std::string(i + 1 < algorithms.size() ? "," : ""));
    std::vector<std::string> maximize = UsageWords(Say(MSG_ENTRY_MAXIMIZE));
    for (const std::string &w : DescribedChoices(OPTIONS[G_MAXIMIZE].choices))
        maximize.push_back(w);
    std::vector<std::string> fields = UsageWords(Say(MSG_ENTRY_FIELDS));
    for (const std::string &w : DescribedChoices(ChoicesOf(FIELD_TABLE), false, ";"))
        fields.push_back(w);
    return Fill(MSG_GEN_USAGE,
                {JoinNames(OPTIONS[G_ENDS].choices, "|", "|"),
                 UsageEntry(Say(MSG_LEAD_ALGORITHM), algorithm),
                 std::to_string(MIN_SIDE),
                 std::to_string(MAX),
                 std::to_string(DEFAULT_WIDTH),
                 std::to_string(DEFAULT_HEIGHT),
                 std::to_string(UINT64_MAX),
                 UsageEntry(Say(MSG_LEAD_ENDS), DescribedChoices(OPTIONS[G_ENDS].choices)),
                 std::to_string(FRAME_MS_MOST),
                 std::to_string(GIF_LEAST_MS),
                 Counted(GIF_HOLD_S, MSG_SECONDS_COUNTED),
                 std::to_string(CELL_LEAST),
                 std::to_string(CELL_MOST),
                 std::to_string(LEAST_PIXELS),
                 std::to_string(MOST_PIXELS),
                 std::to_string(SCREEN_PIXELS),
                 std::to_string(BEST_OF_MAX),
                 UsageEntry(Say(MSG_LEAD_MAXIMIZE), maximize),
                 std::to_string(COUNT_MAX),
                 UsageEntry(Say(MSG_LEAD_FIELDS), fields)});
}

static const t_cli CLI = {"labirint-gen", LABIRINT_VERSION, MakeUsage, OPTIONS, 0};

/* What runs of many mazes ask for: --best-of, --maximize, --count, --fields and --jobs. */
struct t_runs {
    std::uint32_t bestOf = 0; /* --best-of; 0: make one maze, from the seed */
    t_metric metric = METRIC_SHORTEST;
    std::uint64_t count = 0;           /* --count; 0: no data set */
    t_fields fields = DefaultFields(); /* --fields */
    unsigned jobs = 1;
};

/* Read --jobs, --count, --jsonl and --fields into runs, and refuse what does not go together;
 * false after a diagnostic. */
static bool ReadBatch(const t_args &args, t_runs *runs)
{
    const std::vector<std::string> &v = args.values;
    if (args.given[G_JOBS] && !args.given[G_BEST_OF] && !args.given[G_COUNT]) {
        RefuseArgs(Say(MSG_JOBS_ALONE));
        return false;
    }
    std::string refusal;
    runs->jobs = CountCores();
    if ((args.given[G_JOBS] && !ReadJobs(v[G_JOBS], &runs->jobs, &refusal)) ||
        (args.given[G_COUNT] && !ReadCount(v[G_COUNT], &runs->count, &refusal))) {
        Complain(refusal);
        return false;
    }
    if (args.given[G_COUNT] != args.given[G_JSONL]) {
        RefuseArgs(args.given[G_JSONL] ? Fill(MSG_ALONE, {"--jsonl", "--count"})
                                       : Fill(MSG_ALONE, {"--count", "--jsonl"}));
        return false;
    }
    if (args.given[G_FIELDS] && !args.given[G_COUNT]) {
        RefuseArgs(Fill(MSG_ALONE, {"--fields", "--count"}));
        return false;
    }
    if (args.given[G_FIELDS] && !ReadFields(v[G_FIELDS], &runs->fields, &refusal)) {
        Complain(refusal);
        return false;
    }
    /* A data set or a carving written over the maze or its solution, in one file or one
     * stream, would be lost. "-" is standard output, where the maze goes without -o. */
    for (auto mine : {G_JSONL, G_SVG, G_PNG, G_GIF})
        for (auto o : {G_OUTPUT, G_SOLUTION}) {
            const std::string &name = v[mine];
            if (!args.given[mine])
                continue;
            if (o == G_OUTPUT && !args.given[o] && !args.given[G_COUNT] &&
                isSameOutput(name, "-")) {
                Complain(Fill(MSG_ON_STDOUT, {CLI.options[mine].name, QuoteName(name)}));
                return false;
            }
            if (args.given[o] && isSameOutput(name, v[o])) {
                Complain(Fill(MSG_SAME_PAIR,
                              {CLI.options[mine].name, CLI.options[o].name, QuoteName(name)}));
                return false;
            }
        }
    const int pictures[] = {G_SVG, G_PNG, G_GIF};
    for (int i = 0; i < 3; i++)
        for (int j = i + 1; j < 3; j++) {
            const int a = pictures[i], b = pictures[j];
            if (args.given[a] && args.given[b] && isSameOutput(v[a], v[b])) {
                Complain(Fill(MSG_SAME_PAIR,
                              {CLI.options[a].name, CLI.options[b].name, QuoteName(v[b])}));
                return false;
            }
        }
    for (auto o : {G_SVG, G_PNG, G_GIF}) {
        const t_writer *named = args.given[o] ? WriterOfName(v[o]) : nullptr;
        const t_writer *writer = FindWriter(CLI.options[o].name + 2);
        if (named != nullptr && named != writer) {
            RefuseArgs(Fill(MSG_OTHER_FORMAT,
                            {CLI.options[o].name, QuoteName(v[o]), named->label,
                             std::string("--") + named->name, CLI.options[o].name, writer->label}));
            return false;
        }
    }
    for (auto o : {G_BEST_OF, G_OUTPUT, G_SOLUTION, G_SVG, G_PNG, G_GIF})
        if (args.given[G_COUNT] && args.given[o]) {
            RefuseArgs(Fill(MSG_COUNT_AND, {CLI.options[o].name}));
            return false;
        }
    return true;
}

/* Read --pass-ms, the time a step of the carving shows, into *stepMs (0: not given); false
 * after a diagnostic. */
static bool ReadStep(const t_args &args, std::uint64_t *stepMs)
{
    const std::string &v = args.values[G_PASS_MS];
    *stepMs = 0;
    if (args.given[G_PASS_MS] && !args.given[G_SVG] && !args.given[G_GIF]) {
        RefuseArgs(Fill(MSG_ALONE, {"--pass-ms", JoinOr({"--svg", "--gif"})}));
        return false;
    }
    if (args.given[G_PASS_MS] && (!ParseNumber(v, FRAME_MS_MOST, stepMs) || *stepMs == 0)) {
        Complain(Fill(MSG_BAD_PASS_MS, {std::to_string(FRAME_MS_MOST), QuoteName(v)}));
        return false;
    }
    return true;
}

/* Read --cell, the side of a cell of the carving's pictures in pixels, into *cell (0: not
 * given); false after a diagnostic. */
static bool ReadCell(const t_args &args, std::uint32_t *cell)
{
    const std::string &v = args.values[G_CELL];
    *cell = 0;
    if (!args.given[G_CELL])
        return true;
    std::uint64_t n = 0;
    if (!ParseNumber(v, CELL_MOST, &n) || n < CELL_LEAST) {
        RefuseArgs(Fill(MSG_BAD_CELL,
                        {std::to_string(CELL_LEAST), std::to_string(CELL_MOST), QuoteName(v)}));
        return false;
    }
    if (!args.given[G_SVG] && !args.given[G_PNG] && !args.given[G_GIF]) {
        RefuseArgs(Say(MSG_CELL_ALONE));
        return false;
    }
    *cell = static_cast<std::uint32_t>(n);
    return true;
}

/* Write the carving's picture in the format of writer to the file called name: true, or false
 * after a diagnostic when it is too large for the format or is not written. */
static bool WritePicture(const t_picture &picture, const t_writer &writer, const std::string &name)
{
    if (writer.most != 0) {
        std::uint64_t width = 0, height = 0;
        PictureSize(picture, &width, &height);
        if (width > writer.most || height > writer.most) {
            Complain(Fill(MSG_TOO_LARGE, {writer.label, QuoteName(name), std::to_string(width),
                                          std::to_string(height), std::to_string(writer.most),
                                          std::to_string(LargestCell(picture, writer.most))}));
            return false;
        }
    }
    if (WriteFile(name, writer.write(picture)) != 0) {
        Complain(Fill(MSG_CARVING, {QuoteName(name), ExplainWrite(name)}));
        return false;
    }
    return true;
}

/* Read --best-of and --maximize into runs; false after a diagnostic. */
static bool ReadBest(const t_args &args, t_runs *runs)
{
    const std::vector<std::string> &v = args.values;
    if (args.given[G_MAXIMIZE] && !args.given[G_BEST_OF]) {
        RefuseArgs(Fill(MSG_ALONE, {"--maximize", "--best-of"}));
        return false;
    }
    std::uint64_t bestOf = 0;
    if (args.given[G_BEST_OF] &&
        (!ParseNumber(v[G_BEST_OF], BEST_OF_MAX, &bestOf) || bestOf == 0)) {
        Complain(Fill(MSG_BEST_OF, {std::to_string(BEST_OF_MAX), QuoteName(v[G_BEST_OF])}));
        return false;
    }
    runs->bestOf = static_cast<std::uint32_t>(bestOf);
    if (args.given[G_MAXIMIZE] && !FindMetric(v[G_MAXIMIZE], &runs->metric)) {
        Complain(Fill(MSG_METRIC,
                      {QuoteName(v[G_MAXIMIZE]), JoinAll(NamesOf(OPTIONS[G_MAXIMIZE].choices))}));
        return false;
    }
    return true;
}

/* Read the values of the options that make a maze into options; false after a diagnostic. */
static bool ReadMaze(const t_args &args, t_options *options)
{
    const std::string *values[MAZE_OPTIONS];
    for (std::size_t i = 0; i < MAZE_OPTIONS; i++)
        values[i] = args.given[i] ? &args.values[i] : nullptr;
    t_refusal refusal;
    if (!ReadMazeOptions(values, options, &refusal)) {
        Complain(refusal.message);
        return false;
    }
    return true;
}

/* Draw the first seed, when none was given, so that the run's seeds (one a maze of --best-of or
 * --count) all come before the last one, or refuse a given one that leaves too few; false after
 * a diagnostic. */
static bool ChooseSeeds(const t_args &args, const t_runs &runs, t_options *options)
{
    const bool counted = runs.count > 0;
    const std::uint64_t n = counted ? runs.count : std::max<std::uint64_t>(runs.bestOf, 1);
    const std::uint64_t last = UINT64_MAX - (n - 1); /* the last first seed that has room */
    if (!args.given[G_SEED]) {
        options->seed = DrawRandom();
        if (options->seed > last)
            options->seed %= last + 1; /* n > 1 here: no overflow */
        return true;
    }
    std::string message;
    if (SeedsLeft(options->seed, n, counted ? "--count" : "--best-of", &message))
        return true;
    Complain(message);
    return false;
}

/* Parse, generate, write. Returns the exit status. */
static int Run(const std::vector<std::string> &argv)
{
    SetBinaryOutput(); /* the maze's lines end with LF on every platform */
    t_args args;
    int status = ST_OK;
    if (!ParseArgs(CLI, argv, &args, &status))
        return status;
    t_options options;
    t_runs runs;
    std::uint64_t stepMs = 0;
    std::uint32_t cell = 0;
    if (!ReadMaze(args, &options) || !ReadBest(args, &runs) || !ReadBatch(args, &runs) ||
        !ReadStep(args, &stepMs) || !ReadCell(args, &cell))
        return ST_ERROR;
    const bool drawn = args.given[G_SVG] || args.given[G_PNG] || args.given[G_GIF];
    const bool seeded = args.given[G_SEED];
    const std::string &output = args.values[G_OUTPUT];
    const std::string &solution = args.values[G_SOLUTION];
    const bool toFile = args.given[G_OUTPUT] && output != "-"; /* "-o -" is standard output */
    if (args.given[G_SOLUTION] && isSameOutput(toFile ? output : "-", solution)) {
        Complain(args.given[G_OUTPUT] ? Fill(MSG_SAME, {QuoteName(output)})
                                      : Fill(MSG_ON_STDOUT, {"--solution", QuoteName(solution)}));
        return ST_ERROR;
    }
    if (!ChooseSeeds(args, runs, &options))
        return ST_ERROR;

    t_run_how how;
    how.jobs = runs.jobs;
    how.seeded = seeded;
    if (runs.count > 0) {
        if (RunCount(options, runs.fields, runs.count, args.values[G_JSONL], &how) != 0) {
            if (isReaderGone())
                return StoppedStatus(); /* its reader has what it wanted: no word */
            Complain(Fill(MSG_JSONL,
                          {QuoteName(args.values[G_JSONL]), ExplainWrite(args.values[G_JSONL])}));
            return ST_ERROR;
        }
        return how.stopped ? StoppedStatus() : ST_OK;
    }
    static t_maze maze; /* 16 KiB of grid: not on the stack */
    t_carving carving;  /* the pictures: the maze's carving, recorded as it is made, once */
    maze.carving = drawn ? &carving : nullptr;
    if (runs.bestOf > 0) {
        const t_pick pick = RunBest(options, runs.bestOf, runs.metric, &how);
        if (pick.done == 0) {
            Complain(Say(MSG_STOPPED_EARLY));
            return StoppedStatus();
        }
        options.seed = pick.seed;
        Generate(options, &maze);
        Complain(Fill(MSG_BEST,
                      {std::to_string(pick.done), METRIC_TABLE[runs.metric].name,
                       std::to_string(pick.score), std::to_string(pick.seed), MazeArgs(options)}));
        if (runs.metric == METRIC_DFS_DETOUR && options.braid == 0)
            Complain(Say(MSG_DETOUR_PERFECT)); /* every candidate scored 0: the first is kept */
    } else {
        Generate(options, &maze);
    }

    /* The solution first: when it fails, nothing at all is written. It is
     * a route file as labirint writes it, in text mode. */
    if (args.given[G_SOLUTION] && WriteTextFile(solution, SolutionText(maze)) != 0) {
        Complain(Fill(MSG_SOLUTION, {QuoteName(solution), ExplainWrite(solution)}));
        return ST_ERROR;
    }
    if (drawn) {
        t_picture picture = DrawCarving(options, maze, carving, stepMs);
        picture.pixels = cell;
        for (auto o : {G_SVG, G_PNG, G_GIF})
            if (args.given[o] &&
                !WritePicture(picture, *FindWriter(CLI.options[o].name + 2), args.values[o]))
                return ST_ERROR;
    }
    if (toFile) {
        if (WriteFile(output, MazeText(maze)) != 0) {
            Complain(Fill(MSG_OUTPUT, {QuoteName(output), ExplainWrite(output)}));
            return ST_ERROR;
        }
    } else if (!WriteOut(MazeText(maze))) {
        if (isReaderGone())
            return StoppedStatus();
        Complain(Say(MSG_MAZE_NOT_PRINTED));
        return ST_ERROR;
    }
    /* The seed drawn, once the maze it makes is written: a maze not written needs none. */
    if (!seeded && runs.bestOf == 0)
        Complain(Fill(MSG_SEED, {std::to_string(options.seed), MazeArgs(options)}));
    return how.stopped ? StoppedStatus() : ST_OK;
}

/* Run, ending quietly with 141 once the reader of standard output has gone, whichever output
 * found it gone. Returns the exit status. */
static int RunAll(const std::vector<std::string> &argv)
{
    return EndRun(Run(argv));
}

LABIRINT_MAIN(RunAll)

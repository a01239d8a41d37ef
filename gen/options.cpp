/* options.cpp -- the values of the options that make a maze, read from
 * text as every program that makes mazes reads them (labirint-gen's driver,
 * the web page's module, the Python module, the fuzzer): the algorithm's and
 * the ends' names, the size "WxH", the seed and the braid, each refused with
 * the message labirint-gen prints for it, and written back as the options that
 * make that maze again; and the count and the threads of a run of many, as
 * labirint-gen and the Python module read them. */

#include "catalogue.h"
#include "gen.h"

#include "text.h"

#include <cstring>

const char *const MAZE_OPTION_NAMES[MAZE_OPTIONS] = {"algorithm", "size", "seed", "braid", "ends"};

bool FindAlgorithm(const std::string &name, std::size_t *algorithm)
{
    return FindRow(ALGORITHMS, name, algorithm);
}

bool FindEnds(const std::string &name, t_ends *ends)
{
    std::size_t row = 0;
    if (!FindRow(ENDS_TABLE, name, &row))
        return false;
    *ends = static_cast<t_ends>(row);
    return true;
}

/* Parse one side of a size: true when it is a number from MIN_SIDE to MAX. */
static bool ParseSide(const std::string &text, std::uint32_t *side)
{
    std::uint64_t n = 0;
    if (!ParseNumber(text, MAX, &n) || n < MIN_SIDE)
        return false;
    *side = static_cast<std::uint32_t>(n);
    return true;
}

/* What --size takes between width and height: x, X, the Cyrillic х and Х a Russian keyboard
 * types in their place, and the multiplication sign. */
static const char *const SIZE_SEPARATORS[] = {"x", "X", "х", "Х", "×"};

bool ParseSize(const std::string &text, std::uint32_t *width, std::uint32_t *height)
{
    std::size_t x = std::string::npos;
    std::size_t length = 0;
    for (const char *separator : SIZE_SEPARATORS)
        if (x == std::string::npos && (x = text.find(separator)) != std::string::npos)
            length = std::strlen(separator);
    if (x == std::string::npos)
        return false;
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    if (!ParseSide(text.substr(0, x), &w) || !ParseSide(text.substr(x + length), &h))
        return false;
    *width = w;
    *height = h;
    return true;
}

std::string MazeArgs(const t_options &options)
{
    const std::string values[MAZE_OPTIONS] = {
        ALGORITHMS[options.algorithm].name,
        std::to_string(options.width) + "x" + std::to_string(options.height),
        std::to_string(options.seed), std::to_string(options.braid), ENDS_TABLE[options.ends].name};
    std::string args;
    for (int i = 0; i < MAZE_OPTIONS; i++)
        args += std::string(i > 0 ? " --" : "--") + MAZE_OPTION_NAMES[i] + " " + values[i];
    return args;
}

std::vector<t_choice> AlgorithmChoices()
{
    std::vector<t_choice> choices;
    for (const t_algorithm &a : ALGORITHMS)
        choices.push_back({a.name, ""});
    return choices;
}

/* Read the value of option o, when given, into options: true, or false when it is refused. */
static bool ReadValue(t_maze_option o, const std::string &v, t_options *options)
{
    std::uint64_t n = 0;
    switch (o) {
    case MAZE_ALGORITHM:
        return FindAlgorithm(v, &options->algorithm);
    case MAZE_SIZE:
        return ParseSize(v, &options->width, &options->height);
    case MAZE_SEED:
        return ParseNumber(v, UINT64_MAX, &options->seed);
    case MAZE_BRAID:
        if (!ParseNumber(v, 100, &n))
            return false;
        options->braid = static_cast<std::uint32_t>(n);
        return true;
    case MAZE_ENDS:
        return FindEnds(v, &options->ends);
    case MAZE_OPTIONS:
        break;
    }
    return false;
}

/* Return the message that refuses value v of option o. */
static std::string RefusalOf(t_maze_option o, const std::string &v)
{
    switch (o) {
    case MAZE_ALGORITHM:
        return Fill(MSG_ALGORITHM, {QuoteName(v), JoinAll(NamesOf(AlgorithmChoices()))});
    case MAZE_SIZE:
        return Fill(MSG_BAD_SIZE, {std::to_string(MIN_SIDE), std::to_string(MAX), QuoteName(v)});
    case MAZE_SEED:
        return Fill(MSG_SEED_BAD, {std::to_string(UINT64_MAX), QuoteName(v)});
    case MAZE_BRAID:
        return Fill(MSG_BRAID, {QuoteName(v)});
    case MAZE_ENDS:
        return Fill(MSG_ENDS, {QuoteName(v), JoinAll(NamesOf(ChoicesOf(ENDS_TABLE)))});
    case MAZE_OPTIONS:
        break;
    }
    return "";
}

bool ReadMazeOptions(const std::string *const values[MAZE_OPTIONS], t_options *options,
                     t_refusal *refusal)
{
    for (int i = 0; i < MAZE_OPTIONS; i++) {
        const auto o = static_cast<t_maze_option>(i);
        if (values[i] != nullptr && !ReadValue(o, *values[i], options)) {
            refusal->option = o;
            refusal->message = RefusalOf(o, *values[i]);
            return false;
        }
    }
    return true;
}

bool ReadCount(const std::string &text, std::uint64_t *count, std::string *message)
{
    std::uint64_t n = 0;
    if (!ParseNumber(text, COUNT_MAX, &n) || n == 0) {
        *message = Fill(MSG_COUNT_BAD, {std::to_string(COUNT_MAX), QuoteName(text)});
        return false;
    }
    *count = n;
    return true;
}

bool SeedsLeft(std::uint64_t seed, std::uint64_t n, const char *option, std::string *message)
{
    if (seed <= UINT64_MAX - (n - 1))
        return true;
    *message =
        Fill(MSG_SEEDS_LEFT, {option, std::to_string(n), std::to_string(seed),
                              std::to_string(UINT64_MAX), std::to_string(UINT64_MAX - seed + 1)});
    return false;
}

bool ReadJobs(const std::string &text, unsigned *jobs, std::string *message)
{
    std::uint64_t n = 0;
    if (!ParseNumber(text, JOBS_MAX, &n) || n == 0) {
        *message = Fill(MSG_JOBS, {std::to_string(JOBS_MAX), QuoteName(text)});
        return false;
    }
    *jobs = static_cast<unsigned>(n);
    return true;
}

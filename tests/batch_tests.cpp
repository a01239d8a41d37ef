/* batch_tests.cpp -- labirint-gen's runs of many mazes: each figure as
 * --best-of scores it against the whole measurement of the maze loaded
 * from its text, the chunks of a run folded in any order and cut short,
 * the threaded runs against one thread, and a data set's lines. */

#include "gen.h"
#include "gen_testing.h"
#include "host.h"
#include "run.h"
#include "testing.h"
#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

/* The figure by name, as labirint-view --stats measures the maze's text. */
long FullFigure(const t_figures &f, t_metric metric)
{
    switch (metric) {
    case METRIC_SHORTEST:
        return f.shortest;
    case METRIC_DEAD_ENDS:
        return f.deadEnds;
    case METRIC_JUNCTIONS:
        return f.junctions;
    case METRIC_DFS_PASSES:
        return f.dfs.explored;
    default:
        return f.dfs.route >= 0 && f.shortest >= 0 ? f.dfs.route - f.shortest : -1;
    }
}

/* The whole figures of the maze, loaded from its text by the solver. */
t_figures Measured(const t_maze &maze)
{
    t_figures f;
    EXPECT_EQ(LoadText(MazeText(maze)), 0);
    MeasureLoaded(Loaded(), &f);
    Reset();
    return f;
}

/* The JSON of the whole figures f as a data set's line has them: the searches it measures. */
std::string DataSetJson(t_figures f)
{
    f.dataSet = true;
    return DrawJson(f);
}

class Batch : public ::testing::Test
{
  protected:
    void TearDown() override { Reset(); }
    std::unique_ptr<t_maze> maze{new t_maze};
};

/* Expect the search Generate left in reach to be the one FindDistances makes from the start
 * over the maze made: every cell's distance, where it was queued from, the order. */
void ExpectSearchOfTheMaze(const t_maze &maze, const t_bfs &reach)
{
    t_bfs bfs;
    FindDistances(maze.grid, maze.start, &bfs);
    ASSERT_EQ(reach.order.size(), bfs.order.size());
    for (std::size_t k = 0; k < bfs.order.size(); k++)
        ASSERT_TRUE(isSame(reach.order[k], bfs.order[k])) << "the " << k << "th cell";
    for (std::size_t i = 0; i < CELLS; i++) {
        ASSERT_EQ(reach.dist[i], bfs.dist[i]) << NameOf(PosOf(i));
        if (bfs.dist[i] >= 0) {
            ASSERT_EQ(reach.from[i], bfs.from[i]) << NameOf(PosOf(i));
        }
    }
}

/* ---- each figure from what it needs ---- */

/* Every algorithm, every kind of ends, perfect and braided, odd and even
 * sizes: each figure --best-of scores equals the one of the whole
 * measurement, and so do the figures of a data set's line, from the search
 * Generate leaves, which is the maze's own. */
TEST_F(Batch, ScoresEqualTheWholeMeasurement)
{
    const std::uint32_t sizes[][2] = {{5, 5}, {8, 7}, {21, 15}, {40, 23}};
    int mazes = 0;
    for (std::size_t a = 0; a < ALGORITHM_COUNT; a++)
        for (int ends = 0; ends < ENDS; ends++)
            for (const std::uint32_t braid : {0u, 40u, 100u})
                for (const auto &size : sizes)
                    for (std::uint64_t seed = 0; seed < 6; seed++) {
                        const t_options o = Options(a, size[0], size[1], seed * 7919, braid,
                                                    static_cast<t_ends>(ends));
                        t_bfs reach;
                        maze->reach = &reach;
                        ASSERT_EQ(Generate(o, maze.get()), 0);
                        maze->reach = nullptr;
                        SCOPED_TRACE(::testing::Message()
                                     << ALGORITHMS[a].name << " " << ENDS_TABLE[ends].name
                                     << " braid " << braid << " " << size[0] << "x" << size[1]
                                     << " seed " << o.seed);
                        const t_figures full = Measured(*maze);
                        for (int m = 0; m < METRICS; m++)
                            EXPECT_EQ(ScoreMaze(*maze, static_cast<t_metric>(m)),
                                      FullFigure(full, static_cast<t_metric>(m)))
                                << METRIC_TABLE[m].name;
                        ExpectSearchOfTheMaze(*maze, reach);
                        t_figures f;
                        MeasureGenerated(*maze, &reach, t_guard(), &f);
                        EXPECT_EQ(DrawJson(f), DataSetJson(full));
                        mazes++;
                    }
    EXPECT_EQ(mazes, static_cast<int>(ALGORITHM_COUNT * ENDS * 3 * std::size(sizes) * 6));
}

/* The largest mazes too, where far ends are farthest apart. */
TEST_F(Batch, ScoresEqualTheWholeMeasurementAtTheLargestSize)
{
    for (std::size_t a = 0; a < ALGORITHM_COUNT; a++)
        for (const std::uint32_t braid : {0u, 30u, 100u}) {
            t_bfs reach;
            maze->reach = &reach;
            ASSERT_EQ(Generate(Options(a, 128, 128, 3 + a, braid), maze.get()), 0);
            maze->reach = nullptr;
            SCOPED_TRACE(::testing::Message() << ALGORITHMS[a].name << " braid " << braid);
            const t_figures full = Measured(*maze);
            for (int m = 0; m < METRICS; m++)
                EXPECT_EQ(ScoreMaze(*maze, static_cast<t_metric>(m)),
                          FullFigure(full, static_cast<t_metric>(m)));
            ExpectSearchOfTheMaze(*maze, reach);
            t_figures f;
            MeasureGenerated(*maze, &reach, t_guard(), &f);
            EXPECT_EQ(DrawJson(f), DataSetJson(full));
        }
}

/* ---- chunks, folded and cut short ---- */

/* Score candidates first to first + count - 1 of a run into one pick. */
t_pick PickRange(const t_options &o, std::uint32_t first, std::uint32_t count, t_metric metric,
                 t_maze *scratch)
{
    t_pick pick;
    for (std::uint32_t i = first; i < first + count; i++)
        PickNext(o, i, metric, t_guard(), scratch, &pick);
    return pick;
}

/* A run's chunks folded in order, backwards or shuffled pick what one pass
 * over the run picks, ties to the first; the pick's seed makes it. */
TEST_F(Batch, ChunksFoldedInAnyOrderPickWhatOneRunPicks)
{
    const std::uint32_t total = 5 * CHUNK + 3;
    std::mt19937 engine(7); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same orders every run
    for (int m = 0; m < METRICS; m++) {
        const auto metric = static_cast<t_metric>(m);
        SCOPED_TRACE(METRIC_TABLE[m].name);
        const t_options o = Options(0, 9, 9, 1000); /* small: many ties */
        const t_pick one = PickRange(o, 0, total, metric, maze.get());
        std::vector<t_pick> picks;
        for (std::uint32_t c = 0; c < CountChunks(total); c++)
            picks.push_back(PickRange(o, c * CHUNK, ChunkSize(total, c), metric, maze.get()));
        for (int order = 0; order < 3; order++) {
            std::vector<t_pick> folded = picks;
            if (order == 1)
                std::reverse(folded.begin(), folded.end());
            if (order == 2)
                std::shuffle(folded.begin(), folded.end(), engine);
            t_pick pick;
            for (const t_pick &p : folded)
                MergePicks(&pick, p);
            EXPECT_EQ(pick.done, total);
            EXPECT_EQ(pick.seed, one.seed);
            EXPECT_EQ(pick.score, one.score);
        }
        EXPECT_EQ(PickPrefix(picks, total).seed, one.seed);
        /* the first of equal figures: no earlier candidate scores as high */
        for (std::uint32_t i = 0; i < one.index; i++) {
            t_pick single;
            PickNext(o, i, metric, t_guard(), maze.get(), &single);
            EXPECT_LT(single.score, one.score);
        }
        long score = 0;
        EXPECT_EQ(ChooseBest(o, total, metric, maze.get(), &score), one.seed);
        EXPECT_EQ(score, one.score);
    }
}

/* A run stopped part of the way is the run of its whole prefix: chunks
 * done after a chunk stopped short do not count. */
TEST_F(Batch, PrefixOfAStoppedRunIsAShorterRun)
{
    const std::uint32_t total = 4 * CHUNK;
    const t_options o = Options(2, 15, 11, 77, 20);
    std::vector<t_pick> picks(CountChunks(total));
    picks[0] = PickRange(o, 0, CHUNK, METRIC_SHORTEST, maze.get());
    picks[1] = PickRange(o, CHUNK, 5, METRIC_SHORTEST, maze.get()); /* stopped after 5 */
    picks[3] = PickRange(o, 3 * CHUNK, CHUNK, METRIC_SHORTEST, maze.get());
    const t_pick prefix = PickPrefix(picks, total);
    const t_pick shorter = PickRange(o, 0, CHUNK + 5, METRIC_SHORTEST, maze.get());
    EXPECT_EQ(prefix.done, CHUNK + 5);
    EXPECT_EQ(prefix.seed, shorter.seed);
    EXPECT_EQ(prefix.score, shorter.score);
    picks[0].done = 0; /* stopped before its first */
    EXPECT_EQ(PickPrefix(picks, total).done, 0u);
}

TEST_F(Batch, ChunksCoverTheRunOnce)
{
    for (const std::uint64_t total : {1ull, 15ull, 16ull, 17ull, 10000ull, 4294967295ull}) {
        const std::uint32_t chunks = CountChunks(total);
        std::uint64_t sum = 0;
        for (std::uint32_t c = 0; c < chunks && c < 1000; c++)
            sum += ChunkSize(total, c);
        if (chunks <= 1000) {
            EXPECT_EQ(sum, total) << total;
        }
        EXPECT_GT(ChunkSize(total, chunks - 1), 0u) << total;
        EXPECT_EQ(ChunkSize(total, chunks), 0u) << total;
    }
}

/* ---- threads ---- */

/* The thread counts every test runs with. */
std::vector<unsigned> JobCounts()
{
    return {1, 2, 7, CountCores()};
}

/* --best-of on any number of threads keeps what one pass picks. */
TEST_F(Batch, BestOfIsTheSameOnEveryNumberOfThreads)
{
    for (const t_metric metric :
         {METRIC_SHORTEST, METRIC_DEAD_ENDS, METRIC_DFS_PASSES, METRIC_DFS_DETOUR}) {
        const t_options o = Options(0, 21, 21, 300, 10);
        const t_pick one = PickRange(o, 0, 203, metric, maze.get());
        for (const unsigned jobs : JobCounts()) {
            t_run_how how;
            how.jobs = jobs;
            how.seeded = true;
            const t_pick pick = RunBest(o, 203, metric, &how);
            SCOPED_TRACE(::testing::Message() << METRIC_TABLE[metric].name << " jobs " << jobs);
            EXPECT_FALSE(how.stopped);
            EXPECT_EQ(pick.done, 203u);
            EXPECT_EQ(pick.seed, one.seed);
            EXPECT_EQ(pick.score, one.score);
        }
    }
}

/* Read a whole file. */
std::string Slurp(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/* The data set's line of the maze options name, holding fields. */
std::string DataLine(const t_options &o, t_fields fields = DefaultFields())
{
    const std::unique_ptr<t_line_work> work(new t_line_work);
    std::string line;
    AddDataLine(o, fields, t_guard(), work.get(), &line);
    return line;
}

/* --count on any number of threads writes the lines of its seeds in order,
 * each the line of its maze made alone; through a window of chunks far
 * shorter than the run; whatever keys they hold. */
TEST_F(Batch, DataSetIsTheSameOnEveryNumberOfThreads)
{
    const t_options o = Options(5, 15, 9, 18446744073709551600ull, 25, E_RANDOM); /* wraps */
    const std::uint64_t count = 40 * CHUNK + 9;
    for (const t_fields fields :
         {DefaultFields(), FieldBit(FIELD_SOLUTION) | FieldBit(FIELD_SIZE)}) {
        std::string expected;
        for (std::uint64_t i = 0; i < count; i++) {
            t_options one = o;
            one.seed += i;
            expected += DataLine(one, fields);
        }
        const std::string name = ::testing::TempDir() + "batch_tests.jsonl";
        for (const unsigned jobs : JobCounts()) {
            t_run_how how;
            how.jobs = jobs;
            how.seeded = true;
            ASSERT_EQ(RunCount(o, fields, count, name, &how), 0);
            EXPECT_EQ(Slurp(name), expected) << "jobs " << jobs << ", fields " << fields;
            EXPECT_EQ(std::remove(name.c_str()), 0);
        }
    }
}

/* ---- a data set's line ---- */

TEST_F(Batch, JsonStringsAreEscaped)
{
    const auto json = [](const std::string &text) {
        std::string s = "> ";
        PutJsonString(text.data(), text.size(), &s);
        return s;
    };
    EXPECT_EQ(json("# >"), "> \"# >\"");
    EXPECT_EQ(json("a\"b\\c"), "> \"a\\\"b\\\\c\"");
    EXPECT_EQ(json(std::string("\n\t\x1f\0", 4)), "> \"\\u000a\\u0009\\u001f\\u0000\"");
    EXPECT_EQ(json("лабиринт\x7f"), "> \"лабиринт\x7f\"");
    EXPECT_EQ(json(""), "> \"\"");
    /* Plain bytes are looked at eight at a time: each byte that is escaped, and its neighbours
     * on either side of it that are not, at every place of strings of one to three words. */
    const auto byByte = [](const std::string &text) {
        std::string s = "> \"";
        for (const char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20) {
                const char hex[] = "0123456789abcdef";
                s += std::string("\\u00") + hex[u >> 4] + hex[u & 15];
            } else {
                s += std::string(c == '"' || c == '\\' ? "\\" : "") + c;
            }
        }
        return s + '"';
    };
    for (const char c :
         {'"', '\\', '\n', '\0', '\x1f', '\x20', '\x21', '\x5b', '\x5d', '\x7f', '\x80'})
        for (const std::size_t length : {7U, 8U, 9U, 16U, 23U})
            for (std::size_t at = 0; at < length; at++) {
                std::string text(length, '#');
                text[at] = c;
                if (at + 2 < length)
                    text[at + 2] = '"';
                EXPECT_EQ(json(text), byByte(text)) << "byte " << int{c} << " at " << at;
            }
}

/* A cell as a line writes it: [row, column]. */
std::string Pair(t_pos cell)
{
    return "[" + std::to_string(cell.y) + ", " + std::to_string(cell.x) + "]";
}

/* The cells as a line writes them: [[row, column], ...]. */
std::string Pairs(const std::vector<t_pos> &cells)
{
    std::string s = "[";
    for (std::size_t i = 0; i < cells.size(); i++)
        s += (i > 0 ? ", " : "") + Pair(cells[i]);
    return s + "]";
}

/* The rows of the maze's text as a line writes them. */
std::string Rows(const t_maze &maze)
{
    std::string rows = "[";
    const std::string text = MazeText(maze);
    for (std::size_t b = 0, e = 0; (e = text.find('\n', b)) != std::string::npos; b = e + 1)
        rows += (b > 0 ? ", \"" : "\"") + text.substr(b, e - b) + "\"";
    return rows + "]";
}

/* A default line: the format, the version, the seed as a string, the options that make the
 * maze again, its ends, its rows as -o writes them, the path from the start to the finish
 * (the start, --solution's lines from the last, the stop, the finish: its lines and 3 more),
 * and --stats --json's object, on one line. */
TEST_F(Batch, LineHoldsWhatMakesItsMazeAgainAndAPathFromStartToFinish)
{
    for (const t_ends ends : {E_FAR, E_CORNERS, E_RANDOM}) {
        const t_options o = Options(1, 12, 8, 18446744073709551615ull, 50, ends);
        ASSERT_EQ(Generate(o, maze.get()), 0);
        std::vector<t_pos> path{maze->start};
        const std::vector<t_pos> lines = SolutionCells(*maze);
        path.insert(path.end(), lines.rbegin(), lines.rend());
        t_bfs bfs;
        FindShortest(maze->grid, maze->start, &bfs);
        path.push_back(bfs.stop);
        path.push_back(maze->finish);
        std::string figures = DataSetJson(Measured(*maze));
        figures.pop_back();
        const std::string expected =
            std::string("{\"format\": 2, \"version\": \"") + LABIRINT_VERSION +
            "\", \"seed\": \"18446744073709551615\", \"algorithm\": \"prim\", \"size\": [12, 8], "
            "\"braid\": 50, \"ends\": \"" +
            ENDS_TABLE[ends].name + "\", \"start\": " + Pair(maze->start) +
            ", \"finish\": " + Pair(maze->finish) + ", \"maze\": " + Rows(*maze) +
            ", \"path\": " + Pairs(path) + ", \"figures\": " + figures + "}\n";
        const std::string line = DataLine(o);
        EXPECT_EQ(line, expected);
        EXPECT_EQ(path.size(), lines.size() + 3);
    }
}

/* --fields: the keys asked for and those every line holds; a name it does not know is refused
 * with every name. */
TEST_F(Batch, FieldsAreReadFromTheirNames)
{
    const t_fields always = FieldBit(FIELD_FORMAT) | FieldBit(FIELD_SEED);
    const struct {
        const char *list;
        t_fields fields;
    } taken[] = {
        {"maze", always | FieldBit(FIELD_MAZE)},
        {"figures,size,maze",
         always | FieldBit(FIELD_FIGURES) | FieldBit(FIELD_SIZE) | FieldBit(FIELD_MAZE)},
        {"seed", always},
        {"format,seed", always},
        {"", always},
        {"version,algorithm,size,braid,ends,start,finish,maze,path,solution,figures",
         DefaultFields() | FieldBit(FIELD_SOLUTION)},
    };
    for (const auto &c : taken) {
        t_fields fields = 0;
        std::string message;
        EXPECT_TRUE(ReadFields(c.list, &fields, &message)) << c.list;
        EXPECT_EQ(fields, c.fields) << c.list;
    }
    const std::string names = "format, version, seed, algorithm, size, braid, ends, start, "
                              "finish, maze, path, solution, figures";
    EXPECT_EQ(ChoicesOf(FIELD_TABLE).size(), 13u);
    for (const char *list : {"mazes", "Maze", "maze,path,route", " maze", "maze;path"}) {
        t_fields fields = 7;
        std::string message;
        EXPECT_FALSE(ReadFields(list, &fields, &message)) << list;
        EXPECT_EQ(fields, 7u) << list;
        std::string unknown = list;
        unknown = unknown.substr(unknown.rfind(',') + 1);
        EXPECT_EQ(message, Fill("неизвестное поле строки: {}; есть: {}", {unknown, names}));
    }
    /* A name left out or named twice: refused, naming the whole list. */
    const struct {
        const char *list;
        const char *message;
    } refused[] = {
        {"maze,", "в списке полей maze, пустое имя"},
        {",maze", "в списке полей ,maze пустое имя"},
        {",", "в списке полей , пустое имя"},
        {"maze,,path", "в списке полей maze,,path пустое имя"},
        {"path,path,", "в списке полей path,path, поле path названо дважды"},
        {"seed,maze,seed", "в списке полей seed,maze,seed поле seed названо дважды"},
    };
    for (const auto &c : refused) {
        t_fields fields = 7;
        std::string message;
        EXPECT_FALSE(ReadFields(c.list, &fields, &message)) << c.list;
        EXPECT_EQ(fields, 7u) << c.list;
        EXPECT_EQ(message, c.message) << c.list;
    }
    EXPECT_EQ(DefaultFields(), ((t_fields{1} << FIELDS) - 1) & ~FieldBit(FIELD_SOLUTION));
}

/* Each key of a line holds what it holds alone, whatever else is asked for, in the table's
 * order: a line of every key is the keys' lines put together. A line of solution holds
 * --solution's cells. */
TEST_F(Batch, EachKeyIsTheSameWhateverElseTheLineHolds)
{
    const t_options mazes[] = {Options(0, 9, 7, 3), Options(4, 20, 13, 8, 60, E_RANDOM),
                               Options(9, 13, 14, 0, 100, E_CORNERS)};
    for (const t_options &o : mazes) {
        SCOPED_TRACE(::testing::Message() << ALGORITHMS[o.algorithm].name << " " << o.seed);
        const std::string format = "{\"format\": 2";
        const std::string seed = ", \"seed\": \"" + std::to_string(o.seed) + "\"";
        const std::string head = format + seed;
        EXPECT_EQ(DataLine(o, 0), head + "}\n");
        std::string all = format;
        for (int f = 0; f < FIELDS; f++) {
            if (f == FIELD_FORMAT)
                continue;
            if (f == FIELD_SEED) {
                all += seed;
                continue;
            }
            std::string alone = DataLine(o, FieldBit(static_cast<t_field>(f)));
            ASSERT_EQ(alone.rfind(format, 0), 0u) << alone;
            ASSERT_NE(alone.find(seed), std::string::npos) << alone;
            alone.erase(alone.find(seed), seed.size());
            all += alone.substr(format.size(), alone.size() - format.size() - 2);
        }
        EXPECT_EQ(DataLine(o, ~t_fields{0}), all + "}\n");
        ASSERT_EQ(Generate(o, maze.get()), 0);
        EXPECT_EQ(DataLine(o, FieldBit(FIELD_SOLUTION)),
                  head + ", \"solution\": " + Pairs(SolutionCells(*maze)) + "}\n");
        EXPECT_EQ(DataLine(o, FieldBit(FIELD_MAZE)), head + ", \"maze\": " + Rows(*maze) + "}\n");
    }
}

/* ---- the progress line ---- */

TEST_F(Batch, ProgressSaysDoneRateBestAndTimeLeft)
{
    t_pick pick;
    EXPECT_EQ(ProgressText(0, 100, 0, &pick), "0 из 100, 0 в секунду, осталось ?");
    pick.done = 50;
    pick.score = 812;
    pick.seed = 17;
    EXPECT_EQ(ProgressText(50, 100, 2, &pick),
              "50 из 100, 25 в секунду, лучший 812: зерно 17, осталось 0:02");
    EXPECT_EQ(ProgressText(1000, 3701000, 1, nullptr),
              "1000 из 3701000, 1000 в секунду, осталось 1:01:40");
}

TEST_F(Batch, ProgressLineFitsTheTerminalLeavingOutWhatMattersLeast)
{
    t_pick pick;
    pick.done = 9099;
    pick.score = 4638;
    pick.seed = 9399860576717552203u;
    const std::string full =
        "9099 из 10000, 850 в секунду, лучший 4638: зерно 9399860576717552203, осталось 0:01";
    const struct {
        std::size_t columns;
        const char *line;
    } cases[] = {
        {0, full.c_str()},
        {200, full.c_str()},
        {80, "9099 из 10000, лучший 4638: зерно 9399860576717552203, осталось 0:01"},
        {40, "9099 из 10000, осталось 0:01"},
        {20, "9099 из 10000"},
        {13, ""},
    };
    for (const auto &c : cases) {
        const std::string line = ProgressText(9099, 10000, 10.7, &pick, c.columns);
        EXPECT_EQ(line, c.line) << c.columns << " columns";
        EXPECT_TRUE(c.columns == 0 || CountChars(line) < c.columns) << c.columns << " columns";
    }
}

} // namespace

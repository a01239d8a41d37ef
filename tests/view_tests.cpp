/* view_tests.cpp -- labirint-view's route reader, checker and drawing, the
 * SVG writer it draws by and the player's keys, and the property that ties it to the
 * solver: every route the solver writes is valid, and breaking one line of
 * it makes it invalid. */

#include "checking.h"
#include "sink.h"
#include "testing.h"
#include "view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

const char WORKED_EXAMPLE[] = "########\n"
                              "#> #   #\n"
                              "#  # # #\n"
                              "## # # #\n"
                              "#    # <\n"
                              "########\n";

/* The route that the solver writes for maze, or "" with *solved false. */
std::string SolverRoute(const std::string &maze, bool *solved)
{
    *solved = LoadText(maze) == 0 && Solve() > 0;
    std::ostringstream out;
    if (*solved)
        SaveTo(out);
    return out.str();
}

class View : public ::testing::Test
{
  protected:
    void TearDown() override { Reset(); }
};

/* ---- reader ---- */

struct ReadCase {
    const char *name;
    std::string text;
    std::size_t lines, cells;
    t_fault fault;
    std::size_t line;
};
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class Reader : public View, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(Reader, ReadsRowColumnLines)
{
    const ReadCase &c = GetParam();
    t_check check;
    ReadRoute(c.text, &check);
    EXPECT_EQ(check.lines, c.lines);
    EXPECT_EQ(check.cells.size(), c.cells);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.line, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Route, Reader,
    ::testing::Values(ReadCase{"lf", "3 6\n2 6\n", 2, 2, F_NONE, 0},
                      ReadCase{"crlf", "3 6\r\n2 6\r\n", 2, 2, F_NONE, 0},
                      ReadCase{"no_final_line_end", "3 6\n2 6", 2, 2, F_NONE, 0},
                      ReadCase{"empty", "", 0, 0, F_NONE, 0},
                      ReadCase{"zero", "0 0\n", 1, 1, F_NONE, 0},
                      ReadCase{"largest_number", "4294967295 1\n", 1, 1, F_NONE, 0},
                      ReadCase{"blank_line", "3 6\n\n2 6\n", 3, 1, F_FORMAT, 2},
                      ReadCase{"plus_sign", "+3 6\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"minus_sign", "3 -6\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"letter", "3 6\n3 a\n", 2, 1, F_FORMAT, 2},
                      ReadCase{"one_number", "3\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"third_number", "3 6 1\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"trailing_space", "3 6 \n", 1, 0, F_FORMAT, 1},
                      ReadCase{"leading_space", " 3 6\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"two_spaces", "3  6\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"tab", "3\t6\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"leading_zero", "03 6\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"cr_inside", "3\r6\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"cr_without_lf", "3 6\r", 1, 0, F_FORMAT, 1},
                      ReadCase{"too_big", "3 6\n4294967296 1\n", 2, 1, F_TOO_BIG, 2},
                      ReadCase{"too_big_and_malformed", "99999999999 x\n", 1, 0, F_FORMAT, 1},
                      ReadCase{"lines_counted_past_fault", "x\n1 1\n1 2\n", 3, 0, F_FORMAT, 1}),
    CaseName<ReadCase>);

/* ---- checker ---- */

struct CheckCase {
    const char *name;
    std::string maze, route;
    t_fault fault;
    std::size_t line;
    bool hasStop;
    std::uint32_t stopRow, stopColumn;
};
void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class Checker : public View, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(Checker, FindsFirstBrokenRuleAndStop)
{
    const CheckCase &c = GetParam();
    const t_check check = CheckText(c.maze, c.route);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.line, c.line);
    ASSERT_EQ(check.hasStop, c.hasStop);
    if (c.hasStop) {
        EXPECT_EQ(check.stop.y, c.stopRow);
        EXPECT_EQ(check.stop.x, c.stopColumn);
    }
}

/* S at (1, 2); the route loops round and ends beside a cell of its own
 * that lies beside the finish: that cell cannot be the stop. */
const char LOOP[] = "######\n"
                    "###<##\n"
                    "#>   #\n"
                    "###  #\n"
                    "######\n";

INSTANTIATE_TEST_SUITE_P(
    Route, Checker,
    ::testing::Values(
        CheckCase{"solver_route", WORKED_EXAMPLE,
                  "3 6\n2 6\n1 6\n1 5\n1 4\n2 4\n3 4\n4 4\n4 3\n4 2\n3 2\n2 2\n1 2\n", F_NONE, 0,
                  true, 4, 6},
        CheckCase{"shorter_route_of_another_solver", "#####\n#>  #\n#  <#\n#####\n", "1 2\n",
                  F_NONE, 0, true, 1, 3},
        CheckCase{"empty_route_start_beside_finish", "#<>#\n", "", F_NONE, 0, false, 0, 0},
        CheckCase{"empty_route_free_cell_beside_finish", "#> <#\n", "", F_NONE, 0, true, 0, 2},
        CheckCase{"empty_route_far_from_finish", "#>  <#\n", "", F_NO_STOP, 0, false, 0, 0},
        CheckCase{"start_without_mark_is_origin", " <\n", "0 0\n", F_START, 1, false, 0, 0},
        CheckCase{"rule_above_beats_malformed_line", WORKED_EXAMPLE, "9 9\nx\n", F_NOT_FREE, 1,
                  false, 0, 0},
        CheckCase{"malformed_line_below_good_ones", WORKED_EXAMPLE, "3 6\n2 6\nx\n", F_FORMAT, 3,
                  false, 0, 0},
        CheckCase{"next_cell_off_grid_is_its_own_fault", WORKED_EXAMPLE, "3 6\n300 6\n", F_OUTSIDE,
                  2, false, 0, 0},
        CheckCase{"cell_past_the_picture_is_not_free", WORKED_EXAMPLE, "1 100\n", F_NOT_FREE, 1,
                  false, 0, 0},
        CheckCase{"last_line_beside_finish_needs_a_stop", "#####\n#>  #\n#  <#\n#####\n",
                  "2 2\n1 2\n", F_NO_STOP, 1, false, 0, 0},
        CheckCase{"stop_is_never_on_the_path", LOOP, "2 4\n3 4\n3 3\n2 3\n2 2\n", F_NO_STOP, 1,
                  false, 0, 0}),
    CaseName<CheckCase>);

/* The checker and its pictures read the maze they are handed, whatever the
 * solver's state holds by then, and leave the solver's grid alone. */
TEST_F(View, CheckerReadsTheMazeItIsHanded)
{
    ASSERT_EQ(LoadText(WORKED_EXAMPLE), 0);
    static t_loaded maze;
    CopyLoaded(&maze);
    t_check check;
    ReadRoute("3 6\n2 6\n", &check);
    CheckRoute(maze, &check);
    const std::string text = DrawText(maze, check, DrawCheck(maze, check));
    const std::string svg = WriteSvg(DrawCheck(maze, check));

    ASSERT_EQ(LoadText("#<>  #\n"), 0); /* another maze in the solver's state */
    char before[MAX][MAX];
    std::memcpy(before, field, sizeof field);
    t_check again;
    ReadRoute("3 6\n2 6\n", &again);
    CheckRoute(maze, &again);
    EXPECT_EQ(again.fault, check.fault);
    EXPECT_TRUE(isSame(again.start, check.start));
    EXPECT_EQ(again.shortest, 13);
    EXPECT_EQ(DrawText(maze, again, DrawCheck(maze, again)), text);
    EXPECT_EQ(WriteSvg(DrawCheck(maze, again)), svg);
    EXPECT_EQ(std::memcmp(before, field, sizeof field), 0);
}

/* ---- shortest route ---- */

struct ShortCase {
    const char *name;
    std::string maze;
    long lines;
};
void PrintTo(const ShortCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShortestRoute : public View, public ::testing::WithParamInterface<ShortCase>
{
};

TEST_P(ShortestRoute, CountsLinesOfBestRoute)
{
    ASSERT_EQ(LoadText(GetParam().maze), 0);
    t_bfs bfs;
    EXPECT_EQ(FindShortest(field, current, &bfs), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Route, ShortestRoute,
    ::testing::Values(ShortCase{"worked_example", WORKED_EXAMPLE, 13},
                      /* the solver goes left first and takes 9 lines */
                      ShortCase{"shorter_than_depth_first",
                                "#########\n#   >   #\n# ##### #\n#      <#\n#########\n", 3},
                      ShortCase{"start_beside_finish", "#<>  #\n", 0},
                      ShortCase{"free_cell_beside_finish", "#> <#\n", 0},
                      ShortCase{"walled_off", "#>#<#\n", -1}, ShortCase{"no_finish", "#>  #\n", -1},
                      /* unlike the solver's, the search may enter row 0 */
                      ShortCase{"through_row_zero", "# ##\n#>#<\n####\n", -1},
                      ShortCase{"through_row_zero_open", "#   \n#>#<\n####\n", 2}),
    CaseName<ShortCase>);

/* ---- drawing ---- */

TEST_F(View, TextShowsUnprintableBytesAndPadsShortRows)
{
    const std::string maze("#><\0\x01\xff\t.\n#\n", 11);
    const t_check check = CheckText(maze, "");
    ASSERT_EQ(check.fault, F_NONE); /* the start is beside the finish */
    /* NUL as a middle dot, other bytes outside printable ASCII as U+FFFD;
     * the short row runs to the widest row's width. */
    EXPECT_EQ(DrawText(Loaded(), check, DrawCheck(Loaded(), check)),
              "#><·���.\n#·······\n" + MakeVerdict(check) + "\n");
}

TEST_F(View, TextPointsAtBadCellAndKeepsItsByte)
{
    const t_check check = CheckText("#>\n####\n", "0 2\n");
    ASSERT_EQ(check.fault, F_NOT_FREE);
    EXPECT_EQ(DrawText(Loaded(), check, DrawCheck(Loaded(), check)),
              "#>··\n  ^\n####\n" + MakeEndsNote(1, 0, Loaded().start) + MakeVerdict(check) +
                  "\n"); /* it has no finish */
}

/* Only the lines above the first bad one are marked: the lines below it,
 * which fall on the start, the finish and walls here, leave every byte of
 * the maze in sight, in the text and in the SVG alike. */
TEST_F(View, LinesBelowTheFirstBadOneAreNotDrawn)
{
    const t_check check = CheckText(WORKED_EXAMPLE, "3 6\n4 7\n1 1\n");
    ASSERT_EQ(check.fault, F_NOT_FREE);
    ASSERT_EQ(check.good, 1u);
    const std::string text = DrawText(Loaded(), check, DrawCheck(Loaded(), check));
    EXPECT_EQ(text.substr(0, 54), "########\n#> #   #\n#  # # #\n## # #*#\n#    # <\n       ^\n");
    const std::string svg = WriteSvg(DrawCheck(Loaded(), check));
    EXPECT_NE(svg.find("<rect x=\"7\" y=\"4\" width=\"1\" height=\"1\" fill=\"" +
                       std::string(COLOUR_FINISH) + "\"/>"),
              std::string::npos); /* the finish keeps its colour */
    EXPECT_NE(svg.find("<rect x=\"7.125\" y=\"4.125\""), std::string::npos); /* and is framed */
    EXPECT_EQ(svg.find("id=\"route\""), std::string::npos); /* one accepted cell: no path */
}

/* The picture the text and the SVG are drawn from, and that a writer of any other format
 * reads: the accepted line's cell is a route cell, the bad cell keeps its shade and is framed,
 * one cell draws no line, and the legend names what the picture shows. */
TEST_F(View, PictureOfACheckedRouteHoldsWhatItsPicturesShow)
{
    const t_check check = CheckText(WORKED_EXAMPLE, "3 6\n4 7\n1 1\n");
    ASSERT_EQ(check.fault, F_NOT_FREE);
    const t_picture pic = DrawCheck(Loaded(), check);
    ASSERT_EQ(pic.width, 8u);
    ASSERT_EQ(pic.height, 6u);
    auto shade = [&](std::uint32_t x, std::uint32_t y) { return pic.cells[y * pic.width + x]; };
    EXPECT_EQ(shade(6, 3), std::uint32_t{SHADE_TRAIL});
    EXPECT_EQ(shade(7, 4), std::uint32_t{SHADE_FINISH});
    EXPECT_EQ(shade(1, 1), std::uint32_t{SHADE_START});
    EXPECT_EQ(shade(0, 0), std::uint32_t{SHADE_WALL});
    EXPECT_EQ(shade(2, 1), std::uint32_t{SHADE_FREE});
    EXPECT_TRUE(pic.hasBad && pic.bad.x == 7 && pic.bad.y == 4);
    ASSERT_EQ(pic.finishes.size(), 1u);
    EXPECT_TRUE(pic.finishes[0].x == 7 && pic.finishes[0].y == 4);
    EXPECT_TRUE(pic.hasStart && pic.start.x == 1 && pic.start.y == 1);
    EXPECT_EQ(pic.route.size(), 1u);
    const std::vector<t_meaning> legend = {LEGEND_WALL,   LEGEND_FREE,       LEGEND_START,
                                           LEGEND_FINISH, LEGEND_ROUTE_CELL, LEGEND_BAD};
    EXPECT_EQ(pic.legend, legend);
    ASSERT_EQ(pic.lines.size(), 1u);
    EXPECT_EQ(pic.lines[0].text, MakeVerdict(check));
    EXPECT_EQ(pic.title, MakeVerdict(check));
    EXPECT_FALSE(pic.animated);

    /* The writers are found by their format's name. */
    const t_writer *svg = FindWriter("svg");
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->write(pic), WriteSvg(pic));
    EXPECT_EQ(FindWriter("bmp"), nullptr);
}

/* A cell and the legend's entry for what it means have one colour: each shade's, from the one
 * list that the writers, the terminal player and the page read. */
TEST(Picture, TheLegendNamesEachShadeInItsOwnColour)
{
    const std::pair<t_shade, t_meaning> pairs[] = {
        {SHADE_WALL, LEGEND_WALL},           {SHADE_FREE, LEGEND_FREE},
        {SHADE_OTHER, LEGEND_OTHER},         {SHADE_START, LEGEND_START},
        {SHADE_FINISH, LEGEND_FINISH},       {SHADE_TRAIL, LEGEND_ROUTE_CELL},
        {SHADE_TRAIL, LEGEND_TRAIL},         {SHADE_DEAD, LEGEND_DEAD},
        {SHADE_CURRENT, LEGEND_CURRENT},     {SHADE_QUEUED, LEGEND_QUEUED},
        {SHADE_DONE, LEGEND_DONE},           {SHADE_STOP, LEGEND_STOP},
        {SHADE_UNREACHED, LEGEND_UNREACHED}, {SHADE_CURRENT, LEGEND_LAST_STEP},
    };
    for (const auto &p : pairs)
        EXPECT_STREQ(SHADE_COLOURS[p.first], MeaningColour(p.second)) << MeaningWords(p.second);
    /* A scale's cells take the scale's colours, its ends the near and the far colour. */
    t_picture pic = MakePicture(3, 1);
    pic.cells = {SHADE_SCALE, SHADE_SCALE + 4, SHADE_WALL};
    pic.scaleLast = 4;
    std::vector<std::string> scale;
    const std::vector<const char *> colours = CellColours(pic, &scale);
    EXPECT_STREQ(colours[0], COLOUR_NEAR);
    EXPECT_STREQ(colours[1], COLOUR_FAR);
    EXPECT_STREQ(colours[2], COLOUR_WALL);
}

TEST_F(View, SvgOfFullGridFitsAScreen)
{
    Reset();
    ASSERT_EQ(Load(OPEN_ROOM), 0);
    CopyLoaded(&Loaded());
    t_check check;
    ReadRoute("", &check);
    CheckRoute(Loaded(), &check);
    const std::string svg = WriteSvg(DrawCheck(Loaded(), check));
    /* 5 pixels a cell, 640 across the maze and 3 cells of room on each side for the marks of
     * the start in the top-left cell and the finish in the bottom wall; text 14 pixels high
     * (2.8 cells), under the 128 rows and the room below them. */
    EXPECT_NE(svg.find("width=\"670\" height=\""), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"-3 -3 134 1"), std::string::npos);
    EXPECT_NE(svg.find("font-size=\"2.8\""), std::string::npos);
    EXPECT_NE(svg.find("<title>" + MakeVerdict(check) + "</title>"), std::string::npos);
    EXPECT_NE(svg.find(">" + MakeVerdict(check).substr(0, 20)), std::string::npos); /* a caption */
    /* The start's large mark beside the top-left corner reaches past the maze's edge into the
     * room: below 0, not round to a huge unsigned number. */
    EXPECT_NE(svg.find("<path d=\"M-"), std::string::npos);
    EXPECT_FALSE(std::regex_search(svg, std::regex("[0-9]{7}")));
}

/* ---- the SVG writer ---- */

/* Return the document the writer makes of a still picture with title and cells, nothing over
 * or under them. */
std::string Picture(std::uint32_t width, std::uint32_t height, const std::string &title,
                    const std::vector<std::uint32_t> &cells, std::uint32_t scaleLast = 0)
{
    t_picture picture = MakePicture(width, height);
    picture.title = title;
    picture.cells = cells;
    picture.scaleLast = scaleLast;
    return WriteSvg(picture);
}

struct ScaleCase {
    std::uint32_t width, height;
    std::uint32_t pixels;  /* a cell's side */
    std::uint32_t columns; /* the picture's width in cells: at least 520 pixels, for its text */
    std::uint32_t left;    /* cells left of the maze: it sits in the middle */
};

TEST(Svg, ScalesCellsSoThatTheLongestSideFitsAScreen)
{
    const ScaleCase cases[] = {
        {1, 1, 32, 17, 8},     /* 32 pixels a cell at most, widened for the text */
        {8, 6, 32, 17, 4},     /* the worked example: 9 cells to spare, 4 on its left */
        {20, 3, 32, 20, 0},    /* 20 cells still take 32 each */
        {21, 5, 30, 21, 0},    /* 21 take 30 */
        {128, 128, 5, 128, 0}, /* the largest maze: 5 */
        {10, 130, 4, 130, 60}, /* 4, the least */
        {0, 0, 32, 17, 8},     /* nothing to draw, no division by 0 */
    };
    for (const ScaleCase &c : cases) {
        const t_layout layout = MakeLayout(c.width, c.height);
        EXPECT_EQ(layout.pixels, c.pixels) << c.width << " by " << c.height;
        EXPECT_EQ(layout.columns, c.columns) << c.width << " by " << c.height;
        EXPECT_EQ(layout.left, c.left) << c.width << " by " << c.height;
        const std::vector<std::uint32_t> cells(std::size_t{c.width} * c.height, SHADE_FREE);
        const std::string svg = Picture(c.width, c.height, "t", cells);
        const std::string left = c.left > 0 ? "-" + std::to_string(c.left) : "0";
        const std::string size = "width=\"" + std::to_string(c.pixels * c.columns) +
                                 "\" height=\"" + std::to_string(c.pixels * c.height) +
                                 "\" viewBox=\"" + left + " 0 " + std::to_string(c.columns) + " " +
                                 std::to_string(c.height) + "\"";
        EXPECT_NE(svg.find(size), std::string::npos)
            << c.width << " by " << c.height << ": " << svg.substr(0, 160);
    }
}

TEST(Svg, MergesARowByColourNotByWhereTheColourIsKept)
{
    /* The distance map computes its colours: the scale's first two steps of a thousand are one
     * colour at two addresses, and make one run. */
    ASSERT_EQ(ScaleColour(0, 1000), ScaleColour(1, 1000));
    ASSERT_EQ(ScaleColour(0, 1000), "#ffe082");
    const std::vector<std::uint32_t> cells = {SHADE_SCALE, SHADE_SCALE + 1, SHADE_WALL,
                                              SHADE_WALL,  SHADE_FREE,      SHADE_WALL};
    const std::string svg = Picture(3, 2, "t", cells, 1000);
    EXPECT_NE(svg.find("<g shape-rendering=\"crispEdges\">\n"
                       "<rect x=\"0\" y=\"0\" width=\"2\" height=\"1\" fill=\"#ffe082\"/>\n"
                       "<rect x=\"2\" y=\"0\" width=\"1\" height=\"1\" fill=\"#263238\"/>\n"
                       "<rect x=\"0\" y=\"1\" width=\"1\" height=\"1\" fill=\"#263238\"/>\n"
                       "<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\" fill=\"#ffffff\"/>\n"
                       "<rect x=\"2\" y=\"1\" width=\"1\" height=\"1\" fill=\"#263238\"/>\n"
                       "</g>\n</svg>\n"),
              std::string::npos)
        << svg;
}

TEST(Svg, KeepsEveryByteAcrossTheBlocksOfTheSink)
{
    static const char colour[] = "#fff59d";
    /* Far more than one block, in pieces of every kind the sink takes. */
    const std::string longText(3000, 'x');
    std::string s = "before ";
    std::string expected = s;
    t_sink sink;
    OpenSink(&sink, &s);
    for (std::uint64_t i = 0; i < 5000; i++) {
        PutDecimal(&sink, i * 7919);
        PutLiteral(&sink, colour);
        expected += std::to_string(i * 7919) + colour;
        if (i % 1000 == 0) {
            PutString(&sink, longText);
            expected += longText;
        }
    }
    PutLiteral(&sink, "</svg>\n");
    CloseSink(&sink);
    EXPECT_EQ(s, expected + "</svg>\n");
}

struct EscapeCase {
    const char *name;
    std::string text, xml;
};

TEST(Svg, TitlesAreWellFormedWhateverTheBytes)
{
    const EscapeCase cases[] = {
        {"markup", "a<b>&c", "a&lt;b&gt;&amp;c"},
        {"quotes stay", "\"'", "\"'"},
        {"utf8 stays", "лабиринт €𝄞", "лабиринт €𝄞"},
        {"control bytes", std::string("a\nb\tc\0d\x7f", 8), "a�b�c�d�"},
        {"lone continuation", "\x80z", "�z"},
        {"cut sequence", "\xd0", "�"},
        {"sequence broken by ascii", "\xe2\x82z", "��z"},
        {"overlong", "\xc0\xaf\xe0\x80\xaf", "�����"},
        {"surrogate", "\xed\xa0\x80", "���"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "����"},
        {"last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    };
    for (const EscapeCase &c : cases)
        EXPECT_EQ(EscapeXml(c.text), c.xml) << c.name;
    EXPECT_NE(Picture(1, 1, "a<b", {SHADE_FREE}).find("<title>a&lt;b</title>"), std::string::npos);
}

/* ---- the player's keys ---- */

struct KeysCase {
    const char *name;
    std::string bytes;
    std::vector<t_key> keys;
    std::size_t used; /* bytes ParseKeys uses: the rest waits for the next read */
};

TEST(Keys, TurnsWhatATerminalSendsIntoThePlayersKeys)
{
    const KeysCase cases[] = {
        {"letters",
         "qQ nb+=-",
         {K_QUIT, K_QUIT, K_PAUSE, K_NEXT, K_BACK, K_FASTER, K_FASTER, K_SLOWER},
         8},
        {"other bytes", std::string("xN\0\r", 4), {}, 4},
        {"arrows, CSI and SS3", "\x1b[C\x1b[D\x1bOC\x1bOD", {K_NEXT, K_BACK, K_NEXT, K_BACK}, 12},
        {"an arrow with a modifier", "\x1b[1;5C", {K_NEXT}, 6},
        {"Home and End",
         "\x1b[H\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
         {K_FIRST, K_LAST, K_FIRST, K_LAST, K_FIRST, K_LAST},
         22},
        {"keys that mean nothing", "\x1b[2~\x1b[5~\x1b[A\x1bOP", {}, 14},
        {"a letter after a sequence", "\x1b[Cq", {K_NEXT, K_QUIT}, 4},
        {"a sequence cut off: waits", "n\x1b[1", {K_NEXT}, 1},
        {"CSI at the end: waits", "b\x1b[", {K_BACK}, 1},
        {"ESC at the end: waits, Esc or a sequence", "xN\x1b", {}, 2},
        {"Esc and then a key", "\x1bn", {K_QUIT, K_NEXT}, 2},
        {"Esc before a sequence", "\x1b\x1b[D", {K_QUIT, K_BACK}, 4},
    };
    for (const KeysCase &c : cases) {
        std::vector<t_key> keys;
        EXPECT_EQ(ParseKeys(c.bytes.data(), c.bytes.size(), &keys), c.used) << c.name;
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

TEST(Keys, NamesKeysAsABrowserDoes)
{
    EXPECT_EQ(KeyOf("ArrowRight"), K_NEXT);
    EXPECT_EQ(KeyOf("ArrowLeft"), K_BACK);
    EXPECT_EQ(KeyOf("Home"), K_FIRST);
    EXPECT_EQ(KeyOf("End"), K_LAST);
    EXPECT_EQ(KeyOf(" "), K_PAUSE);
    EXPECT_EQ(KeyOf("Escape"), K_QUIT);
    for (const char *none : {"", "Esc", "ArrowUp", "qq", "home"})
        EXPECT_EQ(KeyOf(none), K_NONE) << none;
}

/* Bytes that come at a time, in microseconds. */
struct t_read {
    std::uint64_t at;
    std::string bytes;
};

struct DecodeCase {
    const char *name;
    std::vector<t_read> reads;
    std::vector<t_key> keys;
    std::uint64_t wait; /* KeyWaitUs after the last read */
};

TEST(Keys, TellsEscFromASequenceByTime)
{
    const DecodeCase cases[] = {
        {"an arrow in one read", {{0, "\x1b[C"}}, {K_NEXT}, UINT64_MAX},
        {"an arrow in two reads", {{0, "\x1b"}, {10000, "[C"}}, {K_NEXT}, UINT64_MAX},
        {"ESC, not yet Esc", {{0, "\x1b"}, {49999, ""}}, {}, 1},
        {"ESC alone for ESC_US: Esc", {{0, "\x1b"}, {ESC_US, ""}}, {K_QUIT}, UINT64_MAX},
        {"the time counts from the ESC", {{0, "\x1b"}, {30000, "["}, {ESC_US, ""}}, {}, UINT64_MAX},
        {"a sequence cut off is dropped",
         {{0, "n\x1b[1"}, {ESC_US, ""}, {60000, "b"}},
         {K_NEXT, K_BACK},
         UINT64_MAX},
        {"Esc and then a key at once", {{0, "\x1bq"}}, {K_QUIT, K_QUIT}, UINT64_MAX},
        {"keys after a wait for nothing", {{0, ""}, {900000, " "}}, {K_PAUSE}, UINT64_MAX},
    };
    for (const DecodeCase &c : cases) {
        t_key_bytes in;
        std::vector<t_key> keys;
        for (const t_read &r : c.reads)
            DecodeKeys(&in, r.bytes, r.at, &keys);
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(KeyWaitUs(in, c.reads.back().at), c.wait) << c.name;
    }
}

/* ---- against the solver ---- */

std::vector<std::string> SplitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string JoinLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

/* Every route the solver writes is valid, as long as the shortest or
 * longer. Moving one line elsewhere, dropping one (not the first: without
 * it the route may still end beside a stop) or shifting one into a wall
 * beside it makes it invalid. */
TEST_F(View, SolverRoutesAreValidAndBrokenOnesAreNot)
{
    std::mt19937 engine(20261220); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    int solved = 0;
    for (int i = 0; i < 300; i++) {
        const std::string maze = RandomMaze(engine, 20 + i % 25);
        bool ok = false;
        const std::string route = SolverRoute(maze, &ok);
        if (!ok)
            continue;
        solved++;
        const std::vector<std::string> lines = SplitLines(route);
        const t_check check = CheckText(maze, route);
        ASSERT_EQ(check.fault, F_NONE) << MakeVerdict(check) << "\n" << maze << route;
        ASSERT_EQ(check.lines, lines.size());
        ASSERT_LE(check.shortest, static_cast<long>(lines.size()));
        ASSERT_GE(check.shortest, 0);
        if (lines.size() < 2)
            continue;

        const std::size_t n = lines.size();
        const std::size_t from = engine() % n;
        std::size_t to = engine() % (n - 1);
        to += to >= from ? 1 : 0;
        std::vector<std::string> moved = lines;
        moved.erase(moved.begin() + static_cast<long>(from));
        moved.insert(moved.begin() + static_cast<long>(to), lines[from]);
        EXPECT_NE(CheckText(maze, JoinLines(moved)).fault, F_NONE) << "moved line " << from + 1;

        std::vector<std::string> dropped = lines;
        const std::size_t gone = 1 + engine() % (n - 1);
        dropped.erase(dropped.begin() + static_cast<long>(gone));
        EXPECT_NE(CheckText(maze, JoinLines(dropped)).fault, F_NONE) << "dropped line " << gone + 1;

        for (std::size_t k = 0; k < n; k++) {
            std::istringstream cell(lines[k]);
            std::uint32_t y = 0;
            std::uint32_t x = 0;
            cell >> y >> x;
            if (field[y][x + 1] != CH_BLOCK)
                continue;
            std::vector<std::string> shifted = lines;
            shifted[k] = std::to_string(y) + " " + std::to_string(x + 1);
            const t_check bad = CheckText(maze, JoinLines(shifted));
            EXPECT_EQ(bad.fault, F_NOT_FREE) << "shifted line " << k + 1;
            EXPECT_EQ(bad.line, k + 1);
            break;
        }
    }
    EXPECT_GT(solved, 100); /* the generator makes mostly solvable mazes */
}

} // namespace

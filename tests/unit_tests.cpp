/* unit_tests.cpp -- what the executable cannot show: the grid marks, the
 * trail, border and current after loads and steps. */

#include "digits.h"
#include "labirint.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

namespace
{

/* The first width cells of row y, as a string. */
std::string Row(std::uint32_t y, std::size_t width)
{
    return std::string(field[y], width);
}

/* The trail's positions, top first. */
std::vector<std::pair<std::uint32_t, std::uint32_t>> Trail()
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> nodes;
    for (const t_item *item = back; item != nullptr; item = item->next)
        nodes.emplace_back(item->pos.x, item->pos.y);
    return nodes;
}

using Cells = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

const char WORKED_EXAMPLE[] = "########\n"
                              "#> #   #\n"
                              "#  # # #\n"
                              "## # # #\n"
                              "#    # <\n"
                              "########\n";

class Solver : public ::testing::Test
{
  protected:
    void TearDown() override { Reset(); }
};

/* ---- loader ---- */

struct LoadCase {
    const char *name;
    std::string text;
    std::uint32_t width, lastRow, startX, startY;
};
void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoadBorder : public Solver, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(LoadBorder, SetsBorderAndStart)
{
    const LoadCase &c = GetParam();
    ASSERT_EQ(LoadText(c.text), 0);
    EXPECT_EQ(border.x, c.width);
    EXPECT_EQ(border.y, c.lastRow);
    EXPECT_EQ(current.x, c.startX);
    EXPECT_EQ(current.y, c.startY);
    EXPECT_EQ(back, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, LoadBorder,
    ::testing::Values(LoadCase{"empty_file", "", 0, 0, 0, 0},
                      LoadCase{"final_line_feed_takes_a_row", "#>#\n", 3, 1, 1, 0},
                      LoadCase{"no_final_line_feed", "#>#", 3, 0, 1, 0},
                      LoadCase{"width_of_last_nonempty_line", "#####\n#>#\n", 3, 2, 1, 1},
                      LoadCase{"blank_lines_keep_width", "#>#\n\n\n", 3, 3, 1, 0},
                      LoadCase{"last_start_wins", "#>>\n>#>\n#>#\n", 3, 3, 1, 2},
                      LoadCase{"no_start_stays_at_origin", "###\n# #\n", 3, 2, 0, 0},
                      LoadCase{"crlf_line_ends", "#####\r\n#>#\r\n", 3, 2, 1, 1},
                      LoadCase{"cr_without_line_feed_is_a_cell", "#>#\r", 4, 0, 1, 0}),
    CaseName<LoadCase>);

TEST_F(Solver, LoaderStoresEachLineAsItIs)
{
    const std::string text("#>\0.\r#\n#\n\n##\n", 13);
    ASSERT_EQ(LoadText(text), 0);
    EXPECT_EQ(Row(0, 7), std::string("#>\0.\r#\0", 7)); /* NUL and inner CR kept */
    EXPECT_EQ(Row(1, 3), std::string("#\0\0", 3));      /* shorter line: rest NUL */
    EXPECT_EQ(Row(2, 3), std::string(3, '\0'));         /* empty line: nothing */
    EXPECT_EQ(Row(3, 3), std::string("##\0", 3));
}

struct SizeCase {
    const char *name;
    std::string text;
    int result;
};
void PrintTo(const SizeCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoadSize : public Solver, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(LoadSize, AcceptsOnlyWhatFitsTheGrid)
{
    EXPECT_EQ(LoadText(GetParam().text), GetParam().result);
}

std::string Lines(std::size_t rows, std::size_t width, const char *end = "\n")
{
    std::string text;
    for (std::size_t i = 0; i < rows; i++)
        text += std::string(width, '#') + end;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Loader, LoadSize,
    ::testing::Values(SizeCase{"full_grid", Lines(MAX, MAX), 0},
                      SizeCase{"full_grid_crlf", Lines(MAX, MAX, "\r\n"), 0},
                      SizeCase{"full_grid_blank_tail", Lines(MAX, MAX) + "\n\n\n", 0},
                      SizeCase{"line_too_long", Lines(1, MAX + 1), -1},
                      SizeCase{"line_too_long_crlf", Lines(1, MAX + 1, "\r\n"), -1},
                      SizeCase{"last_line_too_long", Lines(2, 3) + std::string(MAX + 1, '#'), -1},
                      SizeCase{"megabyte_line", std::string(1 << 20, ' '), -1},
                      SizeCase{"row_past_grid", Lines(MAX + 1, 1), -1},
                      SizeCase{"row_past_grid_after_blanks", Lines(MAX, 1) + "\n\n#", -1}),
    CaseName<SizeCase>);

/* Rows handed to LoadRows, and the file of those lines, each with a line
 * feed, that LoadFrom must load alike. */
struct RowsCase {
    const char *name;
    std::vector<std::string> rows; /* each width bytes */
    std::uint32_t width;
};
void PrintTo(const RowsCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoadRowsAsText : public Solver, public ::testing::WithParamInterface<RowsCase>
{
};

TEST_P(LoadRowsAsText, LoadsWhatTheTextLoads)
{
    const RowsCase &c = GetParam();
    static char rows[MAX][MAX];
    std::memset(rows, 0, sizeof rows);
    std::string text;
    for (std::size_t y = 0; y < c.rows.size(); y++) {
        if (y < MAX)
            std::memcpy(rows[y], c.rows[y].data(), std::min<std::size_t>(c.rows[y].size(), MAX));
        text += c.rows[y] + "\n";
    }
    /* Both loads begin from a state with a trail to empty and marks that a
     * load keeps to the right of a shorter line. */
    auto walked = [] {
        ASSERT_EQ(LoadText("#>  #\n"), 0);
        Step();
        ASSERT_NE(back, nullptr);
    };
    walked();
    std::istringstream in(text);
    const int want = LoadFrom(in);
    static char grid[MAX][MAX];
    std::memcpy(grid, field, sizeof grid);
    const t_pos wantBorder = border;
    const t_pos wantStart = current;

    walked();
    ASSERT_EQ(LoadRows(rows, static_cast<std::uint32_t>(c.rows.size()), c.width), want);
    if (want < 0)
        return; /* the grid may then hold part of it, either way */
    EXPECT_EQ(std::memcmp(grid, field, sizeof grid), 0);
    EXPECT_TRUE(isSame(border, wantBorder));
    EXPECT_TRUE(isSame(current, wantStart));
    EXPECT_EQ(back, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, LoadRowsAsText,
    ::testing::Values(
        RowsCase{"worked_example",
                 {"########", "#> #   #", "#  # # #", "## # # #", "#    # <", "########"},
                 8},
        RowsCase{"no_rows", {}, 5}, RowsCase{"empty_rows", {"", "", ""}, 0},
        RowsCase{"last_start_wins", {"#>>", ">#>", "#>#"}, 3},
        RowsCase{"cr_at_a_row_end_is_a_line_end", {"#>\r", "# \r"}, 3},
        RowsCase{"nul_and_inner_cr_kept", {std::string("#\0\r>", 4)}, 4},
        RowsCase{"full_grid", std::vector<std::string>(MAX, std::string(MAX, '#')), MAX},
        RowsCase{"row_past_grid", std::vector<std::string>(MAX + 1, "#"), 1},
        RowsCase{"row_too_wide", {std::string(MAX + 1, '#')}, MAX + 1}),
    CaseName<RowsCase>);

/* A picture, and the first line of it that FindMisfit must find too wide or too late. */
struct MisfitCase {
    const char *name;
    std::string text;
    t_misfit_kind kind;
    std::uint64_t line; /* from 1; 0 when it fits */
};
void PrintTo(const MisfitCase &c, std::ostream *os)
{
    *os << c.name;
}

class Misfit : public Solver, public ::testing::WithParamInterface<MisfitCase>
{
};

/* FindMisfit names the line the loader stops at, and finds none exactly when the loader loads
 * the picture: the reason a driver gives is the loader's own. */
TEST_P(Misfit, NamesTheLineTheLoaderRefuses)
{
    const MisfitCase &c = GetParam();
    std::istringstream look(c.text);
    const t_misfit misfit = FindMisfit(look);
    EXPECT_EQ(misfit.kind, c.kind);
    EXPECT_EQ(misfit.line, c.line);
    std::istringstream in(c.text);
    EXPECT_EQ(LoadFrom(in), c.kind == MISFIT_NONE ? 0 : -1);
    /* A load in pieces of three bytes finds the same line. */
    Reset();
    t_pieces pieces;
    StartPieces(&pieces);
    for (std::size_t at = 0; at < c.text.size(); at += 3)
        LoadPiece(&pieces, c.text.data() + at, std::min<std::size_t>(3, c.text.size() - at));
    EXPECT_EQ(EndPieces(&pieces), c.kind == MISFIT_NONE ? 0 : -1);
    EXPECT_EQ(pieces.misfit.kind, c.kind);
    EXPECT_EQ(pieces.misfit.line, c.line);
}

static std::string Rows(std::size_t n, const std::string &row)
{
    std::string text;
    for (std::size_t i = 0; i < n; i++)
        text += row;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Loader, Misfit,
    ::testing::Values(
        MisfitCase{"worked_example", WORKED_EXAMPLE, MISFIT_NONE, 0},
        MisfitCase{"empty", "", MISFIT_NONE, 0},
        MisfitCase{"full_grid_then_blank_lines",
                   Rows(MAX, std::string(MAX, '#') + "\r\n") + "\n\n\n", MISFIT_NONE, 0},
        MisfitCase{"first_row_one_too_wide", std::string(MAX + 1, '#') + "\n", MISFIT_WIDE, 1},
        MisfitCase{"wide_row_without_line_feed", "#>\n" + std::string(MAX + 1, '#'), MISFIT_WIDE,
                   2},
        MisfitCase{"row_far_too_wide", "#\n#\n" + std::string(5000, 'x'), MISFIT_WIDE, 3},
        MisfitCase{"cr_not_before_line_feed_counts", std::string(MAX, '#') + "\r", MISFIT_WIDE, 1},
        MisfitCase{"row_past_grid", Rows(MAX + 1, "#\n"), MISFIT_TALL, MAX + 1},
        MisfitCase{"row_past_blank_lines", Rows(MAX, "#\n") + "\n\n#\n", MISFIT_TALL, MAX + 3},
        MisfitCase{"row_past_many_blank_lines", "#>\n" + std::string(5000, '\n') + "\r\n<",
                   MISFIT_TALL, 5003}),
    CaseName<MisfitCase>);

/* A maze file loaded in pieces, and the rows it keeps: the text up to the end of its last
 * non-empty line. Every case is loaded whole, cut in two at every byte (a long one at a
 * hundred places) and a short one a byte at a time, and must load as LoadFrom loads it. */
struct PiecesCase {
    const char *name;
    std::string text;
    std::string rows; /* what the load keeps, when it loads */
};
void PrintTo(const PiecesCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoadPieces : public Solver, public ::testing::WithParamInterface<PiecesCase>
{
};

/* Load text in the pieces that cuts (ascending offsets) make, keeping its rows; returns the
 * result, and the rows kept in *rows. */
int LoadCut(const std::string &text, const std::vector<std::size_t> &cuts, std::string *rows)
{
    Reset();
    t_pieces pieces;
    pieces.keep = true;
    StartPieces(&pieces);
    std::size_t from = 0;
    int rc = 0;
    for (std::size_t cut : cuts) {
        rc = LoadPiece(&pieces, text.data() + from, cut - from);
        from = cut;
    }
    if (rc == 0)
        rc = LoadPiece(&pieces, text.data() + from, text.size() - from);
    /* Blank lines are held only while a row could follow them: a tail of them costs nothing. */
    EXPECT_LE(pieces.blank.size(), 2 * MAX);
    if (rc == 0)
        rc = EndPieces(&pieces);
    *rows = pieces.rows;
    return rc;
}

TEST_P(LoadPieces, LoadsAsLoadFromAndKeepsTheRows)
{
    const PiecesCase &c = GetParam();
    const int want = LoadText(c.text);
    static char grid[MAX][MAX];
    std::memcpy(grid, field, sizeof grid);
    const t_pos wantBorder = border;
    const t_pos wantStart = current;

    /* Cut at every byte of a short text, at a hundred or so places of a long one. */
    const bool isShort = c.text.size() < 4096;
    std::vector<std::vector<std::size_t>> cuts = {{}};
    for (std::size_t i = 0; i <= c.text.size(); i += isShort ? 1 : c.text.size() / 97)
        cuts.push_back({i});
    if (isShort) {
        cuts.emplace_back();
        for (std::size_t i = 1; i < c.text.size(); i++)
            cuts.back().push_back(i);
    }
    for (const std::vector<std::size_t> &cut : cuts) {
        const std::string at = cut.empty() ? "whole" : "cut at " + std::to_string(cut[0]);
        std::string rows;
        ASSERT_EQ(LoadCut(c.text, cut, &rows), want) << at;
        if (want < 0)
            continue;
        EXPECT_EQ(std::memcmp(grid, field, sizeof grid), 0) << at;
        EXPECT_TRUE(isSame(border, wantBorder)) << at;
        EXPECT_TRUE(isSame(current, wantStart)) << at;
        EXPECT_EQ(back, nullptr);
        EXPECT_EQ(rows, c.rows) << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loader, LoadPieces,
    ::testing::Values(
        PiecesCase{"worked_example", WORKED_EXAMPLE, WORKED_EXAMPLE},
        PiecesCase{"empty_file", "", ""}, PiecesCase{"blank_lines_only", "\n\r\n\n", ""},
        PiecesCase{"no_final_line_feed", "#>#\n# <", "#>#\n# <"},
        PiecesCase{"blank_tail_left_out", "#>#\n\n# <\r\n\r\n\n\n", "#>#\n\n# <\r\n"},
        PiecesCase{"cr_alone_ends_no_line", "#>\r#\r\r\n\r", "#>\r#\r\r\n\r"},
        PiecesCase{"nul_bytes_are_a_row", std::string("#>\n\0\0\n\n", 7),
                   std::string("#>\n\0\0\n", 6)},
        PiecesCase{"row_and_cr_fit", std::string(MAX, '#') + "\r\n",
                   std::string(MAX, '#') + "\r\n"},
        PiecesCase{"row_and_cr_at_the_end_too_long", std::string(MAX, '#') + "\r", ""},
        PiecesCase{"line_too_long", std::string(MAX + 1, '#') + "\n", ""},
        PiecesCase{"line_too_long_crlf", std::string(MAX + 1, '#') + "\r\n", ""},
        PiecesCase{"megabyte_line", std::string(1 << 20, ' '), ""},
        PiecesCase{"full_grid_blank_tail", Lines(MAX, MAX) + std::string(3000, '\n'),
                   Lines(MAX, MAX)},
        PiecesCase{"row_past_grid_after_blanks", Lines(MAX, 1) + "\n\n#", ""},
        PiecesCase{"row_past_grid_after_many_blanks", "#>\n" + std::string(5000, '\n') + "<", ""}),
    CaseName<PiecesCase>);

/* A stream buffer that hands out some text, then fails as a disk would. */
class FailingBuf : public std::streambuf
{
  public:
    explicit FailingBuf(std::string text) : text_(std::move(text))
    {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

  private:
    std::string text_;
};

TEST_F(Solver, LoaderFailsOnReadError)
{
    FailingBuf buf("#>#\n# ");
    std::istream in(&buf);
    EXPECT_EQ(LoadFrom(in), -1);
}

/* A stream buffer that hands out a head, then count line feeds made on the
 * fly a block at a time, then a tail: millions of blank lines, cheaply. */
class BlankLinesBuf : public std::streambuf
{
  public:
    BlankLinesBuf(std::string head, std::uint64_t count, std::string tail)
        : head_(std::move(head)), tail_(std::move(tail)), left_(count), blanks_(8192, '\n')
    {
        setg(head_.data(), head_.data(), head_.data() + head_.size());
    }

  protected:
    int_type underflow() override
    {
        if (left_ > 0) {
            const std::uint64_t n = std::min<std::uint64_t>(left_, blanks_.size());
            left_ -= n;
            setg(blanks_.data(), blanks_.data(), blanks_.data() + n);
        } else if (!tailDone_) {
            tailDone_ = true;
            setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
        } else {
            return traits_type::eof();
        }
        return gptr() == egptr() ? underflow() : traits_type::to_int_type(*gptr());
    }

  private:
    std::string head_, tail_;
    std::uint64_t left_;
    std::string blanks_;
    bool tailDone_ = false;
};

/* Blank lines past the grid are counted only up to MAX, so no number of
 * them can wrap the row count back into the grid: the result of the load
 * and of the search stays that of the maze alone, and a non-empty line after
 * them is still too far. */
TEST_F(Solver, BlankLinesPastTheGridDoNotWrapTheRowCount)
{
    const std::uint64_t blanks = 5000000;
    BlankLinesBuf tail(WORKED_EXAMPLE, blanks, "");
    std::istream in(&tail);
    ASSERT_EQ(LoadFrom(in), 0);
    EXPECT_EQ(border.y, MAX);
    EXPECT_EQ(Solve(), 16);

    Reset();
    BlankLinesBuf late(WORKED_EXAMPLE, blanks, "#");
    std::istream lateIn(&late);
    EXPECT_EQ(LoadFrom(lateIn), -1);
}

TEST_F(Solver, LoadOfFolderFails)
{
    EXPECT_EQ(Load(MAZES_DIR), -1);
}

TEST_F(Solver, LoadOfMissingFileChangesNothing)
{
    ASSERT_EQ(LoadText(WORKED_EXAMPLE), 0);
    Step();
    char before[MAX][MAX];
    std::memcpy(before, field, sizeof field);
    const t_item *top = back;

    EXPECT_EQ(Load(MAZES_DIR "/no such file.txt"), -1);
    EXPECT_EQ(std::memcmp(before, field, sizeof field), 0);
    EXPECT_EQ(border.x, 8u);
    EXPECT_EQ(border.y, 6u);
    EXPECT_EQ(current.x, 2u);
    EXPECT_EQ(back, top);
}

TEST_F(Solver, LoadReadsFixtureFile)
{
    ASSERT_EQ(Load(MAZES_DIR "/worked_example_crlf.txt"), 0);
    EXPECT_EQ(Row(1, 8), "#> #   #");
    EXPECT_EQ(border.x, 8u);
    EXPECT_EQ(border.y, 6u);
}

/* ---- search ---- */

TEST_F(Solver, WorkedExample)
{
    ASSERT_EQ(LoadText(WORKED_EXAMPLE), 0);
    EXPECT_EQ(Solve(), 16);
    const char *marked[] = {"########", "#**#***#", "##*#*#*#", "##*#*#*#", "##***# <", "########"};
    for (std::uint32_t y = 0; y < 6; y++)
        EXPECT_EQ(Row(y, 8), marked[y]) << "row " << y;
    EXPECT_EQ(current.x, 6u);
    EXPECT_EQ(current.y, 4u);
    const Cells route = {{6, 3}, {6, 2}, {6, 1}, {5, 1}, {4, 1}, {4, 2}, {4, 3},
                         {4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {1, 1}};
    EXPECT_EQ(Trail(), route);
}

struct StepCase {
    const char *name;
    const char *maze;
    std::uint32_t toX, toY;
};
void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.name;
}

class StepMove : public Solver, public ::testing::WithParamInterface<StepCase>
{
};

/* One Step from the start: marks it, and either moves on with the start on
 * the trail or stays with the push undone. */
TEST_P(StepMove, TakesFirstFreeNeighbourItsBoundTestAllows)
{
    ASSERT_EQ(LoadText(GetParam().maze), 0);
    const t_pos start = current;
    Step();
    EXPECT_EQ(field[start.y][start.x], CH_STEP);
    EXPECT_EQ(current.x, GetParam().toX);
    EXPECT_EQ(current.y, GetParam().toY);
    if (current.x == start.x && current.y == start.y)
        EXPECT_EQ(back, nullptr);
    else
        EXPECT_EQ(Trail(), (Cells{{start.x, start.y}}));
}

INSTANTIATE_TEST_SUITE_P(Search, StepMove,
                         ::testing::Values(
                             /* left before up before right before down; only " " is free */
                             StepCase{"left_first", "#####\n## ##\n# > #\n## ##\n#####\n", 1, 2},
                             StepCase{"then_up", "#####\n## ##\n##> #\n## ##\n#####\n", 2, 1},
                             StepCase{"then_right", "#####\n#####\n##> #\n## ##\n#####\n", 3, 2},
                             StepCase{"then_down", "#####\n#####\n##>##\n## ##\n#####\n", 2, 3},
                             StepCase{"only_free_counts", "#####\n##>##\n#<>*#\n##.##\n#####\n", 2,
                                      2},
                             /* left and up never end in column 0 or row 0 */
                             StepCase{"not_left_into_column_0", " >#\n###\n", 1, 0},
                             StepCase{"not_up_into_row_0", "# #\n#>#\n###\n", 1, 1},
                             /* right and down may end in column border.x and row border.y */
                             StepCase{"right_into_column_border_x", "##> \n###\n", 3, 0},
                             StepCase{"down_into_row_border_y", "#>#\n# #", 1, 1},
                             /* a start in column 0 may move along it */
                             StepCase{"up_along_column_0", "##\n #\n>#\n##\n", 0, 1}),
                         CaseName<StepCase>);

struct BlockCase {
    const char *name;
    const char *maze;
    bool blocked;
};
void PrintTo(const BlockCase &c, std::ostream *os)
{
    *os << c.name;
}

class Block : public Solver, public ::testing::WithParamInterface<BlockCase>
{
};

/* isBlock after the start's first Step, which finds no cell to enter. */
TEST_P(Block, CountsOnlyEnterableFreeCellsAndAnyFinish)
{
    ASSERT_EQ(LoadText(GetParam().maze), 0);
    const t_pos start = current;
    Step();
    ASSERT_EQ(current.x, start.x);
    ASSERT_EQ(current.y, start.y);
    EXPECT_EQ(isBlock(), GetParam().blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Search, Block,
    ::testing::Values(BlockCase{"walls_all_round", "###\n#>#\n###\n", true},
                      BlockCase{"free_cell_in_column_0", "###\n >#\n###\n", true},
                      BlockCase{"free_cell_in_row_0", "# #\n#>#\n###\n", true},
                      BlockCase{"free_cell_right_of_border", "##> \n###\n##\n", true},
                      BlockCase{"finish_in_column_0", "###\n<>#\n###\n", false},
                      BlockCase{"finish_in_row_0", "#<#\n#>#\n###\n", false}),
    CaseName<BlockCase>);

TEST_F(Solver, NeighboursOutsideGridReadAsNul)
{
    /* Start on the right edge of a full-width row: the cell right of it lies
     * outside the grid and must not read as the next row's first cell. */
    std::string text = std::string(MAX - 1, '#') + ">\n<\n";
    ASSERT_EQ(LoadText(text), 0);
    EXPECT_TRUE(isFinish());

    /* Start in the corner of the last row, with the finish far away. */
    text = Lines(MAX - 1, MAX) + std::string(MAX - 1, '#') + ">";
    ASSERT_EQ(LoadText(text), 0);
    ASSERT_EQ(current.y, MAX - 1);
    EXPECT_TRUE(isFinish());
    EXPECT_EQ(Solve(), -1);

    /* The corner (0, 0) with nothing loaded. */
    Reset();
    EXPECT_EQ(Solve(), -1);
    EXPECT_EQ(field[0][0], CH_STEP);
}

TEST_F(Solver, StepBackWallsOffAndReturns)
{
    ASSERT_EQ(LoadText("####\n#> #\n####\n"), 0);
    Step(); /* to (2, 1), a dead end */
    ASSERT_TRUE(isBlock());
    EXPECT_EQ(StepBack(), 0);
    EXPECT_EQ(Row(1, 4), "#*##");
    EXPECT_EQ(current.x, 1u);
    EXPECT_EQ(back, nullptr); /* backing into the start pops its node */

    /* Nowhere left to go: nothing changes. */
    Step();
    ASSERT_TRUE(isBlock());
    EXPECT_EQ(StepBack(), -1);
    EXPECT_EQ(Row(1, 4), "#*##");
    EXPECT_EQ(current.x, 1u);
    EXPECT_EQ(back, nullptr);
}

TEST_F(Solver, FinishBesideStartIsSeenOnlyAfterFirstPass)
{
    ASSERT_EQ(LoadText("######\n#<>  #\n######\n"), 0);
    EXPECT_EQ(Solve(), 3); /* out to (4, 1) and back */
    EXPECT_EQ(Row(1, 6), "#<*###");
    EXPECT_EQ(current.x, 2u);
    EXPECT_EQ(back, nullptr);
}

TEST_F(Solver, SearchEndsOnRandomMazes)
{
    std::mt19937 engine(20261220); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    auto rng = [&engine]() { return static_cast<std::uint32_t>(engine()); };
    const char cells[] = "  #  #<>\r.";
    for (int i = 0; i < 400; i++) {
        const std::uint32_t rows = 1 + rng() % MAX;
        const std::uint32_t cols = 1 + rng() % MAX;
        std::string text;
        for (std::uint32_t y = 0; y < rows; y++) {
            const std::uint32_t len = rng() % 8 == 0 ? rng() % cols : cols;
            for (std::uint32_t x = 0; x < len; x++)
                text += cells[rng() % (sizeof cells - 1)];
            text += '\n';
        }
        ASSERT_EQ(LoadText(text), 0) << text;
        EXPECT_NE(Solve(), -2) << "no end on maze " << i << ":\n" << text;
    }
}

/* ---- the state: a thread's own, and cleared by Reset ---- */

/* Load text and solve it: the route file, or "none" when it has no route. */
std::string SolveText(const std::string &text)
{
    if (LoadText(text) != 0 || Solve() < 0)
        return "none";
    std::ostringstream out;
    SaveTo(out);
    return out.str();
}

TEST_F(Solver, EachThreadSolvesInAStateOfItsOwn)
{
    std::mt19937 engine(20270105); // NOLINT(cert-msc32-c,cert-msc51-cpp): same mazes every run
    std::vector<std::string> mazes(24);
    std::vector<std::string> alone(mazes.size());
    for (std::size_t i = 0; i < mazes.size(); i++) {
        mazes[i] = RandomMaze(engine, 25 + static_cast<int>(i % 3) * 10);
        alone[i] = SolveText(mazes[i]);
    }
    /* Four threads, each solving every maze from a different one on, all at once. */
    std::vector<std::vector<std::string>> routes(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < routes.size(); t++)
        threads.emplace_back([t, &mazes, &routes]() {
            routes[t].resize(mazes.size());
            for (std::size_t k = 0; k < mazes.size(); k++)
                routes[t][k] = SolveText(mazes[(k + t * 5) % mazes.size()]);
        });
    for (std::thread &thread : threads)
        thread.join();
    for (std::size_t t = 0; t < routes.size(); t++)
        for (std::size_t k = 0; k < mazes.size(); k++)
            EXPECT_EQ(routes[t][k], alone[(k + t * 5) % mazes.size()]) << "thread " << t;
}

TEST_F(Solver, ResetClearsEveryRowALoadStoredIn)
{
    static char zero[MAX][MAX]; /* 16 KiB: not on the stack */
    /* A tall maze, then a short one over it, then one that fails part of the way down. */
    for (const std::uint32_t rows : {MAX, 3U}) {
        std::string text;
        for (std::uint32_t y = 0; y < rows; y++)
            text += std::string(MAX, y == 1 ? '>' : '#') + "\n";
        std::istringstream in(text);
        ASSERT_EQ(LoadFrom(in), 0);
    }
    Reset();
    EXPECT_EQ(std::memcmp(field, zero, sizeof field), 0);
    std::istringstream tooWide(std::string(5, '#') + "\n" + std::string(MAX + 1, '#') + "\n");
    ASSERT_EQ(LoadFrom(tooWide), -1);
    ASSERT_EQ(Solve(), -1);
    Reset();
    EXPECT_EQ(std::memcmp(field, zero, sizeof field), 0);
    EXPECT_EQ(back, nullptr);
    /* A maze of blank lines: the search marks (0, 0), which no row stored holds. */
    ASSERT_EQ(LoadText("\n\n"), 0);
    Step();
    ASSERT_EQ(field[0][0], CH_STEP);
    Reset();
    EXPECT_EQ(std::memcmp(field, zero, sizeof field), 0);
}

/* ---- route writer ---- */

TEST_F(Solver, SaveWritesTrailTopFirstAndKeepsStart)
{
    ASSERT_EQ(LoadText(WORKED_EXAMPLE), 0);
    ASSERT_GT(Solve(), 0);
    std::ostringstream out;
    EXPECT_EQ(SaveTo(out), 0);
    EXPECT_EQ(out.str(), "3 6\n2 6\n1 6\n1 5\n1 4\n2 4\n3 4\n4 4\n4 3\n4 2\n3 2\n2 2\n1 2\n");
    EXPECT_EQ(Trail(), (Cells{{1, 1}}));
}

TEST_F(Solver, SaveOfShortTrailWritesNothing)
{
    for (const char *maze : {"#<>#\n", "#> <#\n"}) { /* trail of 0, then 1 */
        ASSERT_EQ(LoadText(maze), 0);
        ASSERT_GT(Solve(), 0);
        std::ostringstream out;
        EXPECT_EQ(SaveTo(out), 0);
        EXPECT_EQ(out.str(), "") << maze;
    }
}

TEST_F(Solver, SaveWritesLongRouteAcrossBuffers)
{
    /* The open 128 by 128 room: the search snakes along rows 1 to 125 and
     * stops on entering row 126 beside the finish below it. */
    Reset();
    ASSERT_EQ(Load(OPEN_ROOM), 0);
    ASSERT_GT(Solve(), 0);

    std::vector<std::string> lines;
    for (std::uint32_t y = 1; y <= MAX - 3; y++)
        for (std::uint32_t i = 1; i <= MAX - 2; i++) {
            const std::uint32_t x = y % 2 == 1 ? i : MAX - 1 - i;
            lines.push_back(std::to_string(y) + " " + std::to_string(x) + "\n");
        }
    std::string want;
    for (auto it = lines.rbegin(); it + 1 != lines.rend(); ++it) /* not the start */
        want += *it;

    std::ostringstream out;
    EXPECT_EQ(SaveTo(out), 0);
    EXPECT_EQ(out.str(), want);
    EXPECT_EQ(lines.size() - 1, 15749u);
}

TEST_F(Solver, SaveReportsWriteError)
{
    ASSERT_EQ(LoadText(WORKED_EXAMPLE), 0);
    ASSERT_GT(Solve(), 0);
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(SaveTo(out), -1);
}

TEST_F(Solver, SaveThatCannotOpenKeepsTrail)
{
    ASSERT_EQ(LoadText(WORKED_EXAMPLE), 0);
    ASSERT_GT(Solve(), 0);
    const auto before = Trail();
    EXPECT_EQ(Save(MAZES_DIR), -1);
    EXPECT_EQ(Trail(), before);
}

/* ---- the digit writer ---- */

/* The digits of n from PutDigits: the bytes up to the end it returns, none past it. */
template <typename T> std::string DigitsOf(T n)
{
    char buf[DIGITS_MAX + 1];
    std::memset(buf, '?', sizeof buf);
    const char *end = PutDigits(buf, n);
    EXPECT_EQ(*end, '?') << n; /* nothing written past the end */
    return std::string(buf, static_cast<std::size_t>(end - buf));
}

TEST(Digits, WritesEveryWidthUpToItsLargestNumber)
{
    /* The bounds of each count of digits, and each width's largest number: its buffer holds
     * just that many. */
    for (const std::uint32_t n :
         {0u, 7u, 9u, 10u, 99u, 100u, 65536u, 999999999u, 1000000000u, UINT32_MAX})
        EXPECT_EQ(DigitsOf(n), std::to_string(n));
    for (const std::uint64_t n :
         {std::uint64_t{0}, std::uint64_t{UINT32_MAX} + 1, std::uint64_t{9999999999999999999u},
          std::uint64_t{10000000000000000000u}, std::uint64_t{UINT64_MAX}})
        EXPECT_EQ(DigitsOf(n), std::to_string(n));
    EXPECT_EQ(DigitsOf(UINT64_MAX).size(), std::size_t{DIGITS_MAX});
}

} // namespace

/* editor_tests.cpp -- the page's editor without a page: sequences of clicks,
 * drags, keys and undos, each case a row of the table with the maze text it
 * ends in and the steps it leaves to undo; the text as a file holds it (its
 * line ends, its short lines); the bound on the steps kept. */

#include "page.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace
{

const char SMALL[] = "######\n"
                     "#>   #\n"
                     "# ## #\n"
                     "#   <#\n"
                     "######\n";

t_pos At(std::uint32_t x, std::uint32_t y)
{
    t_pos p;
    p.x = x;
    p.y = y;
    return p;
}

/* Run the inputs, ";" apart, on an editor with SMALL open: "c X Y" a click, "d X Y X Y ..."
 * a drag through those cells, "w X Y" the wall key, "s X Y" and "f X Y" the keys that put the
 * start and the finish, "u" and "r" undo and redo, "o TEXT" a maze opened (its "|" a line
 * feed, "_" a space). Returns what each input changed, as "1" and "0". */
std::string Give(t_editor *editor, const std::string &inputs)
{
    EXPECT_TRUE(OpenMaze(editor, SMALL));
    std::string changed;
    std::istringstream steps(inputs);
    std::string step;
    while (std::getline(steps, step, ';')) {
        std::istringstream words(step);
        std::string kind;
        words >> kind;
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        bool did = false;
        if (kind == "c" || kind == "d") {
            words >> x >> y;
            did = StartStroke(editor, At(x, y));
            while (words >> x >> y)
                did = StrokeTo(editor, At(x, y)) || did;
            EndStroke(editor);
        } else if (kind == "w" || kind == "s" || kind == "f") {
            words >> x >> y;
            did = kind == "w"   ? ToggleWall(editor, At(x, y))
                  : kind == "s" ? PlaceStart(editor, At(x, y))
                                : PlaceFinish(editor, At(x, y));
        } else if (kind == "u") {
            did = UndoEdit(editor);
        } else if (kind == "r") {
            did = RedoEdit(editor);
        } else if (kind == "o") {
            std::string text;
            words >> text;
            for (char &c : text)
                c = c == '|' ? '\n' : c == '_' ? ' ' : c;
            did = OpenMaze(editor, text);
        }
        changed += did ? '1' : '0';
    }
    return changed;
}

struct EditCase {
    const char *name;
    const char *inputs;
    const char *changed; /* what each input changed */
    const char *text;    /* the maze then */
    std::size_t undo;    /* the steps left to undo */
};
void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.name;
}

class Edits : public ::testing::TestWithParam<EditCase>
{
  protected:
    void TearDown() override { Reset(); }
};

TEST_P(Edits, EndInTheMazeTheyDraw)
{
    const EditCase &c = GetParam();
    t_editor editor;
    EXPECT_EQ(Give(&editor, c.inputs), c.changed);
    EXPECT_EQ(editor.text, c.text);
    EXPECT_EQ(editor.undo.size(), c.undo);
    /* A step that changed the maze last leaves it loaded in the solver's state, so that the
     * page's replays of it need not load it again. */
    const std::string changed = c.changed;
    if (!changed.empty() && changed.back() == '1') {
        EXPECT_TRUE(isHeldAsLoaded(editor.maze));
    }
    /* The maze as loaded is the text's. */
    t_loaded maze;
    ASSERT_EQ(LoadMazeText(editor.text.data(), editor.text.size(), &maze), 0);
    EXPECT_EQ(std::memcmp(maze.grid, editor.maze.grid, sizeof maze.grid), 0);
    EXPECT_TRUE(isSame(maze.start, editor.maze.start));
}

INSTANTIATE_TEST_SUITE_P(
    Editor, Edits,
    ::testing::Values(
        EditCase{"click_draws_a_wall", "c 2 1", "1", "######\n#>#  #\n# ## #\n#   <#\n######\n", 1},
        EditCase{"click_wipes_a_wall", "c 2 2", "1", "######\n#>   #\n#  # #\n#   <#\n######\n", 1},
        EditCase{"a_drag_is_one_step", "d 2 1 3 1 4 1", "1",
                 "######\n#>####\n# ## #\n#   <#\n######\n", 1},
        EditCase{"a_drag_draws_as_its_first_cell_did", "d 2 1 2 2 3 2 3 1", "1",
                 "######\n#>## #\n# ## #\n#   <#\n######\n", 1},
        EditCase{"a_drag_of_walls_leaves_the_ends", "d 1 2 1 1 2 1; d 3 3 4 3 4 2", "11",
                 "######\n#>#  #\n######\n#  #<#\n######\n", 2},
        EditCase{"a_click_on_an_end_changes_nothing", "c 1 1; c 4 3", "00", SMALL, 0},
        EditCase{"the_start_dragged_over_free_cells", "d 1 1 2 1 3 1", "1",
                 "######\n#  > #\n# ## #\n#   <#\n######\n", 1},
        EditCase{"the_start_stops_at_a_wall_and_goes_on", "d 1 1 1 2 0 2 1 3", "1",
                 "######\n#    #\n# ## #\n#>  <#\n######\n", 1},
        EditCase{"the_start_is_not_dropped_on_the_finish", "d 1 1 1 2 1 3 2 3 3 3 4 3", "1",
                 "######\n#    #\n# ## #\n#  ><#\n######\n", 1},
        EditCase{"the_finish_dragged", "d 4 3 4 2 4 1", "1",
                 "######\n#>  <#\n# ## #\n#    #\n######\n", 1},
        EditCase{"the_finish_is_not_dropped_on_the_start", "d 4 3 4 2 4 1 3 1 2 1 1 1", "1",
                 "######\n#><  #\n# ## #\n#    #\n######\n", 1},
        EditCase{"the_wall_key_leaves_the_ends", "w 1 1; w 4 3; w 1 3", "001",
                 "######\n#>   #\n# ## #\n##  <#\n######\n", 1},
        EditCase{"the_start_key_on_a_free_cell_only", "s 0 0; s 4 3; s 2 3", "001",
                 "######\n#    #\n# ## #\n# > <#\n######\n", 1},
        EditCase{"the_finish_key_moves_the_nearest", "o #>_<_<#|; f 6 0; f 2 0", "101", "#><  <#\n",
                 2},
        EditCase{"the_finish_key_moves_the_nearest_free", "o #>_<__<#|; f 5 0", "11", "#> < < #\n",
                 2},
        EditCase{"a_finish_key_without_a_finish_adds_one", "o #>__#|; f 3 0", "11", "#> <#\n", 2},
        EditCase{"a_start_key_takes_every_other_start", "o #>_>_#|; s 4 0", "11", "#   >#\n", 2},
        EditCase{"undo_and_redo", "c 2 1; c 3 1; u; u; u; r", "111101",
                 "######\n#>#  #\n# ## #\n#   <#\n######\n", 1},
        EditCase{"an_edit_forgets_what_was_undone", "c 2 1; u; c 3 1; r", "1110",
                 "######\n#> # #\n# ## #\n#   <#\n######\n", 1},
        EditCase{"an_open_is_a_step", "c 2 1; o #><#|; u", "111",
                 "######\n#>#  #\n# ## #\n#   <#\n######\n", 1},
        EditCase{"a_maze_that_does_not_load_is_not_opened",
                 "o ###################################################################"
                 "##############################################################|",
                 "0", SMALL, 0}),
    CaseName<EditCase>);

/* A file's bytes stay as they are around an edit: CR LF ends, and a short line lengthened up
 * to the cell with the NULs it never had. */
TEST(Editor, KeepsTheFileAsItIs)
{
    t_editor editor;
    ASSERT_TRUE(OpenMaze(&editor, "#####\r\n#> <#\r\n#\r\n#####\r\n"));
    EXPECT_TRUE(ToggleWall(&editor, At(2, 1)));
    EXPECT_EQ(editor.text, "#####\r\n#>#<#\r\n#\r\n#####\r\n");
    EXPECT_TRUE(ToggleWall(&editor, At(3, 2)));
    EXPECT_EQ(editor.text, std::string("#####\r\n#>#<#\r\n#\0\0#\r\n#####\r\n", 27));
    EXPECT_EQ(editor.maze.grid[2][1], '\0');
    EXPECT_EQ(editor.maze.grid[2][3], CH_BLOCK);
    Reset();
}

/* The steps kept to undo are bounded: the oldest go. */
TEST(Editor, KeepsTheLastStepsOnly)
{
    t_editor editor;
    ASSERT_TRUE(OpenMaze(&editor, SMALL));
    for (int i = 0; i < 1000; i++)
        ASSERT_TRUE(ToggleWall(&editor, At(2, 1)));
    EXPECT_EQ(editor.undo.size(), 256u);
    std::size_t undone = 0;
    while (UndoEdit(&editor))
        undone++;
    EXPECT_EQ(undone, 256u);
    EXPECT_EQ(editor.text, SMALL); /* an even number of toggles back */
    Reset();
}

} // namespace

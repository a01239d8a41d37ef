/* jsonl.cpp -- a maze as one line of a data set (JSON Lines): its seed,
 * algorithm and size, its rows as -o writes them, its solution as
 * --solution writes it, and its figures as labirint-view --stats --json
 * prints them (that very writer, DrawJson). */

#include "gen.h"

void MeasureGenerated(const t_maze &maze, const t_guard &guard, t_figures *f)
{
    t_figures solver;
    RunSolverOn(maze, guard, &solver);
    /* The loaded grid is the maze's own, its start the maze's, its width the maze's. */
    MeasureMaze(maze.grid, maze.start, maze.width, f);
    f->dfs = solver.dfs;
    f->walledOff = solver.walledOff;
    JudgeSearches(f);
}

std::string JsonString(const std::string &text)
{
    static const char HEX[] = "0123456789abcdef";
    std::string s = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20) {
            s += "\\u00";
            s += HEX[u >> 4];
            s += HEX[u & 15];
        } else {
            s += c;
        }
    }
    return s + "\"";
}

std::string JsonLine(const t_options &options, const t_maze &maze, const t_guard &guard)
{
    std::string s = "{\"seed\": " + std::to_string(options.seed) +
                    ", \"algorithm\": " + JsonString(ALGORITHMS[options.algorithm].name) +
                    ", \"size\": [" + std::to_string(maze.width) + ", " +
                    std::to_string(maze.height) + "], \"maze\": [";
    for (std::uint32_t y = 0; y < maze.height; y++)
        s += (y > 0 ? ", " : "") + JsonString(std::string(maze.grid[y], maze.width));
    s += "], \"solution\": [";
    t_figures f;
    MeasureGenerated(maze, guard, &f);
    /* The breadth-first search's route is SolutionCells's: the same search of the same grid. */
    const std::vector<t_pos> &cells = f.bfs.cells;
    for (std::size_t i = 0; i < cells.size(); i++)
        s += (i > 0 ? ", [" : "[") + std::to_string(cells[i].y) + ", " +
             std::to_string(cells[i].x) + "]";
    std::string figures = DrawJson(f);
    figures.pop_back(); /* its LF: the line's own ends the line */
    return s + "], \"figures\": " + figures + "}\n";
}

/* testing.h -- helpers that the unit tests of every program share. */

#ifndef TESTING_H
#define TESTING_H

#include "grid.h"
#include "labirint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

/* The maze LoadText loaded last, copied as loaded, as the programs copy it. */
inline t_loaded &Loaded()
{
    static t_loaded maze; /* 16 KiB of grid: not on the stack */
    return maze;
}

/* Reset the solver and load text as a maze, copied into Loaded() when it
 * loads; returns LoadFrom's result. */
inline int LoadText(const std::string &text)
{
    Reset();
    std::istringstream in(text);
    const int rc = LoadFrom(in);
    if (rc == 0)
        CopyLoaded(&Loaded());
    return rc;
}

/* Run the driver's loop. Returns the number of passes, -1 when the search
 * had nowhere left to go, or -2 when it ran past limit passes. */
inline int Solve(std::size_t limit = 4 * CELLS)
{
    const t_run run = RunSolver(limit);
    return run.status < 0 ? run.status : static_cast<int>(run.passes);
}

/* A random maze of up to size by size cells: a walled rectangle, inner
 * cells walls with probability density/100 (and with dots, one in a
 * hundred some other byte, "."), a start and a finish somewhere inside. */
inline std::string RandomMaze(std::mt19937 &engine, int density, std::uint32_t size = MAX,
                              bool dots = false)
{
    auto rng = [&engine](std::uint32_t n) { return static_cast<std::uint32_t>(engine() % n); };
    const std::uint32_t rows = 3 + rng(size - 2);
    const std::uint32_t cols = 3 + rng(size - 2);
    std::vector<std::string> grid(rows, std::string(cols, '#'));
    for (std::uint32_t y = 1; y + 1 < rows; y++)
        for (std::uint32_t x = 1; x + 1 < cols; x++) {
            const std::uint32_t r = rng(100);
            grid[y][x] = r < static_cast<std::uint32_t>(density) ? '#'
                         : (dots && r == 99)                     ? '.'
                                                                 : ' ';
        }
    grid[1 + rng(rows - 2)][1 + rng(cols - 2)] = CH_START;
    grid[1 + rng(rows - 2)][1 + rng(cols - 2)] = CH_FINISH;
    std::string text;
    for (const std::string &row : grid)
        text += row + "\n";
    return text;
}

/* Names a parameterised case after its name field; each case type also has
 * a PrintTo that prints just the name. */
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case> &test)
{
    return test.param.name;
}

#endif

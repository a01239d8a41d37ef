/* labirint.h -- maze solver: the grid, the search steps and the two files. */

#ifndef LABIRINT_H
#define LABIRINT_H

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

constexpr std::uint32_t MAX = 128; /* rows and columns of the grid */

constexpr char CH_START = '>';  /* where the search begins */
constexpr char CH_FINISH = '<'; /* where it ends; never entered */
constexpr char CH_BLOCK = '#';  /* wall, or a dead end walled off */
constexpr char CH_FREE = ' ';   /* a cell the search may enter */
constexpr char CH_STEP = '*';   /* a cell the search has stepped out of */

/* A cell position, counted from 0 at the top-left corner. */
struct t_pos {
    std::uint32_t x; /* column */
    std::uint32_t y; /* row */
    t_pos() : x(0), y(0) {}
};

/* One node of the trail, the stack of cells the route has walked. */
struct t_item {
    t_pos pos;
    t_item *next; /* the node below; set by the push */
    t_item() : next(nullptr) {}
};

/* The solver's state, zero at start. Only the solver writes it; the tests
 * and the fuzz harness read it. */
extern char field[MAX][MAX]; /* field[y][x] is the cell at (x, y) */
extern t_pos border;         /* width, and index of the last row loaded (at most MAX) */
extern t_pos current;        /* the cell the search stands on */
extern t_item *back;         /* top of the trail, or nullptr */

int Load(std::string name);
int Save(std::string name);
int Step();
bool isBlock();
int StepBack();
bool isFinish();

char cellAt(std::uint32_t x, std::uint32_t y); /* NUL outside the grid */

int LoadFrom(std::istream &in);
int SaveTo(std::ostream &out);
void Reset();

/* File names are UTF-8 strings on Windows and bytes as given elsewhere;
 * the programs' entry point is wmain on Windows, main elsewhere. */
std::filesystem::path PathOf(const std::string &name);
#ifdef _WIN32
std::vector<std::string> ArgsOf(int argc, wchar_t *argv[]);
#else
std::vector<std::string> ArgsOf(int argc, char *argv[]);
#endif

#endif

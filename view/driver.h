/* driver.h -- labirint-view's driver: its options, the steps every form
 * shares (load, guard the SVG, deliver), the forms and the terminal player.
 * Everything here does I/O; the logic it calls is the library in view.h. */

#ifndef DRIVER_H
#define DRIVER_H

#include "cli.h"
#include "view.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/* labirint-view's options, in the order of VIEW_OPTIONS and of t_args's given and values. */
enum : std::size_t {
    V_SVG,     /* --svg FILE */
    V_STATS,   /* --stats */
    V_JSON,    /* --json */
    V_REPLAY,  /* --replay */
    V_PLAY,    /* --play */
    V_PASS,    /* --pass N */
    V_PASS_MS, /* --pass-ms MS */
    V_SEARCH,  /* --search NAME, a row of SEARCH_TABLE */
    V_LOOP,    /* --loop */
    V_PNG,     /* --png FILE */
    V_CELL,    /* --cell PX */
    V_GIF,     /* --gif FILE */
    V_PUZZLE,  /* --puzzle */
    V_OPTIONS  /* how many */
};

/* The options' names and values, by V_. */
extern const t_option VIEW_OPTIONS[V_OPTIONS];

/* ---- what every form does (driver.cpp) ---- */

/* Return whether a file name stands for standard input or output ("-"). */
bool isDashName(const std::string &name);
/* Load the named maze, "-" standard input, with the solver's loader and copy it into *loaded:
 * 0, or 2 with a diagnostic. */
int LoadMaze(const std::string &maze, t_loaded *loaded);
/* A picture the command line asks for: its option, the file's name, the format's writer. */
struct t_output {
    std::size_t option; /* V_SVG, V_PNG, V_GIF */
    std::string name;
    const t_writer *writer;
};

/* The pictures asked for (--svg, --png) and the side of a cell (--cell, 0: by the maze). */
struct t_outputs {
    std::vector<t_output> list;
    std::uint32_t cell = 0;
};

/* Read the pictures the command line asks for into *outputs, and refuse two on one stream or
 * one file, a --cell out of its range or without a picture, a --gif of a form that does not
 * animate (animated false): false after a diagnostic. */
bool ReadOutputs(const t_args &args, t_outputs *outputs, bool animated = false);
/* Return true, with a diagnostic, when a picture would replace an input: the maze file, or a
 * file of inputs, what named says it is. */
bool isOutputOverInput(const t_outputs &outputs, const std::string &maze,
                       const std::string *other = nullptr, t_msg named = MSG_SVG_IS_ROUTE);
/* Return true, with a diagnostic, when the picture named svg, of the format label ("SVG"),
 * would replace the maze file. */
bool isSvgOverMaze(const std::string &svg, const std::string &maze, const char *label = "SVG");
/* Print text, write the picture to every output (to standard output in place of text for "-"
 * or another name of it): status, or 2 when any fails or a raster picture is too large. */
int Deliver(int status, const std::string &text, const t_outputs &outputs, t_picture picture);

/* ---- the forms, each given the parsed command line ---- */

/* Check the route and draw it (check_main.cpp): 0 when valid, 1 when not, 2 on an error. */
int RunCheck(const t_args &args);
/* Draw the maze alone as a puzzle (check_main.cpp): 0, or 2 on an error. */
int RunPuzzle(const t_args &args);
/* Print the maze's figures, with --svg its distance map (stats_main.cpp): 0, or 2 on an error. */
int RunStats(const t_args &args);
/* Replay the search (replay_main.cpp): 0 when it found the finish, 1 when not, 2 on an error. */
int RunReplay(const t_args &args);

/* Play the replay in the terminal until "q" (play.cpp), passUs a pass: its status, or 2 when
 * it cannot play. */
int PlayReplay(t_replay replay, std::uint64_t passUs);

#endif

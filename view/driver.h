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
/* Return true, with a diagnostic, when the SVG named svg would replace the maze file. */
bool isSvgOverMaze(const std::string &svg, const std::string &maze);
/* Print text, write svg to *svgName unless it is null (to standard output
 * in place of text for "-" or another name of it): status, or 2 when either fails. */
int Deliver(int status, const std::string &text, const std::string *svgName,
            const std::string &svg);

/* ---- the forms, each given the parsed command line ---- */

/* Check the route and draw it (check_main.cpp): 0 when valid, 1 when not, 2 on an error. */
int RunCheck(const t_args &args);
/* Print the maze's figures, with --svg its distance map (stats_main.cpp): 0, or 2 on an error. */
int RunStats(const t_args &args);
/* Replay the search (replay_main.cpp): 0 when it found the finish, 1 when not, 2 on an error. */
int RunReplay(const t_args &args);

/* Play the replay in the terminal until "q" (play.cpp), passUs a pass: its status, or 2 when
 * it cannot play. */
int PlayReplay(t_replay replay, std::uint64_t passUs);

#endif

/* view.h -- the viewer's library, free of I/O, that labirint-view, the web
 * page and the Python module share: why a maze does not load, a route file
 * read and checked against the maze as the solver loaded it (t_loaded), the
 * two drawn together, the maze's figures and distance map, its searches
 * replayed, the player's keys and the player's model (which the terminal
 * and the page both drive); its pictures as the values of pictures.h that
 * the writers draw. labirint-view's driver is in driver.h; the page's own
 * model is page.h. */

#ifndef VIEW_H
#define VIEW_H

#include "catalogue.h"
#include "grid.h"
#include "labirint.h"
#include "pictures.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

/* The rules a route can break, in the order they are checked on a line. */
enum t_fault {
    F_NONE,        /* the route is valid */
    F_FORMAT,      /* the line is not "row column" */
    F_TOO_BIG,     /* a number does not fit 32 bits */
    F_OUTSIDE,     /* the cell lies outside the grid */
    F_START,       /* the cell is the start */
    F_NOT_FREE,    /* the cell is not " " */
    F_TWICE,       /* the cell is on an earlier line too */
    F_APART_ABOVE, /* the cell is not beside the cell of the line above */
    F_APART_START, /* the last line's cell is not beside the start */
    F_NO_STOP      /* no free cell off the path lies between the end and a "<" */
};

/* A route file read and checked against the loaded maze. */
struct t_check {
    std::vector<t_pos> cells; /* line 1 first; ends before a malformed line */
    std::size_t lines;        /* lines in the file */
    t_fault fault;            /* the first rule broken, or F_NONE */
    std::size_t line;         /* its line, from 1; 0 for an empty route */
    std::size_t other;        /* F_TWICE: the earlier line with the same cell */
    std::size_t good;         /* lines from the top that the checker accepted */
    t_pos start;              /* S: where the solver starts */
    bool hasStop;             /* whether a stop cell was found */
    t_pos stop;               /* E: the free cell between the route's end and a "<" */
    long shortest;            /* lines of the shortest valid route, -1 if none */
    t_check() : lines(0), fault(F_NONE), line(0), other(0), good(0), hasStop(false), shortest(-1) {}
};

/* ---- a maze that does not load (misfit.cpp): no I/O ---- */

/* Return the reason given when no second look finds one: the loader's two refusals. */
std::string ExplainLimits();
/* Return why the maze in, which the loader refused, does not load, read again from its start
 * by the loader's own limits (FindMisfit): the line too wide or too late, or a read that
 * failed. */
std::string ExplainMisfit(std::istream &in);
/* Return why a maze does not load, from the first line that does not fit (FindMisfit's or a
 * load in pieces'): that line too wide, too late, or a read that failed; the limits when none. */
std::string MisfitReason(const t_misfit &misfit);

/* ---- the route reader and checker (route.cpp): no I/O ---- */

/* The longest route file labirint-view reads: a valid route has fewer than 128 * 128 lines of
 * at most 9 bytes, so anything longer cannot be one. */
constexpr std::size_t ROUTE_LIMIT = 1 << 20;

/* Read a route file's lines into check, up to the first malformed one (its fault). */
void ReadRoute(const std::string &text, t_check *check);
/* Check the route read against maze: sets start, the first fault, stop, shortest. */
void CheckRoute(const t_loaded &maze, t_check *check);
/* Return whether the first fault lies on a cell of the grid, and which, in *cell. */
bool isBadCell(const t_check &check, t_pos *cell);

/* ---- the route drawn (draw.cpp): no I/O ---- */

/* Append what a cell holding c shows: c if printable ASCII, "·" for NUL, "�" otherwise. */
void AppendGlyph(std::string *s, char c);

/* Return what a reader must know of a maze's ends, a line each ending with LF: that it has no
 * start (the search begins at start, 0 0), no finish, or more than one start (the search begins
 * at the last, start); "" for one start and a finish. */
std::string MakeEndsNote(std::uint32_t starts, std::uint32_t finishes, t_pos start);
/* Return the verdict line, without a line end. */
std::string MakeVerdict(const t_check &check);
/* Return the path a checked route draws: S, its accepted cells from the last line up, E. */
std::vector<t_pos> CheckedPath(const t_check &check);
/* Return the picture of maze with the checked route drawn in it, the verdict its caption and
 * its title; WriteSvg draws it as labirint-view --svg writes it. */
t_picture DrawCheck(const t_loaded &maze, const t_check &check);
/* Return the picture of the maze alone, a puzzle to solve: its cells, its ends' marks (larger
 * than a cell on a maze wider than 40, as in every picture), the caption under it (the file's
 * name), no route, no verdict and no frame. */
t_picture DrawPuzzle(const t_loaded &maze, const std::string &caption);
/* Return that picture (DrawCheck's, of maze and check) as text: a line a row, then the verdict
 * line. */
std::string DrawText(const t_loaded &maze, const t_check &check, const t_picture &picture);

/* ---- a maze's figures as text and its distance map (stats.cpp): no I/O ---- */

/* Return the figures as text: the maze, its graph, and a table of the searches. */
std::string DrawStats(const t_figures &f);
/* Return the distance map of maze: nodes coloured by distance from its start. */
t_picture DrawDistanceMap(const t_loaded &maze);

/* ---- what labirint-view shows of each search (searches.cpp): no I/O ----
 *
 * Grid's table (SEARCH_TABLE) holds a search and its figures; this one, by
 * the same t_method, what varies above it: how its replay is recorded and
 * drawn, its lines in --stats, and its words. */

/* How a search's replay is recorded. */
enum t_replay_form {
    FORM_PASSES, /* the solver's own loop, pass by pass (RecordSearch) */
    FORM_QUEUE,  /* FindShortest's queue: a step takes a cell, and queues those it is from */
    FORM_WATCHED /* its run in grid's row, told to a watcher move by move */
};

/* What a replay's status line counts besides the pass and the last. */
enum t_replay_count {
    COUNT_TRAIL, /* the trail's nodes and the dead ends walled off */
    COUNT_QUEUE, /* the cells in the queue and those taken */
    COUNT_PATH   /* the cells on the path walked */
};

/* How long a replay shows its start in the queue. */
enum t_start_wait {
    START_WALKS,        /* never: the search walks from it */
    START_QUEUED,       /* until step 1; a search that ends before it queues nothing */
    START_QUEUED_AT_END /* until step 1, or for good when the search ends at once */
};

/* What a replay counts in: the solver's passes, or the other searches' steps. */
enum t_unit { UNIT_PASS, UNIT_STEP, UNITS };

/* A search as labirint-view shows it. */
struct t_search_view {
    t_replay_form form;
    t_shade taken;        /* FORM_WATCHED: the shade of a cell as the search takes it */
    t_start_wait start;   /* FORM_QUEUE and FORM_WATCHED */
    t_replay_count count; /* the status line's counts, filled into status */
    t_unit unit;
    t_meaning legend[3];     /* the meanings of the replay's own colours, in its legend */
    std::size_t legendCount; /* how many of legend[] it has */
    t_msg status;            /* the status line: the pass, the last, then the counts */
    t_msg found;             /* the result when it found a route: its length */
    t_msg head;              /* the picture's head: the maze's name, the last pass */
    t_msg words;             /* what it is, in labirint-view's usage */
    /* its line under --stats' table of searches, or null for none */
    std::string (*statsLine)(const t_figures &f, const char *name);
};

/* Return how labirint-view shows search. */
const t_search_view &ViewOf(t_method search);
/* Return the searches as --search offers them: their names and their words. */
std::vector<t_choice> SearchChoices();

/* ---- the search replayed (replay.cpp): no I/O ---- */

/* Find the search (t_method, SEARCH_TABLE in grid.h) called name: true, or false when there is
 * none. */
bool FindSearch(const std::string &name, t_method *search);

/* A search of the loaded maze, recorded for replay. */
struct t_replay {
    t_method search = SEARCH_DFS;
    std::string name;            /* the maze file's name, for the SVG's title */
    std::vector<char> loaded;    /* the grid as loaded, loaded[y * MAX + x] */
    t_pos start;                 /* where the search begins */
    std::uint32_t starts = 0;    /* the ">" cells of the maze */
    std::uint32_t finishes = 0;  /* and its "<" cells */
    std::uint32_t width = 0;     /* the picture's columns, as MeasureExtent has them */
    std::uint32_t height = 0;    /* and its rows */
    std::size_t last = 0;        /* the last pass (DFS) or step; pass 0 is as loaded */
    bool found = false;          /* whether the search reached the finish */
    bool gaveUp = false;         /* the wall follower: whether it went round in a circle */
    long length = 0;             /* found: the route's lines */
    std::vector<t_pos> route;    /* found: the start, the route's cells, the stop */
    t_record record;             /* DFS: one record per pass */
    std::vector<t_change> log;   /* the others: every change after step 0, by cell */
    std::vector<t_pos> at;       /* the others: the current cell at each step, 0 to last */
    std::size_t startQueued = 0; /* BFS, A*: steps before the start leaves the queue */
};

/* The replay at one pass. */
struct t_frame {
    std::size_t pass = 0;
    std::vector<char> cells;  /* what each cell shows as text, before "@" */
    std::vector<char> shades; /* its t_shade, current included */
    t_pos current;            /* shown as "@" */
    std::size_t depth = 0;    /* DFS: nodes on the trail; the wall follower: cells on its path */
    std::size_t walled = 0;   /* DFS: dead ends walled off so far */
    std::size_t queued = 0;   /* BFS, A*: cells in the queue */
};

/* Record search over maze, loaded from name. DFS is the solver's own search, run on its state,
 * which must hold maze as loaded; it is left as the search ends. */
void MakeReplay(const t_loaded &maze, t_method search, const std::string &name, t_replay *replay);
/* Fill frame with the replay at pass k; a k past the last pass gives the last. */
void MakeFrame(const t_replay &replay, std::size_t k, t_frame *frame);
/* Return a frame's status: the pass, of how many, its counts (with pad, all of one width). */
std::string MakeReplayStatus(const t_replay &replay, const t_frame &frame, bool pad);
/* Return what the search found: the route's length, or that there is none. */
std::string MakeReplayResult(const t_replay &replay);
/* Read a pass number (--pass): any decimal digits, one too large to hold being past the last
 * pass, which is the last: true, or false with the message that refuses it. */
bool ReadPass(const std::string &text, std::size_t *pass, std::string *message);
/* Return the frame at pass k as text, a line a row, then the status line. */
std::string DrawReplayText(const t_replay &replay, std::size_t k);
/* At pass 0 no search has stepped yet: show the start in its own colour, not as the current
 * cell, so that the legend's start is seen (the page; the terminal player keeps the current cell,
 * by which it finds its window). */
void ShowStartFirst(const t_replay &replay, t_frame *frame);
/* Return the default pace of a replay: FramePace of its passes. */
t_pace DefaultPace(const t_replay &replay);
/* Return the default time a pass shows in whole microseconds (DefaultPace's, cut). */
std::uint64_t DefaultPassUs(const t_replay &replay);
/* Return the meanings of the colours a replay shows, its legend: by its search, and other
 * bytes when the maze holds any. */
std::vector<t_meaning> ReplayLegend(const t_replay &replay);
/* Return the replay as an animated picture at pace; with loop it plays again after a pause. */
t_picture DrawReplay(const t_replay &replay, t_pace pace, bool loop = false);

/* ---- the player's keys (keys.cpp): no I/O ---- */

/* What a key asks the player. */
enum t_key { K_NONE, K_QUIT, K_PAUSE, K_NEXT, K_BACK, K_FASTER, K_SLOWER, K_FIRST, K_LAST };

/* What each asks, in a word, by t_key ("" for K_NONE): the web page's names of its actions. */
extern const char *const REQUEST_NAMES[K_LAST + 1];

/* Return what a key asks, by its character ("q") or KeyboardEvent.key name ("Home"); or K_NONE. */
t_key KeyOf(const std::string &name);
/* Return the keys that ask for key as the texts show them, the first the main one: "q", "Esc". */
std::vector<std::string> KeyLabels(t_key key);
/* Append the keys in bytes a terminal sent: characters, Esc, and arrows, Home and End as CSI
 * or SS3. Returns the bytes used: the rest, an ESC or a sequence cut off, waits for more. */
std::size_t ParseKeys(const char *bytes, std::size_t n, std::vector<t_key> *keys);

/* How long an ESC with nothing after it waits before it is taken for Esc. */
constexpr std::uint64_t ESC_US = 50000;

/* A terminal's bytes on their way to keys: an ESC may begin a sequence not all in yet. */
struct t_key_bytes {
    std::string pending;     /* bytes read and not yet decoded */
    std::uint64_t since = 0; /* when the first of them came, in microseconds */
};

/* Decode the bytes that came at nowUs (microseconds on a steady clock) after those pending,
 * appending their keys; what is left pending ESC_US after it came is Esc when it is an ESC
 * alone, and dropped when it is a sequence cut off. */
void DecodeKeys(t_key_bytes *in, const std::string &bytes, std::uint64_t nowUs,
                std::vector<t_key> *keys);
/* Return how long DecodeKeys may wait for more bytes before the pending ones are due:
 * UINT64_MAX when none are pending, 0 when they are due. */
std::uint64_t KeyWaitUs(const t_key_bytes &in, std::uint64_t nowUs);

/* ---- the player (player.cpp): no I/O ----
 *
 * The model behind both faces of the player, the terminal's (play.cpp) and
 * the web page's: one or more replays of one maze on one clock, a key or a
 * tick of time in, what changed and what to say out. Every replay shows the
 * clock's pass, or its own last once it has no more, so that at one time a
 * pass the quickest search ends first. Nothing plays on the last pass. */

constexpr std::uint64_t PLAYER_FASTEST_US = 1000; /* + stops at 1 ms a pass (--pass-ms's floor) */
constexpr std::uint64_t PLAYER_SLOWEST_US = 60000000; /* - stops at a minute a pass */

/* What a key or a tick changed, as bits: what a face draws again. */
constexpr unsigned PLAYER_NEW_PASS = 1;  /* the pass: the frames and their status */
constexpr unsigned PLAYER_NEW_SPEED = 2; /* the speed, or whether it plays: the speed line */
constexpr unsigned PLAYER_QUITS = 4;     /* q or Esc: the terminal ends, the page stops */

/* Replays played on one clock. */
struct t_player {
    std::vector<t_replay> replays; /* one or more searches of one maze */
    std::size_t pass = 0;          /* the clock, in passes, 0 to last */
    std::size_t last = 0;          /* the longest replay's last pass */
    std::size_t from = 0;          /* the pass the clock went on from */
    std::uint64_t us = 0;          /* and the time played since, in microseconds */
    std::uint64_t passUs = 0;      /* a pass's time, in microseconds */
    bool playing = false;          /* whether the clock moves */
};

/* What the player says under a replay: each line in its wordings, fullest first, so that a
 * face shows the first that fits. The status, the cell and the keys grow shorter from one
 * wording to the next; the speed line's wordings that also say what the maze's ends lack come
 * before those that do not, so that a narrow face keeps that note and drops the speed's words
 * first, and one of them may be shorter than a plain wording after it. */
struct t_player_says {
    std::vector<std::string> status; /* the pass, of how many, its counts */
    std::vector<std::string> where;  /* the search's cell, and the part of the maze shown */
    std::vector<std::string> speed;  /* the speed, whether paused; on the last pass the result */
    std::vector<std::string> keys;   /* the keys, the most useful first */
};

/* The part of a replay's maze a face shows: columns x to x + width - 1 of rows y to
 * y + height - 1, the whole maze or less. */
struct t_shown {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
};

/* Start the player over its replays from pass 0, playing or paused, passUs a pass (kept
 * between PLAYER_FASTEST_US and PLAYER_SLOWEST_US). */
void StartPlayer(t_player *player, std::uint64_t passUs, bool playing);
/* Answer what a key asks: returns what it changed, PLAYER_ bits (0 for K_NONE). */
unsigned PressKey(t_player *player, t_key key);
/* Let us microseconds pass: returns what changed, PLAYER_ bits. */
unsigned TickPlayer(t_player *player, std::uint64_t us);
/* Show pass k (past the last, the last), playing on from there if it plays: what changed. */
unsigned SeekPlayer(t_player *player, std::size_t k);
/* Set a pass's time, kept between the bounds: what changed. */
unsigned SetPlayerSpeed(t_player *player, std::uint64_t passUs);
/* Pause on the pass shown: what changed. */
unsigned PausePlayer(t_player *player);
/* Return the pass replay i shows: the clock's, or its own last when it has fewer. */
std::size_t PassOf(const t_player &player, std::size_t i);
/* Return the microseconds until the clock's next pass; UINT64_MAX when it does not play. */
std::uint64_t NextPassUs(const t_player &player);
/* Return a pass's time in milliseconds as the player words it: whole from 10 ms, else to a
 * tenth with a decimal comma ("1,9"). */
std::string PlayerMilliseconds(std::uint64_t us);
/* Return the meanings of the colours the player's replays show, each once, in their order. */
std::vector<t_meaning> PlayerLegend(const t_player &player);
/* Fill says with what the player says under replay i, frame being that replay at PassOf and
 * shown the part of its maze the face shows. */
void PlayerSays(const t_player &player, std::size_t i, const t_frame &frame, const t_shown &shown,
                t_player_says *says);

#endif

/* terminal.h -- the terminal the programs draw on, the same on POSIX and on
 * Windows: whether a standard stream is one and its size; Ctrl-C and the
 * signals that end a program, noted rather than obeyed, so that a program
 * can leave what it writes whole first; and, for the player, which holds it
 * whole, its keys read as bytes, bytes written, the terminal given back on
 * Ctrl-Z and taken again after fg, and restored at the end. One source a
 * platform: terminal_posix.cpp, terminal_win32.cpp. */

#ifndef TERMINAL_H
#define TERMINAL_H

#include <cstdint>
#include <string>

/* A standard stream. */
enum t_standard { STANDARD_INPUT, STANDARD_OUTPUT, STANDARD_ERROR };

/* Return whether the standard stream is a terminal (a console on Windows). */
bool isTerminal(t_standard stream);
/* Return whether the file called name is a terminal (on Windows the console, CON or CONOUT$). */
bool isTerminalName(const std::string &name);
/* Measure the terminal of the standard stream, its window on Windows: false when it has none. */
bool MeasureTerminal(t_standard stream, std::uint32_t *cols, std::uint32_t *rows);

/* ---- the signals that stop a program ---- */

/* Which stops a program catches: every signal whose default ends it (SIGINT, SIGTERM, SIGHUP,
 * SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2 and the rest) but SIGKILL, which nothing can
 * catch, and those that report a fault of its own; on Windows Ctrl-C and Ctrl-Break. */
enum t_stops {
    STOPS_RUN,   /* a long run: its writes go on through a signal */
    STOPS_SCREEN /* one that holds the terminal: a signal wakes its wait; the console closed */
};

/* From now on the stops only note that they came (and wake ReadTerminal); a signal ignored when
 * the program started (nohup, trap '' INT) stays ignored. */
void CatchStops(t_stops stops);
/* Return whether one of them came since CatchStops. */
bool isStopped();
/* Return whether the stop that came says that the reader of a pipe went away (SIGPIPE; on
 * Windows, which has no such signal, a write to standard output that found its pipe closed),
 * so that the run ends without a word. */
bool isReaderGone();
/* Return the status a run they stopped exits with, as a shell reports the signal: 128 and its
 * number; 130, Ctrl-C's, on Windows and when none came, and there 141 for a reader gone. */
int StoppedStatus();
/* End the process as the signal that came would have, by its default action; returns when none
 * came, and on Windows, where a console's events have nothing to raise. */
void EndAsStopped();

/* ---- the terminal held: the player's ---- */

/* What OpenTerminal returns. */
enum {
    TERMINAL_OPEN = 0,
    TERMINAL_NONE = -1,   /* standard input or output is not a terminal */
    TERMINAL_NO_VT = -2,  /* the console understands no control sequences (Windows) */
    TERMINAL_NO_KEYS = -3 /* the terminal's own keys (/dev/tty, CONIN$) do not open */
};

/* What happened to the terminal while ReadTerminal waited. */
struct t_terminal_events {
    bool resized = false; /* its size changed */
    bool resumed = false; /* the program was stopped and goes on: the screen must be drawn anew */
};

/* Take the terminal of standard output: keys one by one without echo, the alternate screen,
 * the cursor hidden. ownKeys: standard input holds the maze, so the keys come from the
 * terminal itself. Returns TERMINAL_OPEN, or why it cannot. */
int OpenTerminal(bool ownKeys);
/* Wait up to us microseconds for keys and append their bytes to *bytes (a named key that comes
 * without bytes as the sequence a terminal sends for it), noting in *events what happened; on
 * Ctrl-Z give the terminal back and stop, and take it again when the program goes on. Returns
 * false when the terminal is gone. */
bool ReadTerminal(std::uint64_t us, std::string *bytes, t_terminal_events *events);
/* Write bytes to the terminal: false when that fails (a closed terminal). */
bool WriteTerminal(const std::string &bytes);
/* Give the terminal back as OpenTerminal found it: main screen, cursor shown, its modes. */
void CloseTerminal();

#endif

/* terminal.h -- the terminal the programs draw on, the same on POSIX and on
 * Windows: whether a standard stream is one and its size; and, for the
 * player, which holds it whole, its keys read as bytes, bytes written, the
 * terminal given back on Ctrl-Z and taken again after fg, and restored at
 * the end (a signal that ends the program wakes its wait: signals.h). One
 * source a platform: terminal_posix.cpp, terminal_win32.cpp. */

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

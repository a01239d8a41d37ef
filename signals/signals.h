/* signals.h -- the signals that end a program, the same on POSIX and on
 * Windows: noted rather than obeyed, so that a run can leave what it writes
 * whole first and end as the signal would have; whether one came, and the
 * status it ends with. Runs without a terminal use them as much as the
 * player does. One source a platform: signals_posix.cpp, signals_win32.cpp. */

#ifndef SIGNALS_H
#define SIGNALS_H

/* Which stops a program catches: every signal whose default ends it (SIGINT, SIGTERM, SIGHUP,
 * SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2 and the rest) but SIGKILL, which nothing can
 * catch, and those that report a fault of its own; on Windows Ctrl-C and Ctrl-Break. */
enum t_stops {
    STOPS_RUN,   /* a long run: its writes go on through a signal */
    STOPS_SCREEN /* one that holds the terminal: a signal wakes its wait; the console closed */
};

/* From now on the stops only note that they came (and wake what WakeOnStop names); one ignored when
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

/* Have wake called when a stop comes, from the signal's handler (so it may do only what a
 * handler may: write a byte to a pipe); nullptr for nothing. The player's wait is woken so. */
void WakeOnStop(void (*wake)());

#endif

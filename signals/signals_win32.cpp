/* signals_win32.cpp -- the stops of a console program on Windows: Ctrl-C,
 * Ctrl-Break and, for a run that holds the screen, a closed console reach a
 * handler that notes them; a reader gone away, which no signal says here,
 * is told by the write to standard output that found its pipe closed. */

#include "signals.h"

#include "platform.h"

#include <atomic>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

constexpr int CTRL_C_STATUS = 130;      /* a run Ctrl-C stopped, as a shell reports SIGINT */
constexpr int READER_GONE_STATUS = 141; /* and one whose reader went away: SIGPIPE's */

static std::atomic<int> stopped(0); /* set by a console event that stops the program */
static bool screenStops = false;    /* whether a closed console stops it too */
static std::atomic<void (*)()> wakeStop(nullptr); /* called when one comes */

/* Note Ctrl-C and Ctrl-Break, and for a screen a closed console, and go on. */
static BOOL WINAPI OnControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && !screenStops)
        return FALSE;
    stopped = 1;
    void (*wake)() = wakeStop;
    if (wake != nullptr)
        wake();
    return TRUE;
}

void CatchStops(t_stops stops)
{
    screenStops = stops == STOPS_SCREEN;
    SetConsoleCtrlHandler(OnControl, TRUE);
}

bool isStopped()
{
    return stopped != 0;
}

bool isReaderGone()
{
    return isOutputClosed(); /* no signal says so here: the write that failed does */
}

int StoppedStatus()
{
    return isReaderGone() ? READER_GONE_STATUS : CTRL_C_STATUS;
}

void EndAsStopped() {}

void WakeOnStop(void (*wake)())
{
    wakeStop = wake;
}

/* signals_posix.cpp -- the signals that end a program, on POSIX systems:
 * handlers that only note which came and wake what asked to be woken. A
 * signal that was ignored when the program started (nohup, trap '' INT) is
 * left ignored, as shells and coreutils leave it. */

#include "signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>

constexpr int CTRL_C_STATUS = 130; /* as a shell reports SIGINT */

static std::atomic<int> stop(0);                  /* the signal that stops the program, or 0 */
static std::atomic<void (*)()> wakeStop(nullptr); /* called when one comes */

/* Note the signal that stops the program and wake its wait. */
static void OnStop(int sig)
{
    const int saveErrno = errno;
    stop = sig;
    void (*wake)() = wakeStop;
    if (wake != nullptr)
        wake();
    errno = saveErrno;
}

/* Handle sig with OnStop, unless it is ignored (as it was when the program started: nothing
 * else ignores one); restart: calls it interrupts go on (a long run's file writes), else they
 * fail with EINTR (the player's wait wakes). */
static void Catch(int sig, bool restart)
{
    struct sigaction action {
    };
    if (sigaction(sig, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
        return;
    action = {};
    action.sa_handler = OnStop;
    action.sa_flags = restart ? SA_RESTART : 0;
    sigemptyset(&action.sa_mask);
    (void)sigaction(sig, &action, nullptr);
}

/* The signals whose default does not end the program (it is ignored, stops or goes on), and
 * those that cannot or should not be caught: SIGKILL and SIGSTOP, which nothing catches, and
 * those that report a fault of its own, after which it cannot go on. Every other signal,
 * SIGRTMIN to SIGRTMAX and any the system adds (SIGPWR, SIGSTKFLT) among them, ends it. */
static const int LEFT_ALONE[] = {SIGCHLD, SIGCONT,  SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU,
                                 SIGURG,  SIGWINCH, SIGKILL, SIGSEGV, SIGBUS,  SIGFPE,
                                 SIGILL,  SIGABRT,  SIGTRAP, SIGSYS};

/* Return whether sig is one of LEFT_ALONE. */
static bool isLeftAlone(int sig)
{
    for (const int left : LEFT_ALONE)
        if (sig == left)
            return true;
    return false;
}

void CatchStops(t_stops stops)
{
    const bool restart = stops == STOPS_RUN;
    for (int sig = 1; sig <= SIGRTMAX; sig++)
        if (!isLeftAlone(sig))
            Catch(sig, restart); /* one the C library keeps for itself is refused: left as it is */
}

void WakeOnStop(void (*wake)())
{
    wakeStop = wake;
}

bool isStopped()
{
    return stop != 0;
}

bool isReaderGone()
{
    return stop == SIGPIPE;
}

int StoppedStatus()
{
    return stop != 0 ? 128 + stop : CTRL_C_STATUS;
}

void EndAsStopped()
{
    const int sig = stop;
    if (sig == 0)
        return;
    (void)std::signal(sig, SIG_DFL);
    (void)std::raise(sig);
}

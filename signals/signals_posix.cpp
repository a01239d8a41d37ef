/* signals_posix.cpp -- the signals that end a program, on POSIX systems:
 * handlers that only note which came and wake what asked to be woken. A
 * signal that was ignored when the program started (nohup, trap '' INT) is
 * left ignored, as shells and coreutils leave it. */

#include "signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>

constexpr int CTRL_C_STATUS = 130; /* as a shell reports SIGINT */

static std::atomic<int> stop(0);                   /* the signal that stops the program, or 0 */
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

/* The signals whose default ends the program and that it may catch: all but SIGKILL and those
 * that report a fault of its own (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS),
 * after which it cannot go on; and the real-time ones, SIGRTMIN to SIGRTMAX, besides. */
static const int STOP_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,   SIGALRM, SIGTERM, SIGUSR1,
                                   SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL};

void CatchStops(t_stops stops)
{
    const bool restart = stops == STOPS_RUN;
    for (const int sig : STOP_SIGNALS)
        Catch(sig, restart);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; sig++)
        Catch(sig, restart);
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

/* terminal_posix.cpp -- the terminal on POSIX systems: termios for its
 * modes, TIOCGWINSZ for its size, poll for its keys, and handlers of the
 * terminal's own signals (Ctrl-Z, fg, a new size) that only note what came.
 * A handler, and one of a signal that ends the program (signals.h), writes
 * a byte into a pipe of its own (the self-pipe) that ReadTerminal polls
 * beside the keys, so that a signal wakes the wait at once; the work a
 * signal asks for (giving the terminal back, a new size) is done there,
 * outside the handler. A signal that was ignored when the program started
 * is left ignored. */

#include "terminal.h"

#include "signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

static bool caught[NSIG] = {};      /* the signals that OnSignal handles */
static std::atomic<int> suspend(0); /* Ctrl-Z: give the terminal back, stop */
static std::atomic<int> resumed(0); /* SIGCONT: take the terminal again */
static std::atomic<int> resized(0); /* SIGWINCH */
static int wake[2] = {-1, -1};      /* the self-pipe the handlers wake poll through */

static int keysFd = STDIN_FILENO; /* where the keys come from */
static bool ownKeys = false;      /* whether OpenTerminal opened it (/dev/tty) */
static struct termios saved;      /* the terminal's modes before OpenTerminal */
static bool gone = false;         /* a write failed: the terminal is gone, nothing restores it */

/* The sequence that takes the screen: alternate screen, cursor hidden. */
static const char TAKE[] = "\x1b[?1049h\x1b[?25l";
/* And the one that gives it back: colours off, cursor shown, main screen. */
static const char RESTORE[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

/* The file descriptor of a standard stream. */
static int FdOf(t_standard stream)
{
    return stream == STANDARD_INPUT    ? STDIN_FILENO
           : stream == STANDARD_OUTPUT ? STDOUT_FILENO
                                       : STDERR_FILENO;
}

bool isTerminal(t_standard stream)
{
    return isatty(FdOf(stream)) != 0;
}

bool isTerminalName(const std::string &name)
{
    const int fd = open(name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool terminal = isatty(fd) != 0;
    close(fd);
    return terminal;
}

bool MeasureTerminal(t_standard stream, std::uint32_t *cols, std::uint32_t *rows)
{
    struct winsize size {
    };
    if (ioctl(FdOf(stream), TIOCGWINSZ, &size) != 0)
        return false;
    *cols = size.ws_col;
    *rows = size.ws_row;
    return true;
}

/* ---- the terminal's signals ---- */

/* Wake ReadTerminal's poll through the self-pipe. */
static void Wake()
{
    if (wake[1] >= 0) {
        const char byte = 0;
        const ssize_t written = write(wake[1], &byte, 1); /* a full pipe has woken poll already */
        (void)written;
    }
}

/* Note a signal of the terminal's and wake ReadTerminal; what it asks is done there. */
static void OnSignal(int sig)
{
    const int saveErrno = errno;
    if (sig == SIGTSTP) {
        suspend = 1;
        resumed = 0; /* a SIGCONT from now on is the fg that ends this stop */
    } else if (sig == SIGCONT)
        resumed = 1;
    else if (sig == SIGWINCH)
        resized = 1;
    Wake();
    errno = saveErrno;
}

/* Handle sig with OnSignal, unless it is ignored (as it was when the program started). */
static void Catch(int sig)
{
    struct sigaction action {
    };
    if (sigaction(sig, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
        return;
    action = {};
    action.sa_handler = OnSignal;
    action.sa_flags = 0; /* the wait wakes with EINTR */
    sigemptyset(&action.sa_mask);
    caught[sig] = sigaction(sig, &action, nullptr) == 0;
}

/* Give sig its default action back, when OnSignal handles it. */
static void Release(int sig)
{
    if (caught[sig])
        (void)std::signal(sig, SIG_DFL);
    caught[sig] = false;
}

/* ---- the terminal held ---- */

/* Put the terminal in raw mode: keys one by one, no echo, signals still on. */
static bool MakeRaw()
{
    struct termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return tcsetattr(keysFd, TCSANOW, &raw) == 0;
}

int OpenTerminal(bool own)
{
    std::uint32_t cols = 0;
    std::uint32_t rows = 0;
    if (isatty(STDOUT_FILENO) == 0 || (!own && isatty(STDIN_FILENO) == 0) ||
        !MeasureTerminal(STANDARD_OUTPUT, &cols, &rows))
        return TERMINAL_NONE;
    keysFd = STDIN_FILENO;
    if (own) {
        keysFd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (keysFd < 0)
            return TERMINAL_NO_KEYS;
        ownKeys = true;
    }
    if (tcgetattr(keysFd, &saved) != 0 || pipe(wake) != 0 || !MakeRaw()) {
        if (ownKeys)
            close(keysFd);
        return TERMINAL_NONE;
    }
    for (const int fd : wake)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    WakeOnStop(Wake);
    for (const int sig : {SIGTSTP, SIGCONT, SIGWINCH})
        Catch(sig);
    WriteTerminal(TAKE);
    return TERMINAL_OPEN;
}

void CloseTerminal()
{
    if (!gone)
        WriteTerminal(RESTORE);
    tcsetattr(keysFd, TCSANOW, &saved);
    for (const int sig : {SIGTSTP, SIGCONT, SIGWINCH})
        Release(sig);
    WakeOnStop(nullptr);
    if (ownKeys)
        close(keysFd);
}

bool WriteTerminal(const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR && !isStopped())
            continue;
        if (n <= 0) {
            gone = true;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/* After Ctrl-Z: give the terminal back and stop as SIGTSTP would; once the program goes on
 * (fg), take the terminal again. A shell that started the player (sh -c) stops at once, and the
 * shell above it may take the terminal back before the player has given it: restoring it then,
 * from the background, must not stop the player by SIGTTOU, whose fg would be spent before the
 * stop that follows; and a fg that came already (SIGCONT since the Ctrl-Z) is not waited for. */
static void Suspend()
{
    sigset_t ttou;
    sigset_t old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &ttou, &old);
    WriteTerminal(RESTORE);
    tcsetattr(keysFd, TCSANOW, &saved);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    Release(SIGTSTP);
    if (resumed.exchange(0) == 0)
        (void)std::raise(SIGTSTP); /* stopped here until fg */
    Catch(SIGTSTP);
}

bool ReadTerminal(std::uint64_t us, std::string *bytes, t_terminal_events *events)
{
    struct pollfd fds[2] = {};
    fds[0].fd = keysFd;
    fds[0].events = POLLIN;
    fds[1].fd = wake[0];
    fds[1].events = POLLIN;
    const auto ms = static_cast<int>(us >= 1000000 ? 1000 : (us + 999) / 1000);
    const int ready = poll(fds, 2, ms);
    if (ready < 0 && errno != EINTR)
        return false;
    char got[64];
    while (ready > 0 && (fds[1].revents & POLLIN) != 0 && read(wake[0], got, sizeof got) > 0) {
    }
    if (suspend.exchange(0) != 0) {
        Suspend();
        resumed = 1; /* SIGCONT came, or comes: answered below */
    }
    if (resumed.exchange(0) != 0) {
        MakeRaw();
        WriteTerminal(TAKE);
        events->resumed = true;
    }
    if (resized.exchange(0) != 0)
        events->resized = true;
    if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
        const ssize_t n = read(keysFd, got, sizeof got);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            return false;
        if (n > 0)
            bytes->append(got, static_cast<std::size_t>(n));
    } else if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return false;
    }
    return true;
}

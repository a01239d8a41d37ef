/* play.cpp -- the terminal player of labirint-view --play.
 *
 * Draws the replay's frames in the terminal's alternate screen, each cell a
 * block of its colour from the palette in pictures.h (24-bit colour, or the
 * nearest of 256 when COLORTERM does not say truecolor), with a status
 * line, a speed line and a line of keys below the maze. A maze that does
 * not fit one cell a character is drawn two rows a character ("▀", the
 * upper row in the foreground colour, the lower in the background), and
 * one that does not fit even so through a window that keeps the current
 * cell in view. Under NO_COLOR the cells are characters only, with one of
 * their own for a walled-off dead end, and a window when the maze does not
 * fit. Each redraw writes only the characters and the status columns that
 * changed since the last, and redraws come at most every FRAME_US, so that
 * a fast replay costs a few bytes a pass. Nothing is ever written in the
 * last column, so no line wraps.
 *
 * Keys: space pause (on the last pass: play again from pass 0), n or right
 * one pass on, b or left one back, + and - faster and slower, Home and End
 * the first and the last pass, q or Esc quit. The terminal is restored on
 * q, on Ctrl-C (and the other signals that end a program), when the
 * terminal goes away and on Ctrl-Z; after fg the player takes it again,
 * redraws and waits, paused. A resize redraws for the new size; a terminal
 * too small says so and waits until it grows.
 *
 * The terminal itself (raw keys, its size, signals, writing) is the
 * platform part: termios, poll and a self-pipe for the signals on POSIX,
 * the console's virtual-terminal mode and its input events on Windows. Both
 * readers turn what they read into the library's key names (keys.cpp). */

#include "driver.h"

#include "cli.h"
#include "view.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

/* The statuses playing ends with. */
static const int PLAYED_FOUND = ST_OK;
static const int PLAYED_NO_ROUTE = ST_FAILED;
static const int PLAY_REFUSED = ST_ERROR;

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

static const char MSG_NOT_TERMINAL[] =
    "--play показывает поиск только в терминале, а стандартный ввод или вывод -- не "
    "терминал; без терминала: --replay";
static const char MSG_NO_KEYS[] =
    "--play - читает лабиринт со стандартного ввода, а клавиши читать неоткуда: терминал "
    "не открылся; без терминала: --replay -";
static const char MSG_NO_VT[] =
    "консоль не понимает управляющих последовательностей (virtual terminal), --play в ней "
    "не работает; без них: --replay";

/* What the player's own lines say: "проход" for DFS, "шаг" for the other searches. */
struct t_words {
    const char *status;  /* the short status: the pass, of how many */
    const char *speed;   /* the speed line while playing */
    const char *paused;  /* and while paused */
    const char *result;  /* after the last pass: the result, then the speed */
    const char *keys;    /* the keys */
    const char *keysMid; /* the keys, shorter */
};
static const t_words WORDS[] = {
    {"Проход {} из {}", "Скорость: {} мс на проход", "Скорость: {} мс на проход · пауза",
     "{} · скорость: {} мс на проход",
     "пробел пауза · n → b ← проход · + - скорость · Home End начало, конец · q выход",
     "пробел пауза · n b проход · + - · q выход"},
    {"Шаг {} из {}", "Скорость: {} мс на шаг", "Скорость: {} мс на шаг · пауза",
     "{} · скорость: {} мс на шаг",
     "пробел пауза · n → b ← шаг · + - скорость · Home End начало, конец · q выход",
     "пробел пауза · n b шаг · + - · q выход"},
};
static const char MSG_COUNT[] = "{}/{}";                /* the shortest status */
static const char MSG_SPEED_SHORT[] = "{} мс";          /* the shortest speed line */
static const char MSG_PAUSED_SHORT[] = "{} мс · пауза"; /* and paused */
static const char MSG_LENGTH_SHORT[] = "длина {}";      /* the shortest result */
static const char MSG_NONE_SHORT[] = "маршрута нет";
static const char MSG_KEYS_SHORT[] = "q выход";
static const char MSG_TOO_SMALL[] =
    "Терминал мал: нужно не меньше {} столбцов и {} строк, а в нём {} на {}. Увеличьте окно.";
static const char MSG_TOO_SMALL_MID[] = "Мал: нужно {} на {}.";
static const char MSG_TOO_SMALL_SHORT[] = "Мал.";

constexpr std::uint64_t FRAME_US = 40000;      /* redraws at most 25 times a second */
constexpr std::uint64_t FASTEST_US = 1000;     /* + stops at 1 ms a pass, --pass-ms's floor */
constexpr std::uint64_t SLOWEST_US = 60000000; /* - stops at a minute a pass */
constexpr std::uint64_t IDLE_US = 250000;      /* the wait for a key when nothing plays */
constexpr std::uint64_t ESC_US = 50000;        /* an ESC with nothing after it this long is Esc */
constexpr std::uint32_t STATUS_ROWS = 3;       /* the status, the speed and the keys */
constexpr std::uint32_t VIEW_MIN = 10;         /* the narrowest window onto the maze */
constexpr std::uint32_t VIEW_MIN_ROWS = 3;     /* and the lowest, in lines */

/* The terminal's colours a character can take, besides the shades (t_shade). */
enum : std::uint8_t {
    C_DEFAULT = R_SHADES, /* the terminal's own */
    C_BLACK,              /* a glyph on a light cell */
    C_WHITE,              /* and on a dark one */
    C_COLOURS,
    C_ANY = 0xFE,    /* a foreground nothing shows: a blank cell */
    C_UNKNOWN = 0xFF /* not known: the next character sets it */
};

/* NO_COLOR: the character of a walled-off dead end, which the grid holds as a wall. */
static const char GLYPH_DEAD = 'x';
/* A character cell drawn as "▀": two rows of the maze. */
static const char GLYPH_HALF = '\x01';

/* ---- the terminal: POSIX and Windows ---- */

/* What happened to the terminal since the player last looked. */
struct t_events {
    bool resized; /* its size changed */
    bool resumed; /* the player was stopped and goes on: take the terminal again */
};

/* The sequence that gives the screen back: colours off, cursor shown, main screen. */
static const char RESTORE[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
/* And the one that takes it: alternate screen, cursor hidden. */
static const char TAKE[] = "\x1b[?1049h\x1b[?25l";

/* Return whether TERM says the terminal understands no control sequences. */
static bool isDumb()
{
    const char *term = std::getenv("TERM");
    return term != nullptr && std::strcmp(term, "dumb") == 0;
}

#ifdef _WIN32

static HANDLE input;    /* the console's input */
static bool ownInput;   /* whether the player opened it (CONIN$) */
static HANDLE output;   /* and its screen */
static DWORD inputMode; /* their modes before the player */
static DWORD outputMode;
static UINT outputCodePage;              /* and the output code page */
static volatile LONG stopped = 0;        /* set by Ctrl-C, Ctrl-Break or a closed console */
static std::uint32_t lastCols, lastRows; /* the size last measured, to see a resize */

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

/* Ctrl-C, Ctrl-Break and a closed console stop the player, which then restores the console. */
static BOOL WINAPI OnControl(DWORD event)
{
    (void)event;
    InterlockedExchange(&stopped, 1);
    return TRUE;
}

/* Measure the console's window: false when that fails. */
static bool MeasureTerminal(std::uint32_t *cols, std::uint32_t *rows)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(output, &info))
        return false;
    *cols = static_cast<std::uint32_t>(info.srWindow.Right - info.srWindow.Left + 1);
    *rows = static_cast<std::uint32_t>(info.srWindow.Bottom - info.srWindow.Top + 1);
    return true;
}

/* Take the console, its keys from the console itself when standard input
 * holds the maze (ownKeys): 0; -1 when there is none, -2 when it has no
 * virtual-terminal mode, -3 when ownKeys and the console's input does not open. */
static int OpenTerminal(bool ownKeys, std::uint32_t *cols, std::uint32_t *rows)
{
    if (isDumb())
        return -1;
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    input = ownKeys ? CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr)
                    : GetStdHandle(STD_INPUT_HANDLE);
    ownInput = ownKeys && input != INVALID_HANDLE_VALUE;
    if (!GetConsoleMode(output, &outputMode) || !MeasureTerminal(cols, rows))
        return -1;
    if (!GetConsoleMode(input, &inputMode))
        return ownKeys ? -3 : -1;
    if (!SetConsoleMode(output,
                        outputMode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
        return -2;
    SetConsoleMode(input, (inputMode | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT) &
                              ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    outputCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCtrlHandler(OnControl, TRUE);
    lastCols = *cols;
    lastRows = *rows;
    return 0;
}

/* Give the console back as it was. */
static void CloseTerminal()
{
    SetConsoleMode(input, inputMode);
    SetConsoleMode(output, outputMode);
    SetConsoleOutputCP(outputCodePage);
    SetConsoleCtrlHandler(OnControl, FALSE);
    if (ownInput)
        CloseHandle(input);
}

/* Write bytes to the console: false when that fails. */
static bool WriteTerminal(const std::string &bytes)
{
    DWORD written = 0;
    return bytes.empty() ||
           (WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size());
}

/* Whether the player must stop: Ctrl-C or a closed console. */
static bool isStopped()
{
    return InterlockedCompareExchange(&stopped, 0, 0) != 0;
}

/* End as the signal would have: nothing to raise on Windows. */
static void ReraiseStop() {}

/* The console's named keys, by their KeyboardEvent.key names (KeyOf). Esc
 * comes as a character on Windows and as a bare key code under Wine. */
static const struct {
    WORD code;
    const char *name;
} VIRTUAL_KEYS[] = {{VK_RIGHT, "ArrowRight"},
                    {VK_LEFT, "ArrowLeft"},
                    {VK_HOME, "Home"},
                    {VK_END, "End"},
                    {VK_ESCAPE, "Escape"}};

/* Characters typed and not yet decoded: an ESC may begin a sequence. */
static std::string pending;
static std::chrono::steady_clock::time_point pendingSince; /* when the first came */

/* Wait up to us microseconds for keys and append them, noting a resize in
 * *events: false when the console is gone. A named key comes by its
 * virtual-key code when it carries no character; characters, ESC and the
 * sequences a console passes from a terminal (as Wine's does) go through
 * the one decoder, ParseKeys. */
static bool ReadKeys(std::uint64_t us, std::vector<t_key> *keys, t_events *events)
{
    if (!pending.empty())
        us = std::min(us, ESC_US);
    const auto ms = static_cast<DWORD>(std::min<std::uint64_t>(us / 1000 + 1, 1000));
    const DWORD waited = WaitForSingleObject(input, ms);
    std::uint32_t cols = 0;
    std::uint32_t rows = 0;
    if (MeasureTerminal(&cols, &rows) && (cols != lastCols || rows != lastRows)) {
        lastCols = cols;
        lastRows = rows;
        events->resized = true;
    }
    if (waited != WAIT_OBJECT_0) {
        if (!pending.empty() &&
            std::chrono::steady_clock::now() - pendingSince >= std::chrono::microseconds(ESC_US)) {
            if (pending == "\x1b")
                keys->push_back(KeyOf("Escape"));
            pending.clear();
        }
        return true;
    }
    INPUT_RECORD records[32];
    DWORD got = 0;
    if (!ReadConsoleInputW(input, records, 32, &got))
        return false;
    for (DWORD i = 0; i < got; i++) {
        if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT)
            events->resized = true;
        if (records[i].EventType != KEY_EVENT || !records[i].Event.KeyEvent.bKeyDown)
            continue;
        const KEY_EVENT_RECORD &key = records[i].Event.KeyEvent;
        const WCHAR c = key.uChar.UnicodeChar;
        if (c > 0 && c < 0x80) {
            if (pending.empty())
                pendingSince = std::chrono::steady_clock::now();
            pending += static_cast<char>(c);
            continue;
        }
        for (const auto &v : VIRTUAL_KEYS)
            if (key.wVirtualKeyCode == v.code) {
                pending.erase(0, ParseKeys(pending.data(), pending.size(), keys));
                keys->push_back(KeyOf(v.name));
            }
    }
    pending.erase(0, ParseKeys(pending.data(), pending.size(), keys));
    return true;
}

/* Ctrl-Z: nothing stops a Windows console program. */
static bool Suspend()
{
    return false;
}

#else

static int keysFd = STDIN_FILENO;              /* where the keys come from */
static bool ownKeys = false;                   /* whether the player opened it (/dev/tty) */
static struct termios saved;                   /* the terminal's settings before the player */
static int wake[2] = {-1, -1};                 /* the self-pipe the signals wake poll through */
static volatile std::sig_atomic_t stop = 0;    /* the signal that stops the player, or 0 */
static volatile std::sig_atomic_t suspend = 0; /* Ctrl-Z: give the terminal back, stop */
static volatile std::sig_atomic_t resumed = 0; /* SIGCONT: take the terminal again */
static volatile std::sig_atomic_t resized = 0; /* SIGWINCH */
static const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

/* Note a signal and wake the main loop; the terminal's work is done there. */
static void OnSignal(int sig)
{
    const int saveErrno = errno;
    if (sig == SIGTSTP)
        suspend = 1;
    else if (sig == SIGCONT)
        resumed = 1;
    else if (sig == SIGWINCH)
        resized = 1;
    else
        stop = sig;
    const char byte = 0;
    const ssize_t written = write(wake[1], &byte, 1); /* a full pipe has woken poll already */
    (void)written;
    errno = saveErrno;
}

/* Handle sig with OnSignal. */
static void Catch(int sig)
{
    struct sigaction action {
    };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

/* Measure the terminal: false when that fails. */
static bool MeasureTerminal(std::uint32_t *cols, std::uint32_t *rows)
{
    struct winsize size {
    };
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
        return false;
    *cols = size.ws_col;
    *rows = size.ws_row;
    return true;
}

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

/* Take the terminal, its keys from /dev/tty when standard input holds the
 * maze (own): 0; -1 when standard input or output is not a terminal or
 * TERM is dumb, -3 when own and /dev/tty does not open. */
static int OpenTerminal(bool own, std::uint32_t *cols, std::uint32_t *rows)
{
    if (isDumb() || isatty(STDOUT_FILENO) == 0 || (!own && isatty(STDIN_FILENO) == 0))
        return -1;
    keysFd = STDIN_FILENO;
    if (own) {
        keysFd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (keysFd < 0)
            return -3;
        ownKeys = true;
    }
    if (tcgetattr(keysFd, &saved) != 0 || !MeasureTerminal(cols, rows) || pipe(wake) != 0 ||
        !MakeRaw()) {
        if (ownKeys)
            close(keysFd);
        return -1;
    }
    for (const int fd : wake)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    for (const int sig : STOP_SIGNALS)
        Catch(sig);
    for (const int sig : {SIGTSTP, SIGCONT, SIGWINCH})
        Catch(sig);
    return 0;
}

/* Give the terminal back as it was. */
static void CloseTerminal()
{
    tcsetattr(keysFd, TCSANOW, &saved);
    for (const int sig : {SIGTSTP, SIGCONT, SIGWINCH})
        (void)std::signal(sig, SIG_DFL);
    if (ownKeys)
        close(keysFd);
}

/* Write bytes to the terminal: false when that fails (a closed terminal). */
static bool WriteTerminal(const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR && stop == 0)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/* Whether the player must stop: a signal came. */
static bool isStopped()
{
    return stop != 0;
}

/* End by the signal that stopped the player, now that the terminal is restored. */
static void ReraiseStop()
{
    const int sig = stop;
    if (sig == 0)
        return;
    (void)std::signal(sig, SIG_DFL);
    (void)std::raise(sig);
}

/* Bytes read and not yet decoded: an ESC may begin a sequence. */
static std::string pending;
static std::chrono::steady_clock::time_point pendingSince; /* when they came */

/* Wait up to us microseconds for keys and append them, with what the
 * signals said in *events: false when the terminal is gone. */
static bool ReadKeys(std::uint64_t us, std::vector<t_key> *keys, t_events *events)
{
    if (!pending.empty())
        us = std::min(us, ESC_US);
    struct pollfd fds[2] = {};
    fds[0].fd = keysFd;
    fds[0].events = POLLIN;
    fds[1].fd = wake[0];
    fds[1].events = POLLIN;
    const int ms = static_cast<int>(std::min<std::uint64_t>((us + 999) / 1000, 1000));
    const int ready = poll(fds, 2, ms);
    if (ready < 0 && errno != EINTR)
        return false;
    char bytes[64];
    while (ready > 0 && (fds[1].revents & POLLIN) != 0 && read(wake[0], bytes, sizeof bytes) > 0) {
    }
    if (resized != 0) {
        resized = 0;
        events->resized = true;
    }
    if (resumed != 0) {
        resumed = 0;
        events->resumed = true;
    }
    if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
        const ssize_t n = read(keysFd, bytes, sizeof bytes);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            return false;
        if (n > 0) {
            if (pending.empty())
                pendingSince = std::chrono::steady_clock::now();
            pending.append(bytes, static_cast<std::size_t>(n));
            pending.erase(0, ParseKeys(pending.data(), pending.size(), keys));
        }
    } else if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return false;
    }
    if (!pending.empty() &&
        std::chrono::steady_clock::now() - pendingSince >= std::chrono::microseconds(ESC_US)) {
        if (pending == "\x1b")
            keys->push_back(KeyOf("Escape"));
        pending.clear(); /* or a sequence cut off: nothing */
    }
    return true;
}

/* After Ctrl-Z: give the terminal back and stop as SIGTSTP would. Returns
 * true once the player goes on (fg), which must take the terminal again. */
static bool Suspend()
{
    if (suspend == 0)
        return false;
    suspend = 0;
    WriteTerminal(RESTORE);
    tcsetattr(keysFd, TCSANOW, &saved);
    (void)std::signal(SIGTSTP, SIG_DFL);
    (void)std::raise(SIGTSTP); /* stopped here until fg */
    Catch(SIGTSTP);
    resumed = 0; /* SIGCONT came: answered by the caller */
    return true;
}

#endif

/* ---- colours ---- */

/* The SGR parameters that set each colour, by C_: foreground and background. */
struct t_palette {
    std::string fg[C_COLOURS];
    std::string bg[C_COLOURS];
    std::uint8_t contrast[R_SHADES]; /* the glyph's colour on each shade */
};

/* Return the value of hex digit c. */
static int HexDigit(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

/* Read colour "#rrggbb" into rgb. */
static void ReadColour(const char *colour, int rgb[3])
{
    for (int i = 0; i < 3; i++)
        rgb[i] = HexDigit(colour[1 + 2 * i]) * 16 + HexDigit(colour[2 + 2 * i]);
}

/* Return the SGR parameters for colour "#rrggbb" after base ("38" or "48"):
 * 24-bit, or the nearest of the 256 colours' cube and greys. */
static std::string Sgr(const char *base, const char *colour, bool truecolor)
{
    int rgb[3];
    ReadColour(colour, rgb);
    if (truecolor)
        return std::string(base) + ";2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) +
               ";" + std::to_string(rgb[2]);
    static const int LEVELS[6] = {0, 95, 135, 175, 215, 255};
    int best = 16;
    long bestDistance = -1;
    for (int n = 16; n < 256; n++) {
        int c[3];
        if (n < 232) {
            c[0] = LEVELS[(n - 16) / 36];
            c[1] = LEVELS[(n - 16) / 6 % 6];
            c[2] = LEVELS[(n - 16) % 6];
        } else {
            c[0] = c[1] = c[2] = 8 + 10 * (n - 232);
        }
        long distance = 0;
        for (int i = 0; i < 3; i++)
            distance += long{rgb[i] - c[i]} * (rgb[i] - c[i]);
        if (bestDistance < 0 || distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    return std::string(base) + ";5;" + std::to_string(best);
}

/* Fill the palette from pictures.h's colours; truecolor picks 24-bit SGR. */
static void MakePalette(t_palette *palette, bool truecolor)
{
    for (int s = 0; s < R_SHADES; s++) {
        const char *colour = SHADE_COLOURS[s];
        palette->fg[s] = Sgr("38", colour, truecolor);
        palette->bg[s] = Sgr("48", colour, truecolor);
        int rgb[3];
        ReadColour(colour, rgb);
        const int luma = 299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]; /* Rec. 601, times 1000 */
        palette->contrast[s] = luma > 128000 ? C_BLACK : C_WHITE;
    }
    palette->fg[C_DEFAULT] = "39";
    palette->bg[C_DEFAULT] = "49";
    palette->fg[C_BLACK] = Sgr("38", "#000000", truecolor);
    palette->bg[C_BLACK] = Sgr("48", "#000000", truecolor);
    palette->fg[C_WHITE] = Sgr("38", "#ffffff", truecolor);
    palette->bg[C_WHITE] = Sgr("48", "#ffffff", truecolor);
}

/* ---- the screen ---- */

/* A character cell as the player drew it. */
struct t_cell {
    char glyph;      /* the maze's byte, '@', GLYPH_HALF, ' '; 0 when not known */
    std::uint8_t fg; /* its colours, C_ or a shade */
    std::uint8_t bg;
};

/* Return whether two character cells look the same (a blank one shows no foreground). */
static bool isSameCell(const t_cell &a, const t_cell &b)
{
    return a.glyph == b.glyph && a.bg == b.bg && (a.fg == b.fg || a.fg == C_ANY || b.fg == C_ANY);
}

/* How the maze fits the terminal. */
struct t_fit {
    bool fits;           /* false: too small, the player says so and waits */
    bool half;           /* two rows of the maze a character line */
    std::uint32_t viewW; /* the window onto the maze, in cells */
    std::uint32_t viewH;
    std::uint32_t lines;    /* the character lines it takes */
    std::uint32_t ox, oy;   /* its top-left cell */
    std::uint32_t needCols; /* the least terminal that plays */
    std::uint32_t needRows;
};

/* What the terminal shows, as far as the player wrote it. */
struct t_screen {
    bool colour;                     /* whether to draw in colour */
    t_palette palette;               /* and in which */
    std::uint32_t cols, rows;        /* the terminal's size */
    t_fit layout;                    /* how the maze fits it */
    std::vector<t_cell> cells;       /* the maze's lines, layout.viewW a line */
    std::vector<std::string> status; /* the status line, a code point a column */
    std::vector<std::string> speed;  /* the speed line */
    std::vector<std::string> keys;   /* the keys */
    std::uint32_t x, y;              /* the cursor, from 0 */
    std::uint8_t fg, bg;             /* the colours set, C_UNKNOWN when not known */
    std::string out;                 /* bytes to write */
};

/* Return how many lines n rows of the maze take, two a line when half. */
static std::uint32_t LinesOf(std::uint32_t n, bool half)
{
    return half ? (n + 1) / 2 : n;
}

/* Lay the maze out on a terminal of cols by rows: one cell a character
 * when it fits, else (in colour) two rows a character, else a window of
 * the terminal's size; the shortest status (countWidth) must fit too. */
static t_fit FitMaze(std::uint32_t cols, std::uint32_t rows, const t_replay &replay, bool colour,
                     std::uint32_t countWidth)
{
    t_fit l{};
    const std::uint32_t w = std::max<std::uint32_t>(replay.width, 1);
    const std::uint32_t h = std::max<std::uint32_t>(replay.height, 1);
    /* A column to spare (no line wraps) and the three status lines. */
    l.needCols = std::max(std::min(w, VIEW_MIN), countWidth) + 1;
    l.needRows = std::min(LinesOf(h, colour), VIEW_MIN_ROWS) + STATUS_ROWS;
    l.fits = cols >= l.needCols && rows >= l.needRows;
    if (!l.fits)
        return l;
    const std::uint32_t width = cols - 1;
    const std::uint32_t height = rows - STATUS_ROWS;
    l.half = colour && (h > height);
    l.viewW = std::min(w, width);
    l.viewH = std::min(h, l.half ? 2 * height : height);
    l.lines = LinesOf(l.viewH, l.half);
    return l;
}

/* Move a window of view cells from *o along size cells so that cell c is
 * at least a quarter of it from its edges: centred on c when it was not. */
static void Follow(std::uint32_t *o, std::uint32_t view, std::uint32_t size, std::uint32_t c)
{
    if (view >= size) {
        *o = 0;
        return;
    }
    *o = std::min(*o, size - view); /* a window grown past the maze's end */
    const std::uint32_t margin = view / 4;
    if (c >= *o + margin && c < *o + view - margin)
        return;
    *o = c > view / 2 ? std::min(c - view / 2, size - view) : 0;
}

/* Move the window onto the maze so that cell at stays in view. */
static void KeepInView(t_fit *l, const t_replay &replay, t_pos at)
{
    Follow(&l->ox, l->viewW, replay.width, at.x);
    Follow(&l->oy, l->viewH, replay.height, at.y);
}

/* Move the cursor to column x of row y, by the shortest sequence. */
static void MoveTo(t_screen *screen, std::uint32_t x, std::uint32_t y)
{
    if (x == screen->x && y == screen->y)
        return;
    if (y == screen->y && x > screen->x)
        screen->out += "\x1b[" + std::to_string(x - screen->x) + "C";
    else if (y == screen->y)
        screen->out += "\x1b[" + std::to_string(screen->x - x) + "D";
    else
        screen->out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
    screen->x = x;
    screen->y = y;
}

/* Set the colours for the next character, writing only what changes. */
static void SetColours(t_screen *screen, std::uint8_t fg, std::uint8_t bg)
{
    const bool fgChanges = fg != C_ANY && fg != screen->fg;
    const bool bgChanges = bg != screen->bg;
    if (!fgChanges && !bgChanges)
        return;
    if (fg == C_DEFAULT && bg == C_DEFAULT) {
        screen->out += "\x1b[m"; /* both the terminal's own: the shortest reset */
        screen->fg = fg;
        screen->bg = bg;
        return;
    }
    screen->out += "\x1b[";
    if (fgChanges)
        screen->out += screen->palette.fg[fg];
    if (fgChanges && bgChanges)
        screen->out += ';';
    if (bgChanges)
        screen->out += screen->palette.bg[bg];
    screen->out += 'm';
    if (fgChanges)
        screen->fg = fg;
    screen->bg = bg;
}

/* Split UTF-8 text into its code points, one a column. */
static std::vector<std::string> Columns(const std::string &text)
{
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            n++;
        columns.push_back(text.substr(i, n));
        i += n;
    }
    return columns;
}

/* Return the first of the wordings, longest first, that fits the width
 * but the last column; none fits: nothing. No wording is ever cut. */
static std::vector<std::string> Fit(std::uint32_t cols, const std::vector<std::string> &wordings)
{
    for (const std::string &w : wordings) {
        std::vector<std::string> columns = Columns(w);
        if (columns.size() < cols)
            return columns;
    }
    return {};
}

/* Draw a line of text at row, writing only the columns that differ from
 * what the row shows (shown), and clearing what is left of a longer one. */
static void DrawLine(t_screen *screen, std::uint32_t row, const std::vector<std::string> &line,
                     std::vector<std::string> *shown)
{
    if (line == *shown)
        return;
    if (screen->colour)
        SetColours(screen, C_DEFAULT, C_DEFAULT);
    for (std::size_t c = 0; c < line.size(); c++) {
        if (c < shown->size() && (*shown)[c] == line[c])
            continue;
        MoveTo(screen, static_cast<std::uint32_t>(c), row);
        screen->out += line[c];
        screen->x++;
    }
    if (line.size() < shown->size()) {
        MoveTo(screen, static_cast<std::uint32_t>(line.size()), row);
        screen->out += "\x1b[K";
    }
    *shown = line;
}

/* Return the character cell for maze cell x, y of frame (with, in half
 * mode, the cell below it). */
static t_cell CellOf(const t_screen &screen, const t_replay &replay, const t_frame &frame,
                     std::uint32_t x, std::uint32_t y)
{
    const std::size_t i = std::size_t{y} * MAX + x;
    const auto shade = static_cast<std::uint8_t>(frame.shades[i]);
    if (screen.layout.half) {
        const std::uint8_t below = y + 1 < replay.height
                                       ? static_cast<std::uint8_t>(frame.shades[i + MAX])
                                       : static_cast<std::uint8_t>(C_DEFAULT);
        if (below == shade)
            return t_cell{' ', C_ANY, shade};
        return t_cell{GLYPH_HALF, shade, below};
    }
    char glyph = frame.cells[i];
    if (x == frame.current.x && y == frame.current.y)
        glyph = '@';
    else if (shade == R_DEAD && !screen.colour)
        glyph = GLYPH_DEAD;
    if (!screen.colour)
        return t_cell{glyph, C_DEFAULT, C_DEFAULT};
    return t_cell{glyph, screen.palette.contrast[shade], shade};
}

/* Draw the maze's window: the character cells that changed. */
static void DrawMaze(t_screen *screen, const t_replay &replay, const t_frame &frame)
{
    const t_fit &l = screen->layout;
    const std::uint32_t step = l.half ? 2 : 1;
    for (std::uint32_t line = 0; line < l.lines; line++)
        for (std::uint32_t sx = 0; sx < l.viewW; sx++) {
            const t_cell cell = CellOf(*screen, replay, frame, l.ox + sx, l.oy + line * step);
            t_cell &shown = screen->cells[std::size_t{line} * l.viewW + sx];
            if (shown.glyph != 0 && isSameCell(shown, cell))
                continue;
            MoveTo(screen, sx, line);
            if (screen->colour)
                SetColours(screen, cell.fg, cell.bg);
            if (cell.glyph == GLYPH_HALF)
                screen->out += "▀";
            else
                AppendGlyph(&screen->out, cell.glyph);
            screen->x++;
            shown = cell;
        }
}

/* Forget what the screen shows, take layout for it, and clear it. */
static void ClearScreen(t_screen *screen, const t_fit &layout)
{
    screen->layout = layout;
    screen->cells.assign(std::size_t{layout.viewW} * layout.lines, t_cell{0, C_UNKNOWN, C_UNKNOWN});
    screen->status.clear();
    screen->speed.clear();
    screen->keys.clear();
    screen->out += "\x1b[0m\x1b[H\x1b[2J";
    screen->x = 0;
    screen->y = 0;
    screen->fg = C_DEFAULT;
    screen->bg = C_DEFAULT;
}

/* Return a pass's time in milliseconds: whole ones from 10 ms, else with
 * a decimal comma ("1,9"). */
static std::string Milliseconds(std::uint64_t us)
{
    if (us >= 10000)
        return std::to_string((us + 500) / 1000);
    const std::uint64_t tenths = (us + 50) / 100;
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        s += "," + std::to_string(tenths % 10);
    return s;
}

/* Return n padded with spaces on the left to the width of last. */
static std::string Padded(std::size_t n, std::size_t last)
{
    const std::string s = std::to_string(n);
    const std::size_t width = std::to_string(last).size();
    return std::string(width - std::min(width, s.size()), ' ') + s;
}

/* Draw the status lines of pass k (the speed passUs, paused or not), each
 * in the longest wording that fits. */
static void DrawStatus(t_screen *screen, const t_replay &replay, const t_frame &frame,
                       std::uint64_t passUs, bool playing)
{
    const t_words &words = WORDS[replay.search == SEARCH_DFS ? 0 : 1];
    const std::string k = Padded(frame.pass, replay.last);
    const std::string of = std::to_string(replay.last);
    const std::string ms = Milliseconds(passUs);
    const std::uint32_t row = screen->layout.lines;
    DrawLine(screen, row,
             Fit(screen->cols, {MakeReplayStatus(replay, frame, true), Fill(words.status, {k, of}),
                                Fill(MSG_COUNT, {k, of})}),
             &screen->status);
    std::vector<std::string> speed;
    if (frame.pass == replay.last) {
        const std::string result = MakeReplayResult(replay);
        speed = {Fill(words.result, {result, ms}), result,
                 replay.found ? Fill(MSG_LENGTH_SHORT, {std::to_string(replay.length)})
                              : std::string(MSG_NONE_SHORT)};
    } else if (playing) {
        speed = {Fill(words.speed, {ms}), Fill(MSG_SPEED_SHORT, {ms})};
    } else {
        speed = {Fill(words.paused, {ms}), Fill(MSG_PAUSED_SHORT, {ms})};
    }
    DrawLine(screen, row + 1, Fit(screen->cols, speed), &screen->speed);
    DrawLine(screen, row + 2, Fit(screen->cols, {words.keys, words.keysMid, MSG_KEYS_SHORT}),
             &screen->keys);
}

/* Say on the screen that it is too small, in the longest wording that fits. */
static void DrawTooSmall(t_screen *screen)
{
    const t_fit &l = screen->layout;
    const std::string needCols = std::to_string(l.needCols);
    const std::string needRows = std::to_string(l.needRows);
    std::vector<std::string> line =
        Fit(screen->cols, {Fill(MSG_TOO_SMALL, {needCols, needRows, std::to_string(screen->cols),
                                                std::to_string(screen->rows)}),
                           Fill(MSG_TOO_SMALL_MID, {needCols, needRows}), MSG_TOO_SMALL_SHORT});
    if (screen->rows > 0)
        DrawLine(screen, 0, line, &screen->status);
}

/* ---- the player ---- */

/* Lay the screen out anew for the terminal's size and clear it. */
static void Relayout(t_screen *screen, const t_replay &replay)
{
    std::uint32_t cols = screen->cols;
    std::uint32_t rows = screen->rows;
    if (MeasureTerminal(&cols, &rows)) {
        screen->cols = cols;
        screen->rows = rows;
    }
    const auto countWidth = static_cast<std::uint32_t>(2 * std::to_string(replay.last).size() + 1);
    t_fit layout = FitMaze(screen->cols, screen->rows, replay, screen->colour, countWidth);
    layout.ox = screen->layout.ox;
    layout.oy = screen->layout.oy;
    ClearScreen(screen, layout);
}

/* Play until q, a signal or a closed terminal. Returns false when the terminal is gone. */
static bool Play(t_screen *screen, const t_replay &replay, std::uint64_t passUs)
{
    using clock = std::chrono::steady_clock;
    std::size_t k = 0;         /* the pass shown */
    std::size_t from = 0;      /* the pass playing started from */
    auto since = clock::now(); /* and when */
    bool playing = true;
    bool alive = true;
    auto drawn = clock::now() - std::chrono::hours(1);
    std::size_t shown = SIZE_MAX;
    bool dirty = true; /* the status lines changed (speed, pause, size) */
    t_frame frame;

    while (alive && !isStopped()) {
        const auto now = clock::now();
        const auto elapsed = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(now - since).count());
        if (playing)
            k = std::min(replay.last, from + static_cast<std::size_t>(elapsed / passUs));
        auto sinceDrawn = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(now - drawn).count());
        if ((k != shown || dirty) && (!playing || sinceDrawn >= FRAME_US || k == replay.last)) {
            if (screen->layout.fits) {
                MakeFrame(replay, k, &frame);
                KeepInView(&screen->layout, replay, frame.current);
                DrawMaze(screen, replay, frame);
                DrawStatus(screen, replay, frame, passUs, playing);
            } else {
                DrawTooSmall(screen);
            }
            alive = WriteTerminal(screen->out);
            screen->out.clear();
            shown = k;
            dirty = false;
            drawn = now;
            sinceDrawn = 0;
        }

        /* Wait for a redraw that is due, the next pass, or a key. */
        const std::uint64_t frameLeft = FRAME_US - std::min(FRAME_US, sinceDrawn);
        std::uint64_t wait = IDLE_US;
        if (k != shown || dirty) {
            wait = frameLeft;
        } else if (playing && k < replay.last) {
            const std::uint64_t next = (k - from + 1) * passUs;
            wait = std::max(next > elapsed ? next - elapsed : 0, frameLeft);
        }
        std::vector<t_key> keys;
        t_events events{};
        alive = alive && ReadKeys(wait, &keys, &events);
        events.resumed = Suspend() || events.resumed;
        if (events.resumed || events.resized) {
            if (events.resumed) {
#ifndef _WIN32
                MakeRaw();
#endif
                screen->out += TAKE;
                playing = false; /* after fg: paused, on the same pass */
                from = k;
            }
            Relayout(screen, replay);
            dirty = true;
        }
        for (const t_key key : keys) {
            switch (key) {
            case K_QUIT:
                return true;
            case K_PAUSE:
                playing = !playing || k == replay.last;
                if (k == replay.last)
                    k = 0; /* the last pass, held or paused: play again from the first */
                break;
            case K_NEXT:
                playing = false;
                k = std::min(replay.last, k + 1);
                break;
            case K_BACK:
                playing = false;
                k = k > 0 ? k - 1 : 0;
                break;
            case K_FASTER:
                passUs = std::max(FASTEST_US, passUs / 2);
                break;
            case K_SLOWER:
                passUs = std::min(SLOWEST_US, passUs * 2);
                break;
            case K_FIRST:
                k = 0;
                break;
            case K_LAST:
                k = replay.last;
                break;
            case K_NONE:
                break;
            }
            from = k;
            since = clock::now();
            dirty = true;
        }
    }
    return alive;
}

int PlayReplay(const t_replay &replay, std::uint64_t passUs)
{
    t_screen screen;
    const int opened = OpenTerminal(isStandard(replay.name), &screen.cols, &screen.rows);
    if (opened < 0) {
        Complain(opened == -2 ? MSG_NO_VT : opened == -3 ? MSG_NO_KEYS : MSG_NOT_TERMINAL);
        return PLAY_REFUSED;
    }
    const char *noColour = std::getenv("NO_COLOR");
    screen.colour = noColour == nullptr || *noColour == '\0';
    const char *colourTerm = std::getenv("COLORTERM");
    const bool truecolor = colourTerm != nullptr && (std::strcmp(colourTerm, "truecolor") == 0 ||
                                                     std::strcmp(colourTerm, "24bit") == 0);
    MakePalette(&screen.palette, truecolor);
    screen.layout = t_fit{};
    screen.out = TAKE;
    Relayout(&screen, replay);

    const bool alive = Play(&screen, replay, std::max(passUs, FASTEST_US));
    if (alive)
        WriteTerminal(RESTORE);
    CloseTerminal();
    ReraiseStop();
    return replay.found ? PLAYED_FOUND : PLAYED_NO_ROUTE;
}

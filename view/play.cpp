/* play.cpp -- the terminal player of labirint-view --play.
 *
 * Draws the replay's frames in the terminal's alternate screen, in ANSI
 * colours (none when NO_COLOR is set), with a status line and a line of
 * keys below the maze (the search's result leads the speed line after
 * the last pass), and plays the passes at the replay's speed. Each
 * redraw writes only the cells and the status columns that changed since
 * the last, and redraws come at most every FRAME_US, so that a fast replay
 * costs a few bytes a pass. Keys: space pause, n or right one pass on, b or
 * left one back, + and - faster and slower, Home and End the first and the
 * last pass, q quit. The terminal is restored on q, on Ctrl-C (and the other
 * signals that end a program) and when the terminal goes away.
 *
 * The terminal itself (raw keys, its size, writing) is the platform part:
 * termios and poll on POSIX, the console's virtual-terminal mode and its
 * key events on Windows. Both readers take the keys' meanings from the
 * library's one table (keys.cpp). */

#include "driver.h"

#include "cli.h"
#include "view.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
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
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

static const char MSG_NOT_TERMINAL[] =
    "--play показывает поиск только в терминале, а стандартный ввод или вывод -- не "
    "терминал; без терминала: --replay";
static const char MSG_NO_VT[] =
    "консоль не понимает управляющих последовательностей (virtual terminal), --play в ней "
    "не работает; без них: --replay";
static const char MSG_TOO_SMALL[] =
    "терминал мал для лабиринта: нужно не меньше {} столбцов и {} строк, а в нём {} на {}; "
    "увеличьте окно или возьмите --replay";
static const char MSG_SPEED[] = "Скорость: {} мс на проход";
static const char MSG_SPEED_PAUSED[] = "Скорость: {} мс на проход · пауза";
static const char MSG_SPEED_RESULT[] = "{} · скорость: {} мс на проход";
static const char MSG_KEYS[] =
    "пробел пауза · n → b ← проход · + - скорость · Home End начало, конец · q выход";

constexpr std::uint64_t FRAME_US = 40000;      /* redraws at most 25 times a second */
constexpr std::uint64_t FASTEST_US = 10;       /* + stops at 0.01 ms a pass */
constexpr std::uint64_t SLOWEST_US = 60000000; /* - stops at a minute a pass */
constexpr std::uint64_t IDLE_US = 1000000;     /* the wait for a key when nothing plays */

/* ANSI colours of the shades, by t_shade. */
static const char *const SHADE_SGR[R_SHADES] = {
    "\x1b[90m", /* wall: grey */
    "\x1b[39m", /* free */
    "\x1b[35m", /* other byte: magenta */
    "\x1b[32m", /* start: green */
    "\x1b[31m", /* finish: red */
    "\x1b[33m", /* trail: yellow */
    "\x1b[91m", /* dead end: bright red */
    "\x1b[96m", /* current: bright cyan */
    "\x1b[36m", /* queued: cyan */
    "\x1b[34m", /* done: blue */
};

/* ---- the terminal: POSIX and Windows ---- */

#ifdef _WIN32

static HANDLE input;    /* the console's input */
static HANDLE output;   /* and its screen */
static DWORD inputMode; /* their modes before the player */
static DWORD outputMode;
static UINT outputCodePage;       /* and the output code page */
static volatile LONG stopped = 0; /* set by Ctrl-C, Ctrl-Break or a closed console */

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

/* Take the console: 0; -1 when there is none, -2 when it has no virtual-terminal mode. */
static int OpenTerminal(std::uint32_t *cols, std::uint32_t *rows)
{
    input = GetStdHandle(STD_INPUT_HANDLE);
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleMode(input, &inputMode) || !GetConsoleMode(output, &outputMode) ||
        !GetConsoleScreenBufferInfo(output, &info))
        return -1;
    if (!SetConsoleMode(output,
                        outputMode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
        return -2;
    SetConsoleMode(input, (inputMode | ENABLE_PROCESSED_INPUT) &
                              ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    outputCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCtrlHandler(OnControl, TRUE);
    *cols = static_cast<std::uint32_t>(info.srWindow.Right - info.srWindow.Left + 1);
    *rows = static_cast<std::uint32_t>(info.srWindow.Bottom - info.srWindow.Top + 1);
    return 0;
}

/* Give the console back as it was. */
static void CloseTerminal()
{
    SetConsoleMode(input, inputMode);
    SetConsoleMode(output, outputMode);
    SetConsoleOutputCP(outputCodePage);
    SetConsoleCtrlHandler(OnControl, FALSE);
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

/* The console's named keys, by their KeyboardEvent.key names (KeyOf). */
static const struct {
    WORD code;
    const char *name;
} VIRTUAL_KEYS[] = {
    {VK_RIGHT, "ArrowRight"}, {VK_LEFT, "ArrowLeft"}, {VK_HOME, "Home"}, {VK_END, "End"}};

/* Wait up to us microseconds for keys and append them: false when the console is gone. */
static bool ReadKeys(std::uint64_t us, std::vector<t_key> *keys)
{
    const auto ms = static_cast<DWORD>(std::min<std::uint64_t>(us / 1000 + 1, 1000));
    if (WaitForSingleObject(input, ms) != WAIT_OBJECT_0)
        return true;
    INPUT_RECORD records[32];
    DWORD got = 0;
    if (!ReadConsoleInputW(input, records, 32, &got))
        return false;
    for (DWORD i = 0; i < got; i++) {
        if (records[i].EventType != KEY_EVENT || !records[i].Event.KeyEvent.bKeyDown)
            continue;
        const KEY_EVENT_RECORD &key = records[i].Event.KeyEvent;
        std::string name;
        for (const auto &v : VIRTUAL_KEYS)
            if (key.wVirtualKeyCode == v.code)
                name = v.name;
        const WCHAR c = key.uChar.UnicodeChar;
        if (name.empty() && c > 0 && c < 0x80)
            name = std::string(1, static_cast<char>(c));
        const t_key meant = KeyOf(name);
        if (meant != K_NONE)
            keys->push_back(meant);
    }
    return true;
}

#else

static struct termios saved;                /* the terminal's settings before the player */
static volatile std::sig_atomic_t stop = 0; /* the signal that stops the player, or 0 */
static const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

/* A signal that ends a program stops the player, which then restores the terminal. */
static void OnSignal(int sig)
{
    stop = sig;
}

/* Take the terminal: 0, or -1 when standard input or output is not one. */
static int OpenTerminal(std::uint32_t *cols, std::uint32_t *rows)
{
    struct winsize size {
    };
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0 ||
        tcgetattr(STDIN_FILENO, &saved) != 0 || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
        return -1;
    struct termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0)
        return -1;
    struct sigaction action {
    };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int sig : STOP_SIGNALS)
        sigaction(sig, &action, nullptr);
    *cols = size.ws_col;
    *rows = size.ws_row;
    return 0;
}

/* Give the terminal back as it was. */
static void CloseTerminal()
{
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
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

/* Wait up to us microseconds for keys and append them: false when the terminal is gone. */
static bool ReadKeys(std::uint64_t us, std::vector<t_key> *keys)
{
    struct pollfd fd {
    };
    fd.fd = STDIN_FILENO;
    fd.events = POLLIN;
    const int ms = static_cast<int>(std::min<std::uint64_t>(us / 1000 + 1, 1000));
    const int ready = poll(&fd, 1, ms);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true;
    if ((fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (fd.revents & POLLIN) == 0)
        return false;
    char bytes[64];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN;
    if (n == 0)
        return false;
    ParseKeys(bytes, static_cast<std::size_t>(n), keys);
    return true;
}

#endif

/* ---- the screen ---- */

/* What the terminal shows, as far as the player wrote it. */
struct t_screen {
    bool colour;                     /* whether to write ANSI colours */
    std::uint32_t cols;              /* the terminal's width */
    std::vector<char> glyphs;        /* per cell of the picture: its byte, or '@' */
    std::vector<char> shades;        /* and its shade */
    std::vector<std::string> status; /* the status line, a code point a column */
    std::vector<std::string> speed;  /* and the speed line */
    std::uint32_t x, y;              /* the cursor, from 0 */
    int sgr;                         /* the shade the colour is set for, -1 for none */
    std::string out;                 /* bytes to write */
};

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

/* Split UTF-8 text into its code points, one a column, at most cols of them. */
static std::vector<std::string> Columns(const std::string &text, std::uint32_t cols)
{
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < text.size() && columns.size() < cols;) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            n++;
        columns.push_back(text.substr(i, n));
        i += n;
    }
    return columns;
}

/* Draw a line of text at row, writing only the columns that differ from
 * what the row shows (shown), and clearing what is left of a longer one. */
static void DrawLine(t_screen *screen, std::uint32_t row, const std::string &text,
                     std::vector<std::string> *shown)
{
    const std::vector<std::string> line = Columns(text, screen->cols - 1);
    if (line == *shown)
        return;
    if (screen->colour && screen->sgr != R_FREE) {
        screen->out += SHADE_SGR[R_FREE];
        screen->sgr = R_FREE;
    }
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

/* Draw the frame: the cells that changed, then the columns of the status
 * and speed lines that did. */
static void Draw(t_screen *screen, const t_replay &replay, const t_frame &frame,
                 const std::string &status, const std::string &speed)
{
    for (std::uint32_t y = 0; y < replay.height; y++)
        for (std::uint32_t x = 0; x < replay.width; x++) {
            const std::size_t i = std::size_t{y} * MAX + x;
            const bool here = x == frame.current.x && y == frame.current.y;
            const char glyph = here ? '@' : frame.cells[i];
            const char shade = frame.shades[i];
            const std::size_t at = std::size_t{y} * replay.width + x;
            if (screen->glyphs[at] == glyph && screen->shades[at] == shade)
                continue;
            MoveTo(screen, x, y);
            if (screen->colour && screen->sgr != static_cast<unsigned char>(shade)) {
                screen->out += SHADE_SGR[static_cast<unsigned char>(shade)];
                screen->sgr = static_cast<unsigned char>(shade);
            }
            AppendGlyph(&screen->out, glyph);
            screen->x++;
            screen->glyphs[at] = glyph;
            screen->shades[at] = shade;
        }
    DrawLine(screen, replay.height, status, &screen->status);
    DrawLine(screen, replay.height + 1, speed, &screen->speed);
}

/* Return a pass's time in milliseconds: "200", "1.904". */
static std::string Milliseconds(std::uint64_t us)
{
    std::string s = std::to_string(us / 1000);
    std::uint64_t frac = us % 1000;
    if (frac != 0) {
        std::string f = std::to_string(frac);
        f = std::string(3 - f.size(), '0') + f;
        while (f.back() == '0')
            f.pop_back();
        s += "." + f;
    }
    return s;
}

/* ---- the player ---- */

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
    bool dirty = true; /* the status line changed (speed, pause) */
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
            MakeFrame(replay, k, &frame);
            /* The result, after the last pass, leads the speed line. */
            const std::string ms = Milliseconds(passUs);
            Draw(screen, replay, frame, MakeReplayStatus(replay, frame, true),
                 k == replay.last ? Fill(MSG_SPEED_RESULT, {MakeReplayResult(replay), ms})
                 : playing        ? Fill(MSG_SPEED, {ms})
                                  : Fill(MSG_SPEED_PAUSED, {ms}));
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
        alive = alive && ReadKeys(wait, &keys);
        for (const t_key key : keys) {
            switch (key) {
            case K_QUIT:
                return true;
            case K_PAUSE:
                playing = !playing;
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
    std::uint32_t cols = 0;
    std::uint32_t rows = 0;
    const int opened = OpenTerminal(&cols, &rows);
    if (opened < 0) {
        Complain(opened == -2 ? MSG_NO_VT : MSG_NOT_TERMINAL);
        return PLAY_REFUSED;
    }
    /* The maze, a column to spare (no line wraps), the status, the speed
     * and the keys. */
    const std::uint32_t needCols = replay.width + 1;
    const std::uint32_t needRows = replay.height + 3;
    if (cols < needCols || rows < needRows) {
        CloseTerminal();
        Complain(Fill(MSG_TOO_SMALL, {std::to_string(needCols), std::to_string(needRows),
                                      std::to_string(cols), std::to_string(rows)}));
        return PLAY_REFUSED;
    }

    t_screen screen;
    const char *noColour = std::getenv("NO_COLOR");
    screen.colour = noColour == nullptr || *noColour == '\0';
    screen.cols = cols;
    screen.glyphs.assign(std::size_t{replay.width} * replay.height, '\0');
    screen.shades.assign(screen.glyphs.size(), static_cast<char>(R_SHADES)); /* none drawn */
    screen.x = 0;
    screen.y = 0;
    screen.sgr = -1;
    /* Alternate screen, cursor hidden, cleared; the keys once, below the status line. */
    screen.out = "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J";
    MoveTo(&screen, 0, replay.height + 2);
    for (const std::string &c : Columns(MSG_KEYS, cols - 1))
        screen.out += c;
    screen.x = 0; /* the next move is absolute: another row */
    screen.y = UINT32_MAX;
    WriteTerminal(screen.out);
    screen.out.clear();

    const bool alive = Play(&screen, replay, passUs);
    if (alive)
        WriteTerminal("\x1b[0m\x1b[?25h\x1b[?1049l");
    CloseTerminal();
    ReraiseStop();
    return replay.found ? PLAYED_FOUND : PLAYED_NO_ROUTE;
}

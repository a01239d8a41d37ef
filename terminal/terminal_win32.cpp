/* terminal_win32.cpp -- the terminal on Windows: the console. Its
 * virtual-terminal mode takes the same control sequences as a POSIX
 * terminal; its keys come as input events, a character as its byte and a
 * named key that carries none (an arrow, Home, End, and Esc under Wine) as
 * the sequence a terminal sends for it, so that one decoder reads both. A
 * resize is seen by measuring the window at each wait, as Ctrl-C (signals.h)
 * is seen by the player's loop after it. Nothing stops a console program (no
 * Ctrl-Z), so the terminal is never given back before the end. */

#include "terminal.h"

#include "platform.h"

#include <algorithm>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

static HANDLE input;                     /* the console's input */
static bool ownInput = false;            /* whether OpenTerminal opened it (CONIN$) */
static HANDLE output;                    /* and its screen */
static DWORD inputMode, outputMode;      /* their modes before OpenTerminal */
static UINT outputCodePage;              /* and the output code page */
static std::uint32_t lastCols, lastRows; /* the size last measured, to see a resize */
static bool gone = false;                /* a write failed: nothing restores the console */

/* The sequence that takes the screen: alternate screen, cursor hidden. */
static const char TAKE[] = "\x1b[?1049h\x1b[?25l";
/* And the one that gives it back: colours off, cursor shown, main screen. */
static const char RESTORE[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

/* The console's named keys, by virtual-key code, as the sequences a terminal sends. */
static const struct {
    WORD code;
    const char *bytes;
} VIRTUAL_KEYS[] = {{VK_RIGHT, "\x1b[C"},
                    {VK_LEFT, "\x1b[D"},
                    {VK_HOME, "\x1b[H"},
                    {VK_END, "\x1b[F"},
                    {VK_ESCAPE, "\x1b"}};

/* The handle of a standard stream. */
static HANDLE HandleOf(t_standard stream)
{
    return GetStdHandle(stream == STANDARD_INPUT    ? STD_INPUT_HANDLE
                        : stream == STANDARD_OUTPUT ? STD_OUTPUT_HANDLE
                                                    : STD_ERROR_HANDLE);
}

bool isTerminal(t_standard stream)
{
    DWORD mode = 0;
    return GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool isTerminalName(const std::string &name)
{
    return isConsoleName(name);
}

/* Measure the window of the console's screen handle: false when that fails. */
static bool MeasureHandle(HANDLE handle, std::uint32_t *cols, std::uint32_t *rows)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(handle, &info))
        return false;
    *cols = static_cast<std::uint32_t>(info.srWindow.Right - info.srWindow.Left + 1);
    *rows = static_cast<std::uint32_t>(info.srWindow.Bottom - info.srWindow.Top + 1);
    return true;
}

bool MeasureTerminal(t_standard stream, std::uint32_t *cols, std::uint32_t *rows)
{
    return MeasureHandle(HandleOf(stream), cols, rows);
}

/* ---- the console held ---- */

int OpenTerminal(bool ownKeys)
{
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    input = ownKeys ? CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr)
                    : GetStdHandle(STD_INPUT_HANDLE);
    ownInput = ownKeys && input != INVALID_HANDLE_VALUE;
    int refused = TERMINAL_OPEN;
    if (!GetConsoleMode(output, &outputMode) || !MeasureHandle(output, &lastCols, &lastRows))
        refused = TERMINAL_NONE;
    else if (!GetConsoleMode(input, &inputMode))
        refused = ownKeys ? TERMINAL_NO_KEYS : TERMINAL_NONE;
    else if (!SetConsoleMode(output, outputMode | ENABLE_PROCESSED_OUTPUT |
                                         ENABLE_VIRTUAL_TERMINAL_PROCESSING))
        refused = TERMINAL_NO_VT;
    if (refused != TERMINAL_OPEN) {
        if (ownInput)
            CloseHandle(input);
        return refused;
    }
    SetConsoleMode(input, (inputMode | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT) &
                              ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    outputCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    WriteTerminal(TAKE);
    return TERMINAL_OPEN;
}

void CloseTerminal()
{
    if (!gone)
        WriteTerminal(RESTORE);
    SetConsoleMode(input, inputMode);
    SetConsoleMode(output, outputMode);
    SetConsoleOutputCP(outputCodePage);
    if (ownInput)
        CloseHandle(input);
}

bool WriteTerminal(const std::string &bytes)
{
    DWORD written = 0;
    if (bytes.empty() ||
        (WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size()))
        return true;
    gone = true;
    return false;
}

bool ReadTerminal(std::uint64_t us, std::string *bytes, t_terminal_events *events)
{
    const auto ms = static_cast<DWORD>(std::min<std::uint64_t>(us / 1000 + 1, 1000));
    const DWORD waited = WaitForSingleObject(input, ms);
    std::uint32_t cols = 0;
    std::uint32_t rows = 0;
    if (MeasureHandle(output, &cols, &rows) && (cols != lastCols || rows != lastRows)) {
        lastCols = cols;
        lastRows = rows;
        events->resized = true;
    }
    if (waited != WAIT_OBJECT_0)
        return true;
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
            *bytes += static_cast<char>(c);
            continue;
        }
        for (const auto &v : VIRTUAL_KEYS)
            if (key.wVirtualKeyCode == v.code)
                *bytes += v.bytes;
    }
    return true;
}

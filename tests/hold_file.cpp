/* hold_file.cpp -- another program that holds a file open: opens FILE (made when it is not
 * there) sharing it with no one, runs a program with its standard streams, and prints
 * "status S" once it ends, then lets the file go.
 *
 *     hold_file FILE PROGRAM [ARGUMENTS...]
 *
 * For the tests of a file in use on Windows, under Wine. */

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

/* Return the argument quoted as the C runtime splits a command line. */
static std::wstring Quote(const std::wstring &arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    std::size_t slashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            slashes++;
            continue;
        }
        quoted.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        quoted += c;
    }
    quoted.append(slashes * 2, L'\\');
    return quoted + L"\"";
}

/* Hold the file, run the program, print its status: 0, or 1 when either cannot be done. */
int wmain(int argc, wchar_t *argv[])
{
    if (argc < 3) {
        std::fputs("usage: hold_file FILE PROGRAM [ARGUMENTS...]\n", stderr);
        return 1;
    }
    const HANDLE held = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_file: cannot open it (%lu)\n", GetLastError());
        return 1;
    }
    std::wstring line;
    for (int i = 2; i < argc; i++)
        line += (i > 2 ? L" " : L"") + Quote(argv[i]);
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &process)) {
        std::fprintf(stderr, "hold_file: cannot run it (%lu)\n", GetLastError());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::fflush(stderr);
    std::printf("status %lu\n", status);
    CloseHandle(held);
    return 0;
}

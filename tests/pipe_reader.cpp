/* pipe_reader.cpp -- a Windows reader that goes away: runs a program with its standard output
 * on a Windows pipe, reads at most N bytes of it and closes the pipe (N = -1: closes it before
 * the program starts), then waits for the program and prints "status S" and how many bytes it
 * read. Standard error is the program's own.
 *
 *     pipe_reader N PROGRAM [ARGUMENTS...]
 *
 * Under Wine a Unix pipe whose reader leaves reports no Windows error, so the tests of a
 * reader gone on Windows run the programs through this one. */

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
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

/* Run the program on a pipe, read, close, wait: 0, or 1 when it cannot be run. */
int wmain(int argc, wchar_t *argv[])
{
    if (argc < 3) {
        std::fputs("usage: pipe_reader N PROGRAM [ARGUMENTS...]\n", stderr);
        return 1;
    }
    const long limit = std::wcstol(argv[1], nullptr, 10);
    std::wstring line;
    for (int i = 2; i < argc; i++)
        line += (i > 2 ? L" " : L"") + Quote(argv[i]);

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return 1;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0); /* the program holds only its end */
    if (limit < 0)
        CloseHandle(readEnd);

    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = writeEnd;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &process)) {
        std::fprintf(stderr, "pipe_reader: cannot run it (%lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(writeEnd);
    long got = 0;
    if (limit >= 0) {
        char buffer[4096];
        while (got < limit) {
            DWORD n = 0;
            const DWORD want = static_cast<DWORD>(limit - got < 4096 ? limit - got : 4096);
            if (!ReadFile(readEnd, buffer, want, &n, nullptr) || n == 0)
                break;
            got += static_cast<long>(n);
        }
        CloseHandle(readEnd);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::printf("status %lu, read %ld\n", status, got);
    return 0;
}

/* platform.h -- file names, arguments, standard output and files written
 * whole, the same on Windows and elsewhere. */

#ifndef PLATFORM_H
#define PLATFORM_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/* Return the path that opens the file called name (UTF-8 on Windows, bytes elsewhere). */
std::filesystem::path PathOf(const std::string &name);

/* Return the command-line arguments as UTF-8 (Windows) or as given (elsewhere). */
#ifdef _WIN32
std::vector<std::string> ArgsOf(int argc, wchar_t *argv[]);
#else
std::vector<std::string> ArgsOf(int argc, char *argv[]);
#endif

/* Make standard output write bytes as they are: on Windows, no CR before each LF. */
void SetBinaryOutput();

/* Write UTF-8 text to standard output and flush it; on a Windows console
 * as UTF-16, so that it reads right in any code page. False when it fails. */
bool WriteStdout(const std::string &text);
/* The same for standard error. */
bool WriteStderr(const std::string &text);

/* Return whether name is one of Windows's devices (NUL, CON, COM1...: any
 * case, any folder, with or without an extension). */
bool isDosDevice(const std::string &name);
/* Return whether name is the console's own (CON, CONOUT$: any case, any
 * folder, with or without an extension). */
bool isConsoleName(const std::string &name);
/* Return whether name is a device, written in place by any number of names:
 * on Windows a DOS device, elsewhere an existing file that is neither a
 * regular file nor a folder (/dev/null). */
bool isDevice(const std::string &name);
/* Return whether both names are one file that writing one would replace:
 * one existing file, or one place once links are followed (on Windows in
 * any case); never for a device. */
bool isSameFile(const std::string &a, const std::string &b);
/* Return whether standard input reads the existing file name (by any name or link): a file
 * redirected in with "< name". Never for a pipe, a terminal or a device. */
bool isStandardInputFile(const std::string &name);

/* Return 64 bits from the system's entropy and the clock; the clock alone
 * when the system has no source that opens. */
std::uint64_t DrawRandom();

/* A file being replaced: written under a part name beside it and renamed
 * over it, or, where that cannot be, written in place with its old bytes
 * kept to put back. */
struct t_replace {
    std::ofstream out;          /* where the new bytes go */
    std::filesystem::path path; /* the file replaced */
    std::filesystem::path part; /* the part file; empty when written in place */
    bool existed = false;       /* in place: whether there was a file */
    bool kept = false;          /* in place: whether old holds its bytes */
    std::string old;            /* in place: the old bytes */
};

/* Open the file called name for replacing, in text mode (CR LF on Windows)
 * or as bytes: 0, or -1 when it cannot be opened or may not be written. */
int BeginReplace(const std::string &name, bool text, t_replace *file);
/* Close the file: 0 when written says so and every byte reached it; -1
 * otherwise, and then the old file is left whole and no part file remains. */
int EndReplace(t_replace *file, bool written);

/* Define the program's entry point, handing run the arguments of ArgsOf:
 * wmain on Windows, which takes them as UTF-16, main elsewhere. */
#ifdef _WIN32
#define LABIRINT_MAIN(run)                                                                         \
    int wmain(int argc, wchar_t *argv[])                                                           \
    {                                                                                              \
        return run(ArgsOf(argc, argv));                                                            \
    }
#else
#define LABIRINT_MAIN(run)                                                                         \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        return run(ArgsOf(argc, argv));                                                            \
    }
#endif

#endif

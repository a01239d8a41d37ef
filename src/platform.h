/* platform.h -- what the solver asks of the system, the same on Windows and
 * elsewhere (labirint-view and labirint-gen call it too; what only they ask
 * is host.h's): file names, arguments, standard output and error, the
 * devices and the names of one file, a random draw, and files written
 * whole. */

#ifndef PLATFORM_H
#define PLATFORM_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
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
/* Return whether a write to standard output failed because nothing reads its pipe any more:
 * the reader went away, which on Windows no signal says. */
bool isOutputClosed();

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
/* Return the process's own open descriptor that name opens: 1 for /dev/stdout, N for
 * /dev/fd/N or /proc/self/fd/N, and so for a link to one of them; -1 for any other name, and
 * always on Windows, where no name stands for an open handle. */
int DescriptorOf(const std::string &name);
/* Return whether name is a name of one of the process's descriptors (/dev/fd/N,
 * /proc/self/fd/N) that is not open; never on Windows. */
bool isClosedDescriptor(const std::string &name);

/* Return 64 bits from the system's entropy and the clock; the clock alone
 * when the system has no source that opens. */
std::uint64_t DrawRandom();

/* A file being replaced: written under a part name beside it and renamed
 * over it, or, where that cannot be, written in place with its old bytes
 * kept to put back; or one of the process's own descriptors, written
 * through as it is. */
struct t_replace {
    std::ostream out{nullptr};  /* where the new bytes go */
    std::filebuf buf;           /* out's file: the part file or the file itself */
    std::stringbuf held;        /* out's bytes for a descriptor, until they are passed on */
    int fd = -1;                /* the descriptor written through; -1 for a file */
    bool text = false;          /* through a descriptor: text (CR LF on Windows) */
    std::filesystem::path path; /* the file replaced */
    std::filesystem::path part; /* the part file; empty when written in place */
    bool existed = false;       /* in place: whether there was a file */
    bool kept = false;          /* in place: whether old holds its bytes */
    std::string old;            /* in place: the old bytes */
};

/* Open the file called name for replacing, in text mode (CR LF on Windows)
 * or as bytes: 0, or -1 when it cannot be opened or may not be written. A
 * name of one of the process's own descriptors (DescriptorOf) opens that
 * descriptor, as BeginDescriptor does. */
int BeginReplace(const std::string &name, bool text, t_replace *file);
/* Open the process's own descriptor fd (1: standard output, on Windows too)
 * to write through it, at its offset or appending as it was opened, never
 * cut short: 0, or -1 when it is not open for writing. */
int BeginDescriptor(int fd, bool text, t_replace *file);
/* Pass the bytes written so far on to a descriptor (a file takes them as
 * they are written): true, or false when writing has failed. */
bool FlushReplace(t_replace *file);
/* Close the file: 0 when written says so and every byte reached it; -1
 * otherwise, and then the old file is left whole and no part file remains
 * (a descriptor gets nothing more). */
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

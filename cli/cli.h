/* cli.h -- what the toolkit's programs share on the command line: one option
 * parser, one form of diagnostic, and whole files read and written. */

#ifndef CLI_H
#define CLI_H

#include "catalogue.h"
#include "text.h"

#include <cstddef>
#include <string>
#include <vector>

/* Exit statuses of the toolkit's programs (the solver keeps its own). */
enum { ST_OK = 0, ST_FAILED = 1, ST_ERROR = 2 }; /* not S_OK: windows.h has that name */

/* One option a program takes: a flag, or an option with a value. */
struct t_option {
    const char *name; /* "--svg", or a short "-o" */
    const char *value; /* what its value is ("имя файла", "{}": its choices); nullptr for a flag */
    std::vector<t_choice> choices = {}; /* the names it takes, when it names a row of a list */
};

/* A program's command line. */
struct t_cli {
    const char *program;           /* "labirint-view": begins every diagnostic */
    const char *version;           /* printed by --version after the program's name */
    std::string (*usage)();        /* makes what --help prints, only when it is asked */
    std::vector<t_option> options; /* besides --help, --version and -- */
    std::size_t names;             /* file names it takes, at most */
};

/* The command line as parsed; given[i] and values[i] belong to options[i]. */
struct t_args {
    std::vector<std::string> names;  /* the file names, in order */
    std::vector<bool> given;         /* whether options[i] was given */
    std::vector<std::string> values; /* its value, for an option that takes one */
};

/* True: run; false: exit with *status (0 after --help, -h or --version, 2 after a diagnostic,
 * which a --help beside a mistake does not stop). */
bool ParseArgs(const t_cli &cli, const std::vector<std::string> &args, t_args *out, int *status);

/* Return what an option's value is, as "после --x нужно ..." says: its value, "{}" filled with
 * its choices' names ("a, b или c"). */
std::string ValueText(const t_option &option);

/* Print "program: text" and a line end to standard error, program being the last parsed;
 * nothing once the reader of standard output has gone (isReaderGone). */
void Complain(const std::string &text);
/* Return the status a run ends with: status, or, when the reader of standard output went away
 * (a pipe closed: SIGPIPE, or on Windows the write that failed), that stop's (141), whatever
 * failed after it. */
int EndRun(int status);
/* Print a mistake on the command line and the hint to --help; returns 2, the status. */
int RefuseArgs(const std::string &text);

/* Write text to standard output and flush it; false when that fails. */
bool WriteOut(const std::string &text);

/* Read a whole file: 0; -1 when it cannot be opened or read; -2 when longer than limit. */
int ReadFile(const std::string &name, std::size_t limit, std::string *text);

/* Return why the file called name could not be read, as a second look finds it: there is none,
 * it is a folder, or its permissions forbid it; "" when none of these holds. */
std::string ExplainRead(const std::string &name);
/* Return why the output called name could not be written: it is a folder, its folder is not
 * there, its permissions forbid it, or else the write itself failed. */
std::string ExplainWrite(const std::string &name);

/* Return whether the output called name is standard output: "-", a name of the process's
 * standard output (/dev/stdout, /dev/fd/1), the file it is redirected to, or the pipe, socket
 * or terminal it is by another name or descriptor (/dev/fd/3 with 3>&1, /dev/tty). */
bool isStandardOutput(const std::string &name);
/* Return whether two outputs land on one stream or one file, "-" being standard output: one
 * of the process's descriptors by any name, one pipe, socket or terminal by two, or a file
 * isSameFile finds in both (any other device takes any number of names). */
bool isSameOutput(const std::string &a, const std::string &b);

/* Write bytes to a file, replaced whole: 0, or -1 when that fails (the old file is then left
 * as it was, through a link too; a device is written in place). "-" and a name of one of the
 * process's descriptors are written through that descriptor. */
int WriteFile(const std::string &name, const std::string &bytes);
/* The same for text, in text mode: its line ends become CR LF on Windows. */
int WriteTextFile(const std::string &name, const std::string &text);

/* A file written as a stream of bytes, bit by bit (cli.cpp has its fields). */
struct t_stream;
/* Open the file called name to write, as WriteFile replaces it; nullptr when it cannot be
 * written. */
t_stream *OpenStream(const std::string &name);
/* Write bytes to the stream: true, or false when that fails. */
bool WriteStream(t_stream *s, const std::string &bytes);
/* Close and free the stream; keep: the file gets what was written. Returns 0, or -1 when writing
 * failed or keep is false (the old file is then left as it was). */
int CloseStream(t_stream *s, bool keep);

#endif

/* host.h -- what labirint-view and labirint-gen ask of the system beyond
 * the solver's own calls (src/platform.h: arguments, standard output, one
 * file by two names, files replaced whole), the same on Windows and
 * elsewhere: threads, a lock and a wait on it, a pause and the cores; the files behind the
 * standard streams and the permissions of a named file. The terminal is
 * terminal.h's, the signals that end a run signals.h's. One source a
 * platform: host_posix.cpp, host_win32.cpp. */

#ifndef HOST_H
#define HOST_H

#include <string>

/* A thread started by StartThread. */
struct t_thread {
    void *handle = nullptr; /* a HANDLE on Windows, a std::thread elsewhere */
};

/* A lock that one thread at a time holds. */
struct t_lock {
    void *handle = nullptr; /* a CRITICAL_SECTION on Windows, a std::mutex elsewhere */
};

/* A condition that threads holding a lock wait for, and another wakes them to look at. */
struct t_wake {
    void *handle =
        nullptr; /* a CONDITION_VARIABLE on Windows, a std::condition_variable elsewhere */
};

/* Start run(data) on a thread of its own: true, or false when no thread could start. */
bool StartThread(t_thread *thread, void (*run)(void *data), void *data);
/* Wait for the thread to end, and free it. */
void JoinThread(t_thread *thread);

/* Make the lock, free for any thread to take. */
void MakeLock(t_lock *lock);
/* Take the lock, waiting while another thread holds it. */
void TakeLock(t_lock *lock);
/* Give the lock back. */
void GiveLock(t_lock *lock);
/* Free the lock, which no thread holds. */
void FreeLock(t_lock *lock);

/* Make the condition, with no thread waiting. */
void MakeWake(t_wake *wake);
/* Give the lock, which this thread holds, wait until woken (or for no reason: look again),
 * and take it again. */
void WaitWake(t_wake *wake, t_lock *lock);
/* Wake every thread that waits for the condition. */
void WakeAll(t_wake *wake);
/* Free the condition, which no thread waits for. */
void FreeWake(t_wake *wake);

/* Wait ms milliseconds. */
void Pause(unsigned ms);
/* Return how many threads the machine runs at once, at least 1. */
unsigned CountCores();

/* ---- files ---- */

/* Return whether the process may read, or write, the existing file called name, by the
 * file's permissions (nothing is read or written); for writing a name with no file, whether it may
 * make one in its folder. */
bool isPermitted(const std::string &name, bool write);
/* Return whether standard input reads the existing file name (by any name or link): a file
 * redirected in with "< name". Never for a pipe, a terminal or a device. */
bool isStandardInputFile(const std::string &name);
/* The same for standard output: a file redirected with "> name" or ">> name". */
bool isStandardOutputFile(const std::string &name);
/* Why a named file could not be opened, beyond what its type and permissions say. */
enum t_blocked {
    BLOCKED_NOT = 0, /* nothing more to tell */
    BLOCKED_IN_USE,  /* another program holds it open and shares it with no one (Windows) */
    BLOCKED_NAME     /* Windows allows no such name: a character of <>:"|?* or a control one */
};
/* Return why the file called name could not be opened for reading, or for writing (which
 * replaces it, so its name is taken too), beyond its type and permissions; BLOCKED_NOT on
 * every system but Windows. */
t_blocked WhyBlocked(const std::string &name, bool write);
/* Return whether two outputs, "-" being standard output, are one pipe, socket or terminal by
 * two names or descriptors (/dev/fd/3 with 3>&1; the controlling terminal's /dev/tty and the
 * /dev/pts/N it is), so that what is written to each lands in one stream. Never for a file or
 * another device, nor on Windows, where no name stands for an open handle. */
bool isOneStream(const std::string &a, const std::string &b);

#endif

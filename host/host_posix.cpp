/* host_posix.cpp -- what labirint-view and labirint-gen ask of a POSIX
 * system beyond the solver's own calls: threads, a lock, a pause and the
 * cores by the standard library's calls, and the files behind the standard
 * streams and their permissions by stat and access. */

#include "host.h"

#include "platform.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

/* The entry point of a thread. */
static void Enter(void (*run)(void *data), void *data)
{
    run(data);
}

bool StartThread(t_thread *thread, void (*run)(void *data), void *data)
{
    try {
        thread->handle = new std::thread(Enter, run, data);
    } catch (const std::system_error &) {
        return false; /* no thread to be had: the caller does with fewer */
    }
    return true;
}

void JoinThread(t_thread *thread)
{
    std::thread *t = static_cast<std::thread *>(thread->handle);
    t->join();
    delete t;
    thread->handle = nullptr;
}

void MakeLock(t_lock *lock)
{
    lock->handle = new std::mutex;
}

void TakeLock(t_lock *lock)
{
    static_cast<std::mutex *>(lock->handle)->lock();
}

void GiveLock(t_lock *lock)
{
    static_cast<std::mutex *>(lock->handle)->unlock();
}

void FreeLock(t_lock *lock)
{
    delete static_cast<std::mutex *>(lock->handle);
    lock->handle = nullptr;
}

void Pause(unsigned ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

unsigned CountCores()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

/* ---- files ---- */

bool isPermitted(const std::string &name, bool write)
{
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return access(path.c_str(), write ? W_OK : R_OK) == 0;
    if (!write)
        return true;
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

/* Return whether the descriptor fd is open on the regular file name. */
static bool isStandardFile(int fd, const std::string &name)
{
    struct stat std = {};
    struct stat file = {};
    return fstat(fd, &std) == 0 && S_ISREG(std.st_mode) && stat(name.c_str(), &file) == 0 &&
           std.st_dev == file.st_dev && std.st_ino == file.st_ino;
}

bool isStandardInputFile(const std::string &name)
{
    return isStandardFile(STDIN_FILENO, name);
}

bool isStandardOutputFile(const std::string &name)
{
    return isStandardFile(STDOUT_FILENO, name);
}

/* host_posix.cpp -- what labirint-view and labirint-gen ask of a POSIX
 * system beyond the solver's own calls: threads, a lock and a wait on it, a pause and the
 * cores by the standard library's calls, and the files behind the standard
 * streams and their permissions by stat and access. */

#include "host.h"

#include "platform.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

void MakeWake(t_wake *wake)
{
    wake->handle = new std::condition_variable;
}

void WaitWake(t_wake *wake, t_lock *lock)
{
    std::unique_lock<std::mutex> hold(*static_cast<std::mutex *>(lock->handle), std::adopt_lock);
    static_cast<std::condition_variable *>(wake->handle)->wait(hold);
    hold.release(); /* still held, by the caller */
}

void WakeAll(t_wake *wake)
{
    static_cast<std::condition_variable *>(wake->handle)->notify_all();
}

void FreeWake(t_wake *wake)
{
    delete static_cast<std::condition_variable *>(wake->handle);
    wake->handle = nullptr;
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

t_blocked WhyBlocked(const std::string &name, bool write)
{
    (void)name;
    (void)write;
    return BLOCKED_NOT;
}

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

/* Return whether the descriptor fd is open on the regular file name: the same file by its
 * device and inode, or, in a file system that gives each spelling of a name an inode of its own
 * (FAT), the name it was opened by (/proc/self/fd/N) and name one file as isSameFile finds. */
static bool isStandardFile(int fd, const std::string &name)
{
    struct stat std = {};
    struct stat file = {};
    if (fstat(fd, &std) != 0 || !S_ISREG(std.st_mode) || stat(name.c_str(), &file) != 0 ||
        !S_ISREG(file.st_mode) || std.st_dev != file.st_dev)
        return false;
    if (std.st_ino == file.st_ino)
        return true;
    std::error_code ec;
    const std::filesystem::path opened =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    struct stat again = {};
    return !ec && opened.is_absolute() && stat(opened.c_str(), &again) == 0 &&
           again.st_dev == std.st_dev && again.st_ino == std.st_ino &&
           isSameFile(opened.string(), name);
}

bool isStandardInputFile(const std::string &name)
{
    return isStandardFile(STDIN_FILENO, name);
}

bool isStandardOutputFile(const std::string &name)
{
    return isStandardFile(STDOUT_FILENO, name);
}

/* What an output is open on, as far as telling one stream from another goes. */
struct t_stream {
    bool pipe = false;     /* a pipe or a socket: dev and ino say which */
    bool terminal = false; /* a terminal: rdev says which */
    dev_t dev = 0;
    ino_t ino = 0;
    dev_t rdev = 0;
};

/* Return the device of the process's controlling terminal, which /dev/tty stands for; 0 when
 * it has none or that cannot be told (only Linux's /proc says). */
static dev_t ControllingTerminal()
{
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line))
        return 0;
    const std::size_t close = line.rfind(')'); /* the name in brackets may hold anything */
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    long long ppid = 0;
    long long group = 0;
    long long session = 0;
    long long tty = 0;
    if (!(fields >> state >> ppid >> group >> session >> tty) || tty <= 0)
        return 0;
    const auto nr = static_cast<unsigned long long>(tty);
    return makedev((nr >> 8) & 0xfffU, (nr & 0xffU) | ((nr >> 12) & 0xfff00U));
}

/* Fill *stream with what the output called name ("-": standard output) is open on: false
 * when it is no pipe, socket or terminal, or is none at all. */
static bool StreamOf(const std::string &name, t_stream *stream)
{
    const int fd = name == "-" ? STDOUT_FILENO : DescriptorOf(name);
    struct stat st = {};
    if (fd >= 0 ? fstat(fd, &st) != 0 : stat(name.c_str(), &st) != 0)
        return false;
    stream->dev = st.st_dev;
    stream->ino = st.st_ino;
    stream->rdev = st.st_rdev;
    stream->pipe = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
    if (S_ISCHR(st.st_mode)) {
        if (fd >= 0) {
            stream->terminal = isatty(fd) != 0;
        } else {
            const int opened = open(name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            stream->terminal = opened >= 0 && isatty(opened) != 0;
            if (opened >= 0)
                close(opened);
        }
        if (stream->terminal && st.st_rdev == makedev(5, 0)) /* /dev/tty */
            stream->rdev = ControllingTerminal();
    }
    return stream->pipe || (stream->terminal && stream->rdev != 0);
}

bool isOneStream(const std::string &a, const std::string &b)
{
    t_stream sa;
    t_stream sb;
    if (!StreamOf(a, &sa) || !StreamOf(b, &sb))
        return false;
    if (sa.pipe && sb.pipe)
        return sa.dev == sb.dev && sa.ino == sb.ino;
    return sa.terminal && sb.terminal && sa.rdev == sb.rdev;
}

/* host.cpp -- threads, a lock, the cores, the terminal and Ctrl-C, for
 * labirint-gen's driver. The Windows build's compiler has no std::thread
 * (its thread model is win32), so Windows gets the Win32 calls and every
 * other system the standard library's. */

#include "host.h"

#include "platform.h"
#include "run.h"

#include <atomic>
#include <csignal>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/ioctl.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#endif

static std::atomic<int> interrupted(0); /* set by Ctrl-C: the status to exit with */

#ifdef _WIN32

/* What a thread runs. */
struct t_start {
    void (*run)(void *data);
    void *data;
};

/* The entry point of a thread: run what start names, then free it. */
static DWORD WINAPI Enter(LPVOID data)
{
    const t_start *start = static_cast<t_start *>(data);
    start->run(start->data);
    delete start;
    return 0;
}

bool StartThread(t_thread *thread, void (*run)(void *data), void *data)
{
    t_start *start = new t_start{run, data};
    HANDLE handle = CreateThread(nullptr, 0, Enter, start, 0, nullptr);
    if (handle == nullptr) {
        delete start;
        return false;
    }
    thread->handle = handle;
    return true;
}

void JoinThread(t_thread *thread)
{
    WaitForSingleObject(static_cast<HANDLE>(thread->handle), INFINITE);
    CloseHandle(static_cast<HANDLE>(thread->handle));
    thread->handle = nullptr;
}

void MakeLock(t_lock *lock)
{
    CRITICAL_SECTION *section = new CRITICAL_SECTION;
    InitializeCriticalSection(section);
    lock->handle = section;
}

void TakeLock(t_lock *lock)
{
    EnterCriticalSection(static_cast<CRITICAL_SECTION *>(lock->handle));
}

void GiveLock(t_lock *lock)
{
    LeaveCriticalSection(static_cast<CRITICAL_SECTION *>(lock->handle));
}

void FreeLock(t_lock *lock)
{
    CRITICAL_SECTION *section = static_cast<CRITICAL_SECTION *>(lock->handle);
    DeleteCriticalSection(section);
    delete section;
    lock->handle = nullptr;
}

void Pause(unsigned ms)
{
    Sleep(ms);
}

unsigned CountCores()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

bool isErrorTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

bool isOutputTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

bool isTerminalName(const std::string &name)
{
    return isConsoleName(name);
}

unsigned CountErrorColumns()
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
        return 0;
    return static_cast<unsigned>(info.srWindow.Right - info.srWindow.Left + 1);
}

/* The console's handler of Ctrl-C and Ctrl-Break: note it, and go on. */
static BOOL WINAPI OnControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    interrupted = ST_INTERRUPTED;
    return TRUE;
}

void CatchInterrupt()
{
    SetConsoleCtrlHandler(OnControl, TRUE);
}

#else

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

bool isErrorTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

bool isOutputTerminal()
{
    return isatty(STDOUT_FILENO) != 0;
}

unsigned CountErrorColumns()
{
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

bool isTerminalName(const std::string &name)
{
    const int fd = open(name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool terminal = isatty(fd) != 0;
    close(fd);
    return terminal;
}

/* The handler of SIGINT, SIGTERM and SIGHUP: note the status a shell reports for it, and go
 * on. */
static void OnInterrupt(int sig)
{
    interrupted = 128 + sig;
}

void CatchInterrupt()
{
    for (const int sig : {SIGINT, SIGTERM, SIGHUP})
        (void)std::signal(sig, OnInterrupt);
}

#endif

bool isInterrupted()
{
    return interrupted != 0;
}

int InterruptedStatus()
{
    return interrupted != 0 ? interrupted.load() : ST_INTERRUPTED;
}

/* host.cpp -- threads, a lock and a wait on it, a pause and the cores, for labirint-gen's
 * driver. The Windows build's compiler has no std::thread (its thread model
 * is win32), so Windows gets the Win32 calls and every other system the
 * standard library's. */

#include "host.h"

#ifdef _WIN32
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600 /* condition variables: Windows Vista and later */
#endif
#include <windows.h>
#else
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif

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

void MakeWake(t_wake *wake)
{
    CONDITION_VARIABLE *condition = new CONDITION_VARIABLE;
    InitializeConditionVariable(condition);
    wake->handle = condition;
}

void WaitWake(t_wake *wake, t_lock *lock)
{
    SleepConditionVariableCS(static_cast<CONDITION_VARIABLE *>(wake->handle),
                             static_cast<CRITICAL_SECTION *>(lock->handle), INFINITE);
}

void WakeAll(t_wake *wake)
{
    WakeAllConditionVariable(static_cast<CONDITION_VARIABLE *>(wake->handle));
}

void FreeWake(t_wake *wake)
{
    delete static_cast<CONDITION_VARIABLE *>(wake->handle);
    wake->handle = nullptr;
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

#endif

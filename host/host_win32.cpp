/* host_win32.cpp -- what labirint-view and labirint-gen ask of Windows
 * beyond the solver's own calls: threads, a lock, a pause and the cores by
 * the Win32 calls (the Windows build's compiler has no std::thread: its
 * thread model is win32), and the files behind the standard handles and
 * their permissions. */

#include "host.h"

#include "platform.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600 /* condition variables: Windows Vista and later */
#endif
#include <windows.h>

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

/* ---- files ---- */

/* A read-only file takes no writes; a file that will not open for reading
 * is one the process may not read. Anything else is allowed. */
bool isPermitted(const std::string &name, bool write)
{
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return true;
    if (write) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0;
    }
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() != ERROR_ACCESS_DENIED;
    CloseHandle(h);
    return true;
}

/* Return whether the last part of name holds a character Windows allows in no file name:
 * <>:"|?* or a control character (a drive's colon, "c:", comes before it). */
static bool isForbiddenName(const std::string &name)
{
    std::size_t start = name.find_last_of("\\/");
    start = start == std::string::npos ? (name.size() > 1 && name[1] == ':' ? 2 : 0) : start + 1;
    for (std::size_t i = start; i < name.size(); i++) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || std::string("<>:\"|?*").find(static_cast<char>(c)) != std::string::npos)
            return true;
    }
    return false;
}

/* Return whether opening path with access fails because another program holds it open and
 * will not share it so. */
static bool isHeld(const std::filesystem::path &path, DWORD access)
{
    const HANDLE h =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    const DWORD e = GetLastError();
    return e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION;
}

/* A file is replaced by a rename over it, or written in place: either is refused while
 * another program holds it without sharing its writes or its removal. */
t_blocked WhyBlocked(const std::string &name, bool write)
{
    if (isForbiddenName(name))
        return BLOCKED_NAME;
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || isDevice(name))
        return BLOCKED_NOT;
    const bool held =
        write ? isHeld(path, GENERIC_WRITE) || isHeld(path, DELETE) : isHeld(path, GENERIC_READ);
    return held ? BLOCKED_IN_USE : BLOCKED_NOT;
}

/* Fill *id with the volume and index of the file h is open on: false when it has none. */
static bool FileIdOf(HANDLE h, BY_HANDLE_FILE_INFORMATION *id)
{
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetFileType(h) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(h, id) != 0;
}

/* The same for the file at path, opened for nothing but that. */
static bool FileIdOfPath(const std::filesystem::path &path, BY_HANDLE_FILE_INFORMATION *id)
{
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const bool known = FileIdOf(h, id);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    return known;
}

/* Return the name the file h is open on was opened by, as UTF-8 without the "\\?\" that
 * Windows puts before it; "" when that cannot be told. */
static std::string NameOfHandle(HANDLE h)
{
    wchar_t name[4096];
    const DWORD n = GetFinalPathNameByHandleW(h, name, 4096, FILE_NAME_NORMALIZED);
    if (n == 0 || n >= 4096)
        return "";
    std::wstring wide(name, n);
    if (wide.compare(0, 4, L"\\\\?\\") == 0)
        wide.erase(0, 4);
    try {
        return std::filesystem::path(wide).u8string();
    } catch (const std::exception &) {
        return "";
    }
}

/* Return whether the standard handle which is open on the existing file name: the same volume
 * and index, or, where a file system gives each spelling of a name an index of its own (FAT
 * under Wine), the name the handle was opened by and name one file as isSameFile finds. */
static bool isStandardFile(DWORD which, const std::string &name)
{
    BY_HANDLE_FILE_INFORMATION std;
    BY_HANDLE_FILE_INFORMATION file;
    const HANDLE h = GetStdHandle(which);
    if (isDevice(name) || !FileIdOf(h, &std) || !FileIdOfPath(PathOf(name), &file) ||
        std.dwVolumeSerialNumber != file.dwVolumeSerialNumber)
        return false;
    if (std.nFileIndexHigh == file.nFileIndexHigh && std.nFileIndexLow == file.nFileIndexLow)
        return true;
    const std::string opened = NameOfHandle(h);
    return !opened.empty() && isSameFile(opened, name);
}

bool isStandardInputFile(const std::string &name)
{
    return isStandardFile(STD_INPUT_HANDLE, name);
}

bool isStandardOutputFile(const std::string &name)
{
    return isStandardFile(STD_OUTPUT_HANDLE, name);
}

bool isOneStream(const std::string &a, const std::string &b)
{
    (void)a;
    (void)b;
    return false;
}

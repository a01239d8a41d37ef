/* platform.cpp -- what the solver asks of the system, the same on Windows
 * and elsewhere (labirint-view and labirint-gen call it too; what only they
 * ask is host/'s): file names, arguments, standard output and error, the
 * devices and the names of one file (the process's own descriptors among
 * them), a random draw, and files written whole.
 *
 * The programs' entry point is wmain on Windows, main elsewhere. Windows
 * hands the arguments over as UTF-16; the programs carry every name as UTF-8
 * and open files by their UTF-16 names, so that names outside the ANSI code
 * page open too. Elsewhere a name is its bytes. Texts are UTF-8; a Windows
 * console is given them as UTF-16, whatever its code page, and anything
 * else (a file, a pipe) gets the UTF-8 bytes.
 *
 * A file is replaced by writing a part file beside it and renaming that
 * over it, so that a failure part of the way (a full disk) leaves the old
 * file whole. Where a new name would not do (a link, which must stay one,
 * or a folder where no part file can be made) the file is written in place,
 * its old bytes kept and put back when the write fails. A name of one of
 * the process's own descriptors (/dev/stdout, /dev/fd/N) is that
 * descriptor: written through, never opened again nor cut short. */

#include "platform.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <random>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

fs::path PathOf(const std::string &name)
{
#ifdef _WIN32
    return fs::u8path(name);
#else
    return fs::path(name);
#endif
}

#ifdef _WIN32
/* An argument that holds an unpaired surrogate becomes an empty name, which
 * opens nothing. */
std::vector<std::string> ArgsOf(int argc, wchar_t *argv[])
{
    std::vector<std::string> args;
    for (int i = 0; i < argc; i++) {
        try {
            args.push_back(fs::path(argv[i]).u8string());
        } catch (const std::exception &) {
            args.emplace_back();
        }
    }
    return args;
}
#else
std::vector<std::string> ArgsOf(int argc, char *argv[])
{
    return std::vector<std::string>(argv, argv + argc);
}
#endif

void SetBinaryOutput()
{
#ifdef _WIN32
    (void)_setmode(_fileno(stdout), _O_BINARY);
#endif
}

/* ---- standard output and error ---- */

#ifdef _WIN32
/* Return the console behind a standard handle, or nullptr when it is none. */
static HANDLE ConsoleOf(DWORD which)
{
    HANDLE h = GetStdHandle(which);
    DWORD mode = 0;
    if (h == INVALID_HANDLE_VALUE || h == nullptr || !GetConsoleMode(h, &mode))
        return nullptr;
    return h;
}

/* Write UTF-8 text to the console h as UTF-16, in pieces small enough for
 * any console; false when a write fails. Invalid bytes show as U+FFFD. */
static bool WriteConsoleUtf8(HANDLE h, const std::string &text)
{
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (n <= 0)
        return text.empty();
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, &wide[0], n);
    std::size_t done = 0;
    while (done < wide.size()) {
        std::size_t piece = wide.size() - done;
        if (piece > 4096) {
            piece = 4096;
            if (IS_HIGH_SURROGATE(wide[done + piece - 1]))
                piece--; /* a pair stays in one piece */
        }
        DWORD written = 0;
        if (!WriteConsoleW(h, wide.data() + done, static_cast<DWORD>(piece), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}
#endif

static std::atomic<bool> outputClosed(false); /* a write found standard output's pipe closed */

#ifdef _WIN32
/* Return whether the write that just failed found a pipe that nothing reads. */
static bool isClosedPipe()
{
    const DWORD e = GetLastError();
    return e == ERROR_BROKEN_PIPE || e == ERROR_NO_DATA || e == ERROR_PIPE_NOT_CONNECTED;
}
#else
static bool isClosedPipe()
{
    return errno == EPIPE;
}
#endif

/* Write text to stream, the standard output or error, and flush it; on
 * Windows to its console instead when it has one. False when that fails. */
static bool WriteStd(std::ostream &stream, std::FILE *file, bool error, const std::string &text)
{
#ifdef _WIN32
    HANDLE console = ConsoleOf(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (console != nullptr) {
        stream.flush();
        std::fflush(file);
        return WriteConsoleUtf8(console, text);
    }
#else
    (void)file;
#endif
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
    if (stream.fail() && !error && isClosedPipe())
        outputClosed = true;
    return !stream.fail();
}

bool isOutputClosed()
{
    return outputClosed;
}

bool WriteStdout(const std::string &text)
{
    return WriteStd(std::cout, stdout, false, text);
}

bool WriteStderr(const std::string &text)
{
    return WriteStd(std::cerr, stderr, true, text);
}

/* ---- devices and names of one file ---- */

/* Return the last part of the name as Windows reads it for a device, in
 * capitals: less trailing colons, an extension, and the spaces before
 * either ("c:\\dir\\Nul .txt" is NUL). */
static std::string DeviceBase(const std::string &name)
{
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] == ':')
        end--;
    const std::size_t slash = end == 0 ? std::string::npos : name.find_last_of("\\/", end - 1);
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (start == 0 && end > 2 && name[1] == ':')
        start = 2; /* "c:nul" */
    const std::size_t dot = name.find('.', start);
    if (dot != std::string::npos && dot < end)
        end = dot;
    while (end > start && (name[end - 1] == ' ' || name[end - 1] == ':'))
        end--;
    std::string base;
    for (std::size_t i = start; i < end; i++) {
        const char c = name[i];
        base += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return base;
}

bool isDosDevice(const std::string &name)
{
    const std::string base = DeviceBase(name);
    static const char *const NAMES[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char *device : NAMES)
        if (base == device)
            return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

bool isConsoleName(const std::string &name)
{
    const std::string base = DeviceBase(name);
    return base == "CON" || base == "CONOUT$";
}

bool isDevice(const std::string &name)
{
#ifdef _WIN32
    return isDosDevice(name);
#else
    std::error_code ec;
    switch (fs::status(PathOf(name), ec).type()) {
    case fs::file_type::block:
    case fs::file_type::character:
    case fs::file_type::fifo:
    case fs::file_type::socket:
        return true;
    default:
        return false;
    }
#endif
}

/* Return where path leads: its links followed, then made absolute and
 * plain, whether or not the file is there. Windows resolves ".." by the
 * name alone and drops trailing dots and spaces, as fs::absolute does. */
static fs::path Resolve(fs::path path)
{
    std::error_code ec;
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(path, ec)); links++) {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
#ifdef _WIN32
    return fs::absolute(path, ec);
#else
    return fs::weakly_canonical(fs::absolute(path, ec), ec);
#endif
}

static fs::path PartName(const fs::path &path);

#ifdef _WIN32
/* Return whether two resolved paths are one place: on Windows, names that
 * differ only in case (Cyrillic too) are one file. */
static bool isSamePlace(const fs::path &a, const fs::path &b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}
#else
/* Return name with the capitals of ASCII, Latin-1 and Cyrillic in small
 * case, as UTF-8; every other byte as it is. */
static std::string FoldCase(const std::string &name)
{
    std::string folded;
    for (std::size_t i = 0; i < name.size(); i++) {
        const auto c = static_cast<unsigned char>(name[i]);
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0u;
        unsigned code = (c & 0xE0u) == 0xC0u && (next & 0xC0u) == 0x80u
                            ? ((c & 0x1Fu) << 6) | (next & 0x3Fu)
                            : 0u;
        if (code == 0) {
            folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : name[i];
            continue;
        }
        i++;
        if ((code >= 0xC0 && code <= 0xDE && code != 0xD7) || (code >= 0x410 && code <= 0x42F))
            code += 0x20; /* À-Þ but ×, А-Я */
        else if (code >= 0x400 && code <= 0x40F)
            code += 0x50; /* Ѐ-Џ */
        folded += static_cast<char>(0xC0u | (code >> 6));
        folded += static_cast<char>(0x80u | (code & 0x3Fu));
    }
    return folded;
}

/* Return whether the folder's listing holds an entry called name; false
 * when it cannot be read. */
static bool isListed(const fs::path &folder, const fs::path &name)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() == name)
            return true;
    return false;
}

/* Return whether two names in one folder that differ only in case are one
 * file, as in a FAT file system, which gives each spelling an inode number
 * of its own: both open while the folder's listing holds only one of them,
 * or, neither there yet, a file made under one spelling (and removed at
 * once) opens under the other. */
static bool isOneFileByCase(const fs::path &a, const fs::path &b)
{
    const fs::path folder = a.parent_path();
    if (folder != b.parent_path() || a.filename() == b.filename() ||
        FoldCase(a.filename().string()) != FoldCase(b.filename().string()))
        return false;
    std::error_code ec;
    const bool hasA = fs::exists(a, ec);
    if (hasA != fs::exists(b, ec))
        return false; /* one opens, the other not: the folder tells them apart */
    if (hasA)
        return isListed(folder, a.filename()) != isListed(folder, b.filename());
    const fs::path probe = PartName(a);
    fs::path other = b;
    other += probe.filename().string().substr(a.filename().string().size());
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false; /* nothing can be made there, so nothing will be written */
    close(fd);
    struct stat st = {};
    const bool one = stat(other.c_str(), &st) == 0;
    unlink(probe.c_str());
    return one;
}

/* Return whether two resolved paths are one place: the same path, or two
 * spellings of one name in a folder that does not tell case apart. */
static bool isSamePlace(const fs::path &a, const fs::path &b)
{
    return a == b || isOneFileByCase(a, b);
}
#endif

bool isSameFile(const std::string &a, const std::string &b)
{
    if (isDevice(a) || isDevice(b))
        return false;
    std::error_code ec;
    if (fs::equivalent(PathOf(a), PathOf(b), ec) && !ec)
        return true;
    /* Not both there yet: the same place once every link is followed. */
    return isSamePlace(Resolve(PathOf(a)), Resolve(PathOf(b)));
}

#ifdef _WIN32
/* Fill *id with the volume and index of the file h is open on: false when it has none. */
static bool FileIdOf(HANDLE h, BY_HANDLE_FILE_INFORMATION *id)
{
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetFileType(h) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(h, id) != 0;
}

/* The same for the file at path, opened for nothing but that. */
static bool FileIdOfPath(const fs::path &path, BY_HANDLE_FILE_INFORMATION *id)
{
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const bool known = FileIdOf(h, id);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    return known;
}

int DescriptorOf(const std::string &name)
{
    (void)name;
    return -1;
}

bool isClosedDescriptor(const std::string &name)
{
    (void)name;
    return false;
}
#else
/* Return the descriptor that an entry of the process's folder of
 * descriptors is called by: its digits, with no sign or leading zero (the
 * only spelling that opens); -1 for any other name. */
static int DescriptorNumber(const std::string &name)
{
    if (name.empty() || name.size() > 9 || (name[0] == '0' && name.size() > 1))
        return -1;
    int fd = 0;
    for (const char c : name) {
        if (c < '0' || c > '9')
            return -1;
        fd = fd * 10 + (c - '0');
    }
    return fd;
}

/* Return whether folder, resolved, lists this process's descriptors:
 * /proc/self/fd, which is /proc/PID/fd, or a thread's /proc/PID/task/TID/fd. */
static bool isDescriptorFolder(const fs::path &folder)
{
    const std::string own = "/proc/" + std::to_string(getpid());
    const std::string f = folder.string();
    if (f == own + "/fd")
        return true;
    const std::string task = own + "/task/";
    if (f.compare(0, task.size(), task) != 0 || f.size() < task.size() + 4 ||
        f.compare(f.size() - 3, 3, "/fd") != 0)
        return false;
    return DescriptorNumber(f.substr(task.size(), f.size() - 3 - task.size())) >= 0;
}

/* Every name of a descriptor is a link (/proc/self/fd/1 too), so the links
 * are followed one by one until one is an entry of the folder of the
 * process's descriptors. */
int DescriptorOf(const std::string &name)
{
    std::error_code ec;
    fs::path path = fs::absolute(PathOf(name), ec);
    for (int links = 0; links < 40 && !ec; links++) {
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return -1;
        const int fd = DescriptorNumber(path.filename().string());
        std::error_code folderEc;
        if (fd >= 0 && isDescriptorFolder(fs::canonical(path.parent_path(), folderEc)) && !folderEc)
            return fcntl(fd, F_GETFD) != -1 ? fd : -1;
        const fs::path target = fs::read_symlink(path, ec);
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return -1;
}

/* The folder of descriptors lists only the open ones: a closed one's name leads nowhere. */
bool isClosedDescriptor(const std::string &name)
{
    std::error_code ec;
    const fs::path path = fs::absolute(PathOf(name), ec);
    const int fd = ec ? -1 : DescriptorNumber(path.filename().string());
    std::error_code folderEc;
    return fd >= 0 && isDescriptorFolder(fs::canonical(path.parent_path(), folderEc)) &&
           !folderEc && fcntl(fd, F_GETFD) == -1;
}
#endif

/* ---- a random draw, for part files' names and labirint-gen's seeds ---- */

std::uint64_t DrawRandom()
{
    auto draw =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        draw ^= (std::uint64_t{device()} << 32) ^ device();
    } catch (const std::exception &) {
        /* the clock's value stands */
    }
    return draw;
}

/* ---- files replaced whole ---- */

/* Return a name beside path that no file is likely to have: path, ".part-"
 * and 16 hex digits drawn afresh, so that no one can place a file or a
 * link there beforehand, and two runs never share one. */
static fs::path PartName(const fs::path &path)
{
    std::uint64_t draw = DrawRandom();
    static const char DIGITS[] = "0123456789abcdef";
    std::string tail = ".part-";
    for (int i = 0; i < 16; i++, draw >>= 4)
        tail += DIGITS[draw & 15];
    fs::path part = path;
    part += tail;
    return part;
}

/* Read the whole file at path into bytes; false when it cannot be read. */
static bool ReadAll(const fs::path &path, std::string *bytes)
{
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open())
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    *bytes = all.str();
    return !in.bad();
}

/* The bits of a mode that a replaced file never keeps: set-user-ID,
 * set-group-ID and sticky, which would give the new bytes powers that were
 * granted to the old ones. */
constexpr fs::perms SET_ID = fs::perms::set_uid | fs::perms::set_gid | fs::perms::sticky_bit;

#ifdef _WIN32
/* Windows files have no owner that a program sets this way: nothing to do. */
static void KeepOwner(const fs::path &from, const fs::path &to)
{
    (void)from;
    (void)to;
}
#else
/* Give the file to the owner and group of the file from, where this
 * process may (root may; another user at most the group, when it is one of
 * theirs); otherwise it stays whoever's made it. */
static void KeepOwner(const fs::path &from, const fs::path &to)
{
    struct stat old = {};
    if (stat(from.c_str(), &old) == 0 && chown(to.c_str(), old.st_uid, old.st_gid) != 0)
        (void)chown(to.c_str(), static_cast<uid_t>(-1), old.st_gid);
}
#endif

/* Open the part file beside the file, with the old file's owner and mode
 * (less SET_ID) while it is still empty: 0, or -1 when no part file can be
 * made there. */
static int OpenPart(t_replace *file, std::ios::openmode mode, const fs::file_status &old)
{
    file->part = PartName(file->path);
    if (file->buf.open(file->part, mode) == nullptr) {
        file->part.clear();
        return -1;
    }
    if (old.type() == fs::file_type::regular) {
        std::error_code ec;
        KeepOwner(file->path, file->part);
        fs::permissions(file->part, old.permissions() & ~SET_ID, ec);
    }
    return 0;
}

/* Return how many names the regular file at path has, 0 when that cannot
 * be told. On Windows the C library's stat says 1 whatever the file has. */
static std::uintmax_t CountNames(const fs::path &path)
{
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION info;
    return FileIdOfPath(path, &info) ? info.nNumberOfLinks : 0;
#else
    std::error_code ec;
    const std::uintmax_t n = fs::hard_link_count(path, ec);
    return ec ? 0 : n;
#endif
}

/* Open the file itself, keeping the bytes of a regular file it replaces:
 * 0, or -1 when it cannot be opened, or when it holds bytes that cannot be
 * read to keep (a file that may be written but not read): written over,
 * they would be lost if the write failed. Such a file that is empty keeps
 * its nothing, to be cut back to. A device keeps nothing. */
static int OpenInPlace(t_replace *file, std::ios::openmode mode, bool device)
{
    std::error_code ec;
    const fs::file_type type = fs::status(file->path, ec).type(); /* through links */
    file->existed = device || type != fs::file_type::not_found;
    file->kept = !device && type == fs::file_type::regular && ReadAll(file->path, &file->old);
    if (!device && type == fs::file_type::regular && !file->kept) {
        if (fs::file_size(file->path, ec) != 0 || ec)
            return -1;
        file->kept = true; /* empty: what there was to keep is known */
    }
    return file->buf.open(file->path, mode) != nullptr ? 0 : -1;
}

/* Make file ready to write: nothing written, out writing to buf. */
static void ClearReplace(t_replace *file)
{
    file->fd = -1;
    file->text = false;
    file->path.clear();
    file->part.clear();
    file->existed = false;
    file->kept = false;
    file->old.clear();
    file->held.str(std::string());
    file->out.rdbuf(&file->buf);
}

int BeginReplace(const std::string &name, bool text, t_replace *file)
{
    const int fd = DescriptorOf(name);
    if (fd >= 0)
        return BeginDescriptor(fd, text, file);
    std::ios::openmode mode = std::ios::out | std::ios::trunc;
    if (!text)
        mode |= std::ios::binary;
    ClearReplace(file);
    file->path = PathOf(name);
    file->buf.pubsetbuf(nullptr, 0); /* the callers write whole blocks */
    if (isDevice(name))
        return OpenInPlace(file, mode, true);

    /* A plain file, or none yet, gets a part file; a link, or a file with
     * other names, is written in place so that every name sees the bytes. */
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file->path, ec);
    bool plain = status.type() == fs::file_type::not_found;
    if (status.type() == fs::file_type::regular) {
        std::ofstream probe(file->path, std::ios::out | std::ios::app | std::ios::binary);
        if (!probe.is_open())
            return -1; /* may not be written: left as it is */
        plain = CountNames(file->path) == 1;
    }
    if (plain && OpenPart(file, mode, status) == 0)
        return 0;
    return OpenInPlace(file, mode, false);
}

#ifdef _WIN32
/* Return whether the descriptor fd may be written: standard output and
 * error, the only ones a name or "-" gives here. */
static bool isWritable(int fd)
{
    return fd == 1 || fd == 2;
}

/* Return the bytes that text is written as: its line ends as CR LF. */
static std::string TextBytes(const std::string &text)
{
    std::string bytes;
    for (const char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

/* Write bytes to a descriptor other than standard output and error: none is given here. */
static bool WriteOther(int fd, const std::string &bytes)
{
    (void)fd;
    (void)bytes;
    return false;
}
#else
static bool isWritable(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

static std::string TextBytes(const std::string &text)
{
    return text;
}

static bool WriteOther(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
#endif

/* Write bytes to the process's own descriptor fd: standard output and
 * error as WriteStdout and WriteStderr do, so that they keep their order
 * with the program's other text; any other by itself. False when that
 * fails. */
static bool WriteDescriptor(int fd, const std::string &bytes)
{
    if (fd == 1) {
        SetBinaryOutput(); /* the bytes as they are: a text's CR LF are in them */
        return WriteStdout(bytes);
    }
    if (fd == 2)
        return WriteStderr(bytes);
    return WriteOther(fd, bytes);
}

int BeginDescriptor(int fd, bool text, t_replace *file)
{
    ClearReplace(file);
    if (!isWritable(fd))
        return -1;
    file->fd = fd;
    file->text = text;
    file->out.rdbuf(&file->held);
    return 0;
}

bool FlushReplace(t_replace *file)
{
    if (file->out.fail() || file->fd < 0)
        return !file->out.fail();
    const std::string bytes = file->held.str();
    file->held.str(std::string());
    if (!bytes.empty() && !WriteDescriptor(file->fd, file->text ? TextBytes(bytes) : bytes))
        file->out.setstate(std::ios::badbit);
    return !file->out.fail();
}

int EndReplace(t_replace *file, bool written)
{
    if (file->fd >= 0) {
        const bool whole = written && FlushReplace(file);
        file->held.str(std::string());
        file->fd = -1;
        return whole ? 0 : -1;
    }
    std::error_code ec;
    const bool closed = file->buf.close() != nullptr;
    const bool whole = written && closed && !file->out.fail();
    if (!file->part.empty()) {
        if (whole) {
            fs::rename(file->part, file->path, ec);
            if (!ec)
                return 0;
        }
        fs::remove(file->part, ec);
        return -1;
    }
    if (whole) {
        /* New bytes in an old file: its set-ID bits were for the old ones. */
        if (file->kept && (fs::status(file->path, ec).permissions() & SET_ID) != fs::perms::none)
            fs::permissions(file->path, SET_ID, fs::perm_options::remove, ec);
        return 0;
    }
    if (file->kept) {
        /* The old bytes fit where the new ones failed: the file held them. */
        std::ofstream back(file->path, std::ios::out | std::ios::trunc | std::ios::binary);
        back.write(file->old.data(), static_cast<std::streamsize>(file->old.size()));
    } else if (!file->existed) {
        fs::remove(fs::canonical(file->path, ec), ec); /* what a link named, not the link */
    }
    return -1;
}

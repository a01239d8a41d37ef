/* cli.cpp -- the command line of the toolkit's programs.
 *
 * ParseArgs reads GNU-style arguments against a program's table of options:
 * "--name value" or "--name=value" for an option with a value, "-o value"
 * for a short one, "--" before file names that begin with a dash. --help and
 * --version are every program's. A mistake is one diagnostic on standard
 * error, then a hint to --help, and exit status 2, the same in every program.
 *
 * Files are read and written as bytes, by the names that PathOf opens. */

#include "cli.h"

#include "platform.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

static const char MSG_UNKNOWN[] = "неизвестный параметр: {}";
static const char MSG_NO_VALUE[] = "после {} нужно {}";
static const char MSG_GIVEN_TWICE[] = "{} указан дважды";
const char MSG_EXTRA[] = "лишний аргумент: {}";
const char MSG_ALONE[] = "{} только вместе с {}";
static const char MSG_HINT[] = "справка: {} --help";
static const char MSG_HELP_FAILED[] = "справка не выведена: ошибка записи";
static const char MSG_VERSION_FAILED[] = "версия не выведена: ошибка записи";

static const char *program = "labirint"; /* the name that begins a diagnostic */

void Complain(const std::string &text)
{
    std::cerr << program << ": " << text << std::endl;
}

bool WriteOut(const std::string &text)
{
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    return !std::cout.fail();
}

/* ---- options ---- */

/* The index of the option called name in cli, or the number of options. */
static std::size_t FindOption(const t_cli &cli, const std::string &name)
{
    std::size_t i = 0;
    while (i < cli.options.size() && name != cli.options[i].name)
        i++;
    return i;
}

int RefuseArgs(const std::string &text)
{
    Complain(text);
    Complain(Fill(MSG_HINT, {program}));
    return ST_ERROR;
}

/* Print a mistake and the hint; returns false for ParseArgs to return. */
static bool Refuse(const std::string &text, int *status)
{
    *status = RefuseArgs(text);
    return false;
}

/* Print the text of --help or --version; returns false for ParseArgs. */
static bool Print(const std::string &text, const char *failed, int *status)
{
    *status = ST_OK;
    if (!WriteOut(text)) {
        Complain(failed);
        *status = ST_ERROR;
    }
    return false;
}

bool ParseArgs(const t_cli &cli, const std::vector<std::string> &args, t_args *out, int *status)
{
    program = cli.program;
    out->names.clear();
    out->given.assign(cli.options.size(), false);
    out->values.assign(cli.options.size(), std::string());
    bool options = true;
    for (std::size_t i = 1; i < args.size(); i++) {
        const std::string &a = args[i];
        if (!options || a.size() < 2 || a[0] != '-') {
            if (out->names.size() == cli.names)
                return Refuse(Fill(MSG_EXTRA, {a}), status);
            out->names.push_back(a);
            continue;
        }
        if (a == "--") {
            options = false;
            continue;
        }
        if (a == "--help")
            return Print(cli.usage, MSG_HELP_FAILED, status);
        if (a == "--version")
            return Print(std::string(cli.program) + " " + cli.version + "\n", MSG_VERSION_FAILED,
                         status);

        /* "--name=value" names its option before the "=". */
        const std::size_t eq = a.compare(0, 2, "--") == 0 ? a.find('=') : std::string::npos;
        const std::string name = a.substr(0, eq);
        const std::size_t k = FindOption(cli, name);
        if (k == cli.options.size() || (eq != std::string::npos && cli.options[k].value == nullptr))
            return Refuse(Fill(MSG_UNKNOWN, {a}), status);
        const t_option &option = cli.options[k];
        if (out->given[k])
            return Refuse(Fill(MSG_GIVEN_TWICE, {option.name}), status);
        out->given[k] = true;
        if (option.value == nullptr)
            continue;
        if (eq != std::string::npos)
            out->values[k] = a.substr(eq + 1);
        else if (i + 1 < args.size())
            out->values[k] = args[++i];
        if (out->values[k].empty()) /* missing, or "--svg=": no value is empty */
            return Refuse(Fill(MSG_NO_VALUE, {option.name, option.value}), status);
    }
    return true;
}

/* ---- files ---- */

int ReadFile(const std::string &name, std::size_t limit, std::string *text)
{
    std::ifstream in(PathOf(name), std::ios::in | std::ios::binary);
    if (!in.is_open())
        return -1;
    text->clear();
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text->append(buf, static_cast<std::size_t>(in.gcount()));
        if (text->size() > limit)
            return -2; /* a device that never ends, say */
    }
    return (in.bad() || !in.eof()) ? -1 : 0;
}

/* Write bytes to path, created or truncated; returns 0 or -1. */
static int WriteBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out.is_open())
        return -1;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out.fail() ? -1 : 0;
}

/* Return a name beside path that no file is likely to have: path, ".part-"
 * and 16 hex digits drawn afresh, so that no one can place a file or a
 * link there beforehand, and two runs never share one. */
static fs::path PartName(const fs::path &path)
{
    std::random_device device;
    std::uint64_t draw = (std::uint64_t{device()} << 32) ^ device();
    draw ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    static const char DIGITS[] = "0123456789abcdef";
    std::string tail = ".part-";
    for (int i = 0; i < 16; i++, draw >>= 4)
        tail += DIGITS[draw & 15];
    fs::path part = path;
    part += tail;
    return part;
}

/* A regular file, or one not there yet, is written beside itself under a
 * name of its own and then renamed over the old one, so that a failure part
 * of the way (a full disk) leaves the old file whole and no partial one.
 * The part file gets the old file's mode before it holds anything. A file
 * it may not write is refused, not replaced. A symbolic link is written
 * through in place, for what it names may be a file that others hold open
 * (/dev/stdout is a link to the file the shell redirected to) or nothing
 * yet; so is a file with other names (hard links), one in a folder where no
 * part file can be made, and anything else (a device, say). Returns 0 with
 * the part file made (empty) in *part, 1 to write in place, -1 to refuse. */
static int BeginWrite(const fs::path &path, fs::path *part)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    const bool exists = status.type() != fs::file_type::not_found;
    if (exists && status.type() != fs::file_type::regular)
        return 1;
    if (exists) {
        std::ofstream probe(path, std::ios::out | std::ios::app | std::ios::binary);
        if (!probe.is_open())
            return -1; /* may not be written: left as it is */
        if (fs::hard_link_count(path, ec) > 1)
            return 1;
    }
    *part = PartName(path);
    {
        std::ofstream create(*part, std::ios::out | std::ios::binary);
        if (!create.is_open())
            return 1; /* no part file here: in place */
    }
    if (exists)
        fs::permissions(*part, status.permissions(), ec); /* the old mode, while still empty */
    return 0;
}

/* Rename the part file, written whole, over path: 0, or -1 (the part file removed). */
static int EndWrite(const fs::path &part, const fs::path &path)
{
    std::error_code ec;
    fs::rename(part, path, ec);
    if (ec) {
        fs::remove(part, ec);
        return -1;
    }
    return 0;
}

int WriteFile(const std::string &name, const std::string &bytes)
{
    std::error_code ec;
    const fs::path path = PathOf(name);
    fs::path part;
    const int how = BeginWrite(path, &part);
    if (how != 0)
        return how < 0 ? -1 : WriteBytes(path, bytes);
    if (WriteBytes(part, bytes) != 0) {
        fs::remove(part, ec);
        return -1;
    }
    return EndWrite(part, path);
}

/* ---- a file written as a stream ---- */

/* A file written bit by bit, where WriteFile would write it whole. */
struct t_stream {
    fs::path path;     /* the file named */
    fs::path part;     /* the part file written, empty when written in place */
    std::ofstream out; /* open on part, or on path */
};

t_stream *OpenStream(const std::string &name)
{
    std::unique_ptr<t_stream> s(new t_stream);
    s->path = PathOf(name);
    const int how = BeginWrite(s->path, &s->part);
    if (how < 0)
        return nullptr;
    s->out.open(how == 0 ? s->part : s->path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!s->out.is_open()) {
        std::error_code ec;
        if (how == 0)
            fs::remove(s->part, ec);
        return nullptr;
    }
    return s.release();
}

bool WriteStream(t_stream *s, const std::string &bytes)
{
    s->out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !s->out.fail();
}

int CloseStream(t_stream *s, bool keep)
{
    const std::unique_ptr<t_stream> owned(s);
    s->out.close();
    const bool failed = s->out.fail();
    std::error_code ec;
    if (s->part.empty())
        return failed || !keep ? -1 : 0;
    if (failed || !keep) {
        fs::remove(s->part, ec);
        return -1;
    }
    return EndWrite(s->part, s->path);
}

/* Return where path leads: its links followed, then made absolute and
 * plain, whether or not the file is there. */
static fs::path Resolve(fs::path path)
{
    std::error_code ec;
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(path, ec)); links++) {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return fs::weakly_canonical(fs::absolute(path, ec), ec);
}

bool isSameFile(const std::string &a, const std::string &b)
{
    std::error_code ec;
    if (fs::equivalent(PathOf(a), PathOf(b), ec) && !ec)
        return true;
    /* Not both there yet: the same place once every link is followed. */
    return Resolve(PathOf(a)) == Resolve(PathOf(b));
}

/* cli.cpp -- the command line of the toolkit's programs.
 *
 * ParseArgs reads GNU-style arguments against a program's table of options:
 * "--name value" or "--name=value" for an option with a value, "-o value"
 * for a short one, "--" before file names that begin with a dash. --help and
 * --version (and -h) are every program's, obeyed once the whole line has
 * parsed. An option's value is the next argument unless that names an
 * option. A mistake is one diagnostic on standard error (a mistyped long
 * option with the nearest real one), then a hint to --help, and exit status
 * 2, the same in every program. What the user typed is quoted in a message
 * when it needs it (QuoteName), so that no control byte reaches a terminal.
 *
 * Files are read and written by the names that PathOf opens, and replaced
 * as BeginReplace does. An output named "-" is standard output. */

#include "cli.h"

#include "catalogue.h"
#include "host.h"
#include "platform.h"
#include "signals.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

static const char *program = "labirint"; /* the name that begins a diagnostic */

void Complain(const std::string &text)
{
    if (isReaderGone())
        return; /* what failed after that is no news to anyone: the run ends without a word */
    WriteStderr(std::string(program) + ": " + text + "\n");
}

int EndRun(int status)
{
    return isReaderGone() ? StoppedStatus() : status;
}

bool WriteOut(const std::string &text)
{
    return WriteStdout(text);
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

/* The name an argument gives its option: "--svg" of "--svg=x", or all of it. */
static std::string OptionName(const std::string &a)
{
    return a.substr(0, a.compare(0, 2, "--") == 0 ? a.find('=') : std::string::npos);
}

/* Return whether a is --help or its short form -h. */
static bool isHelp(const std::string &a)
{
    return a == "--help" || a == "-h";
}

/* Return whether the argument a names an option of cli, or is "--", the end of the options, so
 * that it cannot be the value of the option before it ("-" alone is a value). */
static bool isOption(const t_cli &cli, const std::string &a)
{
    const std::string name = OptionName(a);
    return a == "--" ||
           (a.size() > 1 && a[0] == '-' &&
            (FindOption(cli, name) < cli.options.size() || isHelp(name) || name == "--version"));
}

/* Return the number of edits (a letter added, dropped, changed, or two
 * swapped) that turn a into b. */
static std::size_t Distance(const std::string &a, const std::string &b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); i++)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); j++)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); i++) {
        for (std::size_t j = 1; j <= b.size(); j++) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

/* Return the long option of cli nearest to the mistyped long option name,
 * or "" when none is near: at most two edits, and one per three letters. */
static std::string Nearest(const t_cli &cli, const std::string &name)
{
    if (name.compare(0, 2, "--") != 0)
        return "";
    std::vector<std::string> known;
    for (const t_option &option : cli.options)
        known.emplace_back(option.name);
    known.emplace_back("--help");
    known.emplace_back("--version");
    const std::size_t letters = name.size() - 2;
    std::size_t best = std::min<std::size_t>(2, std::max<std::size_t>(1, letters / 3)) + 1;
    std::string nearest;
    for (const std::string &option : known) {
        if (option.compare(0, 2, "--") != 0)
            continue;
        const std::size_t d = Distance(name.substr(2), option.substr(2));
        if (d < best) {
            best = d;
            nearest = option;
        }
    }
    return nearest;
}

/* Print an unknown option, with the nearest real one when there is one; a real option given
 * a value it does not take ("--stats=1") is told so. */
static bool RefuseUnknown(const t_cli &cli, const std::string &a, int *status)
{
    const std::string name = OptionName(a);
    const std::string nearest = Nearest(cli, name);
    if (nearest == name)
        return Refuse(Fill(MSG_TAKES_NO_VALUE, {name, QuoteName(a)}), status);
    if (nearest.empty())
        return Refuse(Fill(MSG_UNKNOWN, {QuoteName(a)}), status);
    return Refuse(Fill(MSG_UNKNOWN_NEAR, {QuoteName(a), nearest}), status);
}

bool ParseArgs(const t_cli &cli, const std::vector<std::string> &args, t_args *out, int *status)
{
    program = cli.program;
    out->names.clear();
    out->given.assign(cli.options.size(), false);
    out->values.assign(cli.options.size(), std::string());
    bool options = true;
    std::string
        asked; /* "--help" if given, else "--version" if given: obeyed once all has parsed */
    bool helped = false;
    bool versioned = false;
    for (std::size_t i = 1; i < args.size(); i++) {
        const std::string &a = args[i];
        if (!options || a.size() < 2 || a[0] != '-') {
            if (out->names.size() == cli.names)
                return Refuse(Fill(MSG_EXTRA, {QuoteName(a)}), status);
            out->names.push_back(a);
            continue;
        }
        if (a == "--") {
            options = false;
            continue;
        }
        if (isHelp(a) || a == "--version") {
            bool &seen = isHelp(a) ? helped : versioned;
            if (seen) /* -h and --help are one option */
                return Refuse(Fill(MSG_GIVEN_TWICE, {isHelp(a) ? "--help" : "--version"}), status);
            seen = true;
            asked = helped ? "--help" : "--version"; /* help wins, in any order */
            continue;
        }

        /* "--name=value" names its option before the "=". */
        const std::size_t eq = a.compare(0, 2, "--") == 0 ? a.find('=') : std::string::npos;
        const std::size_t k = FindOption(cli, OptionName(a));
        if (k == cli.options.size() || (eq != std::string::npos && cli.options[k].value == nullptr))
            return RefuseUnknown(cli, a, status);
        const t_option &option = cli.options[k];
        if (out->given[k])
            return Refuse(Fill(MSG_GIVEN_TWICE, {option.name}), status);
        out->given[k] = true;
        if (option.value == nullptr)
            continue;
        if (eq != std::string::npos)
            out->values[k] = a.substr(eq + 1);
        else if (i + 1 < args.size() && !isOption(cli, args[i + 1]))
            out->values[k] = args[++i];
        if (out->values[k].empty()) /* missing, or "--svg=": no value is empty */
            return Refuse(Fill(MSG_NO_VALUE, {option.name, ValueText(option)}), status);
    }
    if (asked == "--help")
        return Print(cli.usage(), Say(MSG_HELP_FAILED), status);
    if (asked == "--version")
        return Print(std::string(cli.program) + " " + cli.version + "\n", Say(MSG_VERSION_FAILED),
                     status);
    return true;
}

/* ---- usage texts ---- */

std::string ValueText(const t_option &option)
{
    return Fill(option.value, {JoinOr(NamesOf(option.choices))});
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

/* Return the type of the file at path, not_found when there is none or its folder is not one. */
static std::filesystem::file_type TypeOf(const std::filesystem::path &path)
{
    std::error_code ec;
    return std::filesystem::status(path, ec).type();
}

std::string ExplainRead(const std::string &name)
{
    if (isClosedDescriptor(name))
        return Say(MSG_NO_DESCRIPTOR);
    const t_blocked blocked = WhyBlocked(name, false);
    if (blocked == BLOCKED_NAME)
        return Say(MSG_NAME_NOT_ALLOWED);
    const std::filesystem::file_type type = TypeOf(PathOf(name));
    if (type == std::filesystem::file_type::not_found)
        return Say(MSG_NOT_FOUND);
    if (type == std::filesystem::file_type::directory)
        return Say(MSG_IS_FOLDER);
    if (blocked == BLOCKED_IN_USE)
        return Say(MSG_IN_USE);
    if (!isPermitted(name, false))
        return Say(MSG_MAY_NOT_READ);
    return "";
}

std::string ExplainWrite(const std::string &name)
{
    if (name == "-" || DescriptorOf(name) >= 0)
        return Say(MSG_WRITE_FAILED); /* a stream: only its writes can fail */
    if (isClosedDescriptor(name))
        return Say(MSG_NO_DESCRIPTOR);
    const t_blocked blocked = WhyBlocked(name, true);
    if (blocked == BLOCKED_NAME)
        return Say(MSG_NAME_NOT_ALLOWED);
    const std::filesystem::path path = PathOf(name);
    if (TypeOf(path) == std::filesystem::file_type::directory)
        return Say(MSG_IS_FOLDER);
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && TypeOf(folder) != std::filesystem::file_type::directory)
        return Fill(MSG_NO_FOLDER, {QuoteName(folder.u8string())});
    if (blocked == BLOCKED_IN_USE)
        return Say(MSG_IN_USE);
    if (!isPermitted(name, true))
        return Say(MSG_MAY_NOT_WRITE);
    return Say(MSG_WRITE_FAILED);
}

bool isStandardOutput(const std::string &name)
{
    return name == "-" || DescriptorOf(name) == 1 || isStandardOutputFile(name) ||
           isOneStream(name, "-");
}

bool isSameOutput(const std::string &a, const std::string &b)
{
    const int fa = a == "-" ? 1 : DescriptorOf(a);
    const int fb = b == "-" ? 1 : DescriptorOf(b);
    if ((fa >= 0 && fa == fb) || isOneStream(a, b))
        return true; /* one stream, whatever it is open on, or one pipe or terminal */
    if (a == "-" || b == "-")
        return isStandardOutputFile(a == "-" ? b : a);
    return isSameFile(a, b);
}

/* Open the output called name to replace it, "-" standard output: 0 or -1. */
static int BeginOutput(const std::string &name, bool text, t_replace *file)
{
    return name == "-" ? BeginDescriptor(1, text, file) : BeginReplace(name, text, file);
}

/* Write text to the file called name, replaced whole; returns 0 or -1. */
static int Replace(const std::string &name, const std::string &text, bool textMode)
{
    t_replace file;
    if (BeginOutput(name, textMode, &file) < 0)
        return -1;
    file.out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return EndReplace(&file, true);
}

int WriteFile(const std::string &name, const std::string &bytes)
{
    return Replace(name, bytes, false);
}

int WriteTextFile(const std::string &name, const std::string &text)
{
    return Replace(name, text, true);
}

/* ---- a file written as a stream ---- */

/* A file written bit by bit, replaced as WriteFile replaces it whole. */
struct t_stream {
    t_replace file;
};

t_stream *OpenStream(const std::string &name)
{
    std::unique_ptr<t_stream> s(new t_stream);
    if (BeginOutput(name, false, &s->file) < 0)
        return nullptr;
    return s.release();
}

bool WriteStream(t_stream *s, const std::string &bytes)
{
    s->file.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return FlushReplace(&s->file);
}

int CloseStream(t_stream *s, bool keep)
{
    const std::unique_ptr<t_stream> owned(s);
    return EndReplace(&s->file, keep);
}

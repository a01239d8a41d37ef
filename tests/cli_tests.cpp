/* cli_tests.cpp -- the toolkit's one option parser and its file writer. */

#include "cli.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

/* The test program's usage. */
std::string Usage()
{
    return "usage\n";
}

const t_cli CLI = {
    "prog", "1.0", Usage, {{"--svg", "имя файла"}, {"--json", nullptr}, {"-o", "имя файла"}}, 2};

struct ParseCase {
    const char *name;
    std::vector<std::string> args;
    bool runs;
    int status;
    std::vector<std::string> names;
    std::string svg; /* the value of --svg, "" when not given */
    bool json;
};
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class Parse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(Parse, ReadsTheCommandLineAsEveryProgramDoes)
{
    const ParseCase &c = GetParam();
    std::vector<std::string> argv{"prog"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    t_args args;
    int status = -1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool runs = ParseArgs(CLI, argv, &args, &status);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(runs, c.runs);
    if (!runs) {
        EXPECT_EQ(status, c.status);
        return;
    }
    EXPECT_EQ(args.names, c.names);
    EXPECT_EQ(args.given[0] ? args.values[0] : "", c.svg);
    EXPECT_EQ(args.given[1], c.json);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, Parse,
    ::testing::Values(
        ParseCase{"names", {"a", "b"}, true, 0, {"a", "b"}, "", false},
        ParseCase{"value_after", {"--svg", "x.svg", "a"}, true, 0, {"a"}, "x.svg", false},
        ParseCase{"value_joined", {"a", "--svg=x.svg"}, true, 0, {"a"}, "x.svg", false},
        ParseCase{"value_may_begin_with_dash", {"--svg", "-x"}, true, 0, {}, "-x", false},
        ParseCase{"lone_dash_is_a_value", {"--svg", "-", "a"}, true, 0, {"a"}, "-", false},
        ParseCase{"value_is_not_an_option", {"--svg", "-o", "a"}, false, 2, {}, "", false},
        ParseCase{
            "value_is_not_a_joined_option", {"--svg", "--svg=x.svg"}, false, 2, {}, "", false},
        ParseCase{"flag", {"--json", "a"}, true, 0, {"a"}, "", true},
        ParseCase{"lone_dash_is_a_name", {"-"}, true, 0, {"-"}, "", false},
        ParseCase{"names_after_double_dash",
                  {"--", "--json", "-o"},
                  true,
                  0,
                  {"--json", "-o"},
                  "",
                  false},
        ParseCase{"help", {"--help", "a"}, false, 0, {}, "", false},
        ParseCase{"short_help", {"-h"}, false, 0, {}, "", false},
        ParseCase{"help_beside_a_mistake", {"--help", "--bogus"}, false, 2, {}, "", false},
        ParseCase{"help_after_a_mistake", {"--svg", "--help"}, false, 2, {}, "", false},
        ParseCase{"version", {"--version"}, false, 0, {}, "", false},
        ParseCase{"unknown", {"--bogus"}, false, 2, {}, "", false},
        ParseCase{"flag_with_value", {"--json=1"}, false, 2, {}, "", false},
        ParseCase{"short_with_equals", {"-o=x"}, false, 2, {}, "", false},
        ParseCase{"missing_value", {"--svg"}, false, 2, {}, "", false},
        ParseCase{"empty_value", {"--svg="}, false, 2, {}, "", false},
        ParseCase{"given_twice", {"--json", "--json"}, false, 2, {}, "", false},
        ParseCase{"a_name_too_many", {"a", "b", "c"}, false, 2, {}, "", false}),
    [](const ::testing::TestParamInfo<ParseCase> &test) { return std::string(test.param.name); });

/* What a refused command line prints on standard error. */
std::string Refusal(const std::vector<std::string> &args)
{
    std::vector<std::string> argv{"prog"};
    argv.insert(argv.end(), args.begin(), args.end());
    t_args parsed;
    int status = -1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ParseArgs(CLI, argv, &parsed, &status));
    EXPECT_EQ(status, 2);
    return testing::internal::GetCapturedStderr();
}

TEST(Cli, MistypedLongOptionNamesTheNearestOne)
{
    const char *hint = "prog: справка: prog --help\n";
    EXPECT_EQ(Refusal({"--jsno"}), std::string("prog: неизвестный параметр: --jsno; может быть, "
                                               "--json?\n") +
                                       hint);
    EXPECT_EQ(Refusal({"--sv=x.svg"}),
              std::string("prog: неизвестный параметр: --sv=x.svg; может быть, --svg?\n") + hint);
    EXPECT_EQ(Refusal({"--hepl"}),
              std::string("prog: неизвестный параметр: --hepl; может быть, --help?\n") + hint);
    EXPECT_EQ(Refusal({"--versoin"}),
              std::string("prog: неизвестный параметр: --versoin; может быть, --version?\n") +
                  hint);
    /* Too far from every option, or a short one: no guess. */
    EXPECT_EQ(Refusal({"--colour"}), std::string("prog: неизвестный параметр: --colour\n") + hint);
    EXPECT_EQ(Refusal({"--x"}), std::string("prog: неизвестный параметр: --x\n") + hint);
    EXPECT_EQ(Refusal({"-j"}), std::string("prog: неизвестный параметр: -j\n") + hint);
}

TEST(Cli, ValueThatNamesAnOptionIsAMissingValue)
{
    EXPECT_EQ(Refusal({"--svg", "--json"}),
              "prog: после --svg нужно имя файла\nprog: справка: prog --help\n");
    EXPECT_EQ(Refusal({"-o", "-h"}),
              "prog: после -o нужно имя файла\nprog: справка: prog --help\n");
}

/* An option that names a row of a list asks for its choices, joined as a sentence. */
TEST(Cli, MissingChoiceNamesTheChoices)
{
    const t_cli cli = {"prog",
                       "1.0",
                       Usage,
                       {{"--count", "{}", {{"один", ""}, {"два", ""}, {"три", ""}}},
                        {"--one", "{}", {{"only", ""}}}},
                       0};
    std::string err;
    int status = 0;
    t_args args;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ParseArgs(cli, {"prog", "--count"}, &args, &status));
    EXPECT_FALSE(ParseArgs(cli, {"prog", "--one="}, &args, &status));
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "prog: после --count нужно один, два или три\nprog: справка: prog --help\n"
                   "prog: после --one нужно only\nprog: справка: prog --help\n");
    EXPECT_EQ(JoinList({"a", "b"}, ", ", " или "), "a или b");
    EXPECT_EQ(JoinList({}, ", ", " или "), "");
    EXPECT_EQ(JoinNames({{"a", ""}, {"b", ""}, {"c", ""}}, "|", "|"), "a|b|c");
}

/* A usage entry: the lead padded to its column, words filled into lines of 80 characters (not
 * bytes), a one-letter word never left at a line's end. */
TEST(Cli, UsageEntriesFillTheirLines)
{
    EXPECT_EQ(UsageWords("старт в двух  клетках"),
              (std::vector<std::string>{"старт", "в двух", "", "клетках"}));
    EXPECT_EQ(UsageEntry("  -x", {"один"}), "  -x                один\n");
    EXPECT_EQ(UsageEntry("  --a-very-long-option-name", {"x"}, 19),
              "  --a-very-long-option-name x\n");
    /* 5 characters and 10 bytes a word: 10 a line make 20 + 10 * 6 - 1 = 79 characters, and an
     * eleventh would make 85. */
    std::string ten = "слово";
    for (int i = 1; i < 10; i++)
        ten += " слово";
    const std::string indent(20, ' ');
    EXPECT_EQ(UsageEntry("  --w ВИД", std::vector<std::string>(25, "слово")),
              "  --w ВИД           " + ten + "\n" + indent + ten + "\n" + indent +
                  "слово слово слово слово слово\n");
}

TEST(Cli, FillPutsEachArgumentInItsPlace)
{
    EXPECT_EQ(Fill("после {} нужно {}", {"--svg", "имя файла"}), "после --svg нужно имя файла");
    EXPECT_EQ(Fill("{} и {}", {"a"}), "a и {}"); /* too few: the rest stay */
}

TEST(Cli, QuoteNameEscapesWhatATerminalWouldObey)
{
    struct {
        std::string name;
        const char *shown;
    } const cases[] = {
        /* Plain names print as they are, quotes, spaces and other scripts too. */
        {"maze.txt", "maze.txt"},
        {"лабиринт 1's.txt", "лабиринт 1's.txt"},
        {"路线.txt", "路线.txt"},
        {"", "''"}, /* an empty name shows, as the shell writes it */
        /* Control bytes, DEL and line ends: $'...' in place of the bytes. */
        {"zz\x1b[2J", "'zz'$'\\033''[2J'"},
        {"\x1b]0;t\x07", "$'\\033'']0;t'$'\\a'"},
        {"a\nb\tc\r", "'a'$'\\n''b'$'\\t''c'$'\\r'"},
        {"del\x7f", "'del'$'\\177'"},
        {std::string("nul\0", 4), "'nul'$'\\000'"},
        /* A quote in a name that is quoted. */
        {"it's\x1b", "'it'\\''s'$'\\033'"},
        {"'\x01'", "\\'$'\\001'\\'"},
        /* C1 controls (U+009B is a terminal's CSI), bidirectional controls, invalid UTF-8. */
        {"a\xc2\x9b\x32J", "'a'$'\\302\\233''2J'"}, /* \x32: "2" */
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},           /* U+00A0 is plain */
        /* NOLINTNEXTLINE(misc-misleading-bidirectional): U+202E, on purpose */
        {"abc\xe2\x80\xaetxt.exe", "'abc'$'\\342\\200\\256''txt.exe'"},
        /* NOLINTNEXTLINE(misc-misleading-bidirectional): U+2066, on purpose */
        {"\xe2\x81\xa6x", "$'\\342\\201\\246''x'"},
        {"\xe2\x80\x8fx", "$'\\342\\200\\217''x'"},
        {"\xd8\x9cx", "$'\\330\\234''x'"},
        /* Line and paragraph separators, and characters that show nothing. */
        {"a\xe2\x80\xa8"
         "b",
         "'a'$'\\342\\200\\250''b'"},
        {"\xe2\x80\xa9x", "$'\\342\\200\\251''x'"},
        {"a\xe2\x80\x8b"
         "b",
         "'a'$'\\342\\200\\213''b'"},
        {"\xef\xbb\xbfmaze.txt", "$'\\357\\273\\277''maze.txt'"},
        {"\xe2\x80\x8cx", "\xe2\x80\x8cx"}, /* U+200C joins letters in some scripts: plain */
        {"bad\xff", "'bad'$'\\377'"},
        {"cut\xd0", "'cut'$'\\320'"},
        {"\xc0\xafover", "$'\\300\\257''over'"},
        {"\xed\xa0\x80sur", "$'\\355\\240\\200''sur'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuoteName(c.name), c.shown) << c.name;
}

TEST(Cli, ParseNumberKeepsToItsBound)
{
    std::uint64_t n = 0;
    EXPECT_TRUE(ParseNumber("18446744073709551615", UINT64_MAX, &n));
    EXPECT_EQ(n, UINT64_MAX);
    EXPECT_FALSE(ParseNumber("18446744073709551616", UINT64_MAX, &n));
    EXPECT_FALSE(ParseNumber("129", 128, &n));
    EXPECT_FALSE(ParseNumber("", 128, &n));
    EXPECT_FALSE(ParseNumber("-1", 128, &n));
    EXPECT_FALSE(ParseNumber("1x", 128, &n));
}

/* Every number up to a bound is read and none above it, bounds below ten too, where a digit
 * alone may pass the bound ("6" at most 5). */
TEST(Cli, ParseNumberKeepsToSmallBounds)
{
    for (const std::uint64_t max : {0, 1, 5, 8, 9, 10, 11, 19, 99, 100, 128}) {
        for (std::uint64_t value = 0; value <= max + 12; value++) {
            std::uint64_t n = 12345;
            const bool read = ParseNumber(std::to_string(value), max, &n);
            EXPECT_EQ(read, value <= max) << value << " at most " << max;
            EXPECT_EQ(n, read ? value : 12345) << value << " at most " << max;
        }
        std::uint64_t n = 0;
        EXPECT_EQ(ParseNumber("0" + std::to_string(max + 1), max, &n), false) << max;
    }
}

/* ---- WriteFile: whole or not at all, and never over what it may not write ---- */

class Files : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("labirint-cli-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    std::string Path(const char *name) const { return (dir / name).string(); }
    fs::path dir;
};

std::string Read(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::string &name, const std::string &text)
{
    std::ofstream(name, std::ios::binary) << text;
}

/* Nothing but the files the test made is left in the folder. */
std::vector<std::string> Listing(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Files, NewAndOldFilesGetTheBytesAndNoPartIsLeft)
{
    EXPECT_EQ(WriteFile(Path("new.svg"), "new"), 0);
    EXPECT_EQ(Read(Path("new.svg")), "new");
    Write(Path("old.svg"), "old bytes");
    fs::permissions(Path("old.svg"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(WriteFile(Path("old.svg"), "replaced"), 0);
    EXPECT_EQ(Read(Path("old.svg")), "replaced");
    EXPECT_EQ(fs::status(Path("old.svg")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"new.svg", "old.svg"}));
}

/* Through a link, the file is written in place: the link stays, and what
 * it names gets the bytes, a file not there yet too. */
TEST_F(Files, SymbolicLinkIsWrittenThrough)
{
    Write(Path("target.svg"), "old");
    fs::create_symlink("target.svg", Path("link.svg"));
    fs::create_symlink("later.svg", Path("dangling.svg"));
    EXPECT_EQ(WriteFile(Path("link.svg"), "new"), 0);
    EXPECT_EQ(WriteFile(Path("dangling.svg"), "made"), 0);
    EXPECT_TRUE(fs::is_symlink(Path("link.svg")));
    EXPECT_TRUE(fs::is_symlink(Path("dangling.svg")));
    EXPECT_EQ(Read(Path("target.svg")), "new");
    EXPECT_EQ(Read(Path("later.svg")), "made");
}

/* A file the shell opened for standard output keeps what it held when the
 * output is named through /dev/stdout's kind of link. */
TEST_F(Files, LinkToAnOpenFileKeepsItsOtherBytes)
{
    Write(Path("log.txt"), "line 1\n");
    {
        std::ofstream log(Path("log.txt"), std::ios::app | std::ios::binary);
        fs::create_symlink("log.txt", Path("out"));
        EXPECT_EQ(WriteFile(Path("out"), "line 2\n"), 0);
        log << "line 3\n";
    }
    EXPECT_EQ(Read(Path("log.txt")), "line 2\nline 3\n"); /* the same file, written in place */
}

TEST_F(Files, HardLinkedFileIsWrittenInPlaceForEveryName)
{
    Write(Path("a.svg"), "old");
    fs::create_hard_link(Path("a.svg"), Path("b.svg"));
    EXPECT_EQ(WriteFile(Path("a.svg"), "new"), 0);
    EXPECT_EQ(Read(Path("b.svg")), "new");
}

TEST_F(Files, FolderFailsAndStays)
{
    fs::create_directory(Path("out.d"));
    EXPECT_EQ(WriteFile(Path("out.d"), "new"), -1);
    EXPECT_TRUE(fs::is_directory(Path("out.d")));
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"out.d"}));
}

TEST_F(Files, NameTooLongForAPartIsWrittenInPlace)
{
    const std::string name = Path((std::string(245, 'a') + ".svg").c_str()); /* 249 bytes */
    EXPECT_EQ(WriteFile(name, "new"), 0);
    EXPECT_EQ(Read(name), "new");
}

/* Windows's devices by name, as Windows reads one: any case, any folder,
 * an extension or trailing spaces and colons dropped. */
TEST(Cli, DosDevicesByName)
{
    for (const char *name : {"NUL", "nul", "Nul.txt", "c:\\dir\\con", "dir/aux.tar.gz", "COM1",
                             "lpt9.x", "NUL  ", "nul:", "c:nul", "CONOUT$", "prn .txt"})
        EXPECT_TRUE(isDosDevice(name)) << name;
    for (const char *name :
         {"null", "COM0", "COM10", "nul_x", "anul", "con.d/x.txt", "", ".", "nul/x"})
        EXPECT_FALSE(isDosDevice(name)) << name;
}

/* A device is never one file with another name: /dev/null takes both. */
TEST(Cli, DeviceIsNeverTheSameFile)
{
    EXPECT_FALSE(isSameFile("/dev/null", "/dev/null"));
    EXPECT_FALSE(isSameFile("/dev/null", "/dev/../dev/null"));
}

TEST_F(Files, TextFileHasTheTextsLineEnds)
{
    EXPECT_EQ(WriteTextFile(Path("r.txt"), "1 2\n3 4\n"), 0);
    EXPECT_EQ(Read(Path("r.txt")), "1 2\n3 4\n"); /* LF here; CR LF on Windows */
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"r.txt"}));
}

/* A write that fails through a link (a folder where the file was) leaves
 * the link and what it names as they were. */
TEST_F(Files, FailedWriteThroughLinkLeavesBoth)
{
    fs::create_directory(Path("d"));
    fs::create_symlink("d", Path("link"));
    EXPECT_EQ(WriteFile(Path("link"), "new"), -1);
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_TRUE(fs::is_directory(Path("d")));
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"d", "link"}));
}

/* ---- the process's own descriptors, by name ---- */

/* A descriptor of the test's own, open on a file of the folder. */
struct Opened {
    int fd;
    Opened(const std::string &path, int flags) : fd(open(path.c_str(), flags, 0644)) {}
    ~Opened() { close(fd); }
    std::string Name(const char *folder) const { return folder + std::to_string(fd); }
};

TEST_F(Files, DescriptorByEveryName)
{
    Write(Path("log"), "");
    const Opened log(Path("log"), O_WRONLY | O_APPEND);
    fs::create_symlink("/dev/stdout", Path("out"));
    fs::create_symlink(log.Name("/proc/self/fd/"), Path("log-link"));
    fs::create_symlink("/proc/self/fd", Path("fds"));
    const struct {
        std::string name;
        int fd;
    } cases[] = {
        {"/dev/stdout", 1},
        {"/dev/fd/1", 1},
        {"/proc/self/fd/1", 1},
        {"/proc/thread-self/fd/1", 1},
        {"/proc/" + std::to_string(getpid()) + "/fd/1", 1},
        {Path("out"), 1},
        {"/dev/stderr", 2},
        {log.Name("/dev/fd/"), log.fd},
        {Path("log-link"), log.fd},
        {Path("fds") + "/" + std::to_string(log.fd), log.fd},
        {"/proc/self/fd/01", -1},  /* no such entry: it does not open */
        {"/proc/self/fd/999", -1}, /* not open */
        {"/proc/1/fd/1", -1},      /* another process's */
        {Path("log"), -1},
        {"-", -1},
        {"/dev/null", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DescriptorOf(c.name), c.fd) << c.name;
}

/* Written through the descriptor: after what it held, appending or at its
 * offset, which moves on, and nothing cut short. */
TEST_F(Files, DescriptorIsWrittenThroughNeverOpenedAgain)
{
    for (const int flags : {O_WRONLY | O_APPEND, O_WRONLY, O_RDWR}) {
        Write(Path("log"), "old\n");
        const Opened log(Path("log"), flags);
        ASSERT_EQ(write(log.fd, "a\n", 2), 2);
        EXPECT_EQ(WriteFile(log.Name("/dev/fd/"), "b\n"), 0);
        EXPECT_EQ(WriteTextFile(log.Name("/proc/self/fd/"), "c\n"), 0);
        ASSERT_EQ(write(log.fd, "d\n", 2), 2);
        EXPECT_EQ(Read(Path("log")), (flags & O_APPEND) ? "old\na\nb\nc\nd\n" : "a\nb\nc\nd\n")
            << flags;
        EXPECT_EQ(Listing(dir), (std::vector<std::string>{"log"}));
    }
}

/* A stream's bytes reach the descriptor as they are written, not at the end. */
TEST_F(Files, StreamThroughADescriptorPassesItsBytesOn)
{
    Write(Path("set.jsonl"), "");
    const Opened set(Path("set.jsonl"), O_WRONLY | O_APPEND);
    t_stream *s = OpenStream(set.Name("/dev/fd/"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(WriteStream(s, "{}\n"));
    EXPECT_EQ(Read(Path("set.jsonl")), "{}\n");
    EXPECT_TRUE(WriteStream(s, "[]\n"));
    EXPECT_EQ(CloseStream(s, true), 0);
    EXPECT_EQ(Read(Path("set.jsonl")), "{}\n[]\n");
}

/* A descriptor open only for reading cannot be written: refused at once, the file kept. */
TEST_F(Files, ReadOnlyDescriptorIsRefused)
{
    Write(Path("maze.txt"), "#>< #\n");
    const Opened maze(Path("maze.txt"), O_RDONLY);
    EXPECT_EQ(WriteFile(maze.Name("/dev/fd/"), "new"), -1);
    EXPECT_EQ(OpenStream(maze.Name("/dev/fd/")), nullptr);
    EXPECT_EQ(Read(Path("maze.txt")), "#>< #\n");
}

/* Two outputs on one descriptor are one stream however they are spelled; a device by two
 * names, and two files, are not. */
TEST_F(Files, OutputsOnOneStream)
{
    Write(Path("a.txt"), "");
    const Opened a(Path("a.txt"), O_WRONLY | O_APPEND);
    const struct {
        std::string first, second;
        bool same;
    } cases[] = {
        {"-", "-", true},
        {"-", "/dev/stdout", true},
        {"/dev/fd/1", "/proc/self/fd/1", true},
        {a.Name("/dev/fd/"), Path("a.txt"), true},
        {a.Name("/dev/fd/"), "/dev/stdout", false},
        {"-", Path("a.txt"), false},
        {"/dev/null", "/dev/null", false},
        {Path("a.txt"), Path("b.txt"), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isSameOutput(c.first, c.second), c.same) << c.first << " " << c.second;
        EXPECT_EQ(isSameOutput(c.second, c.first), c.same) << c.second << " " << c.first;
    }
    EXPECT_TRUE(isStandardOutput("-"));
    EXPECT_TRUE(isStandardOutput("/dev/stdout"));
    EXPECT_FALSE(isStandardOutput(a.Name("/dev/fd/")));
    EXPECT_FALSE(isStandardOutput(Path("a.txt")));
}

/* ---- what a replaced file keeps ---- */

/* Its permission bits, never set-user-ID, set-group-ID or sticky: through a part file and in
 * place (a second name). */
TEST_F(Files, ReplacedFileLosesItsSetIdBits)
{
    Write(Path("plain.txt"), "old");
    Write(Path("linked.txt"), "old");
    fs::create_hard_link(Path("linked.txt"), Path("other-name.txt"));
    for (const char *name : {"plain.txt", "linked.txt"}) {
        fs::permissions(Path(name), static_cast<fs::perms>(07755));
        EXPECT_EQ(WriteFile(Path(name), "new"), 0);
        EXPECT_EQ(fs::status(Path(name)).permissions(), static_cast<fs::perms>(0755)) << name;
    }
    EXPECT_EQ(Read(Path("other-name.txt")), "new"); /* written in place */
}

/* Its owner and group, where the writer may set them: root may. */
TEST_F(Files, ReplacedFileKeepsItsOwnerWhereTheWriterMaySetIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to make a file another user's";
    const uid_t nobody = 65534;
    Write(Path("route.txt"), "old");
    ASSERT_EQ(chown(Path("route.txt").c_str(), nobody, nobody), 0);
    fs::permissions(Path("route.txt"), static_cast<fs::perms>(06755));
    EXPECT_EQ(WriteTextFile(Path("route.txt"), "1 2\n"), 0);
    struct stat st = {};
    ASSERT_EQ(stat(Path("route.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nobody);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(Read(Path("route.txt")), "1 2\n");
}

/* Names in another case are two files where the folder tells case apart, there or not yet, and
 * finding that out leaves nothing behind. */
TEST_F(Files, NamesInAnotherCaseAreTwoFilesWhereCaseCounts)
{
    Write(Path("maze.txt"), "maze");
    Write(Path("Both.txt"), "1");
    Write(Path("BOTH.TXT"), "2");
    EXPECT_FALSE(isSameFile(Path("maze.txt"), Path("MAZE.TXT")));
    EXPECT_FALSE(isSameFile(Path("Both.txt"), Path("BOTH.TXT")));
    EXPECT_FALSE(isSameFile(Path("g.txt"), Path("G.TXT")));
    EXPECT_FALSE(isSameFile(Path("лаб.txt"), Path("ЛАБ.txt")));
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"BOTH.TXT", "Both.txt", "maze.txt"}));
}

TEST(Cli, SameFileByAnotherName)
{
    const fs::path dir = fs::temp_directory_path() / "labirint-cli-same";
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    Write((dir / "m.txt").string(), "maze");
    fs::create_symlink("m.txt", dir / "link.txt");
    EXPECT_TRUE(isSameFile((dir / "sub" / ".." / "m.txt").string(), (dir / "m.txt").string()));
    EXPECT_TRUE(isSameFile((dir / "link.txt").string(), (dir / "m.txt").string()));
    EXPECT_FALSE(isSameFile((dir / "none.svg").string(), (dir / "m.txt").string()));
    /* Files not there yet: the same place by two names, or through a link. */
    EXPECT_TRUE(isSameFile((dir / "new.txt").string(), (dir / "sub" / ".." / "new.txt").string()));
    fs::create_symlink("later.txt", dir / "dangling.txt");
    EXPECT_TRUE(isSameFile((dir / "dangling.txt").string(), (dir / "later.txt").string()));
    EXPECT_FALSE(isSameFile((dir / "new.txt").string(), (dir / "later.txt").string()));
    fs::remove_all(dir);
}

} // namespace

/* catalogue.h -- every text a person reads from labirint-view, labirint-gen, the web page and
 * the errors the core gives the Python and node libraries, by name, and the rules of the
 * language they are in: free of I/O.
 *
 * A text is a whole sentence under one name (t_msg); each language gives every name its
 * sentence in a table of its own (russian.cpp) and its rules beside it (t_language: plural forms,
 * lists, numbers, the words that keep to the next one when lines are filled). The facts a
 * sentence states (the field's size, how many searches there are, the keys) are "{}" in it,
 * filled in from the constants and tables that hold them. A second language is one more table
 * and its rules. The solver keeps its own texts in src/. */

#ifndef CATALOGUE_H
#define CATALOGUE_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

/* The names of the texts, in the order every language's table gives them. */
enum t_msg : std::uint16_t {
    /* ---- the command line, every program's (cli/cli.cpp) ---- */
    MSG_UNKNOWN,
    MSG_UNKNOWN_NEAR,
    MSG_TAKES_NO_VALUE,
    MSG_NO_VALUE,
    MSG_GIVEN_TWICE,
    MSG_EXTRA,
    MSG_ALONE,
    MSG_HINT,
    MSG_HELP_FAILED,
    MSG_VERSION_FAILED,
    MSG_NOT_FOUND,
    MSG_NO_FOLDER,
    MSG_IS_FOLDER,
    MSG_MAY_NOT_READ,
    MSG_MAY_NOT_WRITE,
    MSG_WRITE_FAILED,
    MSG_NO_DESCRIPTOR,
    MSG_IN_USE,
    MSG_NAME_NOT_ALLOWED,
    /* What an option's value is, as "после --x нужно ..." says (t_option's value). */
    MSG_VALUE_FILE,
    MSG_VALUE_PASS,
    MSG_VALUE_MS,
    MSG_VALUE_NUMBER,
    MSG_VALUE_ALGORITHM,
    MSG_VALUE_SIZE,
    MSG_VALUE_METRIC,
    MSG_VALUE_FIELDS,
    MSG_VALUE_PIXELS,

    /* ---- why a maze did not load (view/misfit.cpp) ---- */
    MSG_MAZE_STDIN,
    MSG_TOO_WIDE,
    MSG_TOO_TALL,
    MSG_NOT_READ,
    MSG_NOT_LOADED,

    /* ---- labirint-view's verdict on a route (view/draw.cpp) ---- */
    MSG_VALID,
    MSG_INVALID,
    MSG_AT_LINE,
    MSG_LENGTH,
    MSG_LENGTH_NO_SHORTEST,
    MSG_FORMAT,
    MSG_TOO_BIG,
    MSG_OUTSIDE,
    MSG_START,
    MSG_NOT_FREE,
    MSG_TWICE,
    MSG_APART_ABOVE,
    MSG_APART_START,
    MSG_NO_STOP,
    MSG_EMPTY_NO_STOP,
    MSG_NO_START,
    MSG_NO_FINISH,
    MSG_STARTS,

    /* ---- labirint-view --stats (view/stats.cpp) ---- */
    MSG_STATS_SIZE,
    MSG_CELLS,
    MSG_GRAPH,
    MSG_SHORTEST,
    MSG_HEAD,
    MSG_NO,
    MSG_YES,
    /* The map's distances are steps from the start; a route's length, as everywhere else, is the
     * lines of its route file, one step fewer than the steps to its stop. */
    MSG_MAP_TITLE,
    MSG_MAP_TITLE_NONE,
    MSG_MAP_ROUTE,
    MSG_MAP_NO_ROUTE,
    MSG_MAP_FAR,
    MSG_MAP_SCALE,

    MSG_NO_ROUTE_FOUND,
    MSG_WALL_GAVE_UP,
    MSG_WALL_NOWHERE,
    /* the last pass's status, then the result */
    MSG_LAST_PASS,
    MSG_COUNTER_PASS,
    MSG_COUNTER_STEP,

    /* ---- what labirint-view shows of each search (view/searches.cpp) ---- */
    MSG_DFS_WORDS,
    MSG_BFS_WORDS,
    MSG_ASTAR_WORDS,
    MSG_WALL_WORDS,
    MSG_GREEDY_WORDS,
    MSG_DFS_PASS,
    MSG_BFS_STEP,
    MSG_ASTAR_STEP,
    MSG_WALL_STEP,
    MSG_GREEDY_STEP,
    MSG_DFS_FOUND,
    MSG_BFS_FOUND,
    MSG_ASTAR_FOUND,
    MSG_WALL_FOUND,
    MSG_GREEDY_FOUND,
    MSG_HEAD_DFS,
    MSG_HEAD_BFS,
    MSG_HEAD_ASTAR,
    MSG_HEAD_WALL,
    MSG_HEAD_GREEDY,
    /* --stats' lines under its table: the solver's search and the wall follower's. */
    MSG_STATS_DFS,
    MSG_STATS_REACHED,
    MSG_STATS_RAN_OUT,
    MSG_STATS_WALL,
    MSG_STATS_GAVE_UP,
    MSG_STATS_NOWHERE,

    /* ---- the player's status lines (view/player.cpp) ---- */
    /* Where the search is, and which part of the maze is shown: its rows and columns from 0, as
     * a route file numbers them. */
    MSG_WHERE,
    MSG_WHERE_MID,
    MSG_WHERE_SHORT,
    MSG_SHOWN,
    MSG_SHOWN_MID,
    MSG_SHOWN_LESS,
    MSG_SHOWN_SHORT,
    /* the shortest status */
    MSG_PLAYER_COUNT,
    /* the shortest speed line */
    MSG_SPEED_SHORT,
    /* and paused */
    MSG_PAUSED_SHORT,
    /* the shortest result */
    MSG_LENGTH_SHORT,
    MSG_NONE_SHORT,
    MSG_NO_START_SHORT,
    MSG_STARTS_SHORT,
    MSG_NO_FINISH_SHORT,
    /* the speed line, then the ends' words */
    MSG_WITH_ENDS,
    /* The lines that differ by search: by passes for DFS, by steps for the others. */
    MSG_PLAYER_PASS,
    MSG_SPEED_PASS,
    MSG_PAUSED_PASS,
    MSG_RESULT_PASS,
    MSG_PLAYER_STEP,
    MSG_SPEED_STEP,
    MSG_PAUSED_STEP,
    MSG_RESULT_STEP,
    /* The keys, from the whole line to the shortest, "{}" each key (KEY_WORDINGS of player.cpp). */
    MSG_KEYS_ALL,
    MSG_KEYS_NO_WORDS,
    MSG_KEYS_NO_ENDS,
    MSG_KEYS_NO_SPEED,
    MSG_KEYS_NO_BACK,
    MSG_KEYS_PAUSE,
    MSG_KEYS_QUIT,

    /* ---- labirint-view's usage (view/main.cpp) ---- */
    /* The usage, "{}" filled by MakeUsage: --cell's bounds, the searches counted, the longest
     * --pass-ms, the --search entry, the player's keys. */
    MSG_VIEW_USAGE,
    MSG_SEARCH_ENTRY,     /* the searches' choices, then their number in words */
    MSG_LEAD_SEARCH,      /* the lead of the usage's --search entry */
    MSG_SEARCHES_COUNTED, /* a number of searches, in the language's plural forms */
    MSG_SECONDS_COUNTED,  /* a number of seconds, in the language's plural forms */
    MSG_KEY_SPACE,        /* the space bar, as the texts name it */
    MSG_SEARCH_CHOICE,
    MSG_SEARCH_DEFAULT,

    /* ---- labirint-view's driver (view/driver.cpp) ---- */
    MSG_MAZE,
    MSG_SVG, /* the format first: "SVG", "PNG", "GIF" */
    MSG_SVG_IS_MAZE,
    MSG_PICTURE_NOT_WRITTEN,
    MSG_GIF_ALONE,
    /* a picture's output, labirint-view's and labirint-gen's (gen/main.cpp) alike */
    MSG_OTHER_FORMAT,
    MSG_BAD_CELL,
    MSG_CELL_ALONE,
    MSG_TOO_LARGE,

    /* ---- labirint-view's check (view/check_main.cpp) ---- */
    MSG_ROUTE,
    MSG_ROUTE_NOT_READ,
    MSG_ROUTE_BIG,
    MSG_SVG_IS_ROUTE,
    MSG_PUZZLE_AND,
    MSG_PUZZLE_ROUTE,
    MSG_PUZZLE_ALONE,
    MSG_PUZZLE_STDIN,

    /* ---- labirint-view --stats's driver (view/stats_main.cpp) ---- */
    MSG_STATS_AND,

    /* ---- labirint-view --replay and --play (view/replay_main.cpp) ---- */
    MSG_BOTH,
    MSG_NEEDS_REPLAY,
    MSG_PASS_NEEDS_REPLAY,
    MSG_SVG_WITH_PLAY,
    MSG_PNG_WITH_PLAY,
    MSG_GIF_WITH_PLAY,
    MSG_LOOP_NEEDS_SVG,
    MSG_ONE_NAME,
    MSG_BAD_PASS,
    MSG_BAD_PASS_MS,
    MSG_BAD_SEARCH,

    /* ---- the terminal player (view/play.cpp) ---- */
    MSG_NOT_TERMINAL,
    MSG_DUMB,
    MSG_NO_KEYS,
    MSG_NO_VT,
    MSG_TOO_SMALL,
    MSG_TOO_SMALL_MID,
    MSG_TOO_SMALL_SHORT,
    MSG_TOO_SMALL_WORD,

    /* ---- the pictures (pictures/svg.cpp) ---- */
    /* after the counter's number: of how many */
    MSG_COUNTER_OF,

    /* ---- labirint-gen's options (gen/options.cpp) ---- */
    MSG_ALGORITHM,
    MSG_BAD_SIZE,
    MSG_SEED_BAD,
    MSG_BRAID,
    MSG_ENDS,
    MSG_COUNT_BAD,
    MSG_JOBS,

    /* ---- labirint-gen's progress line (gen/batch.cpp) ---- */
    /* The parts of the progress line, joined by MSG_PROGRESS_AND. */
    MSG_PROGRESS_DONE,
    MSG_PROGRESS_RATE,
    MSG_PROGRESS_BEST,
    MSG_PROGRESS_LEFT,
    MSG_PROGRESS_AND,

    /* ---- labirint-gen's carving (gen/carving.cpp) ---- */
    MSG_CARVING_TITLE,
    MSG_CARVING_STEP,
    MSG_CARVING_DONE,

    /* ---- labirint-gen's data set (gen/jsonl.cpp) ---- */
    MSG_FIELD,
    MSG_FIELD_EMPTY,
    MSG_FIELD_TWICE,

    /* ---- labirint-gen's runs (gen/run.cpp) ---- */
    MSG_FIRST_SEED,
    MSG_STOPPED_COUNT,

    /* ---- labirint-gen's usage and driver (gen/main.cpp) ---- */
    /* The usage, "{}" filled by MakeUsage: the kinds of ends, the --algorithm entry, the least
     * and the greatest side, the default width and height, the last seed, the --ends entry, the
     * longest --pass-ms, --cell's bounds, the most --best-of, the --maximize entry, the most
     * --count, the --fields entry. */
    MSG_GEN_USAGE,
    /* The leads of the usage's entries made from lists. */
    MSG_LEAD_ALGORITHM,
    MSG_LEAD_ENDS,
    MSG_LEAD_MAXIMIZE,
    MSG_LEAD_FIELDS,
    MSG_ENTRY_ALGORITHM,
    MSG_ENTRY_MAXIMIZE,
    MSG_ENTRY_DEFAULT,
    MSG_ENTRY_CHOICE,
    MSG_SAME,
    MSG_SEED,
    MSG_OUTPUT,
    MSG_SOLUTION,
    MSG_CARVING,
    MSG_MAZE_NOT_PRINTED,
    MSG_BEST_OF,
    MSG_METRIC,
    MSG_BEST,
    MSG_DETOUR_PERFECT,
    MSG_JOBS_ALONE,
    MSG_COUNT_AND,
    MSG_SAME_PAIR,
    MSG_ON_STDOUT,
    MSG_JSONL,
    MSG_STOPPED_EARLY,
    MSG_SEEDS_LEFT,
    MSG_ENTRY_FIELDS,

    /* ---- the meanings of the pictures' colours (pictures/svg.cpp), by t_meaning ---- */
    MSG_MEANING_WALL,
    MSG_MEANING_FREE,
    MSG_MEANING_OTHER,
    MSG_MEANING_START,
    MSG_MEANING_FINISH,
    MSG_MEANING_ROUTE,
    MSG_MEANING_ROUTE_CELL,
    MSG_MEANING_STOP,
    MSG_MEANING_BAD,
    MSG_MEANING_TRAIL,
    MSG_MEANING_DEAD,
    MSG_MEANING_CURRENT,
    MSG_MEANING_QUEUED,
    MSG_MEANING_DONE,
    MSG_MEANING_END_ROUTE,
    MSG_MEANING_PATH,
    MSG_MEANING_CUT,
    MSG_MEANING_FOUND,
    MSG_MEANING_SHORTEST,
    MSG_MEANING_UNREACHED,
    MSG_MEANING_LAST_STEP,

    /* ---- labirint-gen's kinds of ends (ENDS_TABLE of gen/gen.h) ---- */
    MSG_ENDS_FAR,
    MSG_ENDS_CORNERS,
    MSG_ENDS_RANDOM,

    /* ---- labirint-gen's measures (METRIC_TABLE of gen/gen.h) ---- */
    MSG_METRIC_SHORTEST,
    MSG_METRIC_DEAD_ENDS,
    MSG_METRIC_JUNCTIONS,
    MSG_METRIC_DFS_PASSES,
    MSG_METRIC_DFS_DETOUR,

    /* ---- a data set's keys (FIELD_TABLE of gen/gen.h) ---- */
    MSG_FIELD_FORMAT,
    MSG_FIELD_VERSION,
    MSG_FIELD_SEED,
    MSG_FIELD_ALGORITHM,
    MSG_FIELD_SIZE,
    MSG_FIELD_BRAID,
    MSG_FIELD_ENDS,
    MSG_FIELD_START,
    MSG_FIELD_FINISH,
    MSG_FIELD_MAZE,
    MSG_FIELD_PATH,
    MSG_FIELD_SOLUTION,
    MSG_FIELD_FIGURES,

    /* ---- the web page's own words (view/page.cpp) ---- */
    MSG_PAGE_ABOUT,
    /* the replay under the maze */
    MSG_PAGE_BOARD,
    MSG_PAGE_FIRST,
    MSG_PAGE_BACK,
    MSG_PAGE_PLAY,
    MSG_PAGE_PLAY_TEXT,
    MSG_PAGE_PAUSE,
    MSG_PAGE_PAUSE_TEXT,
    MSG_PAGE_NEXT,
    MSG_PAGE_LAST,
    MSG_PAGE_SLIDER,
    MSG_PAGE_SLOWER,
    MSG_PAGE_FASTER,
    MSG_PAGE_EDIT_MOUSE,
    MSG_PAGE_EDIT_KEYS,
    /* the maze */
    MSG_PAGE_MAZE,
    MSG_PAGE_OPEN,
    MSG_PAGE_SAVE_MAZE,
    MSG_PAGE_PASTE,
    MSG_PAGE_DROP,
    MSG_PAGE_UNDO,
    MSG_PAGE_UNDO_TEXT,
    MSG_PAGE_REDO,
    MSG_PAGE_REDO_TEXT,
    /* labirint-gen's options */
    MSG_PAGE_GENERATE_LEGEND,
    MSG_PAGE_ALGORITHM,
    MSG_PAGE_ENDS,
    MSG_PAGE_WIDTH,
    MSG_PAGE_HEIGHT,
    MSG_PAGE_BRAID,
    MSG_PAGE_SEED,
    MSG_PAGE_SEED_RANDOM,
    MSG_PAGE_SEED_RANDOM_TITLE,
    MSG_PAGE_GENERATE,
    /* the searches and the route */
    MSG_PAGE_SEARCH_LEGEND,
    MSG_PAGE_SEARCH,
    MSG_PAGE_COMPARE,
    MSG_PAGE_COMPARE_NOTE,
    MSG_PAGE_SOLVE,
    MSG_PAGE_SAVE_ROUTE,
    MSG_PAGE_ROUTE_FILE,
    MSG_PAGE_NO_ROUTE,
    /* the figures */
    MSG_PAGE_FIGURES,
    MSG_PAGE_DISTANCE_MAP,
    /* messages */
    MSG_PAGE_CORE_FAILED,
    MSG_PAGE_READING,
    MSG_PAGE_FILE_BAD,
    MSG_PAGE_FILE_UNREAD,
    MSG_PAGE_PASTE_UNREAD,
    MSG_PAGE_UNREAD_GONE,
    MSG_PAGE_UNREAD_REFUSED,
    MSG_PAGE_UNREAD_BROKEN,
    MSG_PAGE_PASTE_EMPTY,
    MSG_PAGE_PASTED,
    MSG_PAGE_ADDRESS_BAD,
    MSG_PAGE_ADDRESS_MAZE,
    MSG_PAGE_ROUTE_TOO_LONG,
    MSG_PAGE_ROUTE_UNREAD,

    MSG_COUNT /* how many texts there are: every language has each */
};

/* One text of a language's table: its name and its sentence. */
struct t_text {
    t_msg name;
    const char *text;
};

/* Return whether a language's table gives every name its text, in the order of t_msg: each
 * table asserts it where it is defined. */
template <std::size_t N> constexpr bool isComplete(const t_text (&texts)[N])
{
    if (N != MSG_COUNT)
        return false;
    for (std::size_t i = 0; i < N; i++)
        if (texts[i].name != i)
            return false;
    return true;
}

/* A language: its texts and its rules. */
struct t_language {
    const char *code;    /* "ru", as a locale names it */
    const t_text *texts; /* texts[m].name == m, MSG_COUNT of them */
    /* Which of a word's forms goes with the number n (0 the first): Russian has three
     * ("1 поиск", "2 поиска", "5 поисков"). */
    std::size_t (*pluralForm)(std::uint64_t n);
    const char *comma;              /* between the items of a list but the last two: ", " */
    const char *orLast;             /* before the last item of a list of choices: " или " */
    const char *andLast;            /* before the last item of a list of things: " и " */
    const char *decimalMark;        /* between a number's whole part and its fraction: "," */
    const char *const *numberWords; /* the numbers 0 to numberWordCount - 1 in words */
    std::size_t numberWordCount;
    std::size_t clingingChars; /* a word of 1 to this many characters keeps to the next one */
};

/* A row of a list whose words on it are the catalogue's: its name, then the text. */
struct t_named {
    const char *name;
    t_msg words;
};

/* The language every text is said in: Russian. */
const t_language &Language();

/* Return the sentence called m in the language. */
const char *Say(t_msg m);
/* Return the words of a list's row that names a text of the catalogue: that text. */
inline const char *WordsOf(t_msg m)
{
    return Say(m);
}
/* Return the sentence called m with each "{}" replaced by the next of args, in order. */
std::string Fill(t_msg m, std::initializer_list<std::string> args);

/* Return n with its noun in the form the language gives it: forms is a text of the forms
 * separated by "|", each with "{}" for the number ("{} поиск|{} поиска|{} поисков"), filled in
 * with number (n as digits when number is ""). */
std::string Counted(std::uint64_t n, t_msg forms, const std::string &number = "");
/* Return n in words when the language has a word for it ("четыре"), else as digits. */
std::string NumberWord(std::uint64_t n);
/* Return value / 10^digits as the language writes a fraction: "1,5" for 15 and 1 digit. */
std::string Decimal(std::uint64_t value, unsigned digits);
/* Return text with its first letter a capital: "Четыре" for "четыре". */
std::string Capitalized(const std::string &text);

/* Return items joined as a list of choices: "a, b или c". */
std::string JoinOr(const std::vector<std::string> &items);
/* Return items joined as a list that names them all: "a, b, c". */
std::string JoinAll(const std::vector<std::string> &items);
/* Return items joined as a list of things: "a, b и c". */
std::string JoinAnd(const std::vector<std::string> &items);

/* Return the words of text for a usage entry: cut at spaces, a word the language keeps with the
 * next one (in Russian a word of one letter: "в двух") kept with it. */
std::vector<std::string> UsageWords(const std::string &text);
/* Return a usage entry: lead padded with spaces to column, then words filled into lines of at
 * most 80 characters, each line after the first indented to column; it ends with a line end. */
std::string UsageEntry(const std::string &lead, const std::vector<std::string> &words,
                       std::size_t column = 20);

#endif

/* main.cpp -- labirint-view's usage and the choice of its form.
 *
 * labirint-view [MAZE [ROUTE]] [--svg FILE] checks a route and draws it
 * (RunCheck), --stats [MAZE] measures the maze (RunStats), and --replay
 * [MAZE] and --play [MAZE] replay the search (RunReplay). Diagnostics go to
 * standard error. Returns 0 when the route is valid, 1 when it is not, 2
 * when a file cannot be opened, read or written, the maze does not load, or
 * the command line is wrong. */

#include "catalogue.h"
#include "cli.h"
#include "driver.h"
#include "platform.h"

#include <string>
#include <vector>

/* Return the usage, the searches in it from --search's choices: "words (name)" each. */
static std::string MakeUsage()
{
    const std::vector<t_choice> &choices = VIEW_OPTIONS[V_SEARCH].choices;
    std::vector<std::string> named;
    for (std::size_t i = 0; i < choices.size(); i++) {
        const std::string name =
            i == 0 ? Fill(MSG_SEARCH_DEFAULT, {choices[i].name}) : choices[i].name;
        named.push_back(Fill(MSG_SEARCH_CHOICE, {choices[i].words, name}));
    }
    const std::string entry = Fill(MSG_SEARCH_ENTRY, {JoinOr(named), NumberWord(SEARCHES)});
    const auto key = [](t_key k) { return KeyLabels(k)[0]; };
    const auto keys = [](t_key k) { return JoinOr(KeyLabels(k)); };
    return Fill(MSG_VIEW_USAGE, {std::to_string(CELL_LEAST), std::to_string(CELL_MOST),
                                 std::to_string(LEAST_PIXELS), std::to_string(MOST_PIXELS),
                                 std::to_string(SCREEN_PIXELS),
                                 Counted(SEARCHES, MSG_SEARCHES_COUNTED, NumberWord(SEARCHES)),
                                 std::to_string(FRAME_MS_MOST), std::to_string(GIF_LEAST_MS),
                                 Counted(GIF_HOLD_S, MSG_SECONDS_COUNTED),
                                 UsageEntry(Say(MSG_LEAD_SEARCH), UsageWords(entry), 19),
                                 key(K_PAUSE), keys(K_NEXT), keys(K_BACK), key(K_FASTER),
                                 key(K_SLOWER), key(K_FIRST), key(K_LAST), keys(K_QUIT)});
}

/* Parse the command line and run the form it asks for. Returns the exit status. */
static int Run(const std::vector<std::string> &argv)
{
    static const t_cli CLI = {"labirint-view", LABIRINT_VERSION, MakeUsage,
                              std::vector<t_option>(VIEW_OPTIONS, VIEW_OPTIONS + V_OPTIONS), 2};
    t_args args;
    int status = ST_OK;
    if (!ParseArgs(CLI, argv, &args, &status))
        return status;
    if (args.given[V_PUZZLE])
        return RunPuzzle(args);
    if (args.given[V_STATS])
        return RunStats(args);
    if (args.given[V_JSON])
        return RefuseArgs(Fill(MSG_ALONE, {"--json", "--stats"}));
    for (auto o : {V_REPLAY, V_PLAY, V_PASS, V_PASS_MS, V_SEARCH, V_LOOP})
        if (args.given[o])
            return RunReplay(args);
    return RunCheck(args);
}

/* Run, ending quietly with 141 once the reader of standard output has gone, whichever output
 * found it gone. Returns the exit status. */
static int RunAll(const std::vector<std::string> &argv)
{
    return EndRun(Run(argv));
}

LABIRINT_MAIN(RunAll)

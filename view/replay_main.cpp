/* replay_main.cpp -- labirint-view's replay of the search, from the command
 * line: --replay [MAZE] prints the grid after one pass and writes the whole
 * replay as an animated SVG with --svg; --play [MAZE] plays it in the
 * terminal (play.cpp). Both take --search and a search's name (SEARCH_TABLE);
 * --loop makes the SVG play again after a pause. */

#include "catalogue.h"
#include "driver.h"

#include "cli.h"
#include "view.h"

#include <cstdint>
#include <string>
#include <utility>

/* Return the mistake in the options of a replay, or "" when there is none. */
static std::string FindMistake(const t_args &args)
{
    const bool replay = args.given[V_REPLAY];
    const bool play = args.given[V_PLAY];
    if (replay && play)
        return Say(MSG_BOTH);
    if (args.given[V_PASS] && !replay)
        return Say(MSG_PASS_NEEDS_REPLAY);
    if (!replay && !play) { /* the option typed is the one named */
        for (auto o : {V_PASS_MS, V_SEARCH})
            if (args.given[o])
                return Fill(MSG_NEEDS_REPLAY, {VIEW_OPTIONS[o].name});
        return Say(MSG_LOOP_NEEDS_SVG); /* --loop is the one left that leads here */
    }
    if (play && args.given[V_SVG])
        return Say(MSG_SVG_WITH_PLAY);
    if (play && args.given[V_PNG])
        return Say(MSG_PNG_WITH_PLAY);
    if (play && args.given[V_GIF])
        return Say(MSG_GIF_WITH_PLAY);
    if (args.given[V_LOOP] && !args.given[V_SVG])
        return Say(MSG_LOOP_NEEDS_SVG);
    if (args.names.size() > 1)
        return Fill(MSG_ONE_NAME, {replay ? "--replay" : "--play", QuoteName(args.names[1])});
    return "";
}

int RunReplay(const t_args &args)
{
    const std::string mistake = FindMistake(args);
    if (!mistake.empty())
        return RefuseArgs(mistake);
    const std::string &passText = args.values[V_PASS];
    const std::string &passMsText = args.values[V_PASS_MS];
    const std::string &searchText = args.values[V_SEARCH];
    t_outputs outputs;
    if (!ReadOutputs(args, &outputs, true))
        return ST_ERROR;
    std::size_t pass = SIZE_MAX;
    std::string refusal;
    if (args.given[V_PASS] && !ReadPass(passText, &pass, &refusal))
        return RefuseArgs(refusal);
    std::uint64_t passMs = 0;
    if (args.given[V_PASS_MS] && (!ParseNumber(passMsText, FRAME_MS_MOST, &passMs) || passMs == 0))
        return RefuseArgs(
            Fill(MSG_BAD_PASS_MS, {std::to_string(FRAME_MS_MOST), QuoteName(passMsText)}));
    t_method search = SEARCH_DFS;
    if (args.given[V_SEARCH] && !FindSearch(searchText, &search))
        return RefuseArgs(
            Fill(MSG_BAD_SEARCH, {ValueText(VIEW_OPTIONS[V_SEARCH]), QuoteName(searchText)}));
    const std::string maze = args.names.empty() ? "input.txt" : args.names[0];
    static t_loaded loaded; /* 16 KiB of grid: not on the stack */
    if (isOutputOverInput(outputs, maze) || LoadMaze(maze, &loaded) != ST_OK)
        return ST_ERROR;
    t_replay replay;
    MakeReplay(loaded, search, maze, &replay);
    const t_pace pace = FramePace(replay.last, passMs);
    if (args.given[V_PLAY]) {
        const std::uint64_t passUs = passMs > 0 ? passMs * 1000 : DefaultPassUs(replay);
        return PlayReplay(std::move(replay), passUs);
    }

    return Deliver(replay.found ? ST_OK : ST_FAILED, DrawReplayText(replay, pass), outputs,
                   outputs.list.empty() ? t_picture()
                                        : DrawReplay(replay, pace, args.given[V_LOOP]));
}

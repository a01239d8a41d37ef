/* replay_main.cpp -- labirint-view's replay of the search, from the command
 * line: --replay [MAZE] prints the grid after one pass and writes the whole
 * replay as an animated SVG with --svg; --play [MAZE] plays it in the
 * terminal (play.cpp). Both take --search dfs|bfs. */

#include "cli.h"
#include "view.h"

#include <cstdint>
#include <string>

/* A time a pass may show, in milliseconds. */
constexpr std::uint64_t PASS_MS_MAX = 60000;

static const char MSG_BOTH[] = "--replay и --play вместе не указывают: выберите одно";
static const char MSG_NEEDS_REPLAY[] = "{} действует только с --replay или --play";
static const char MSG_PASS_NEEDS_REPLAY[] = "--pass действует только с --replay";
static const char MSG_SVG_WITH_PLAY[] =
    "--svg не действует с --play: анимацию пишет --replay --svg";
static const char MSG_ONE_NAME[] = "с {} указывают только файл лабиринта, лишний аргумент: {}";
static const char MSG_BAD_PASS[] = "--pass: нужен номер прохода, число без знака, а не «{}»";
static const char MSG_BAD_PASS_MS[] = "--pass-ms: нужно число миллисекунд от 1 до 60000, а не «{}»";
static const char MSG_BAD_SEARCH[] = "--search: нужно dfs или bfs, а не «{}»";

/* Return the mistake in the options of a replay, or "" when there is none. */
static std::string FindMistake(const t_replay_args &args)
{
    if (args.replay && args.play)
        return MSG_BOTH;
    if (args.hasPass && !args.replay)
        return MSG_PASS_NEEDS_REPLAY;
    if (!args.replay && !args.play)
        return Fill(MSG_NEEDS_REPLAY, {args.hasPassMs ? "--pass-ms" : "--search"});
    if (args.play && args.hasSvg)
        return MSG_SVG_WITH_PLAY;
    if (args.names.size() > 1)
        return Fill(MSG_ONE_NAME, {args.replay ? "--replay" : "--play", args.names[1]});
    return "";
}

/* Parse a pass number: any decimal digits; one too large to hold is past
 * the last pass, which is the last. False when s is not digits. */
static bool ParsePass(const std::string &s, std::size_t *pass)
{
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    std::uint64_t n = 0;
    *pass = ParseNumber(s, SIZE_MAX, &n) ? static_cast<std::size_t>(n) : SIZE_MAX;
    return true;
}

int RunReplay(const t_replay_args &args)
{
    const std::string mistake = FindMistake(args);
    if (!mistake.empty())
        return RefuseArgs(mistake);
    std::size_t pass = SIZE_MAX;
    if (args.hasPass && !ParsePass(args.pass, &pass))
        return RefuseArgs(Fill(MSG_BAD_PASS, {args.pass}));
    std::uint64_t passMs = 0;
    if (args.hasPassMs && (!ParseNumber(args.passMs, PASS_MS_MAX, &passMs) || passMs == 0))
        return RefuseArgs(Fill(MSG_BAD_PASS_MS, {args.passMs}));
    if (args.hasSearch && args.search != "dfs" && args.search != "bfs")
        return RefuseArgs(Fill(MSG_BAD_SEARCH, {args.search}));
    const t_method search = args.search == "bfs" ? SEARCH_BFS : SEARCH_DFS;
    const std::string maze = args.names.empty() ? "input.txt" : args.names[0];
    if ((args.hasSvg && isSvgOverMaze(args.svg, maze)) || LoadMaze(maze) != ST_OK)
        return ST_ERROR;
    t_replay replay;
    MakeReplay(search, maze, &replay);
    const std::uint64_t passUs = passMs > 0 ? passMs * 1000 : DefaultPassUs(replay);
    if (args.play)
        return PlayReplay(replay, passUs);

    return Deliver(replay.found ? ST_OK : ST_FAILED, DrawReplayText(replay, pass),
                   args.hasSvg ? &args.svg : nullptr,
                   args.hasSvg ? DrawReplaySvg(replay, passUs) : "");
}

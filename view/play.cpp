/* play.cpp -- the terminal player. */

#include "view.h"

int PlayReplay(const t_replay &replay, std::uint64_t passUs)
{
    (void)replay;
    (void)passUs;
    return 2;
}

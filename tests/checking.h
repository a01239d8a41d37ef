/* checking.h -- labirint-view's route checker as the unit tests call it. */

#ifndef CHECKING_H
#define CHECKING_H

#include "testing.h"
#include "view.h"

#include <string>

/* Load maze in the solver, then read and check route against it; returns the check. */
inline t_check CheckText(const std::string &maze, const std::string &route)
{
    t_check check;
    EXPECT_EQ(LoadText(maze), 0);
    ReadRoute(route, &check);
    CheckRoute(Loaded(), &check);
    return check;
}

#endif

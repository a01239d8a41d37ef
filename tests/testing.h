/* testing.h -- helpers that the unit tests of both programs share. */

#ifndef TESTING_H
#define TESTING_H

#include "labirint.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

/* Reset the solver and load text as a maze; returns LoadFrom's result. */
inline int LoadText(const std::string &text)
{
    Reset();
    std::istringstream in(text);
    return LoadFrom(in);
}

/* Run the driver's loop. Returns the number of passes, -1 when the search
 * had nowhere left to go, or -2 when it ran past limit passes. */
inline int Solve(int limit = 4 * static_cast<int>(MAX * MAX))
{
    int passes = 0;
    do {
        if (++passes > limit)
            return -2;
        Step();
        if (isBlock() && StepBack() < 0)
            return -1;
    } while (isFinish());
    return passes;
}

/* Names a parameterised case after its name field; each case type also has
 * a PrintTo that prints just the name. */
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case> &test)
{
    return test.param.name;
}

#endif

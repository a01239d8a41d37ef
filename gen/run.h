/* run.h -- labirint-gen's runs of many mazes, on several threads, with a
 * progress line on a terminal and Ctrl-C keeping what is whole. */

#ifndef RUN_H
#define RUN_H

#include "gen.h"

#include <cstdint>
#include <string>

/* How a run goes. */
struct t_run_how {
    unsigned jobs = 1;    /* threads that make and score mazes */
    bool seeded = false;  /* whether the first seed was given, not drawn */
    bool stopped = false; /* set: Ctrl-C or another signal stopped the run */
};

/* Run --best-of: count candidates from first.seed on, on how->jobs threads. Returns the pick
 * of the whole run, or after Ctrl-C of the prefix that was done (it may have done none). */
t_pick RunBest(const t_options &first, std::uint32_t count, t_metric metric, t_run_how *how);

/* Write count mazes from first.seed on as JSON lines holding fields to the file called name,
 * standard output for "-", in seed order, a drawn first seed told on standard error. Returns 0,
 * or -1 when the file cannot be written (nothing is then kept of it, and a reader gone away is
 * one); after Ctrl-C the lines done, whole, are kept. */
int RunCount(const t_options &first, t_fields fields, std::uint64_t count, const std::string &name,
             t_run_how *how);

#endif

/* run.cpp -- labirint-gen's runs of many mazes (--best-of, --count) on
 * several threads.
 *
 * The run is cut into chunks of consecutive seeds (batch.cpp); each worker
 * takes the next chunk and makes its mazes in order. --best-of keeps each
 * chunk's pick and folds them at the end; --count writes each chunk's JSON
 * lines as soon as every chunk before it is written, and takes a chunk only
 * while at most a window of them is in flight, so memory does not grow with
 * the count. One worker at a time writes, outside the run's lock, so that
 * the others go on meanwhile; a worker waits for room in the window on a
 * condition, which a chunk written and a stop (Ctrl-C, a signal, a reader
 * gone) wake. Either way what comes out does not depend on the threads. The
 * solver's state is a thread's own (src/labirint.h), so the workers run it at
 * once; in a build where it is the program's (LABIRINT_STATE_PER_THREAD not
 * set), it runs under a lock of its own. Meanwhile the first thread draws a progress line on a
 * terminal, about ten times a second, and watches for Ctrl-C and the other
 * signals that end a program: it stops the workers after the maze each is
 * making, and the run ends as the longest prefix of it that is whole would
 * have ended. They are caught before a file is opened, so that none of them
 * leaves a part file. */

#include "run.h"

#include "catalogue.h"

#include "cli.h"
#include "host.h"
#include "platform.h"
#include "signals.h"
#include "terminal.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

/* Return name as one word of a shell's command line: as it is when it holds nothing a shell
 * reads otherwise, else quoted (its control bytes escaped, as QuoteName does). */
static std::string ShellWord(const std::string &name)
{
    std::string quoted = QuoteName(name);
    if (quoted != name)
        return quoted;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              std::string("._/-+=:,@%").find(c) != std::string::npos ||
              static_cast<unsigned char>(c) >= 0x80)) {
            std::string word = "'";
            for (const char d : name)
                word += d == '\'' ? std::string("'\\''") : std::string(1, d);
            return word + "'";
        }
    return name;
}

/* Return the options that make a data set's lines as fields and the file name say, for a
 * command that makes them again: --fields when they are not the default ones, and --jsonl. */
static std::string LineArgs(t_fields fields, const std::string &name)
{
    std::string args;
    if (fields != DefaultFields()) {
        std::string list;
        for (std::size_t f = 0; f < FIELDS; f++)
            if ((fields & FieldBit(static_cast<t_field>(f))) != 0 && !FIELD_TABLE[f].always)
                list += (list.empty() ? "" : ",") + std::string(FIELD_TABLE[f].name);
        args += " --fields " + (list.empty() ? std::string("seed") : list);
    }
    return args + " --jsonl " + ShellWord(name);
}

constexpr unsigned WINDOW_PER_JOB = 2; /* --count: chunks in flight, a thread */
constexpr unsigned TICK_MS = 20;       /* how often the first thread looks at the run */
constexpr double REDRAW_SECONDS = 0.1; /* how often the progress line is drawn again */

/* --count: one chunk's lines, in the ring of chunks in flight. */
struct t_slot {
    std::uint32_t chunk = 0; /* the chunk it holds */
    bool ready = false;      /* whether its worker is done with it */
    std::uint32_t done = 0;  /* its lines made: all of them, unless stopped */
    std::string text;        /* those lines */
};

/* A run, shared by its threads. */
struct t_batch {
    t_options first;
    std::string again; /* the options after the maze's that run it again */
    t_metric metric = METRIC_SHORTEST;
    bool lines = false;           /* --count's JSON lines; else --best-of's picks */
    bool linesOnTerminal = false; /* --count: the lines go to a terminal */
    std::uint64_t total = 0;
    std::uint32_t chunks = 0;
    t_fields fields = 0;                /* --count: the keys of its lines */
    t_lock solver;                      /* the solver's state, one thread at a time */
    t_guard guard;                      /* takes solver, where the state is shared */
    std::atomic<std::uint32_t> done{0}; /* mazes made so far */
    std::atomic<bool> stop{false};      /* set: take no more mazes */
    std::atomic<unsigned> working{0};   /* workers not yet ended */
    t_stream *out = nullptr;            /* --count: the file, or nullptr for standard output */

    t_lock lock;                 /* guards what follows */
    t_wake changed;              /* --count: a chunk written, or the run stopped */
    bool writing = false;        /* --count: a worker writes chunks, outside the lock */
    std::uint32_t next = 0;      /* the next chunk to take */
    std::vector<t_pick> picks;   /* --best-of: each chunk's */
    t_pick best;                 /* --best-of: of the chunks done so far */
    std::vector<t_slot> ring;    /* --count: the chunks in flight, chunk c in ring[c % size] */
    std::uint32_t written = 0;   /* --count: chunks written */
    std::uint64_t lineCount = 0; /* --count: lines written */
    bool failed = false;         /* --count: a write failed */
};

#ifndef LABIRINT_STATE_PER_THREAD
/* Take and give the solver's lock, for t_guard. */
static void EnterSolver(void *data)
{
    TakeLock(&static_cast<t_batch *>(data)->solver);
}

static void LeaveSolver(void *data)
{
    GiveLock(&static_cast<t_batch *>(data)->solver);
}
#endif

/* Write text to the run's output: true, or false when that fails. */
static bool Put(t_batch *batch, const std::string &text)
{
    return batch->out != nullptr ? WriteStream(batch->out, text) : WriteOut(text);
}

/* Stop the run: no more mazes taken, and every thread that waits for room woken to see it. */
static void StopRun(t_batch *batch)
{
    batch->stop = true;
    TakeLock(&batch->lock);
    WakeAll(&batch->changed);
    GiveLock(&batch->lock);
}

/* With the lock held, unless another worker is at it: write the chunks that are next in order,
 * ready and whole, each outside the lock (no other thread touches a ready chunk's slot until
 * it is written), waking those who wait for room after each. Returns with the lock held. */
static void WriteInTurn(t_batch *batch)
{
    if (batch->writing)
        return; /* the writer writes this chunk too, after its own */
    batch->writing = true;
    while (batch->written < batch->chunks && !batch->failed) {
        t_slot &slot = batch->ring[batch->written % batch->ring.size()];
        if (!slot.ready || slot.chunk != batch->written ||
            slot.done != ChunkSize(batch->total, slot.chunk))
            break;
        GiveLock(&batch->lock);
        const bool put = Put(batch, slot.text);
        TakeLock(&batch->lock);
        if (!put) {
            batch->failed = true;
            batch->stop = true;
        } else {
            batch->lineCount += slot.done;
            slot.ready = false;
            slot.text.clear(); /* its memory kept, for a worker to swap in again */
            batch->written++;
        }
        WakeAll(&batch->changed);
    }
    batch->writing = false;
}

/* Write the chunks that are next in order and ready, at the run's end, on the one thread
 * left: the whole ones, and the first one stopped part of the way. */
static void WriteReady(t_batch *batch)
{
    while (batch->written < batch->chunks && !batch->failed) {
        t_slot &slot = batch->ring[batch->written % batch->ring.size()];
        if (!slot.ready || slot.chunk != batch->written)
            return;
        const bool whole = slot.done == ChunkSize(batch->total, slot.chunk);
        if (!Put(batch, slot.text)) {
            batch->failed = true;
            batch->stop = true;
            return;
        }
        batch->lineCount += slot.done;
        slot.ready = false;
        slot.text.clear(); /* its memory kept, for a worker to swap in again */
        if (!whole)
            return;
        batch->written++;
    }
}

/* Take the next chunk under the lock: true with it in *c, false when there is none to take
 * (all taken, or the run stopped). --count waits while the window is full. */
static bool TakeChunk(t_batch *batch, std::uint32_t *c)
{
    TakeLock(&batch->lock);
    while (batch->lines && !batch->stop && batch->next < batch->chunks &&
           batch->next >= batch->written + batch->ring.size())
        WaitWake(&batch->changed, &batch->lock);
    const bool taken = !batch->stop && batch->next < batch->chunks;
    if (taken)
        *c = batch->next++;
    GiveLock(&batch->lock);
    return taken;
}

/* A worker: make chunk after chunk, each maze after the one before, until none is left or the
 * run stops. */
static void Work(void *data)
{
    t_batch *batch = static_cast<t_batch *>(data);
    const std::unique_ptr<t_line_work> work(new t_line_work); /* a maze and its searches */
    t_maze *maze = &work->maze;
    std::uint32_t c = 0;
    std::string text; /* the chunk's lines; its buffer and the slots' go round, never freed */
    while (TakeChunk(batch, &c)) {
        const std::uint32_t size = ChunkSize(batch->total, c);
        const std::uint32_t first = c * CHUNK;
        t_pick pick;
        text.clear();
        std::uint32_t done = 0;
        for (; done < size && !batch->stop; done++, batch->done++) {
            if (isStopped())
                StopRun(batch); /* seen here too: this thread may be the only one */
            if (batch->lines) {
                t_options options = batch->first;
                options.seed += first + done;
                AddDataLine(options, batch->fields, batch->guard, work.get(), &text);
            } else {
                PickNext(batch->first, first + done, batch->metric, batch->guard, maze, &pick);
            }
        }
        TakeLock(&batch->lock);
        if (batch->lines) {
            t_slot &slot = batch->ring[c % batch->ring.size()];
            slot.chunk = c;
            slot.done = done;
            slot.text.swap(text);
            slot.ready = true;
            WriteInTurn(batch);
        } else {
            batch->picks[c] = pick;
            MergePicks(&batch->best, pick);
        }
        GiveLock(&batch->lock);
    }
    batch->working--;
}

/* Return how many columns the terminal on standard error has, 0 when it is not known. */
static unsigned ErrorColumns()
{
    std::uint32_t cols = 0;
    std::uint32_t rows = 0;
    return MeasureTerminal(STANDARD_ERROR, &cols, &rows) ? cols : 0;
}

/* Draw text over the progress line on standard error (empty: clear it), through the console's
 * own output on Windows; shown is what the line shows now, and is set to what it shows after.
 * The text is narrower than the terminal, so that the line never wraps. */
static void DrawProgress(const std::string &text, std::size_t *shown)
{
    const std::size_t now = CountChars(text);
    std::string line = "\r" + text;
    if (now < *shown)
        line += std::string(*shown - now, ' ') + "\r" + text;
    if (text.empty() && *shown > 0)
        line += "  \r"; /* and the "^C" a terminal echoes after the line */
    WriteStderr(line);
    *shown = now;
}

/* Run the batch on how->jobs threads, the first one drawing progress and watching for Ctrl-C
 * while they work; returns when every worker has ended. */
static void RunBatch(t_batch *batch, t_run_how *how)
{
    MakeLock(&batch->lock);
    MakeWake(&batch->changed);
    MakeLock(&batch->solver);
#ifndef LABIRINT_STATE_PER_THREAD
    batch->guard.enter = EnterSolver;
    batch->guard.leave = LeaveSolver;
    batch->guard.data = batch;
#endif
    /* No line drawn over JSON lines that go to a terminal. */
    const bool terminal = isTerminal(STANDARD_ERROR) && !batch->linesOnTerminal;
    /* A drawn first seed: told for a data set wherever standard error goes, as for one maze. */
    if (!how->seeded && (terminal || batch->lines))
        Complain(Fill(MSG_FIRST_SEED,
                      {std::to_string(batch->first.seed), MazeArgs(batch->first), batch->again}));

    std::vector<t_thread> threads(how->jobs);
    std::size_t started = 0;
    batch->working = how->jobs;
    for (; started < threads.size(); started++)
        if (!StartThread(&threads[started], Work, batch))
            break;
    batch->working -= static_cast<unsigned>(threads.size() - started);
    if (started == 0) {
        batch->working = 1; /* no thread to be had: this one does it all */
        Work(batch);
    }

    const auto begin = std::chrono::steady_clock::now();
    double drawn = 0; /* seconds from the start when the line was last drawn */
    std::size_t shown = 0;
    while (batch->working > 0) {
        Pause(TICK_MS);
        if (isStopped() && !batch->stop)
            StopRun(batch);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!terminal || seconds - drawn < REDRAW_SECONDS)
            continue;
        drawn = seconds;
        TakeLock(&batch->lock);
        const t_pick best = batch->best;
        GiveLock(&batch->lock);
        DrawProgress(ProgressText(batch->done, batch->total, seconds,
                                  batch->lines ? nullptr : &best, ErrorColumns()),
                     &shown);
    }
    for (std::size_t i = 0; i < started; i++)
        JoinThread(&threads[i]);
    if (shown > 0)
        DrawProgress("", &shown);
    how->stopped = isStopped();
    FreeLock(&batch->solver);
    FreeWake(&batch->changed);
    FreeLock(&batch->lock);
}

t_pick RunBest(const t_options &first, std::uint32_t count, t_metric metric, t_run_how *how)
{
    CatchStops(STOPS_RUN);
    t_batch batch;
    batch.first = first;
    batch.metric = metric;
    batch.again = "--best-of " + std::to_string(count) + " --maximize " + METRIC_TABLE[metric].name;
    batch.total = count;
    batch.chunks = CountChunks(count);
    batch.picks.resize(batch.chunks);
    RunBatch(&batch, how);
    const t_pick pick = PickPrefix(batch.picks, batch.total);
    how->stopped = how->stopped && pick.done < count; /* Ctrl-C after the last: not stopped */
    return pick;
}

int RunCount(const t_options &first, t_fields fields, std::uint64_t count, const std::string &name,
             t_run_how *how)
{
    CatchStops(STOPS_RUN); /* before the file is opened: no signal leaves its part */
    t_batch batch;
    batch.first = first;
    batch.fields = fields;
    batch.lines = true;
    batch.again = "--count " + std::to_string(count) + LineArgs(fields, name);
    batch.total = count;
    batch.chunks = CountChunks(count);
    batch.ring.resize(std::size_t{WINDOW_PER_JOB} * how->jobs);
    batch.linesOnTerminal = name == "-" ? isTerminal(STANDARD_OUTPUT) : isTerminalName(name);
    if (name != "-" && (batch.out = OpenStream(name)) == nullptr)
        return -1;
    RunBatch(&batch, how);
    WriteReady(&batch); /* after Ctrl-C: the lines done, up to the first not done */
    how->stopped = how->stopped && batch.lineCount < count; /* Ctrl-C after the last: not stopped */
    const bool failed = batch.failed;
    if (batch.out != nullptr && CloseStream(batch.out, !failed) != 0)
        return -1;
    if (failed)
        return -1;
    if (how->stopped) {
        const std::uint64_t lines = batch.lineCount;
        t_options rest = first;
        rest.seed += lines;
        /* The rest to standard output, so that the lines written are not replaced: >> adds them. */
        Complain(
            Fill(MSG_STOPPED_COUNT, {std::to_string(lines), std::to_string(count), MazeArgs(rest),
                                     std::to_string(count - lines) + LineArgs(fields, "-")}));
    }
    return 0;
}

/* core.cpp -- the toolkit's core as the Python extension labirint._core.
 *
 * Each function does what one of the programs does and answers with its
 * bytes: the maze labirint-gen prints, the route file and status of
 * labirint, the object of labirint-view --stats --json, the lines of
 * labirint-gen --count. Nothing here decides: the options are read by the
 * core's one reader (ReadMazeOptions), the mazes, searches and texts are
 * the core's. A value the core refuses comes back as its message, a str,
 * which the package's Python raises as ValueError.
 *
 * The solver's state is a thread's own (src/labirint.h), so a solve, a
 * maze's figures and a data set's line take no lock; the GIL is let go
 * around the work, so that other Python threads run meanwhile. Runs of many mazes go on worker
 * threads that never touch Python: a data set is made a few chunks of lines ahead of the reader,
 * the arrays straight into NumPy's memory. */

#include "catalogue.h"
#include "gen.h"
#include "grid.h"
#include "labirint.h"
#include "pictures.h"
#include "text.h"
#include "view.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace py = pybind11;

/* The maze options as the package passes them, by t_maze_option: the text a command line
 * would give, or None where it gives none. */
using t_given = std::array<std::optional<std::string>, MAZE_OPTIONS>;

/* Read the given options into *options as labirint-gen reads its command line: true, or
 * false with the message that refuses a value in *message. */
static bool ReadGiven(const t_given &given, t_options *options, std::string *message)
{
    const std::string *values[MAZE_OPTIONS];
    for (int i = 0; i < MAZE_OPTIONS; i++)
        values[i] = given[i] ? &*given[i] : nullptr;
    t_refusal refusal;
    if (ReadMazeOptions(values, options, &refusal))
        return true;
    *message = refusal.message;
    return false;
}

/* What a run of many mazes asks for, as labirint-gen --count reads it. */
struct t_run_asked {
    t_options first;
    std::uint64_t count = 0;
    t_fields fields = 0;
    unsigned jobs = 0;
};

/* Read a run's options, its count, the fields of its lines (None: the default ones) and its
 * threads (None: every core, as labirint-gen counts them) as labirint-gen reads --count,
 * --fields and --jobs: true, or false with the message that refuses a value. */
static bool ReadRun(const t_given &given, const std::string &count,
                    const std::optional<std::string> &fields,
                    const std::optional<std::string> &jobs, t_run_asked *asked,
                    std::string *message)
{
    const unsigned cores = std::thread::hardware_concurrency();
    asked->jobs = cores > 0 ? cores : 1;
    asked->fields = DefaultFields();
    return ReadGiven(given, &asked->first, message) && ReadCount(count, &asked->count, message) &&
           (!fields || ReadFields(*fields, &asked->fields, message)) &&
           (!jobs || ReadJobs(*jobs, &asked->jobs, message)) &&
           SeedsLeft(asked->first.seed, asked->count, "--count", message);
}

/* The forks this process is a child of, so far: a run started before one belongs to the parent,
 * whose threads the child does not have. */
static std::atomic<unsigned> forks{0};

#ifndef _WIN32
/* In a fork's child: count the fork. */
static void CountFork()
{
    forks++;
}
#endif

/* The message that refuses a value of a run, "" when every value is taken (a check before the
 * run is handed out, as write_dataset does). */
static std::string RefuseRun(const t_given &given, const std::string &count,
                             const std::optional<std::string> &fields,
                             const std::optional<std::string> &jobs)
{
    t_run_asked asked;
    std::string message;
    return ReadRun(given, count, fields, jobs, &asked, &message) ? "" : message;
}

/* Start up to jobs threads, each running work(data), into *threads: as many as the system
 * gives, maybe none. */
template <typename T>
static void StartThreads(unsigned jobs, void (*work)(T *), T *data,
                         std::vector<std::thread> *threads)
{
    for (unsigned i = 0; i < jobs; i++) {
        try {
            threads->emplace_back(work, data);
        } catch (const std::system_error &) {
            return; /* no thread to be had: the caller does the rest */
        }
    }
}

/* Put cell p at out as a (row, column) pair; returns the end. */
static std::int32_t *PutPair(std::int32_t *out, t_pos p)
{
    out[0] = static_cast<std::int32_t>(p.y);
    out[1] = static_cast<std::int32_t>(p.x);
    return out + 2;
}

/* ---- one maze ---- */

/* labirint-gen with the given options: (text, start, finish, walls, path), or the message that
 * refuses a value. */
static py::object GenerateMaze(const t_given &given)
{
    t_options options;
    std::string message;
    if (!ReadGiven(given, &options, &message))
        return py::str(message);
    const std::unique_ptr<t_maze> maze(new t_maze); /* 16 KiB of grid: not on the stack */
    std::vector<t_pos> path;
    {
        const py::gil_scoped_release unlocked;
        t_bfs reach;
        maze->reach = &reach;
        Generate(options, maze.get());
        path = MazePath(*maze, &reach);
        maze->reach = nullptr;
    }
    py::array_t<bool> walls({maze->height, maze->width});
    auto w = walls.mutable_unchecked<2>();
    for (std::uint32_t y = 0; y < maze->height; y++)
        for (std::uint32_t x = 0; x < maze->width; x++)
            w(y, x) = maze->grid[y][x] == CH_BLOCK;
    py::array_t<std::int32_t> cells({path.size(), std::size_t{2}});
    std::int32_t *out = cells.mutable_data();
    for (const t_pos &p : path)
        out = PutPair(out, p);
    return py::make_tuple(py::str(MazeText(*maze)), py::make_tuple(maze->start.y, maze->start.x),
                          py::make_tuple(maze->finish.y, maze->finish.x), walls, cells);
}

/* Load the maze's bytes into the solver's state, as from a fresh start: 0, or -1. */
static int LoadIntoSolver(const std::string &maze)
{
    Reset();
    std::istringstream in(maze);
    return LoadFrom(in);
}

/* labirint on a maze of these bytes: (status, route file), the route empty unless status 0:
 * -1 when the maze does not load, -3 when it has no route. */
static py::tuple SolveMaze(const py::bytes &maze)
{
    const std::string text = maze;
    int status = 0;
    std::string route;
    {
        const py::gil_scoped_release unlocked;
        if (LoadIntoSolver(text) < 0) {
            status = -1;
        } else if (RunSolver().status != 0) {
            status = -3;
        } else {
            std::ostringstream out;
            SaveTo(out);
            route = out.str();
        }
    }
    return py::make_tuple(status, py::str(route));
}

/* labirint-view --stats --json on a maze of these bytes: (true, its JSON), or (false, the
 * message labirint-view gives) when the maze does not load. */
static py::tuple MeasureText(const py::bytes &maze)
{
    const std::string text = maze;
    bool loaded = false;
    std::string json;
    {
        const py::gil_scoped_release unlocked;
        const std::unique_ptr<t_loaded> copy(new t_loaded); /* 16 KiB of grid */
        if (LoadIntoSolver(text) == 0) {
            loaded = true;
            CopyLoaded(copy.get());
            t_figures figures;
            MeasureLoaded(*copy, &figures);
            json = DrawJson(figures);
        } else {
            std::istringstream again(text); /* as labirint-view reads a file redirected in */
            json = Fill(MSG_MAZE_STDIN, {ExplainMisfit(again)});
        }
    }
    return py::make_tuple(loaded, py::str(json));
}

/* Load the maze's bytes into *copy as labirint-view loads a file redirected in: "", or the
 * message it gives when they do not load. Takes this thread's solver's state. */
static std::string LoadCopy(const std::string &text, t_loaded *copy)
{
    if (LoadIntoSolver(text) == 0) {
        CopyLoaded(copy);
        return "";
    }
    std::istringstream again(text);
    return Fill(MSG_MAZE_STDIN, {ExplainMisfit(again)});
}

/* labirint-view MAZE ROUTE on these bytes: (status 0 or 1, verdict, what it prints), or the
 * message labirint-view gives when the maze does not load, or "" when the route is longer than
 * it reads. */
static py::object CheckText(const py::bytes &maze, const py::bytes &route)
{
    const std::string text = maze;
    const std::string steps = route;
    std::string message;
    int status = 0;
    std::string verdict, drawn;
    {
        const py::gil_scoped_release unlocked;
        const std::unique_ptr<t_loaded> copy(new t_loaded);
        message = LoadCopy(text, copy.get());
        if (message.empty() && steps.size() <= ROUTE_LIMIT) {
            t_check check;
            ReadRoute(steps, &check);
            CheckRoute(*copy, &check);
            status = check.fault == F_NONE ? 0 : 1;
            verdict = MakeVerdict(check);
            drawn = DrawText(*copy, check, DrawCheck(*copy, check));
        }
    }
    if (!message.empty() || steps.size() > ROUTE_LIMIT)
        return py::str(message);
    return py::make_tuple(status, py::str(verdict), py::str(drawn));
}

/* labirint-view --replay MAZE --search SEARCH --pass PASS on these bytes, search the row of
 * SEARCH_TABLE (PASS None: the last): (status 0 found or 1 not, what it prints), or the
 * message that refuses the pass or the maze. */
static py::object ReplayText(const py::bytes &maze, unsigned search,
                             const std::optional<std::string> &pass)
{
    /* The package checks the name; a row past the table is DFS, as the page's module has it. */
    const t_method method = search < SEARCHES ? static_cast<t_method>(search) : SEARCH_DFS;
    std::size_t k = SIZE_MAX;
    std::string message;
    if (pass && !ReadPass(*pass, &k, &message))
        return py::str(message);
    const std::string text = maze;
    bool found = false;
    std::string drawn;
    {
        const py::gil_scoped_release unlocked;
        const std::unique_ptr<t_loaded> copy(new t_loaded);
        message = LoadCopy(text, copy.get());
        if (message.empty()) {
            t_replay replay;
            MakeReplay(*copy, method, "", &replay);
            found = replay.found;
            drawn = DrawReplayText(replay, k);
        }
    }
    if (!message.empty())
        return py::str(message);
    return py::make_tuple(found ? 0 : 1, py::str(drawn));
}

/* ---- a data set, made ahead of its reader ---- */

constexpr unsigned WINDOW_PER_JOB = 2; /* chunks made ahead of the reader, a thread */

/* One chunk's lines, in the ring of chunks in flight. */
struct t_chunk_slot {
    std::uint32_t chunk = 0;
    bool ready = false; /* made and not yet taken */
    std::string text;
};

/* A data set's run: workers make chunk after chunk into the ring; the reader takes them in
 * order. Chunk c sits in ring[c % ring.size()], so at most that many are made ahead. */
struct t_line_run {
    t_options first;
    t_fields fields = 0;
    std::uint64_t total = 0;
    std::uint32_t chunks = 0;
    t_guard guard;      /* none: each thread has a solver's state of its own */
    unsigned forks = 0; /* the process's forks when it started */
    std::vector<std::thread> threads;

    std::mutex lock; /* guards what follows */
    std::condition_variable changed;
    std::uint32_t next = 0;  /* the next chunk to make */
    std::uint32_t taken = 0; /* chunks the reader took */
    bool stop = false;       /* set: make no more */
    std::vector<t_chunk_slot> ring;
};

/* Make chunk c of the run's lines into *text, in work. */
static void MakeChunk(const t_line_run &run, std::uint32_t c, t_line_work *work, std::string *text)
{
    text->clear();
    for (std::uint32_t i = 0; i < ChunkSize(run.total, c); i++) {
        t_options options = run.first;
        options.seed += std::uint64_t{c} * CHUNK + i;
        AddDataLine(options, run.fields, run.guard, work, text);
    }
}

/* A worker: make the next chunk while the ring has room for it, until none is left. */
static void MakeLines(t_line_run *run)
{
    const std::unique_ptr<t_line_work> work(new t_line_work); /* a maze's 16 KiB of grid */
    std::string text;
    for (;;) {
        std::unique_lock<std::mutex> hold(run->lock);
        run->changed.wait(hold, [run] {
            return run->stop || run->next >= run->chunks ||
                   run->next < run->taken + run->ring.size();
        });
        if (run->stop || run->next >= run->chunks)
            return;
        const std::uint32_t c = run->next++;
        hold.unlock();
        MakeChunk(*run, c, work.get(), &text);
        hold.lock();
        t_chunk_slot &slot = run->ring[c % run->ring.size()];
        slot.chunk = c;
        slot.text.swap(text);
        slot.ready = true;
        run->changed.notify_all();
    }
}

/* Stop the run and wait for its workers, then free it (the capsule's destructor). */
static void EndRun(void *data)
{
    t_line_run *run = static_cast<t_line_run *>(data);
    if (run->forks != forks)
        return; /* a fork's copy: its threads and their lock are the parent's, so it is left */
    {
        const std::lock_guard<std::mutex> hold(run->lock);
        run->stop = true;
    }
    run->changed.notify_all();
    for (std::thread &t : run->threads)
        t.join();
    delete run;
}

/* Start making a data set's lines from the given options' seed on, as labirint-gen --count
 * COUNT --fields FIELDS --jobs JOBS makes them: a capsule for NextLines, or the message that
 * refuses a value. */
static py::object StartLines(const t_given &given, const std::string &count,
                             const std::optional<std::string> &fields,
                             const std::optional<std::string> &jobs)
{
    t_run_asked asked;
    std::string message;
    if (!ReadRun(given, count, fields, jobs, &asked, &message))
        return py::str(message);
    std::unique_ptr<t_line_run> run(new t_line_run);
    run->first = asked.first;
    run->fields = asked.fields;
    run->total = asked.count;
    run->chunks = CountChunks(asked.count);
    run->forks = forks;
    run->ring.resize(std::size_t{WINDOW_PER_JOB} * asked.jobs);
    StartThreads(asked.jobs, MakeLines, run.get(), &run->threads);
    return py::capsule(run.release(), EndRun);
}

/* Take the run's next chunk of lines into *text, in seed order, waiting for it without the GIL
 * (or making it, in a run that got no thread or that a fork's child goes on with); empty after
 * the last. */
static void TakeLines(t_line_run *run, std::string *text)
{
    const py::gil_scoped_release unlocked;
    if (run->forks != forks) {
        /* The child has this thread alone: the run's lock may be held by a thread it lacks. */
        text->clear();
        if (run->taken < run->chunks) {
            const std::unique_ptr<t_line_work> work(new t_line_work);
            MakeChunk(*run, run->taken++, work.get(), text);
        }
        return;
    }
    std::unique_lock<std::mutex> hold(run->lock);
    if (run->taken < run->chunks && run->threads.empty()) {
        const std::unique_ptr<t_line_work> work(new t_line_work);
        MakeChunk(*run, run->taken++, work.get(), text);
    } else if (run->taken < run->chunks) {
        t_chunk_slot &slot = run->ring[run->taken % run->ring.size()];
        run->changed.wait(hold, [&slot, run] { return slot.ready && slot.chunk == run->taken; });
        text->swap(slot.text);
        slot.ready = false;
        run->taken++;
        run->changed.notify_all();
    }
}

/* Return the run's next chunk of lines as bytes, b'' after the last. */
static py::bytes NextLines(const py::capsule &capsule)
{
    std::string text;
    TakeLines(capsule.get_pointer<t_line_run>(), &text);
    return py::bytes(text);
}

/* ---- a line's JSON as Python's values ----
 *
 * The values of a data set's line made straight into Python's, as json.loads makes them, in
 * less of its time: objects (dicts, keys in their order), arrays (lists), strings without
 * escapes, whole numbers without a sign, true, false and null. Whatever else a line holds (an
 * escape, a sign, a fraction, a byte out of place) the reader leaves to json.loads, which then
 * reads the whole line: the values are always json.loads's. It is written against Python's own
 * API, each value a new reference or null, so that nothing is thrown while the collector is
 * paused (below). */

constexpr int JSON_DEPTH = 32; /* deeper than any line's values; past it, json.loads reads */

/* The text left to read. */
struct t_json {
    const char *p;
    const char *end;
};

/* Skip the blanks a line has between its tokens. */
static void SkipBlanks(t_json *in)
{
    while (in->p < in->end && *in->p == ' ')
        in->p++;
}

/* Return the string at in->p, its quote first; null when it holds an escape or a control
 * byte, does not end or is not UTF-8. */
static PyObject *ReadJsonString(t_json *in)
{
    const char *begin = ++in->p;
    while (in->p < in->end && *in->p != '"') {
        if (*in->p == '\\' || static_cast<unsigned char>(*in->p) < 0x20)
            return nullptr;
        in->p++;
    }
    if (in->p == in->end)
        return nullptr;
    PyObject *text = PyUnicode_DecodeUTF8(begin, in->p - begin, nullptr);
    in->p++;
    if (text == nullptr && PyErr_ExceptionMatches(PyExc_UnicodeDecodeError) != 0)
        PyErr_Clear(); /* json.loads says what is wrong with it */
    return text;
}

/* Return the whole number at in->p; null for anything json.loads may read otherwise (a
 * leading zero, a fraction, an exponent, more than 18 digits). */
static PyObject *ReadJsonNumber(t_json *in)
{
    const char *begin = in->p;
    std::uint64_t n = 0;
    while (in->p < in->end && *in->p >= '0' && *in->p <= '9' && in->p - begin < 18)
        n = n * 10 + static_cast<std::uint64_t>(*in->p++ - '0');
    const bool more = in->p < in->end && (*in->p == '.' || *in->p == 'e' || *in->p == 'E' ||
                                          (*in->p >= '0' && *in->p <= '9'));
    if (more || (in->p - begin > 1 && *begin == '0'))
        return nullptr;
    return PyLong_FromUnsignedLongLong(n);
}

/* Return value, a new reference to it, when the word at in->p is word; else null. */
static PyObject *ReadJsonWord(t_json *in, const char *word, PyObject *value)
{
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(in->end - in->p) < n || std::memcmp(in->p, word, n) != 0)
        return nullptr;
    in->p += n;
    Py_INCREF(value);
    return value;
}

static PyObject *ReadJsonValue(t_json *in, int depth);

/* Read the next item of an array or object into block, with its key for an object: true, or
 * false for what this reader leaves to json.loads (or a Python error, which is then set). */
static bool ReadJsonItem(t_json *in, int depth, PyObject *block)
{
    const bool object = PyDict_Check(block);
    PyObject *key = nullptr;
    if (object) {
        if (in->p == in->end || *in->p != '"' || (key = ReadJsonString(in)) == nullptr)
            return false;
        SkipBlanks(in);
        if (in->p == in->end || *in->p++ != ':') {
            Py_DECREF(key);
            return false;
        }
        SkipBlanks(in);
    }
    PyObject *item = ReadJsonValue(in, depth + 1);
    const bool kept = item != nullptr && (object ? PyDict_SetItem(block, key, item) == 0
                                                 : PyList_Append(block, item) == 0);
    Py_XDECREF(key);
    Py_XDECREF(item);
    return kept;
}

/* Return the array or the object at in->p, its bracket first. */
static PyObject *ReadJsonBlock(t_json *in, int depth)
{
    const bool object = *in->p == '{';
    const char close = object ? '}' : ']';
    PyObject *block = object ? PyDict_New() : PyList_New(0);
    if (block == nullptr)
        return nullptr;
    in->p++;
    SkipBlanks(in);
    if (in->p < in->end && *in->p == close) {
        in->p++;
        return block;
    }
    for (;;) {
        if (!ReadJsonItem(in, depth, block))
            break;
        SkipBlanks(in);
        const char next = in->p < in->end ? *in->p++ : '\0';
        if (next == close)
            return block;
        if (next != ',')
            break;
        SkipBlanks(in);
    }
    Py_DECREF(block);
    return nullptr;
}

/* Return the value at in->p; null for what this reader leaves to json.loads, or with a Python
 * error set. */
static PyObject *ReadJsonValue(t_json *in, int depth)
{
    if (in->p == in->end || depth > JSON_DEPTH)
        return nullptr;
    switch (*in->p) {
    case '{':
    case '[':
        return ReadJsonBlock(in, depth);
    case '"':
        return ReadJsonString(in);
    case 't':
        return ReadJsonWord(in, "true", Py_True);
    case 'f':
        return ReadJsonWord(in, "false", Py_False);
    case 'n':
        return ReadJsonWord(in, "null", Py_None);
    default:
        return *in->p >= '0' && *in->p <= '9' ? ReadJsonNumber(in) : nullptr;
    }
}

/* Return the value of the line [begin, end): this reader's, or json.loads's (loads, imported
 * when first needed); null with a Python error set when that fails. */
static PyObject *ReadJsonLine(const char *begin, const char *end, PyObject **loads)
{
    t_json in = {begin, end};
    PyObject *value = ReadJsonValue(&in, 0);
    SkipBlanks(&in);
    if (value != nullptr && in.p == in.end)
        return value;
    Py_XDECREF(value);
    if (PyErr_Occurred() != nullptr)
        return nullptr;
    if (*loads == nullptr) {
        PyObject *json = PyImport_ImportModule("json");
        *loads = json != nullptr ? PyObject_GetAttrString(json, "loads") : nullptr;
        Py_XDECREF(json);
        if (*loads == nullptr)
            return nullptr;
    }
    PyObject *line = PyBytes_FromStringAndSize(begin, end - begin);
    value = line != nullptr ? PyObject_CallOneArg(*loads, line) : nullptr;
    Py_XDECREF(line);
    return value;
}

/* Return the value of one line of JSON, as NextValues reads a line: its value, or the exception
 * json.loads raised on it. */
static py::object LoadLine(const py::bytes &line)
{
    const std::string text = line;
    PyObject *loads = nullptr;
    PyObject *value = ReadJsonLine(text.data(), text.data() + text.size(), &loads);
    Py_XDECREF(loads);
    if (value == nullptr)
        return py::error_already_set().value();
    return py::reinterpret_steal<py::object>(value);
}

/* Return the run's next chunk of lines as a list of their values, as json.loads makes them;
 * [] after the last; or the exception json.loads raised on a line (the package raises it). */
static py::object NextValues(const py::capsule &capsule)
{
    std::string text;
    TakeLines(capsule.get_pointer<t_line_run>(), &text);
    PyObject *values = PyList_New(0);
    PyObject *loads = nullptr;
    /* The values hold no cycle: the collector, which every thousand new lists would wake, has
     * nothing to find in them (this thread holds the GIL meanwhile, so nothing else runs). */
    const bool collecting = PyGC_Disable() != 0;
    for (std::size_t at = 0; values != nullptr && at < text.size();) {
        const std::size_t lf = std::min(text.find('\n', at), text.size());
        PyObject *value = ReadJsonLine(text.data() + at, text.data() + lf, &loads);
        if (value == nullptr || PyList_Append(values, value) != 0)
            Py_CLEAR(values);
        Py_XDECREF(value);
        at = lf + 1;
    }
    Py_XDECREF(loads);
    if (collecting)
        PyGC_Enable();
    if (values == nullptr)
        return py::error_already_set().value(); /* fetched: the package raises it again */
    return py::reinterpret_steal<py::object>(values);
}

/* ---- mazes as arrays ---- */

/* A run of mazes written into arrays: maze i's walls at walls + i * height * width, its start
 * and finish at start + 2 i and finish + 2 i; each chunk's paths, a pair a cell, and each
 * maze's count of cells, to be joined in order. */
struct t_arrays {
    t_options first;
    std::uint64_t total = 0;
    bool *walls = nullptr;
    std::int32_t *start = nullptr, *finish = nullptr;
    std::vector<std::vector<std::int32_t>> paths; /* by chunk */
    std::vector<std::uint32_t> lengths;           /* by maze */
    std::atomic<std::uint32_t> next{0};
    std::atomic<bool> stop{false}; /* set: make no more */

    std::mutex lock; /* guards working */
    std::condition_variable ended;
    unsigned working = 0; /* workers not yet ended */
};

/* A worker: make the next chunk of mazes into the arrays until none is left. */
static void MakeArrays(t_arrays *run)
{
    const std::unique_ptr<t_maze> maze(new t_maze);
    t_bfs reach;
    maze->reach = &reach;
    const std::size_t area = std::size_t{run->first.width} * run->first.height;
    for (std::uint32_t c = run->next++; c < run->paths.size() && !run->stop; c = run->next++) {
        for (std::uint32_t i = 0; i < ChunkSize(run->total, c); i++) {
            const std::uint64_t k = std::uint64_t{c} * CHUNK + i;
            t_options options = run->first;
            options.seed += k;
            Generate(options, maze.get());
            bool *w = run->walls + k * area;
            for (std::uint32_t y = 0; y < maze->height; y++)
                for (std::uint32_t x = 0; x < maze->width; x++)
                    *w++ = maze->grid[y][x] == CH_BLOCK;
            PutPair(run->start + 2 * k, maze->start);
            PutPair(run->finish + 2 * k, maze->finish);
            const std::vector<t_pos> path = MazePath(*maze, &reach);
            std::vector<std::int32_t> &out = run->paths[c];
            out.resize(out.size() + 2 * path.size());
            std::int32_t *p = out.data() + out.size() - 2 * path.size();
            for (const t_pos &cell : path)
                p = PutPair(p, cell);
            run->lengths[k] = static_cast<std::uint32_t>(path.size());
        }
    }
}

/* A worker thread: MakeArrays, then tell the waiting thread. */
static void WorkOnArrays(t_arrays *run)
{
    MakeArrays(run);
    const std::lock_guard<std::mutex> hold(run->lock);
    run->working--;
    run->ended.notify_all();
}

constexpr auto SIGNAL_LOOK = std::chrono::milliseconds(100); /* how often Ctrl-C is looked for */

/* Wait, without the GIL, for the workers of run to end, taking the GIL every SIGNAL_LOOK to run
 * Python's signal handlers: when one raises (Ctrl-C: KeyboardInterrupt) the workers stop after
 * the maze each is making, and its exception is left in *raised. */
static void AwaitArrays(t_arrays *run, py::object *raised)
{
    std::unique_lock<std::mutex> hold(run->lock);
    while (!run->ended.wait_for(hold, SIGNAL_LOOK, [run] { return run->working == 0; })) {
        if (run->stop)
            continue;
        const py::gil_scoped_acquire held;
        if (PyErr_CheckSignals() != 0) {
            const py::error_already_set error; /* fetched: Python raises it again */
            *raised = error.value();
            run->stop = true;
        }
    }
}

/* count mazes from the given options' seed on, on jobs threads (0: every core), as arrays:
 * (walls, start, finish, path, offsets), or the message that refuses a value, or the
 * exception a signal handler raised meanwhile (Ctrl-C). */
static py::object MakeMazeArrays(const t_given &given, const std::string &count,
                                 const std::optional<std::string> &jobs)
{
    t_run_asked asked;
    std::string message;
    if (!ReadRun(given, count, std::nullopt, jobs, &asked, &message))
        return py::str(message);
    t_arrays run;
    run.first = asked.first;
    const std::size_t n = asked.count;
    py::array_t<bool> walls({n, std::size_t{run.first.height}, std::size_t{run.first.width}});
    py::array_t<std::int32_t> start({n, std::size_t{2}});
    py::array_t<std::int32_t> finish({n, std::size_t{2}});
    run.total = asked.count;
    run.walls = walls.mutable_data();
    run.start = start.mutable_data();
    run.finish = finish.mutable_data();
    run.paths.resize(CountChunks(asked.count));
    run.lengths.resize(n);
    py::object raised;
    {
        const py::gil_scoped_release unlocked;
        std::vector<std::thread> threads;
        run.working = asked.jobs; /* less those that do not start, below */
        StartThreads(asked.jobs, WorkOnArrays, &run, &threads);
        {
            const std::lock_guard<std::mutex> hold(run.lock);
            run.working -= asked.jobs - static_cast<unsigned>(threads.size());
        }
        if (threads.empty())
            MakeArrays(&run); /* no thread to be had: this one makes them all */
        AwaitArrays(&run, &raised);
        for (std::thread &t : threads)
            t.join();
    }
    if (raised)
        return raised;
    py::array_t<std::int64_t> offsets(static_cast<py::ssize_t>(n + 1));
    std::int64_t *o = offsets.mutable_data();
    o[0] = 0;
    for (std::size_t i = 0; i < n; i++)
        o[i + 1] = o[i] + run.lengths[i];
    py::array_t<std::int32_t> path({static_cast<std::size_t>(o[n]), std::size_t{2}});
    std::int32_t *p = path.mutable_data();
    for (const std::vector<std::int32_t> &chunk : run.paths)
        p = std::copy(chunk.begin(), chunk.end(), p);
    return py::make_tuple(walls, start, finish, path, offsets);
}

/* ---- the module ---- */

/* Return the names of a table's rows, in order. */
template <typename T, std::size_t N> static py::tuple NamesOf(const T (&table)[N])
{
    py::tuple names(N);
    for (std::size_t i = 0; i < N; i++)
        names[i] = py::str(table[i].name);
    return names;
}

PYBIND11_MODULE(_core, m)
{
#ifndef _WIN32
    pthread_atfork(nullptr, nullptr, CountFork);
#endif
    m.doc() = "The labirint core: what labirint, labirint-view and labirint-gen answer.";
    m.attr("version") = LABIRINT_VERSION;
    m.attr("algorithms") = NamesOf(ALGORITHMS);
    m.attr("ends") = NamesOf(ENDS_TABLE);
    m.attr("fields") = NamesOf(FIELD_TABLE);
    m.attr("default_size") = py::make_tuple(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    /* The palette's colours of a maze's cells, as every picture of the toolkit draws them. */
    py::dict shades;
    shades["wall"] = SHADE_COLOURS[SHADE_WALL];
    shades["free"] = SHADE_COLOURS[SHADE_FREE];
    shades["start"] = SHADE_COLOURS[SHADE_START];
    shades["finish"] = SHADE_COLOURS[SHADE_FINISH];
    shades["path"] = SHADE_COLOURS[SHADE_TRAIL];
    m.attr("shades") = shades;
    m.def("generate", &GenerateMaze, "labirint-gen's maze: (text, start, finish, walls, path)");
    m.def("solve", &SolveMaze, "labirint's (status, route file)");
    m.def("stats", &MeasureText, "labirint-view --stats --json: (loaded, JSON)");
    m.attr("searches") = NamesOf(SEARCH_TABLE);
    m.def("check", &CheckText, "labirint-view MAZE ROUTE: (status, verdict, text)");
    m.def("replay", &ReplayText, "labirint-view --replay: (status, text)");
    m.def("refuse_run", &RefuseRun, "the message that refuses a run's value, or ''");
    m.def("start_lines", &StartLines, "labirint-gen --count's lines, made on threads");
    m.def("next_lines", &NextLines, "the next chunk of lines, b'' after the last");
    m.def("next_values", &NextValues, "the next chunk of lines as json.loads reads them");
    m.def("load_line", &LoadLine, "one line of JSON as next_values reads it");
    m.def("arrays", &MakeMazeArrays, "mazes as arrays: (walls, start, finish, path, offsets)");
}

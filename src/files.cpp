/* files.cpp -- the solver's two named files: Load opens the maze for
 * LoadFrom, Save opens the route file for SaveTo. The names go through the
 * platform layer, so that a UTF-8 name opens on Windows too. */

#include "labirint.h"

#include "platform.h"

#include <fstream>

/* Load the named maze file. Returns 0, or -1 when it cannot be opened or
 * read, or does not fit the grid. A file that fails to open changes
 * nothing. The file is read as bytes so that it loads the same on every
 * platform; LoadFrom handles the CR of a CR LF line end. */
int Load(std::string name)
{
    std::ifstream in(PathOf(name), std::ios::in | std::ios::binary);
    if (!in.is_open())
        return -1;
    return LoadFrom(in);
}

/* Write the route to the named file, created or truncated, in text mode.
 * Returns 0, or -1 when the file cannot be opened (nothing is written and
 * the trail is unchanged) or when writing or closing it fails. SaveTo
 * writes whole blocks, so the stream is left without a buffer of its own. */
int Save(std::string name)
{
    std::ofstream out;
    out.rdbuf()->pubsetbuf(nullptr, 0);
    out.open(PathOf(name), std::ios::out | std::ios::trunc);
    if (!out.is_open())
        return -1;
    const int rc = SaveTo(out);
    out.close();
    return (rc < 0 || out.fail()) ? -1 : 0;
}

/* files.cpp -- the solver's two named files: Load opens the maze for
 * LoadFrom, Save opens the route file for SaveTo. The names go through the
 * platform layer, so that a UTF-8 name opens on Windows too, and so does
 * the route file, so that a failed write leaves the old one whole. */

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

/* Write the route to the named file, created or replaced, in text mode.
 * Returns 0, or -1 when the file cannot be opened (nothing is written and
 * the trail is unchanged) or when writing or closing it fails; the old file
 * is then left whole and no part file remains (BeginReplace). */
int Save(std::string name)
{
    t_replace file;
    if (BeginReplace(name, true, &file) < 0)
        return -1;
    const int rc = SaveTo(file.out);
    return EndReplace(&file, rc == 0);
}

/* platform.cpp -- file names and arguments, the same on Windows and elsewhere.
 *
 * The programs' entry point is wmain on Windows, main elsewhere. Windows
 * hands the arguments over as UTF-16; the programs carry every name as UTF-8
 * and open files by their UTF-16 names, so that names outside the ANSI code
 * page open too. Elsewhere a name is its bytes. */

#include "platform.h"

#include <exception>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

std::filesystem::path PathOf(const std::string &name)
{
#ifdef _WIN32
    return std::filesystem::u8path(name);
#else
    return std::filesystem::path(name);
#endif
}

#ifdef _WIN32
/* An argument that holds an unpaired surrogate becomes an empty name, which
 * opens nothing. */
std::vector<std::string> ArgsOf(int argc, wchar_t *argv[])
{
    std::vector<std::string> args;
    for (int i = 0; i < argc; i++) {
        try {
            args.push_back(std::filesystem::path(argv[i]).u8string());
        } catch (const std::exception &) {
            args.emplace_back();
        }
    }
    return args;
}
#else
std::vector<std::string> ArgsOf(int argc, char *argv[])
{
    return std::vector<std::string>(argv, argv + argc);
}
#endif

void SetBinaryOutput()
{
#ifdef _WIN32
    (void)_setmode(_fileno(stdout), _O_BINARY);
#endif
}

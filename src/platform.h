/* platform.h -- file names and arguments, the same on Windows and elsewhere. */

#ifndef PLATFORM_H
#define PLATFORM_H

#include <filesystem>
#include <string>
#include <vector>

/* Return the path that opens the file called name (UTF-8 on Windows, bytes elsewhere). */
std::filesystem::path PathOf(const std::string &name);

/* Return the command-line arguments as UTF-8 (Windows) or as given (elsewhere). */
#ifdef _WIN32
std::vector<std::string> ArgsOf(int argc, wchar_t *argv[]);
#else
std::vector<std::string> ArgsOf(int argc, char *argv[]);
#endif

/* Make standard output write bytes as they are: on Windows, no CR before each LF. */
void SetBinaryOutput();

/* Define the program's entry point, handing run the arguments of ArgsOf:
 * wmain on Windows, which takes them as UTF-16, main elsewhere. */
#ifdef _WIN32
#define LABIRINT_MAIN(run)                                                                         \
    int wmain(int argc, wchar_t *argv[])                                                           \
    {                                                                                              \
        return run(ArgsOf(argc, argv));                                                            \
    }
#else
#define LABIRINT_MAIN(run)                                                                         \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        return run(ArgsOf(argc, argv));                                                            \
    }
#endif

#endif

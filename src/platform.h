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

#endif

/* text.h -- the toolkit's texts filled in and numbers read from text: free
 * of I/O, so that every library and every target may use them. */

#ifndef TEXT_H
#define TEXT_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

/* Return text with each "{}" replaced by the next of args, in order. */
std::string Fill(const char *text, std::initializer_list<std::string> args);

/* Return how many characters UTF-8 text shows: its bytes less the continuation bytes. */
std::size_t CountChars(const std::string &text);

/* Parse s as an unsigned decimal number of at most max; false when it is not one. */
bool ParseNumber(const std::string &s, std::uint64_t max, std::uint64_t *n);

#endif

/* text.h -- the toolkit's texts filled in, numbers read from text, and the
 * rows of its lists found by name: free of I/O, so that every library and
 * every target may use them. */

#ifndef TEXT_H
#define TEXT_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

/* Return text with each "{}" replaced by the next of args, in order. */
std::string Fill(const char *text, std::initializer_list<std::string> args);

/* Return text with each "{}" replaced by the next of args, in order. */
std::string FillAll(const char *text, const std::vector<std::string> &args);

/* Return how many characters UTF-8 text shows: its bytes less the continuation bytes. */
std::size_t CountChars(const std::string &text);

/* Return the length of the valid UTF-8 sequence at text[i], 1 for an ASCII byte; 0 when the
 * bytes there are not valid UTF-8 (a stray byte, a cut sequence, an overlong form, a surrogate,
 * past U+10FFFF). */
std::size_t Utf8Length(const std::string &text, std::size_t i);

/* Return a name or value typed by the user as a message shows it: as it is when every character
 * is plain, else quoted for a shell, as GNU messages do: plain runs in '...', and control bytes,
 * C1 controls, bidirectional controls and bytes outside valid UTF-8 as $'\ooo' octal escapes,
 * so that no byte of it reaches a terminal raw and pasting it gives the name back. */
std::string QuoteName(const std::string &name);

/* Parse s as an unsigned decimal number of at most max; false when it is not one. */
bool ParseNumber(const std::string &s, std::uint64_t max, std::uint64_t *n);

/* ---- lists: a table of rows, each with a name (the first row the default) ---- */

/* One of a list's rows as an option offers it: its name, and a few words on it for a usage text
 * ("" where the usage shows the name alone). */
struct t_choice {
    const char *name;
    const char *words;
};

/* Find the row of rows called name: true with its index in *row, or false when there is none. */
template <typename T, std::size_t N>
bool FindRow(const T (&rows)[N], const std::string &name, std::size_t *row)
{
    for (std::size_t i = 0; i < N; i++)
        if (name == rows[i].name) {
            *row = i;
            return true;
        }
    return false;
}

/* Return the words of a list's row that holds them itself. */
inline const char *WordsOf(const char *words)
{
    return words;
}

/* Return a table's rows as choices, with the words each row has (WordsOf: its own, or the
 * catalogue's, which catalogue.h gives). */
template <typename T, std::size_t N> std::vector<t_choice> ChoicesOf(const T (&rows)[N])
{
    std::vector<t_choice> choices;
    for (const T &row : rows)
        choices.push_back({row.name, WordsOf(row.words)});
    return choices;
}

/* Return items joined by comma, the last two by last: "a, b, c" with ", " twice, "a, b или c"
 * with ", " and " или ", "a|b|c" with "|" twice. */
std::string JoinList(const std::vector<std::string> &items, const char *comma, const char *last);
/* Return the choices' names, in order. */
std::vector<std::string> NamesOf(const std::vector<t_choice> &choices);
/* Return the choices' names joined as JoinList joins them. */
std::string JoinNames(const std::vector<t_choice> &choices, const char *comma, const char *last);

#endif

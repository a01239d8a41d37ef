/* text.cpp -- texts filled in, numbers read, lists joined: no I/O. */

#include "text.h"

std::string Fill(const char *text, std::initializer_list<std::string> args)
{
    std::string s;
    auto arg = args.begin();
    for (const char *p = text; *p != '\0'; p++) {
        // Inserted text is not scanned again, so a "{}" inside an argument stays literal; once
        // args run out, a further "{}" is copied as it stands.
        if (p[0] == '{' && p[1] == '}' && arg != args.end()) {
            s += *arg++;
            p++;
        } else {
            s += *p;
        }
    }
    return s;
}

std::size_t CountChars(const std::string &text)
{
    std::size_t n = 0;
    // Continuation bytes are 10xxxxxx, so the two bytes of "é" count once.
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// On failure *n keeps its old value.
bool ParseNumber(const std::string &s, std::uint64_t max, std::uint64_t *n)
{
    if (s.empty())
        return false;
    std::uint64_t value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying: for max of 9 or more, value can then neither pass max nor
        // wrap. With max 100, "100" is taken but "101" refused, as 10 > 99 / 10.
        if (value > (max - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    *n = value;
    return true;
}

std::string JoinList(const std::vector<std::string> &items, const char *comma, const char *last)
{
    std::string s;
    for (std::size_t i = 0; i < items.size(); i++) {
        // Two items are joined by last alone; a single item gets no separator.
        if (i > 0)
            s += i + 1 == items.size() ? last : comma;
        s += items[i];
    }
    return s;
}

std::string JoinNames(const std::vector<t_choice> &choices, const char *comma, const char *last)
{
    std::vector<std::string> names;
    names.reserve(choices.size());
    for (const t_choice &c : choices)
        names.emplace_back(c.name);
    return JoinList(names, comma, last);
}

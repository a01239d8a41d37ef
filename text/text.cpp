/* text.cpp -- texts filled in, names quoted, numbers read, lists joined: no I/O. */

#include "text.h"

std::string Fill(const char *text, std::initializer_list<std::string> args)
{
    return FillAll(text, args);
}

std::string FillAll(const char *text, const std::vector<std::string> &args)
{
    std::string s;
    auto arg = args.begin();
    for (const char *p = text; *p != '\0'; p++) {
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
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::size_t Utf8Length(const std::string &text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80)
        return 1;
    std::size_t n = 0; /* continuation bytes the lead byte c wants */
    if (c >= 0xC2 && c <= 0xDF)
        n = 1;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 2;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 3;
    else
        return 0;
    for (std::size_t j = 1; j <= n; j++)
        if (i + j >= text.size() || (static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80)
            return 0;
    /* Overlong forms, surrogates and code points past U+10FFFF. */
    const auto d = static_cast<unsigned char>(text[i + 1]);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d > 0x8F))
        return 0;
    return n + 1;
}

/* Return the length of the plain character at name[i], or 0 when it must be escaped: a control
 * byte, DEL, a C1 control (U+0080 to U+009F), a bidirectional control (U+061C, U+200E, U+200F,
 * U+202A to U+202E, U+2066 to U+2069), a line or paragraph separator (U+2028, U+2029), a
 * character that shows nothing (U+200B, U+FEFF), or a byte outside valid UTF-8. */
static std::size_t PlainLength(const std::string &name, std::size_t i)
{
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F)
        return 0;
    const std::size_t n = Utf8Length(name, i);
    if (n < 2)
        return n;
    const auto d = static_cast<unsigned char>(name[i + 1]);
    if (c == 0xC2 && d < 0xA0)
        return 0; /* C1 */
    if (c == 0xD8 && d == 0x9C)
        return 0; /* U+061C */
    const auto e = n == 3 ? static_cast<unsigned char>(name[i + 2]) : 0;
    if (c == 0xE2 && d == 0x80 && (e == 0x8B || e == 0x8E || e == 0x8F || (e >= 0xA8 && e <= 0xAE)))
        return 0; /* U+200B, U+200E, U+200F, U+2028 to U+202E */
    if (c == 0xEF && d == 0xBB && e == 0xBF)
        return 0; /* U+FEFF */
    if (c == 0xE2 && d == 0x81 && e >= 0xA6 && e <= 0xA9)
        return 0; /* U+2066 to U+2069 */
    return n;
}

/* Where QuoteName's output stands: outside quotes, in a plain '...' run, or in a $'...' one. */
enum t_quoting { QUOTES_NONE, QUOTES_PLAIN, QUOTES_ESCAPED };

/* Close the run *now in s, when there is one, and open next's, when it is not the same. */
static void SwitchQuoting(std::string *s, t_quoting *now, t_quoting next)
{
    if (*now == next)
        return;
    if (*now != QUOTES_NONE)
        *s += '\'';
    if (next == QUOTES_PLAIN)
        *s += '\'';
    else if (next == QUOTES_ESCAPED)
        *s += "$'";
    *now = next;
}

std::string QuoteName(const std::string &name)
{
    bool plain = true;
    for (std::size_t i = 0, n = 0; plain && i < name.size(); i += n)
        plain = (n = PlainLength(name, i)) > 0;
    if (plain)
        return name.empty() ? "''" : name;   /* an empty name shows as one */
    static const char ESCAPES[] = "abtnvfr"; /* \a to \r: bytes 7 to 13 */
    std::string s;
    t_quoting now = QUOTES_NONE;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        const std::size_t n = PlainLength(name, i);
        if (n > 0 && c == '\'') {
            SwitchQuoting(&s, &now, QUOTES_NONE); /* a quote stands between quoted runs */
            s += "\\'";
        } else if (n > 0) {
            SwitchQuoting(&s, &now, QUOTES_PLAIN);
            s.append(name, i, n);
        } else {
            SwitchQuoting(&s, &now, QUOTES_ESCAPED);
            if (c >= 7 && c <= 13) {
                s += '\\';
                s += ESCAPES[c - 7];
            } else {
                const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                                      static_cast<char>('0' + ((c >> 3) & 7)),
                                      static_cast<char>('0' + (c & 7))};
                s.append(octal, sizeof octal);
            }
        }
        i += n > 0 ? n : 1;
    }
    SwitchQuoting(&s, &now, QUOTES_NONE);
    return s;
}

bool ParseNumber(const std::string &s, std::uint64_t max, std::uint64_t *n)
{
    if (s.empty())
        return false;
    std::uint64_t value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        /* value * 10 + digit <= max, asked without wrapping: digit may be above max itself. */
        if (digit > max || value > (max - digit) / 10)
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
        if (i > 0)
            s += i + 1 == items.size() ? last : comma;
        s += items[i];
    }
    return s;
}

std::vector<std::string> NamesOf(const std::vector<t_choice> &choices)
{
    std::vector<std::string> names;
    names.reserve(choices.size());
    for (const t_choice &c : choices)
        names.emplace_back(c.name);
    return names;
}

std::string JoinNames(const std::vector<t_choice> &choices, const char *comma, const char *last)
{
    return JoinList(NamesOf(choices), comma, last);
}

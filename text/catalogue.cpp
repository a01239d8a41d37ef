/* catalogue.cpp -- the texts said in the language, and its rules applied: plural forms, lists,
 * numbers, usage entries filled into lines. No I/O. */

#include "catalogue.h"

#include "text.h"

// Turns a text's name into finished Russian prose by combining the sentences and rules held in
// RUSSIAN. The functions reach that data through Language(), so their code holds little that is
// tied to one language; Capitalized, which knows the Latin and Cyrillic letters by code, is the
// exception. Sentences go from Say to Fill, and Counted first cuts one plural form out of its
// text. For usage texts UsageWords splits a description into pieces that must stay whole, and
// UsageEntry lays those pieces out in lines. Nothing is modified or kept between calls: each
// result is a new string or a pointer into the constant tables.
extern const t_language RUSSIAN; /* russian.cpp */

// The width is counted in characters, without the line end. Only UsageEntry obeys it: the usage
// sentences written out in the language's table carry their own line breaks.
constexpr std::size_t USAGE_WIDTH = 80; /* characters a line of a usage text holds */

// The one place that picks the language. The reference is to a constant that lives as long as the
// program, so callers may keep it, along with the pointers taken from it.
const t_language &Language()
{
    return RUSSIAN;
}

// Indexes the table directly, with no search and no bounds check. That works because the table's
// rows stand in the order of t_msg, which isComplete asserts at compile time. MSG_COUNT is a count
// and not a text, so it must not be passed. Any "{}" or "|" in the sentence comes back as it
// stands.
const char *Say(t_msg m)
{
    return Language().texts[m].text;
}

// Looks the sentence up and hands it to the overload that takes the text itself. Arguments are
// matched by position alone, so a call and its sentence must agree on their order: for
// MSG_NO_VALUE, "--pass" and then "число" give "после --pass нужно число". Changing the order of
// the "{}" in a sentence means changing its callers too.
std::string Fill(t_msg m, std::initializer_list<std::string> args)
{
    return Fill(Say(m), args);
}

// The form is always chosen by n, even when number supplies what is printed, so number should be
// another spelling of the same value. With n = 4 and number "четыре", "{} поиск|{} поиска|{}
// поисков" gives "четыре поиска".
std::string Counted(std::uint64_t n, t_msg forms, const std::string &number)
{
    const std::string all = Say(forms);
    std::size_t begin = 0;
    // Each turn steps over one form and its bar. For n = 5 the Russian rule gives 2, so begin
    // passes "{} поиск|" and then "{} поиска|" and stops at "{} поисков". For n = 21 the rule
    // gives 0 and the loop does not run.
    for (std::size_t k = Language().pluralForm(n); k > 0; k--) {
        const std::size_t bar = all.find('|', begin);
        if (bar == std::string::npos)
            break; /* fewer forms than the rule counts: the last one */
        begin = bar + 1;
    }
    // The last form has no bar after it, so find returns npos; the minimum turns that into the end
    // of the text, and the length taken below stays exact.
    const std::size_t end = std::min(all.find('|', begin), all.size());
    return Fill(all.substr(begin, end - begin).c_str(),
                {number.empty() ? std::to_string(n) : number});
}

// The table starts at zero, so n is its own index, and the strict comparison keeps the index
// inside it. With the eleven Russian words, 10 gives "десять" and 11 gives "11".
std::string NumberWord(std::uint64_t n)
{
    const t_language &l = Language();
    return n < l.numberWordCount ? l.numberWords[n] : std::to_string(n);
}

// Works on the digits as text, so no floating point is involved and nothing is rounded. Trailing
// zeros stay: 150 with 2 digits gives "1,50". With 0 digits there is no fraction, and the number
// is returned without a mark.
std::string Decimal(std::uint64_t value, unsigned digits)
{
    std::string s = std::to_string(value);
    if (digits == 0)
        return s;
    // Pads with zeros until one digit is left for the whole part. For value 5 and 2 digits, "5"
    // gets 2 + 1 - 1 = 2 zeros and becomes "005", which the return below splits into "0,05".
    if (s.size() <= digits)
        s.insert(0, digits + 1 - s.size(), '0');
    return s.substr(0, s.size() - digits) + Language().decimalMark + s.substr(s.size() - digits);
}

// Changes at most the first character and never the length in bytes, because the Cyrillic capitals
// handled here take two bytes in UTF-8, as their small letters do. Text that starts with a digit,
// a sign or a capital comes back the same.
std::string Capitalized(const std::string &text)
{
    if (text.empty())
        return text;
    std::string s = text;
    // The byte is made unsigned first: where char is signed, the lead bytes 0xD0 and 0xD1 would be
    // negative and would never match the tests below.
    const auto c = static_cast<unsigned char>(s[0]);
    if (c >= 'a' && c <= 'z') {
        // Plain arithmetic on ASCII letters, so the result does not depend on the locale, as
        // toupper's would.
        s[0] = static_cast<char>(c - 'a' + 'A');
    } else if (s.size() >= 2 && (c == 0xD0 || c == 0xD1)) {
        /* Cyrillic а..я (U+0430..U+044F) to А..Я (U+0410..U+042F), ё (U+0451) to Ё (U+0401). */
        const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[1]) & 0x3Fu);
        // Starts as the letter's own code, so a character outside both cases below is encoded back
        // to the bytes it had.
        unsigned upper = code;
        if (code >= 0x430 && code <= 0x44F)
            upper = code - 0x20;
        else if (code == 0x451)
            upper = 0x401;
        // Both bytes are written because the lead byte can change as well. "ч" is D1 87, code
        // 0x447; less 0x20 it is 0x427, which encodes as D0 A7, "Ч".
        s[0] = static_cast<char>(0xC0 | (upper >> 6));
        s[1] = static_cast<char>(0x80 | (upper & 0x3F));
    }
    return s;
}

std::string JoinOr(const std::vector<std::string> &items)
{
    return JoinList(items, Language().comma, Language().orLast);
}

// The comma is passed for the last separator too, so this list has no closing "и" or "или" and
// suits a bare enumeration.
std::string JoinAll(const std::vector<std::string> &items)
{
    return JoinList(items, Language().comma, Language().comma);
}

std::string JoinAnd(const std::vector<std::string> &items)
{
    return JoinList(items, Language().comma, Language().andLast);
}

// Joined words come back as one element with the space inside it. UsageEntry breaks lines only
// between elements, so that space cannot become a line break: "в двух случайных клетках" gives "в
// двух", "случайных" and "клетках".
std::vector<std::string> UsageWords(const std::string &text)
{
    const std::size_t clinging = Language().clingingChars;
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        // Without another space the word runs to the end of the text; the minimum replaces npos so
        // that the step past the space below cannot wrap around to zero.
        const std::size_t space = std::min(text.find(' ', i), text.size());
        const std::string word = text.substr(i, space - i);
        // The decision looks back at the element already stored, not at the new word. Zero stands
        // for no element yet, and the test on last > 0 then makes the first word start one.
        const std::size_t last = words.empty() ? 0 : CountChars(words.back());
        if (last > 0 && last <= clinging)
            words.back() += " " + word; /* no line ends after "в" */
        else
            words.push_back(word);
        // After the last word this is one past the size, which ends the loop. A single space at
        // the end of the text therefore adds no empty word.
        i = space + 1;
    }
    return words;
}

// Fills lines greedily: a word goes on the current line if it fits there, and otherwise opens the
// next. With no words the result is just the lead and a line end. Words are never split, so one
// too long for the space right of the column runs past the width.
std::string UsageEntry(const std::string &lead, const std::vector<std::string> &words,
                       std::size_t column)
{
    std::string entry = lead;
    // Widths are counted in characters and not with size(), since a Cyrillic letter takes two
    // bytes in UTF-8: "ПОИСК" is 5 characters and 10 bytes.
    std::size_t used = CountChars(lead); /* characters on the last line */
    for (std::size_t k = 0; k < words.size(); k++) {
        const std::size_t n = CountChars(words[k]);
        // The 1 is the space before the word: with 70 characters used, a word of 9 makes exactly
        // 80 and stays, and one of 10 moves down. The first word always stays beside its lead,
        // whatever its length.
        if (k > 0 && used + 1 + n > USAGE_WIDTH) {
            entry += "\n";
            used = 0;
        }
        // One expression serves three cases. After "  --search ПОИСК", 16 characters, the first
        // word gets 4 spaces to reach column 20; on a fresh line used is 0 and the pad is the
        // whole indent; once the column is reached or passed, as after a long lead, it is a single
        // space. The pad goes in front of a word, so no line ends in padding.
        const std::size_t pad = used < column ? column - used : 1;
        entry += std::string(pad, ' ') + words[k];
        used += pad + n;
    }
    return entry + "\n";
}

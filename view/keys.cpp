/* keys.cpp -- the player's keys: one table of what each key asks, by the
 * name a browser's KeyboardEvent.key gives it, and the decoder of the bytes
 * a terminal sends for them (a POSIX terminal, and a Windows console as the
 * terminal layer hands its keys on). An ESC alone is Esc only once nothing
 * has followed it for a while: until then it may begin a sequence. The web
 * page looks up its own key events in the same table. */

#include "catalogue.h"
#include "text.h"
#include "view.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

const char *const REQUEST_NAMES[K_LAST + 1] = {"",       "quit",   "pause", "next", "back",
                                               "faster", "slower", "first", "last"};

/* What each key asks: a character, or a key by its KeyboardEvent.key name; and how the texts
 * show it: by a word of the catalogue's, or else by its label ("" leaves it out). */
static const struct {
    const char *name;
    const char *label; /* the key as the texts show it: its name when "{}" */
    t_key key;
    t_msg word; /* the catalogue's word for it; MSG_COUNT: the label */
} KEYS[] = {
    {"q", "{}", K_QUIT, MSG_COUNT},         /* quit */
    {"Q", "", K_QUIT, MSG_COUNT},           /* also quit */
    {"Escape", "Esc", K_QUIT, MSG_COUNT},   /* also quit: Esc alone, no sequence after it */
    {" ", "", K_PAUSE, MSG_KEY_SPACE},      /* pause, or play on */
    {"n", "{}", K_NEXT, MSG_COUNT},         /* one pass on */
    {"ArrowRight", "→", K_NEXT, MSG_COUNT}, /* also one pass on */
    {"b", "{}", K_BACK, MSG_COUNT},         /* one pass back */
    {"ArrowLeft", "←", K_BACK, MSG_COUNT},  /* also one pass back */
    {"+", "{}", K_FASTER, MSG_COUNT},       /* twice as fast */
    {"=", "", K_FASTER, MSG_COUNT},         /* also faster: "+" unshifted */
    {"-", "{}", K_SLOWER, MSG_COUNT},       /* half as fast */
    {"Home", "{}", K_FIRST, MSG_COUNT},     /* the first pass */
    {"End", "{}", K_LAST, MSG_COUNT},       /* the last pass */
};

std::vector<std::string> KeyLabels(t_key key)
{
    std::vector<std::string> labels;
    for (const auto &k : KEYS)
        if (k.key == key && k.word != MSG_COUNT)
            labels.emplace_back(Say(k.word));
        else if (k.key == key && k.label[0] != '\0')
            labels.push_back(Fill(k.label, {k.name}));
    return labels;
}

/* The named keys as a terminal sends them after ESC [ or ESC O: the final
 * byte, and the number before it (nullptr: whatever it is), as xterm, tmux
 * and the Linux console do. */
static const struct {
    char last;
    const char *code;
    const char *name;
} SEQUENCES[] = {
    {'C', nullptr, "ArrowRight"},
    {'D', nullptr, "ArrowLeft"},
    {'H', nullptr, "Home"},
    {'F', nullptr, "End"},
    {'~', "1", "Home"},
    {'~', "7", "Home"},
    {'~', "4", "End"},
    {'~', "8", "End"},
};

t_key KeyOf(const std::string &name)
{
    for (const auto &k : KEYS)
        if (name == k.name)
            return k.key;
    return K_NONE;
}

/* Return the name of the key a sequence ending in last after code stands for, "" for none. */
static const char *SequenceName(char last, const std::string &code)
{
    for (const auto &s : SEQUENCES)
        if (s.last == last && (s.code == nullptr || code == s.code))
            return s.name;
    return "";
}

std::size_t ParseKeys(const char *bytes, std::size_t n, std::vector<t_key> *keys)
{
    for (std::size_t i = 0; i < n; i++) {
        std::string name(1, bytes[i]);
        if (bytes[i] == '\x1b') {
            /* ESC alone, or CSI or SS3: digits and ";", then the final byte. */
            if (i + 1 == n)
                return i; /* the sequence may follow, or Esc was pressed */
            if (bytes[i + 1] == '[' || bytes[i + 1] == 'O') {
                std::size_t j = i + 2;
                std::string code;
                while (j < n && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';'))
                    code += bytes[j++];
                if (j >= n)
                    return i; /* cut off: the rest may come with the next read */
                name = SequenceName(bytes[j], code);
                i = j;
            } else {
                name = "Escape"; /* ESC and then another key: Esc was pressed */
            }
        }
        const t_key key = KeyOf(name);
        if (key != K_NONE)
            keys->push_back(key);
    }
    return n;
}

void DecodeKeys(t_key_bytes *in, const std::string &bytes, std::uint64_t nowUs,
                std::vector<t_key> *keys)
{
    if (!bytes.empty()) {
        if (in->pending.empty())
            in->since = nowUs;
        in->pending += bytes;
        in->pending.erase(0, ParseKeys(in->pending.data(), in->pending.size(), keys));
    }
    if (!in->pending.empty() && nowUs - in->since >= ESC_US) {
        if (in->pending == "\x1b")
            keys->push_back(KeyOf("Escape")); /* with nothing after it */
        in->pending.clear();                  /* or a sequence cut off: nothing */
    }
}

std::uint64_t KeyWaitUs(const t_key_bytes &in, std::uint64_t nowUs)
{
    if (in.pending.empty())
        return UINT64_MAX;
    const std::uint64_t waited = nowUs - in.since;
    return waited >= ESC_US ? 0 : ESC_US - waited;
}

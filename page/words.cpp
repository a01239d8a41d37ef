/* words.cpp -- the web page's own words, by the names its HTML gives the places it shows them
 * in: each a text of the catalogue, its facts (the keys, how many searches) filled in here. The
 * names of algorithms, searches, files and keys stay as the programs spell them. A text with
 * "{}" left in it is filled in by the page with Fill. */

#include "catalogue.h"
#include "page.h"
#include "text.h"
#include "view.h"

#include <string>

const t_page_word PAGE_WORDS[] = {
    {"about", MSG_PAGE_ABOUT, K_NONE},

    /* the replay under the maze */
    {"board", MSG_PAGE_BOARD, K_NONE},
    {"first", MSG_PAGE_FIRST, K_FIRST},
    {"back", MSG_PAGE_BACK, K_BACK},
    {"play", MSG_PAGE_PLAY, K_PAUSE},
    {"play-text", MSG_PAGE_PLAY_TEXT, K_NONE},
    {"pause", MSG_PAGE_PAUSE, K_PAUSE},
    {"pause-text", MSG_PAGE_PAUSE_TEXT, K_NONE},
    {"next", MSG_PAGE_NEXT, K_NEXT},
    {"last", MSG_PAGE_LAST, K_LAST},
    {"slider", MSG_PAGE_SLIDER, K_NONE},
    {"slower", MSG_PAGE_SLOWER, K_SLOWER},
    {"faster", MSG_PAGE_FASTER, K_FASTER},
    {"edit-mouse", MSG_PAGE_EDIT_MOUSE, K_NONE},
    {"edit-keys", MSG_PAGE_EDIT_KEYS, K_NONE},

    /* the maze */
    {"maze", MSG_PAGE_MAZE, K_NONE},
    {"open", MSG_PAGE_OPEN, K_NONE},
    {"save-maze", MSG_PAGE_SAVE_MAZE, K_NONE},
    {"paste", MSG_PAGE_PASTE, K_NONE},
    {"drop", MSG_PAGE_DROP, K_NONE},
    {"undo", MSG_PAGE_UNDO, K_NONE},
    {"undo-text", MSG_PAGE_UNDO_TEXT, K_NONE},
    {"redo", MSG_PAGE_REDO, K_NONE},
    {"redo-text", MSG_PAGE_REDO_TEXT, K_NONE},

    /* labirint-gen's options */
    {"generate-legend", MSG_PAGE_GENERATE_LEGEND, K_NONE},
    {"algorithm", MSG_PAGE_ALGORITHM, K_NONE},
    {"ends", MSG_PAGE_ENDS, K_NONE},
    {"width", MSG_PAGE_WIDTH, K_NONE},
    {"height", MSG_PAGE_HEIGHT, K_NONE},
    {"braid", MSG_PAGE_BRAID, K_NONE},
    {"seed", MSG_PAGE_SEED, K_NONE},
    {"seed-random", MSG_PAGE_SEED_RANDOM, K_NONE},
    {"seed-random-title", MSG_PAGE_SEED_RANDOM_TITLE, K_NONE},
    {"generate", MSG_PAGE_GENERATE, K_NONE},

    /* the searches and the route */
    {"search-legend", MSG_PAGE_SEARCH_LEGEND, K_NONE},
    {"search", MSG_PAGE_SEARCH, K_NONE},
    {"compare", MSG_PAGE_COMPARE, K_NONE},
    {"compare-note", MSG_PAGE_COMPARE_NOTE, K_NONE},
    {"solve", MSG_PAGE_SOLVE, K_NONE},
    {"save-route", MSG_PAGE_SAVE_ROUTE, K_NONE},
    {"route-file", MSG_PAGE_ROUTE_FILE, K_NONE},
    {"no-route", MSG_PAGE_NO_ROUTE, K_NONE},

    /* the figures */
    {"figures", MSG_PAGE_FIGURES, K_NONE},
    {"distance-map", MSG_PAGE_DISTANCE_MAP, K_NONE},

    /* messages */
    {"core-failed", MSG_PAGE_CORE_FAILED, K_NONE},
    {"reading", MSG_PAGE_READING, K_NONE},
    {"file-bad", MSG_PAGE_FILE_BAD, K_NONE},
    {"file-unread", MSG_PAGE_FILE_UNREAD, K_NONE},
    {"paste-unread", MSG_PAGE_PASTE_UNREAD, K_NONE},
    /* why a file or the clipboard did not read, in place of the browser's own words */
    {"unread-gone", MSG_PAGE_UNREAD_GONE, K_NONE},
    {"unread-refused", MSG_PAGE_UNREAD_REFUSED, K_NONE},
    {"unread-broken", MSG_PAGE_UNREAD_BROKEN, K_NONE},
    {"paste-empty", MSG_PAGE_PASTE_EMPTY, K_NONE},
    {"pasted", MSG_PAGE_PASTED, K_NONE},
    {"address-bad", MSG_PAGE_ADDRESS_BAD, K_NONE},
    {"address-maze", MSG_PAGE_ADDRESS_MAZE, K_NONE},
    {"route-too-long", MSG_PAGE_ROUTE_TOO_LONG, K_NONE},
    {"route-unread", MSG_PAGE_ROUTE_UNREAD, K_NONE},
};

const std::size_t PAGE_WORD_COUNT = sizeof PAGE_WORDS / sizeof PAGE_WORDS[0];

std::string PageText(const t_page_word &word)
{
    if (word.key != K_NONE)
        return Fill(word.text, {KeyLabels(word.key)[0]});
    switch (word.text) {
    case MSG_PAGE_COMPARE:
        return Fill(word.text, {NumberWord(SEARCHES)});
    case MSG_PAGE_COMPARE_NOTE:
        return Fill(word.text,
                    {Capitalized(Counted(SEARCHES, MSG_SEARCHES_COUNTED, NumberWord(SEARCHES)))});
    case MSG_PAGE_ROUTE_TOO_LONG:
        return Fill(word.text,
                    {"{}", std::to_string(ROUTE_LIMIT >> 20)}); /* the file's name left */
    default:
        return Say(word.text);
    }
}

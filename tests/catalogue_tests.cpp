/* catalogue_tests.cpp -- the catalogue of texts and the rules of its language: plural forms,
 * lists, numbers, capitals, the words kept together; and the facts the texts are filled with. */

#include "catalogue.h"
#include "gen.h"
#include "page.h"
#include "text.h"
#include "view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace
{

/* Return how many "{}" text holds. */
std::size_t CountHoles(const std::string &text)
{
    std::size_t n = 0;
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + 2))
        n++;
    return n;
}

} // namespace

TEST(Catalogue, EveryTextIsSaid)
{
    for (std::size_t m = 0; m < MSG_COUNT; m++) {
        const char *text = Say(static_cast<t_msg>(m));
        ASSERT_NE(text, nullptr) << m;
        EXPECT_NE(std::string(text), "") << m;
    }
}

/* Russian's three forms: 1, 21, 101 take the first; 2 to 4, 22 take the second; 5, 11 to 14,
 * 111 and 0 the third. */
TEST(Catalogue, RussianPluralForms)
{
    const struct {
        std::uint64_t n;
        const char *said;
    } cases[] = {
        {0, "0 поисков"},     {1, "1 поиск"},        {2, "2 поиска"},    {4, "4 поиска"},
        {5, "5 поисков"},     {11, "11 поисков"},    {12, "12 поисков"}, {14, "14 поисков"},
        {21, "21 поиск"},     {22, "22 поиска"},     {25, "25 поисков"}, {101, "101 поиск"},
        {111, "111 поисков"}, {1002, "1002 поиска"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Counted(c.n, MSG_SEARCHES_COUNTED), c.said) << c.n;
    EXPECT_EQ(Counted(4, MSG_SEARCHES_COUNTED, NumberWord(4)), "четыре поиска");
}

TEST(Catalogue, NumbersInWordsAndFractions)
{
    EXPECT_EQ(NumberWord(0), "ноль");
    EXPECT_EQ(NumberWord(4), "четыре");
    EXPECT_EQ(NumberWord(10), "десять");
    EXPECT_EQ(NumberWord(11), "11"); /* past the words: digits */
    EXPECT_EQ(Decimal(15, 1), "1,5");
    EXPECT_EQ(Decimal(5, 1), "0,5");
    EXPECT_EQ(Decimal(1234, 2), "12,34");
    EXPECT_EQ(Decimal(7, 3), "0,007");
    EXPECT_EQ(Decimal(42, 0), "42");
}

TEST(Catalogue, Capitals)
{
    EXPECT_EQ(Capitalized("четыре поиска"), "Четыре поиска");
    EXPECT_EQ(Capitalized("ёж"), "Ёж");
    EXPECT_EQ(Capitalized("абв"), "Абв");
    EXPECT_EQ(Capitalized("яма"), "Яма");
    EXPECT_EQ(Capitalized("поиск"), "Поиск");
    EXPECT_EQ(Capitalized("рядом"), "Рядом"); /* р is U+0440, Р U+0420: another lead byte */
    EXPECT_EQ(Capitalized("Уже"), "Уже");
    EXPECT_EQ(Capitalized("a*"), "A*");
    EXPECT_EQ(Capitalized("1 поиск"), "1 поиск");
    EXPECT_EQ(Capitalized(""), "");
}

TEST(Catalogue, Lists)
{
    EXPECT_EQ(JoinOr({"a", "b", "c"}), "a, b или c");
    EXPECT_EQ(JoinOr({"a"}), "a");
    EXPECT_EQ(JoinAnd({"a", "b"}), "a и b");
    EXPECT_EQ(JoinAll({"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(JoinAll({}), "");
}

/* A list's row takes its words from the catalogue: the usage and the page show those. */
TEST(Catalogue, RowsWordsFromTheCatalogue)
{
    const std::vector<t_choice> searches = SearchChoices();
    ASSERT_EQ(searches.size(), std::size_t{SEARCHES});
    EXPECT_STREQ(searches[SEARCH_WALL].name, "wall-follower");
    EXPECT_STREQ(searches[SEARCH_WALL].words, Say(MSG_WALL_WORDS));
    const std::vector<t_choice> ends = ChoicesOf(ENDS_TABLE);
    EXPECT_STREQ(ends[0].words, Say(MSG_ENDS_FAR));
}

/* The keys as the texts show them come from the key table: the main key first, aliases that
 * the texts leave out (Q, =) left out. */
TEST(Catalogue, KeysAsTheTextsShowThem)
{
    EXPECT_EQ(KeyLabels(K_QUIT), (std::vector<std::string>{"q", "Esc"}));
    EXPECT_EQ(KeyLabels(K_PAUSE), (std::vector<std::string>{"пробел"}));
    EXPECT_EQ(KeyLabels(K_NEXT), (std::vector<std::string>{"n", "→"}));
    EXPECT_EQ(KeyLabels(K_FASTER), (std::vector<std::string>{"+"}));
    EXPECT_EQ(KeyLabels(K_FIRST), (std::vector<std::string>{"Home"}));
    for (int k = K_QUIT; k <= K_LAST; k++)
        EXPECT_FALSE(KeyLabels(static_cast<t_key>(k)).empty()) << k;
}

/* The page's words: one a name, each with its facts filled in, so that what is left of "{}" is
 * what the page itself fills in (at most three: lab_fill takes three). */
TEST(Catalogue, PageWords)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < PAGE_WORD_COUNT; i++) {
        const t_page_word &w = PAGE_WORDS[i];
        EXPECT_TRUE(names.insert(w.name).second) << w.name;
        const std::string text = PageText(w);
        EXPECT_LE(CountHoles(text), 3u) << w.name;
        if (w.key != K_NONE) {
            EXPECT_EQ(CountHoles(text), 0u) << w.name;
        }
    }
    const auto text = [](const char *name) {
        for (std::size_t i = 0; i < PAGE_WORD_COUNT; i++)
            if (std::string(PAGE_WORDS[i].name) == name)
                return PageText(PAGE_WORDS[i]);
        return std::string();
    };
    EXPECT_EQ(text("first"), "первый проход (Home)");
    EXPECT_EQ(text("play"), "играть (пробел)");
    EXPECT_EQ(text("compare"), "все " + NumberWord(SEARCHES) + " рядом");
    EXPECT_EQ(text("compare-note").rfind(Capitalized(NumberWord(SEARCHES)) + " ", 0), 0u);
    EXPECT_EQ(CountHoles(text("route-too-long")), 1u);
}

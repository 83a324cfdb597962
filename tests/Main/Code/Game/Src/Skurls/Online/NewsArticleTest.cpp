// An article split from the script the online service sends: the tagged parts, a missing tag,
// texts past what a UI text holds, and the date text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Skurls/Online/NewsArticle.h"

namespace
{
// Builds a NewsArticle from one string of bracketed tags and checks how its texts are split,
// trimmed and cut. A known tag opens its field and the text runs to the next known tag; blanks at
// either end go, and a written backslash and n become a line break. The length cap applies to each
// text on its own. The time passed beside the script supplies the date text.
TEST(NewsArticleTest, TagsSplitTheScriptAndAMissingTagLeavesOnlyItsTextEmpty)
{
    // Text ahead of the first tag belongs to no field and is dropped. The second title replaces
    // "T" instead of adding to it.
    const NewsArticle article = NewsArticle::FromScript(
        "ignored[title]T[body2]two\\nlines[previewimage]Pic[image2]Second[layout]4[title]Again", 0);
    EXPECT_STREQ(article.title, "Again") << "a repeated tag starts its text anew";
    EXPECT_STREQ(article.body1, "");
    EXPECT_STREQ(article.body2, "two\nlines");
    EXPECT_STREQ(article.previewImage, "Pic");
    EXPECT_STREQ(article.image2, "Second");
    EXPECT_STREQ(article.image1, "");
    EXPECT_STREQ(article.link, "");
    EXPECT_EQ(article.layout, 4);
    EXPECT_FALSE(article.read);

    const NewsArticle brackets = NewsArticle::FromScript("[link]a[b]c[unknown]", 0);
    EXPECT_STREQ(brackets.link, "a[b]c[unknown]") << "only known tags split";
    EXPECT_STREQ(NewsArticle::FromScript(nullptr, 0).title, "");
}

TEST(NewsArticleTest, AScriptOfOneTagALineKeepsNoLineEndsInItsTexts)
{
    // Real line ends fall at the edges of the texts and are trimmed, while body1 has an escaped
    // break in its middle, which must survive.
    const NewsArticle article = NewsArticle::FromScript(
        "[title] Hello \r\n[image1]Banner\r\n[body1]one\\ntwo\n\n[link]\t\r\n[layout] 2\r\n", 0);
    EXPECT_STREQ(article.title, "Hello");
    EXPECT_STREQ(article.image1, "Banner") << "the name matches the texture's";
    EXPECT_STREQ(article.body1, "one\ntwo") << "an escape inside the text stays a line break";
    EXPECT_STREQ(article.link, "") << "a text of blanks is empty";
    EXPECT_EQ(article.layout, 2);
}

TEST(NewsArticleTest, EveryTextIsCutToWhatAUiTextHolds)
{
    const std::string longText(5000, 'x');
    const std::string script = "[title]" + longText + "[body1]" + std::string(4000, 'y') + "[link]end";
    const NewsArticle article = NewsArticle::FromScript(script.c_str(), 0);
    EXPECT_EQ(article.title.GetLength(), NewsArticle::kMaxText);
    EXPECT_EQ(article.body1.GetLength(), NewsArticle::kMaxText);
    EXPECT_STREQ(article.link, "end") << "a long text does not swallow the rest";

    std::string wide;
    for (int i = 0; i < 2000; ++i)
        wide += "\xC3\xA9";
    const NewsArticle accents = NewsArticle::FromScript(("[title]" + wide).c_str(), 0);
    EXPECT_LE(accents.title.GetLength(), NewsArticle::kMaxText);
    EXPECT_EQ(accents.title.GetLength() % 2, 0u) << "never inside a character";

    // As many whole characters as the bytes hold, whatever their size.
    const struct
    {
        const char* character;
        int count;
        uint32_t kept;
    } wides[] = {{"\xC3\xA9", 2000, 3070}, {"\xE3\x81\x82", 3000, 3069}, {"\xF0\x9F\x98\x80", 1000, 3068},
                 {"\xE3\x81\x82", 1000, 3000}};
    // The cut falls on the last whole character below 3072 bytes: 1535 characters of two bytes
    // make 3070, 1023 of three make 3069 and 767 of four make 3068. The last case is 3000 bytes
    // long, fits, and is kept whole.
    for (const auto& w : wides)
    {
        std::string text;
        for (int i = 0; i < w.count; ++i)
            text += w.character;
        const NewsArticle cut = NewsArticle::FromScript(("[body2]" + text).c_str(), 0);
        EXPECT_EQ(cut.body2.GetLength(), w.kept) << std::strlen(w.character) << " x " << w.count;
        EXPECT_TRUE(std::string(cut.body2) == text.substr(0, w.kept)) << "the text's own start";
    }
}

TEST(NewsArticleTest, DateIsTheLocalDayMonthAndYearFromTheFirstDatedTime)
{
    EXPECT_STREQ(NewsArticle::FormatDate(999), " ");
    EXPECT_STREQ(NewsArticle::FormatDate(-5), " ");
    // Taking off the remainder, 80000 seconds, goes back to midnight UTC, and 43200 more reaches
    // noon.
    const int64_t midday = 1700000000 - 1700000000 % 86400 + 43200; // 14 Nov 2023, 12:00 UTC
    const std::string date = static_cast<const char*>(NewsArticle::FormatDate(midday));
    // The date is local and the test sets no time zone, so the neighbouring days pass too; twelve
    // hours ahead of UTC it is already the 15th.
    EXPECT_TRUE(date == "14-11-23" || date == "15-11-23" || date == "13-11-23") << date;
    EXPECT_STREQ(NewsArticle::FromScript("", midday).date, NewsArticle::FormatDate(midday));
}
} // namespace

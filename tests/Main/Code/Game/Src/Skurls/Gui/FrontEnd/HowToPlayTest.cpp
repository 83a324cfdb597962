// The how-to-play pages: a file of two pages read once, each page's three fields by number (a
// number at or past the count, and a field a page lacks, give the empty text), and no pages
// before a load or after one that failed.
#include <gtest/gtest.h>

#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/Gui/FrontEnd/HowToPlay.h"
#include "XBase/HuxPtr.h"

namespace
{
HuxPtr<HuxScript::Datum> Parse(const std::string& text)
{
    return HuxScript::Datum::Load("howtoplay", text.data(), text.data() + text.size());
}

const char* const kTwoPages = "HowToPlay = {\n"
                              "  Page1 = { Title = \"T.One\"; Text = \"B.One\"; Image = \"one\"; }\n"
                              "  Page2 = { Title = \"T.Two\"; Image = \"two\"; }\n"
                              "}\n";

struct HowToPlayTest : ::testing::Test
{
    void SetUp() override { HowToPlay::Reset(); }
    void TearDown() override { HowToPlay::Reset(); }
};

std::string S(const XString& text)
{
    return static_cast<const char*>(text);
}
} // namespace

TEST_F(HowToPlayTest, TwoPagesReadByNumber)
{
    const HuxPtr<HuxScript::Datum> file = Parse(kTwoPages);
    ASSERT_TRUE(file);
    HowToPlay::Load(file.Get());
    EXPECT_EQ(HowToPlay::GetPageCount(), 2);
    EXPECT_EQ(S(HowToPlay::GetPageTitle(0)), "T.One");
    EXPECT_EQ(S(HowToPlay::GetPageText(0)), "B.One");
    EXPECT_EQ(S(HowToPlay::GetPageImage(0)), "one");
    EXPECT_EQ(S(HowToPlay::GetPageTitle(1)), "T.Two");
    EXPECT_EQ(S(HowToPlay::GetPageText(1)), "") << "a page without the field";
    EXPECT_EQ(S(HowToPlay::GetPageImage(1)), "two");
}

TEST_F(HowToPlayTest, APageAtOrPastTheCountIsEmpty)
{
    const HuxPtr<HuxScript::Datum> file = Parse(kTwoPages);
    HowToPlay::Load(file.Get());
    for (const uint32_t page : {2u, 3u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        EXPECT_EQ(S(HowToPlay::GetPageTitle(page)), "") << page;
        EXPECT_EQ(S(HowToPlay::GetPageText(page)), "") << page;
        EXPECT_EQ(S(HowToPlay::GetPageImage(page)), "") << page;
    }
}

TEST_F(HowToPlayTest, BeforeALoadThereAreNoPages)
{
    EXPECT_EQ(HowToPlay::GetPageCount(), -1);
    EXPECT_EQ(S(HowToPlay::GetPageTitle(0)), "");
}

// A file that did not read counts as read: the next load does not try again.
TEST_F(HowToPlayTest, AFailedLoadLeavesNoPagesAndIsNotRetried)
{
    HowToPlay::Load(nullptr);
    EXPECT_EQ(HowToPlay::GetPageCount(), -1);
    const HuxPtr<HuxScript::Datum> file = Parse(kTwoPages);
    HowToPlay::Load(file.Get());
    EXPECT_EQ(HowToPlay::GetPageCount(), -1);
    EXPECT_EQ(S(HowToPlay::GetPageImage(0)), "");
}

TEST_F(HowToPlayTest, TheFirstLoadIsKept)
{
    const HuxPtr<HuxScript::Datum> first = Parse(kTwoPages);
    const HuxPtr<HuxScript::Datum> second = Parse("HowToPlay = { Page1 = { Title = \"Other\"; } }\n");
    HowToPlay::Load(first.Get());
    HowToPlay::Load(second.Get());
    EXPECT_EQ(HowToPlay::GetPageCount(), 2);
    EXPECT_EQ(S(HowToPlay::GetPageTitle(0)), "T.One");
}

// Files that hold less than pages: nothing at all, a root of no pages, a page that is a plain
// value and a field that is a table. None of them gives a text; the count is what the root holds.
TEST_F(HowToPlayTest, FilesOfNoOrMalformedPagesGiveNoTexts)
{
    struct Case
    {
        const char* what;
        const char* text;
        int32_t count;
    };
    const Case cases[] = {
        {"a root of no pages", "HowToPlay = {\n}\n", 0},
        {"a page that is a value", "HowToPlay = { Page1 = \"T.One\"; }\n", 1},
        {"a title that is a table", "HowToPlay = { Page1 = { Title = { A = \"x\"; } } }\n", 1},
    };
    for (const Case& c : cases)
    {
        HowToPlay::Reset();
        const HuxPtr<HuxScript::Datum> file = Parse(c.text);
        HowToPlay::Load(file.Get());
        EXPECT_EQ(HowToPlay::GetPageCount(), file ? c.count : -1) << c.what;
        EXPECT_EQ(S(HowToPlay::GetPageTitle(0)), "") << c.what;
        EXPECT_EQ(S(HowToPlay::GetPageImage(0)), "") << c.what;
    }
    HowToPlay::Reset();
    const HuxPtr<HuxScript::Datum> empty = Parse("");
    HowToPlay::Load(empty.Get());
    EXPECT_LE(HowToPlay::GetPageCount(), 0) << "an empty file holds no pages";
    EXPECT_EQ(S(HowToPlay::GetPageText(0)), "");
}

// The Gui's text: its three kinds (table string, shared empty, counted block), sharing, the
// buffers' limits, and tokens. Both marked forms are filled from one scan, so a value that
// itself holds a marked token (a gamer's chosen name, say) is shown as given and never filled
// again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GuiTableWriter.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Gui/Items/GuiTextItem.h"

namespace
{
// These tests tell sharing from copying by comparing the address CStr() returns as well as the
// characters: an unchanged address means no new block was made, a different one a private copy.
// GetShareCount() adds the number of owners, and reads 0 for a string that is used straight from
// the loaded table. Token replacement runs from two tables of rows, one as a parameterised suite
// and one as a loop that also checks addresses. The later tests push the lengths and the share
// count to their limits, then reach the same text through the item helpers.
struct TokenCase
{
    const char* text;
    const char* value;
    const char* expected;
};

class ReplaceTokenTest : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(ReplaceTokenTest, EveryMarkedTokenBecomesTheValueOnce)
{
    Gui::Text text(GetParam().text);
    text.ReplaceToken("TeamName", GetParam().value);
    EXPECT_EQ(std::string(text.CStr()), GetParam().expected);
}

// The last two rows give a value holding the other marked form. A second pass over the result
// would turn "a#TeamName#b is out" into "aa#TeamName#bb is out". The third row has a bare name,
// another token's name and an unclosed token, none of which match.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ReplaceTokenTest,
    ::testing::Values(TokenCase{"%TeamName% is out", "Reds", "Reds is out"},
                      TokenCase{"#TeamName# and %TeamName%", "Reds", "Reds and Reds"},
                      TokenCase{"TeamName %Team% %TeamName", "Reds", "TeamName %Team% %TeamName"},
                      TokenCase{"%TeamName%", "", ""},
                      TokenCase{"%TeamName% is out", "a#TeamName#b", "a#TeamName#b is out"},
                      TokenCase{"#TeamName# is out", "%TeamName%", "%TeamName% is out"}));
} // namespace

// ---- the text's kinds, sharing and limits ----

namespace
{
TEST(GuiText, NullEmptyAndDefaultAreTheSharedEmptyText)
{
    const Gui::Text texts[] = {Gui::Text(), Gui::Text(nullptr), Gui::Text("")};
    for (const Gui::Text& text : texts)
    {
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(text.Length(), 0u);
        EXPECT_STREQ(text.CStr(), "");
        // Comparing addresses shows that all three forms use one empty string, not three equal
        // ones.
        EXPECT_EQ(text.CStr(), texts[0].CStr());
        EXPECT_TRUE(text.Equals(""));
        EXPECT_TRUE(text.Equals(nullptr));
    }
    // The object is a single pointer, so length and share count have to be found through it.
    EXPECT_EQ(sizeof(Gui::Text), sizeof(void*));
}

TEST(GuiText, ATranslationIsUsedInPlaceAndATokenMakesAPrivateCopy)
{
    // Declared first and so destroyed last: the texts below point into this table.
    GuiTableWriter::LoadedTexts texts(GuiTableWriter::Texts{{"Com.Crate", "%Team% found %Equip%"}});
    const char* table = Gui::FindText(Gui::Hash("Com.Crate"));
    ASSERT_NE(table, nullptr);
    Gui::Text text;
    ASSERT_TRUE(text.SetFromId(Gui::Hash("Com.Crate")));
    EXPECT_EQ(text.CStr(), table);
    EXPECT_EQ(text.Length(), 20u);
    // Zero marks a string outside the counted blocks; a block with one owner reads 1, as below.
    EXPECT_EQ(text.GetShareCount(), 0u);
    const Gui::Text constructed(table);
    EXPECT_EQ(constructed.CStr(), table);
    // No token of that name: untouched, nothing allocated.
    text.ReplaceToken("Nobody", "x");
    EXPECT_EQ(text.CStr(), table);
    // The text is set from the table again before the token is filled, and %Team% stays because
    // only the given name is replaced.
    ASSERT_TRUE(text.SetFromIdWithToken(Gui::Hash("Com.Crate"), "Equip", "a bazooka"));
    EXPECT_STREQ(text.CStr(), "%Team% found a bazooka");
    EXPECT_NE(text.CStr(), table);
    EXPECT_EQ(text.GetShareCount(), 1u);
    EXPECT_STREQ(table, "%Team% found %Equip%") << "the table is never written";
    Gui::Text missing("kept");
    // An unknown id returns false and also clears the text, so "kept" does not survive.
    EXPECT_FALSE(missing.SetFromIdWithToken(Gui::Hash("Com.None"), "Equip", "x"));
    EXPECT_TRUE(missing.IsEmpty());
}

struct TokenEdge
{
    const char* what;
    const char* text;
    const char* name;
    const char* value;
    const char* expected;
};

TEST(GuiText, TheTokenEdgeCases)
{
    // Two rows sit on the length edge for a four-letter name, whose token needs 4 + 2 = 6
    // characters. "%Name" has 5. "a %Name" has 7, but its closing mark would be at index 2 + 1 + 4
    // = 7, which is the terminator.
    const TokenEdge cases[] = {
        {"percent pair", "a %Name% b", "Name", "X", "a X b"},
        {"hash pair", "a #Name# b", "Name", "X", "a X b"},
        {"mixed delimiters", "a %Name# b", "Name", "X", "a %Name# b"},
        {"other case", "a %name% b", "Name", "X", "a %name% b"},
        {"two tokens", "%Name%-#Name#", "Name", "X", "X-X"},
        {"closing past the end", "a %Name", "Name", "X", "a %Name"},
        {"text shorter than the name plus 2", "%Name", "Name", "X", "%Name"},
        {"the token alone", "%Name%", "Name", "", ""},
        {"a value holding the token", "%Name%", "Name", "#Name#", "#Name#"},
        {"a null value", "<%Name%>", "Name", nullptr, "<>"},
        {"an empty name", "%%", "", "X", "%%"},
    };
    for (const TokenEdge& c : cases)
    {
        SCOPED_TRACE(c.what);
        Gui::Text text(c.text);
        const char* before = text.CStr();
        text.ReplaceToken(c.name, c.value);
        EXPECT_STREQ(text.CStr(), c.expected);
        // Rows that expect their own input back must also keep their block, so a rebuilt but equal
        // text fails here.
        if (std::string(c.text) == c.expected)
        {
            EXPECT_EQ(text.CStr(), before) << "no replacement, no new block";
        }
        if (*c.expected == '\0')
        {
            EXPECT_TRUE(text.IsEmpty());
        }
    }
}

TEST(GuiText, CopiesShareOneBlockUntilTheLastGoes)
{
    // Held on the heap so that the first owner can go while the copy still uses the block.
    auto* first = new Gui::Text("run-time");
    Gui::Text copy = *first;
    EXPECT_EQ(copy.CStr(), first->CStr());
    EXPECT_EQ(copy.GetShareCount(), 2u);
    delete first;
    EXPECT_STREQ(copy.CStr(), "run-time");
    EXPECT_EQ(copy.GetShareCount(), 1u);
    // Assigning a text to itself, or to a part of its own block, keeps its characters.
    Gui::Text& same = copy;
    copy = same;
    EXPECT_STREQ(copy.CStr(), "run-time");
    // The source lies inside the block being replaced, so its characters must be taken before that
    // block is let go. "run-time" from index 4 is "time".
    copy.Assign(copy.CStr() + 4);
    EXPECT_STREQ(copy.CStr(), "time");
    copy.Assign(copy.CStr());
    EXPECT_STREQ(copy.CStr(), "time");
}

TEST(GuiText, CompareAndDiffers)
{
    const Gui::Text a("same");
    const Gui::Text b("same");
    const Gui::Text c("same!");
    const Gui::Text d("sane");
    // Equal characters in separate blocks, so the comparison that follows cannot succeed on the
    // address alone.
    EXPECT_NE(a.CStr(), b.CStr());
    EXPECT_EQ(a.Compare(b), 0);
    EXPECT_EQ(a.Compare(a), 0);
    EXPECT_EQ(a.Compare(c), 1);
    // The result says unequal, not which sorts first: 'm' comes before 'n', yet this gives 1 just
    // as the longer text does.
    EXPECT_EQ(a.Compare(d), 1);
    EXPECT_EQ(Gui::Text().Compare(Gui::Text("")), 0);
    EXPECT_FALSE(Gui::Text::Differs(nullptr, nullptr));
    // Null and "" differ here, although an empty text's Equals accepts both.
    EXPECT_TRUE(Gui::Text::Differs(nullptr, ""));
    EXPECT_TRUE(Gui::Text::Differs("a", nullptr));
    EXPECT_TRUE(Gui::Text::Differs("a", "b"));
    EXPECT_FALSE(Gui::Text::Differs("a", "a"));
}

TEST(GuiText, ReserveReusesASoleOwnersBlockOfThatLength)
{
    Gui::Text text("abcd");
    const char* block = text.CStr();
    char* again = text.Reserve(4);
    EXPECT_EQ(again, block);
    EXPECT_STREQ(again, "abcd") << "characters unchanged";
    // A second owner makes the next Reserve(4) take a new block, leaving "abcd" to this one.
    Gui::Text shared = text;
    char* fresh = text.Reserve(4);
    EXPECT_NE(fresh, block) << "a shared block is not written";
    // Only four characters are copied; the terminator checked below at index 4 comes from Reserve,
    // which is asked for the length without it.
    std::memcpy(fresh, "wxyz", 4);
    EXPECT_STREQ(text.CStr(), "wxyz");
    EXPECT_STREQ(shared.CStr(), "abcd");
    EXPECT_EQ(fresh[4], '\0');
    text.Reserve(0);
    EXPECT_TRUE(text.IsEmpty());
}

// The working buffers' limits: a formatted text keeps 4,094 characters, a replacement 4,095, a
// copied C string 65,535; nothing reads or writes past them.
TEST(GuiText, LongResultsAreCutAtTheirBuffers)
{
    const std::string wide(5000, 'w');
    Gui::Text formatted;
    formatted.Format("%s", wide.c_str());
    EXPECT_EQ(formatted.Length(), 4094u);
    EXPECT_EQ(std::string(formatted.CStr()), wide.substr(0, 4094));
    // A short result after a cut one must set the length afresh.
    formatted.Format("%d-%s", 7, "x");
    EXPECT_STREQ(formatted.CStr(), "7-x");

    Gui::Text token("<%Long%>");
    token.ReplaceToken("Long", wide.c_str());
    EXPECT_EQ(token.Length(), 4095u);
    // The cut applies to the whole result, not to the value: "<" and 4,094 of the value's
    // characters make 4,095, and the closing ">" is lost.
    EXPECT_EQ(std::string(token.CStr()), "<" + wide.substr(0, 4094));

    const std::string huge(70000, 'h');
    const Gui::Text copy(huge.c_str());
    EXPECT_EQ(copy.Length(), 65535u);
    EXPECT_EQ(std::strlen(copy.CStr()), 65535u);
}

// The count is 16 bits: the share that would wrap it gives the new text a block of its own.
TEST(GuiText, AShareThatWouldWrapTheCountCopiesInstead)
{
    const Gui::Text original("shared");
    // The original is itself one owner, so kMaxShares - 1 copies bring the count exactly to the
    // limit.
    std::vector<Gui::Text> copies(Gui::Text::kMaxShares - 1, original);
    EXPECT_EQ(original.GetShareCount(), Gui::Text::kMaxShares);
    const Gui::Text extra = original;
    EXPECT_NE(extra.CStr(), original.CStr());
    EXPECT_STREQ(extra.CStr(), "shared");
    EXPECT_EQ(original.GetShareCount(), Gui::Text::kMaxShares);
    copies.clear();
    // Back to 1 once the vector's copies are gone, while the extra text is still alive: it never
    // took a share of this block.
    EXPECT_EQ(original.GetShareCount(), 1u);
    EXPECT_STREQ(original.CStr(), "shared");
}

TEST(GuiText, TheItemHelpersSetTheTextItemsText)
{
    GuiTableWriter::LoadedTexts texts(GuiTableWriter::Texts{{"FE.Title", "Title"}});
    const Gui::TypedHandle<Gui::TextItemImpl> item(new Gui::TextItemImpl);
    Gui::SetItemTextFromId(item, Gui::Hash("FE.Title"));
    // The same address as the lookup's shows that the item uses the table string in place.
    EXPECT_EQ(item->GetText().CStr(), Gui::FindText(Gui::Hash("FE.Title")));
    Gui::SetItemText(item, "plain");
    EXPECT_STREQ(item->GetText().CStr(), "plain");
    Gui::SetItemTextF(item, "%d of %d", 3, 4);
    EXPECT_STREQ(item->GetText().CStr(), "3 of 4");
    // A missing id empties the item instead of leaving "3 of 4" on show.
    Gui::SetItemTextFromId(item, Gui::Hash("FE.Missing"));
    EXPECT_TRUE(item->GetText().IsEmpty());
    EXPECT_TRUE(item->IsKindOf(Gui::TypeHash(Gui::kType_TextItemImpl)));
    EXPECT_TRUE(item->IsKindOf(Gui::TypeHash(Gui::kType_BaseItemImpl)));
}
} // namespace

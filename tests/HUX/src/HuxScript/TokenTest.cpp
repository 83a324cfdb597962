/*
 * Checks the token's hash, its shared reference-counted text, its case-blind comparison and the
 * size limit of its formatted printing.
 */
#include <gtest/gtest.h>

#include "HuxScript/Token.h"

using HuxScript::Token;

TEST(TokenTest, HashIsCaseInsensitiveDjb2WithXor)
{
    // Recomputes the hash independently: for 'a', 5381 * 33 is 177573, and XOR with 97 gives
    // 177604.
    uint32_t h = 5381;
    for (const char c : std::string("abc"))
        h = (h * 33) ^ static_cast<uint32_t>(c);
    EXPECT_EQ(HuxScript::Hash("abc"), h);
    EXPECT_EQ(HuxScript::Hash("ABC"), h);
    EXPECT_EQ(HuxScript::Hash(""), 5381u);
    // Bytes above 0x7F are sign-extended and never lowered.
    const char high[] = {static_cast<char>(0xC9), 0};
    EXPECT_EQ(HuxScript::Hash(high), (5381u * 33) ^ 0xFFFFFFC9u);
}

TEST(TokenTest, EmptyTextGivesTheSharedEmptyTokenWhateverTheKind)
{
    Token a(HuxScript::kToken_Real, "");
    Token b(HuxScript::kToken_String, nullptr);
    EXPECT_EQ(a.GetKind(), 0);
    EXPECT_EQ(a.GetLength(), 0u);
    // The pointers themselves are compared: empty tokens share one text, and the requested kind is
    // dropped for 0.
    EXPECT_EQ(a.GetText(), b.GetText());
    EXPECT_EQ(a.GetText(), Token().GetText());
}

TEST(TokenTest, SharingCountsAndEqualityIgnoresCase)
{
    Token a(HuxScript::kToken_Identifier, "Name");
    EXPECT_EQ(a.GetRefCount(), 1);
    {
        Token b = a;
        EXPECT_EQ(a.GetRefCount(), 2);
        EXPECT_EQ(b.GetText(), a.GetText());
    }
    EXPECT_EQ(a.GetRefCount(), 1);
    EXPECT_TRUE(a == Token(HuxScript::kToken_String, "nAME"));
    EXPECT_TRUE(a != Token(HuxScript::kToken_String, "Names"));
    EXPECT_TRUE(a == "NAME");
    // The source lies inside the text being replaced, which a holds alone, so Set must copy it
    // before letting the old text go.
    a.Set(HuxScript::kToken_String, a.GetText() + 1); // from its own text
    EXPECT_STREQ(a.GetText(), "ame");
}

TEST(TokenTest, PrintFRefusesResultsBeyondItsBuffer)
{
    Token t;
    EXPECT_EQ(t.PrintF(HuxScript::kToken_Unsigned, "%u", 42u), S_OK);
    EXPECT_STREQ(t.GetText(), "42");
    EXPECT_EQ(t.GetKind(), HuxScript::kToken_Unsigned);
    const std::string longText(2047, 'x');
    EXPECT_EQ(t.PrintF(HuxScript::kToken_String, "%s", longText.c_str()), S_OK);
    EXPECT_EQ(t.GetLength(), 2047u);
    // 2047 characters fit, and the added 'y' makes 2048. The refused call also empties the token
    // instead of keeping its earlier text.
    EXPECT_EQ(t.PrintF(HuxScript::kToken_String, "%sy", longText.c_str()), E_FAIL);
    EXPECT_EQ(t.GetLength(), 0u);
}

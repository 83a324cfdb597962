// Values the lexer ends at a NUL byte inside the text (an unterminated string, "0x", "1."):
// the parser keeps them as kind-0 tokens, and the writer must not write them bare, where the
// bytes after them would carry the token on.
#include <string>

#include "DatumTestSupport.h"

using HuxScript::Datum;

TEST_F(DatumTest, UnfinishedTokenValuesWriteBackAsOneQuotedValue)
{
    const struct
    {
        std::string text;
        const char* value;
    } cases[] = {
        {std::string("A = { B = \"4\0; C = 1; }", 23), "\"4"},
        {std::string("A = { B = 0x\0; C = 1; }", 23), "0x"},
        {std::string("A = { B = 1.\0; C = 1; }", 23), "1."},
    };
    for (const auto& c : cases)
    {
        HuxPtr<Datum> tree = Parse(c.text);
        ASSERT_TRUE(tree) << c.value;
        ASSERT_EQ(tree->GetChildCount(), 2u) << c.value;
        EXPECT_EQ(tree->GetChild(0)->GetValue().GetKind(), HuxScript::kToken_None) << c.value;
        EXPECT_STREQ(tree->GetChild(0)->GetValueText(), c.value);

        const std::string written = SaveToText(tree);
        HuxPtr<Datum> back = Parse(written);
        ASSERT_TRUE(back) << written;
        ASSERT_EQ(back->GetChildCount(), 2u) << written;
        EXPECT_EQ(back->GetChild(0)->GetValue().GetKind(), HuxScript::kToken_String) << written;
        EXPECT_STREQ(back->GetChild(1)->GetValueText(), "1") << written;
        // From then on the text is settled.
        EXPECT_EQ(SaveToText(back), written);
    }
}

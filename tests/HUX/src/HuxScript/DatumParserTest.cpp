/*
 * Feeds short texts to the datum parser and checks the tree, token kinds, line numbers and error
 * messages that come back. Text goes in through Parse, which names its source "test", or through
 * Datum::Load over a stream. A failed load gives a null pointer and leaves its messages in a
 * record that lives apart from the tree. Error(0) is therefore the first failure since the last
 * ClearErrors, which the fixture calls before each test body.
 */
#include "DatumTestSupport.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"

using HuxScript::Datum;

TEST_F(DatumTest, ParsesEveryStatementForm)
{
    // E stands on the eighth line of this text, counting from 1, which is the line number checked
    // below. The root counts A, B, C and D but not E, which belongs to D.
    HuxPtr<Datum> root = Parse("Root =\n{\n  A = 1;\n  B = \"x y\";\n  C;\n  D = 2\n  {\n    E = 3;\n  }\n}\n");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->GetNameText(), "Root");
    EXPECT_EQ(root->GetName().GetKind(), HuxScript::kToken_Identifier);
    ASSERT_EQ(root->GetChildCount(), 4u);
    EXPECT_STREQ(root->Find("A")->GetValueText(), "1");
    EXPECT_EQ(root->Find("A")->GetValue().GetKind(), HuxScript::kToken_Unsigned);
    EXPECT_STREQ(root->Find("B")->GetValueText(), "x y");
    EXPECT_EQ(root->Find("B")->GetValue().GetKind(), HuxScript::kToken_String);
    EXPECT_EQ(root->Find("C")->GetValueLength(), 0u);
    EXPECT_STREQ(root->Find("D")->GetValueText(), "2");
    EXPECT_STREQ(root->Find("D.E")->GetValueText(), "3");
    EXPECT_EQ(root->Find("D.E")->GetLine(), 8);
    EXPECT_STREQ(root->Find("D.E")->GetFile().GetText(), "test");
    EXPECT_EQ(ErrorCount(), 0u);
}

// A dotted name makes one nested datum per component, and the value lands on the last: "a.b.c = 5"
// gives a holding b holding c, with a and b left without a value.
TEST_F(DatumTest, DottedStatementsNestAndNeverMerge)
{
    HuxPtr<Datum> root = Parse("a.b.c = 5;");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetValueLength(), 0u);
    EXPECT_EQ(root->Find("b")->GetValueLength(), 0u);
    EXPECT_STREQ(root->Find("b.c")->GetValueText(), "5");

    HuxPtr<Datum> block = Parse("r = { a.b = 1; a.c = 2; }");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetChildCount(), 2u);
    // The block holds two separate children named a. The lookup enters the first, which has b but
    // no c, and does not go on to the second.
    EXPECT_EQ(block->Find("a.c"), nullptr);
}

TEST_F(DatumTest, ValuesKeepTheirTokenKinds)
{
    HuxPtr<Datum> root = Parse("r = { s = -3; h = 0x1F; f = 2.50; i = true; q = \"7\"; p = ==; d = \"a\"\"b\"; }");
    ASSERT_TRUE(root);
    struct Case
    {
        const char* name;
        const char* text;
        // The kinds are plain numbers here, so renumbering the token enumeration fails this test
        // even if the names stay the same.
        int32_t kind;
    } cases[] = {
        {"s", "-3", 4}, {"h", "0x1F", 5}, {"f", "2.50", 6}, {"i", "true", 2},
        {"q", "7", 3},  {"p", "==", 7},   {"d", "a\"\"b", 3},
    };
    for (const Case& test : cases)
    {
        const Datum* d = root->Find(test.name);
        ASSERT_NE(d, nullptr) << test.name;
        EXPECT_STREQ(d->GetValueText(), test.text);
        EXPECT_EQ(d->GetValue().GetKind(), test.kind) << test.name;
    }
}

TEST_F(DatumTest, ParseFailuresRecordTheirMessages)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> messages;
    } cases[] = {
        {"", {"HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected an identifier in 'test' (line 1)\n"}},
        {"\"a\" = 1;", {"HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected an identifier in 'test' (line 1)\n"}},
        {"a == 1;", {"HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '=' in 'test' (line 1)\n"}},
        {"a\n+ 1;", {"HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '=' in 'test' (line 2)\n"}},
        {"a = 1 2;", {"HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '{' in 'test' (1)\n"}},
        {"x = 1.;", {"HuxScript::Lexer::Next : *** FAILURE ***\n\t...Unexpected '1.' in 'test' (1)\n"}},
        {"x = 0x;", {"HuxScript::Lexer::Next : *** FAILURE ***\n\t...Unexpected '0x' in 'test' (1)\n"}},
        {"x = \xE9;", {"HuxScript::Lexer::Next : *** FAILURE ***\n\t...Unexpected '' in 'test' (1)\n"}},
        {"\x01x;",
         {"HuxScript::Lexer::Next : *** FAILURE ***\n\t...Unexpected '' in 'test' (1)\n",
          "HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected an identifier in 'test' (line 1)\n"}},
        {"r = { a = 1; ", {"HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected an identifier in 'test' (line 1)\n"}},
    };
    for (const Case& test : cases)
    {
        // The cases share one record, so without this the messages of earlier cases would shift
        // the indices compared below.
        HuxScript::ClearErrors();
        EXPECT_FALSE(Parse(test.text)) << test.text;
        // The count has to match before the loop reads messages by index.
        ASSERT_EQ(ErrorCount(), test.messages.size()) << test.text;
        for (size_t i = 0; i < test.messages.size(); ++i)
            EXPECT_EQ(Error(static_cast<uint32_t>(i)), test.messages[i]) << test.text;
    }
}

TEST_F(DatumTest, LinesCountLineFeedsOnly)
{
    EXPECT_FALSE(Parse("r =\r\n{\r\n a = 1;\r\n b = ;\r\n c = 1 1;\r\n}"));
    ASSERT_EQ(ErrorCount(), 1u);
    EXPECT_EQ(Error(0), "HuxScript::Datum::Load : *** FAILURE ***\n\t...Expected '{' in 'test' (5)\n");
}

TEST_F(DatumTest, OnlyTheTokenAfterTheTopStatementIsScanned)
{
    // The parser reads one token past the top statement, here b, and leaves the rest unread, so
    // the stray bytes do no harm. In the next text the bad byte is itself that token and the load
    // fails.
    EXPECT_TRUE(Parse("a = 1; b = 2; ) \xFF 1."));
    EXPECT_FALSE(Parse("a = 1; \xFF"));
    EXPECT_TRUE(Parse("a = 1;\n// last line without an end"));
}

TEST_F(DatumTest, NestingBeyondTheLimitFailsInsteadOfOverflowing)
{
    // Gives depth blocks around one leaf, hence depth + 1 nested datums: nested(2) is "a = {a =
    // {x;}}".
    auto nested = [](uint32_t depth) {
        std::string text;
        for (uint32_t i = 0; i < depth; ++i)
            text += "a = {";
        text += "x;";
        for (uint32_t i = 0; i < depth; ++i)
            text += "}";
        return text;
    };
    // With the leaf counted, this text is exactly kMaxDatumDepth levels deep and is accepted; the
    // next one is a single level deeper and is refused.
    EXPECT_TRUE(Parse(nested(HuxScript::kMaxDatumDepth - 1)));
    EXPECT_FALSE(Parse(nested(HuxScript::kMaxDatumDepth)));
    EXPECT_EQ(Error(0), "HuxScript::Datum::Load : *** FAILURE ***\n\t...Nesting too deep in 'test' (line 1)\n");

    // Dotted components nest as blocks do, so they must meet the same limit. At 100000 levels a
    // parser that recursed without one could exhaust the stack.
    std::string dotted;
    for (int i = 0; i < 100000; ++i)
        dotted += "a.";
    dotted += "b;";
    HuxScript::ClearErrors();
    EXPECT_FALSE(Parse(dotted));
    std::string blocks;
    for (int i = 0; i < 100000; ++i)
        blocks += "a={";
    EXPECT_FALSE(Parse(blocks));
}

namespace
{
// A stream whose size field claims 4 GiB - 1 over a few real bytes.
class LyingStream final : public HuxObject<IXStream, HUX::OnStackNoRefCnt>
{
public:
    explicit LyingStream(std::string text) : m_text(std::move(text)) {}
    // Hands out what is left, up to count. At the end it still returns S_OK with zero bytes read,
    // so a reader has to watch the byte count to know when to stop.
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override
    {
        // The subtraction cannot wrap, because the position advances by n, which is at most the
        // number of bytes left.
        const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(m_text.size() - m_position));
        std::memcpy(buffer, m_text.data() + m_position, n);
        m_position += n;
        *bytesRead = n;
        return S_OK;
    }
    HRESULT Write(const void*, uint32_t, uint32_t*) override { return E_NOTIMPL; }
    HRESULT Seek(int32_t, int32_t, uint32_t*) override { return E_NOTIMPL; }
    HRESULT SetSize(uint32_t) override { return E_NOTIMPL; }
    HRESULT Stat(XStreamStat* out) override
    {
        if (m_failStat)
            return E_FAIL;
        // A loader that allocated this size would ask for 4294967295 bytes, and adding one for a
        // terminator in 32 bits would wrap to 0.
        out->size = 0xFFFFFFFFu;
        return S_OK;
    }
    bool m_failStat = false;

    HUX_BEGIN_INTERFACE_TABLE(LyingStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_END_INTERFACE_TABLE()

private:
    std::string m_text;
    uint32_t m_position = 0;
};
} // namespace

TEST_F(DatumTest, StreamSizeIsNotTrustedForTheBuffer)
{
    // Fourteen real bytes stand behind the claimed size, so the load has to go by what Read
    // delivers.
    LyingStream stream("r = { a = 1; }");
    HuxPtr<Datum> root = Datum::Load("lying", &stream);
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->Find("a")->GetValueText(), "1");

    LyingStream broken("x;");
    broken.m_failStat = true;
    EXPECT_FALSE(Datum::Load("broken", &broken));
    // The successful load above recorded nothing, which is why this message is at index 0. It
    // carries the source name given to Load.
    EXPECT_EQ(Error(0), "HuxScript::Datum::Load : *** FAILURE ***\n\t...couldn't stat stream 'broken'\n");
}

TEST_F(DatumTest, LoadsAMemoryStream)
{
    const std::string text = "cfg = { speed = 2.5; }";
    HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(text.data(), static_cast<uint32_t>(text.size())));
    HuxPtr<Datum> root = Datum::Load("mem", stream);
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->Find("speed")->GetValueText(), "2.5");
}

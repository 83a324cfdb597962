#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"

namespace
{
// Keeps every write apart, so tests see how the text was cut into writes.
class RecordingSink : public HuxObject<IXSequentialStream, HUX::OnStackNoRefCnt>
{
public:
    std::vector<std::string> writes;

    HRESULT Read(void*, uint32_t, uint32_t*) override { return E_NOTIMPL; }
    HRESULT Write(const void* buffer, uint32_t count, uint32_t*) override
    {
        writes.emplace_back(static_cast<const char*>(buffer), count);
        return S_OK;
    }
    std::string Text() const
    {
        std::string all;
        for (const std::string& w : writes)
            all += w;
        return all;
    }

    HUX_BEGIN_INTERFACE_TABLE(RecordingSink)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()
};
} // namespace

TEST(XTextStream, StartsInDecimalWithNoWidthAndPrecisionSix)
{
    RecordingSink sink;
    XTextStream text(&sink);
    EXPECT_EQ(text.GetRadix(), 10u);
    EXPECT_EQ(text.GetWidth(), 0u);
    EXPECT_EQ(text.GetOptions(), 6u);
    EXPECT_EQ(text.GetPrecision(), 6u);
    EXPECT_FALSE(text.IsEscaping());
    text << "a" << 1 << "b";
    EXPECT_EQ(sink.Text(), "a1b");
}

TEST(XTextStream, EscapesMarkupOnlyWhenTheOptionIsOn)
{
    struct Case
    {
        const char* in;
        const char* escaped;
    } cases[] = {
        {"a<b & 'c'", "a&lt;b &amp; &apos;c&apos;"},
        {"<>\"'&", "&lt;&gt;&quot;&apos;&amp;"},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        for (bool on : {false, true})
        {
            RecordingSink fromText, fromString;
            XTextStream a(&fromText), b(&fromString);
            a.SetEscaping(on);
            b.SetEscaping(on);
            a << c.in;
            b << XString(c.in);
            const std::string expected = on ? c.escaped : c.in;
            EXPECT_EQ(fromText.Text(), expected) << c.in;
            EXPECT_EQ(fromString.Text(), expected) << c.in;
            // One write per string, none at all for an empty one.
            EXPECT_EQ(fromText.writes.size(), expected.empty() ? 0u : 1u);
        }
    }
}

TEST(XTextStream, EscapeOptionSharesTheWordWithThePrecision)
{
    XTextStream text;
    text.SetPrecision(3);
    text.SetEscaping(true);
    EXPECT_EQ(text.GetOptions(), 0x23u);
    text.SetEscaping(false);
    EXPECT_EQ(text.GetOptions(), 3u);
}

// The fill is (width - digits) spaces, written in pieces of at most 64, before the digits.
TEST(XTextStream, PadsIntegersToTheWidthInWritesOfAtMost64Spaces)
{
    struct Case
    {
        uint32_t width;
        int32_t value;
        std::vector<size_t> fills; // lengths of the space writes before the digits
        const char* digits;
    } cases[] = {
        {5, 42, {3}, "42"},         {0, 42, {}, "42"},         {2, 42, {}, "42"},
        {1, -7, {}, "-7"},          {100, 42, {64, 34}, "42"}, {129, 1, {64, 64}, "1"},
        {130, 1, {64, 64, 1}, "1"}, {3, 12345, {}, "12345"},
    };
    for (const Case& c : cases)
    {
        RecordingSink sink;
        XTextStream text(&sink);
        text.SetWidth(c.width);
        text << c.value;
        ASSERT_EQ(sink.writes.size(), c.fills.size() + 1) << c.width;
        for (size_t i = 0; i < c.fills.size(); ++i)
            EXPECT_EQ(sink.writes[i], std::string(c.fills[i], ' ')) << c.width << " piece " << i;
        EXPECT_EQ(sink.writes.back(), c.digits);
    }
}

TEST(XTextStream, WritesIntegersInTheRadix)
{
    struct Case
    {
        uint32_t radix;
        bool isSigned;
        int64_t value;
        const char* expected;
    } cases[] = {
        {16, false, 255, "ff"},
        {8, false, 8, "10"},
        {10, true, -1, "-1"},
        {10, false, 4294967295, "4294967295"},
        {16, true, -1, "ffffffff"},
        {8, true, -1, "37777777777"},
        {10, true, -2147483648LL, "-2147483648"},
        {16, false, 0xABCDEF, "abcdef"},
        {2, false, 5, "5"},
    };
    for (const Case& c : cases)
    {
        RecordingSink sink;
        XTextStream text(&sink);
        text.SetRadix(c.radix);
        if (c.isSigned)
            text << static_cast<int32_t>(c.value);
        else
            text << static_cast<uint32_t>(c.value);
        EXPECT_EQ(sink.Text(), c.expected) << c.radix << " " << c.value;
    }
}

TEST(XTextStream, PrintfCutsAt8191BytesAndNeverEscapes)
{
    RecordingSink sink;
    XTextStream text(&sink);
    const std::string big(10000, 'q');
    text.Printf("%s", big.c_str());
    ASSERT_EQ(sink.writes.size(), 1u);
    EXPECT_EQ(sink.writes[0], big.substr(0, 8191));

    sink.writes.clear();
    text.SetEscaping(true);
    text.Printf("<%d:%s>", 7, "&");
    EXPECT_EQ(sink.Text(), "<7:&>");
}

TEST(XTextStream, WithoutASinkWritesVanish)
{
    XTextStream text;
    text << "abc" << 5u;
    text.Printf("%d", 1);
    EXPECT_EQ(text.GetSink(), nullptr);

    RecordingSink sink;
    XTextStream withSink(&sink);
    withSink << static_cast<const char*>(nullptr);
    EXPECT_TRUE(sink.writes.empty());
}

TEST(FormatBuffer24, KeepsTwentyDigitsAndCutsAt23)
{
    char buffer[24];
    EXPECT_STREQ(FormatBuffer24(buffer, "%llu", 18446744073709551615ULL), "18446744073709551615");
    EXPECT_EQ(FormatBuffer24(buffer, "%s", "abcdefghijklmnopqrstuvwxyz0123"), buffer);
    EXPECT_EQ(std::string(buffer), "abcdefghijklmnopqrstuvw");
}

/*
 * Serialises objects through the XML writer and compares the text with the exact form expected,
 * down to indentation and line breaks. Scripted supplies a single object whose Write runs the
 * test's function, and BodyOf cuts out just the lines that function produced. Other tests write
 * XmlTestThing graphs, and the float tests read the text back to compare bits. Tagging is a global
 * switch, so the test that turns it on also turns it off.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "XBase/Huxmo.h"
#include "XBase/XMemoryStream.h"
#include "XXml/IXXmlTagSource.h"
#include "XXml/XXmlModule.h"
#include "XXml/XXmlObjectOut.h"
#include "XmlScriptedThing.h"
#include "XmlTestSupport.h"
#include "XmlTestThing.h"

namespace
{
// A stream that takes a number of bytes, then refuses every write.
class RefusingStream final : public HuxObject<IXStream, HUX::OnStackNoRefCnt>
{
public:
    explicit RefusingStream(uint32_t room) : m_room(room) {}
    HRESULT Read(void*, uint32_t, uint32_t*) override { return E_NOTIMPL; }
    HRESULT Write(const void*, uint32_t count, uint32_t* written) override
    {
        // Zeroed before the check, so a refused write reports that nothing was taken.
        if (written != nullptr)
            *written = 0;
        // A write is taken whole or not at all. With room for 40 bytes, a write of 30 leaves 10,
        // and a following one of 11 is refused without taking any of it.
        if (count > m_room)
            return E_OUTOFMEMORY;
        m_room -= count;
        if (written != nullptr)
            *written = count;
        return S_OK;
    }
    HRESULT Seek(int32_t, int32_t, uint32_t*) override { return S_OK; }
    HRESULT SetSize(uint32_t) override { return S_OK; }
    HRESULT Stat(XStreamStat*) override { return S_OK; }
    HUX_BEGIN_INTERFACE_TABLE(RefusingStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_END_INTERFACE_TABLE()

private:
    uint32_t m_room;
};

// The status of the write isn't returned, since WriteXml gets a null pointer for it; a caller sees
// a failure only through the text.
std::string Scripted(std::function<void(IXObjectOutputStream*)> write, bool skipDefaults = true)
{
    HuxPtr<XmlScriptedThing> thing(XmlScriptedThing::Create());
    thing->onWrite = std::move(write);
    return WriteXml(thing, nullptr, skipDefaults);
}

// The value lines of a one-object document.
std::string BodyOf(const std::string& document)
{
    // Depends on the object being the first in the document and so having id-0, and on the
    // writer's exact indentation. If either mark isn't found, the fixed answer "<no object>" makes
    // the comparison fail readably.
    const std::string open = "<XmlScriptedThing id='id-0'>\n";
    const size_t start = document.find(open);
    const size_t end = document.find("    </XmlScriptedThing>");
    if (start == std::string::npos || end == std::string::npos)
        return "<no object>";
    return document.substr(start + open.size(), end - start - open.size());
}
} // namespace

TEST(XXmlObjectOut, WritesASmallGraphExactly)
{
    HuxPtr<XmlTestThing> root(XmlTestThing::Create());
    HuxPtr<XmlTestThing> second(XmlTestThing::Create());
    root->text = "hi";
    root->next = second;
    second->data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    HRESULT status = E_FAIL;
    // Ids are given in the order objects are met, root first. Fields left at their defaults are
    // absent, but the position, the data block and a null reference are written regardless. A data
    // block starts with its length, encoded separately from the bytes, so even the empty one has
    // text.
    EXPECT_EQ(WriteXml(root, &status), "<?xml version='1.0' ?>\n"
                                       "<huxArchive>\n"
                                       "  <huxObjects>\n"
                                       "    <XmlTestThing id='id-0'>\n"
                                       "      <Text>hi</Text>\n"
                                       "      <Position x='0' y='0' z='0' />\n"
                                       "      <Data><![CDATA[\n"
                                       "AAAAAA==]]>\n"
                                       "      </Data>\n"
                                       "      <Next href='id-1'/>\n"
                                       "    </XmlTestThing>\n"
                                       "    <XmlTestThing id='id-1'>\n"
                                       "      <Position x='0' y='0' z='0' />\n"
                                       "      <Data><![CDATA[\n"
                                       "CgAAAA==AQIDBAUGBwgJCg==]]>\n"
                                       "      </Data>\n"
                                       "      <Next href='Null'/>\n"
                                       "    </XmlTestThing>\n"
                                       "  </huxObjects>\n"
                                       "</huxArchive>\n");
    EXPECT_EQ(status, S_OK);
}

TEST(XXmlObjectOut, WritesEveryValueKindInItsTextForm)
{
    HuxPtr<XmlTestThing> thing(XmlTestThing::Create());
    // The filled-in values lie where a wrong type would show: 4000000000 is beyond a signed 32-bit
    // integer and 18000000000000000000 beyond a signed 64-bit one, so printing either as signed
    // would give a negative number.
    thing->FillAll(0);
    const std::string text = WriteXml(thing);
    const char* const lines[] = {
        "      <Flag>true</Flag>\n",
        "      <I8>-100</I8>\n",
        "      <U8>200</U8>\n",
        "      <I16>-30000</I16>\n",
        "      <U16>60000</U16>\n",
        "      <I32>-2000000000</I32>\n",
        "      <U32>4000000000</U32>\n",
        "      <I64>-9000000000000000000</I64>\n",
        "      <U64>18000000000000000000</U64>\n",
        "      <F32>0.5</F32>\n",
        "      <F64>-2.25</F64>\n",
        "      <Text>a &amp; b &lt; c &gt; d \"q\" 'p' 0</Text>\n",
        "      <Guid>{DEADBEEF-ABCD-0123-4567-89ABCDEF0123}</Guid>\n",
        "      <Shape>Star</Shape>\n",
        "      <Position x='1.5' y='-2' z='3.25' />\n",
        "      <Numbers>1</Numbers>\n      <Numbers>-2</Numbers>\n      <Numbers>3</Numbers>\n",
        "      <Names>first</Names>\n      <Names>second</Names>\n",
    };
    // Each expected line includes its indentation and line break, so a match covers the entire
    // line and not part of a longer value. The order of the lines isn't checked here.
    for (const char* line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

TEST(XXmlObjectOut, DefaultsAreLeftOutUnlessSkippingIsOff)
{
    const auto write = [](IXObjectOutputStream* s)
    {
        // The last argument, 1, marks the value as a default. With skipping on, the call answers
        // S_FALSE and writes nothing; with skipping off, the same call below writes the element
        // and answers S_OK.
        EXPECT_EQ(s->WriteBool(false, "Flag", 1), S_FALSE);
        EXPECT_EQ(s->WriteUint64(0, "Big", 1), S_FALSE);
        EXPECT_EQ(s->WriteUint64(7, "Wide", 0), S_OK);
        // An array is written as one element per item, so an empty one leaves no trace and the
        // body holds only "Wide".
        s->WriteInt32s(nullptr, 0, "None");
    };
    EXPECT_EQ(BodyOf(Scripted(write)), "      <Wide>7</Wide>\n");

    const auto writeAll = [](IXObjectOutputStream* s)
    {
        EXPECT_EQ(s->WriteBool(false, "Flag", 1), S_OK);
        s->WriteUint64(0, "Big", 1);
    };
    EXPECT_EQ(BodyOf(Scripted(writeAll, false)), "      <Flag>false</Flag>\n      <Big>0</Big>\n");
}

TEST(XXmlObjectOut, FormsNumbersEnumsAndEscapes)
{
    static const char* const kOne[] = {"kOnlyName", nullptr};
    // The lists end with a null pointer. What is dropped from a name is the prefix all entries
    // share: "k_NumStripMethods" has only the "k" in common with the others, so "kStripStandard"
    // becomes "StripStandard" and not "Standard". A sole name, as in kOne, is kept whole.
    static const char* const kStrip[] = {"kStripStandard", "kStripTGStripper", "k_NumStripMethods", nullptr};
    const auto write = [](IXObjectOutputStream* s)
    {
        s->WriteFloat32(1.23456789f, "F", 0);
        s->WriteEnum(0, kOne, "One", 0);
        s->WriteEnum(0, kStrip, "Strip", 0);
        // 7 lies past the three names, so the number itself is written.
        s->WriteEnum(7, kStrip, "Outside", 0);
        // XML parsers turn a carriage return and line feed pair into a single line feed, so the
        // carriage return has to be written as a character reference to survive reading. The line
        // feed can stay as it is.
        s->WriteString(XString("x\r\ny"), "Lines", 0);
        s->BeginElement("G");
        // Inside an element opened by BeginElement a value becomes an attribute. Quotes have to be
        // escaped there, while in element text they are left plain.
        s->WriteString(XString("a'b\"c<&"), "v", 0);
        s->EndElement();
    };
    EXPECT_EQ(BodyOf(Scripted(write)), "      <F>1.2345679</F>\n"
                                       "      <One>kOnlyName</One>\n"
                                       "      <Strip>StripStandard</Strip>\n"
                                       "      <Outside>7</Outside>\n"
                                       "      <Lines>x&#13;\ny</Lines>\n"
                                       "      <G v='a&apos;b&quot;c&lt;&amp;' />\n");
}

TEST(XXmlObjectOut, WritesFloatsWithTheDigitsTheyNeedToReadBack)
{
    struct Case
    {
        float f32;
        double f64;
        const char* text32;
        const char* text64;
    };
    // Six significant digits are used when they read back to the same value, and more only when
    // they don't. -16777215 would turn into -1.67772e+07 with six digits, so all eight are
    // written. The smallest denormals need no more than six, although their exact decimal
    // expansions are very long.
    const Case cases[] = {
        {0.5f, 0.5, "0.5", "0.5"}, // what six digits hold is written as before
        {0.1f, 0.1, "0.1", "0.1"},
        {100000.0f, 1e-5, "100000", "1e-05"},
        {1.23456789f, 1.0 / 3.0, "1.2345679", "0.3333333333333333"},
        {FLT_MIN, DBL_MIN, "1.1754944e-38", "2.2250738585072014e-308"}, // the empty box's corners
        {FLT_MAX, DBL_MAX, "3.4028235e+38", "1.7976931348623157e+308"},
        {-16777215.0f, 4503599627370497.0, "-16777215", "4503599627370497"},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<double>::denorm_min(), "1.4013e-45",
         "4.94066e-324"},
    };
    for (const Case& c : cases)
    {
        const auto write = [&](IXObjectOutputStream* s)
        {
            s->WriteFloat32(c.f32, "F", 0);
            s->WriteFloat64(c.f64, "D", 0);
        };
        EXPECT_EQ(BodyOf(Scripted(write)),
                  std::string("      <F>") + c.text32 + "</F>\n      <D>" + c.text64 + "</D>\n");

        // And back, bit for bit.
        HuxPtr<XmlTestThing> thing(XmlTestThing::Create());
        // The scripted object above only shows the text; an XmlTestThing is needed to read the two
        // values back.
        thing->f32 = c.f32;
        thing->f64 = c.f64;
        HuxPtr<IXSerializable> read;
        ASSERT_EQ(ReadXml(WriteXml(thing), read), S_OK);
        auto* back = static_cast<XmlTestThing*>(read.Get());
        // Comparing bytes is stricter than ==, which would take 0 and -0 as equal.
        EXPECT_EQ(std::memcmp(&back->f32, &c.f32, sizeof(float)), 0) << c.text32;
        EXPECT_EQ(std::memcmp(&back->f64, &c.f64, sizeof(double)), 0) << c.text64;
    }
}

TEST(XXmlObjectOut, EveryFloatOfASpreadOfBitPatternsReadsBackExactly)
{
    HuxPtr<XmlTestThing> thing(XmlTestThing::Create());
    uint32_t bits = 0x3F800001u;
    for (int i = 0; i < 500; ++i)
    {
        // Unsigned arithmetic wraps at 32 bits, so the walk yields the same 500 patterns on each
        // run and a failure can be repeated from the printed bits.
        bits = bits * 1664525u + 1013904223u; // a fixed walk over the patterns
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        // Infinities and NaNs are passed over, and so are zeros of either sign, since -0 also
        // compares equal to 0.
        if (!std::isfinite(value) || value == 0.0f)
            continue;
        // Stored in the position, so the value travels as the attribute x and not as element text
        // like the F and D values in the previous test.
        thing->position[0] = value;
        HuxPtr<IXSerializable> read;
        ASSERT_EQ(ReadXml(WriteXml(thing), read), S_OK);
        const float back = static_cast<XmlTestThing*>(read.Get())->position[0];
        ASSERT_EQ(std::memcmp(&back, &value, sizeof(float)), 0) << std::hex << bits;
    }
}

TEST(XXmlObjectOut, SplitsDataBlocksIntoLinesOfEightyCharacters)
{
    HuxPtr<XmlTestThing> thing(XmlTestThing::Create());
    thing->data.assign(100, 0xAB);
    const std::string text = WriteXml(thing);
    const size_t open = text.find("<![CDATA[\n");
    const size_t close = text.find("]]>\n");
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    // The opening mark is ten characters long with its line break, so the block starts right after
    // it and ends just before the closing mark.
    const std::string block = text.substr(open + 10, close - open - 10);
    // 8 characters of length and 136 of bytes: one full line, then 64.
    ASSERT_EQ(block.size(), 144u + 1u);
    EXPECT_EQ(block.find('\n'), 80u);
    // The block opens with the length 100 stored as four bytes, which Base64 turns into eight
    // characters with padding.
    EXPECT_EQ(block.substr(0, 8), "ZAAAAA==");
}

TEST(XXmlObjectOut, WritesLongValuesWhole)
{
    // The ampersand sits behind 20000 plain characters, so a value that is cut short, or escaped
    // only in its first part, would differ from the expected text.
    std::string longText(20000, 'w');
    longText += "&end";
    const auto write = [&](IXObjectOutputStream* s) { s->WriteString(XString(longText.c_str()), "Long", 0); };
    std::string expected = "      <Long>" + std::string(20000, 'w') + "&amp;end</Long>\n";
    EXPECT_EQ(BodyOf(Scripted(write)), expected);
}

TEST(XXmlObjectOut, ReportsAStreamThatRefusesWrites)
{
    HuxPtr<XmlTestThing> thing(XmlTestThing::Create());
    thing->FillAll(1);
    // With no room the first write that carries bytes is refused; the larger sizes leave space for
    // part of the document at most. In each case the stream's own status has to come out of
    // WriteObject, not a general E_FAIL.
    for (uint32_t room : {0u, 40u, 300u})
    {
        RefusingStream stream(room);
        HuxPtr<XXmlObjectOut> writer(XXmlObjectOut::Create());
        writer->SetStream(&stream);
        EXPECT_EQ(writer->WriteObject(thing, nullptr), E_OUTOFMEMORY) << room;
    }
    // A fresh writer, because the ones in the loop had been given a stream.
    HuxPtr<XXmlObjectOut> writer(XXmlObjectOut::Create());
    EXPECT_EQ(writer->WriteObject(thing, nullptr), E_FAIL); // no stream at all
}

TEST(XXmlObjectOut, RefusesANewStreamWhileWriting)
{
    HuxPtr<XMemoryStream> other(XMemoryStream::Create());
    HRESULT during = S_OK;
    // The script runs while the document is being written, so SetStream is called in mid-write. It
    // is refused, the document still reaches its closing tag in the first stream, and the other
    // stream stays empty.
    const std::string text = Scripted([&](IXObjectOutputStream* s) { during = s->SetStream(other); });
    EXPECT_EQ(during, E_FAIL);
    EXPECT_NE(text.find("</huxArchive>"), std::string::npos);
    EXPECT_EQ(other->GetSize(), 0u);
}

namespace
{
// Offers an object's text as its id. The cast is unchecked, so this works only for graphs made up
// entirely of XmlTestThing.
class NameTags final : public IXXmlTagSource
{
public:
    void GetTag(IXSerializable* object, const char*, XString& tag) override
    {
        tag = static_cast<XmlTestThing*>(object)->text;
    }
};
} // namespace

TEST(XXmlObjectOut, TaggingNamesObjectsWhenItsIdsAreFree)
{
    HuxPtr<XmlTestThing> root(XmlTestThing::Create());
    HuxPtr<XmlTestThing> a(XmlTestThing::Create());
    HuxPtr<XmlTestThing> b(XmlTestThing::Create());
    root->text = "root";
    a->text = "root"; // taken by the root
    b->text = "Null"; // taken by the null record
    // The root gets its wish, while both children fall back to numbered ids. Numbering starts at
    // id-0 for the first child, so a tagged object doesn't use up a number.
    root->children = {a, b};

    NameTags tags;
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    HuxPtr<XXmlObjectOut> writer(XXmlObjectOut::Create());
    writer->SetStream(stream);
    writer->SetTagSource(&tags);
    // Tagging needs both this switch and the writer's tag source. The switch is global, so it goes
    // off again straight after the write; otherwise later tests would run with tagging on.
    XXmlSetTaggingEnabled(true);
    writer->WriteObject(root, nullptr);
    XXmlSetTaggingEnabled(false);
    const std::string text = TextOf(stream);
    EXPECT_NE(text.find("<XmlTestThing id='root'>"), std::string::npos) << text;
    EXPECT_NE(text.find("<XmlTestThing id='id-0'>"), std::string::npos);
    EXPECT_NE(text.find("<XmlTestThing id='id-1'>"), std::string::npos);
    EXPECT_NE(text.find("<Children href='id-0'/>\n      <Children href='id-1'/>"), std::string::npos);
}

TEST(XXmlObjectOut, TaggingFollowsTheEngineSetting)
{
    // The key is matched without regard to case, and "2" counts as on just as "0" counts as off. A
    // table ends with a pair of null pointers; one without the key, or no table at all, reads as
    // off.
    const EngineSetting on[] = {{"xxml.taggingenabled", "2"}, {nullptr, nullptr}};
    const EngineSetting off[] = {{"XXml.TaggingEnabled", "0"}, {nullptr, nullptr}};
    const EngineSetting other[] = {{"HUX.FileBuffering", "1"}, {nullptr, nullptr}};
    EXPECT_TRUE(XXmlReadTaggingSetting(on));
    EXPECT_FALSE(XXmlReadTaggingSetting(off));
    EXPECT_FALSE(XXmlReadTaggingSetting(other));
    EXPECT_FALSE(XXmlReadTaggingSetting(nullptr));
    // The engine's own table does not carry the key: the start pass left tagging off.
    EXPECT_EQ(g_XXmlModule.started, 1);
    EXPECT_FALSE(XXmlIsTaggingEnabled());
}

TEST(XXmlObjectOut, IsCreatedByClassIdAsAnObjectOutputStream)
{
    IXObjectOutputStream* stream = nullptr;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XXmlObjectOut, &IID_IXObjectOutputStream,
                                                     reinterpret_cast<void**>(&stream)),
              S_OK);
    // The way down from the interface to the class goes through IXXmlObjectOutputStream, the
    // interface lying between the two.
    EXPECT_EQ(static_cast<XXmlObjectOut*>(static_cast<IXXmlObjectOutputStream*>(stream))->GetClass(),
              XXmlObjectOut::GetStaticClass());
    // The pointer is raw, so the reference received on creation has to be given back by hand.
    stream->Release();
}

// The text descriptor on the tests' own font: the character map built from the font and its
// fall-backs, measuring with kerning, counting what fits, the render options on every page,
// and the stream with its colours and a character count the stream cannot back.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/text/TextTestFont.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSClassKind.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
using namespace TextTest;

// Comparing bit patterns makes equality exact: no tolerance hides a rounding step, and 0.0 and
// -0.0 count as different although they compare equal as floats.
uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// Walks the shader's attribute list and returns the first one XSCast accepts as T, or null when
// there is none. A font page is passed in directly, as it is itself a shader instance with its own
// list.
template <class T> T* AttributeOf(XPsShaderInstance* shader)
{
    for (uint32_t i = 0; i < shader->m_shaderAttributes.GetCount(); ++i)
        if (T* found = XSCast<T>(shader->m_shaderAttributes.GetElementsAs<IXSerializable*>()[i]))
            return found;
    return nullptr;
}

TEST(XTextDescriptor, BuildsItsCharacterMapFromTheFont)
{
    // The font lists eight glyphs but slot 0 is no character, so seven remain. It lists them as A,
    // V, ?, space and so on; strictly rising codes show that the map is sorted and holds no code
    // twice.
    HuxPtr<XTextDescriptor> text = MakeText("Body");
    ASSERT_EQ(text->GetNumChars(), 7u);
    const std::vector<XTextCharEntry>& entries = text->GetCharacterMap().GetEntries();
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(entries[i - 1].unicode, entries[i].unicode);
    const XTextCharEntry* w = text->GetCharacterMap().Find('W');
    ASSERT_NE(w, nullptr);
    // mappedVal is the glyph number and index the place in the font's list: W is glyph 256, the
    // first of page 1, and stands at place 7.
    EXPECT_EQ(w->mappedVal, kGlyphW);
    EXPECT_EQ(w->index, 7u);
    EXPECT_EQ(text->GlyphOf(0x20AC), kGlyphEuro);
    // 'Z' is not in the font, so it takes the glyph of '?', which is 3.
    EXPECT_EQ(text->GlyphOf('Z'), kGlyphQuestion);
    EXPECT_EQ(text->GetTypeName(), std::string("Text"));
    EXPECT_EQ(text->GetResourceType(), 4u);
}

TEST(XTextDescriptor, AFontWithoutQuestionMarkShowsGlyphZero)
{
    HuxPtr<XTextDescriptor> text = MakeText("Body");
    XPsMultiTexFont* font = text->GetTextFont();
    // The list is swapped under a descriptor whose map is already built, so BuildCharacterMap has
    // to replace the seven old entries. With '?' gone the fall-back itself has no entry, and glyph
    // 0 is the last resort.
    Fill<uint16_t>(font->m_characterMap, {0, kGlyphA, kGlyphV});
    ASSERT_EQ(text->BuildCharacterMap(), S_OK);
    EXPECT_EQ(text->GetNumChars(), 2u);
    EXPECT_EQ(text->GlyphOf('?'), 0u);
    EXPECT_EQ(text->GlyphOf('V'), kGlyphV);
}

TEST(XTextDescriptor, AnEmptyFontListGivesAnEmptyMap)
{
    HuxPtr<XTextDescriptor> text = MakeText("Body");
    XPsMultiTexFont* font = text->GetTextFont();
    // Two lists leave no characters: one without entries and one with just slot 0. Building
    // succeeds for both, and a lookup then ends at glyph 0.
    for (const std::vector<uint16_t>& list : {std::vector<uint16_t>{}, std::vector<uint16_t>{0}})
    {
        Fill<uint16_t>(font->m_characterMap, list);
        ASSERT_EQ(text->BuildCharacterMap(), S_OK);
        EXPECT_EQ(text->GetNumChars(), 0u) << list.size() << " entries";
        EXPECT_EQ(text->GlyphOf('A'), 0u);
    }
}

TEST(XTextDescriptor, AGlyphOnNoPageIsLeftOutOfTheMap)
{
    HuxPtr<XTextDescriptor> text = MakeText("Body");
    // A glyph number carries its page in the high byte and its slot in the low one, as W's 256 is
    // page 1, slot 0. 0x0509 names page 5, which the font lacks; 0x0150 names slot 0x50 of page 1,
    // which holds a single glyph.
    Fill<uint16_t>(text->GetTextFont()->m_characterMap, {0, kGlyphA, 0x0509, 0x0150, kGlyphV});
    ASSERT_EQ(text->BuildCharacterMap(), S_OK);
    EXPECT_EQ(text->GetNumChars(), 2u);
    // The index still counts places in the font's list, so V keeps 4 although it is the second
    // entry of the map.
    EXPECT_EQ(text->GetCharacterMap().Find('V')->index, 4u);
}

TEST(XTextDescriptor, MeasuresWithTheKerningOfEachPair)
{
    HuxPtr<XTextDescriptor> text = MakeText("Body");
    // A then V: 0.5 + 0.75, pulled together by 64 / 256.
    EXPECT_EQ(Bits(text->MeasureText("AV", nullptr)), Bits(1.0f));
    // Kerning depends on the order: the record is for A then V, so V then A keeps the full 0.75 +
    // 0.5.
    EXPECT_EQ(Bits(text->MeasureText("VA", nullptr)), Bits(1.25f));
    const char* av = "AVW";
    // The end pointer is exclusive, so W is left out here; a null end measures up to the
    // terminator.
    EXPECT_EQ(Bits(text->MeasureText(av, av + 2)), Bits(1.0f));
    EXPECT_EQ(Bits(text->MeasureWideText(u"AVW", nullptr)), Bits(2.0f));
    // Missing characters measure as '?'.
    EXPECT_EQ(Bits(text->MeasureText("ZZ", nullptr)), Bits(1.0f));
    // Three bytes decode to one euro sign, whose advance is 1.0.
    EXPECT_EQ(Bits(text->MeasureText("\xE2\x82\xAC", nullptr)), Bits(1.0f));

    // A pull of a whole unit, as the font stores it: one unit less than the two advances.
    Fill<uint16_t>(text->GetTextFont()->m_kerning, {kGlyphA, kGlyphV, static_cast<uint16_t>(-256)});
    // 0.5 + 0.75 - 256 / 256. The kerning list is exchanged without building the map again, and
    // the next measurement already has to use it.
    EXPECT_EQ(Bits(text->MeasureText("AV", nullptr)), Bits(0.25f));
    // Of two records of one pair the first counts.
    Fill<uint16_t>(text->GetTextFont()->m_kerning, {kGlyphV, kGlyphA, 128, kGlyphA, kGlyphV,
                                                    static_cast<uint16_t>(-128), kGlyphA, kGlyphV, 512});
    // The first A-V record takes away 128 / 256, so 1.25 becomes 0.75; the later 512 would have
    // added two units.
    EXPECT_EQ(Bits(text->MeasureText("AV", nullptr)), Bits(0.75f));
    // A positive amount pushes the pair apart: 1.25 + 128 / 256.
    EXPECT_EQ(Bits(text->MeasureText("VA", nullptr)), Bits(1.75f));
}

// One row of the fitting table. The expected count is given in characters and in bytes, which
// differ once a character takes more than one byte.
struct FitCase
{
    const char* label;
    const char* text;
    float width;
    uint32_t chars;
    uint32_t bytes;
};

class TextFitting : public ::testing::TestWithParam<FitCase>
{
};

// Glyphs are 0.25 wide against a reference height of 2: at size 8 each takes 1 unit.
TEST_P(TextFitting, StopsBeforeTheFirstCharacterPastTheWidth)
{
    const FitCase& c = GetParam();
    HuxPtr<XTextDescriptor> text = MakeText("Body");
    // Both calls get the same text, width and size, so the byte count has to end exactly behind
    // the last character that fits.
    EXPECT_EQ(text->CountFittingChars(c.text, c.width, 8.0f), c.chars);
    EXPECT_EQ(text->CountFittingBytes(c.text, c.width, 8.0f), c.bytes);
}

// A glyph that ends exactly at the width still fits, so 3.0 holds three, while 2.5 holds two
// because the third would end at 3. In the accent row two characters fit but fill three bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFitting,
    ::testing::Values(FitCase{"allFit", "AVA", 3.0f, 3, 3}, FitCase{"lastDoesNot", "AVA", 2.5f, 2, 2},
                      FitCase{"belowTheFirst", "AVA", 0.5f, 0, 0}, FitCase{"empty", "", 10.0f, 0, 0},
                      FitCase{"accentTakesTwoBytes", "A\xC3\xA9V", 2.0f, 2, 3},
                      FitCase{"noKerning", "AVAV", 4.0f, 4, 4}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.label); });

TEST(XTextDescriptor, CountsWideCharactersToo)
{
    HuxPtr<XTextDescriptor> text = MakeText("Body");
    // At 1 unit each, 2.5 holds two of the four glyphs.
    EXPECT_EQ(text->CountFittingWideChars(u"AVAV", 2.5f, 8.0f), 2u);
    EXPECT_EQ(text->CountFittingWideChars(u"", 2.5f, 8.0f), 0u);
    // A font whose reference glyph has no height measures nothing.
    Fill<XVector2f>(text->GetTextFont()->GetPage(0)->m_glyphSizes, {{0.5f, 0.0f}});
    // The scale is the size over that height, so a height of zero leaves no usable scale and even
    // a width of 100 takes no character.
    EXPECT_EQ(text->CountFittingChars("AV", 100.0f, 8.0f), 0u);
}

TEST(XTextDescriptor, PutsTheRenderOptionsOnEveryPage)
{
    HuxPtr<XTextDescriptor> text = MakeText("Body");
    ASSERT_EQ(text->SetDepthWrite(true), S_OK);
    ASSERT_EQ(text->SetDepthTest(true), S_OK);
    ASSERT_EQ(text->SetAdditiveBlend(true), S_OK);
    // The flags started at 0. At the end of the test 0x0001 is left with only depth writing on, so
    // the other two options own the 0x0012.
    EXPECT_EQ(text->GetFlags(), 0x0013u);
    // Each page is a shader of its own, so the setters have to reach both; a page left out would
    // draw its glyphs with other depth and blend states.
    for (uint32_t i = 0; i < 2; ++i)
    {
        XPsMultiTexFontPage* page = text->GetTextFont()->GetPage(i);
        EXPECT_TRUE(AttributeOf<XZBufferWriteEnable>(page)->GetEnable());
        EXPECT_EQ(AttributeOf<XDepthTest>(page)->GetCompareFunction(), uint32_t(kCompareFunctionLessEqual));
        EXPECT_EQ(AttributeOf<XBlendModeGL>(page)->GetDestFactor(), uint32_t(kBlendFactorOne));
    }
    text->SetAdditiveBlend(false);
    text->SetDepthTest(false);
    XPsMultiTexFontPage* page = text->GetTextFont()->GetPage(1);
    // Switching an option off rewrites its attribute and does not remove it: three remain, one per
    // option. The blend goes back to one minus source alpha, and the depth comparison to Always.
    EXPECT_EQ(page->m_shaderAttributes.GetCount(), 3u);
    EXPECT_EQ(AttributeOf<XBlendModeGL>(page)->GetDestFactor(), uint32_t(kBlendFactorOneMinusSrcAlpha));
    EXPECT_EQ(AttributeOf<XDepthTest>(page)->GetCompareFunction(), uint32_t(kCompareFunctionAlways));
    EXPECT_EQ(text->GetFlags(), 0x0001u);
}

TEST(XTextDescriptor, WritesItsPartWithColoursMostSignificantFirst)
{
    HuxPtr<XTextDescriptor> text = MakeText("Body", 4, 0x0200);
    // Four different channel values make a swap of bytes visible in the packed colour.
    text->SetColours({1, 2, 3, 4}, {0, 0, 0, 255});
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(text->Write(&out), S_OK);
    std::vector<std::string> expected = {
        "WriteUint32(BaseDescVersion)", "WriteString(ResourceId)",      "WriteUint8(SectionId)",
        "WriteUint64(CreationTime)",    "WriteUint32(TextDescVersion)", "WriteObject(TextGroup)",
        "WriteObject(TextShape)",       "WriteObject(TextFont)",        "WriteUint32(NumChars)",
        "WriteInt8(SceneIndex)",        "WriteUint16(Flags)",           "WriteFloat32(ShadowX)",
        "WriteFloat32(ShadowY)",        "WriteBool(CloneShaders)",      "WriteUint32(ForegroundColour)",
        "WriteUint32(BackgroundColour)"};
    // The map follows the header as one record per character, seven here, each of three 16-bit
    // values.
    for (uint32_t i = 0; i < 7; ++i)
        for (const char* field : {"WriteUint16(Index)", "WriteUint16(MappedVal)", "WriteUint16(Unicode)"})
            expected.push_back(field);
    EXPECT_EQ(out.calls, expected);
    // Base 4 + 1 + 8, version 4, count 4, scene 1, flags 2, shadow 8, clone 1: the foreground next.
    uint32_t foreground = 0;
    // The offset sums to 33. The resource id and the three objects add nothing to it, so they take
    // up none of these bytes. A field added ahead of the colours moves it.
    std::memcpy(&foreground, out.bytes.data() + 4 + 1 + 8 + 4 + 4 + 1 + 2 + 8 + 1, 4);
    // Red, 1, lands in the top byte and alpha, 4, in the lowest.
    EXPECT_EQ(foreground, 0x01020304u);
    // Byte 21 is the scene index, a signed byte: MakeText sets no scene, and that is written as
    // -1.
    EXPECT_EQ(static_cast<int8_t>(out.bytes[4 + 1 + 8 + 4 + 4]), -1);

    HuxTest::RecordingObjectInputStream in(out);
    HuxPtr<XTextDescriptor> copy;
    copy.Attach(XBaseResourceDescriptor::New<XTextDescriptor>());
    ASSERT_EQ(copy->Read(&in), S_OK);
    // Ending exactly on the last byte shows that Read and Write agree on the width of the fields.
    EXPECT_EQ(in.position, in.bytes.size());
    const XColor4ub read = copy->GetForegroundColour();
    EXPECT_EQ(std::vector<uint8_t>({read.r, read.g, read.b, read.a}), std::vector<uint8_t>({1, 2, 3, 4}));
    EXPECT_EQ(copy->GetBackgroundColour().a, 255u);
    EXPECT_EQ(copy->GetFlags(), 0x0200u);
    EXPECT_EQ(Bits(copy->GetShadowY()), Bits(-0.0625f));
    EXPECT_EQ(copy->GetNumChars(), 7u);
    EXPECT_EQ(copy->GlyphOf('W'), kGlyphW);
    // The recording stream hands objects back as the same pointers, so the copy shares the font
    // with the original.
    EXPECT_EQ(copy->GetTextFont(), text->GetTextFont());
}

TEST(XTextDescriptor, ACharacterCountBeyondTheStreamStopsAtItsEnd)
{
    HuxPtr<XTextDescriptor> text = MakeText("Body");
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(text->Write(&out), S_OK);
    // The count claims four thousand million characters; seven follow.
    const uint32_t claimed = 0xFFFFFFFFu;
    // The count stands at byte 17, after the 13 bytes of the base part and the 4 of the text
    // version.
    std::memcpy(out.bytes.data() + 4 + 1 + 8 + 4, &claimed, 4);
    HuxTest::RecordingObjectInputStream in(out);
    HuxPtr<XTextDescriptor> copy;
    copy.Attach(XBaseResourceDescriptor::New<XTextDescriptor>());
    // The read fails once the bytes run out, yet the seven records read before that stay in the
    // map and answer lookups.
    EXPECT_TRUE(FAILED(copy->Read(&in)));
    EXPECT_EQ(copy->GetNumChars(), 7u);
    EXPECT_EQ(copy->GlyphOf('V'), kGlyphV);
}

TEST(XTextDescriptor, APrototypeHandsOnItsFlagsAndTheGraphIsFoundAgain)
{
    HuxPtr<XTextDescriptor> prototype = MakeText("Old", 0, 0x0410);
    HuxPtr<XTextDescriptor> replacement = MakeText("New");
    IXSerializable* group = replacement->GetTextGroup();
    IXSerializable* shape = XSCast<XGroup>(group)->GetChild(0);
    // Shape and font are taken out, so LoadFrom has only the group to go by: the shape is the
    // group's first child and the font is that shape's shader.
    replacement->SetTextGraph(group, nullptr, nullptr);
    ASSERT_EQ(replacement->LoadFrom(prototype), S_OK);
    EXPECT_EQ(replacement->IsLoaded(), 1u);
    EXPECT_EQ(replacement->GetFlags(), 0x0410u);
    EXPECT_EQ(static_cast<IXSerializable*>(replacement->GetTextShape()), shape);
    EXPECT_EQ(static_cast<IXSerializable*>(replacement->GetTextFont()),
              XSCast<XShape>(shape)->m_shader.Get());
    // Plain Load answers E_FAIL; it was LoadFrom that loaded the descriptor. Unload then drops the
    // font pointer, and Initialise fails after it.
    EXPECT_EQ(replacement->Load(), E_FAIL);
    EXPECT_EQ(replacement->Unload(), S_OK);
    EXPECT_EQ(replacement->GetTextFont(), nullptr);
    EXPECT_EQ(replacement->Initialise(), E_FAIL);
    HuxPtr<XrmTest::TestDescriptor> other = XrmTest::TestDescriptor::Make("Other", 0, 4);
    // A descriptor of another class is refused as a prototype.
    EXPECT_EQ(replacement->LoadFrom(other), E_FAIL);
}

TEST(XTextDescriptor, TheLastOneReleasesTheSharedStates)
{
    // Pool records keep their last descriptor until the pool is built again.
    XGraphicalResourceManager* manager = XGraphicalResourceManager::GetInstance();
    // Going to 0 and back to 500 builds the pool again, so records used by earlier tests give up
    // their descriptors. Without this the live count below could be more than 1.
    ASSERT_EQ(manager->SetInstanceLimit(kResourceType_Text, 0), S_OK);
    ASSERT_EQ(manager->SetInstanceLimit(kResourceType_Text, 500), S_OK);
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    HuxClass* blends = XBlendModeGL::GetStaticClass();
    HuxPtr<XTextDescriptor> text = MakeText("Only");
    ASSERT_EQ(XTextDescriptor::GetLiveCount(), 1u);
    // Others may hold blend modes too, so the test compares the count before and after: exactly
    // two go with the last descriptor.
    const uint32_t with = blends->GetLiveCount();
    text.Reset();
    EXPECT_EQ(blends->GetLiveCount(), with - 2);
}

TEST(XTextKerning, TheTableAnswersAsTheWalk)
{
    // 300 records over 20 glyphs, so pairs repeat with other amounts and the table fills.
    std::vector<uint16_t> records;
    // A fixed start value gives the same records on every run, and the unsigned arithmetic wraps
    // by definition. The shifts yield two glyph numbers below 20 and an amount of at most 12 bits.
    uint32_t state = 54;
    for (int i = 0; i < 300; ++i)
    {
        state = state * 1103515245u + 12345u;
        records.insert(records.end(),
                       {static_cast<uint16_t>((state >> 8) % 20), static_cast<uint16_t>((state >> 16) % 20),
                        static_cast<uint16_t>(state >> 20)});
    }
    XTextKerning table;
    // The count is in records, 300, not in the 900 values of the vector.
    table.Build(records.data(), 300);
    // Glyph 20 is in no record, so the loops also ask for pairs that cannot be found, and the
    // table has to agree with the walk there as well.
    for (uint16_t first = 0; first < 21; ++first)
        for (uint16_t second = 0; second < 21; ++second)
            ASSERT_EQ(table.Find(first, second), XTextKerning::FindLinear(records.data(), 300, first, second))
                << first << "," << second;
    // A repeated pair takes one entry, so the table ends up with fewer entries than there were
    // records.
    EXPECT_LT(table.GetCount(), 300u);
    XTextKerning empty;
    // A null list of zero records is valid input; a pair without a record has a kerning of 0.
    empty.Build(nullptr, 0);
    EXPECT_EQ(empty.Find(0, 0), 0);
}

TEST(XTextCharacterMap, FindsEveryEntryAndTheFirstOfTwo)
{
    XTextCharacterMap map;
    // The entries go in ordered by code, as BuildCharacterMap leaves them. Code 20 stands twice,
    // and the lookup has to settle on the first, glyph 2.
    map.GetEntries() = {{10, 1, 1}, {20, 2, 2}, {20, 3, 3}, {30, 4, 4}, {0xFFFF, 5, 5}};
    EXPECT_EQ(map.Find(10)->mappedVal, 1u);
    EXPECT_EQ(map.Find(20)->mappedVal, 2u);
    EXPECT_EQ(map.Find(30)->mappedVal, 4u);
    EXPECT_EQ(map.Find(0xFFFF)->mappedVal, 5u);
    // The absent codes lie before the first entry, between entries and past the last one.
    for (uint32_t missing : {0u, 9u, 11u, 25u, 31u, 0x10000u})
        EXPECT_EQ(map.Find(missing), nullptr) << missing;
    map.Clear();
    EXPECT_EQ(map.Find(10), nullptr);
    // Find reports a missing code as null, GlyphOf as glyph 0, here because the cleared map has no
    // '?' to fall back on either.
    EXPECT_EQ(map.GlyphOf(10), 0u);
}
} // namespace

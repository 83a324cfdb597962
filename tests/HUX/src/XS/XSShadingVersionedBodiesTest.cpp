// Geometry, skinning and shader bodies written by older class versions and read by today's
// classes through binary archives: fields added since keep their initial values, fields dropped
// since are read and discarded, and the fields after them (and the parent parts) still line up.
#include <gtest/gtest.h>

#include "XBase/XString.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/shaders/XMultiTexFont.h"
#include "XS/nodes/XNode.h"
#include "XS/shaders/XShader.h"
#include "XS/skinning/XSkin.h"
#include "XS/geometry/XSlGeoSet.h"
#include "XS/shaders/XSlProg.h"
#include "HUX/src/XS/XSOlderArchive.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Six different numbers, so the single corner value a test looks at (max.z is 3, min.y is -2)
// cannot be matched by a neighbour read from the wrong place.
constexpr XBoundBox kSomeBox = {{-1.0f, -2.0f, -3.0f}, {1.0f, 2.0f, 3.0f}};

// Takes no reference of its own. Callers may pass the pointer of a temporary Make result, because
// the temporary lives until the end of the statement that stores it in a field.
IXSerializable* AsSerializable(XContainer* container)
{
    return static_cast<IXSerializable*>(container);
}

// Sizes the array to the list and fills it in order: {3, 4} asks for two elements of two bytes
// each. The field itself is handed over, so the resize can put another array in it.
void SetUint16s(HuxArrayRef<HuxArray>& field, std::initializer_list<uint16_t> values)
{
    auto* out = static_cast<uint16_t*>(
        HuxArray::Resize(field.GetField(), static_cast<uint32_t>(values.size()), sizeof(uint16_t), 0));
    // A fatal assertion leaves only this helper; the calling test is marked failed but runs on
    // with the field unfilled.
    ASSERT_NE(out, nullptr);
    for (uint16_t value : values)
        *out++ = value;
}

// Copies the elements out so a whole array can be compared with a vector in one expectation. A
// count of zero gives an empty vector.
std::vector<uint16_t> Uint16s(const HuxArrayRef<HuxArray>& field)
{
    const uint16_t* at = field.GetElementsAs<uint16_t>();
    return std::vector<uint16_t>(at, at + field.GetCount());
}

TEST(XSShadingVersionedBodies, AShaderOfVersionOneIsNotDeferred)
{
    HuxPtr<XShader> old = Make<XShader>();
    old->m_flags = 0x00000004;
    old->m_name = "old shader";
    // The opposite of the value expected after reading, so a flag that slipped into the old body
    // would be noticed.
    old->m_isDeferredShader = true; // not stored by version 1

    HuxPtr<XShader> shader = OlderArchive(old).At(XShader::GetStaticClass(), 1).Read<XShader>();
    ASSERT_NE(shader.Get(), nullptr);
    EXPECT_EQ(shader->m_flags, 4u);
    // The same flags seen through the accessor: 4 has to decode as the cut-out kind.
    EXPECT_EQ(shader->GetTransparencyKind(), uint32_t(kXAlphaKind_CutOut));
    EXPECT_STREQ(static_cast<const char*>(shader->GetName()), "old shader");
    EXPECT_FALSE(shader->m_isDeferredShader);
}

// Version 1 stores the sets in the order coordinates, normals, colours, texture coordinates,
// weights. Only the first and fourth are filled here, which makes a shift in the references
// visible.
TEST(XSShadingVersionedBodies, AGeoSetOfVersionOneHasNoBinormalsOrTangents)
{
    HuxPtr<XGeoSet> old = Make<XGeoSet>();
    old->m_flags = 0x2;
    old->m_primitiveCount = 12;
    HuxPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
    old->m_coordSet = AsSerializable(coords.Get());
    old->m_texCoordSet = AsSerializable(Make<XCoord3fSet>().Get()); // any set; only its place matters
    old->m_binormalSet = AsSerializable(Make<XCoord3fSet>().Get()); // not stored by version 1
    old->m_tangentSet = AsSerializable(Make<XCoord3fSet>().Get());
    old->m_boundBox = kSomeBox;
    old->m_boundMode = kUpdateModeStatic;

    HuxPtr<XGeoSet> set = OlderArchive(old).At(XGeoSet::GetStaticClass(), 1).Read<XGeoSet>();
    ASSERT_NE(set.Get(), nullptr);
    EXPECT_EQ(set->m_flags, 0x2u);
    EXPECT_EQ(set->GetRenderBin(), 1u);
    EXPECT_EQ(set->m_primitiveCount, 12u);
    ASSERT_NE(set->m_coordSet.Get(), nullptr);
    EXPECT_EQ(set->m_coordSet->GetClass(), XCoord3fSet::GetStaticClass());
    // A reader that wrongly expected two more references after the normals would take the null
    // colour set and the texture set for them, leaving a tangent set and no texture set.
    EXPECT_EQ(set->m_normalSet.Get(), nullptr);
    EXPECT_EQ(set->m_binormalSet.Get(), nullptr);
    EXPECT_EQ(set->m_tangentSet.Get(), nullptr);
    EXPECT_EQ(set->m_colorSet.Get(), nullptr);
    EXPECT_NE(set->m_texCoordSet.Get(), nullptr);
    EXPECT_EQ(set->m_weightSet.Get(), nullptr);
    // The geometry part written after the set's fields lines up.
    EXPECT_EQ(set->m_boundBox.max.z, 3.0f);
    EXPECT_EQ(set->m_boundMode, uint32_t(kUpdateModeStatic));
}

// The strip lengths and the type get values that differ from their initial ones, so the checks
// below can tell an initial value from a stored one.
TEST(XSShadingVersionedBodies, AShadingLanguageGeoSetOfVersionOneHasNoStripsAndIndexedTriangles)
{
    HuxPtr<XSlGeoSet> old = Make<XSlGeoSet>();
    old->m_flags = 0x10;
    old->m_primitiveCount = 3;
    old->m_indexSet = AsSerializable(Make<XIndexSet>().Get());
    SetUint16s(old->m_stripLength, {3, 4}); // neither stored by version 1
    old->m_type = 2;
    old->m_boundBox = kSomeBox;

    HuxPtr<XSlGeoSet> set = OlderArchive(old).At(XSlGeoSet::GetStaticClass(), 1).Read<XSlGeoSet>();
    ASSERT_NE(set.Get(), nullptr);
    EXPECT_EQ(set->m_flags, 0x10u);
    EXPECT_EQ(set->m_primitiveCount, 3u);
    ASSERT_NE(set->m_indexSet.Get(), nullptr);
    EXPECT_EQ(set->m_indexSet->GetClass(), XIndexSet::GetStaticClass());
    // An array field that was not in the archive holds the shared empty array, not null, so it can
    // be used without a null check.
    EXPECT_TRUE(set->m_stripLength->IsSharedEmpty());
    EXPECT_EQ(set->m_type, uint32_t(kSlGeoType_IndexedTriagles));
    EXPECT_EQ(set->m_boundBox.min.y, -2.0f);
}

// The name belongs to a parent part, so it also shows that nothing was taken from the stream for
// the missing "Visible" field.
TEST(XSShadingVersionedBodies, ASkinOfVersionOneIsVisibleAndUnprocessed)
{
    HuxPtr<XSkin> old = Make<XSkin>();
    old->m_skeleton = AsSerializable(Make<XNode>().Get());
    old->m_visible = 0; // not stored by version 1
    old->m_name = "old skin";

    HuxPtr<XSkin> skin = OlderArchive(old).At(XSkin::GetStaticClass(), 1).Read<XSkin>();
    ASSERT_NE(skin.Get(), nullptr);
    ASSERT_NE(skin->m_skeleton.Get(), nullptr);
    EXPECT_EQ(skin->m_skeleton->GetClass(), XNode::GetStaticClass());
    EXPECT_EQ(skin->m_visible, 1u);
    // The frame mark is not part of the stored body, so a skin that has just been read must hold
    // the "no frame" value.
    EXPECT_EQ(skin->m_lastFrameProcessed, XSkin::kNoFrameProcessed);
    EXPECT_STREQ(static_cast<const char*>(skin->GetName()), "old skin");
}

// The counterpart of the version 1 case: zero differs from the initial value of 1, so getting zero
// back proves that today's body does store the visibility.
TEST(XSShadingVersionedBodies, ASkinReadAtTodaysVersionKeepsItsRuntimeFrameUnset)
{
    HuxPtr<XSkin> skin = Make<XSkin>();
    skin->m_visible = 0;
    skin->m_lastFrameProcessed = 42; // never stored

    HuxPtr<XSkin> read = RoundTrip<XSkin>(skin);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_visible, 0u);
    EXPECT_EQ(read->m_lastFrameProcessed, XSkin::kNoFrameProcessed);
}

// The dropped table sits in front of the character map, so every later field depends on its being
// read to its full length. Its four elements against the map's two make a mix-up of the two arrays
// plain.
TEST(XSShadingVersionedBodies, APagedFontOfVersionOneDropsItsAsciiMap)
{
    HuxPtr<XMultiTexFont> old = Make<XMultiTexFont>();
    SetUint16s(old->m_characterMap, {0x263A, 0x00E9});
    // This and the other float values used here are exact in binary, so they can be compared for
    // equality after the archive.
    old->m_designScale = {32.0f, 16.0f};
    old->m_ascent = 12.5f;
    old->m_descent = -3.5f;
    SetUint16s(old->m_kerning, {1, 2, 3});
    old->m_name = "paged";
    // Only the font's own part is set back to version 1. The shader part stays at today's version,
    // so unlike in the version 1 shader test this flag must survive.
    old->m_isDeferredShader = true;

    // Today's class has no member for the old table, so its name and elements are supplied here
    // and not through the object.
    HuxPtr<XMultiTexFont> font = OlderArchive(old)
                                     .At(XMultiTexFont::GetStaticClass(), 1)
                                     .Dropped<uint16_t>("AsciiMap", {65, 66, 67, 68})
                                     .Read<XMultiTexFont>();
    ASSERT_NE(font.Get(), nullptr);
    EXPECT_EQ(Uint16s(font->m_characterMap), (std::vector<uint16_t>{0x263A, 0x00E9}));
    EXPECT_EQ(font->m_designScale.x, 32.0f);
    EXPECT_EQ(font->m_designScale.y, 16.0f);
    EXPECT_EQ(font->m_ascent, 12.5f);
    EXPECT_EQ(font->m_descent, -3.5f);
    EXPECT_EQ(Uint16s(font->m_kerning), (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_STREQ(static_cast<const char*>(font->GetName()), "paged");
    EXPECT_TRUE(font->m_isDeferredShader);
}

// Writer and reader are both today's here, so the map and the ascent must come back with no
// dropped field between them.
TEST(XSShadingVersionedBodies, APagedFontOfTodaysVersionStoresNoAsciiMap)
{
    HuxPtr<XMultiTexFont> font = Make<XMultiTexFont>();
    SetUint16s(font->m_characterMap, {7, 8});
    font->m_ascent = 2.0f;

    HuxPtr<XMultiTexFont> read = RoundTrip<XMultiTexFont>(font);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(Uint16s(read->m_characterMap), (std::vector<uint16_t>{7, 8}));
    EXPECT_EQ(read->m_ascent, 2.0f);
}

// Builds a program body of version 1 or 2 and reads it with today's class. Version 2 had already
// lost the dirty flag, so the value given for it matters to version 1 alone. The values are all
// non-zero, so one that leaked into the object would differ from its initial state.
HuxPtr<XSlProg> ReadOldProgram(uint8_t version)
{
    HuxPtr<XSlProg> old = Make<XSlProg>();
    old->SetShaderProg("void main() {}");
    return OlderArchive(old)
        .At(XSlProg::GetStaticClass(), version)
        .Dropped<uint8_t>("Dirty", {1}) // a Boolean
        .Dropped<uint32_t>("ApiHandle", {77})
        .Dropped<uint32_t>("CgProfile", {5})
        .Read<XSlProg>();
}

TEST(XSShadingVersionedBodies, OlderProgramsDropTheirHandlesAndProfiles)
{
    // Both programs are read before the first check runs. A null one ends the whole test, so a
    // failure at version 1 leaves version 2 unchecked.
    for (HuxPtr<XSlProg> program : {ReadOldProgram(1), ReadOldProgram(2)})
    {
        ASSERT_NE(program.Get(), nullptr);
        EXPECT_STREQ(static_cast<const char*>(program->GetShaderProg()), "void main() {}");
        // The archive's handle was 77. Today's class still has a handle member, but it must start
        // at zero and not pick up the old number.
        EXPECT_EQ(program->m_apiHandle, 0u);
        EXPECT_FALSE(program->m_compiled);
    }
}

TEST(XSShadingVersionedBodies, AProgramOfTodaysVersionStoresOnlyItsSource)
{
    HuxPtr<XSlProg> program = Make<XSlProg>();
    program->SetShaderProg("float4 f();");
    // Both runtime fields are moved off their initial values, so the checks on the read copy show
    // that neither travelled with the source.
    program->m_apiHandle = 9; // runtime only
    program->m_compiled = true;

    HuxPtr<XSlProg> read = RoundTrip<XSlProg>(program);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(read->GetShaderProg()), "float4 f();");
    EXPECT_EQ(read->m_apiHandle, 0u);
    EXPECT_FALSE(read->m_compiled);
}
} // namespace

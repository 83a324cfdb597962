// Text instances as the GUI uses them, on the tests' own font read from a bundle: text laid out
// as glyph sprites with kerning and every alignment, the shadow copies, colours and gradients,
// the ticker, the half-unit move threshold, fonts copied per instance, and text appended at a
// pen. Layouts are compared by bits: the font's metrics are exact in binary.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/text/TextTestFont.h"
#include "XBase/Huxmo.h"
#include "XMath/XMathFunctions.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/sprites/XMultiPageSpriteSet.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/text/XTextInstance.h"

namespace
{
using namespace TextTest;
// The descriptor is written with this section, and TearDown asks XGrmNumberedBundles about the
// same number, so both have to use the one constant.
constexpr uint8_t kSection = 11;

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

bool SameColour(const XColor4ub& a, const XColor4ub& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Gives each test a manager with the bundle loaded and a scene script of two layers, and takes
// both down again afterwards. The manager is a singleton, so instances, layers or section counts
// left behind would reach the next test.
class TextResources : public ::testing::Test
{
protected:
    void SetUp() override { Load(0, false); }
    // Serves SetUp and Reload. The descriptor is built, written to a bundle and read back through
    // the manager, so the tests work on what the stream carried and not on the object made here.
    void Load(uint16_t flags, bool clone)
    {
        manager = XGraphicalResourceManager::GetInstance();
        script = XrmTest::MakeSceneScript({"HUD", "Menu"});
        manager->SetSceneScript(script);
        HuxPtr<XTextDescriptor> made = MakeText("Label", kSection, flags);
        // This has to come before BundleOf, because the clone setting is one of the fields written
        // to the stream.
        made->SetCloneShaders(clone);
        const std::string bytes = XrmTest::BundleOf({made});
        ASSERT_EQ(
            manager->LoadBundle("bundles:/Label.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())),
            S_OK);
        // A borrowed pointer: it must not be used once the bundle is unloaded, which is why each
        // Load looks the resource up again.
        descriptor = static_cast<XTextDescriptor*>(manager->FindResource("Label"));
        ASSERT_NE(descriptor, nullptr);
        // Confirms the exact class behind the static_cast before a test makes calls that only a
        // text descriptor has.
        ASSERT_EQ(descriptor->GetClass(), XTextDescriptor::GetStaticClass());
    }
    void TearDown() override
    {
        // The order matters. Dropping the references only queues the instances;
        // ShutdownQueuedInstances then gives them back to the pool. Only after that can the free
        // count equal the capacity and the section's live count be 0.
        instances.clear();
        manager->ShutdownQueuedInstances();
        EXPECT_EQ(manager->GetInstancesFree(kResourceType_Text),
                  manager->GetInstanceCapacity(kResourceType_Text));
        EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSection), 0);
        manager->UnloadBundle("bundles:/Label.bdl");
        // The manager lets go of the script before the fixture drops its own reference, and the
        // manager pointer is cleared before the singleton may be released.
        manager->SetSceneScript(nullptr);
        script.Reset();
        manager = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    }
    // Unloads the bundle and loads it again with these settings.
    void Reload(uint16_t flags, bool clone)
    {
        // The instances go first, as they use the descriptor that unloading takes away. Load then
        // sets a new script and descriptor, so pointers a test took earlier are stale after this.
        instances.clear();
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle("bundles:/Label.bdl");
        Load(flags, clone);
    }

    XTextInstance* Make(const char* layers = "HUD")
    {
        HuxPtr<IXResourceInstance> instance;
        // EXPECT is used because gtest's ASSERT macros need a function that returns void; a null
        // result is handled by hand below.
        EXPECT_EQ(manager->QueryResource("Label", instance.Receive(), layers, 0), S_OK);
        if (instance == nullptr)
            return nullptr;
        // The list holds the reference, so the plain pointer handed out stays valid until a test,
        // Reload or TearDown clears the list.
        instances.push_back(instance);
        return static_cast<XTextInstance*>(instance.Get());
    }
    static const XCoord3f& PositionOf(XTextInstance* text, uint32_t sprite)
    {
        // The index counts sprites, not characters. With a shadow the copies come first, so glyph
        // i of n characters is sprite n + i.
        return text->GetSpriteSet()->m_position.GetElementsAs<XCoord3f>()[sprite];
    }
    static const XColor4ub& ColourOf(XTextInstance* text, uint32_t sprite)
    {
        return text->GetSpriteSet()->m_color.GetElementsAs<XColor4ub>()[sprite];
    }

    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    XTextDescriptor* descriptor = nullptr;
    std::vector<HuxPtr<IXResourceInstance>> instances;
};

TEST_F(TextResources, AnInstanceDrawsACopyOfTheTextShape)
{
    // One instance can stand in several layers, named with commas: both layer groups get one child
    // while the descriptor still counts one instance.
    XTextInstance* text = Make("HUD,Menu");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetTypeName(), "XTextInstance");
    EXPECT_EQ(text->GetResourceType(), 4u);
    EXPECT_EQ(text->GetSectionId(), kSection);
    EXPECT_EQ(descriptor->GetInstanceCount(), 1u);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSection), 1);
    ASSERT_NE(text->GetShape(), nullptr);
    // The instance needs a shape of its own because the shape's geometry is the instance's own
    // sprite set; with the descriptor's shape, two instances would fight over it.
    EXPECT_NE(text->GetShape(), descriptor->GetTextShape());
    EXPECT_EQ(text->GetShape()->m_geometry.Get(), static_cast<IXSerializable*>(text->GetSpriteSet()));
    EXPECT_EQ(text->GetFont(), descriptor->GetTextFont()); // shared without CloneShaders
    EXPECT_FALSE(text->HasClonedFont());
    EXPECT_EQ(text->GetRootGroup()->GetChild(0), static_cast<IXSerializable*>(text->GetShape()));
    EXPECT_EQ(manager->GetLayerRootGroup("HUD")->GetChildCount(), 1u);
    EXPECT_EQ(manager->GetLayerRootGroup("Menu")->GetChildCount(), 1u);
    EXPECT_FALSE(text->IsShadowOn());
    EXPECT_EQ(text->GetSpriteSet()->m_renderHints, 0u);
    // A new instance starts with its root transform marked as changed.
    EXPECT_TRUE(XSIsChanged(text->GetRootTransform()));
}

// One alignment value with the expected centres of A and V. The y is shared, as both glyphs have
// the same bearing.
struct AlignCase
{
    const char* label;
    uint32_t alignment;
    float ax, vx, y;
};

class TextAlignment : public TextResources, public ::testing::WithParamInterface<AlignCase>
{
};

// A (advance 0.5) then V (advance 0.75) pulled back a quarter: width 1; bearings (0.125, 0.25);
// glyphs 0.25 by 0.5 at a design scale of 2; ascent 0.75, descent 0.25.
TEST_P(TextAlignment, PlacesEachGlyph)
{
    // Centred, the line starts at minus half its width, -0.5: A lies at -0.5 + 0.125 and V at -0.5
    // + 0.5 - 0.25 + 0.125. Left starts at 0 and right at -1, with the same steps.
    const AlignCase& c = GetParam();
    XTextInstance* text = Make();
    ASSERT_EQ(text->SetAlignment(c.alignment), S_OK);
    ASSERT_EQ(text->SetText("AV", 0), S_OK);
    EXPECT_EQ(text->GetAlignment(), c.alignment);
    XVector2f centre = {};
    XVector2f half = {};
    ASSERT_EQ(text->GetGlyphRect(0, &centre, &half), S_OK);
    EXPECT_EQ(Bits(centre.x), Bits(c.ax));
    EXPECT_EQ(Bits(centre.y), Bits(c.y));
    // The half sizes are the font's glyph sizes times the design scale: 0.25 x 2 and 0.5 x 2.
    EXPECT_EQ(Bits(half.x), Bits(0.5f));
    EXPECT_EQ(Bits(half.y), Bits(1.0f));
    ASSERT_EQ(text->GetGlyphRect(1, &centre, &half), S_OK);
    EXPECT_EQ(Bits(centre.x), Bits(c.vx));
    // The sprite array and GetGlyphRect have to give the same centre.
    EXPECT_EQ(Bits(PositionOf(text, 1).x), Bits(c.vx));
    EXPECT_EQ(Bits(PositionOf(text, 1).y), Bits(c.y));
    EXPECT_EQ(text->GetSpriteSet()->m_frameNumber.GetElementsAs<uint16_t>()[1], kGlyphV);
    EXPECT_EQ(text->GetGlyphRect(2, &centre, &half), E_FAIL);
    EXPECT_EQ(Bits(centre.x), Bits(c.vx)); // untouched
    // The width is the sum of the advances with kerning, so it is 1.0 for each alignment, although
    // the glyph boxes together span 1.25.
    EXPECT_EQ(Bits(text->GetUnscaledTextWidth()), Bits(1.0f));
}

// The value joins two pairs of bits: 1 and 2 for the vertical place, 4 and 8 for the horizontal
// one. 4 wins over 8, so 12 is left, while 1 and 2 cancel each other, so 3 gives the centred y. No
// bit of a pair means centred.
INSTANTIATE_TEST_SUITE_P(Table, TextAlignment,
                         ::testing::Values(AlignCase{"centred", 0, -0.375f, -0.125f, -0.25f},
                                           AlignCase{"left", 4, 0.125f, 0.375f, -0.25f},
                                           AlignCase{"right", 8, -0.875f, -0.625f, -0.25f},
                                           AlignCase{"bothBitsIsLeft", 12, 0.125f, 0.375f, -0.25f},
                                           AlignCase{"top", 1, -0.375f, -0.125f, 0.0f},
                                           AlignCase{"bottom", 2, -0.375f, -0.125f, -0.5f},
                                           AlignCase{"bothVerticalBits", 3, -0.375f, -0.125f, -0.25f},
                                           AlignCase{"topRight", 9, -0.875f, -0.625f, 0.0f}),
                         [](const ::testing::TestParamInfo<AlignCase>& info)
                         { return std::string(info.param.label); });

struct GlyphCase
{
    const char* label;
    const char* text;
    std::vector<uint16_t> glyphs;
};

class TextGlyphCodes : public TextResources, public ::testing::WithParamInterface<GlyphCase>
{
};

TEST_P(TextGlyphCodes, OnePerDecodedCharacter)
{
    XTextInstance* text = Make();
    ASSERT_EQ(text->SetText(GetParam().text, 0), S_OK);
    EXPECT_EQ(text->GetGlyphCodes(), GetParam().glyphs);
    // The shadow is off, so there is one sprite per character; with it the count would double.
    EXPECT_EQ(text->GetSpriteSet()->m_frameNumber.GetCount(), GetParam().glyphs.size());
}

// Malformed UTF-8 is shown, not dropped: each stray continuation byte gives a space, and so does a
// lead byte with nothing behind it. A four-byte character becomes one space, not four, while a
// decoded character the font lacks becomes '?'.
INSTANTIATE_TEST_SUITE_P(
    Table, TextGlyphCodes,
    ::testing::Values(
        GlyphCase{"fiveCharactersOneOfTwoBytes",
                  "AV\xC3\xA9VA",
                  {kGlyphA, kGlyphV, kGlyphEAcute, kGlyphV, kGlyphA}},
        GlyphCase{"fourBytesAreASpace", "\xF0\x9F\x98\x80", {kGlyphSpace}},
        GlyphCase{"strayContinuationBytes", "A\x80\x80V", {kGlyphA, kGlyphSpace, kGlyphSpace, kGlyphV}},
        GlyphCase{"leadAtTheEnd", "AV\xE2", {kGlyphA, kGlyphV, kGlyphSpace}},
        GlyphCase{"missingShowsAsQuestion", "AZ", {kGlyphA, kGlyphQuestion}},
        GlyphCase{"secondPage", "\xE2\x82\xACW", {kGlyphEuro, kGlyphW}}),
    [](const ::testing::TestParamInfo<GlyphCase>& info) { return std::string(info.param.label); });

TEST_F(TextResources, TheSameTextWithoutForceChangesNothing)
{
    XTextInstance* text = Make();
    ASSERT_EQ(text->SetText("", 0), S_OK);
    EXPECT_EQ(text->GetSpriteSet()->m_frameNumber.GetCount(), 0u);
    ASSERT_EQ(text->SetText("AV", 0), S_OK);
    XMultiPageSpriteSet* sprites = text->GetSpriteSet();
    // Clearing both marks by hand lets the next calls show whether they touch the sprites. Each of
    // the three passes the value already in force.
    sprites->m_spritesChanged = 0;
    XSClearChanged(sprites);
    ASSERT_EQ(text->SetText("AV", 0), S_OK);
    ASSERT_EQ(text->SetAlignment(0), S_OK);
    ASSERT_EQ(text->SetShadow(false), S_OK);
    EXPECT_EQ(sprites->m_spritesChanged, 0u);
    EXPECT_FALSE(XSIsChanged(sprites));
    // The second argument forces a new layout even for equal text, so both marks come back.
    ASSERT_EQ(text->SetText("AV", 1), S_OK);
    EXPECT_EQ(sprites->m_spritesChanged, 1u);
    EXPECT_TRUE(XSIsChanged(sprites));
    // Empty text differs from "AV", so it is laid out without force and leaves no sprites; even
    // glyph 0 then has no rectangle.
    ASSERT_EQ(text->SetText("", 0), S_OK);
    EXPECT_EQ(sprites->m_frameNumber.GetCount(), 0u);
    XVector2f centre = {};
    EXPECT_EQ(text->GetGlyphRect(0, &centre, nullptr), E_FAIL);
    EXPECT_EQ(text->GetUnscaledTextWidth(), 0.0f);
}

TEST_F(TextResources, TheShadowCopiesComeFirst)
{
    XTextInstance* text = Make();
    text->SetAlignment(XTextInstance::kLeft);
    text->SetText("AV", 0);
    ASSERT_EQ(text->SetShadow(true), S_OK);
    XMultiPageSpriteSet* sprites = text->GetSpriteSet();
    // Two characters give four sprites: copies 0 and 1, glyphs 2 and 3. The gradient starts at
    // sprite 2, which keeps it off the shadow.
    ASSERT_EQ(sprites->m_position.GetCount(), 4u);
    ASSERT_EQ(sprites->m_color.GetCount(), 4u);
    EXPECT_EQ(sprites->m_firstGradientCharacter, 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        // MakeText sets the shadow offset to 0.0625 and -0.0625, both exact in binary, so the sums
        // can be compared by bits.
        EXPECT_EQ(Bits(PositionOf(text, i).x), Bits(PositionOf(text, 2 + i).x + 0.0625f));
        EXPECT_EQ(Bits(PositionOf(text, i).y), Bits(PositionOf(text, 2 + i).y - 0.0625f));
        EXPECT_TRUE(SameColour(ColourOf(text, i), descriptor->GetBackgroundColour()));
        EXPECT_TRUE(SameColour(ColourOf(text, 2 + i), descriptor->GetForegroundColour()));
        EXPECT_EQ(sprites->m_frameNumber.GetElementsAs<uint16_t>()[i],
                  sprites->m_frameNumber.GetElementsAs<uint16_t>()[2 + i]);
    }
    // The glyph stays at its bearing, 0.125: the shadow moves the copies and not the text.
    EXPECT_EQ(Bits(PositionOf(text, 2).x), Bits(0.125f));

    // The colour changes only the glyphs; the shadow colour only the copies.
    const XColor4ub red = {255, 0, 0, 255};
    ASSERT_EQ(text->SetColour(&red), S_OK);
    EXPECT_TRUE(SameColour(ColourOf(text, 3), red));
    EXPECT_TRUE(SameColour(ColourOf(text, 0), descriptor->GetBackgroundColour()));
    const XColor4ub grey = {9, 9, 9, 9};
    ASSERT_EQ(text->SetShadowColour(&grey), S_OK);
    EXPECT_TRUE(SameColour(ColourOf(text, 1), grey));
    EXPECT_TRUE(SameColour(ColourOf(text, 2), red));

    // Without the shadow one colour entry serves every glyph.
    ASSERT_EQ(text->SetShadow(false), S_OK);
    // With no copies in front, the gradient starts at the first glyph again, and there is nothing
    // left for a shadow colour to apply to.
    EXPECT_EQ(sprites->m_firstGradientCharacter, 0u);
    EXPECT_EQ(text->SetShadowColour(&grey), E_FAIL);
    ASSERT_EQ(text->SetColour(&red), S_OK);
    ASSERT_EQ(sprites->m_color.GetCount(), 1u);
    EXPECT_TRUE(SameColour(ColourOf(text, 0), red));
}

TEST_F(TextResources, AnIgnoreRecolouringPageKeepsTheShadowUnderItsGlyph)
{
    // The instance shares the descriptor's font, so the setting reaches it; it is made before the
    // text is laid out, since the layout reads it.
    descriptor->GetTextFont()->GetPage(1)->m_ignoreRecoloring = true;
    XTextInstance* text = Make();
    text->SetShadow(true);
    text->SetText("AW", 0);
    // Sprites 0 and 1 are the copies of A and W, 2 and 3 the glyphs. W is on page 1, so its copy
    // lies exactly on it; A is on page 0 and keeps the offset.
    EXPECT_EQ(Bits(PositionOf(text, 1).x), Bits(PositionOf(text, 3).x));
    EXPECT_EQ(Bits(PositionOf(text, 1).y), Bits(PositionOf(text, 3).y));
    EXPECT_NE(Bits(PositionOf(text, 0).x), Bits(PositionOf(text, 2).x));
}

TEST_F(TextResources, TheDescriptorsFlagsSetTheShadowAndRenderHints)
{
    // An instance takes these settings from its descriptor, so the flags have to be in the bundle
    // before the instance is made.
    Reload(XTextDescriptor::kFlagShadow | XTextDescriptor::kFlagRenderHints, false);
    XTextInstance* text = Make();
    EXPECT_TRUE(text->IsShadowOn());
    EXPECT_EQ(text->GetSpriteSet()->m_renderHints, 1u);
    text->SetText("AVA", 0);
    // Three characters, doubled by a shadow that no call of the test switched on.
    EXPECT_EQ(text->GetSpriteSet()->m_position.GetCount(), 6u);
}

TEST_F(TextResources, AGradientTakesItsColoursAndFirstCharacter)
{
    XTextInstance* text = Make();
    text->SetText("AV", 0);
    text->SetShadow(true);
    XMultiPageSpriteSet* sprites = text->GetSpriteSet();
    const XColor4ub top = {1, 1, 1, 1};
    const XColor4ub bottom = {2, 2, 2, 2};
    sprites->m_spritesChanged = 0;
    ASSERT_EQ(text->SetGradient(&top, &bottom), S_OK);
    // Bit 1 stands for the top colour and bit 2 for the bottom one. A null colour leaves its bit
    // out, so two nulls below switch the gradient off.
    EXPECT_EQ(sprites->m_gradientSettings, 3u);
    EXPECT_TRUE(SameColour(sprites->m_bottomColor, bottom));
    EXPECT_EQ(sprites->m_firstGradientCharacter, 2u);
    EXPECT_EQ(sprites->m_spritesChanged, 1u);
    sprites->m_spritesChanged = 0;
    ASSERT_EQ(text->SetGradient(&top, &bottom), S_OK);
    EXPECT_EQ(sprites->m_spritesChanged, 0u); // nothing differed
    ASSERT_EQ(text->SetGradient(nullptr, &bottom), S_OK);
    EXPECT_EQ(sprites->m_gradientSettings, 2u);
    ASSERT_EQ(text->SetGradient(&top, nullptr), S_OK);
    EXPECT_EQ(sprites->m_gradientSettings, 1u);
    ASSERT_EQ(text->SetGradient(nullptr, nullptr), S_OK);
    EXPECT_EQ(sprites->m_gradientSettings, 0u);
}

TEST_F(TextResources, ClonedFontsKeepTheirGradientColoursApart)
{
    // Cloning is a setting of the descriptor, so the bundle is loaded again with it.
    Reload(0, true);
    XTextInstance* a = Make();
    XTextInstance* b = Make();
    ASSERT_TRUE(a->HasClonedFont());
    XPsMultiTexFont* shared = descriptor->GetTextFont();
    ASSERT_NE(a->GetFont(), nullptr);
    EXPECT_NE(a->GetFont(), shared);
    // There are three fonts now, the descriptor's and one per instance. The shape's shader has to
    // be the instance's copy, or colours set on that copy would not show.
    EXPECT_NE(a->GetFont(), b->GetFont());
    EXPECT_EQ(a->GetShape()->m_shader.Get(), static_cast<IXSerializable*>(a->GetFont()));
    ASSERT_EQ(a->GetFont()->GetPageCount(), 2u);
    EXPECT_NE(a->GetFont()->GetPage(0), shared->GetPage(0));
    // Every copied page holds the same copies of the first page's uniforms.
    EXPECT_EQ(a->GetFont()->GetPage(1)->FindUniform("colour0"),
              a->GetFont()->GetPage(0)->FindUniform("colour0"));
    // The uniforms are shared by the pages of one copy but not with the descriptor's font, so a
    // colour set through page 0 reaches page 1 and stays within this instance.
    EXPECT_NE(a->GetFont()->GetPage(0)->FindUniform("colour0"), shared->GetPage(0)->FindUniform("colour0"));

    const XColor4ub orange = {255, 51, 0, 255};
    a->SetGradientColours(&orange, nullptr);
    auto* mine = static_cast<XUniformVector4f*>(a->GetFont()->GetPage(0)->FindUniform("colour0"));
    auto* theirs = static_cast<XUniformVector4f*>(b->GetFont()->GetPage(0)->FindUniform("colour0"));
    // Channels are divided by 255, so green 51 becomes 0.2 and alpha 255 becomes 1. The other
    // instance's uniform still holds 0.
    EXPECT_EQ(Bits(mine->GetValue().y), Bits(51 / 255.0f));
    EXPECT_EQ(Bits(mine->GetValue().w), Bits(1.0f));
    EXPECT_EQ(theirs->GetValue().x, 0.0f);
    // The layout still reads the pages of the copy.
    a->SetText("AV", 0);
    EXPECT_EQ(Bits(a->GetUnscaledTextWidth()), Bits(1.0f));
}

TEST_F(TextResources, SmallMovesAreIgnoredAfterTheFirst)
{
    // Records come straight from a fresh pool, so the first placement of each is its first ever.
    ASSERT_EQ(manager->SetInstanceLimit(kResourceType_Text, 0), S_OK);
    ASSERT_EQ(manager->SetInstanceLimit(kResourceType_Text, 500), S_OK);
    XTextInstance* text = Make();
    // 0.3 is less than half a unit from the origin, and is taken only because it is the first
    // placement.
    text->SetPosition({0.3f, 0.0f, 0.0f}, 0);
    EXPECT_EQ(text->GetPosition()->x, 0.3f);
    // 0.6 is 0.3 away from the position in force, so it is dropped and x stays at 0.3.
    text->SetPosition({0.6f, 0.0f, 0.0f}, 0);
    EXPECT_EQ(text->GetPosition()->x, 0.3f);
    // The threshold is per axis: x is off by 0.3 and z by 0.49, which together make a distance of
    // about 0.57, yet the move is still ignored.
    text->SetPosition({0.6f, 0.0f, 0.49f}, 0);
    EXPECT_EQ(text->GetPosition()->z, 0.0f);
    // A move of exactly half a unit is taken. It is measured from the last accepted 0.3, not from
    // the 0.6 asked for in between, which would be only 0.2 away.
    text->SetPosition({0.8f, 0.0f, 0.0f}, 0);
    EXPECT_EQ(text->GetPosition()->x, 0.8f);
    // Forced, any move is taken.
    text->SetPosition({0.9f, 0.0f, 0.0f}, 1);
    EXPECT_EQ(text->GetPosition()->x, 0.9f);
    XMatrix43f local;
    text->GetLocalMatrix(&local);
    // The translation is in row 3 of the matrix.
    EXPECT_EQ(local.m[3][0], 0.9f);

    // A record used before does not get its first move again.
    instances.clear();
    manager->ShutdownQueuedInstances();
    XTextInstance* again = Make();
    again->SetPosition({0.3f, 0.0f, 0.0f}, 0);
    // The record starts at 0 again, but its first placement is used up, so 0.3 is now below the
    // threshold.
    EXPECT_EQ(again->GetPosition()->x, 0.0f);
}

TEST_F(TextResources, TheWidthScalesWithTheInstance)
{
    XTextInstance* text = Make();
    text->SetText("AVW", 0);
    text->SetScale({3.0f, 1.0f, 1.0f}, 0);
    // 0.5 + 0.75 - 0.25 + 1.0 = 2.0, and the x scale of 3 makes it 6.0. Only GetTextWidth takes
    // the scale into account.
    EXPECT_EQ(Bits(text->GetUnscaledTextWidth()), Bits(2.0f));
    EXPECT_EQ(Bits(text->GetTextWidth()), Bits(6.0f));
}

TEST_F(TextResources, AppendedTextFollowsThePen)
{
    XTextInstance* text = Make();
    XVector3f pen = {1.0f, 2.0f, 3.0f};
    uint32_t added = 0;
    const XColor4ub green = {0, 255, 0, 255};
    const char* av = "AVW";
    // The end pointer stops before W. The pen is read and written: it comes back behind the last
    // glyph, ready for the next call.
    ASSERT_EQ(text->AppendText(av, av + 2, &pen, {2.0f, 4.0f}, green, &added), S_OK);
    EXPECT_EQ(added, 2u);
    EXPECT_EQ(text->GetGlyphCodes(), (std::vector<uint16_t>{kGlyphA, kGlyphV}));
    // Pen 1 + 2 x (0.5 - 0.25 + 0.75).
    EXPECT_EQ(Bits(pen.x), Bits(3.0f));
    // V's centre is the pen plus A's advance, the kerning and V's bearing, each times the x scale
    // of 2: 1 + 1 - 0.5 + 0.25 = 1.75. The height uses the y scale of 4, and z is taken over as it
    // is.
    EXPECT_EQ(Bits(PositionOf(text, 1).x), Bits(1.0f + 2.0f * 0.5f - 2.0f * 0.25f + 2.0f * 0.125f));
    EXPECT_EQ(Bits(PositionOf(text, 1).y), Bits(2.0f + 4.0f * 0.25f));
    EXPECT_EQ(Bits(PositionOf(text, 1).z), Bits(3.0f));
    // The sprite's half height is scale x design scale x glyph height, 4 x 2 x 0.5 = 4.
    EXPECT_EQ(Bits(text->GetSpriteSet()->m_size.GetElementsAs<XVector2f>()[1].y), Bits(4.0f * 2.0f * 0.5f));
    EXPECT_TRUE(SameColour(ColourOf(text, 1), green));
    // A null end reads up to the terminator, and the count of added characters may be left out.
    // The sprite joins the two already there.
    ASSERT_EQ(text->AppendText("W", nullptr, &pen, {1.0f, 1.0f}, green, nullptr), S_OK);
    EXPECT_EQ(text->GetSpriteSet()->m_position.GetCount(), 3u);
    EXPECT_TRUE(text->GetText().IsEmpty()); // the stored text is not touched
}

TEST_F(TextResources, TextThatFitsDoesNotScroll)
{
    XTextInstance* text = Make();
    // -1 says that there is nothing to scroll: first for an instance without text, then for a text
    // of 1.25 in a box of 10.
    EXPECT_EQ(text->ScrollText(0.0f, 10.0f), -1.0f);
    text->SetText("AV", 0);
    EXPECT_EQ(text->ScrollText(0.0f, 10.0f), -1.0f);
}

TEST_F(TextResources, ALittleTooWideSways)
{
    XTextInstance* text = Make();
    text->SetText("AV", 0); // spans 1.25: glyph centres 0.25 apart, half sizes 0.5 each
    const float next = text->ScrollText(1.0f, 1.0f);
    // A text that sways moves its phase on by 0.02 a call.
    EXPECT_EQ(Bits(next), Bits(1.0f + 0.02f));
    // Centred: edges -0.5 and 0.5; period 1.25 + 2, overflow 2.25, offset 1.125 cos 1.
    const float offset = 0.5f * 2.25f * XMath::Cos(1.0f);
    // A's centre rests at -0.375 and moves with the offset of about 0.61 to about 0.23. Its box
    // then runs from about -0.27 to 0.73, past the edge at 0.5, so about 0.77 of it is left, and
    // half of that is the sprite's size.
    XMultiPageSpriteSet* sprites = text->GetSpriteSet();
    ASSERT_EQ(sprites->m_enable.GetCount(), 2u);
    EXPECT_EQ(sprites->m_enable.GetElementsAs<uint8_t>()[0], 1u);
    // A's right edge passes the box's: only its part inside shows, against that edge.
    const float inside = (0.5f - (offset - 0.375f - 0.5f)) / 2.0f;
    EXPECT_EQ(Bits(sprites->m_size.GetElementsAs<XVector2f>()[0].x), Bits(inside));
    EXPECT_EQ(Bits(PositionOf(text, 0).x), Bits(0.5f - inside));
    // The phase wraps at two pi.
    EXPECT_EQ(Bits(text->ScrollText(6.28f, 1.0f)), Bits(6.28f + 0.02f - 6.2831855f));
}

TEST_F(TextResources, AMuchTooWideTextScrollsAndWrapsByItsPeriod)
{
    XTextInstance* text = Make();
    text->SetAlignment(XTextInstance::kLeft);
    text->SetText("AVAVAVAVAVAV", 0);
    const float box = 1.0f;
    // Left-aligned text of width 6.25 in a box of 1 rests at 0.5 x (6.25 + 2 - 1) - 1/4, its
    // glyphs wrapped by the period: the last V (at 5.375) shows whole at 0.5.
    const uint8_t* enables = nullptr;
    // The text stands still up to a phase of 5, so 0 and 4 give the same picture, although the
    // phase itself moves on by 0.05 a call.
    for (float phase : {0.0f, 4.0f})
    {
        EXPECT_EQ(Bits(text->ScrollText(phase, box)), Bits(phase + 0.05f));
        // The pointer is taken anew after each call, so that a resized array cannot leave it
        // stale.
        enables = text->GetSpriteSet()->m_enable.GetElementsAs<uint8_t>();
        EXPECT_EQ(enables[11], 1u);
        EXPECT_EQ(enables[0], 0u);
        // 5.375 + 3.375 is 8.75; less the period of 8.25 that is 0.5, the middle of a box that
        // runs from 0 to 1. With a half width of 0.5 the V fills the box.
        EXPECT_EQ(Bits(PositionOf(text, 11).x), Bits(0.5f));
        EXPECT_EQ(Bits(text->GetSpriteSet()->m_size.GetElementsAs<XVector2f>()[11].x), Bits(0.5f));
    }
    // Past 5 it moves left: half a unit on, the V is cut by the box's left edge.
    text->ScrollText(5.5f, box);
    enables = text->GetSpriteSet()->m_enable.GetElementsAs<uint8_t>();
    EXPECT_EQ(enables[11], 1u);
    // Its centre would be 0, spanning -0.5 to 0.5. Only 0 to 0.5 lies in the box, hence a centre
    // and a half width of 0.25.
    EXPECT_EQ(Bits(PositionOf(text, 11).x), Bits(0.25f));
    EXPECT_EQ(Bits(text->GetSpriteSet()->m_size.GetElementsAs<XVector2f>()[11].x), Bits(0.25f));
    uint32_t shown = 0;
    for (uint32_t i = 0; i < 12; ++i)
        shown += enables[i];
    // The A before it would be centred at -0.25, so its last quarter of a unit still reaches into
    // the box.
    EXPECT_EQ(shown, 2u); // the V and, cut too, the A before it
    // The width: first to last centre plus both half sizes; the period adds two x scales.
    XVector2f first = {};
    XVector2f last = {};
    XVector2f half = {};
    text->GetGlyphRect(0, &first, &half);
    text->GetGlyphRect(11, &last, &half);
    // 5.25 between the outer centres, plus 0.5, 0.5 and 2, is 8.25. It is worked out from the
    // glyph rectangles so that the sum can match by bits.
    const float period = (last.x - first.x) + 0.5f + 0.5f + 2.0f;
    const float past = period + 5.0f;
    // The phase goes back by one period once it is past period + 5, here from 13.3 to 5.05 and not
    // to 0, so the pause at the start does not come round again. One unit earlier it simply moves
    // on.
    EXPECT_EQ(Bits(text->ScrollText(past, box)), Bits(past + 0.05f - period));
    EXPECT_EQ(Bits(text->ScrollText(past - 1.0f, box)), Bits(past - 1.0f + 0.05f));
}

TEST_F(TextResources, TheShadowFollowsTheTicker)
{
    XTextInstance* text = Make();
    text->SetShadow(true);
    text->SetText("AVAVAVAVAVAV", 0);
    text->ScrollText(7.0f, 1.0f);
    XMultiPageSpriteSet* sprites = text->GetSpriteSet();
    // Twelve copies and twelve glyphs each have an enable entry, in the same order as the
    // positions.
    ASSERT_EQ(sprites->m_enable.GetCount(), 24u);
    const uint8_t* enables = sprites->m_enable.GetElementsAs<uint8_t>();
    for (uint32_t i = 0; i < 12; ++i)
    {
        // A copy is shown exactly when its glyph is. At a phase of 7 the text has moved two units,
        // so some glyphs are hidden, and only shown sprites have their positions compared.
        EXPECT_EQ(enables[i], enables[12 + i]);
        if (enables[i] != 0)
        {
            // The offset is added to the position after cutting, so a glyph cut by the box's edge
            // keeps its shadow at the same distance.
            EXPECT_EQ(Bits(PositionOf(text, i).x), Bits(PositionOf(text, 12 + i).x + 0.0625f));
        }
    }
}
} // namespace

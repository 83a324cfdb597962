// The touch layout helpers: the reference frame's scale on a real screen, the strict box tests,
// the equipment, gadget-kind and vehicle-type sets, and a button drawn as a quad through a
// recording primitive system on the HUD's name-plate layer.
#include <gtest/gtest.h>

#include <bit>
#include <memory>

#include "../Camera/HUDTestWorld.h"
#include "HUX/src/XRender/primitives/ScriptedRendererRig.h"
#include "Skurls/Input/TouchLayout.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "../../../../../../ui/UiTextureKit.h"

namespace
{
using namespace TouchLayout;

TEST(TouchLayoutTest, TheReferenceFrameScalesToTheScreen)
{
    cIP2_2DSystem ui;
    ui.SetViewport(0.0f, 0.0f, 2732.0f, 2048.0f);
    const XVector2f scale = ComputeTouchScreenScale();
    EXPECT_EQ(std::bit_cast<uint32_t>(scale.x), std::bit_cast<uint32_t>(2732.0f / 1920.0f));
    EXPECT_FLOAT_EQ(scale.x, 1.4229167f);
    EXPECT_FLOAT_EQ(scale.y, 1.8962963f);
    EXPECT_EQ(GetTouchScreenScale().y, scale.y);
    const XVector2f at = Scaled({-720.0f, 0.0f});
    EXPECT_FLOAT_EQ(at.x, -1024.5f);
    EXPECT_EQ(at.y, 0.0f);
    // A screen of no size keeps the last scale.
    ui.SetViewport(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(ComputeTouchScreenScale().x, scale.x);
    ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
    ComputeTouchScreenScale();
}

// A HUD's controls laid out under one screen, then a world's made under a 2D system that has no
// size (the second world's layout took the first screen's scale, and its buttons stood elsewhere).
TEST(TouchLayoutTest, ANewScreenOfNoSizeGivesTheReferenceFrameNotTheLastScreensScale)
{
    for (int made = 0; made < 2; ++made)
    {
        {
            cIP2_2DSystem ui;
            ui.SetViewport(0.0f, 0.0f, 1280.0f, 720.0f);
            ASSERT_FLOAT_EQ(ComputeTouchScreenScale().x, 1280.0f / 1920.0f);
        }
        // Often at the same address as the one just gone.
        cIP2_2DSystem unsized;
        const XVector2f scale = ComputeTouchScreenScale();
        EXPECT_EQ(scale.x, 1.0f) << made;
        EXPECT_EQ(scale.y, 1.0f) << made;
        EXPECT_EQ(GetTouchScreenScale().x, 1.0f) << made;
        EXPECT_EQ(Scaled({-720.0f, 300.0f}).x, -720.0f) << made;
    }
}

TEST(TouchLayoutTest, BoxesAreOpenOnEveryEdge)
{
    const XVector2f centre = {10.0f, 20.0f};
    const XVector2f size = {40.0f, 20.0f};
    const EdgeRect r = MakeEdgeRect(centre, size.x, size.y);
    EXPECT_EQ(r.left, -10.0f);
    EXPECT_EQ(r.top, 30.0f);
    EXPECT_EQ(r.right, 30.0f);
    EXPECT_EQ(r.bottom, 10.0f);
    struct Case
    {
        XVector2f point;
        bool inside;
    };
    const Case cases[] = {
        {{10.0f, 20.0f}, true},   {{-10.0f, 20.0f}, false}, {{30.0f, 20.0f}, false},
        {{10.0f, 10.0f}, false},  {{10.0f, 30.0f}, false},  {{29.99f, 29.99f}, true},
        {{-10.0f, 10.0f}, false}, {{31.0f, 20.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(IsPointInBox(centre, size, c.point), c.inside);
        EXPECT_EQ(IsPointInBoxRecord({centre.x, centre.y, size.x, size.y}, c.point), c.inside);
    }
    // Boxes that only touch do not overlap.
    EXPECT_TRUE(DoBoxesOverlap({0, 0}, {10, 10}, {9, 9}, {10, 10}));
    EXPECT_FALSE(DoBoxesOverlap({0, 0}, {10, 10}, {10, 0}, {10, 10}));
    EXPECT_FALSE(DoBoxesOverlap({0, 0}, {10, 10}, {0, 10}, {10, 10}));
}

TEST(TouchLayoutTest, EquipmentKindsAndVehicleTypesBelongToTheirSets)
{
    struct Equip
    {
        int32_t index;
        bool delay, toggle, girder, onRelease;
    };
    const Equip equips[] = {
        {0, false, false, false, false},  {1, true, false, false, false},  {7, false, false, false, true},
        {8, false, false, false, true},   {13, false, true, false, false}, {14, false, false, true, false},
        {35, true, false, false, false},  {50, false, false, false, false}, {-1, false, false, false, false},
        {34, false, true, false, false},  {38, true, false, false, false}, {78, false, false, false, false},
    };
    for (const Equip& e : equips)
    {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(IsDelayEquip(e.index), e.delay);
        EXPECT_EQ(IsToggleEquip(e.index), e.toggle);
        EXPECT_EQ(IsGirderEquip(e.index), e.girder);
        EXPECT_EQ(IsFireOnReleaseEquip(e.index), e.onRelease);
    }
    struct Kind
    {
        uint32_t kind;
        bool jetpack, rope, parachute, chaining;
    };
    const Kind kinds[] = {
        {5, true, false, false, true},  {6, false, true, false, true},   {7, false, false, true, true},
        {21, false, false, false, true}, {22, true, false, false, true}, {23, false, false, false, false},
        {0, false, false, false, false}, {2, false, false, false, false},
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(IsJetpackGadgetKind(k.kind), k.jetpack);
        EXPECT_EQ(IsRopeGadgetKind(k.kind), k.rope);
        EXPECT_EQ(IsParachuteGadgetKind(k.kind), k.parachute);
        EXPECT_EQ(IsChainingGadgetKind(k.kind), k.chaining);
    }
    for (uint32_t type = 0; type <= 9; ++type)
        EXPECT_EQ(IsDrivenVehicleType(type), type == 1 || type == 3 || type == 8) << type;
    // Without a gadget manager nothing chains.
    EXPECT_FALSE(CanChainFromCurrentGadget(1));
    EXPECT_FALSE(CanUseVehicleButton(nullptr));
}

constexpr const char* kScript = "Define Surface 'Colour' Format 'ARGB8' Width 64 Height 64\n"
                                "Define Surface 'Depth' Format 'DEPTH24' Width 64 Height 64\n"
                                "Define Canvas 'Screen' Colour 'Colour' Depth 'Depth'\n"
                                "Define Pass 'UIPass' Using Canvas 'Screen' Transparent\n"
                                "{\n    'PPL_OTHER'\n    'PPL_NAME_PLATES'\n}\n";

// The render manager with a recording primitive system and a script with the name-plate layer.
class QuadRig : public PrimitiveTest::ScriptedRendererRig
{
public:
    QuadRig() : ScriptedRendererRig(kScript, 64, 64, 16), layer(GetLayerIndex("UIPass:PPL_NAME_PLATES")) {}
    uint64_t Drawn() { return system.GetLayer(static_cast<uint32_t>(layer))->count; }

    int32_t layer = -1;
};

TEST(TouchLayoutTest, AButtonIsOneScaledQuadAboutItsCentreOnTheNamePlateLayer)
{
    QuadRig rig;
    const float rgba[4] = {1.0f, 0.5f, 0.25f, 0.75f};
    // No HUD: nothing drawn.
    EXPECT_EQ(DrawTouchQuad({100.0f, -50.0f}, {40.0f, 20.0f}, nullptr, rgba, 2.0f), nullptr);

    HUDTesting::HUDWorld world;
    ASSERT_GT(rig.layer, 0);
    cRM_System resources;
    cRM_Texture* texture = UiTextureKit::AddTexture("Touch.png", 128, 64);
    ASSERT_NE(texture, nullptr);
    texture->SetTextureRect(0.25f, 0.5f, 0.75f, 1.0f);
    // A stand-in handle the quad must carry: without one the button would draw as a bare
    // rectangle of its tint.
    HMetalTexture* const own = texture->GetPageTexture();
    alignas(64) static unsigned char handle[64];
    texture->SetPageTexture(reinterpret_cast<HMetalTexture*>(handle));
    const uint64_t before = rig.Drawn();
    XPrimitive* quad = DrawTouchQuad({100.0f, -50.0f}, {40.0f, 20.0f}, texture, rgba, 2.0f);
    texture->SetPageTexture(own);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->texture0, reinterpret_cast<HMetalTexture*>(handle));
    quad->texture0 = own;
    EXPECT_EQ(rig.Drawn(), before + 1);
    EXPECT_EQ(quad->type, kPrimitive_Quad);
    EXPECT_EQ(quad->flags, kPrimitiveFlag_Matrix);
    EXPECT_EQ(quad->key, 500);
    EXPECT_EQ(quad->x, -20.0f);
    EXPECT_EQ(quad->y, 10.0f);
    EXPECT_EQ(quad->width, 40.0f);
    EXPECT_EQ(quad->height, 20.0f);
    // Scale, then translation (row vectors: translation in row 3).
    const float expected[4][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {100, -50, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(quad->matrix.m[r][c], expected[r][c]) << r << "," << c;
    EXPECT_EQ(quad->uLeft, 0.25f);
    EXPECT_EQ(quad->vTop, 0.5f);
    EXPECT_EQ(quad->uRight, 0.75f);
    EXPECT_EQ(quad->vBottom, 1.0f);
    for (const XPrimitiveColour& colour : quad->colours)
    {
        EXPECT_EQ(colour.r, 1.0f);
        EXPECT_EQ(colour.g, 0.5f);
        EXPECT_EQ(colour.b, 0.25f);
        EXPECT_EQ(colour.a, 0.75f);
    }
    // Untextured: the whole texture rectangle stays.
    XPrimitive* plain = DrawTouchQuad({0.0f, 0.0f}, {10.0f, 10.0f}, nullptr, rgba, 1.0f);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->uLeft, 0.0f);
    EXPECT_EQ(plain->uRight, 1.0f);
    EXPECT_EQ(plain->texture0, nullptr);
}
} // namespace

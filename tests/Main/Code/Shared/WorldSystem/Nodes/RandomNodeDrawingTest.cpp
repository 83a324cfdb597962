// What the random, random-start and land-object nodes draw in the editor: the random node's
// untextured icon quad until it is resolved, the random start's icon in its map-size colour, the
// land object's icon and its red cross when its model did not load; nothing on the first call
// (the icon is looked up then) or with the editor's bit 0 off.
#include <gtest/gtest.h>

#include "PrefabTestKit.h"
#include "WorldSystem/Nodes/WS_SGNodeLandObject.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodeRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeRandomStart.h"
#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"

using namespace PrefabTest;
using NodeTest::Bits;

namespace
{
// Builds random, random-start and land-object nodes in a scratch world and reads back the
// primitives they record on one layer. The fixture registers a fake icon texture and a draw rig; a
// test then makes a node, places it, calls Render once to settle the icon and again to draw. The
// rig keeps what earlier calls recorded, so the expected counts are running totals within a test.
constexpr uint32_t kTier2Layer = 2;

class RandomDrawing : public NodeTest::WorldNodes
{
protected:
    void SetUp() override
    {
        WorldNodes::SetUp();
        // The icon is 48 by 24, which is where the widths and the half sizes of 24 and 12 in the
        // expectations come from.
        textures.byIndex[1001] = {NodeTest::FakeHandle(1), 48, 24, {0.25f, 0.5f, 0.75f, 1.0f}, 0};
    }
    static void Place(WS_SGNodeBase* node, float x, float y)
    {
        // With an identity parent matrix the translation given here is also the node's world
        // position.
        node->SetTranslation(x, y);
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        node->__ED_Update(0, true, identity, 0.0f);
    }

    NodeTest::FakeTextures textures;
    NodeTest::DrawRig rig;
};
} // namespace

TEST_F(RandomDrawing, TheRandomNodeDrawsAnUntexturedIconUntilItIsResolved)
{
    auto* random = Make<WS_SGNodeRandom>(kRandom);
    random->AddChild(Make<WS_SGNodePrefab>(kPrefab));
    Place(random, 100.0f, 50.0f);
    EXPECT_FALSE(random->Render()) << "the first call looks the icon up";
    // Although nothing was drawn, the lookup has already resized the node to the icon.
    EXPECT_EQ(Bits(random->GetWidth()), Bits(48.0f));
    EXPECT_EQ(rig.Count(kTier2Layer), 0u);
    // The node changed size in the first Render, so it is updated again before the draw whose
    // coordinates are checked.
    Place(random, 100.0f, 50.0f);
    EXPECT_TRUE(random->Render());
    ASSERT_EQ(rig.Count(kTier2Layer), 1u);
    const XPrimitive& p = rig.At(kTier2Layer, 0);
    EXPECT_EQ(p.type, kPrimitive_Quad);
    EXPECT_EQ(p.texture0, nullptr);
    // A quad is recorded by its top left corner with y pointing up: 100 - 48/2 = 76 and 50 + 24/2
    // = 62.
    EXPECT_EQ(Bits(p.x), Bits(100.0f - 24.0f));
    EXPECT_EQ(Bits(p.y), Bits(50.0f + 12.0f));

    ASSERT_TRUE(random->SelectNext());
    EXPECT_TRUE(random->Render()) << "resolved: nothing drawn";
    const float tint[4] = {1, 1, 1, 1};
    random->ResetSelection();
    EXPECT_FALSE(random->RenderWithColour(tint, false, true));
    // Still the one quad from before: neither the resolved Render nor the colour draw after the
    // reset added any.
    EXPECT_EQ(rig.Count(kTier2Layer), 1u);

    WS_System::GetInstance()->SetEditorRenderModeBitmask(0);
    auto* hidden = Make<WS_SGNodeRandom>(kRandom);
    // With bit 0 off even a first Render answers true, and the node takes no render id.
    EXPECT_TRUE(hidden->Render());
    EXPECT_EQ(hidden->GetRenderID(), 0u);
}

TEST_F(RandomDrawing, TheRandomStartDrawsItsIconInItsColour)
{
    auto* start = Make<WS_SGNodeRandomStart>(kRandomStart);
    Place(start, 0.0f, 0.0f);
    EXPECT_FALSE(start->Render());
    EXPECT_TRUE(start->Render());
    ASSERT_EQ(rig.Count(kTier2Layer), 1u);
    const XPrimitive& p = rig.At(kTier2Layer, 0);
    EXPECT_EQ(p.texture0, NodeTest::FakeHandle(1));
    EXPECT_EQ(Bits(p.width), Bits(48.0f));
    EXPECT_EQ(Bits(p.colours[0].g), Bits(1.0f));
    EXPECT_EQ(Bits(p.colours[0].b), Bits(1.0f)) << "cyan: map size 2";
    EXPECT_EQ(Bits(p.colours[0].r), Bits(0.0f));
}

TEST_F(RandomDrawing, ALandObjectWithoutItsModelShowsARedCross)
{
    auto* object = Make<WS_SGNodeLandObject>(kLandObject);
    Place(object, 10.0f, 20.0f);
    EXPECT_FALSE(object->Render());
    EXPECT_TRUE(object->Render());
    EXPECT_EQ(rig.Count(kTier2Layer), 1u) << "the model loaded (none asked for): no cross";

    NodeTest::RunMode editor(1);
    // A non-zero type asks for a model, and none is loaded here.
    object->GetLandObjectData()->m_eType = 1;
    Place(object, 10.0f, 20.0f);
    ASSERT_FALSE(object->IsModelLoaded());
    EXPECT_TRUE(object->Render());
    // One record from the earlier Render plus three from this one; the strokes of the cross are
    // the last two, at 2 and 3.
    ASSERT_EQ(rig.Count(kTier2Layer), 4u);
    for (uint64_t i = 2; i < 4; ++i)
    {
        const XPrimitive& line = rig.At(kTier2Layer, i);
        EXPECT_EQ(line.type, kPrimitive_Line);
        EXPECT_EQ(Bits(line.width), Bits(5.0f));
        EXPECT_EQ(Bits(line.colours[0].r), Bits(1.0f));
        EXPECT_EQ(Bits(line.colours[0].g), Bits(0.0f));
        EXPECT_EQ(line.key, 20);
    }
}

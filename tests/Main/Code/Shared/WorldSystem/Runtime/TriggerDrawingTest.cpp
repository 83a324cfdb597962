// What a trigger draws: its bounds in its colour once its icon is found, the icon in a tint on its
// tier's layer, and in the editor's selection the enabled condition boxes and lines to its parent
// and children on the layer of the world system's table entry 11.
#include <gtest/gtest.h>

#include "RuntimeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Runtime/WS_RSGNodeEntity.h"
#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"

using namespace RuntimeTest;

namespace
{
// The two layers are kept apart so that a count on one is not disturbed by the other: bounds,
// icons and condition boxes are counted on layer 2, the selection's lines on layer 0.
constexpr uint32_t kTier2Layer = 2;
constexpr uint32_t kLineLayer = 0;

class TriggerDrawing : public RuntimeNodes
{
protected:
    void SetUp() override
    {
        RuntimeNodes::SetUp();
        // The icon under index 1001, which the tests expect as the resource id. FakeHandle(1) is
        // what they look for in texture0 to tell an icon from an untextured shape.
        textures.byIndex[1001] = {NodeTest::FakeHandle(1), 48, 24, {0.25f, 0.5f, 0.75f, 1.0f}, 0};
    }
    void TearDown() override
    {
        // The render layer table belongs to the shared world system instance, so an entry changed
        // by one test would still be there for the next.
        WS_System::GetInstance()->SetRenderLayer(11, 0);
        RuntimeNodes::TearDown();
    }

    NodeTest::FakeTextures textures;
    NodeTest::DrawRig rig;
};
} // namespace

TEST_F(TriggerDrawing, TheFirstDrawFindsTheIconAndLaterOnesDrawTheBoundsInTheNodesColour)
{
    WS_RSGNodeTrigger* trigger = MakeRuntime(kTrigger);
    // The first call returns false and leaves the layer empty, because it only finds the icon. A
    // test that wants primitives has to render twice.
    EXPECT_FALSE(trigger->Render());
    EXPECT_EQ(trigger->GetResID(), XID(g_XIDTypeNumbers.RM_TYPE_TEXTURE, 1001));
    EXPECT_EQ(rig.Count(kTier2Layer), 0u);
    EXPECT_TRUE(trigger->Render());
    // Still 1 after two draws: the second draw uses the icon already found and does not look it up
    // again.
    EXPECT_EQ(textures.byIndex[1001].found, 1);
    ASSERT_EQ(rig.Count(kTier2Layer), 1u);
    const XPrimitive& p = rig.At(kTier2Layer, 0);
    EXPECT_EQ(p.type, kPrimitive_Quad);
    EXPECT_EQ(p.texture0, nullptr);
    EXPECT_EQ(Bits(p.width), Bits(trigger->GetBounds().GetWidth()));
    EXPECT_EQ(Bits(p.colours[0].g), Bits(39.0f / 255.0f));

    const float tint[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // The tinted draw adds the textured icon as a second primitive, while the plain draw above
    // gave a quad with no texture.
    EXPECT_TRUE(trigger->RenderWithColour(tint, false, false));
    ASSERT_EQ(rig.Count(kTier2Layer), 2u);
    EXPECT_EQ(rig.At(kTier2Layer, 1).texture0, NodeTest::FakeHandle(1));
    trigger->SetInvisible(true);
    EXPECT_FALSE(trigger->RenderWithColour(tint, false, false));
}

TEST_F(TriggerDrawing, TheSelectionShowsEnabledBoxesAndLinesToParentAndChildren)
{
    WS_System::GetInstance()->SetRenderLayer(11, kLineLayer);
    WS_RSGNodeTrigger* parent = MakeRuntime(kTrigger);
    WS_RSGNodeTrigger* trigger = MakeRuntime(kTrigger, parent);
    trigger->SetParent(parent, true);
    MakeRuntime(kText, trigger)->SetParent(trigger, true);
    MakeRuntime<WS_SGNodeBase>(kPlacement, trigger)->SetParent(trigger, true);
    RT_Message shown = Condition(10, 10);
    // The second condition added below is left as Condition() makes it, so the count of one box
    // shows that conditions not enabled are skipped.
    shown.m_bEnabled = true;
    trigger->AddMessage(shown);
    trigger->AddMessage(Condition(20, 20));
    // Taken just before the call, so that the check sees what RenderSelection itself adds.
    const uint64_t before = rig.Count(kTier2Layer);
    trigger->RenderSelection();
    // One enabled box on the tier's layer (the outline goes to the tier 3 layer).
    EXPECT_EQ(rig.Count(kTier2Layer) - before, 1u);
    uint64_t lines = 0;
    uint64_t red = 0;
    for (uint64_t i = 0; i < rig.Count(kLineLayer); ++i)
    {
        const XPrimitive& p = rig.At(kLineLayer, i);
        if (p.type != kPrimitive_Line)
            continue;
        ++lines;
        red += p.colours[0].g == 0.0f ? 1u : 0u;
    }
    // One line to the parent plus one to each of the two children, the text and the placement,
    // makes 3. Exactly one of them has no green; the test does not pin down which.
    EXPECT_EQ(lines, 3u);
    EXPECT_EQ(red, 1u);
}

TEST_F(TriggerDrawing, AnEntityWithoutAFileShowsItsIconAndARedCrossOverItsBounds)
{
    auto* entity = Make<WS_RSGNodeEntity>(g_XIDTypeNumbers.WS_TYPE_NODE_ENTITY);
    entity->SetTranslation(100.0f, 50.0f);
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    // The update carries the translation into the node's world placement. The corners expected
    // below are measured from (100, 50) and depend on it.
    entity->__ED_Update(kWSDirty_All, true, identity, 0.0f);
    entity->InitialiseInstance();
    EXPECT_FALSE(entity->IsLoaded()) << "no file";
    EXPECT_FALSE(entity->Render()) << "the first draw finds the icon";
    EXPECT_EQ(rig.Count(kTier2Layer), 0u);
    EXPECT_TRUE(entity->Render());
    ASSERT_EQ(rig.Count(kTier2Layer), 3u);
    EXPECT_EQ(rig.At(kTier2Layer, 0).texture0, NodeTest::FakeHandle(1));
    struct Line
    {
        float x0, y0, x1, y1;
    };
    const XRect_T<float>& b = entity->GetBounds();
    // Corner to corner, top-left to bottom-right and bottom-left to top-right, about (100, 50).
    const Line lines[2] = {{100 + b.left, 50 + b.top, 100 + b.right, 50 + b.bottom},
                           {100 + b.left, 50 + b.bottom, 100 + b.right, 50 + b.top}};
    // Primitive 0 is the icon, so line i is primitive i + 1. The order of the two diagonals is
    // checked as well.
    for (uint64_t i = 0; i < 2; ++i)
    {
        const XPrimitive& p = rig.At(kTier2Layer, i + 1);
        EXPECT_EQ(p.type, kPrimitive_Line);
        EXPECT_EQ(Bits(p.width), Bits(5.0f));
        EXPECT_EQ(p.key, 20);
        for (const XPrimitiveColour& c : p.colours)
        {
            EXPECT_EQ(Bits(c.r), Bits(1.0f));
            EXPECT_EQ(Bits(c.g), Bits(0.0f));
            EXPECT_EQ(Bits(c.b), Bits(0.0f));
            EXPECT_EQ(Bits(c.a), Bits(1.0f));
        }
        // A line primitive keeps its start in param0 and param1 and its end in lineEnd.
        EXPECT_EQ(Bits(p.param0), Bits(lines[i].x0)) << i;
        EXPECT_EQ(Bits(p.param1), Bits(lines[i].y0)) << i;
        EXPECT_EQ(Bits(p.lineEnd[0]), Bits(lines[i].x1)) << i;
        EXPECT_EQ(Bits(p.lineEnd[1]), Bits(lines[i].y1)) << i;
    }
}

// The rope graphics made by class id under the match harness: the scene objects built in the
// first render walk and again after a reset, the strip written from a submitted rope and consumed
// with it, a frame without points hiding the rope, and a rope from the rope physics read back
// along its strip.
#include "Skurls/Render/NinjaRopeGraphicsMan.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "../Match/Harness/MatchHarness.h"
#include "../Physics/RopeWorld.h"
#include "Skurls/Render/RopeStrip.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

namespace
{
class NinjaRopeGraphicsManTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        harness.renderEvery = 1;
        graphics = harness.Attach<NinjaRopeGraphicsMan>(CLSID_NinjaRopeGraphicsMan);
        ASSERT_TRUE(graphics);
    }
    void Submit(int32_t kind, int32_t index, const std::vector<std::array<float, 2>>& points)
    {
        RopeLineRecord* slot = graphics->GetRopeSlot(kind, index);
        ASSERT_NE(slot, nullptr);
        for (size_t i = 0; i < points.size(); ++i)
        {
            slot->points[i][0] = points[i][0];
            slot->points[i][1] = points[i][1];
        }
        slot->count = points.size();
    }
    const NinjaRopeGraphicsMan::Graphics& Slot(int32_t slot) { return graphics->GetGraphics(slot); }

    MatchHarness::Harness harness;
    HuxPtr<NinjaRopeGraphicsMan> graphics;
};
} // namespace

TEST_F(NinjaRopeGraphicsManTest, TheFirstRenderWalkBuildsEverySlotsStripOnce)
{
    EXPECT_EQ(graphics->GetRunState(), 2);
    EXPECT_FALSE(graphics->IsBuilt());
    harness.Frame();
    ASSERT_TRUE(graphics->IsBuilt());
    const char* shapes[3] = {"NinjaRopeShape", "NinjaRopeShape_002", "NinjaRopeShape_003"};
    for (int32_t slot = 0; slot < NinjaRopeGraphicsMan::kSlotCount; ++slot)
    {
        SCOPED_TRACE(slot);
        const NinjaRopeGraphicsMan::Graphics& g = Slot(slot);
        ASSERT_TRUE(g.shape);
        EXPECT_STREQ(static_cast<const char*>(g.shape->m_name), shapes[slot / 6]);
        EXPECT_EQ(g.positions->m_elementCount, 1028);
        EXPECT_EQ(g.positions->m_dimensions, 3);
        EXPECT_EQ(g.texCoords->m_dimensions, 2);
        EXPECT_STREQ(static_cast<const char*>(g.positions->m_psParameterName), "INvert.Position");
        EXPECT_STREQ(static_cast<const char*>(g.texCoords->m_psParameterName), "INvert.TexCoord1");
        EXPECT_EQ(g.geometry->m_primitiveCount, 0u);
        // The bundle here has no rope or grapple resources: the strip is drawn without them.
        EXPECT_FALSE(g.grapple);
    }
    auto* shader = static_cast<XPsShaderInstance*>(Slot(0).shape->m_shader.Get());
    EXPECT_STREQ(static_cast<const char*>(shader->m_libraryName), "Root|UI|UI_Trans_Emis");
    EXPECT_EQ(shader->GetUniformCount(), 2u);

    // Built objects stay from frame to frame.
    XPsShape* first = Slot(5).shape.Get();
    harness.Frame();
    EXPECT_EQ(Slot(5).shape.Get(), first);
    // A reset drops them and the next render walk builds them afresh.
    graphics->ReleaseReferences();
    EXPECT_FALSE(graphics->IsBuilt());
    EXPECT_FALSE(Slot(5).shape);
    harness.Frame();
    EXPECT_TRUE(graphics->IsBuilt());
    EXPECT_TRUE(Slot(5).shape);
}

TEST_F(NinjaRopeGraphicsManTest, ASubmittedRopeIsDrawnInItsFrameAndConsumed)
{
    harness.Frame();
    Submit(1, 2, {{{0.0f, 0.0f}}, {{20.0f, 0.0f}}});
    harness.Frame();
    const NinjaRopeGraphicsMan::Graphics& g = Slot(8);
    EXPECT_EQ(graphics->GetRopeSlot(1, 2)->count, 0u);
    EXPECT_EQ(g.quads, 1u);
    EXPECT_TRUE(g.shown);
    EXPECT_EQ(g.geometry->m_primitiveCount, 2u);
    EXPECT_EQ(g.texCoordData[3 * 2 + 1], 0.5f);
    EXPECT_EQ(g.positionData[2 * 3], 20.0f);
    // The other slots drew nothing.
    EXPECT_EQ(Slot(0).quads, 0u);

    // Not submitted in the next frame: hidden in it.
    harness.Frame();
    EXPECT_EQ(g.quads, 0u);
    EXPECT_FALSE(g.shown);
    EXPECT_EQ(g.geometry->m_primitiveCount, 0u);

    // A count no slot can hold reads the slot's 129 points.
    RopeLineRecord* slot = graphics->GetRopeSlot(1, 2);
    for (uint32_t i = 0; i < RopeLineRecord::kPointCapacity; ++i)
    {
        slot->points[i][0] = float(i);
        slot->points[i][1] = 0.0f;
    }
    slot->count = 300;
    harness.Frame();
    EXPECT_EQ(g.quads, 128u);
    EXPECT_EQ(g.geometry->m_primitiveCount, 256u);
}

TEST_F(NinjaRopeGraphicsManTest, WhileDisabledNothingIsBuiltOrConsumed)
{
    graphics->SetDisabled(true);
    Submit(0, 0, {{{0.0f, 0.0f}}, {{20.0f, 0.0f}}});
    harness.Frame();
    EXPECT_FALSE(graphics->IsBuilt());
    EXPECT_EQ(graphics->GetRopeSlot(0, 0)->count, 2u);
    graphics->SetDisabled(false);
    harness.Frame();
    EXPECT_EQ(Slot(0).quads, 1u);
    // A loaded snapshot leaves no rope of the frame it was taken in.
    Submit(0, 0, {{{0.0f, 0.0f}}, {{20.0f, 0.0f}}});
    graphics->PostSnapshotLoad();
    EXPECT_EQ(graphics->GetRopeSlot(0, 0)->count, 0u);
}

TEST(NinjaRopeGraphicsRealRopeTest, ARopeFromTheRopePhysicsIsDrawnAlongItsPoints)
{
    RopeTestKit::RopeWorld rope;
    HuxPtr<NinjaRopeGraphicsMan> graphics =
        rope.world.round.harness.Attach<NinjaRopeGraphicsMan>(CLSID_NinjaRopeGraphicsMan);
    HuxPtr<RopeTestKit::TestRoper> roper = rope.WrappedRoundThePeg();
    roper->drawingIndex = 3;
    roper->BuildRopeDrawingPoints(0);
    const RopeLineRecord* record = graphics->GetRopeSlot(0, 3);
    ASSERT_NE(record, nullptr);
    ASSERT_GE(record->count, 3u) << "the wrap makes a bend";
    const RopeLineRecord submitted = *record;
    graphics->RenderUpdate(0.0f);

    const NinjaRopeGraphicsMan::Graphics& g = graphics->GetGraphics(3);
    ASSERT_EQ(g.quads, uint32_t(submitted.count - 1));
    // Every edge's middle is its point in world coordinates (y up), half a width from each side.
    for (uint32_t q = 0; q <= g.quads; ++q)
    {
        SCOPED_TRACE(q);
        const uint32_t v = q < g.quads ? 4 * q : 4 * q - 2;
        const float* p = g.positionData + v * 3;
        EXPECT_NEAR((p[0] + p[3]) * 0.5f, submitted.points[q][0], 1e-3);
        EXPECT_NEAR((p[1] + p[4]) * 0.5f, -submitted.points[q][1], 1e-3);
        EXPECT_NEAR(std::hypot(p[0] - p[3], p[1] - p[4]), 10.0f, 1e-3);
    }
    EXPECT_EQ(record->count, 0u);
}

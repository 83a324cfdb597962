// The rope graphics on the shipped data as the program loads it: the game started on the data
// tree, booted by its own flow (string tables, creation callbacks, scene script, the In-Game
// bundle), and the rope graphics made by class id and attached to the game's task tree, as the
// round set-up makes them. Every slot of every kind finds its rope, its grapple and its texture.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Render/NinjaRopeGraphicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/Huxmo.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "Xrm/instances/XGraphBasedInstance.h"
#include "Xrm/instances/XrmOwnNodes.h"

namespace
{
constexpr const char* kTextures[NinjaRopeGraphicsMan::kKindCount] = {"WE_NinjaRope_01", "WE_NinjaRope_03",
                                                                     "WE_NinjaRope_05"};

XTextureMap* ShippedTexture(const char* name)
{
    IXBaseResourceDescriptor* found = FindGraphicalResource(name);
    if (found == nullptr || found->GetResourceType() != kResourceType_Bitmap)
        return nullptr;
    return static_cast<XBitmapDescriptor*>(found)->GetTextureMap();
}

// Whether the renderer draws the instance: its root group is not hidden.
bool Shown(IXResourceInstance* instance)
{
    auto* graph = dynamic_cast<XGraphBasedInstance*>(instance);
    XGroup* root = graph != nullptr ? graph->GetRootGroup() : nullptr;
    return root != nullptr && (root->GetFlags() & kXrmHiddenFlag) == 0;
}

bool Holds(IXResourceInstance* instance, XPsShape* shape)
{
    auto* graph = dynamic_cast<XGraphBasedInstance*>(instance);
    XGroup* root = graph != nullptr ? graph->GetRootGroup() : nullptr;
    for (uint32_t i = 0; root != nullptr && i < root->GetChildCount(); ++i)
        if (root->GetChild(i) == static_cast<IXSerializable*>(shape))
            return true;
    return false;
}
} // namespace

TEST(NinjaRopeShippedDataTest, EveryRopeSlotFindsItsRopeItsGrappleAndItsTexture)
{
    GameFlowTestKit::FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
    ASSERT_NE(run.flow->GetLoadedBundles() & GameFlow::kBundle_InGame, 0u);

    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_NinjaRopeGraphicsMan);
    HuxPtr<NinjaRopeGraphicsMan> graphics(
        made != nullptr ? dynamic_cast<NinjaRopeGraphicsMan*>(static_cast<IXSerializable*>(made)) : nullptr);
    ASSERT_TRUE(graphics);
    run.flow->AddChild(graphics.Get());
    // Every rope hangs 40 units from its grapple, each at its own place.
    for (int32_t slot = 0; slot < NinjaRopeGraphicsMan::kSlotCount; ++slot)
    {
        RopeLineRecord* line =
            graphics->GetRopeSlot(slot / NinjaRopeGraphicsMan::kRopesPerKind, slot % NinjaRopeGraphicsMan::kRopesPerKind);
        ASSERT_NE(line, nullptr);
        line->points[0][0] = 100.0f + 30.0f * float(slot);
        line->points[0][1] = 50.0f;
        line->points[1][0] = 100.0f + 30.0f * float(slot);
        line->points[1][1] = 90.0f;
        line->count = 2;
    }
    run.Frame();
    ASSERT_TRUE(graphics->IsBuilt()) << "the game's render walk built the ropes";

    for (int32_t slot = 0; slot < NinjaRopeGraphicsMan::kSlotCount; ++slot)
    {
        SCOPED_TRACE(slot);
        const NinjaRopeGraphicsMan::Graphics& g = graphics->GetGraphics(slot);
        ASSERT_TRUE(g.rope) << "no rope instance";
        ASSERT_TRUE(g.grapple) << "no grapple";
        ASSERT_TRUE(g.shape);
        EXPECT_TRUE(Holds(g.rope.Get(), g.shape.Get())) << "the strip hangs in its rope";
        EXPECT_EQ(g.quads, 1u);
        EXPECT_TRUE(g.shown);
        EXPECT_TRUE(Shown(g.rope.Get()));
        EXPECT_TRUE(Shown(g.grapple.Get()));
        // The grapple sits on the rope's first point, in world coordinates (y up).
        const XVector3f* at = g.grapple->GetPosition();
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->x, 100.0f + 30.0f * float(slot));
        EXPECT_EQ(at->y, -50.0f);

        auto* shader = static_cast<XPsShaderInstance*>(g.shape->m_shader.Get());
        ASSERT_NE(shader, nullptr);
        ASSERT_EQ(shader->GetTextureCount(), 1u) << "the kind's texture was found";
        XTextureMap* texture = ShippedTexture(kTextures[slot / NinjaRopeGraphicsMan::kRopesPerKind]);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(shader->GetTexture(0)->GetTextureMap(), texture);
    }
    // The kinds' grapples are their own meshes.
    EXPECT_NE(graphics->GetGraphics(0).grapple->GetDescriptor(), graphics->GetGraphics(6).grapple->GetDescriptor());
    EXPECT_NE(graphics->GetGraphics(6).grapple->GetDescriptor(), graphics->GetGraphics(12).grapple->GetDescriptor());

    // Not submitted in the next frame: hidden with its grapple.
    run.Frame();
    EXPECT_FALSE(Shown(graphics->GetGraphics(0).grapple.Get()));
    EXPECT_FALSE(Shown(graphics->GetGraphics(0).rope.Get()));
    TaskMan::DetachChild(run.flow, graphics.Get());
}

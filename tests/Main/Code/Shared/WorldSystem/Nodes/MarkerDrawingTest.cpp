// What the markers draw into the render manager's primitive layers: the branch's icon quad, the
// decal's and building area's bounds quads under the global matrix, the bake colours, and the
// selection outline; and nothing with the editor's bit 0 off, the layer off or no record free.
#include <gtest/gtest.h>

#include <cstring>

#include "NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"
#include "WorldSystem/Nodes/WS_SGNodeDecal.h"
#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"

using namespace NodeTest;

namespace
{
constexpr uint32_t kTier2Layer = 2;
constexpr uint32_t kTier3Layer = 3;

// Gives each test fake textures and a recording rig. Tests place a node, call one of its draw
// methods and then read the records in the layers.
class MarkerDrawing : public WorldNodes
{
protected:
    void SetUp() override
    {
        WorldNodes::SetUp();
        // The branch's texture is 48 by 24, unlike the default bounds of 64 by 64, so a node's
        // width shows whether it took the icon's size. The decal's texture is 64 by 64.
        textures.byIndex[1001] = {FakeHandle(1), 48, 24, {0.25f, 0.5f, 0.75f, 1.0f}, 0};
        textures.byIndex[1000] = {FakeHandle(0), 64, 64, {0.0f, 0.0f, 0.5f, 0.5f}, 0};
    }
    // Translation and angle must both be set before the update, which brings the node's global
    // placement up to date under an identity matrix.
    static void Place(WS_SGNodeBase* node, float x, float y, float degrees)
    {
        node->SetTranslation(x, y);
        node->SetAngle(degrees);
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        node->__ED_Update(0, true, identity, 0.0f);
    }
    // Expects the same colour at every corner of the record. The pointer must lead to four floats
    // in the order red, green, blue, alpha; callers also pass the address of a colour vector's
    // first component.
    static void ExpectColours(const XPrimitive& p, const float* rgba)
    {
        for (const XPrimitiveColour& c : p.colours)
        {
            EXPECT_EQ(Bits(c.r), Bits(rgba[0]));
            EXPECT_EQ(Bits(c.g), Bits(rgba[1]));
            EXPECT_EQ(Bits(c.b), Bits(rgba[2]));
            EXPECT_EQ(Bits(c.a), Bits(rgba[3]));
        }
    }

    FakeTextures textures;
    DrawRig rig;
};
} // namespace

// Separates finding a texture from being able to draw it. While the texture has no GPU handle,
// Render answers false but has already stored the resource id and taken a render id.
TEST_F(MarkerDrawing, TheBranchDrawsItsIconAtTheIconsSizeOnceItHasAGpuTexture)
{
    auto* branch = Make<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
    textures.byIndex[1001].handle = nullptr;
    Place(branch, 100.4f, -20.0f, 30.0f);
    EXPECT_FALSE(branch->Render()) << "no GPU texture yet";
    EXPECT_EQ(rig.Count(kTier2Layer), 0u);
    EXPECT_EQ(Bits(branch->GetWidth()), Bits(64.0f)) << "the bounds wait for the texture";
    EXPECT_EQ(branch->GetResID(), XID(g_XIDTypeNumbers.RM_TYPE_TEXTURE, 1001));
    EXPECT_NE(branch->GetRenderID(), 0u);

    // Looked up once: the pointer stays while the texture gets its GPU side.
    textures.byIndex[1001].handle = FakeHandle(1);
    EXPECT_TRUE(branch->Render());
    // Two Render calls but one lookup: the node keeps the texture it found and sees the handle
    // appear on it.
    EXPECT_EQ(textures.byIndex[1001].found, 1);
    ASSERT_EQ(rig.Count(kTier2Layer), 1u);
    const XPrimitive& p = rig.At(kTier2Layer, 0);
    EXPECT_EQ(p.type, kPrimitive_Quad);
    EXPECT_EQ(p.texture0, FakeHandle(1));
    EXPECT_EQ(p.key, 20) << "the render priority, 20 after the editor update";
    EXPECT_EQ(Bits(p.x), Bits(100.0f - 32.0f)) << "the snapped global x plus the left bound";
    EXPECT_EQ(Bits(p.y), Bits(-20.0f + 32.0f));
    // The width is still 64, not the icon's 48: the size is taken when the lookup finds a texture
    // that already has its handle, and here it had none.
    EXPECT_EQ(Bits(p.width), Bits(64.0f));
    // The angle is set in degrees and recorded in radians, so 30 becomes about 0.5236. The
    // expression is compared exactly, so its order of operations matters.
    EXPECT_EQ(Bits(p.rotation), Bits(30.0f * 3.1415927f / 180.0f));
    const float magenta[4] = {1, 0, 1, 1};
    ExpectColours(p, magenta);
}

TEST_F(MarkerDrawing, TheBranchTakesTheIconsSizeWhenItFindsItWithAGpuTexture)
{
    auto* branch = Make<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
    Place(branch, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(branch->Render());
    EXPECT_EQ(Bits(branch->GetWidth()), Bits(48.0f));
    EXPECT_EQ(Bits(branch->GetHeight()), Bits(24.0f));
    EXPECT_EQ(Bits(branch->GetBounds().left), Bits(-24.0f));
    ASSERT_EQ(rig.Count(kTier2Layer), 1u);
    EXPECT_EQ(Bits(rig.At(kTier2Layer, 0).width), Bits(48.0f));

    // The bake colour on the tier 3 layer with the texture's coordinates, and the children.
    auto* child = Make<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
    child->SetParent(branch, true);
    // The child must find its own texture before it can take part in the parent's colour draw.
    child->Render();
    const float white[4] = {1, 1, 1, 1};
    EXPECT_TRUE(branch->RenderWithColour(white, true, true));
    // The branch's record comes first and the child's second, because the last argument includes
    // the children.
    ASSERT_EQ(rig.Count(kTier3Layer), 2u);
    const XPrimitive& baked = rig.At(kTier3Layer, 0);
    EXPECT_EQ(Bits(baked.uLeft), Bits(0.25f));
    EXPECT_EQ(Bits(baked.vBottom), Bits(1.0f));
    EXPECT_EQ(baked.key, 0);
    ExpectColours(baked, white);
    child->SetInvisible(true);
    EXPECT_FALSE(child->RenderWithColour(white, false, false));
}

// The decal leaves its position to the matrix in the record, unlike the branch, which adds it to
// the coordinates.
TEST_F(MarkerDrawing, TheDecalDrawsItsBoundsUnderItsGlobalMatrix)
{
    auto* decal = Make<WS_SGNodeDecal>(g_XIDTypeNumbers.WS_TYPE_NODE_DECAL);
    decal->SetSubZ(0.75f);
    Place(decal, 12.0f, 7.0f, 0.0f);
    EXPECT_TRUE(decal->Render());
    EXPECT_EQ(textures.asked, (std::vector<XID>{XID(g_XIDTypeNumbers.RM_TYPE_TEXTURE, 1000)}));
    ASSERT_EQ(rig.Count(kTier2Layer), 1u);
    const XPrimitive& p = rig.At(kTier2Layer, 0);
    EXPECT_EQ(p.type, 2u);
    EXPECT_EQ(p.flags, 2u | 4u);
    EXPECT_EQ(p.texture0, FakeHandle(0));
    // Local bounds: the left edge is -32 although the node stands at x 12, since adding the
    // translation here as well would move the quad twice.
    EXPECT_EQ(Bits(p.x), Bits(-32.0f));
    EXPECT_EQ(Bits(p.y), Bits(32.0f));
    EXPECT_EQ(Bits(p.width), Bits(64.0f));
    EXPECT_EQ(Bits(p.height), Bits(64.0f));
    EXPECT_EQ(Bits(p.uRight), Bits(0.5f));
    EXPECT_EQ(Bits(p.depth), Bits(0.75f));
    EXPECT_EQ(p.key, 20) << "the render priority: no parent";
    EXPECT_EQ(std::memcmp(&p.matrix, &decal->GetGlobalMatrix(), sizeof(p.matrix)), 0);
    ExpectColours(p, &decal->GetColour().x);

    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_TRUE(decal->RenderWithColour(grey, true, false));
    ASSERT_EQ(rig.Count(kTier3Layer), 1u);
    // The colour draw changes the record from type 2 with flags 6 to type 4 with flags 4.
    EXPECT_EQ(rig.At(kTier3Layer, 0).type, 4u);
    EXPECT_EQ(rig.At(kTier3Layer, 0).flags, 4u);
    ExpectColours(rig.At(kTier3Layer, 0), grey);
}

// The area needs one Render to find its texture and a second to draw, although its ordinary quad
// carries no texture; the texture shows up only in the colour draw.
TEST_F(MarkerDrawing, TheBuildingAreaFindsItsTextureFirstThenDrawsAnUntexturedQuad)
{
    auto* area = Make<WS_SGNodeBuildingArea>(g_XIDTypeNumbers.WS_TYPE_NODE_BUILDING_AREA);
    area->SetTier(3);
    Place(area, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(area->Render()) << "the first call finds the texture";
    EXPECT_EQ(rig.Count(kTier3Layer), 0u);
    EXPECT_TRUE(area->Render());
    ASSERT_EQ(rig.Count(kTier3Layer), 1u);
    const XPrimitive& p = rig.At(kTier3Layer, 0);
    EXPECT_EQ(p.type, 2u);
    EXPECT_EQ(p.flags, 4u);
    EXPECT_EQ(p.texture0, nullptr);
    ExpectColours(p, &area->GetColour().x);

    // The bake draws on the node's own tier whatever it is asked; its children take the choice.
    auto* decal = Make<WS_SGNodeDecal>(g_XIDTypeNumbers.WS_TYPE_NODE_DECAL);
    decal->SetParent(area, true);
    decal->Render();
    // The area's tier now differs from the layer 3 that the call below asks for, so the layer of
    // each record tells who followed the request.
    area->SetTier(2);
    const float red[4] = {1, 0, 0, 1};
    EXPECT_TRUE(area->RenderWithColour(red, true, true));
    EXPECT_EQ(rig.Count(kTier2Layer), 2u) << "the decal's own draw and the area's bake";
    EXPECT_EQ(rig.At(kTier2Layer, 1).texture0, FakeHandle(1));
    // Record 0 is the area's own draw from before the tier change, record 1 the decal's colour
    // draw.
    ASSERT_EQ(rig.Count(kTier3Layer), 2u);
    ExpectColours(rig.At(kTier3Layer, 1), red);
}

TEST_F(MarkerDrawing, NothingIsDrawnWithTheEditorBitOffTheLayerOffOrNoRecordFree)
{
    auto* branch = Make<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
    auto* decal = Make<WS_SGNodeDecal>(g_XIDTypeNumbers.WS_TYPE_NODE_DECAL);
    auto* area = Make<WS_SGNodeBuildingArea>(g_XIDTypeNumbers.WS_TYPE_NODE_BUILDING_AREA);
    // The area's first call only looks for its texture. Doing it now means that later calls would
    // really draw if nothing held them back.
    area->Render();
    WS_SGNodeBase* nodes[] = {branch, decal, area};
    const float white[4] = {1, 1, 1, 1};

    WS_System::GetInstance()->SetEditorRenderModeBitmask(~1u);
    for (WS_SGNodeBase* node : nodes)
    {
        EXPECT_TRUE(node->Render());
        EXPECT_TRUE(node->RenderWithColour(white, true, true));
    }
    EXPECT_EQ(rig.Count(kTier2Layer) + rig.Count(kTier3Layer), 0u);
    EXPECT_EQ(branch->GetRenderID(), 0u) << "not even a render id";
    // Bit 0 alone is enough for the markers to draw again.
    WS_System::GetInstance()->SetEditorRenderModeBitmask(1u);

    rig.EnableLayer(kTier2Layer, false);
    for (WS_SGNodeBase* node : nodes)
        node->Render();
    EXPECT_EQ(rig.Count(kTier2Layer), 0u);
    rig.EnableLayer(kTier2Layer, true);

    // Every record of the layer in use: the system discards the frame and the nodes draw nothing.
    PrimitiveTest::RecordingPrimitiveSystem& system = rig.system;
    // The layer gets room for one record, and the next line takes it, so the decal finds none
    // free.
    system.AllocateLayer(kTier2Layer, 1);
    ASSERT_NE(system.NewPrimitive(kTier2Layer, 0), nullptr);
    EXPECT_TRUE(decal->Render());
    EXPECT_EQ(rig.Count(kTier2Layer), 0u);
    EXPECT_TRUE(area->Render());
    // Discarding the frame emptied the layer, so the area, drawing next, gets the record that the
    // decal could not.
    EXPECT_EQ(rig.Count(kTier2Layer), 1u);
}

// RenderSelection is called without any Render before it, so the outline does not depend on a
// texture having been found.
TEST_F(MarkerDrawing, TheSelectionOutlineIsFourLinesOnTheTier3Layer)
{
    auto* decal = Make<WS_SGNodeDecal>(g_XIDTypeNumbers.WS_TYPE_NODE_DECAL);
    decal->SetZPos(4.0f);
    Place(decal, 100.0f, 50.0f, 0.0f);
    decal->RenderSelection();
    ASSERT_EQ(rig.Count(kTier3Layer), 4u);
    // The node is at (100, 50) with bounds of 64 by 64, so x runs from 68 to 132 and y from 18 to
    // 82. The first corner is repeated at the end so that the fourth line, from i to i + 1, closes
    // the outline.
    const float corners[5][2] = {{68, 82}, {132, 82}, {132, 18}, {68, 18}, {68, 82}};
    const float outline[4] = {1, 1, 0, 0.5f};
    for (uint64_t i = 0; i < 4; ++i)
    {
        const XPrimitive& line = rig.At(kTier3Layer, i);
        EXPECT_EQ(line.type, kPrimitive_Line);
        EXPECT_EQ(line.key, 10);
        EXPECT_EQ(Bits(line.width), Bits(1.0f));
        // The start point is in param0 and param1, the node's z position in param2, and the end
        // point in lineEnd.
        EXPECT_EQ(Bits(line.param0), Bits(corners[i][0]));
        EXPECT_EQ(Bits(line.param1), Bits(corners[i][1]));
        EXPECT_EQ(Bits(line.param2), Bits(4.0f));
        EXPECT_EQ(Bits(line.lineEnd[0]), Bits(corners[i + 1][0]));
        EXPECT_EQ(Bits(line.lineEnd[1]), Bits(corners[i + 1][1]));
        ExpectColours(line, outline);
    }
}

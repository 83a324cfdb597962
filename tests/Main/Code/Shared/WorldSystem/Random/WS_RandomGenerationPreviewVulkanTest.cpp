// The preview pass on the Vulkan device: the bundle's scene script run by the render manager,
// the world's textures of one colour each, and the pass's surface read back. A world point
// (x, y) lands on pixel ((x + 4096) / 16, (2048 - y) / 16) of the 512 x 256 picture. After a
// request and a frame the picture holds the textures that are shown (an inactive one not, the
// child of an invisible node yes, a tier-0 one, a prefab's local one); the next frame leaves the
// picture as it was; two requests give one drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../WorldDeviceKit.h"
#include "RandomLevelKit.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Random/WS_RandomGenerationPreview.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxStartup.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/context/IXRenderContext.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"

using namespace RandomKit;

namespace
{
constexpr uint32_t kWidth = 512;
constexpr uint32_t kHeight = 256;
// The kit's four textures (red, green, blue, grey), drawn 128 units square here.
using WorldDeviceKit::kDrawnSize;
using WorldDeviceKit::kTextures;
const uint8_t kColours[kTextures][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {128, 128, 128, 255}};
const std::vector<uint8_t> kCleared = {0, 0, 0, 255};

NodeSpec Texture(uint16_t index, uint16_t texture, int tier, float x, float y, uint32_t parent = 0)
{
    NodeSpec node(2005, index, parent, Full(kTextureKind, texture), x, y);
    node.tier = tier;
    return node;
}

class PreviewOnTheDevice : public WorldDeviceKit::WorldOnTheDevice
{
protected:
    void SetUp() override
    {
        WorldOnTheDevice::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        HuxRegisterClasses();
        WS_System::GetInstance()->GetWorldSceneGraph().Clear();
        StartRenderer(kColours);
    }

    void TearDown() override
    {
        if (IsRendererStarted())
        {
            StopRenderer();
            EndLevelTest();
        }
        WorldOnTheDevice::TearDown();
    }

    static WS_RandomGenerationPreview* Preview() { return WS_System::GetInstance()->GetRandomGenerationPreview(); }

    // One frame as the program runs it: the world system's random-generation update (the
    // generator's poll, the dump handed to the preview), its preview render step, then the
    // render manager's frame.
    void Frame()
    {
        WS_System* world = WS_System::GetInstance();
        world->UpdateRandomGeneration();
        world->RenderRandomGenerationPreview();
        ASSERT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
    }

    // Records waiting in the preview's three layers.
    uint64_t Waiting() const
    {
        uint64_t count = 0;
        for (const char* name : WS_RandomGenerationPreview::kLayerNames)
            count += manager->GetPrimitiveSystem()->GetLayer(script->FindLayer(name)->GetIndex())->count;
        return count;
    }

    std::vector<uint8_t> Picture() const
    {
        std::vector<uint8_t> rgba(kWidth * kHeight * 4, 0);
        XTextureMap* map = manager->GetRenderContext()->FindRenderTexture(WS_RandomGenerationPreview::kPassName);
        const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
        const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
        EXPECT_NE(texture, nullptr);
        if (texture != nullptr)
            texture->GetBytes(rgba.data(), kWidth * 4, {0, 0, kWidth, kHeight}, 0);
        return rgba;
    }

    // The picture's pixel at the middle of the square the node's texture draws: the texture's
    // size from the top-left corner of the node's bounds, under the node's world matrix.
    static std::vector<uint8_t> At(const std::vector<uint8_t>& picture, const WS_SGNodeBase* node)
    {
        const XMatrix4f& m = node->GetGlobalMatrix();
        const float u = node->GetBounds().left + kDrawnSize / 2.0f;
        const float v = node->GetBounds().top - kDrawnSize / 2.0f;
        const float x = u * m.m[0][0] + v * m.m[1][0] + m.m[3][0];
        const float y = u * m.m[0][1] + v * m.m[1][1] + m.m[3][1];
        const uint32_t column = static_cast<uint32_t>((x + 4096.0f) / 16.0f);
        const uint32_t row = static_cast<uint32_t>((2048.0f - y) / 16.0f);
        EXPECT_LT(column, kWidth);
        EXPECT_LT(row, kHeight);
        const size_t at = (static_cast<size_t>(row) * kWidth + column) * 4;
        return std::vector<uint8_t>(picture.begin() + at, picture.begin() + at + 4);
    }

    static std::vector<uint8_t> Colour(uint32_t texture)
    {
        return std::vector<uint8_t>(kColours[texture - 1], kColours[texture - 1] + 4);
    }

};
} // namespace

TEST_F(PreviewOnTheDevice, EachRequestDrawsTheShownTexturesIntoThePictureInOneFrame)
{
    // The candidate prefab "cand_red" holds the red texture in its local graph.
    NodeSpec prefab(2008, 6, 0, Full(kLandKind, 11), 1024.0f, -1024.0f);
    prefab.member = "\"m_bUnique\": false";
    NodeSpec invisible = Texture(4, 3, 2, 2048.0f, 1024.0f);
    invisible.invisible = true;
    NodeSpec inactive = Texture(3, 3, 3, 0.0f, 1024.0f);
    inactive.active = false;
    ASSERT_TRUE(LoadTemplate(SceneDocument({
        Texture(1, 4, 1, -2048.0f, -1024.0f),            // grey, tier 1
        Texture(2, 2, 0, -2048.0f, 1024.0f),             // green, tier 0 (no render tier)
        inactive,                                        // blue, inactive: not drawn
        invisible,                                       // blue, invisible: not drawn ...
        Texture(5, 4, 3, 0.0f, -2048.0f, Full(2005, 4)), // ... its grey child is, 2048 below it
        prefab,
    })));
    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    WS_Utility::ForEachRoot(&world, [&](WS_SGNodeBase* root) { root->__ED_Update(kWSDirty_All, true, identity, 0.0f); });
    WS_SGNodeBase* nodes[6] = {};
    for (uint16_t i = 1; i <= 5; ++i)
        nodes[i - 1] = world.GetNode(i);
    auto* holder = dynamic_cast<WS_SGNodePrefab*>(world.GetNode(6));
    ASSERT_NE(holder, nullptr);
    WS_Utility::ForEachRoot(holder->GetLocalSceneGraph(), [&](WS_SGNodeBase* root) {
        if (root->GetXIDType() == 2005)
            nodes[5] = root;
    });
    for (WS_SGNodeBase* node : nodes)
        ASSERT_NE(node, nullptr);

    // Nothing asked for: the pass stays off and nothing waits to be drawn.
    Frame();
    EXPECT_FALSE(Preview()->IsPassEnabled());
    EXPECT_EQ(Waiting(), 0u);

    // Two requests before the render step: one drawing (the four shown textures, once each).
    WS_System::GetInstance()->RequestRandomGenerationDump();
    WS_System::GetInstance()->UpdateRandomGeneration();
    Preview()->Request("again");
    WS_System::GetInstance()->RenderRandomGenerationPreview();
    EXPECT_EQ(Waiting(), 4u);
    ASSERT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
    EXPECT_EQ(Waiting(), 0u) << "drawn with their layers";

    std::vector<uint8_t> picture = Picture();
    EXPECT_EQ(At(picture, nodes[0]), Colour(4)) << "tier 1";
    EXPECT_EQ(At(picture, nodes[1]), Colour(2)) << "tier 0";
    EXPECT_EQ(At(picture, nodes[2]), kCleared) << "inactive";
    EXPECT_EQ(At(picture, nodes[3]), kCleared) << "invisible";
    EXPECT_EQ(At(picture, nodes[4]), Colour(4)) << "below the invisible node";
    EXPECT_EQ(At(picture, nodes[5]), Colour(1)) << "in the prefab's local graph";
    uint32_t lit = 0;
    for (size_t i = 0; i < picture.size(); i += 4)
        lit += picture[i] != 0 || picture[i + 1] != 0 || picture[i + 2] != 0 ? 1 : 0;
    // Four squares of 128 units, 8 x 8 pixels each.
    EXPECT_EQ(lit, 4u * 64u);

    // The next frame draws nothing: what changed in the world since stays out of the picture.
    nodes[0]->SetActive(false);
    nodes[2]->SetActive(true);
    Frame();
    EXPECT_FALSE(Preview()->IsPassEnabled());
    EXPECT_TRUE(Picture() == picture);

    // The next request draws the world as it stands now.
    WS_System::GetInstance()->RequestRandomGenerationDump();
    Frame();
    picture = Picture();
    EXPECT_EQ(At(picture, nodes[0]), kCleared) << "switched off since";
    EXPECT_EQ(At(picture, nodes[2]), Colour(3)) << "switched on since";
    EXPECT_EQ(At(picture, nodes[5]), Colour(1));
}

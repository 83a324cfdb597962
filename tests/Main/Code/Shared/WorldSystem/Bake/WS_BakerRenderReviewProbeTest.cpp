// Probes of the bake's walk over the world scene graph: the depth a prefab hands its textures in
// the tile passes, and the textures that hang under other nodes.
#include <gtest/gtest.h>

#include <memory>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"

using namespace NodeTest;

namespace
{
// A bake pass drawing into layer 0 and reading back nothing.
class SilentBakePass final : public WS_BakePass
{
public:
    int32_t Advance(int32_t state) override { return state == 0 ? 2 : 3; }
    void Switch(bool on) override { m_on = on; }
    bool IsOn() const override { return m_on; }
    void Draw(const BakeJob&, uint32_t) override {}
    bool ReadBack(uint8_t*, uint32_t, uint32_t) override { return true; }
    int32_t GetLayer() const override { return 0; }

private:
    bool m_on = false;
};

class BakeWalkProbe : public WorldNodes
{
protected:
    void SetUp() override
    {
        WorldNodes::SetUp();
        baker = WS_System::GetInstance()->GetBaker();
        ASSERT_NE(baker, nullptr);
        baker->SetBakePass(std::make_unique<SilentBakePass>());
        baker->UpdateBakePassState();
        baker->UpdateBakePassState();
        ASSERT_TRUE(baker->IsBakePassReady());
    }
    void TearDown() override
    {
        baker->ClearJobs();
        baker->SetBakePass(nullptr);
        WorldNodes::TearDown();
    }

    WS_SGNodeTexture* LocalTexture(WS_SGNodePrefab* prefab, uint16_t index)
    {
        WS_SceneGraph* local = prefab->GetLocalSceneGraph();
        local->Initialise();
        auto* texture = dynamic_cast<WS_SGNodeTexture*>(
            local->CreateNode(g_XIDTypeNumbers.WS_TYPE_NODE_TEXTURE, index, nullptr, true, true));
        EXPECT_NE(texture, nullptr);
        if (texture != nullptr)
        {
            texture->SetTier(2);
            texture->SetBakeable(true);
            texture->SetSubZ(-9.0f);
        }
        return texture;
    }

    WS_Baker* baker = nullptr;
};

TEST_F(BakeWalkProbe, APrefabsTexturesTakeThePrefabsDepthInTheTilePasses)
{
    const XID_TypeNumbers& t = g_XIDTypeNumbers;
    auto* deep = Make<WS_SGNodePrefab>(t.WS_TYPE_NODE_PREFAB, 1);
    auto* flat = Make<WS_SGNodePrefab>(t.WS_TYPE_NODE_PREFAB, 2);
    ASSERT_NE(deep, nullptr);
    ASSERT_NE(flat, nullptr);
    deep->SetSubZ(3.0f);
    flat->SetSubZ(0.0f);
    WS_SGNodeTexture* inDeep = LocalTexture(deep, 1);
    WS_SGNodeTexture* inFlat = LocalTexture(flat, 1);
    // A prefab of depth 0 inside the deep one.
    auto* inner = dynamic_cast<WS_SGNodePrefab*>(
        deep->GetLocalSceneGraph()->CreateNode(t.WS_TYPE_NODE_PREFAB, 2, nullptr, true, true));
    ASSERT_NE(inner, nullptr);
    WS_SGNodeTexture* inInner = LocalTexture(inner, 1);
    auto* loose = Make<WS_SGNodeTexture>(t.WS_TYPE_NODE_TEXTURE, 3);
    ASSERT_TRUE(inDeep != nullptr && inFlat != nullptr && inInner != nullptr && loose != nullptr);
    loose->SetTier(2);
    loose->SetBakeable(true);
    loose->SetSubZ(5.0f);

    ASSERT_TRUE(baker->StartBaking(nullptr, nullptr, nullptr));
    for (int frame = 0; frame < 40 && baker->HasQueuedJobs(); ++frame)
        baker->ProcessBakeJobs();
    ASSERT_FALSE(baker->HasQueuedJobs());
    // The middle tile pass set each middle texture's depth: a prefab's own for its textures, a
    // prefab of depth 0 passes on the depth it was given (0 at the top of the world), and a
    // texture at the top of the world takes 0.
    EXPECT_EQ(inDeep->GetSubZ(), 3.0f);
    EXPECT_EQ(inInner->GetSubZ(), 3.0f);
    EXPECT_EQ(inFlat->GetSubZ(), 0.0f);
    EXPECT_EQ(loose->GetSubZ(), 0.0f);
    for (const WS_SGNodeTexture* texture : {inDeep, inInner, inFlat, loose})
        EXPECT_EQ(texture->GetRenderMode(), 0u) << "the tile passes' mode is taken back at the end";
}

// A level's textures mostly hang under a layer node, and a prefab's under its file's root node:
// the walk reaches them as the graph's drawing does, not only the nodes without a parent.
TEST_F(BakeWalkProbe, TexturesUnderALayerOrAPrefabsRootNodeAreBaked)
{
    const XID_TypeNumbers& t = g_XIDTypeNumbers;
    auto* layer = Make<WS_SGNodeBase>(t.WS_TYPE_NODE_LAYER, 1);
    auto* prefab = Make<WS_SGNodePrefab>(t.WS_TYPE_NODE_PREFAB, 2);
    ASSERT_TRUE(layer != nullptr && prefab != nullptr);
    prefab->SetSubZ(3.0f);
    auto* underLayer = dynamic_cast<WS_SGNodeTexture*>(
        World().CreateNode(t.WS_TYPE_NODE_TEXTURE, 3, layer->GetID(), true, true));
    WS_SceneGraph* local = prefab->GetLocalSceneGraph();
    local->Initialise();
    WS_SGNodeBase* root = local->CreateNode(t.WS_TYPE_NODE_ROOT, 1, nullptr, true, true);
    ASSERT_NE(root, nullptr);
    auto* underRoot =
        dynamic_cast<WS_SGNodeTexture*>(local->CreateNode(t.WS_TYPE_NODE_TEXTURE, 2, root->GetID(), true, true));
    ASSERT_TRUE(underLayer != nullptr && underRoot != nullptr);
    ASSERT_EQ(underLayer->GetParent(), layer);
    ASSERT_EQ(underRoot->GetParent(), root);
    for (WS_SGNodeTexture* texture : {underLayer, underRoot})
    {
        texture->SetTier(2);
        texture->SetBakeable(true);
        texture->SetSubZ(-9.0f);
    }

    ASSERT_TRUE(baker->StartBaking(nullptr, nullptr, nullptr));
    for (int frame = 0; frame < 40 && baker->HasQueuedJobs(); ++frame)
        baker->ProcessBakeJobs();
    ASSERT_FALSE(baker->HasQueuedJobs());
    // The middle tile pass gives every texture it draws its depth: -9 is left on one it skipped.
    EXPECT_EQ(underLayer->GetSubZ(), 0.0f);
    EXPECT_EQ(underRoot->GetSubZ(), 3.0f);
}
} // namespace

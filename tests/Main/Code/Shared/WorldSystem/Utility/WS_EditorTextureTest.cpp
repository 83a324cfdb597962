// The editor icons as the program finds them: the source installed from the start is the world
// resource system's, which answers the texture of that index from its texture table and
// acquires it, so the icon's first user makes its GPU side through the table's create callback.
#include <gtest/gtest.h>

#include "../Nodes/NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodeDecal.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"

using namespace NodeTest;

namespace
{
constexpr uint32_t kTier2Layer = 2;
int g_made = 0;

// Stands for the game's texture loader: the GPU side and the size.
void* MakeIcon(WSRM_Resource* resource)
{
    auto* texture = static_cast<WSRM_Texture*>(resource);
    ++g_made;
    texture->SetAPIHandle(FakeHandle(2));
    texture->SetSize(40, 20);
    return texture;
}

class WorldIcons : public WorldNodes
{
protected:
    void SetUp() override
    {
        WorldNodes::SetUp();
        g_made = 0;
        Empty();
        m_resources->SetAssetCallbacks(WSRM_Kind::RM_TYPE_TEXTURE, &MakeIcon, nullptr, nullptr, 1);
    }
    void TearDown() override
    {
        Empty();
        WorldNodes::TearDown();
    }
    void Empty()
    {
        m_resources->Reset();
        m_resources->CreateKindTables();
    }
    WSRM_Texture* AddIcon(uint16_t index)
    {
        return static_cast<WSRM_Texture*>(m_resources->CreateResource(XID(WSRM_Kind::RM_TYPE_TEXTURE, index)));
    }
    template <class T> T* Placed(uint16_t type)
    {
        T* node = Make<T>(type);
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        node->__ED_Update(0, true, identity, 0.0f);
        return node;
    }

    WSRM_System* m_resources = WSRM_System::GetInstance();
    DrawRig rig;
};
} // namespace

TEST_F(WorldIcons, TheWorldResourceSystemIsTheSourceFromTheStart)
{
    const WS_EditorTexture::Source* installed = WS_EditorTexture::SetSource(nullptr);
    EXPECT_EQ(installed, WS_EditorTexture::WorldResources());
    EXPECT_EQ(WS_EditorTexture::SetSource(installed), nullptr);
}

TEST_F(WorldIcons, ABranchFindsItsIconOnceAndItsFirstUserMakesTheGpuSide)
{
    WSRM_Texture* icon = AddIcon(1001);
    ASSERT_NE(icon, nullptr);
    auto* branch = Placed<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
    EXPECT_TRUE(branch->Render());
    EXPECT_EQ(branch->GetEditorTexture(), icon);
    EXPECT_EQ(g_made, 1);
    EXPECT_EQ(icon->GetAcquireCount(), 1);
    EXPECT_EQ(Bits(branch->GetWidth()), Bits(40.0f));
    EXPECT_EQ(Bits(branch->GetHeight()), Bits(20.0f));
    ASSERT_EQ(rig.Count(kTier2Layer), 1u);
    EXPECT_EQ(rig.At(kTier2Layer, 0).texture0, FakeHandle(2));

    EXPECT_TRUE(branch->Render());
    EXPECT_EQ(icon->GetAcquireCount(), 1) << "looked up once";

    // Another branch is one more user of the same texture, which is not made again.
    auto* other = Placed<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
    EXPECT_TRUE(other->Render());
    EXPECT_EQ(other->GetEditorTexture(), icon);
    EXPECT_EQ(icon->GetAcquireCount(), 2);
    EXPECT_EQ(g_made, 1);
}

// Without their textures in the table the decal draws its quad untextured and the branch
// draws nothing; neither holds a texture.
TEST_F(WorldIcons, IconsTheTableLacksAreNotFound)
{
    auto* decal = Placed<WS_SGNodeDecal>(g_XIDTypeNumbers.WS_TYPE_NODE_DECAL);
    auto* branch = Placed<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
    EXPECT_TRUE(decal->Render());
    EXPECT_FALSE(branch->Render());
    EXPECT_EQ(decal->GetEditorTexture(), nullptr);
    EXPECT_EQ(branch->GetEditorTexture(), nullptr);
    ASSERT_EQ(rig.Count(kTier2Layer), 1u);
    EXPECT_EQ(rig.At(kTier2Layer, 0).texture0, nullptr);
    EXPECT_EQ(g_made, 0);
}

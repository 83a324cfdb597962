// A world baked on the Vulkan device, then carved: the collision pass re-renders the untouched
// land exactly as the bake wrote the collision map (the land lies only at the bottom left, so a
// flipped row or column order shows), and an explosion removes the land of the destruction
// surface within its size in the frame it is drawn and from the collision map one world update
// later, revealing the land a foreground cover hid.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../WorldDeviceKit.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "XBase/HuxStartup.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/XContainer.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/textures/XTextureMap.h"

using namespace RandomKit;

namespace
{
using WorldDeviceKit::kDrawnSize;
using WorldDeviceKit::kTextures;
const uint8_t kColours[kTextures][4] = {
    {200, 60, 40, 255}, {40, 200, 60, 255}, {60, 40, 200, 255}, {128, 128, 128, 255}};
// Where the land and its foreground cover lie: the bottom left of the world.
constexpr float kLandX = -3800.0f;
constexpr float kLandY = -1800.0f;

// The theme's rims and occluders: one texture of the device for every name.
HuxPtr<XTextureMap> s_theme;
XTextureMap* ThemeTexture(const char*)
{
    if (s_theme)
        s_theme->AddRef();
    return s_theme.Get();
}

void Hang(SceneScript* script, const char* layer, XPsShape* shape)
{
    SceneLayer* found = script->FindLayer(layer);
    ASSERT_NE(found, nullptr) << layer;
    ASSERT_NE(shape, nullptr) << layer;
    XContainer::AppendToArrayField(found->GetGroup(), XFieldOffsetOf(&XGroup::m_children),
                                   static_cast<IXSerializable*>(shape));
}

// As the bake's device test: a parameterised suite, run after the plain ones.
class CarvedOnTheDevice : public WorldDeviceKit::WorldOnTheDevice, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        WorldOnTheDevice::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StartBaking(GetParam(), kColours);
        if (IsSkipped() || HasFatalFailure())
            return;
        MakeTheme();
    }

    void TearDown() override
    {
        if (IsRendererStarted())
        {
            HMetalDevice::GetInstance()->WaitUntilGpuIdle();
            destruction().Shutdown();
            collision().Reset();
            WS_DestructionManager::SetTextureLookup(nullptr);
            s_theme.Reset();
            m_themeImage.Reset();
            if (m_themeTexture != nullptr)
                HMetalDevice::GetInstance()->ReleaseTexture(m_themeTexture);
        }
        StopBaking();
        WorldOnTheDevice::TearDown();
    }

    static WS_DestructionManager& destruction() { return WS_System::GetInstance()->GetDestructionManager(); }
    static WS_CollisionManager& collision() { return *WS_System::GetInstance()->GetCollisionManager(); }

    void MakeTheme()
    {
        TextureDesc desc;
        desc.pixelFormat = 29;
        desc.width = desc.height = 4;
        m_themeTexture = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
        ASSERT_NE(m_themeTexture, nullptr);
        const std::vector<uint8_t> texels(64, 255);
        m_themeTexture->ReplaceBytes({0, 0, 4, 4}, 0, texels.data(), 16);
        m_themeImage = XSMakeByRecord<XImage>();
        s_theme = XSMakeByRecord<XTextureMap>();
        ASSERT_TRUE(m_themeImage && s_theme);
        m_themeImage->m_texture = m_themeTexture;
        s_theme->m_texture = static_cast<IXSerializable*>(m_themeImage.Get());
        WS_DestructionManager::SetTextureLookup(&ThemeTexture);
    }

    // A logic step's world update (destruction, then the collision read-back), then the frame.
    void Frame()
    {
        destruction().SetSimulationAdvanced(1);
        WS_System::GetInstance()->__RT_UpdateDestruction();
        ASSERT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        HMetalDevice::GetInstance()->WaitUntilQueueIdle();
    }

    // The destruction surface's texel at a world point (its top row first).
    std::vector<uint8_t> Surface(int32_t x, int32_t y) const
    {
        XTextureMap* map = manager->GetRenderContext()->FindRenderTexture("DRS_FullSurfaceColor");
        const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
        const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
        std::vector<uint8_t> texel(4, 0);
        EXPECT_NE(texture, nullptr);
        if (texture != nullptr)
            texture->GetBytes(texel.data(), 4, HMetalRegion{uint32_t(x + 4096), uint32_t(2047 - y), 1, 1}, 0);
        return texel;
    }

    // The land baked at the bottom left, the world started on it and its map re-rendered; the
    // centre of the middle tier's land.
    void StartTheWorld(int32_t* centreX, int32_t* centreY)
    {
        ASSERT_TRUE(LoadTemplate(SceneDocument({
            WorldDeviceKit::TextureNode(1, 1, 2, kLandX, kLandY), // middle tier: solid
            WorldDeviceKit::TextureNode(2, 4, 3, kLandX, kLandY), // foreground over it
        })));
        WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        WS_Utility::ForEachRoot(&world, [&](WS_SGNodeBase* root) { root->__ED_Update(kWSDirty_All, true, identity, 0.0f); });
        for (int frame = 0; frame < 5 && !baker->IsBakePassReady(); ++frame)
            BakeFrame();
        ASSERT_TRUE(baker->IsBakePassReady());
        ASSERT_TRUE(baker->StartBaking(nullptr, [](float, bool, bool) {}, [](bool) {}));
        for (int frame = 0; frame < 40 && baker->HasQueuedJobs(); ++frame)
            BakeFrame();
        ASSERT_FALSE(baker->HasQueuedJobs());
        ASSERT_EQ(collision().GetSolidPixelCount(), kDrawnSize * kDrawnSize);
        const std::vector<uint8_t> baked(collision().GetSolidPlane(),
                                         collision().GetSolidPlane() + WS_CollisionManager::kPlaneBytes);

        // The world starts: the collision view and the damage geometry in their layers.
        if (!collision().IsInitialised())
            collision().StartForWorld();
        collision().CreateGeometry(nullptr);
        Hang(script.Get(), WS_CollisionManager::kPassName, collision().GetShape());
        destruction().Shutdown();
        // The first world update starts the destruction, whose start-up marks the whole map.
        WS_System::GetInstance()->__RT_UpdateDestruction();
        ASSERT_TRUE(destruction().IsInitialised());
        destruction().CreateDamageGeometry(nullptr);
        Hang(script.Get(), WS_DestructionManager::kDamageLayerName, destruction().GetShape());
        destruction().LoadThemeTextures();
        ASSERT_TRUE(destruction().HasRimTextures());
        destruction().BuildTileMapFromMask(collision().GetSolidPlane());

        // The start-up's frame re-renders the whole map, read back at the next update.
        ASSERT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        HMetalDevice::GetInstance()->WaitUntilQueueIdle();
        // Emptied here, so only the read-back can bring the land back.
        std::memset(collision().GetSolidPlane(), 0, WS_CollisionManager::kPlaneBytes);
        Frame();
        ASSERT_FALSE(collision().IsDirty());
        EXPECT_EQ(std::memcmp(baked.data(), collision().GetSolidPlane(), baked.size()), 0)
            << "the re-rendered map differs from the bake's";

        const WS_SGNodeBase* land = world.GetNode(1);
        ASSERT_NE(land, nullptr);
        const int32_t cx = int32_t(land->GetFinalPos().x + land->GetBounds().left) + int32_t(kDrawnSize / 2);
        const int32_t cy = int32_t(land->GetFinalPos().y + land->GetBounds().top) - int32_t(kDrawnSize / 2);
        *centreX = cx;
        *centreY = cy;
    }

    // The whole destruction surface as the device holds it.
    std::vector<uint8_t> WholeSurface() const
    {
        XTextureMap* map = manager->GetRenderContext()->FindRenderTexture("DRS_FullSurfaceColor");
        const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
        const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
        std::vector<uint8_t> texels(size_t(8192) * 4096 * 4, 0);
        EXPECT_NE(texture, nullptr);
        if (texture != nullptr)
            texture->GetBytes(texels.data(), 8192 * 4, HMetalRegion{0, 0, 8192, 4096}, 0);
        return texels;
    }

private:
    HMetalTexture* m_themeTexture = nullptr;
    HuxPtr<XImage> m_themeImage;
};

TEST_P(CarvedOnTheDevice, TheCollisionPassKeepsTheBakedLandAndAnExplosionCarvesIt)
{
    int32_t cx = 0, cy = 0;
    StartTheWorld(&cx, &cy);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(collision().IsPointSolid(cx, cy));
    ASSERT_TRUE(collision().IsPointSolid(cx + 40, cy));
    const uint8_t* info = baker->GetLandInfo().GetData();
    EXPECT_FALSE(collision().TestSecondPlane(cx, cy, info)) << "the cover still hides the land";

    // Radius 10: size 20, the whole disc taken (strength 0).
    ASSERT_NE(destruction().AddExplosion(0, 1.0f, float(cx) + 0.5f, float(cy) + 0.5f, 0.0f, 10.0f, 0.0f), nullptr);
    Frame();
    EXPECT_EQ(Surface(cx, cy)[0], 255) << "the centre removed";
    EXPECT_EQ(Surface(cx + 21, cy)[0], 0) << "beyond the size untouched";
    EXPECT_EQ(Surface(cx, cy + 25)[0], 0);
    EXPECT_EQ(Surface(cx + 18, cy + 18)[0], 0) << "the drawn square's corner lies beyond the size";
    EXPECT_TRUE(collision().IsPointSolid(cx, cy)) << "the map lags a world update";
    Frame();
    EXPECT_FALSE(collision().IsPointSolid(cx, cy));
    EXPECT_FALSE(collision().IsPointSolid(cx + 5, cy - 5));
    EXPECT_TRUE(collision().IsPointSolid(cx + 40, cy));
    EXPECT_TRUE(collision().IsPointSolid(cx, cy - 30));
    EXPECT_TRUE(collision().TestSecondPlane(cx, cy, info)) << "revealed under the cover";
    EXPECT_FALSE(collision().TestSecondPlane(cx + 40, cy, info));
}

TEST_P(CarvedOnTheDevice, GirdersAreSolidOverSkyAndOverAHoleAndASnapshotRedrawsTheSurface)
{
    int32_t cx = 0, cy = 0;
    StartTheWorld(&cx, &cy);
    if (HasFatalFailure())
        return;
    const auto place = [](float x, float y, float halfLength, float halfWidth) {
        WS_GirderData girder;
        girder.x = x;
        girder.y = y;
        girder.halfLength = halfLength;
        girder.halfWidth = halfWidth;
        girder.state = WS_GirderData::kPreview;
        return destruction().AddGirder(girder, 1.0f) != nullptr && destruction().UpdateGirder(girder, 1.0f);
    };
    ASSERT_FALSE(collision().IsPointSolid(0, 0));
    ASSERT_TRUE(place(0.5f, 0.5f, 40.0f, 6.0f));
    Frame();
    Frame();
    EXPECT_TRUE(collision().IsPointSolid(0, 0)) << "a girder over the sky";
    EXPECT_TRUE(collision().IsPointSolid(36, 0));
    EXPECT_TRUE(collision().IsPointSolid(-36, 4));
    EXPECT_FALSE(collision().IsPointSolid(0, 12));
    EXPECT_FALSE(collision().IsPointSolid(50, 0));

    ASSERT_NE(destruction().AddExplosion(0, 2.0f, float(cx) + 0.5f, float(cy) + 0.5f, 0.0f, 10.0f, 0.0f), nullptr);
    Frame();
    Frame();
    ASSERT_FALSE(collision().IsPointSolid(cx, cy));
    ASSERT_TRUE(place(float(cx) + 0.5f, float(cy) + 0.5f, 15.0f, 3.0f));
    Frame();
    Frame();
    EXPECT_TRUE(collision().IsPointSolid(cx, cy)) << "a girder over the hole";
    EXPECT_TRUE(collision().IsPointSolid(cx + 12, cy));
    EXPECT_FALSE(collision().IsPointSolid(cx, cy + 9)) << "the hole beside it";

    const std::vector<uint8_t> saved = WholeSurface();
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    StreamWriter writer;
    ASSERT_EQ(writer.Attach(stream.Get(), 0), S_OK);
    ASSERT_TRUE(destruction().WriteState(&writer));
    HuxPtr<XMemoryStream> copy(XMemoryStream::CreateCopy(stream->GetData(), stream->GetSize()));
    StreamReader reader;
    ASSERT_EQ(reader.Attach(copy.Get()), S_OK);
    ASSERT_TRUE(destruction().ReadState(&reader));
    Frame();
    Frame();
    const std::vector<uint8_t> redrawn = WholeSurface();
    size_t differing = 0;
    for (size_t i = 0; i < saved.size(); i += 4)
        differing += std::memcmp(&saved[i], &redrawn[i], 4) != 0 ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "texels of the redrawn surface that differ from the saved world's";
    Frame();
    EXPECT_TRUE(collision().IsPointSolid(0, 0));
    EXPECT_TRUE(collision().IsPointSolid(cx, cy));
    EXPECT_FALSE(collision().IsPointSolid(cx, cy + 9));
}

INSTANTIATE_TEST_SUITE_P(GameScale, CarvedOnTheDevice, ::testing::Values(0.5f));
} // namespace

// A world baked on the Vulkan device, then carved: the collision pass re-renders the untouched
// land exactly as the bake wrote the collision map (the land lies only at the bottom left, so a
// flipped row or column order shows), and an explosion removes the land of the destruction
// surface within its size in the frame it is drawn and from the collision map one world update
// later, revealing the land a foreground cover hid. Girders are solid land once placed, and
// the girder renderer draws previews and placed girders on the main canvas. A hole reaches the
// map at every edge of the land, on tiles' edges and at the world's own.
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
#include "XRender/display/XDisplayLogical.h"
#include "XRender/display/XDisplayManager.h"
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
#include "XBase/Huxmo.h"
#include "XS/actions/camera/XCamera.h"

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

// The theme's rims and occluders: one texture of the device for every name; the short girder's
// image one of its own colour.
HuxPtr<XTextureMap> s_theme;
HuxPtr<XTextureMap> s_girder;
constexpr uint8_t kGirderColour[4] = {40, 120, 220, 255};
XTextureMap* ThemeTexture(const char* name)
{
    XTextureMap* map = std::strcmp(name, "WE_Girder_01") == 0 && s_girder ? s_girder.Get() : s_theme.Get();
    if (map != nullptr)
        map->AddRef();
    return map;
}

void Hang(SceneScript* script, const char* layer, XPsShape* shape)
{
    SceneLayer* found = script->FindLayer(layer);
    ASSERT_NE(found, nullptr) << layer;
    ASSERT_NE(shape, nullptr) << layer;
    XContainer::AppendToArrayField(found->GetGroup(), XFieldOffsetOf(&XGroup::m_children),
                                   static_cast<IXSerializable*>(shape));
}

// The game's own display for the land: its update steps the world's destruction and reads the
// collision map back, and the damage and collision passes draw for it alone.
class LandDisplay final : public XDisplayLogical
{
public:
    void Update() override { WS_System::GetInstance()->__RT_UpdateDestruction(); }
};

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
            HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
            destruction().Shutdown();
            collision().Reset();
            WS_DestructionManager::SetTextureLookup(nullptr);
            s_theme.Reset();
            s_girder.Reset();
            m_themeImage.Reset();
            m_girderImage.Reset();
            for (HMetalTexture* texture : {m_themeTexture, m_girderTexture})
                if (texture != nullptr)
                    HMetalDevice::GetInstance()->ReleaseTexture(texture);
        }
        StopBaking();
        WorldOnTheDevice::TearDown();
        // The window's display goes with the rest: the next renderer registers its own.
        if (m_landDisplay != 0)
            XDisplayManager::GetInstance()->Reset();
    }

    static WS_DestructionManager& destruction() { return WS_System::GetInstance()->GetDestructionManager(); }
    static WS_CollisionManager& collision() { return *WS_System::GetInstance()->GetCollisionManager(); }

    // A 4 x 4 texture of one colour on the device, as a texture map of an image.
    static void MakeTexture(const uint8_t colour[4], HMetalTexture** texture, HuxPtr<XImage>* image,
                            HuxPtr<XTextureMap>* map)
    {
        TextureDesc desc;
        desc.pixelFormat = 29;
        desc.width = desc.height = 4;
        *texture = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
        ASSERT_NE(*texture, nullptr);
        std::vector<uint8_t> texels;
        for (int i = 0; i < 16; ++i)
            texels.insert(texels.end(), colour, colour + 4);
        (*texture)->ReplaceBytes({0, 0, 4, 4}, 0, texels.data(), 16);
        *image = XSMakeByRecord<XImage>();
        *map = XSMakeByRecord<XTextureMap>();
        ASSERT_TRUE(*image && *map);
        (*image)->m_texture = *texture;
        (*image)->m_width = (*image)->m_height = 4;
        (*map)->m_texture = static_cast<IXSerializable*>(image->Get());
    }

    void MakeTheme()
    {
        const uint8_t white[4] = {255, 255, 255, 255};
        MakeTexture(white, &m_themeTexture, &m_themeImage, &s_theme);
        MakeTexture(kGirderColour, &m_girderTexture, &m_girderImage, &s_girder);
        WS_DestructionManager::SetTextureLookup(&ThemeTexture);
    }

    // Carves holes about the land's edges one at a time and checks each reaches the map, each
    // step's frames drawn by the window alone or by the land's display and then the window.
    void CarveAtTheEdges();

    // The damage and collision passes tied to a display of their own, as the game ties them.
    void GiveTheLandItsDisplay()
    {
        auto* display = new LandDisplay;
        display->Reset();
        // Under the window's display, current as the game's start-up makes it.
        XDisplayManager* displays = XDisplayManager::GetInstance();
        ASSERT_EQ(displays->MakeCurrent(1), XDisplayManager::kGet_Current);
        m_landDisplay = displays->AddDisplay(display, "Land", nullptr);
        ASSERT_NE(m_landDisplay, 0u);
        for (const char* name : {WS_DestructionManager::kDamagePassName, "CollisionPass"})
        {
            ScenePass* pass = script->FindPass(name);
            ASSERT_NE(pass, nullptr) << name;
            pass->SetDisplayId(int32_t(m_landDisplay));
        }
    }

    // A logic step as the game has it: the land's display draws a frame (its update steps the
    // destruction and reads the map back, its passes draw), then the window's frame.
    void GameFrame()
    {
        destruction().SetSimulationAdvanced(1);
        XDisplayManager* displays = XDisplayManager::GetInstance();
        ASSERT_TRUE(displays->Select(m_landDisplay));
        EXPECT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        displays->Release();
        EXPECT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
    }

    // One logic step, by the land's display when it has one.
    void Step()
    {
        if (m_landDisplay != 0)
            GameFrame();
        else
            Frame();
    }

    // A logic step's world update (destruction, then the collision read-back), then the frame.
    void Frame()
    {
        destruction().SetSimulationAdvanced(1);
        WS_System::GetInstance()->__RT_UpdateDestruction();
        ASSERT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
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
    void StartTheWorld(int32_t* centreX, int32_t* centreY, float landX = kLandX, float landY = kLandY)
    {
        ASSERT_TRUE(LoadTemplate(SceneDocument({
            WorldDeviceKit::TextureNode(1, 1, 2, landX, landY), // middle tier: solid
            WorldDeviceKit::TextureNode(2, 4, 3, landX, landY), // foreground over it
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
        HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
        // Emptied here, so only the read-back can bring the land back.
        std::memset(collision().GetSolidPlane(), 0, WS_CollisionManager::kPlaneBytes);
        Frame();
        ASSERT_FALSE(collision().IsDirty());
        EXPECT_EQ(std::memcmp(baked.data(), collision().GetSolidPlane(), baked.size()), 0)
            << "the re-rendered map differs from the bake's";

        const WS_SGNodeBase* land = world.GetNode(1);
        ASSERT_NE(land, nullptr);
        m_landLeft = int32_t(land->GetFinalPos().x + land->GetBounds().left);
        m_landTop = int32_t(land->GetFinalPos().y + land->GetBounds().top);
        const int32_t cx = m_landLeft + int32_t(kDrawnSize / 2);
        const int32_t cy = m_landTop - int32_t(kDrawnSize / 2);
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

    // The main canvas's pixel (top row first).
    std::vector<uint8_t> Canvas(uint32_t x, uint32_t y) const
    {
        XTextureMap* map = manager->GetRenderContext()->FindRenderTexture("DRS_MainColour");
        const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
        const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
        std::vector<uint8_t> texel(4, 0);
        EXPECT_NE(texture, nullptr);
        if (texture != nullptr)
            texture->GetBytes(texel.data(), 4, HMetalRegion{x, y, 1, 1}, 0);
        return texel;
    }
    void CanvasSize(uint32_t* width, uint32_t* height) const
    {
        XTextureMap* map = manager->GetRenderContext()->FindRenderTexture("DRS_MainColour");
        const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
        const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
        *width = *height = 0;
        if (texture != nullptr && texture->GetMTLTexture())
        {
            *width = uint32_t(texture->GetMTLTexture()->width());
            *height = uint32_t(texture->GetMTLTexture()->height());
        }
    }

    // The land's left column and top row (world units), set when the world starts.
    int32_t m_landLeft = 0;
    int32_t m_landTop = 0;

private:
    uint32_t m_landDisplay = 0;
    HMetalTexture* m_themeTexture = nullptr;
    HMetalTexture* m_girderTexture = nullptr;
    HuxPtr<XImage> m_themeImage;
    HuxPtr<XImage> m_girderImage;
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

// A snapshot taken with one hole read back and one still queued, loaded over the same world:
// the first updates redraw what was drawn when saved, the next the rest, and the collision map
// ends exactly as the run that went on without the load, the queued hole included.
TEST_P(CarvedOnTheDevice, AfterALoadTheCollisionMapHasEveryHoleOfTheUnbrokenRun)
{
    int32_t cx = 0, cy = 0;
    StartTheWorld(&cx, &cy);
    if (HasFatalFailure())
        return;
    const auto explode = [](float x, float y) {
        return destruction().AddExplosion(0, 1.0f, x + 0.5f, y + 0.5f, 0.0f, 10.0f, 0.0f) != nullptr;
    };
    ASSERT_TRUE(explode(float(cx - 30), float(cy)));
    Frame();
    Frame();
    ASSERT_FALSE(collision().IsPointSolid(cx - 30, cy)) << "the drawn hole is read back";
    ASSERT_TRUE(explode(float(cx + 30), float(cy)));

    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    StreamWriter writer;
    ASSERT_EQ(writer.Attach(stream.Get(), 0), S_OK);
    ASSERT_TRUE(destruction().WriteState(&writer));

    for (int frame = 0; frame < 3; ++frame)
        Frame();
    ASSERT_FALSE(collision().IsPointSolid(cx + 30, cy)) << "the queued hole, in the unbroken run";
    const std::vector<uint8_t> unbroken(collision().GetSolidPlane(),
                                        collision().GetSolidPlane() + WS_CollisionManager::kPlaneBytes);

    HuxPtr<XMemoryStream> copy(XMemoryStream::CreateCopy(stream->GetData(), stream->GetSize()));
    StreamReader reader;
    ASSERT_EQ(reader.Attach(copy.Get()), S_OK);
    ASSERT_TRUE(destruction().ReadState(&reader));
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    EXPECT_FALSE(collision().IsDirty());
    EXPECT_FALSE(collision().IsPointSolid(cx - 30, cy));
    EXPECT_FALSE(collision().IsPointSolid(cx + 30, cy)) << "the hole that was queued when saved";
    EXPECT_TRUE(collision().IsPointSolid(cx, cy));
    size_t differing = 0;
    for (size_t i = 0; i < unbroken.size(); ++i)
        differing += unbroken[i] != collision().GetSolidPlane()[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "bytes of the loaded run's collision map that differ from the unbroken run's";
}

// Holes at every edge of the land and in its middle, each carved alone with the window's frames
// drawn: every solid pixel within 7 of a hole's centre leaves the collision map, whether the
// land's edge lies inside a tile, on a tile's edge (as a floor of tiles lays it) or on the
// world's own left edge.
void CarvedOnTheDevice::CarveAtTheEdges()
{
    const int32_t left = m_landLeft;
    const int32_t top = m_landTop;
    const int32_t right = left + int32_t(kDrawnSize);
    const int32_t bottom = top - int32_t(kDrawnSize);
    const int32_t middle = left + int32_t(kDrawnSize / 2);
    const struct
    {
        const char* what;
        int32_t x, y;
    } holes[] = {
        {"the middle", middle, top - 64},
        {"the left edge", left + 3, top - 24},
        {"straddling the left edge", left - 2, top - 64},
        {"the left edge, low", left + 3, bottom + 24},
        {"the right edge", right - 3, top - 24},
        {"straddling the right edge", right + 2, top - 104},
        {"the bottom edge", middle - 32, bottom + 3},
        {"the bottom left corner", left + 2, bottom + 2},
    };
    WS_CollisionManager& map = *WS_System::GetInstance()->GetCollisionManager();
    for (const auto& hole : holes)
    {
        SCOPED_TRACE(hole.what);
        std::vector<std::pair<int32_t, int32_t>> solid;
        for (int32_t dy = -7; dy <= 7; ++dy)
            for (int32_t dx = -7; dx <= 7; ++dx)
                if (dx * dx + dy * dy <= 49 && map.IsPointSolid(hole.x + dx, hole.y + dy))
                    solid.emplace_back(hole.x + dx, hole.y + dy);
        ASSERT_GT(solid.size(), 20u) << "no land under the hole to carve";
        ASSERT_NE(WS_System::GetInstance()->GetDestructionManager().AddExplosion(0, 1.0f, float(hole.x) + 0.5f,
                                                                                float(hole.y) + 0.5f, 0.0f, 10.0f, 0.0f),
                  nullptr);
        for (int step = 0; step < 3; ++step)
            Step();
        size_t kept = 0;
        for (const auto& [x, y] : solid)
            if (map.IsPointSolid(x, y) && ++kept <= 4)
                ADD_FAILURE() << "still solid at (" << x << ", " << y << ")";
        EXPECT_EQ(kept, 0u) << "of " << solid.size() << " solid pixels under the hole";
        EXPECT_FALSE(map.IsDirty());
    }
}

TEST_P(CarvedOnTheDevice, AHoleAtAnyEdgeOfTheLandReachesTheCollisionMap)
{
    int32_t cx = 0, cy = 0;
    StartTheWorld(&cx, &cy);
    if (HasFatalFailure())
        return;
    CarveAtTheEdges();
}

// The land's left edge and top on tiles' edges, its left where a floor of tiles starts.
TEST_P(CarvedOnTheDevice, AHoleAtAnyEdgeOfLandLaidOnTileEdgesReachesTheCollisionMap)
{
    int32_t cx = 0, cy = 0;
    StartTheWorld(&cx, &cy, -896.0f, -1792.0f);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(m_landLeft, -1024);
    ASSERT_EQ((m_landTop + 2048) % int32_t(WS_DestructionManager::kTileSize), 0);
    CarveAtTheEdges();
}

// As the game draws them: the damage and collision passes for the land's own display.
TEST_P(CarvedOnTheDevice, AHoleAtAnyEdgeOfLandLaidOnTileEdgesReachesTheMapThroughTheLandsDisplay)
{
    int32_t cx = 0, cy = 0;
    StartTheWorld(&cx, &cy, -896.0f, -1792.0f);
    if (HasFatalFailure())
        return;
    GiveTheLandItsDisplay();
    if (HasFatalFailure())
        return;
    CarveAtTheEdges();
}

// The land in the world's bottom left corner: its holes' squares reach past the world.
TEST_P(CarvedOnTheDevice, AHoleAtAnyEdgeOfLandInTheWorldsCornerReachesTheCollisionMap)
{
    int32_t cx = 0, cy = 0;
    StartTheWorld(&cx, &cy, -3968.0f, -2048.0f);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(m_landLeft, -4096);
    ASSERT_EQ(m_landTop, -2048 + int32_t(kDrawnSize));
    CarveAtTheEdges();
}

// A girder turned by its angle is solid along its own direction (counter-clockwise, y up) and
// not along the mirrored one: the stamp and the read-back agree on the turn.
TEST_P(CarvedOnTheDevice, ATurnedGirderIsSolidAlongItsAngle)
{
    int32_t cx = 0, cy = 0;
    StartTheWorld(&cx, &cy);
    if (HasFatalFailure())
        return;
    WS_GirderData girder;
    girder.x = 0.5f;
    girder.y = 0.5f;
    girder.halfLength = 40.0f;
    girder.halfWidth = 4.0f;
    girder.angleDegrees = 30.0f;
    girder.state = WS_GirderData::kPreview;
    ASSERT_FALSE(collision().IsPointSolid(26, 15));
    ASSERT_NE(destruction().AddGirder(girder, 1.0f), nullptr);
    ASSERT_TRUE(destruction().UpdateGirder(girder, 1.0f));
    Frame();
    Frame();
    // 30 units along 30 degrees: (26, 15); along -30 degrees: (26, -15).
    EXPECT_TRUE(collision().IsPointSolid(26, 15));
    EXPECT_TRUE(collision().IsPointSolid(-26, -15));
    EXPECT_FALSE(collision().IsPointSolid(26, -15));
    EXPECT_FALSE(collision().IsPointSolid(-26, 15));
}

// The girder renderer in its layer of the main canvas, seen by a camera 256 units square about
// the origin: a preview is drawn flat in its tint's shade, a placed girder with its type's image,
// each over its whole 2 x half length by 2 x half width and nothing beyond.
TEST_P(CarvedOnTheDevice, APreviewAndAPlacedGirderAreDrawnWhereTheyLie)
{
    int32_t cx = 0, cy = 0;
    StartTheWorld(&cx, &cy);
    if (HasFatalFailure())
        return;
    constexpr const char* kLayer = "FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI";
    destruction().CreateGirderGeometry(nullptr);
    Hang(script.Get(), kLayer, destruction().GetGirderShape());
    HuxPtr<XCamera> gameCamera = manager->GetLayerCamera(kLayer);
    HuxPtr<IXCamera> made;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid());
    HuxPtr<XCamera> camera = static_cast<XCamera*>(made.Get());
    ASSERT_TRUE(camera);
    camera->SetProjection({-128.0f, 128.0f, -128.0f, 128.0f, -10.0f, 10.0f, 1, 0});
    camera->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    ASSERT_EQ(manager->SetLayerCamera(kLayer, camera.Get()), S_OK);
    uint32_t width = 0, height = 0;
    CanvasSize(&width, &height);
    ASSERT_GT(width, 0u);
    // The canvas pixel at a world point the camera sees.
    const auto at = [&](float x, float y) {
        return Canvas(uint32_t((x + 128.0f) / 256.0f * float(width)), uint32_t((128.0f - y) / 256.0f * float(height)));
    };
    Frame();
    const std::vector<uint8_t> background = at(0.0f, 100.0f);

    WS_GirderData preview;
    preview.x = -60.0f;
    preview.y = 40.0f;
    preview.halfLength = 40.0f;
    preview.halfWidth = 10.0f;
    preview.state = WS_GirderData::kPreview;
    // A grey shade, not black: the cleared canvas is opaque black.
    preview.tint[0] = 0.6f;
    preview.tint[3] = 1.0f;
    WS_GirderData placed = preview;
    placed.x = 60.0f;
    placed.y = -40.0f;
    ASSERT_NE(destruction().AddGirder(placed, 1.0f), nullptr);
    ASSERT_TRUE(destruction().UpdateGirder(placed, 1.0f));
    WS_GirderRecord* aiming = destruction().AddGirder(preview, 2.0f);
    ASSERT_NE(aiming, nullptr);
    Frame();
    const std::vector<uint8_t> colour(kGirderColour, kGirderColour + 4);
    const std::vector<uint8_t> tint = {153, 153, 153, 255};
    const struct
    {
        const char* what;
        float x, y;
        const std::vector<uint8_t>* expected;
    } points[] = {
        {"the placed girder's centre", 60.0f, -40.0f, &colour},
        {"near its right end", 96.0f, -40.0f, &colour},
        {"near its left end and face", 24.0f, -47.0f, &colour},
        {"past its end", 104.0f, -40.0f, &background},
        {"past its face", 60.0f, -54.0f, &background},
        {"the preview's centre, flat in its tint", -60.0f, 40.0f, &tint},
        {"near the preview's end", -96.0f, 44.0f, &tint},
        {"past the preview's end", -104.0f, 40.0f, &background},
        {"between them", 0.0f, 0.0f, &background},
    };
    ASSERT_NE(background, colour);
    ASSERT_NE(background, tint);
    for (const auto& point : points)
    {
        EXPECT_EQ(at(point.x, point.y), *point.expected) << point.what;
    }

    // The gadget's red tint while the spot is refused: the preview goes light.
    aiming->girder.tint[0] = 1.0f;
    Frame();
    EXPECT_EQ(at(-60.0f, 40.0f)[0], 255);
    EXPECT_EQ(at(60.0f, -40.0f), colour) << "the placed girder keeps its image";
    ASSERT_EQ(manager->SetLayerCamera(kLayer, gameCamera.Get()), S_OK);
}

INSTANTIATE_TEST_SUITE_P(GameScale, CarvedOnTheDevice, ::testing::Values(0.5f));
} // namespace

// A world of the data tree loaded in the running program as the front end will load it: the
// world system reset, the world document's "World" member read, the scene graph baked in the
// frames, the world started. The world system's frame calls are made by the probe (the game does
// not make them yet). The data tree is the program's own with a few textures of one colour each
// and a world placing them, staged in a folder the run mounts as its bundle.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Random/RandomThemeData.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Landscape/LandLayerNames.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XBase/HuxPtr.h"
#include "XBase/XFile.h"
#include "XBase/Huxmo.h"
#include "XMath/XMatrix4.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Render/EffectsHelper.h"
#include "Skurls/Render/PostProcessor.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "XS/textures/XTextureMap.h"
#include "host/DisplayLink.h"
#include "host/metal/HostScreen.h"
#include "host/NSBundle.h"
#include "host/NSLog.h"
#include "ios/ViewController.h"
#include "metal/MTLDevice.h"
#include "metal/MTKView.h"
#include "metal/MTLTexture.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "HUX/src/XBase/TextSink.h"

namespace
{
namespace fs = std::filesystem;
using namespace StagingKit;
using RandomKit::NodeSpec;

constexpr const char* kWorldPath = "uidata:worlds/LandBakeProbe.wld";
// Indices after the shipped theme's textures.
constexpr uint16_t kFirstTexture = 101;
constexpr uint32_t kTextureSize = 128;

// One texture node of the world, on its tier (1 background, 2 middle, 3 front), its colour, and
// the canvas point (fractions of the canvas, from the top left) its layer's camera shows it at.
struct Placed
{
    uint16_t index;
    int tier;
    float x, y;
    uint8_t colour[4];
    float column, row;
    uint8_t shown[3]; // what the layer draws of it (the background darkened to 0.6)
};
// The middle node stands below world height 0 but well above the sea (-1920): the layer's water
// level is the world's normalised water line (0 to 1), so the program must measure heights on
// that scale, or all land below height 0 would draw as under water.
const Placed kPlaced[] = {
    {1, 2, -2048.0f, -1024.0f, {200, 60, 40, 255}, 0.75f, 0.25f, {200, 60, 40}},
    {2, 1, 2048.0f, -512.0f, {60, 40, 200, 255}, 0.25f, 0.25f, {36, 24, 120}},
    {3, 3, -1024.0f, 1024.0f, {128, 128, 128, 255}, 0.25f, 0.75f, {128, 128, 128}},
};
// Where no layer's camera sees its node.
constexpr float kEmptyColumn = 0.75f, kEmptyRow = 0.75f;
// Land units per canvas pixel: a node's square is 512 pixels across.
constexpr float kUnitsPerPixel = 0.25f;

std::string TextureName(const Placed& placed)
{
    return "probe_" + std::to_string(placed.index) + ".tga";
}

// An uncompressed 32-bit image, top row first, every pixel the colour.
std::string Tga(const uint8_t rgba[4])
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(kTextureSize & 0xFF);
    bytes[13] = char(kTextureSize >> 8);
    bytes[14] = char(kTextureSize & 0xFF);
    bytes[15] = char(kTextureSize >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (uint32_t i = 0; i < kTextureSize * kTextureSize; ++i)
        bytes += {char(rgba[2]), char(rgba[1]), char(rgba[0]), char(rgba[3])};
    return bytes;
}

// One collision rectangle over the whole image.
std::string WholeCover()
{
    std::string bytes = {'T', 'C', 'O', '1', 1, 0, 0, 0};
    const float rect[4] = {0.0f, 0.0f, float(kTextureSize), -float(kTextureSize)};
    bytes.append(reinterpret_cast<const char*>(rect), sizeof rect);
    return bytes;
}

std::string WorldDocument()
{
    std::vector<NodeSpec> nodes;
    for (const Placed& placed : kPlaced)
    {
        NodeSpec node(2005, placed.index, 0, RandomKit::Full(RandomKit::kTextureKind, uint16_t(kFirstTexture + placed.index)),
                      placed.x, placed.y);
        node.tier = placed.tier;
        nodes.push_back(node);
    }
    const std::string graph = RandomKit::SceneDocument(nodes);
    return "{\"application\": {\"version\": 1.0}, \"Master\": {\"Version\": 1}, \"World\": {"
           "\"system\": {\"m_bShowGrid\": false, \"m_bShowBakeableOnly\": false, \"m_GridUnit\": 64}, "
           "\"WS_WorldInfo\": {\"m_WorldName\": \"LandBakeProbe\", \"m_ThemeName\": \"china\"}, " +
           graph.substr(1, graph.size() - 2) + "}}";
}

// The program's bundle with the probe's textures listed after the theme's own and its world.
void StageBundle(const fs::path& bundle)
{
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    std::string list = ReadText(shipped / "uidata/system/reslist.txt");
    list += "\n[DIR] themes/landbakeprobe/textures/\n";
    for (const Placed& placed : kPlaced)
    {
        list += "[TEXTURE] " + std::to_string(kFirstTexture + placed.index) + " \"" + TextureName(placed) + "\"\n";
        Write(ui / "themes/landbakeprobe/textures" / TextureName(placed), Tga(placed.colour));
        Write(ui / "themes/landbakeprobe/textures/collision" / (TextureName(placed).substr(0, 7) + ".tco"),
              WholeCover());
    }
    Write(ui / "system/reslist.txt", list);
    Write(ui / "worlds/LandBakeProbe.wld", WorldDocument());
    for (const char* folder : {"system", "themes", "worlds"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    LinkEntries(shipped / "uidata", ui);
    for (const char* entry : {"CommonData", "DataIOS"})
        fs::create_directory_symlink(fs::canonical(shipped / entry), bundle / entry);
    fs::create_symlink(fs::canonical(shipped / "Default.cfg"), bundle / "Default.cfg");
}

XMatrix4f Identity()
{
    XMatrix4f m = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    return m;
}

// Runs before the Metal view in every display frame: loads the world once the start-up is done,
// makes the world system's frame calls, starts the bake when its pass is ready and the world when
// the bake is done, then puts a camera of its own on each landscape layer and reads the canvas.
class WorldProbe : public host::FrameSource
{
public:
    static constexpr uint32_t kLoadFrame = 20;
    // The bake runs on the device while the program draws unpaced frames, so how many frames it
    // takes depends on how busy the machine is; the run ends its world as soon as it has read it.
    static constexpr uint32_t kFrameLimit = 1200;
    // The hole: in the middle node's square, away from its centre (where the land is read).
    static constexpr float kCutOffset = 40.0f;
    static constexpr float kCutRadius = 16.0f;

    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++frames;
        if (frames == 1)
            if (ViewController* controller = ViewController::GetPublished(); controller != nullptr)
                if (host::MTKView* view = controller->GetMetalView(); view != nullptr && view->device())
                    backend = view->device()->GetBackendKind();
        // The world is loaded once the game flow waits in the front end: its set-up resets the
        // world, and the effects helper that steps it is one of the game services.
        if (frames >= kLoadFrame && !loadTried && FrontEndReady())
        {
            loadTried = true;
            Load();
        }
        if (!loaded || done)
            return;
        // The effects helper updates and renders the world in every frame of the program.
        WS_System* world = WS_System::GetInstance();
        // The helper steps the world by each frame's delta: its clock grows, never jumps back.
        timeGrows = timeGrows && world->GetAccumulatedTime() >= lastWorldTime;
        lastWorldTime = world->GetAccumulatedTime();
        lastDelta = std::max(lastDelta, world->GetLastFrameTime());
        WS_Baker* baker = world->GetBaker();
        if (!bakeStarted && baker->IsBakePassReady())
        {
            bakeStarted = true;
            bakeAccepted = baker->StartBaking(
                nullptr, [this](float p, bool, bool) { progress = p != 0.0f ? p : progress; },
                [this](bool success) { completions.push_back(success); });
            bakeStartFrame = frames;
        }
        if (!completions.empty() && !started)
        {
            world->StartWorld();
            started = true;
            Look();
            readFrame = frames + 3;
        }
        // The frames before each read are presented to the host screen's folder, one apiece.
        if (started && (frames + 1 == readFrame || (greyFrame != 0 && frames + 1 == greyFrame)))
        {
            (frames + 1 == readFrame ? presentedLand : presentedGrey) = host::HostScreen::Main().GetPresentedCount();
            host::HostScreen::Main().SetPngDirectory(pngFolder);
        }
        if (started && frames == readFrame)
        {
            ReadCanvas();
            host::HostScreen::Main().SetPngDirectory("");
            // At rate 1 the grey scale is whole in one frame; the effect pass shows it after.
            PostProcessor::GetInstance()->StartGreyScale(1.0f, 1.0f);
            greyFrame = frames + 3;
        }
        if (started && greyFrame != 0 && frames == greyFrame)
        {
            ReadGrey();
            host::HostScreen::Main().SetPngDirectory("");
            PostProcessor::GetInstance()->StopGreyScale(1.0f);
            Blast();
            TakeDown();
            done = true;
        }
        if (frames == kFrameLimit - 1 && !done)
            TakeDown();
    }

    static bool FrontEndReady()
    {
        GameFlow* flow = GameFlow::GetInstance();
        return flow != nullptr && flow->GetStep().name != nullptr &&
               std::strcmp(flow->GetStep().name, "WaitForRequest") == 0 && EffectsHelper::GetInstance() != nullptr;
    }

    void Load()
    {
        WS_System* world = WS_System::GetInstance();
        if (world == nullptr || !world->IsInitialised() || world->GetBaker() == nullptr)
            return;
        world->Reset();
        for (const Placed& placed : kPlaced)
            texturesLoaded += LoadTexture(placed) ? 1u : 0u;
        uint32_t length = 0;
        const std::unique_ptr<uint8_t[]> bytes(WS_ReadWholeFile(kWorldPath, length));
        WSJsonDocument document;
        if (bytes == nullptr || !document.Parse(bytes.get(), length))
            return;
        static const rapidjson::Value none;
        read = world->SerialiseIn(WSJson::get(document.GetRoot(), "World", none));
        loaded = read;
    }

    // The texture as the world's nodes will take it: the program's load callback runs (it opens
    // the file); its image decoder is not built yet (it gives no image), so the file read here
    // stands in for it, as the start-up's decoded texture would.
    static bool LoadTexture(const Placed& placed)
    {
        WSRM_Texture* texture =
            WSRM_System::GetInstance()->GetTexture(XID(RandomKit::kTextureKind, uint16_t(kFirstTexture + placed.index)));
        if (texture == nullptr || texture->Acquire() == nullptr)
            return false;
        if (texture->GetAPIHandle() != nullptr)
            return true;
        XFile file;
        std::string bytes(18 + kTextureSize * kTextureSize * 4, '\0');
        uint32_t got = 0;
        if (FAILED(file.Open(texture->GetFileName(), kXStorage_Read)) ||
            FAILED(file.Read(bytes.data(), uint32_t(bytes.size()), &got)) || got != bytes.size() ||
            bytes.compare(0, 18, Tga(placed.colour), 0, 18) != 0)
            return false;
        std::vector<uint8_t> texels;
        for (size_t i = 18; i < bytes.size(); i += 4)
            texels.insert(texels.end(), {uint8_t(bytes[i + 2]), uint8_t(bytes[i + 1]), uint8_t(bytes[i]), uint8_t(bytes[i + 3])});
        TextureDesc desc;
        desc.pixelFormat = 29; // RGBA8
        desc.width = desc.height = kTextureSize;
        HMetalTexture* made = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
        if (made == nullptr)
            return false;
        made->ReplaceBytes({0, 0, kTextureSize, kTextureSize}, 0, texels.data(), kTextureSize * 4);
        // Given back by the program's release callback when the world lets the texture go.
        texture->SetAPIHandle(made);
        texture->SetSize(kTextureSize, kTextureSize);
        return true;
    }

    // Each layer's camera shows its node's centre at the node's canvas point.
    void Look()
    {
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        const HMetalTexture* canvas = Canvas();
        if (renderer == nullptr || canvas == nullptr)
            return;
        width = uint32_t(canvas->GetMTLTexture()->width());
        height = uint32_t(canvas->GetMTLTexture()->height());
        WS_SceneGraph& graph = WS_System::GetInstance()->GetWorldSceneGraph();
        for (const Placed& placed : kPlaced)
        {
            const WS_SGNodeBase* node = graph.GetNode(placed.index);
            if (node == nullptr)
                return;
            const XMatrix4f& m = node->GetGlobalMatrix();
            const float u = node->GetBounds().left + kTextureSize / 2.0f;
            const float v = node->GetBounds().top - kTextureSize / 2.0f;
            const float x = u * m.m[0][0] + v * m.m[1][0] + m.m[3][0];
            const float y = u * m.m[0][1] + v * m.m[1][1] + m.m[3][1];
            centres.push_back({uint32_t(x + 4096.0f), uint32_t(y + 2048.0f)});
            centresWorld.push_back({x, y});
            const float left = x - (float(uint32_t(placed.column * width)) + 0.5f) * kUnitsPerPixel;
            const float top = y + (float(uint32_t(placed.row * height)) + 0.5f) * kUnitsPerPixel;
            HuxPtr<IXCamera> made;
            Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid());
            HuxPtr<XCamera> camera(static_cast<XCamera*>(made.Get()));
            camera->SetProjection({left, left + float(width) * kUnitsPerPixel, top - float(height) * kUnitsPerPixel,
                                   top, -10.0f, 10.0f, 1, 0});
            camera->SetViewMatrix(Identity());
            const char* pass = kLandLayerNames[placed.tier - 1].pass;
            gameCameras.push_back(renderer->GetLayerCamera(pass));
            renderer->SetLayerCamera(pass, camera);
            cameras.push_back(camera);
        }
    }

    // A round's explosion manager, made by class id as the round logic makes it, cuts a forced
    // hole into the started world's middle land and hands it to the world's destruction in its
    // update; what the destruction took is kept.
    void Blast()
    {
        WS_System* world = WS_System::GetInstance();
        WS_DestructionManager& land = world->GetDestructionManager();
        // The destruction's frame call, as the match's destruction display makes it: the first
        // sets the destruction up.
        world->__RT_UpdateDestruction();
        sequenceBefore = land.GetSequence();
        destructionReady = land.IsInitialised();
        rims = land.HasRimTextures();
        SceneScript* script = XMetalRenderManager::GetInstance()->GetSceneScript();
        hasScript = script != nullptr;
        hasOccluderPass = script != nullptr && script->FindPass(WS_DestructionManager::kOccluderPassName) != nullptr;
        HuxPtr<TaskObject> task =
            CreateTaskOfKind(CLSID_ExplosionMan, ExplosionMan::GetStaticClass(), "world probe", "explosion manager");
        auto* explosions = dynamic_cast<ExplosionMan*>(task.Get());
        if (explosions == nullptr || centresWorld.empty())
            return;
        made = true;
        explosions->Initialise();
        ExplosionDesc blast;
        // Landscape coordinates: y down.
        blast.SetPosition({centresWorld[0].first - kCutOffset, -(centresWorld[0].second + kCutOffset)});
        blast.landGougeRadius = kCutRadius;
        blast.shockRangeMax = kCutRadius;
        blast.shockDamageNear = blast.shockDamageFar = 50.0f;
        blast.ComputeRadius();
        explosions->CutLandscape(blast, true);
        queued = explosions->GetLandCutCount();
        explosions->Update(0.0f);
        left = explosions->GetLandCutCount();
        sequenceAfter = land.GetSequence();
        queuedInLand = land.GetQueueCount();
    }

    static const HMetalTexture* Canvas()
    {
        IXMetalRenderContext* context = XMetalRenderManager::GetInstance()->GetRenderContext();
        XTextureMap* map = context != nullptr ? context->FindRenderTexture("DRS_MainColour") : nullptr;
        const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
        const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
        return texture != nullptr && texture->GetMTLTexture() ? texture : nullptr;
    }

    void ReadCanvas()
    {
        HMetalDevice::GetInstance()->WaitUntilGpuIdle();
        const HMetalTexture* canvas = Canvas();
        if (canvas == nullptr || cameras.size() != std::size(kPlaced))
            return;
        auto at = [&](float column, float row) {
            std::vector<uint8_t> rgba(4, 0);
            canvas->GetBytes(rgba.data(), 4, {uint32_t(column * width), uint32_t(row * height), 1, 1}, 0);
            return rgba;
        };
        for (const Placed& placed : kPlaced)
            pixels.push_back(at(placed.column, placed.row));
        empty = at(kEmptyColumn, kEmptyRow);
    }

    // The middle land's pixel again, with the screen turned grey.
    void ReadGrey()
    {
        HMetalDevice::GetInstance()->WaitUntilGpuIdle();
        const HMetalTexture* canvas = Canvas();
        if (canvas == nullptr || cameras.size() != std::size(kPlaced))
            return;
        grey.assign(4, 0);
        canvas->GetBytes(grey.data(), 4, {uint32_t(kPlaced[0].column * width), uint32_t(kPlaced[0].row * height), 1, 1},
                         0);
    }

    void TakeDown()
    {
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        for (size_t i = 0; i < cameras.size() && renderer != nullptr; ++i)
            renderer->SetLayerCamera(kLandLayerNames[kPlaced[i].tier - 1].pass, gameCameras[i].Get());
        cameras.clear();
        gameCameras.clear();
        if (WS_Baker* baker = WS_System::GetInstance()->GetBaker())
        {
            landInfo.clear();
            for (const auto& [x, y] : centres)
                landInfo.push_back(baker->GetLandInfo().Get(x, y));
            solidCount = WS_System::GetInstance()->GetCollisionManager()->GetSolidPixelCount();
        }
        HMetalDevice::GetInstance()->WaitUntilGpuIdle();
        WS_System::GetInstance()->Reset();
        tornDown = true;
    }

    uint32_t frames = 0;
    std::string pngFolder;
    uint64_t presentedLand = UINT64_MAX, presentedGrey = UINT64_MAX;
    bool loadTried = false;
    uint32_t greyFrame = 0;
    std::vector<uint8_t> grey;
    bool timeGrows = true;
    float lastWorldTime = 0.0f;
    float lastDelta = 0.0f;
    host::MTLBackendKind backend = host::MTLBackendKind::None;
    uint32_t texturesLoaded = 0;
    bool read = false, loaded = false, bakeStarted = false, bakeAccepted = false, started = false;
    bool done = false, tornDown = false;
    uint32_t bakeStartFrame = 0, readFrame = 0;
    float progress = 0.0f;
    std::vector<bool> completions;
    uint32_t width = 0, height = 0;
    std::vector<std::pair<uint32_t, uint32_t>> centres; // land pixels of the nodes' centres
    std::vector<std::pair<float, float>> centresWorld;   // and their world positions
    bool made = false, destructionReady = false, rims = false, hasScript = false, hasOccluderPass = false;
    uint32_t queued = 0, left = 0;
    int32_t sequenceBefore = -1, sequenceAfter = -1;
    uint32_t queuedInLand = 0;
    std::vector<uint8_t> landInfo;
    uint32_t solidCount = 0;
    std::vector<HuxPtr<XCamera>> cameras, gameCameras;
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<uint8_t> empty;
};

// The RGB at the canvas point (fractions from the top left) of presented frame n in the folder,
// or nothing when the frame was not written.
std::vector<uint8_t> PresentedAt(const std::string& folder, uint64_t frame, float column, float row)
{
    std::vector<unsigned char> rgba;
    unsigned width = 0, height = 0;
    const std::string path = (fs::path(folder) / host::HostScreen::FrameFileName(frame)).string();
    if (frame == UINT64_MAX || lodepng::decode(rgba, width, height, path) != 0)
        return {};
    const size_t at = (size_t(row * float(height)) * width + size_t(column * float(width))) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

struct WorldRun : ProgramRunKit::StagedRun
{
    WorldProbe probe;
};

WorldRun& RunOnce()
{
    static WorldRun* run = [] {
        auto* made = new WorldRun;
        static TempDir bundle;
        static TempDir screen;
        StageBundle(bundle.Path());
        made->probe.pngFolder = screen.Path();
        ProgramRunKit::RunOnStagedBundle(bundle.Path(), &made->probe, WorldProbe::kFrameLimit, made);
        host::HostScreen::Main().SetPngDirectory("");
        return made;
    }();
    return *run;
}
} // namespace

// The world reads, bakes in the frames the program draws and starts; each landscape layer's
// camera then shows its baked tile's colour on the main canvas, and the land where no layer
// has a node stays empty.
TEST(AppWorldTest, AWorldOfTheDataTreeBakedInTheFramesIsDrawnOnTheLandscapeLayers)
{
    const WorldRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const WorldProbe& probe = run.probe;
    ASSERT_EQ(probe.texturesLoaded, std::size(kPlaced));
    ASSERT_TRUE(probe.read) << run.log;
    ASSERT_TRUE(probe.bakeStarted) << "the bake pass was never ready";
    EXPECT_TRUE(probe.bakeAccepted);
    EXPECT_TRUE(probe.tornDown);
    EXPECT_TRUE(probe.timeGrows);
    EXPECT_GT(probe.lastWorldTime, 0.0f);
    EXPECT_GT(probe.lastDelta, 0.0f);
    EXPECT_LT(probe.lastDelta, 1.0f) << "a frame's delta, not the clock";
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    EXPECT_EQ(probe.completions, std::vector<bool>{true});
    EXPECT_EQ(probe.progress, 1.0f);
    // Middle land, background (free), front cover.
    EXPECT_EQ(probe.landInfo, (std::vector<uint8_t>{0x80, 0x00, 0x01}));
    EXPECT_EQ(probe.solidCount, kTextureSize * kTextureSize);
    ASSERT_EQ(probe.pixels.size(), std::size(kPlaced));
    for (size_t i = 0; i < std::size(kPlaced); ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(probe.pixels[i][size_t(c)], kPlaced[i].shown[c], 2)
                << "tier " << kPlaced[i].tier << " channel " << c;
    ASSERT_EQ(probe.empty.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(probe.empty.begin(), probe.empty.begin() + 3), std::vector<uint8_t>(3, 0));
    // The effect pass reads its own copy of the canvas, never the canvas it draws into.
    EXPECT_EQ(run.nslog.find("a target of its own pass"), std::string::npos) << run.nslog;
}

// The grey scale started on the drawn world turns the middle land to its luminance on the main
// canvas, within the rounding of 8-bit colour: the effect pass samples the copied canvas and
// draws it back through the effect shader.
TEST(AppWorldTest, TheGreyScaleTurnsTheMiddleLandToItsGrey)
{
    const WorldRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const WorldProbe& probe = run.probe;
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    ASSERT_EQ(probe.grey.size(), 4u);
    const float luminance = 0.299f * kPlaced[0].shown[0] + 0.587f * kPlaced[0].shown[1] + 0.114f * kPlaced[0].shown[2];
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(float(probe.grey[size_t(c)]), luminance, 2.0f) << "channel " << c;
}

// What reaches the display: the combine pass puts the main canvas on the presented frame, so
// the host screen's PNG shows each layer's land colour at its point, and the grey scale's grey
// on the middle land, within the rounding of 8-bit colour.
TEST(AppWorldTest, ThePresentedFramesShowTheLandColoursAndTheGreyScale)
{
    const WorldRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const WorldProbe& probe = run.probe;
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    for (const Placed& placed : kPlaced)
    {
        const std::vector<uint8_t> shown = PresentedAt(probe.pngFolder, probe.presentedLand, placed.column, placed.row);
        ASSERT_EQ(shown.size(), 3u) << "frame " << probe.presentedLand << " was not presented to the folder";
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[size_t(c)], placed.shown[c], 2) << "tier " << placed.tier << " channel " << c;
    }
    const std::vector<uint8_t> grey = PresentedAt(probe.pngFolder, probe.presentedGrey, kPlaced[0].column, kPlaced[0].row);
    ASSERT_EQ(grey.size(), 3u) << "frame " << probe.presentedGrey << " was not presented to the folder";
    const float luminance = 0.299f * kPlaced[0].shown[0] + 0.587f * kPlaced[0].shown[1] + 0.114f * kPlaced[0].shown[2];
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(float(grey[size_t(c)]), luminance, 2.0f) << "channel " << c;
}

// The program's own explosion manager, made by class id, cuts a forced hole into the started
// world: its update hands the queued cut to the world's destruction, which takes it into its
// queue of damage to draw.
TEST(AppWorldTest, AnExplosionsCutReachesTheStartedWorldsLand)
{
    const WorldRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const WorldProbe& probe = run.probe;
    ASSERT_TRUE(probe.made) << run.log;
    EXPECT_EQ(probe.queued, 1u);
    EXPECT_EQ(probe.left, 0u) << "handed over in the update";
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    EXPECT_TRUE(probe.hasScript);
    EXPECT_TRUE(probe.hasOccluderPass);
    EXPECT_TRUE(probe.destructionReady);
    EXPECT_TRUE(probe.rims) << "the destruction has its rim textures";
    EXPECT_EQ(probe.sequenceAfter, probe.sequenceBefore + 1) << "the destruction took the cut";
    EXPECT_EQ(probe.queuedInLand, 1u) << "queued to be drawn into the land";
}

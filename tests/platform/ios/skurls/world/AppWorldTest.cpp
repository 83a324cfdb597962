// A world of the data tree loaded and baked in the running program as the loading screen will
// load it, each landscape layer then shown through a camera of the probe's own, the screen
// turned grey, and an explosion cut into the started land.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Landscape/LandLayerNames.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XMath/XMatrix4.h"
#include "Skurls/Render/PostProcessor.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "host/metal/HostScreen.h"
#include "metal/MTLTexture.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/worldkit/StagedWorldRun.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"

namespace
{
namespace fs = std::filesystem;
using WorldKit::kTextureSize;

// One tile of the world and the canvas point (fractions of the canvas, from the top left) its
// layer's camera shows it at.
struct Placed
{
    WorldKit::Tile tile;
    float column, row;
    uint8_t shown[3]; // what the layer draws of it (the background darkened to 0.6)
};
// The middle node stands below world height 0 but well above the sea (-1920): the layer's water
// level is the world's normalised water line (0 to 1), so the program must measure heights on
// that scale, or all land below height 0 would draw as under water.
const Placed kPlaced[] = {
    {{1, 2, -2048.0f, -1024.0f, {200, 60, 40, 255}}, 0.75f, 0.25f, {200, 60, 40}},
    {{2, 1, 2048.0f, -512.0f, {60, 40, 200, 255}}, 0.25f, 0.25f, {36, 24, 120}},
    {{3, 3, -1024.0f, 1024.0f, {128, 128, 128, 255}}, 0.25f, 0.75f, {128, 128, 128}},
};
// Where no layer's camera sees its node.
constexpr float kEmptyColumn = 0.75f, kEmptyRow = 0.75f;
// Land units per canvas pixel: a node's square is 512 pixels across.
constexpr float kUnitsPerPixel = 0.25f;
// The bake runs on the device while the program draws unpaced frames, so how many frames it
// takes depends on how busy the machine is; the run ends its world as soon as it has read it.
constexpr uint32_t kFrameLimit = 1200;

std::vector<WorldKit::Tile> Tiles()
{
    std::vector<WorldKit::Tile> tiles;
    for (const Placed& placed : kPlaced)
        tiles.push_back(placed.tile);
    return tiles;
}

XMatrix4f Identity()
{
    XMatrix4f m = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    return m;
}

// Once the world has started it puts a camera of its own on each landscape layer and reads the
// canvas, then turns the screen grey and reads it again, then cuts an explosion into the land.
class LayerProbe : public WorldProbe
{
public:
    // The hole: in the middle node's square, away from its centre (where the land is read).
    static constexpr float kCutOffset = 40.0f;
    static constexpr float kCutRadius = 16.0f;

    LayerProbe() : WorldProbe(Tiles(), kFrameLimit) {}

    std::string pngFolder;
    uint64_t presentedLand = UINT64_MAX, presentedGrey = UINT64_MAX;
    uint32_t readFrame = 0, greyFrame = 0;
    std::vector<uint8_t> grey;
    uint32_t width = 0, height = 0;
    bool made = false, destructionReady = false, rims = false, hasScript = false, hasOccluderPass = false;
    uint32_t queued = 0, left = 0;
    int32_t sequenceBefore = -1, sequenceAfter = -1;
    uint32_t queuedInLand = 0;
    std::vector<HuxPtr<XCamera>> cameras, gameCameras;
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<uint8_t> empty;

protected:
    void OnWorldStarted() override
    {
        Look();
        readFrame = frames + 3;
    }

    void OnStartedFrame() override
    {
        // The frames before each read are presented to the host screen's folder, one apiece.
        if (frames + 1 == readFrame || (greyFrame != 0 && frames + 1 == greyFrame))
        {
            (frames + 1 == readFrame ? presentedLand : presentedGrey) = host::HostScreen::Main().GetPresentedCount();
            host::HostScreen::Main().SetPngDirectory(pngFolder);
        }
        if (frames == readFrame)
        {
            ReadCanvas();
            host::HostScreen::Main().SetPngDirectory("");
            // At rate 1 the grey scale is whole in one frame; the effect pass shows it after.
            PostProcessor::GetInstance()->StartGreyScale(1.0f, 1.0f);
            greyFrame = frames + 3;
        }
        if (greyFrame != 0 && frames == greyFrame)
        {
            ReadGrey();
            host::HostScreen::Main().SetPngDirectory("");
            PostProcessor::GetInstance()->StopGreyScale(1.0f);
            Blast();
            Finish();
        }
    }

    void OnTakeDown() override
    {
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        for (size_t i = 0; i < cameras.size() && renderer != nullptr; ++i)
            renderer->SetLayerCamera(kLandLayerNames[kPlaced[i].tile.tier - 1].pass, gameCameras[i].Get());
        cameras.clear();
        gameCameras.clear();
    }

private:
    // Each layer's camera shows its node's centre at the node's canvas point.
    void Look()
    {
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        const HMetalTexture* canvas = WorldKit::Canvas();
        if (renderer == nullptr || canvas == nullptr || centresWorld.size() != std::size(kPlaced))
            return;
        width = uint32_t(canvas->GetMTLTexture()->width());
        height = uint32_t(canvas->GetMTLTexture()->height());
        for (size_t i = 0; i < std::size(kPlaced); ++i)
        {
            const Placed& placed = kPlaced[i];
            const auto [x, y] = centresWorld[i];
            const float left = x - (float(uint32_t(placed.column * width)) + 0.5f) * kUnitsPerPixel;
            const float top = y + (float(uint32_t(placed.row * height)) + 0.5f) * kUnitsPerPixel;
            HuxPtr<IXCamera> made;
            Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid());
            HuxPtr<XCamera> camera(static_cast<XCamera*>(made.Get()));
            camera->SetProjection({left, left + float(width) * kUnitsPerPixel, top - float(height) * kUnitsPerPixel,
                                   top, -10.0f, 10.0f, 1, 0});
            camera->SetViewMatrix(Identity());
            const char* pass = kLandLayerNames[placed.tile.tier - 1].pass;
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

    std::vector<uint8_t> At(float column, float row) const
    {
        return WorldKit::CanvasTexel(uint32_t(column * width), uint32_t(row * height));
    }

    void ReadCanvas()
    {
        if (WorldKit::Canvas() == nullptr || cameras.size() != std::size(kPlaced))
            return;
        for (const Placed& placed : kPlaced)
            pixels.push_back(At(placed.column, placed.row));
        empty = At(kEmptyColumn, kEmptyRow);
    }

    // The middle land's pixel again, with the screen turned grey.
    void ReadGrey()
    {
        if (WorldKit::Canvas() != nullptr && cameras.size() == std::size(kPlaced))
            grey = At(kPlaced[0].column, kPlaced[0].row);
    }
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
    LayerProbe probe;
};

// The frames' pictures written to a folder of the run's, and to none after it.
struct PicturesInAFolder
{
    template <class Go> void operator()(WorldRun& run, Go go) const
    {
        static TempDir screen;
        run.probe.pngFolder = screen.Path();
        go();
        host::HostScreen::Main().SetPngDirectory("");
    }
};

WorldRun& RunOnce()
{
    return WorldKit::RunOnceOnStagedWorld<WorldRun>(Tiles(), {}, kFrameLimit, WorldKit::RunClocks::Program,
                                                    PicturesInAFolder{});
}
} // namespace

// The world reads, bakes in the frames the program draws and starts; each landscape layer's
// camera then shows its baked tile's colour on the main canvas, and the land where no layer
// has a node stays empty.
TEST(AppWorldTest, AWorldOfTheDataTreeBakedInTheFramesIsDrawnOnTheLandscapeLayers)
{
    const WorldRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const LayerProbe& probe = run.probe;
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
                << "tier " << kPlaced[i].tile.tier << " channel " << c;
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
    const LayerProbe& probe = run.probe;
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
    const LayerProbe& probe = run.probe;
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    for (const Placed& placed : kPlaced)
    {
        const std::vector<uint8_t> shown = PresentedAt(probe.pngFolder, probe.presentedLand, placed.column, placed.row);
        ASSERT_EQ(shown.size(), 3u) << "frame " << probe.presentedLand << " was not presented to the folder";
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[size_t(c)], placed.shown[c], 2) << "tier " << placed.tile.tier << " channel " << c;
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
    const LayerProbe& probe = run.probe;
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

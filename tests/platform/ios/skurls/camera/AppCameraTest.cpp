// The match camera on a world loaded and baked as the loading screen will load it: once the world
// has started, a level text of our own (two teams of one creature each, placed where the text
// says over two middle-land tiles of distinct colours) is read into the match description and the
// match is requested, as the automatic start does. The real round makes the camera manager, which
// takes the engine camera; moved to each creature, the frame drawn shows that creature's tile at
// the screen point the camera's projection gives for the tile's centre. Then points that are no
// number are thrown at the camera's entries in the running round: the frames drawn after them show
// the tile as before. The run stops with the match running: the program's exit takes it down, and
// must do so without a sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/CameraProjection.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/actions/camera/XCamera.h"
#include "host/DisplayLink.h"
#include "metal/MTLTexture.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/worldkit/StagedWorldRun.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"

namespace
{
// Two middle-land tiles far enough apart that a view of one never shows the other.
const std::vector<WorldKit::Tile> kTiles = {
    {1, 2, -1536.0f, -256.0f, {200, 60, 40, 255}},
    {2, 2, 1024.0f, 0.0f, {40, 160, 220, 255}},
};
// The bake, the match's set-up and the camera's frames, with room for a busy machine.
constexpr uint32_t kFrameLimit = 2400;
// Frames after a move before the canvas is read: the pose is pushed in the next render and drawn.
constexpr uint32_t kSettleFrames = 3;
// Each creature stands this far above its tile's centre, clear of the point that is read.
constexpr float kStandAbove = 96.0f;
// Frames after the points that are no number before the canvas is read again: a glide toward one
// would have carried the camera off in the first of them, and the turn's own camera work stays out
// of so few.
constexpr uint32_t kHostileFrames = kSettleFrames;

// A static first used while the match runs, as the game's own registries and tables are: it is
// destroyed at exit after the match that used it is taken down, or the exit fails.
struct LateStatic
{
    ~LateStatic()
    {
        if (CameraMan::GetInstance() == nullptr)
            return;
        std::fputs("a static first used during the match died before the match was taken down\n", stderr);
        std::_Exit(3);
    }
};

void UseLateStatic()
{
    static LateStatic late;
    (void)late;
}

// What one look at a creature saw.
struct Look
{
    float creatureX = 0.0f, creatureY = 0.0f; // where the creature stood, in the world
    XVector3f camera{0.0f, 0.0f, 0.0f};      // the camera manager's position after the move
    XVector3f eye{0.0f, 0.0f, 0.0f};         // the engine camera's, when drawn
    XVector2f screen{0.0f, 0.0f};            // the tile centre's normalised screen point
    std::vector<uint8_t> texel;              // the canvas there
    std::vector<uint8_t> beside;             // and half a tile left of the tile's left edge
    XVector3f cameraWhenDrawn{0.0f, 0.0f, 0.0f}; // the camera manager's pose, shake included, in the frame read
};

// A world point read with the camera off the tile's centre: inside the tile or beyond its edge.
struct Sample
{
    Sample(float x, float y, bool in) : dx(x), dy(y), inside(in) {}
    float dx, dy; // from the first tile's centre
    bool inside;
    XVector2f screen{0.0f, 0.0f};
    std::vector<uint8_t> texel;
};

// The camera on the first tile's upper right corner, so that the tile lies off the screen's middle
// on both axes: a projection mirrored on either axis or shifted by a tile reads one of these wrong.
constexpr float kInner = float(WorldKit::kTextureSize) * 0.3f;
constexpr float kOuter = float(WorldKit::kTextureSize);
const std::vector<Sample> kOffCentre = {
    {0.0f, 0.0f, true},      {-kInner, -kInner, true}, {kInner, -kInner, true}, {-kInner, kInner, true},
    {kInner, kInner, true},  {-kOuter, 0.0f, false},   {kOuter, 0.0f, false},   {0.0f, -kOuter, false},
    {0.0f, kOuter, false},
};

class CameraProbe : public WorldProbe
{
public:
    CameraProbe() : WorldProbe(kTiles, kFrameLimit) {}

    // The level text read into the match description; its load's result.
    HRESULT levelLoaded = E_FAIL;
    bool requested = false;
    uint32_t requestFrame = 0;
    uint32_t runningFrame = 0;
    // While the match set up: the description available, the world's collision ready, the step.
    bool description = false, collision = false;
    int32_t matchStep = -1;
    std::string trace;
    XVector2f boundsMin{0.0f, 0.0f}, boundsMax{0.0f, 0.0f};
    uint32_t creatures = 0;
    uint32_t width = 0, height = 0;
    std::vector<Look> looks;
    // The look with the camera on the first tile's corner: where it asked to be, where it stood.
    XVector2f cornerAsked{0.0f, 0.0f};
    XVector3f cornerCamera{0.0f, 0.0f, 0.0f};
    std::vector<Sample> offCentre;
    // The points that are no number: the camera manager's position when they were sent and a few
    // frames on, its pose in the frame read, the engine camera's eye and look point then, and the
    // off-centre samples read again.
    bool hostileSent = false;
    XVector3f hostileFrom{0.0f, 0.0f, 0.0f}, hostileCamera{0.0f, 0.0f, 0.0f}, hostilePoseDrawn{0.0f, 0.0f, 0.0f};
    XVector3f hostileEye{0.0f, 0.0f, 0.0f}, hostileLook{0.0f, 0.0f, 0.0f};
    uint32_t hostileGlideState = 99;
    std::vector<Sample> afterHostile;

protected:
    // The camera manager's pose, shake included, as this frame's logic left it. The probe runs
    // after the frame's logic and before its render pushes that pose and draws, so the canvas a
    // frame reads was drawn with the pose kept in the frame before.
    XVector3f m_poseThisFrame{0.0f, 0.0f, 0.0f}, m_poseDrawn{0.0f, 0.0f, 0.0f};

    // The match description as the automatic start loads a level, and the match asked for.
    void RequestMatch()
    {
        requestFrame = frames;
        std::vector<std::pair<float, float>> at;
        for (const auto& [x, y] : centresWorld)
            at.push_back({x, y + kStandAbove});
        levelLoaded = WorldKit::RequestMatch(WorldKit::LevelText(at));
        requested = SUCCEEDED(levelLoaded);
    }

    // The front end's level set-up starts the collision for the world a bake has just made (a
    // baked world read from a file starts it as it loads): its land-state texture is what a round
    // needs of the world's collision.
    void OnWorldStarted() override { WS_System::GetInstance()->GetCollisionManager()->StartForWorld(); }

    void OnStartedFrame() override
    {
        // A round starts only on a world whose collision is ready, as the loading screen waits.
        if (requestFrame == 0)
        {
            if (RoundServices::Get().IsCollisionReady())
                RequestMatch();
            return;
        }
        CameraMan* camera = CameraMan::GetInstance();
        m_poseDrawn = m_poseThisFrame;
        if (camera != nullptr)
        {
            const XVector3f& at = camera->GetPosition();
            const XVector3f& shake = camera->GetShakeOffset();
            m_poseThisFrame = {at.x + shake.x, at.y + shake.y, at.z + shake.z};
        }
        if (runningFrame == 0)
        {
            GameFlow* flow = GameFlow::GetInstance();
            const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
            description = MatchSpec::IsAvailable();
            collision = RoundServices::Get().IsCollisionReady();
            matchStep = -1;
            if (const auto* match = flow != nullptr ? dynamic_cast<BaseMatchLogic*>(flow->GetMatchLogic()) : nullptr)
                matchStep = int32_t(match->GetStep());
            const std::string seen = std::string(step != nullptr ? step : "-") + " " + std::to_string(description) +
                                     std::to_string(collision) + " " + std::to_string(matchStep) + "\n";
            if (trace.size() < seen.size() || trace.compare(trace.size() - seen.size(), seen.size(), seen) != 0)
                trace += std::to_string(frames) + ": " + seen;
            // A match that ended before it ran ends the run.
            if (step != nullptr && std::strcmp(step, "EndMatch") == 0)
                return End();
            // The round opens on its intro glide, which keeps any move for its end.
            if (camera == nullptr || step == nullptr || std::strcmp(step, "RunMatch") != 0 || camera->IsIntroRunning() ||
                camera->GetGlideState() == 2)
                return;
            runningFrame = frames;
            Inspect(camera);
        }
        const uint32_t since = frames - runningFrame;
        const size_t index = since / (kSettleFrames + 1);
        if (camera != nullptr && index == creatures && creatures != 0)
        {
            if (since % (kSettleFrames + 1) == 0)
                MoveToCorner(camera);
            else if (since % (kSettleFrames + 1) == kSettleFrames)
                ReadOffCentre(&offCentre);
            return;
        }
        const uint32_t hostileStart = (creatures + 1) * (kSettleFrames + 1);
        if (camera != nullptr && creatures != 0 && since >= hostileStart && since <= hostileStart + kHostileFrames)
        {
            if (since == hostileStart)
                SendHostile(camera);
            else if (since == hostileStart + kHostileFrames)
                ReadAfterHostile(camera);
            return;
        }
        if (camera == nullptr || index >= creatures)
            return End();
        if (since % (kSettleFrames + 1) == 0)
            MoveToCreature(camera, uint32_t(index));
        else if (since % (kSettleFrames + 1) == kSettleFrames)
            Read(looks.back());
    }

private:
    void Inspect(CameraMan* camera)
    {
        UseLateStatic();
        camera->GetBounds(&boundsMin, &boundsMax);
        if (const SkurlMan* skurls = SkurlMan::GetInstance())
            creatures = std::min<uint32_t>(skurls->GetCount(), uint32_t(kTiles.size()));
        if (const HMetalTexture* canvas = WorldKit::Canvas())
        {
            width = uint32_t(canvas->GetMTLTexture()->width());
            height = uint32_t(canvas->GetMTLTexture()->height());
        }
    }

    void MoveToCreature(CameraMan* camera, uint32_t index)
    {
        Look look;
        SkurlMan* skurls = SkurlMan::GetInstance();
        auto* body = skurls != nullptr ? dynamic_cast<PhysicsEntity*>(skurls->GetSkurl(index)) : nullptr;
        if (body != nullptr)
        {
            XVector2f position = body->GetPosition();
            const XVector2f world = LegacyLandscape::LandscapeToWorld(position);
            look.creatureX = world.x;
            look.creatureY = world.y;
        }
        camera->MoveTo(look.creatureX, look.creatureY);
        // Held off the activity records, the camera stays where it is moved.
        camera->HoldPosition();
        look.camera = camera->GetPosition();
        looks.push_back(look);
    }

    void MoveToCorner(CameraMan* camera)
    {
        const float half = float(WorldKit::kTextureSize) / 2.0f;
        cornerAsked = {centresWorld[0].first + half, centresWorld[0].second + half};
        camera->MoveTo(cornerAsked.x, cornerAsked.y);
        camera->HoldPosition();
        cornerCamera = camera->GetPosition();
    }

    // Each entry a point can reach the camera by, given one that is no number: a glide to a
    // point, a glide between points, a move, a jump.
    void SendHostile(CameraMan* camera)
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        camera->GlideTo(nan, nan, 1, 0.5f);
        camera->StartGlide(camera->GetPosition(), {inf, -inf, nan}, 0.5f, 0.0f);
        camera->MoveTo(nan, inf);
        camera->JumpTo({-inf, nan, 1000.0f});
        hostileFrom = camera->GetPosition();
        hostileSent = true;
    }

    void ReadAfterHostile(CameraMan* camera)
    {
        hostileCamera = camera->GetPosition();
        hostilePoseDrawn = m_poseDrawn;
        hostileGlideState = camera->GetGlideState();
        GameApp* app = GameApp::GetGameInstance();
        if (XCamera* engine = app != nullptr ? app->GetCamera() : nullptr)
        {
            hostileEye = *engine->GetPosition();
            hostileLook = *engine->GetTarget();
        }
        ReadOffCentre(&afterHostile);
    }

    void ReadOffCentre(std::vector<Sample>* into) const
    {
        *into = kOffCentre;
        if (width == 0 || height == 0)
            return;
        for (Sample& sample : *into)
        {
            sample.screen = WorldToScreen(centresWorld[0].first + sample.dx, centresWorld[0].second + sample.dy);
            sample.texel = At(sample.screen);
        }
    }

    void Read(Look& look) const
    {
        GameApp* app = GameApp::GetGameInstance();
        XCamera* engine = app != nullptr ? app->GetCamera() : nullptr;
        if (engine == nullptr || width == 0 || height == 0)
            return;
        look.eye = *engine->GetPosition();
        look.cameraWhenDrawn = m_poseDrawn;
        const size_t tile = looks.size() - 1;
        look.screen = WorldToScreen(centresWorld[tile].first, centresWorld[tile].second);
        look.texel = At(look.screen);
        look.beside = At(WorldToScreen(centresWorld[tile].first - float(WorldKit::kTextureSize), centresWorld[tile].second));
    }

    // The canvas at a normalised screen point; nothing off the canvas.
    std::vector<uint8_t> At(const XVector2f& screen) const
    {
        // Screen v runs bottom to top; the canvas's rows run top to bottom.
        const float column = screen.x * float(width);
        const float row = (1.0f - screen.y) * float(height);
        if (!(column >= 0.0f && row >= 0.0f && column < float(width) && row < float(height)))
            return {};
        return WorldKit::CanvasTexel(uint32_t(column), uint32_t(row));
    }

    // The run ends after this frame, the match still running: the program's exit takes it down.
    void End()
    {
        done = true;
        host::DisplayLink::Main().Stop();
    }
};

struct CameraRun : ProgramRunKit::StagedRun
{
    CameraProbe probe;
};

// The largest of the three colour channels' differences between a read texel and a colour.
int FarthestChannel(const std::vector<uint8_t>& texel, const uint8_t* colour)
{
    int farthest = 0;
    for (size_t c = 0; c < 3; ++c)
        farthest = std::max(farthest, std::abs(int(texel[c]) - int(colour[c])));
    return farthest;
}

// Each sample of the canvas shows the first tile's colour where the projection puts the point
// inside the tile, and a colour well away from it where it puts it outside.
void ExpectTheFirstTileOnlyInside(const std::vector<Sample>& samples)
{
    for (const Sample& sample : samples)
    {
        const std::string where = "(" + std::to_string(sample.dx) + ", " + std::to_string(sample.dy) + ") at screen (" +
                                  std::to_string(sample.screen.x) + ", " + std::to_string(sample.screen.y) + ")";
        ASSERT_EQ(sample.texel.size(), 4u) << where;
        const int farthest = FarthestChannel(sample.texel, kTiles[0].colour);
        if (sample.inside)
            EXPECT_LE(farthest, 2) << where;
        else
            EXPECT_GT(farthest, 16) << where;
    }
}

CameraRun& RunOnce()
{
    return WorldKit::RunOnceOnStagedWorld<CameraRun>(kTiles, {}, kFrameLimit, WorldKit::RunClocks::Program);
}
} // namespace

// The level's match reaches its running round on the baked world, and the round's camera holds
// the engine camera and the world's bounds.
TEST(AppCameraTest, TheLevelsMatchRunsOnTheBakedWorldWithTheEngineCamera)
{
    const CameraRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const CameraProbe& probe = run.probe;
    ASSERT_TRUE(probe.started) << "the world never started\n" << run.log;
    EXPECT_EQ(probe.levelLoaded, S_OK);
    EXPECT_TRUE(probe.requested);
    EXPECT_TRUE(probe.description);
    EXPECT_TRUE(probe.collision);
    ASSERT_NE(probe.runningFrame, 0u) << "the match never ran, left at step " << probe.matchStep << "\n" << probe.trace;
    EXPECT_EQ(probe.creatures, kTiles.size());
    EXPECT_LT(probe.boundsMin.x, probe.centresWorld[0].first);
    EXPECT_GT(probe.boundsMax.x, probe.centresWorld[1].first);
}

// Moved to each creature, the camera's pose reaches the engine camera whole, and the drawn canvas
// shows the creature's tile at the screen point of the tile's centre.
TEST(AppCameraTest, MovedToEachCreatureTheCanvasShowsItsTileWhereTheProjectionSays)
{
    const CameraRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const CameraProbe& probe = run.probe;
    ASSERT_EQ(probe.looks.size(), kTiles.size()) << run.log;
    for (size_t i = 0; i < kTiles.size(); ++i)
    {
        const Look& look = probe.looks[i];
        EXPECT_NEAR(look.creatureX, probe.centresWorld[i].first, 64.0f) << "creature " << i;
        EXPECT_NEAR(look.camera.x, look.creatureX, 1.0f) << "creature " << i;
        EXPECT_EQ(look.eye.x, std::trunc(look.cameraWhenDrawn.x)) << "creature " << i;
        EXPECT_EQ(look.eye.y, std::trunc(look.cameraWhenDrawn.y)) << "creature " << i;
        EXPECT_EQ(look.eye.z, std::trunc(look.cameraWhenDrawn.z)) << "creature " << i;
        EXPECT_GT(look.screen.x, 0.0f);
        EXPECT_LT(look.screen.x, 1.0f);
        EXPECT_GT(look.screen.y, 0.0f);
        EXPECT_LT(look.screen.y, 1.0f);
    }
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    for (size_t i = 0; i < kTiles.size(); ++i)
    {
        const Look& look = probe.looks[i];
        ASSERT_EQ(look.texel.size(), 4u) << "creature " << i;
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(look.texel[c], kTiles[i].colour[c], 2) << "creature " << i << " channel " << c;
        // The tile has the size the projection gives it: the land beside it is not the tile.
        ASSERT_EQ(look.beside.size(), 4u) << "creature " << i;
        EXPECT_GT(FarthestChannel(look.beside, kTiles[i].colour), 16) << "creature " << i;
    }
}

// With the camera on a corner of the first tile, the tile's inside shows its colour and the land a
// tile beyond each edge does not, at the screen points the projection gives.
TEST(AppCameraTest, OffTheTilesCentreTheCanvasShowsTheTileOnlyWhereTheProjectionPutsIt)
{
    const CameraRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const CameraProbe& probe = run.probe;
    ASSERT_EQ(probe.offCentre.size(), kOffCentre.size()) << run.log;
    // The clamp let the camera go to the corner: the tile is off the screen's middle.
    EXPECT_NEAR(probe.cornerCamera.x, probe.cornerAsked.x, 1.0f);
    EXPECT_NEAR(probe.cornerCamera.y, probe.cornerAsked.y, 1.0f);
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    ExpectTheFirstTileOnlyInside(probe.offCentre);
}

// Points that are no number, sent to each of the camera's entries in the running round, are
// refused: the camera goes on from where it stood (the round drifts it a little, no more), the
// engine camera keeps a pose that is one, and the frame drawn shows the first tile only where the
// projection puts it, as before them.
TEST(AppCameraTest, PointsThatAreNoNumberLeaveTheCameraAndTheCanvasAsTheyWere)
{
    const CameraRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const CameraProbe& probe = run.probe;
    ASSERT_TRUE(probe.hostileSent) << run.log;
    auto text = [](const XVector3f& v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    };
    auto finite = [](const XVector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    ASSERT_TRUE(finite(probe.hostileFrom)) << text(probe.hostileFrom);
    ASSERT_TRUE(finite(probe.hostileCamera)) << text(probe.hostileCamera);
    EXPECT_NEAR(probe.hostileCamera.x, probe.hostileFrom.x, 64.0f);
    EXPECT_NEAR(probe.hostileCamera.y, probe.hostileFrom.y, 64.0f);
    EXPECT_EQ(probe.hostileCamera.z, probe.hostileFrom.z);
    EXPECT_EQ(probe.hostileGlideState, 0u) << "no glide was asked for";
    EXPECT_TRUE(finite(probe.hostileEye)) << text(probe.hostileEye);
    EXPECT_TRUE(finite(probe.hostileLook)) << text(probe.hostileLook);
    EXPECT_EQ(probe.hostileEye.x, std::trunc(probe.hostilePoseDrawn.x));
    EXPECT_EQ(probe.hostileEye.y, std::trunc(probe.hostilePoseDrawn.y));
    EXPECT_EQ(probe.hostileEye.z, std::trunc(probe.hostilePoseDrawn.z));
    ASSERT_EQ(probe.afterHostile.size(), kOffCentre.size());
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    ExpectTheFirstTileOnlyInside(probe.afterHostile);
}

// The creature HUD as the player sees it: a match of two human teams (one creature each) on a
// world baked in the running program. During the round the probe reads back the frames the
// screen is shown (the drawable the UI passes draw on, as presented) and looks where the HUD put
// each of its images (the HUD's recorder gives the calls: which image, drawn where): the name
// and health plates over both creatures, the fuse timer beside a grenade thrown at the second
// creature, and the damage number that rises from the second creature when the turn ends with
// damage left on it. Each image shows its text in its own colour (the team's, the damage red)
// there, and the plates their slate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Flow/GameFlow.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "host/DisplayLink.h"
#include "metal/HostScreen.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/worldkit/StagedWorldRun.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
using SkurlHUDDraw::Call;

const std::vector<WorldKit::Tile> kTiles = WorldKit::Floor();
constexpr float kStandAt[2] = {-100.0f, 100.0f};
constexpr float kFloorTop = WorldKit::kFloorTop;
constexpr uint32_t kFrameLimit = 2400;
constexpr uint32_t kDrawEvery = 8;
constexpr int32_t kDamage = 25;
// The plates' slate, the damage's red.
const uint8_t kSlate[3] = {40, 44, 64};
const uint8_t kRed[3] = {255, 0, 0};

// One image drawn in a frame, where the HUD put it, and what the screen showed there.
struct Seen
{
    uint32_t pass = 0;
    std::string text;     // the image's text (its last line)
    uint8_t colour[3] = {0, 0, 0};
    float x = 0.0f, y = 0.0f; // HUD pixels from the screen's centre, y up
    uint32_t textPixels = 0;  // pixels of the text's colour about that point
    uint32_t slatePixels = 0; // of the plates' slate
};

// What a recorded image holds: its last line of text and that line's colour.
struct ImageText
{
    std::string text;
    uint8_t colour[3] = {0, 0, 0};
};

uint8_t Byte(float channel)
{
    return uint8_t(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
}

class HudProbe : public WorldProbe
{
public:
    HudProbe() : WorldProbe(kTiles, kFrameLimit, true) {}
    ~HudProbe() override { SkurlHUDDraw::SetRecorder(nullptr); }

    HRESULT levelLoaded = E_FAIL;
    uint32_t requestFrame = 0;
    uint32_t namePlatePass = 0, newGuiPass = 0;
    uint32_t drawableWidth = 0, drawableHeight = 0;
    float screenWidth = 0.0f, screenHeight = 0.0f;
    uint32_t teamColours[2] = {0, 0};
    // The frames read: the plates' once the round runs, the fuse's, the damage's.
    std::vector<Seen> plates, fuses, damages;
    bool thrown = false, exploded = false, turnEnded = false;
    std::string trace;

    // The clocks step a sixtieth of a second a frame. Once the world is baked the match is drawn
    // every few frames only, and in the frames before a read and the read's own: the frames
    // between keep their primitives for the next frame drawn, so the frame before a read is drawn
    // to leave none of them for the frame read.
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance())
        {
            const bool draw = !started || frames % kDrawEvery == 0 || m_pending != Reading::None ||
                              m_reading != Reading::None;
            renderer->SetRenderingPaused(draw ? 0 : 1);
        }
        PutTheMenuAway();
        WorldProbe::OnDisplayFrame();
    }

    // The match here is asked for behind the front end's back, which leaves the master menu the
    // title led to on show above the HUD: its scene is put away as the flow to a match would.
    static void PutTheMenuAway()
    {
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        const cIP2_RFlowBase* shown = flow != nullptr && flow->IsInitialised() ? flow->GetCurrentScene() : nullptr;
        cIP2_2DScene* scene = shown != nullptr && shown->GetName() == "MasterMenu" ? flow->GetCurrentScene2D() : nullptr;
        if (cIP2_2DP* root = scene != nullptr ? scene->GetRoot() : nullptr; root != nullptr && root->IsActive())
            root->SetActive(false);
    }

protected:
    void OnWorldStarted() override
    {
        WS_System::GetInstance()->GetCollisionManager()->StartForWorld();
        SkurlHUDDraw::SetRecorder(&m_calls);
    }

    void OnStartedFrame() override
    {
        // This frame's calls are the frame before's: the probe runs before each frame's logic.
        Catalogue();
        if (requestFrame == 0)
        {
            if (RoundServices::Get().IsCollisionReady())
                RequestMatch();
            m_calls.clear();
            return;
        }
        if (m_reading != Reading::None)
            Read();
        m_calls.clear();
        // A read asked for in the frame before: this frame is drawn and kept.
        if (m_pending != Reading::None && frames >= m_armFrame)
        {
            m_reading = m_pending;
            m_pending = Reading::None;
            host::HostScreen::Main().CaptureNextFrame();
            return;
        }
        Play();
    }

private:
    enum class Reading
    {
        None,
        Plates,
        Fuse,
        Damage
    };

    void RequestMatch()
    {
        requestFrame = frames;
        std::vector<std::pair<float, float>> at;
        for (float x : kStandAt)
            at.push_back({x, kFloorTop + 40.0f});
        levelLoaded = WorldKit::RequestQuickMatch(at);
    }

    // Every image recorded, by handle: the last line of text before its end.
    void Catalogue()
    {
        for (const Call& call : m_calls)
        {
            if (call.kind == Call::kText)
            {
                m_lines.text = call.text;
                for (int c = 0; c < 3; ++c)
                    m_lines.colour[c] = Byte(call.rgba[c]);
            }
            else if (call.kind == Call::kEndImage)
            {
                m_images[call.handle] = m_lines;
                m_lines = ImageText{};
            }
        }
    }

    void Play()
    {
        GameFlow* flow = GameFlow::GetInstance();
        const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
        const std::string seen = step != nullptr ? step : "-";
        if (seen != m_lastStep)
            trace += std::to_string(frames) + ": " + seen + "\n";
        m_lastStep = seen;
        {
            auto* match = flow != nullptr ? dynamic_cast<BaseMatchLogic*>(flow->GetMatchLogic()) : nullptr;
            auto* round = match != nullptr ? dynamic_cast<BaseRoundLogic*>(match->GetRoundLogic()) : nullptr;
            auto* turnLogic = round != nullptr ? dynamic_cast<TurnLogic*>(round->GetTurnLogic()) : nullptr;
            const uint32_t mainState = turnLogic != nullptr ? turnLogic->GetMainState() : 999u;
            if (mainState != m_lastTurnState)
                trace += std::to_string(frames) + ": turn " + std::to_string(mainState) + "\n";
            m_lastTurnState = mainState;
        }
        if (step != nullptr && std::strcmp(step, "EndMatch") == 0)
            return End();
        CameraMan* camera = CameraMan::GetInstance();
        SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
        if (step == nullptr || std::strcmp(step, "RunMatch") != 0 || camera == nullptr || hud == nullptr ||
            camera->IsIntroRunning() || camera->GetGlideState() != 0)
            return;
        if (m_runFrame == 0)
        {
            m_runFrame = frames;
            namePlatePass = hud->GetNamePlatePass();
            newGuiPass = hud->GetNewGuiPass();
            for (uint32_t t = 0; t < 2; ++t)
                teamColours[t] = MatchSpec::GetTeamColour(t);
            // Both creatures in view, close enough for the name plates (far out, only the health
            // shows), the camera held there.
            const float z = camera->GetCloseDistance() + 0.6f * (camera->GetFarDistance() - camera->GetCloseDistance());
            camera->StartGlide(camera->GetPosition(), {0.0f, kFloorTop + 80.0f, z}, 0.1f, 0.0f);
        }
        const uint32_t since = frames - m_runFrame;
        if (since == 30)
            Throw();
        if (plates.empty() && since >= 20 && since < 200 && Idle())
            return Arm(Reading::Plates);
        if (thrown && fuses.empty() && since >= 40 && Idle())
            return Arm(Reading::Fuse);
        PayloadMan* payloads = PayloadMan::GetInstance();
        const BasePayload* grenade = payloads != nullptr ? payloads->ResolveHandle(m_grenade) : nullptr;
        if (thrown && !exploded && (grenade == nullptr || grenade->GetLifeState() != DestructibleEntity::kLife_Alive))
        {
            exploded = true;
            m_explodedFrame = frames;
            trace += std::to_string(frames) + ": the grenade is gone\n";
        }
        // The turn ends once the grenade is gone, with the damage a blast leaves on the second
        // creature (as the explosion's hit adds it); the creature shows it as the turn closes.
        if (exploded && !turnEnded && frames > m_explodedFrame + 30)
        {
            turnEnded = true;
            SkurlMan* skurls = SkurlMan::GetInstance();
            if (auto* hit = skurls != nullptr ? dynamic_cast<DestructibleEntity*>(skurls->GetSkurl(1)) : nullptr)
                hit->AddPendingDamage(kDamage, 0);
            trace += std::to_string(frames) + ": the turn ended\n";
            if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
                ender->SetResult(3);
        }
        if (turnEnded && damages.empty() && Idle() && !hud->AreDamageNumbersFinished())
            return Arm(Reading::Damage);
        if (thrown && (frames - m_runFrame) % 60 == 0)
            TraceHealth();
        if (!damages.empty() || since > 1200)
            End();
    }

    void TraceHealth()
    {
        SkurlMan* skurls = SkurlMan::GetInstance();
        std::string line = std::to_string(frames) + ": health";
        for (uint32_t i = 0; skurls != nullptr && i < skurls->GetCount(); ++i)
            if (auto* body = dynamic_cast<DestructibleEntity*>(skurls->GetSkurl(i)))
                line += " " + std::to_string(body->GetHealth());
        const BaseTurnStats* stats = BaseTurnStats::GetInstance();
        if (stats != nullptr)
            line += ", team " + std::to_string(BaseTurnStats::GetCurrentTeam()) + (stats->IsTurnInProgress() ? " in turn" : "");
        trace += line + "\n";
    }

    // A grenade with two and a half seconds on its fuse, dropped just over the second creature.
    void Throw()
    {
        PayloadMan* payloads = PayloadMan::GetInstance();
        if (payloads == nullptr)
            return;
        XVector2f world{kStandAt[1] + 10.0f, kFloorTop + 120.0f};
        PayloadSpawnDesc grenade(kPayload_Grenade, LegacyLandscape::WorldToLandscape(world), -1);
        grenade.FuseTime = 2.5f;
        grenade.LaunchTime = TaskMan::GetInstance()->GetGameTime();
        grenade.OwnerTeam = BaseTurnStats::GetCurrentTeam();
        if (BasePayload* made = payloads->CreatePayload(grenade))
        {
            m_grenade = made->GetHandle();
            thrown = true;
            trace += std::to_string(frames) + ": a grenade thrown\n";
        }
    }

    // The frame after the next is kept, with its HUD calls; the next is drawn to clear the way.
    void Arm(Reading reading)
    {
        m_pending = reading;
        m_armFrame = frames + 1;
    }

    bool Idle() const { return m_pending == Reading::None && m_reading == Reading::None; }

    void Read()
    {
        const Reading reading = m_reading;
        m_reading = Reading::None;
        HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
        std::vector<uint8_t> pixels;
        if (!host::HostScreen::Main().TakeCapturedFrame(&pixels, &drawableWidth, &drawableHeight, 2000))
            return;
        if (const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
        {
            screenWidth = ui->GetScreenSize().width;
            screenHeight = ui->GetScreenSize().height;
        }
        std::vector<Seen> found;
        for (const Call& call : m_calls)
        {
            if (call.kind != Call::kDrawImage)
                continue;
            const auto image = m_images.find(call.handle);
            if (image == m_images.end())
                continue;
            Seen seen;
            seen.pass = call.pass;
            seen.text = image->second.text;
            std::memcpy(seen.colour, image->second.colour, 3);
            seen.x = call.x;
            seen.y = call.y;
            Look(pixels, &seen);
            found.push_back(seen);
        }
        auto keep = [&](std::vector<Seen>* into, auto wanted) {
            for (const Seen& seen : found)
                if (wanted(seen))
                    into->push_back(seen);
        };
        if (reading == Reading::Plates)
            keep(&plates, [&](const Seen& s) { return s.pass == namePlatePass; });
        else if (reading == Reading::Fuse)
            keep(&fuses, [&](const Seen& s) { return s.pass == newGuiPass && std::memcmp(s.colour, kRed, 3) != 0; });
        else
            keep(&damages, [&](const Seen& s) { return s.pass == newGuiPass && std::memcmp(s.colour, kRed, 3) == 0; });
    }

    // The pixels of the image's text colour and of the slate about where the image was drawn.
    void Look(const std::vector<uint8_t>& pixels, Seen* seen) const
    {
        if (screenWidth <= 0.0f || screenHeight <= 0.0f)
            return;
        const float cx = (seen->x / screenWidth + 0.5f) * float(drawableWidth);
        const float cy = (0.5f - seen->y / screenHeight) * float(drawableHeight);
        const float halfWidth = 12.0f + 7.0f * float(seen->text.size());
        const float halfHeight = 16.0f;
        for (float y = cy - halfHeight; y <= cy + halfHeight; y += 1.0f)
            for (float x = cx - halfWidth; x <= cx + halfWidth; x += 1.0f)
            {
                if (x < 0.0f || y < 0.0f || x >= float(drawableWidth) || y >= float(drawableHeight))
                    continue;
                const uint8_t* p = &pixels[(size_t(y) * drawableWidth + size_t(x)) * 4];
                seen->textPixels += Near(p, seen->colour, 40) ? 1u : 0u;
                seen->slatePixels += Near(p, kSlate, 12) ? 1u : 0u;
            }
    }

    static bool Near(const uint8_t* p, const uint8_t* colour, int tolerance)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - int(colour[c])) > tolerance)
                return false;
        return true;
    }

    void End()
    {
        if (done)
            return;
        done = true;
        SkurlHUDDraw::SetRecorder(nullptr);
        host::DisplayLink::Main().Stop();
    }

    std::vector<Call> m_calls;
    std::map<uint32_t, ImageText> m_images;
    ImageText m_lines;
    Reading m_reading = Reading::None;
    Reading m_pending = Reading::None;
    uint32_t m_armFrame = 0;
    uint32_t m_runFrame = 0;
    uint32_t m_grenade = 0;
    uint32_t m_explodedFrame = 0;
    std::string m_lastStep;
    uint32_t m_lastTurnState = 999;
};

struct HudRun : ProgramRunKit::StagedRun
{
    HudProbe probe;
};

HudRun& RunOnce()
{
    return WorldKit::RunOnceOnStagedWorld<HudRun>(kTiles, {}, kFrameLimit, WorldKit::RunClocks::Stepped);
}

std::string Describe(const std::vector<Seen>& seen)
{
    std::string text;
    for (const Seen& s : seen)
        text += "  \"" + s.text + "\" at (" + std::to_string(s.x) + ", " + std::to_string(s.y) + "): " +
                std::to_string(s.textPixels) + " text pixels, " + std::to_string(s.slatePixels) + " slate\n";
    return text;
}

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}
} // namespace

// The name plates and the health plates of both creatures: on the screen where the HUD drew
// them, each with its slate and its text in its team's colour.
TEST(AppHudTest, TheNameAndHealthPlatesShowWhereTheHudPutThem)
{
    const HudRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const HudProbe& probe = run.probe;
    EXPECT_EQ(probe.levelLoaded, S_OK);
    ASSERT_EQ(probe.backend, host::MTLBackendKind::Vulkan) << "the frames must be drawn to be read";
    ASSERT_GE(probe.plates.size(), 4u) << probe.trace << Describe(probe.plates);
    uint32_t names = 0, healths = 0;
    for (const Seen& plate : probe.plates)
    {
        const std::string where = Describe({plate});
        (IsNumber(plate.text) ? healths : names) += 1;
        const bool ofATeam = std::memcmp(plate.colour, &probe.teamColours[0], 3) == 0 ||
                             std::memcmp(plate.colour, &probe.teamColours[1], 3) == 0;
        EXPECT_TRUE(ofATeam) << where;
        EXPECT_GE(plate.textPixels, 6u) << where;
        EXPECT_GE(plate.slatePixels, 40u) << where;
    }
    EXPECT_EQ(names, 2u) << Describe(probe.plates);
    EXPECT_EQ(healths, 2u) << Describe(probe.plates);
}

// The fuse timer beside the grenade: its seconds in the thrower's team colour on a slate plate.
TEST(AppHudTest, TheFuseTimerShowsBesideTheGrenadeWhereTheHudPutIt)
{
    const HudRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const HudProbe& probe = run.probe;
    ASSERT_TRUE(probe.thrown) << probe.trace;
    ASSERT_EQ(probe.fuses.size(), 1u) << Describe(probe.fuses);
    const Seen& fuse = probe.fuses[0];
    EXPECT_TRUE(IsNumber(fuse.text)) << Describe(probe.fuses);
    EXPECT_GE(fuse.textPixels, 4u) << Describe(probe.fuses);
    EXPECT_GE(fuse.slatePixels, 40u) << Describe(probe.fuses);
}

// The damage left on the second creature rises as a red number from it once the turn ends.
TEST(AppHudTest, TheDamageNumberRisesInRedWhereTheHudPutIt)
{
    const HudRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const HudProbe& probe = run.probe;
    ASSERT_TRUE(probe.exploded) << probe.trace;
    ASSERT_TRUE(probe.turnEnded) << probe.trace;
    ASSERT_FALSE(probe.damages.empty()) << probe.trace;
    const Seen& damage = probe.damages[0];
    EXPECT_EQ(damage.text, std::to_string(kDamage)) << Describe(probe.damages);
    EXPECT_GE(damage.textPixels, 6u) << Describe(probe.damages);
}

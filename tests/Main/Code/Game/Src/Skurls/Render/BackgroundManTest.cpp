// The background manager made by class id under the match harness: the water rise frame by
// frame (speeds, the activity that holds the turn, the turn's notice), the wind steering the
// wind effect's emitters from the world's wind, and the 4-byte snapshot block.
#include "Skurls/Render/BackgroundMan.h"

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../Landscape/LandscapeKit.h"
#include "../Match/Harness/MatchHarness.h"
#include "../Sound/SoundKit.h"
#include "EffectsManKit.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/BaseBackground.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/emitters/XParticleEmitter.h"

namespace
{
uint32_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}

std::string Vars(const std::string& speed)
{
    return std::string("GameVars = { WaterRiseAmount_Slow = 10.0; WaterRiseAmount_Medium = 25.0; "
                       "WaterRiseAmount_Fast = 50.0; WaterRiseSpeed = ") +
           speed + "; }";
}

// The managers the water needs, made by class id, then the background manager.
struct WaterRig
{
    explicit WaterRig(const std::string& speed = "60.0")
    {
        MatchHarness::Harness::SetGameVars(Vars(speed).c_str());
        activities = harness.Attach<ActivityMan>(CLSID_ActivityMan);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        camera = harness.Attach<CameraMan>(CLSID_CameraMan);
        background = harness.Attach<BackgroundMan>(CLSID_BackgroundMan);
        BaseTurnStats::SetWaterLevel(false, 100.0f);
        turn->SetTargetWaterLevel(100.0f);
    }
    ~WaterRig() { BaseTurnStats::SetWaterLevel(false, WS_System::kInitialWaterLevel); }
    float Level() { return BaseTurnStats::GetWaterLevel(false); }

    MatchHarness::Harness harness;
    HuxPtr<ActivityMan> activities;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<CameraMan> camera;
    HuxPtr<BackgroundMan> background;
};
} // namespace

TEST(BackgroundManWaterTest, TheWaterClimbsAtItsSpeedAndStopsExactlyOnTheTarget)
{
    WaterRig rig;
    ASSERT_EQ(BackgroundMan::GetInstance(), rig.background.Get());
    EXPECT_EQ(Bits(rig.background->GetWaterRiseSpeed()), Bits(60.0f));
    rig.turn->SetTargetWaterLevel(102.5f);
    rig.camera->StartShake({2.0f, 2.0f}, {10.0f, 10.0f}, 30.0f, 1.0f);
    const float expected[] = {101.0f, 102.0f, 102.5f, 102.5f};
    for (size_t frame = 0; frame < 4; ++frame)
    {
        SCOPED_TRACE(frame);
        rig.harness.Frame();
        EXPECT_EQ(Bits(rig.Level()), Bits(expected[frame]));
        EXPECT_EQ(Bits(WS_System::GetInstance()->GetWaterLevel()), Bits(expected[frame]));
        // The shake lasts until the water gets there, then fades off.
        EXPECT_EQ(rig.camera->GetShake().state, frame < 2 ? 1u : 2u);
    }
    // Down as well as up.
    rig.turn->SetTargetWaterLevel(101.75f);
    rig.harness.Frame();
    EXPECT_EQ(Bits(rig.Level()), Bits(101.75f));
}

TEST(BackgroundManWaterTest, ASpeedThatCannotMoveTheWaterPutsItOnTheTargetAtOnce)
{
    for (const char* speed : {"0.0", "-30.0", "1e-30"})
    {
        SCOPED_TRACE(speed);
        // The variables' text takes no exponent (the whole text would not load): the speed is
        // set as if read.
        WaterRig rig;
        rig.background->SetWaterRiseSpeed(std::stof(speed));
        rig.background->RaiseWater(1);
        ASSERT_EQ(Bits(rig.turn->GetTargetWaterLevel()), Bits(110.0f));
        ASSERT_NE(rig.background->GetWaterActivity(), -1);
        rig.harness.Frame();
        // 1e-30 a second makes a step that leaves a level of 100 where it is: it never moves.
        EXPECT_EQ(Bits(rig.Level()), Bits(110.0f));
        EXPECT_EQ(rig.background->GetWaterActivity(), -1);
        EXPECT_FALSE(rig.activities->IsAnyActive()) << "the turn goes on";
    }
    // A slow speed that does move it still makes the turn wait as long as the water takes.
    WaterRig slow("0.06");
    slow.background->RaiseWater(1);
    slow.harness.Frame();
    EXPECT_EQ(Bits(slow.Level()), Bits(100.0f + 0.06f * kLogicStep));
    EXPECT_NE(slow.background->GetWaterActivity(), -1);
    WaterRig nan;
    nan.background->SetWaterRiseSpeed(std::numeric_limits<float>::quiet_NaN());
    nan.background->RaiseWater(3);
    nan.harness.Frame();
    EXPECT_EQ(Bits(nan.Level()), Bits(150.0f));
}

TEST(BackgroundManWaterTest, ARaiseThatLeavesTheWaterWhereItIsHoldsTheTurnForNoFrame)
{
    // A setting the turn statistics have no amount for (a match description's value, or an
    // amount of 0 in the options) leaves the target on the level: nothing will ever move, so
    // the activity goes at the next update. A second raise while one is under way holds one
    // activity, not one the arrival never removes; its target is the level then plus the amount.
    struct Case
    {
        const char* name;
        uint32_t first;
        uint32_t second;
        float level;
    };
    const Case cases[] = {{"setting past the table", 7, 0, 100.0f},
                          {"no amount for the setting", 0xFFFFFFFFu, 0, 100.0f},
                          {"raised twice", 1, 1, 111.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WaterRig rig;
        rig.background->RaiseWater(c.first);
        if (c.second != 0)
        {
            rig.harness.Frame();
            rig.background->RaiseWater(c.second);
        }
        int frames = 0;
        while (rig.activities->IsAnyActive() && frames < 100)
        {
            rig.harness.Frame();
            ++frames;
        }
        EXPECT_LT(frames, 100) << "the turn would wait for ever";
        EXPECT_FALSE(rig.activities->IsAnyActive());
        EXPECT_EQ(rig.background->GetWaterActivity(), -1);
        EXPECT_EQ(Bits(rig.Level()), Bits(c.level));
    }
}

TEST(BackgroundManWaterTest, BothLayersOfTheWaterChannelFollowTheCameraAcrossAndTheWaterUp)
{
    WaterRig rig;
    SoundKit::Rig sound;
    SoundResourceMan& sounds = *sound.sounds;
    // The ambience channel loads the banks the water channel plays from; it keeps its own place.
    sounds.PlayMusic(1, "Skurls/Ambience", "Ambience/China_Valley", 0);
    sounds.StartMusic(1, 0);
    sounds.PlayMusic(2, "Skurls/Ambience", "Ambience/China_River", 0);
    sounds.PlayMusic(2, "Skurls/Ambience", "Ambience/China_Valley", 1);
    sounds.StartMusic(2, 0);
    sounds.StartMusic(2, 1);
    sound.Frame();
    ASSERT_TRUE(sounds.GetMusicLayer(2, 0)->instance);
    ASSERT_TRUE(sounds.GetMusicLayer(2, 1)->instance);
    const XVector3f before = sounds.GetMusicLayer(1, 0)->instance->GetPosition();
    rig.turn->SetTargetWaterLevel(102.5f);
    for (const float level : {101.0f, 102.0f, 102.5f})
    {
        SCOPED_TRACE(level);
        rig.harness.Frame();
        float x = 0.0f, y = 0.0f, zoom = 0.0f;
        rig.camera->GetPosition(&x, &y, &zoom);
        for (uint32_t layer = 0; layer < 2; ++layer)
        {
            const XVector3f at = sounds.GetMusicLayer(2, layer)->instance->GetPosition();
            EXPECT_EQ(Bits(at.x), Bits(x)) << "layer " << layer;
            EXPECT_EQ(Bits(at.y), Bits(level)) << "layer " << layer;
            EXPECT_EQ(Bits(at.z), Bits(0.0f)) << "layer " << layer;
        }
    }
    const XVector3f after = sounds.GetMusicLayer(1, 0)->instance->GetPosition();
    EXPECT_EQ(Bits(after.y), Bits(before.y));
}

TEST(BackgroundManWaterTest, RaisingHoldsABusyActivityUntilTheWaterArrives)
{
    WaterRig rig;
    rig.background->RaiseWater(0);
    EXPECT_EQ(rig.background->GetWaterActivity(), -1);
    EXPECT_EQ(rig.activities->GetCount(), 0u);
    EXPECT_EQ(Bits(rig.turn->GetTargetWaterLevel()), Bits(100.0f));

    // The turn's notice reaches the manager with the match's setting.
    TurnServices services;
    services.Tell(TurnServices::kNotice_BackgroundRaiseWater, 2);
    EXPECT_EQ(Bits(rig.turn->GetTargetWaterLevel()), Bits(125.0f));
    const int32_t id = rig.background->GetWaterActivity();
    ASSERT_NE(id, -1);
    ASSERT_EQ(rig.activities->GetCount(), 1u);
    const ActivityMan::Record& record = rig.activities->GetBlock().records[0];
    EXPECT_EQ(record.busy, 1);
    EXPECT_EQ(record.interest, 5);
    EXPECT_EQ(record.handle, kActivityHandle_None);
    int frames = 0;
    while (rig.activities->IsAnyActive() && frames < 100)
    {
        rig.harness.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 25) << "25 at 1.0 an update";
    EXPECT_EQ(rig.background->GetWaterActivity(), -1);
    EXPECT_EQ(rig.activities->GetCount(), 0u);
}

namespace
{
struct Trace
{
    std::vector<uint32_t> levels;
    std::vector<int32_t> activities;
    std::vector<uint32_t> checksums;
    bool operator==(const Trace&) const = default;
};

void RunFrames(WaterRig& rig, int frames, Trace* trace)
{
    for (int i = 0; i < frames; ++i)
    {
        rig.harness.Frame();
        trace->levels.push_back(Bits(rig.Level()));
        trace->activities.push_back(rig.background->GetWaterActivity());
        trace->checksums.push_back(rig.harness.checksums.back());
    }
}
} // namespace

TEST(BackgroundManWaterTest, TheBlockIsTheWaterActivityAndARisingSaveLoadsIntoAFreshTree)
{
    std::vector<uint8_t> saved;
    Trace unbroken[2];
    for (Trace& trace : unbroken)
    {
        WaterRig rig;
        // The block (the activity id) and the flags byte.
        EXPECT_EQ(rig.background->GetSnapshotSize(0), 5u);
        rig.background->RaiseWater(1);
        rig.harness.Frames(3);
        std::vector<uint8_t> block(5);
        ASSERT_EQ(rig.background->SaveSnapshot(block.data()), 5u);
        const int32_t id = rig.background->GetWaterActivity();
        EXPECT_NE(id, -1);
        EXPECT_EQ(std::memcmp(block.data(), &id, 4), 0);
        saved.assign(rig.harness.tasks->GetSnapshotSize(0), 0);
        ASSERT_EQ(rig.harness.tasks->SaveSnapshot(saved.data(), uint32_t(saved.size()), 0), S_OK);
        RunFrames(rig, 10, &trace);
    }
    EXPECT_EQ(unbroken[0], unbroken[1]);
    EXPECT_EQ(unbroken[0].activities.back(), -1) << "the water got there";

    WaterRig fresh;
    fresh.harness.SetFramesRun(3);
    ASSERT_EQ(fresh.harness.tasks->LoadSnapshot(saved.data(), uint32_t(saved.size())), S_OK);
    EXPECT_NE(fresh.background->GetWaterActivity(), -1);
    Trace loaded;
    RunFrames(fresh, 10, &loaded);
    EXPECT_EQ(loaded.levels, unbroken[0].levels);
    EXPECT_EQ(loaded.activities, unbroken[0].activities);
    EXPECT_EQ(loaded.checksums, unbroken[0].checksums);
}

namespace
{
// The wind effect: the effects manager over the hand-made library, a theme whose background
// names its effect "one" (one endless emitter), and the background manager made by class id.
class BackgroundManWindTest : public ParticleLibraryTest::EffectsManRig
{
protected:
    void SetUp() override
    {
        EffectsManRig::SetUp();
        themes.AddEntry("china = { Type = \"Theme\"; Background = { WindParticleName = \"one\"; } }");
        world.worldTheme = "china";
        BackgroundMan::ResetWindState();
        background = harness->Attach<BackgroundMan>(CLSID_BackgroundMan);
        ASSERT_TRUE(background);
    }
    void TearDown() override
    {
        WS_System::GetInstance()->SetWind(0.0f);
        background.Reset();
        EffectsManRig::TearDown();
    }
    XParticleEmitter* Emitter()
    {
        const int32_t slot = background->GetWindEffect();
        if (slot < 0 || Effect(slot).GetEmitterCount() == 0 || Effect(slot).GetEmitter(0) == nullptr)
            return nullptr;
        return Effect(slot).GetEmitter(0)->GetEmitter();
    }

    LandscapeKit::Themes themes{{"china"}, false};
    LandscapeKit::FakeWorld world;
    HuxPtr<BackgroundMan> background;
};
} // namespace

TEST_F(BackgroundManWindTest, TheThemesWindEffectFollowsTheWorldsWind)
{
    EXPECT_STREQ(static_cast<const char*>(background->GetWindParticleName()), "one");
    ASSERT_NE(background->GetWindEffect(), -1);
    ASSERT_NE(background->GetBackground(), nullptr) << "the theme's background is a child";
    struct Case
    {
        float wind;
        int32_t code;
        float drift[3];
    };
    const Case cases[] = {
        {0.1f, 8, {6.0f, -15.0f, 0.0f}},
        {-1.0f, 2, {-60.0f, 0.0f, 0.0f}},
        {0.5f, 4, {30.0f, 0.0f, 0.0f}},
        {-0.25f, 2, {-15.0f, 0.0f, 0.0f}},
        {0.0f, 8, {0.0f, -15.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.wind);
        WS_System::GetInstance()->SetWind(c.wind);
        Frames(2);
        XParticleEmitter* emitter = Emitter();
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(background->GetLastDirectionCode(), c.code);
        EXPECT_EQ(emitter->m_edges, c.code);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Bits((&emitter->m_windVector.x)[k]), Bits(c.drift[k])) << k;
    }
}

TEST_F(BackgroundManWindTest, TheFirstUpdatePassesTheCodeAndTheRoundsCloseLetsTheEffectGo)
{
    // Calm at the start, as the last code (0) is not: the first update hands the code over.
    Frame();
    ASSERT_NE(Emitter(), nullptr);
    EXPECT_EQ(background->GetLastDirectionCode(), 8);
    EXPECT_EQ(Emitter()->m_edges, 8);

    // Wind particles switched off: the effect is disabled to match.
    background->SetWindParticlesOn(0);
    Frame();
    EXPECT_FALSE(EffectsMan::IsEffectAlive(background->GetWindEffect()));

    // The round's close reaches the manager: no wind effect is held any more.
    const int32_t slot = background->GetWindEffect();
    RoundServices services;
    services.Tell(RoundServices::kNotice_BackgroundLevelEffectStop, 0);
    EXPECT_EQ(background->GetWindEffect(), -1);
    EXPECT_TRUE(manager->GetEffect(slot) != nullptr);
    Frames(2);
}

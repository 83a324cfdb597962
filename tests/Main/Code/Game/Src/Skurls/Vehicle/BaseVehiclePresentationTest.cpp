// How a vehicle looks and sounds: its animation channels' advance and requests, the particle
// events' caps and the stage lists a reset empties, the tints an occupant's state picks, and
// the aim, impact and gun sounds.
#include <gtest/gtest.h>

#include <cstdio>

#include "Skurls/Sound/BaseSound.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
// Sets up animation channels, particle slots and control state by hand, makes one call and checks
// what the vehicle would show or play. Channels and slots are written directly into the mutable
// block, which skips the checks of the normal calls and lets a test start from the state it needs.
// The sound tests change the control state between calls to UpdateSounds, which compares it with
// what it saw before, so the order of those calls matters.
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};
constexpr const char* kSounds = "Tank = { AimSound = \"Skurls/Tank/Aim\"; AimStopSound = \"Skurls/Tank/AimStop\"; "
                                "GunLoopSound = \"Skurls/Tank/Gun\"; GunLoopEndSound = \"Skurls/Tank/GunEnd\"; "
                                "ImpactSound = \"Skurls/Tank/Hit\"; BaseImpactSound = \"Skurls/Tank/Base\"; }";

// Speed and weight are 1 and the duration is 2 seconds, so time moves on by just the step given
// and the end is easy to reach.
BaseVehicle::AnimChannel Channel(int32_t animation, float time, bool loop, bool autoClear)
{
    BaseVehicle::AnimChannel c{};
    c.animation = animation;
    c.time = time;
    c.weight = 1.0f;
    c.speed = 1.0f;
    c.loop = loop ? 1 : 0;
    c.autoClear = autoClear ? 1 : 0;
    c.duration = 2.0f;
    return c;
}

// Taking the array by reference keeps its size known here, so a text that is too long is cut and
// still ends in a terminator.
void Name(char (&field)[BaseVehicle::kNameSize], const char* text)
{
    std::snprintf(field, sizeof field, "%s", text);
}

// A sound that does not exist counts as not playing.
bool Playing(TestVehicle& v, uint32_t which)
{
    const BaseSound* sound = v.GetSound(which);
    return sound != nullptr && sound->IsPlaying();
}
} // namespace

TEST(BaseVehiclePresentationTest, AChannelWrapsWhenLoopingAndElseStopsAtItsEndOrEmpties)
{
    // From 1.9 a step of 0.2 reaches 2.1, past the duration of 2.0. Looping wraps to about 0.1,
    // even when auto-clear is set too; otherwise the channel rests at 2.0, or empties to animation
    // -1 at time 0. The wrapped time is written as a sum so that it rounds like the advance it is
    // compared with.
    struct Case
    {
        bool loop;
        bool autoClear;
        int32_t animation;
        float time;
    } cases[] = {
        {true, false, 4, (1.9f + 1.0f * 0.2f) - 2.0f},
        {true, true, 4, (1.9f + 1.0f * 0.2f) - 2.0f},
        {false, false, 4, 2.0f},
        {false, true, -1, 0.0f},
    };
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    for (const Case& c : cases)
    {
        v->MutableBlock().channels[5] = Channel(4, 1.9f, c.loop, c.autoClear);
        v->AdvanceAnimations(0.2f);
        const BaseVehicle::AnimChannel& after = v->GetVehicleBlock().channels[5];
        EXPECT_EQ(after.animation, c.animation) << c.loop << c.autoClear;
        EXPECT_EQ(after.time, c.time) << c.loop << c.autoClear;
    }
}

TEST(BaseVehiclePresentationTest, ARequestWithTimeBelowZeroKeepsTheSameAnimationsTimeAndStartsAnotherAtZero)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    v->MutableBlock().channels[4] = Channel(7, 1.25f, true, false);
    // A time below zero asks to carry on: animation 7 is already there, so it stays at 1.25 and
    // does not restart.
    v->SetChannel(4, Channel(7, -1.0f, true, false));
    EXPECT_EQ(v->GetChannel(4)->time, 1.25f);
    v->SetChannel(4, Channel(8, -1.0f, true, false));
    EXPECT_EQ(v->GetChannelAnimation(4), 8);
    EXPECT_EQ(v->GetChannel(4)->time, 0.0f);
    v->SetChannel(4, Channel(-1, 0.5f, true, false));
    EXPECT_EQ(v->GetChannelAnimation(4), 8) << "a missing animation is ignored";
    // Stopping fades a kept channel and empties an auto-clearing one.
    v->StopChannel(4);
    // The stopped channel still names its animation, so a caller must ask whether it is busy and
    // not go by the animation alone.
    EXPECT_EQ(v->GetChannelAnimation(4), 8);
    EXPECT_EQ(v->GetChannel(4)->weight, 0.0f);
    EXPECT_FALSE(v->IsChannelBusy(4));
    // Filled afresh, because the stop above left a weight of 0.
    v->MutableBlock().channels[4] = Channel(8, 0.5f, false, true);
    EXPECT_TRUE(v->IsChannelPlaying(4, 8));
    v->StopChannel(4);
    EXPECT_EQ(v->GetChannelAnimation(4), -1);
}

TEST(BaseVehiclePresentationTest, AnEventTakesNoStartBeyondTenRunningOrTenPendingNorWhileSinkingOrWrecked)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    BaseVehicle::ParticleSlot& fire = v->MutableBlock().events[BaseVehicle::kEvent_Fire];
    // Twelve tries go past the limit of ten, here and below, so that the limit itself is what
    // stops the count.
    for (int i = 0; i < 12; ++i)
        v->TriggerParticleEvent(BaseVehicle::kEvent_Fire);
    EXPECT_EQ(fire.pending, 0) << "no effect name, nothing to start";
    Name(fire.effect, "Muzzle");
    for (int i = 0; i < 12; ++i)
        v->TriggerParticleEvent(BaseVehicle::kEvent_Fire);
    EXPECT_EQ(fire.pending, 10);
    // Emptied so that the next refusal can come only from the ten running effects.
    fire.pending = 0;
    for (int32_t id = 0; id < 12; ++id)
        v->AddEffectId(fire, 100 + id);
    EXPECT_EQ(fire.running, 10) << "ten ids at most";
    // Ids are stored in order, so the tenth slot holds 109, and 110 and 111 were dropped.
    EXPECT_EQ(fire.ids[9], 109);
    v->TriggerParticleEvent(BaseVehicle::kEvent_Fire);
    EXPECT_EQ(fire.pending, 0) << "ten running take no further start";
    // Stopping also frees the slot for the checks below, which would otherwise be refused for ten
    // running and prove nothing about sinking or a wreck.
    v->StopParticleEvent(BaseVehicle::kEvent_Fire);
    EXPECT_EQ(fire.running, 0);
    EXPECT_EQ(fire.ids[0], -1);
    v->SetStateBit(BaseVehicle::kBit_Sinking, true);
    v->TriggerParticleEvent(BaseVehicle::kEvent_Fire);
    EXPECT_EQ(fire.pending, 0) << "sinking";
    v->SetStateBit(BaseVehicle::kBit_Sinking, false);
    v->Kill();
    v->TriggerParticleEvent(BaseVehicle::kEvent_Fire);
    EXPECT_EQ(fire.pending, 0) << "a wreck";
    // The id starts at -1 and must stay so, which shows that the direct call is refused as well as
    // the event.
    int32_t id = -1;
    v->PlayEffect(fire, &id, 0.0f);
    EXPECT_EQ(id, -1) << "a wreck starts no effect";
}

TEST(BaseVehiclePresentationTest, AfterResetPartEffectsNoStageShowsAParticleList)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    // Stage 2 is not the one being shown, so the reset has to reach every stage and not just the
    // current one.
    BaseVehicle::StageRecord& stage = v->MutableBlock().stages[2];
    Name(stage.slots[0].effect, "Smoke");
    Name(stage.slots[0].locator, "Exhaust");
    stage.slots[0].ids[0] = 5;
    stage.slots[0].running = 1;
    stage.slotCount = 1;
    BaseVehicle::ParticleSlot& impact = v->MutableBlock().events[BaseVehicle::kEvent_CollideTop];
    Name(impact.effect, "Dust");
    impact.pending = 3;
    v->ResetPartEffects();
    EXPECT_EQ(stage.slotCount, 0u);
    EXPECT_EQ(stage.slots[0].effect[0], '\0');
    EXPECT_EQ(stage.slots[0].ids[0], -1);
    EXPECT_EQ(stage.slots[0].running, 0);
    // The default here is 1, so a slot is reset to its starting values and not simply filled with
    // zeros.
    EXPECT_EQ(stage.slots[0].attached, 1) << "back to the defaults";
    EXPECT_EQ(impact.pending, 0);
    EXPECT_STREQ(impact.effect, "Dust") << "the events keep their names";
    // Entering the stage would start its list if any of it were left.
    v->SetDamageStage(2);
    EXPECT_EQ(stage.slotCount, 0u) << "a new stage starts no list";
}

TEST(BaseVehiclePresentationTest, TheOccupantsStatePicksTheTintAndOnlyABurnLetsItsTimeRun)
{
    struct Case
    {
        bool poisoned, burnt, electrocuted;
        uint32_t tint;
        bool runs;
    } cases[] = {
        {true, true, false, BaseVehicle::kAnim_TintBurntToPoisoned, true},
        {true, true, true, BaseVehicle::kAnim_TintBurntToPoisoned, true},
        {true, false, true, BaseVehicle::kAnim_TintElectrocutedToPoisoned, false},
        {true, false, false, BaseVehicle::kAnim_TintPoisoned, false},
        {false, true, true, BaseVehicle::kAnim_TintBurnt, true},
        {false, true, false, BaseVehicle::kAnim_TintBurnt, true},
        {false, false, true, BaseVehicle::kAnim_TintElectrocuted, false},
        {false, false, false, BaseVehicle::kAnim_TintNone, false},
    };
    for (const Case& c : cases)
    {
        // Starts as the opposite of the wanted value, so the check fails if the call leaves it
        // unwritten.
        bool runs = !c.runs;
        EXPECT_EQ(BaseVehicle::ChooseTint(c.poisoned, c.burnt, c.electrocuted, &runs), c.tint)
            << c.poisoned << c.burnt << c.electrocuted;
        EXPECT_EQ(runs, c.runs) << c.poisoned << c.burnt << c.electrocuted;
    }
}

TEST(BaseVehiclePresentationTest, TheAimSoundPlaysWhileTheAimMovesAndTheStopSoundOnceWhenItRests)
{
    World w(Files{{"Tank", kSounds}});
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    ASSERT_NE(v->GetSound(BaseVehicle::kSound_Aim), nullptr);
    ControlState& c = v->GetControlState();
    // The request stays on throughout, so only the change in the aim value decides which sound
    // plays.
    c.SetRequest(4, true);
    struct Frame
    {
        float aim;
        bool aimPlays, stopPlays;
    } frames[] = {{0.1f, true, false}, {0.2f, true, false}, {0.2f, false, true}, {0.3f, true, false}};
    // Movement means a value unlike the last frame's. The second 0.2 is the first still frame, so
    // the aim sound gives way to the stop sound, and 0.3 swaps them back.
    for (const Frame& f : frames)
    {
        c.aimValue = f.aim;
        v->UpdateSounds(0.0f);
        EXPECT_EQ(Playing(*v, BaseVehicle::kSound_Aim), f.aimPlays) << f.aim;
        EXPECT_EQ(Playing(*v, BaseVehicle::kSound_AimStop), f.stopPlays) << f.aim;
    }
    // Still again: the stop sound has played and the next still frame adds nothing.
    v->UpdateSounds(0.0f);
    v->UpdateSounds(0.0f);
    EXPECT_FALSE(v->GetStateBit(BaseVehicle::kBit_AimSound));
    EXPECT_TRUE(Playing(*v, BaseVehicle::kSound_AimStop));
}

TEST(BaseVehiclePresentationTest, TheGunLoopRunsWhileFiringAndItsEndPlaysOnceAfter)
{
    World w(Files{{"Tank", kSounds}});
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    ControlState& c = v->GetControlState();
    // The flag stands for firing: raising it starts the loop, and only the change back to false
    // brings the end sound.
    c.SetGadgetFlag(6, true);
    v->UpdateSounds(0.0f);
    EXPECT_TRUE(Playing(*v, BaseVehicle::kSound_GunLoop));
    EXPECT_TRUE(v->IsGunLoopRunning());
    c.SetGadgetFlag(6, false);
    v->UpdateSounds(0.0f);
    EXPECT_FALSE(Playing(*v, BaseVehicle::kSound_GunLoop));
    EXPECT_TRUE(Playing(*v, BaseVehicle::kSound_GunLoopEnd));
    EXPECT_FALSE(v->IsGunLoopRunning());
    // The end sound is still playing here, so releasing has to stop it as well as let it go.
    v->ReleaseResources();
    EXPECT_FALSE(Playing(*v, BaseVehicle::kSound_GunLoopEnd)) << "released";
}

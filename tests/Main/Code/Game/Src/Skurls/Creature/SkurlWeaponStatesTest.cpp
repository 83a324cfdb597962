// The creature's weapon-use states on the fixture land, frame by frame: what selecting, the
// fire button and its release do for each kind of weapon, the firing states' countdowns and
// hand-over to the gadget, the aim keys, the aim snapping and tracking, idle-to-aim, the spread
// sample and the retreat request at the end of a use. The weapon table is the one the round
// makes by class id; the fire button is pressed and released where the input step would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "SkurlTestKit.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Payload/PayloadMan.h"

using namespace SkurlTestKit;

namespace
{
constexpr int32_t kNone = kSkurlState_None;
constexpr int32_t kAny = -1;

struct WeaponWorld
{
    WeaponWorld()
    {
        table = w.world.round.harness.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
        payloads = w.world.round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
        s->SetIsCurrent(true);
    }
    LegacyWeaponEntry& Record(int32_t id) { return *const_cast<LegacyWeaponEntry*>(table->GetEntry(id)); }

    CreatureWorld w;
    HuxPtr<LegacyWeaponData> table;
    HuxPtr<PayloadMan> payloads;
    HuxPtr<Skurl> s;
};

enum Action
{
    kSelect,  // arg: the legacy weapon id
    kPress,   // the fire button
    kRelease, // its release
    kGoTo,    // arg: the state the creature is put in
    kFrames,  // arg: how many frames run before the check
};

struct Step
{
    Action action;
    int32_t arg;
    int32_t state;   // after the step
    int32_t pending; // after the step
    int32_t weapon;  // kAny: not checked
};

struct Script
{
    const char* name;
    std::vector<Step> steps;
};

void RunScript(WeaponWorld& world, const Script& script)
{
    Skurl& s = *world.s;
    int32_t frame = 0;
    for (size_t i = 0; i < script.steps.size(); ++i)
    {
        const Step& step = script.steps[i];
        switch (step.action)
        {
        case kSelect:
            s.SelectLegacyWeapon(step.arg);
            break;
        case kPress:
            s.OnFirePressed();
            break;
        case kRelease:
            s.OnFireReleased();
            break;
        case kGoTo:
            s.SetState(step.arg);
            break;
        case kFrames:
            world.w.Frames(step.arg);
            frame += step.arg;
            break;
        }
        const std::string where =
            std::string(script.name) + ", step " + std::to_string(i) + ", frame " + std::to_string(frame);
        EXPECT_EQ(s.GetState(), step.state) << where;
        EXPECT_EQ(s.GetPendingState(), step.pending) << where;
        if (step.weapon != kAny)
        {
            EXPECT_EQ(s.GetLegacyWeapon(), step.weapon) << where;
        }
    }
}
} // namespace

TEST(SkurlWeaponStatesTest, EachKindOfWeaponGoesThroughItsStatesFrameByFrame)
{
    const Script scripts[] = {
        // Thrown with power: Powerup until the release, then the gadget on the second update.
        {"Grenade",
         {{kSelect, 4, 2, kNone, 4},
          {kPress, 0, 3, kNone, 4},
          {kFrames, 3, 3, kNone, 4},
          {kRelease, 0, 4, kNone, 4},
          {kFrames, 1, 4, kNone, 4},
          {kFrames, 1, 4, 24, 4},
          {kFrames, 1, 24, kNone, 4}}},
        // Guided: the button leaves it aiming, as it was.
        {"HomingMissile", {{kSelect, 2, 2, kNone, 2}, {kPress, 0, 2, kNone, 2}, {kFrames, 5, 2, kNone, 2}}},
        // Fired by its gadget alone: the button does nothing here.
        {"Bazooka", {{kSelect, 1, 2, kNone, 1}, {kPress, 0, 2, kNone, 1}, {kFrames, 5, 2, kNone, 1}}},
        // Twenty frames to steady the aim before the gadget fires.
        {"Shotgun",
         {{kSelect, 7, 2, kNone, 7},
          {kPress, 0, 4, kNone, 7},
          {kFrames, 20, 4, kNone, 7},
          {kFrames, 1, 4, 24, 7}}},
        // A targeted weapon waits for its animation: started at the aim 0.5, it finishes on the
        // fifth update, which runs the countdown; the sixth hands over.
        {"Girder",
         {{kSelect, 19, 2, kNone, 19},
          {kPress, 0, 4, kNone, 19},
          {kFrames, 5, 4, kNone, 19},
          {kFrames, 1, 4, 24, 19}}},
        // Placed where the creature stands.
        {"Dynamite", {{kSelect, 12, 2, kNone, 12}, {kPress, 0, 4, kNone, 12}, {kFrames, 2, 4, 24, 12}}},
        // The rope is thrown at once.
        {"NinjaRope", {{kSelect, 21, 2, kNone, 21}, {kPress, 0, 7, kNone, 21}}},
        // The weapon dropped while the creature waits to fire: nothing to hand over, then
        // PostFiring, RepeatFiring and Standing one update each.
        {"Grenade cleared in PreFiring",
         {{kSelect, 4, 2, kNone, 4},
          {kPress, 0, 3, kNone, 4},
          {kRelease, 0, 4, kNone, 4},
          {kSelect, 0, 4, kNone, 0},
          {kFrames, 1, 4, kNone, 0},
          {kFrames, 1, 5, kNone, 0},
          {kFrames, 1, 6, kNone, 0},
          {kFrames, 1, 0, kNone, 0}}},
        // In the air: the punch fires at once and the creature drops it; the parachute opens
        // through its gadget; the prod does nothing there.
        {"FirePunch in the air",
         {{kSelect, 10, 2, kNone, 10}, {kGoTo, 11, 11, kNone, 10}, {kPress, 0, 11, 0, 0}}},
        {"Parachute in the air",
         {{kSelect, 22, 0, kNone, 22}, {kGoTo, 14, 14, kNone, 22}, {kPress, 0, 14, 24, 22}}},
        {"Prod in the air",
         {{kSelect, 11, 2, kNone, 11}, {kGoTo, 10, 10, kNone, 11}, {kPress, 0, 10, kNone, 11}}},
        // On the ground the punch leaves aiming; its gadget takes it from there.
        {"FirePunch", {{kSelect, 10, 2, kNone, 10}, {kPress, 0, 0, kNone, 10}}},
        // Nothing selected: nothing aims or fires.
        {"No weapon", {{kSelect, 25, 0, kNone, 25}, {kPress, 0, 0, kNone, 25}, {kRelease, 0, 0, kNone, 25}}},
    };
    for (const Script& script : scripts)
    {
        GameTestKit::Log();
        WeaponWorld world;
        RunScript(world, script);
    }
}

TEST(SkurlWeaponStatesTest, TheEndOfAUseAsksForRetreatOnlyForEquipmentWithAPayload)
{
    const struct
    {
        int32_t equip;
        bool retreat;
    } rows[] = {{1, true}, {kEquip_Nothing, false}, {5, false}, {76, true}};
    for (const auto& row : rows)
    {
        GameTestKit::Log();
        WeaponWorld world;
        world.s->SkurlBlock().currentEquip = row.equip;
        RunScript(world, {"cleared",
                          {{kSelect, 4, 2, kNone, 4},
                           {kPress, 0, 3, kNone, 4},
                           {kRelease, 0, 4, kNone, 4},
                           {kSelect, 0, 4, kNone, 0},
                           {kFrames, 3, 6, kNone, 0}}});
        EXPECT_FALSE(world.w.world.round.turn->IsRetreatRequested()) << row.equip;
        world.w.Frame();
        EXPECT_EQ(world.s->GetState(), kSkurlState_Standing) << row.equip;
        EXPECT_EQ(world.w.world.round.turn->IsRetreatRequested(), row.retreat) << row.equip;
    }
}

TEST(SkurlWeaponStatesTest, ARepeatDelayOf500EntersTheNextShotOnThe25thUpdate)
{
    GameTestKit::Log();
    WeaponWorld world;
    Skurl& s = *world.s;
    s.SelectLegacyWeapon(7);
    Skurl::Block& b = s.SkurlBlock();
    b.shotsFired = 1;
    b.shotLimit = 2;
    b.repeatDelay = 500;
    b.animation.StartAt(85, 0.25f);
    s.SetState(kSkurlState_RepeatFiring);
    // Between shots the creature holds the weapon aimed, from the frame it had.
    EXPECT_EQ(b.animation.animation, 34);
    EXPECT_EQ(Bits(b.animation.frame), Bits(0.25f));
    world.w.Frames(24);
    EXPECT_EQ(s.GetState(), kSkurlState_RepeatFiring);
    EXPECT_EQ(b.repeatDelay, 20);
    world.w.Frame();
    EXPECT_EQ(s.GetState(), kSkurlState_PreFiring);
    EXPECT_EQ(b.shotsFired, 2);
    // The next shot's entry reloads the delay and its steadying countdown.
    EXPECT_EQ(b.repeatDelay, 500);
    EXPECT_EQ(b.fireCountdown, 20);
    // The second shot goes to the gadget after its twenty steadying frames.
    world.w.Frames(21);
    EXPECT_EQ(s.GetPendingState(), kSkurlState_GadgetControl);
}

TEST(SkurlWeaponStatesTest, PreFiringStartsTheAimAnimationAtTheAimAndPowerStaysZero)
{
    GameTestKit::Log();
    WeaponWorld world;
    Skurl& s = *world.s;
    s.SelectLegacyWeapon(4);
    EXPECT_EQ(s.GetSkurlBlock().animation.animation, 85);
    s.SkurlBlock().aimValue = 0.625f;
    s.OnFirePressed();
    world.w.Frames(4);
    EXPECT_EQ(Bits(s.GetPower()), Bits(0.0f)) << "only the gadget raises the power";
    s.OnFireReleased();
    const LegacyAnimCounter& a = s.GetSkurlBlock().animation;
    EXPECT_EQ(a.animation, 22);
    EXPECT_EQ(Bits(a.frame), Bits(0.625f));
    EXPECT_EQ(s.GetAimAnimation(), 22);
}

TEST(SkurlWeaponStatesTest, TheAimKeysMoveTheAimInStepsOf128thsWithinTheWeaponsLimits)
{
    constexpr float kStep = 1.0f / 128.0f;
    const struct
    {
        int32_t id;
        float start;
        bool up, down;
        float aim;
    } rows[] = {
        {4, 0.5f, true, false, 0.5f + kStep},
        {4, 0.5f, false, true, 0.5f - kStep},
        {4, 0.5f, true, true, 0.5f},
        {4, 1.0f, true, false, 1.0f},
        {4, 0.0f, false, true, 0.0f},
        // Placed weapons aim nowhere; the value keeps to the grid.
        {12, 0.3f, true, false, 38.0f / 128.0f},
        // Targeted weapons and tools other than the rope leave the value alone.
        {16, 0.3f, true, false, 0.3f},
        {10, 0.3f, true, false, 0.3f},
        // The rope stays within NinjaRopeAimAngleMin..Max (0.05..0.95), on the grid.
        {21, 0.05f, false, true, 7.0f / 128.0f},
        {21, 0.95f, true, false, 121.0f / 128.0f},
    };
    for (const auto& row : rows)
    {
        GameTestKit::Log();
        WeaponWorld world;
        Skurl& s = *world.s;
        s.SelectLegacyWeapon(row.id);
        s.SkurlBlock().aimValue = row.start;
        s.SetHeld(Skurl::kUp, row.up);
        s.SetHeld(Skurl::kDown, row.down);
        world.w.Frame();
        EXPECT_EQ(Bits(s.GetAimValue()), Bits(row.aim)) << row.id << " from " << row.start;
    }
}

TEST(SkurlWeaponStatesTest, AWeaponOfSubtype10AimsWithinAQuarterOfLevel)
{
    const struct
    {
        float start;
        bool up;
        float aim;
    } rows[] = {{0.75f, true, 0.75f}, {0.25f, false, 0.25f}, {0.5f, true, 0.5f + 1.0f / 128.0f}};
    for (const auto& row : rows)
    {
        GameTestKit::Log();
        WeaponWorld world;
        world.Record(9).words[LegacyWeaponEntry::kSubtype] = 10;
        Skurl& s = *world.s;
        s.SelectLegacyWeapon(9);
        s.SkurlBlock().aimValue = row.start;
        s.SetHeld(row.up ? Skurl::kUp : Skurl::kDown, true);
        world.w.Frame();
        EXPECT_EQ(Bits(s.GetAimValue()), Bits(row.aim)) << row.start;
    }
}

TEST(SkurlWeaponStatesTest, AimingSnapsTheTorchToEighthsAndTheRopeToItsLimits)
{
    const struct
    {
        int32_t id;
        float start;
        float aim;
    } rows[] = {
        {18, 0.30f, 0.375f},       {18, 0.95f, 0.625f},          {18, 0.5f, 0.5f},
        {18, 0.0f, 0.375f},        {21, 0.99f, 121.0f / 128.0f}, {21, 0.0f, 7.0f / 128.0f},
        {4, 0.3f, 38.0f / 128.0f},
    };
    for (const auto& row : rows)
    {
        GameTestKit::Log();
        WeaponWorld world;
        Skurl& s = *world.s;
        s.SkurlBlock().aimValue = row.start;
        s.SelectLegacyWeapon(row.id);
        EXPECT_EQ(s.GetState(), kSkurlState_Aiming) << row.id;
        EXPECT_EQ(Bits(s.GetAimValue()), Bits(row.aim)) << row.id << " from " << row.start;
        EXPECT_EQ(s.GetSkurlBlock().animation.animation, 85) << row.id;
    }
}

TEST(SkurlWeaponStatesTest, TrackingClosesThirtyPercentOfTheGapOnAStoppedAimAnimation)
{
    const struct
    {
        int32_t id;
        int32_t animation;
        float frame;
        float rate;
        float expected;
    } rows[] = {
        // The present keeps its frame on the aim.
        {35, 22, 0.2f, 0.0f, 0.7f * 0.2f + 0.3f * 0.5f},
        {35, 22, 0.497f, 0.0f, 0.5f},
        // Another animation, or a running one, is not moved by the aim.
        {35, 85, 0.2f, 0.0f, 0.2f},
        {35, 22, 0.2f, 50.0f, 0.2f + 50.0f * 0.02f / 10.0f},
        // The grenade does not track.
        {4, 22, 0.2f, 0.0f, 0.2f},
    };
    for (const auto& row : rows)
    {
        GameTestKit::Log();
        WeaponWorld world;
        Skurl& s = *world.s;
        s.SelectLegacyWeapon(row.id);
        LegacyAnimCounter& a = s.SkurlBlock().animation;
        a.animation = row.animation;
        a.frame = row.frame;
        a.rate = row.rate;
        a.divisor = LegacyAnimCounter::kDivisor;
        world.w.Frame();
        EXPECT_EQ(Bits(a.frame), Bits(row.expected)) << row.id << " " << row.animation << " " << row.frame;
    }
}

TEST(SkurlWeaponStatesTest, AnIdleCreatureRaisesItsWeaponExceptTheToolsUsedAtOnce)
{
    const struct
    {
        int32_t id;
        int32_t state;
    } rows[] = {{4, kSkurlState_Aiming},    {21, kSkurlState_Aiming},   {10, kSkurlState_Standing},
                {22, kSkurlState_Standing}, {32, kSkurlState_Standing}, {0, kSkurlState_Standing}};
    for (const auto& row : rows)
    {
        GameTestKit::Log();
        WeaponWorld world;
        Skurl& s = *world.s;
        s.SelectLegacyWeapon(row.id);
        s.SetState(kSkurlState_Standing);
        world.w.Frames(30);
        EXPECT_EQ(s.GetState(), row.state) << row.id;
        if (row.state == kSkurlState_Standing)
        {
            EXPECT_EQ(s.GetSkurlBlock().animation.animation, 14) << "the idle animation, " << row.id;
        }
    }
}

TEST(SkurlWeaponStatesTest, TheHandOverUsesUpTheFirstHeldSampleOfAnAimedWeaponOnly)
{
    for (int32_t id : {4, 19})
    {
        GameTestKit::Log();
        WeaponWorld world;
        Skurl& s = *world.s;
        world.w.Frames(3);
        const RandomSample* samples = s.GetSkurlBlock().samples;
        ASSERT_TRUE(samples[0].IsHeld() && samples[1].IsHeld() && samples[2].IsHeld());
        s.SelectLegacyWeapon(id);
        s.OnFirePressed();
        // The grenade is thrown on the release; the girder's release would put it away.
        if (id == 4)
            s.OnFireReleased();
        for (int i = 0; i < 10 && s.GetPendingState() != kSkurlState_GadgetControl; ++i)
            world.w.Frame();
        ASSERT_EQ(s.GetPendingState(), kSkurlState_GadgetControl) << id;
        EXPECT_EQ(samples[0].IsHeld(), id != 4) << id;
        EXPECT_TRUE(samples[1].IsHeld()) << id;
        // The next update draws it again.
        world.w.Frame();
        EXPECT_TRUE(samples[0].IsHeld()) << id;
    }
}

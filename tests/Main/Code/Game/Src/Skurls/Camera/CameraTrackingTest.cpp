// The camera's interest tracking over the game's own activity manager, with watched things of
// the test's own: a tracking handle, a position and a category each.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Camera/CameraRig.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "Skurls/TaskTree/Trackable.h"

namespace
{
using CameraTestKit::CameraRig;

// The tests' frame counts come from these times at 60 frames a second: look times of 0.5, 1 and 2
// s are 30, 60 and 120 frames, and the manual timeouts of 1 and 2 s are 60 and 120. Changing a
// time here means working out those counts again.
constexpr const char* kTuning =
    "GameVars = { Camera = { Zoom = { CloseDistance = 100; FarDistance = 5000; }"
    " ActivityBorder = { Min = { Horizontal = 50; Vertical = 50; } Max = { Horizontal = 50; Vertical = 50; } }"
    " LerpSpeed = { MaxSpeedClose = 1000; MaxSpeedFar = 100000; BorderTracking = 0.5; CentreTracking = 0.5; }"
    " CentreDeadZoneRadius = 5;"
    " TrackingMinLookTimeEqualInterest = 0.5; TrackingMinLookTimeGreaterInterest = 1;"
    " TrackingMinLookTimeInactiveInterest = 2;"
    " ManualControlTimeout = { High = 1; Max = 2; }"
    " Input = { Keyboard = { MoveSpeed = 4; AccelerationFactor = 1; DecelerationFactor = 1; } } } }";

// Something to watch.
struct Watched : Trackable
{
    explicit Watched(XVector2f at, uint32_t category = 0) : position(at), category(category) {}
    uint32_t GetTrackCategory() override { return category; }
    void GetIndexedValue(uint32_t key, void* out, uint32_t) override
    {
        // Only the position is answered; for another key the output stays as the caller left it.
        if (key != kTrackKey_Pos2 || out == nullptr)
            return;
        auto* value = static_cast<TrackedVector2*>(out);
        *value = {position.x, position.y, 1};
    }
    XVector2f position;
    uint32_t category;
};

// Adds the activity manager and a list of watched things to the camera rig. The things are kept in
// the order of the Watch calls, and that order is the index KeyOf takes.
struct TrackingRig : CameraRig
{
    TrackingRig() : CameraRig(kTuning)
    {
        activities = harness->Attach<ActivityMan>(CLSID_ActivityMan);
        camera->JumpTo({0.0f, 0.0f, 1000.0f});
        Frames(1);
    }
    // A watched thing at the level; its activity id.
    int32_t Watch(XVector2f at, int32_t level, float weight = -1.0f, uint32_t category = 0)
    {
        // The vector holds pointers, so when it grows the things themselves stay where they are.
        watched.push_back(std::make_unique<Watched>(at, category));
        const int32_t id = activities->AddActivity(watched.back()->GetHandle());
        activities->SetInterest(id, level);
        // -1 stands for no weight given, and the manager's own is left in place.
        if (weight != -1.0f)
            activities->SetInterestWeight(id, weight);
        return id;
    }
    // The camera names an activity by a key made from the thing's handle, not by the id that Watch
    // returns. Compare GetActivityKey with this, and give the id to RemoveActivity.
    int32_t KeyOf(size_t index) const { return CameraMan::ActivityKeyOf(watched[index]->GetHandle()); }

    HuxPtr<ActivityMan> activities;
    std::vector<std::unique_ptr<Watched>> watched;
};

TEST(CameraTrackingTest, TheKeyIsLoTimes256PlusHi)
{
    // The low half of the handle is 2 and the high half 3, which gives 515.
    EXPECT_EQ(CameraMan::ActivityKeyOf(0x0000000300000002ull), 2 * 256 + 3);
    // 0x01000000 times 256 is 2^32, which leaves 0.
    EXPECT_EQ(CameraMan::ActivityKeyOf(0x01000000u), 0) << "wraps in 32 bits";
    // Differs from the -1 that the camera reports while it has no activity.
    EXPECT_EQ(CameraMan::ActivityKeyOf(kActivityHandle_None), -256);
}

TEST(CameraTrackingTest, NothingToWatchKeepsTheKeyAndTheTarget)
{
    TrackingRig rig;
    rig.Frames(30);
    // Key -1, level 2 and mode 1 are the state with nothing to watch, so the first activity in the
    // other tests is judged against level 2.
    EXPECT_EQ(rig.camera->GetActivityKey(), -1);
    EXPECT_EQ(rig.camera->GetInterestLevel(), 2);
    EXPECT_EQ(rig.camera->GetPosition().x, 0.0f);
    EXPECT_EQ(rig.camera->GetTrackingMode(), 1u);
}

TEST(CameraTrackingTest, TheMostRecentlyInterestingWinsAndATieKeepsTheFirst)
{
    TrackingRig rig;
    rig.Watch({20.0f, 0.0f}, 12);
    rig.Watch({-20.0f, 0.0f}, 12);
    rig.Frames(2);
    EXPECT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(0)) << "a tie keeps the first listed";
    EXPECT_EQ(rig.camera->GetInterestLevel(), 12);
    // Three frames have run since the rig was made, counting the one in its constructor, so a
    // timer at one frame can't have run on from the start.
    EXPECT_NEAR(rig.camera->GetLookTimer(), 1.0f / 60.0f, 1e-6f) << "restarted on the switch";
    // One second is past the 0.5 s that an activity of equal level has to wait, so the next one
    // may take over at once.
    rig.Frames(60);
    rig.Watch({30.0f, 0.0f}, 12);
    rig.Frames(2);
    EXPECT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(2)) << "the newest, once looked at long enough";
}

// The decision by look times: a higher level waits for the greater time, a vanished activity
// for the inactive time.
TEST(CameraTrackingTest, MinimumLookTimesHoldTheCurrentActivity)
{
    {
        TrackingRig rig;
        rig.Watch({20.0f, 0.0f}, 5);
        // Nothing is being watched yet, so the first activity is taken within these frames,
        // without the 1 s wait for a greater level.
        rig.Frames(2);
        ASSERT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(0));
        rig.Watch({-20.0f, 0.0f}, 9);
        // 32 frames in all since the first was added, short of the 60 of the greater time. The 35
        // that follow make 67, which is past it.
        rig.Frames(30);
        EXPECT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(0)) << "0.5 s is under the greater time";
        rig.Frames(35);
        EXPECT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(1)) << "after 1 s the higher level wins";
        EXPECT_EQ(rig.camera->GetInterestLevel(), 9);
    }
    {
        TrackingRig rig;
        const int32_t gone = rig.Watch({20.0f, 0.0f}, 9);
        rig.Watch({-20.0f, 0.0f}, 5);
        rig.Frames(2);
        ASSERT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(0));
        // Only the activity goes; the watched thing lives on in the rig. The camera still keeps
        // its key until the inactive time of 120 frames is over: 92 frames in all are short of it,
        // 132 are past it.
        rig.activities->RemoveActivity(gone);
        rig.Frames(90);
        EXPECT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(0)) << "1.5 s: under the inactive time";
        rig.Frames(40);
        EXPECT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(1));
        EXPECT_EQ(rig.camera->GetInterestLevel(), 5);
    }
}

TEST(CameraTrackingTest, TheCameraFollowsATargetThatLeavesTheBorder)
{
    TrackingRig rig;
    rig.Watch({0.0f, 0.0f}, 11);
    rig.Frames(2);
    const int32_t far = rig.Watch({5000.0f, 0.0f}, 12);
    (void)far;
    // Level 12 against 11 has to wait out the greater time of 60 frames before the camera turns to
    // it.
    rig.Frames(70);
    EXPECT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(1));
    // Off screen: the camera centres on it, then border-tracks once inside the dead zone.
    for (int frame = 0; frame < 600 && rig.camera->GetPosition().x < 4990.0f; ++frame)
        rig.Frames(1);
    // The loop above stops at 4990 or after 600 frames, so a camera that never arrives fails the
    // checks below instead of hanging the test. These frames let it come to rest and go back to
    // mode 1.
    rig.Frames(20);
    EXPECT_NEAR(rig.camera->GetPosition().x, 5000.0f, 10.0f);
    EXPECT_EQ(rig.camera->GetTrackingMode(), 1u);
}

TEST(CameraTrackingTest, TheLookHistoryKeeps32RecordsForFiveSeconds)
{
    TrackingRig rig;
    std::vector<int32_t> ids;
    // One more than the history holds, all added before a single frame, so they compete for the 32
    // slots in the same step.
    for (int i = 0; i < 33; ++i)
        ids.push_back(rig.Watch({float(i), 0.0f}, 12));
    rig.Frames(1);
    uint32_t used = 0;
    bool last = false;
    for (uint32_t i = 0; i < CameraMan::kLookHistoryCount; ++i)
    {
        // A key of -1 marks an empty slot.
        used += rig.camera->GetLookRecord(i).key != -1 ? 1 : 0;
        last = last || rig.camera->GetLookRecord(i).key == rig.KeyOf(32);
    }
    EXPECT_EQ(used, 32u);
    EXPECT_FALSE(last) << "the 33rd goes unrecorded";
    EXPECT_EQ(rig.camera->GetLookRecord(0).colour[1], 1.0f) << "the colour of level 12";
    // Nothing seen any more: the records age out at 5 s.
    for (const int32_t id : ids)
        rig.activities->RemoveActivity(id);
    // 5 s are 300 frames: after 295 the first record is still there, and the 10 that follow take
    // all of them past the limit.
    rig.Frames(295);
    EXPECT_NE(rig.camera->GetLookRecord(0).key, -1);
    rig.Frames(10);
    for (uint32_t i = 0; i < CameraMan::kLookHistoryCount; ++i)
        EXPECT_EQ(rig.camera->GetLookRecord(i).key, -1) << i;
}

// The player's pan takes the camera off tracking until the level's timeout, or the weight.
TEST(CameraTrackingTest, APanHoldsTheCameraForTheLevelsTimeout)
{
    // Registered actions are shared by the whole program, so they are cleared before the test as
    // well as after it.
    ClearInputActions();
    const int32_t right = RegisterInputAction("CameraRight");
    struct Case
    {
        int32_t level;
        float weight;
        int holdFrames;
    };
    // Level 9 is held for the High timeout of 1 s and level 12 for the Max of 2 s. A weight given
    // to the activity takes the timeout's place, as seconds: 0.5 gives 30 frames, although the
    // level is 12.
    const Case cases[] = {{9, -1.0f, 60}, {12, -1.0f, 120}, {12, 0.5f, 30}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " weight " << c.weight);
        TrackingRig rig;
        rig.Watch({0.0f, 0.0f}, c.level, c.weight);
        rig.Frames(2);
        // Event 16 with 1 presses the action; event 15 with 0 lets it go.
        rig.camera->OnInputEvent(16, right, 1.0f);
        rig.Frames(20);
        rig.camera->OnInputEvent(15, right, 0.0f);
        // The pan has to come to rest in this one frame, because the position read after it must
        // not change for the rest of the hold.
        rig.Frames(1);
        EXPECT_EQ(rig.camera->GetTrackingMode(), 2u);
        EXPECT_TRUE(rig.camera->IsManualControlTaken());
        const float panned = rig.camera->GetPosition().x;
        EXPECT_GT(panned, 0.0f);
        // One frame has already passed since the release, so this stops 2 short of the timeout: 1
        // + 57 = 58 of 60. The 6 frames further on make 64, which is past it.
        rig.Frames(c.holdFrames - 3);
        EXPECT_EQ(rig.camera->GetTrackingMode(), 2u);
        EXPECT_EQ(rig.camera->GetPosition().x, panned) << "the camera stays where the player left it";
        rig.Frames(6);
        EXPECT_NE(rig.camera->GetTrackingMode(), 2u) << "released after the timeout";
    }
    ClearInputActions();
}
// After the player panned, a crate drop's crates are not watched; without the drop they are.
TEST(CameraTrackingTest, AfterAPanCratesAreNotWatchedWhileTheyDrop)
{
    ClearInputActions();
    const int32_t right = RegisterInputAction("CameraRight");
    for (const bool dropping : {false, true})
    {
        SCOPED_TRACE(dropping ? "crates dropping" : "no crate drop");
        TrackingRig rig;
        // Carries the flag that says whether crates are dropping, so it has to be attached before
        // the camera's frames run.
        HuxPtr<BaseTurnStats> turn = rig.harness->Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        ASSERT_TRUE(turn);
        turn->SetCrateDropInProgress(dropping);
        // Category 8 is what makes this thing a crate. The second has the default category and a
        // lower level, so it is chosen only when the crate is passed over.
        rig.Watch({0.0f, 0.0f}, 12, -1.0f, 8);
        rig.Watch({10.0f, 0.0f}, 5);
        rig.Frames(2);
        // Holds in both runs: before the player pans, a drop in progress does not keep the camera
        // off the crate.
        ASSERT_EQ(rig.camera->GetActivityKey(), rig.KeyOf(0)) << "the crate, the higher level";
        rig.camera->OnInputEvent(16, right, 1.0f);
        rig.Frames(3);
        rig.camera->OnInputEvent(15, right, 0.0f);
        ASSERT_TRUE(rig.camera->IsManualControlTaken());
        // 2.5 s are past both the 2 s manual timeout of level 12 and the 2 s inactive look time,
        // so the camera is tracking again and has had time to leave the crate.
        rig.Frames(150);
        EXPECT_EQ(rig.camera->GetActivityKey(), dropping ? rig.KeyOf(1) : rig.KeyOf(0));
    }
    ClearInputActions();
}
} // namespace

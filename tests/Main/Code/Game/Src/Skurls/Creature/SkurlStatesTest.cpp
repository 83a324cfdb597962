// The creature's state machine: what entering each state does (collision group, animation,
// activity state, camera interest, log), the same state again, the final states, the pending
// state the logic step applies, and the debug text.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{
// Checks the creature's state machine by forcing a state, entering another and looking at what the
// entry changed on the body, the animation, the activity table and the log. A table of transitions
// covers the common entry effects, and separate tests cover pinning and collision masks, entering
// the same state again and the two final states. SetState acts at once, while RequestState leaves
// a pending state that the next frame applies. Fields are first filled with marker values, so that
// an effect that did not happen can be told from one that did.
constexpr int32_t kKept = -1;
// Written before each transition. No row expects 99 as a state's own animation, so finding it
// afterwards means the entry left the animation alone.
constexpr int32_t kStartAnimation = 99;
// Serves the same purpose for the camera interest; the entries that set one use 6, 7, 9 or 10, or
// none at all.
constexpr int32_t kStartInterest = 4;

struct Row
{
    int32_t from, to;
    // Matched against these exact words; anything else runs as the plain case.
    const char* setup; // "held": the gadget holds the creature; "fast": falling at 8; "current"
    // Compared with the group requested from the body, not with the one it has, since the body
    // takes a request over in a later update.
    int32_t group;     // the group asked for; kKept: none asked
    int32_t animation; // kStartAnimation: untouched
    bool busy;
    int32_t interest; // kStartInterest: untouched
    bool logged;
};

// Some targets appear twice because the result depends on more than the state. Landing in state 12
// from a fall gives animation 5 at speed 1 and 6 at speed 8. State 1 asks for the moving group
// when the gadget holds the creature, and a return from 14 to 0 clears the interest unless the
// creature is current.
const Row kRows[] = {
    {0, 1, "", kGroup_Skurl, 8, false, kStartInterest, false},
    {0, 1, "held", kGroup_SkurlMoving, 8, false, kStartInterest, false},
    {0, 2, "", kKept, kStartAnimation, false, kStartInterest, false},
    {0, 3, "", kGroup_SkurlMoving, kStartAnimation, true, 7, false},
    {0, 4, "", kGroup_SkurlMoving, kStartAnimation, true, kStartInterest, false},
    {0, 7, "", kGroup_SkurlMoving, kStartAnimation, true, kStartInterest, false},
    {0, 8, "", kGroup_SkurlRoping, 12, true, kStartInterest, false},
    {0, 9, "", kGroup_SkurlMoving, 7, true, kStartInterest, false},
    {0, 10, "", kGroup_SkurlJumping, 1, true, kStartInterest, false},
    {10, 11, "", kGroup_SkurlJumping, 3, true, kStartInterest, false},
    {14, 12, "", kGroup_Skurl, 5, true, kStartInterest, false},
    {14, 12, "fast", kGroup_Skurl, 6, true, kStartInterest, false},
    {0, 13, "", kGroup_SkurlRoping, 19, false, kStartInterest, false},
    {0, 14, "", kGroup_SkurlMoving, 2, true, 6, false},
    {0, 15, "", kGroup_SkurlMoving, 13, true, kStartInterest, false},
    {0, 16, "", kGroup_SkurlMoving, 12, true, 9, false},
    {0, 17, "", kGroup_SkurlMoving, 11, true, 9, false},
    {0, 18, "", kGroup_SkurlMoving, kStartAnimation, true, 10, false},
    {0, 19, "", kGroup_Skurl, kStartAnimation, true, 10, true},
    {0, 20, "", kGroup_SkurlMoving, 0, true, 9, false},
    {0, 21, "", kGroup_Gravestone, kStartAnimation, false, kStartInterest, false},
    {0, 22, "", kGroup_Gravestone, kStartAnimation, false, kStartInterest, false},
    {0, 23, "", kGroup_SkurlMoving, 11, true, 9, false},
    {0, 24, "", kGroup_SkurlMoving, kStartAnimation, true, kStartInterest, false},
    {0, 25, "", kGroup_SkurlInVehicle, kStartAnimation, false, kStartInterest, false},
    {0, 26, "", kGroup_Skurl, kStartAnimation, false, kStartInterest, false},
    {0, 27, "", kGroup_Gravestone, kStartAnimation, false, kStartInterest, false},
    {14, 0, "", kGroup_Skurl, kStartAnimation, false, ActivityMan::kInterest_None, false},
    {14, 0, "current", kGroup_Skurl, kStartAnimation, false, kStartInterest, false},
};

// Counts the text from the mark onward. The log keeps growing through the whole run, so without
// the mark the lines of earlier rows would be counted again.
size_t CountSince(size_t mark, const std::string& text)
{
    const std::string& log = GameTestKit::Log().text;
    size_t count = 0;
    for (size_t at = log.find(text, mark); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}
} // namespace

TEST(SkurlStatesTest, EnteringEachStateSetsItsGroupAnimationActivityAndInterest)
{
    GameTestKit::Log();
    CreatureWorld w;
    int32_t id = 0;
    for (const Row& row : kRows)
    {
        const std::string what = std::to_string(row.from) + " -> " + std::to_string(row.to) + " " + row.setup;
        // The match description has two teams of four, so the ids run from 0 to 7 and then start
        // over; the ninth row uses id 0 again.
        HuxPtr<Skurl> s = w.Creature(id++ % 8, {FixtureLand::kFloorX, 100.0f});
        Skurl::Block& b = s->SkurlBlock();
        // Written straight into the block, so the starting state is in place without any of its
        // own entry effects.
        b.state = row.from;
        b.animation.Start(kStartAnimation);
        // Lets a row with kKept show that the entry made no request at all.
        s->PhysicsBlock().requestedGroup = kGroup_Invalid;
        s->SetActivityInterest(kStartInterest);
        const std::string setup = row.setup;
        s->GetControlState().SetGadgetFlag(8, setup == "held");
        s->SetIsCurrent(setup == "current");
        s->SetVelocityXY(0.0f, setup == "fast" ? 8.0f : 1.0f);
        // Taken after the setup and right before the transition, so that the setup cannot add to
        // the count.
        const size_t mark = GameTestKit::Log().text.size();
        s->SetState(row.to);
        EXPECT_EQ(s->GetState(), row.to) << what;
        // A state set directly is complete at once and leaves nothing for the logic step to apply.
        EXPECT_EQ(s->GetPendingState(), kSkurlState_None) << what;
        EXPECT_EQ(s->GetPhysicsBlock().requestedGroup, row.group == kKept ? kGroup_Invalid : row.group)
            << what;
        EXPECT_EQ(b.animation.animation, row.animation) << what;
        EXPECT_EQ(w.activity->IsActive(s->GetBlock().activityId), row.busy) << what;
        EXPECT_EQ(s->GetActivityInterest(), row.interest) << what;
        EXPECT_EQ(CountSince(mark, "unhandled state " + std::to_string(row.to)), row.logged ? 1u : 0u)
            << what;
    }
}

TEST(SkurlStatesTest, EntryActionsOnTheBody)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    // Remembered before the vehicle clears it, to show that leaving brings back the very same mask
    // and not a default.
    const uint32_t mask = s->GetCollideWithGroups();
    s->SetState(kSkurlState_InVehicle);
    EXPECT_TRUE(s->IsPinned());
    EXPECT_EQ(s->GetCollideWithGroups(), 0u);
    s->SetState(kSkurlState_Standing);
    EXPECT_FALSE(s->IsPinned()) << "leaving the vehicle unpins";
    EXPECT_EQ(s->GetCollideWithGroups(), mask) << "and restores the mask";
    // Jumping takes away the ability to climb and Landing gives it back, so the two are checked as
    // a pair.
    s->SetState(kSkurlState_Jumping);
    EXPECT_FALSE(s->CanClimb());
    s->SetState(kSkurlState_Landing);
    EXPECT_TRUE(s->CanClimb());
    s->SetState(kSkurlState_Drowning);
    EXPECT_EQ(s->GetCollideWithGroups(), 0x8000u);
    s->SetState(kSkurlState_Dead);
    // Death does not bring back the full mask; it holds the drowning bit 0x8000 and adds 0x0002.
    EXPECT_EQ(s->GetCollideWithGroups(), 0x8002u);
    // Dying sets an exact vertical speed, so the bits are compared and no tolerance is allowed.
    EXPECT_EQ(Bits(s->GetVelocity().y), Bits(-0.5f));
}

TEST(SkurlStatesTest, TheSameStateAgainSkipsWhatOnlyAnotherStateDoes)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    for (int32_t state : {kSkurlState_Walking, kSkurlState_Landing})
    {
        s->SkurlBlock().state = state;
        // A marker that differs from -1, the value that stands for an invalid ground check.
        s->PhysicsBlock().groundTimer = 0.25f;
        s->SetState(state);
        EXPECT_EQ(s->GetPhysicsBlock().groundTimer, 0.25f) << state << ": the ground check stays";
        // The timer still holds 0.25 at this point, so the -1 found below can come from this
        // second entry alone.
        s->SkurlBlock().state = kSkurlState_Standing;
        s->SetState(state);
        EXPECT_EQ(s->GetPhysicsBlock().groundTimer, -1.0f)
            << state << ": from another state it is invalidated";
    }
}

TEST(SkurlStatesTest, DeadAndSurrenderedAreFinal)
{
    CreatureWorld w;
    for (int32_t final : {kSkurlState_Dead, kSkurlState_Surrendered})
    {
        HuxPtr<Skurl> s = w.Creature(final == kSkurlState_Dead ? 0 : 1, {FixtureLand::kFloorX, 100.0f});
        s->SetState(final);
        // Entering the final state asked for a group of its own. With the request wiped, a refused
        // state that still ran its entry effects would show here.
        s->PhysicsBlock().requestedGroup = kGroup_Invalid;
        for (int32_t next :
             {kSkurlState_Standing, kSkurlState_Walking, kSkurlState_Blasted, kSkurlState_Victorious})
        {
            s->SetState(next);
            EXPECT_EQ(s->GetState(), final) << next;
            EXPECT_EQ(s->GetPhysicsBlock().requestedGroup, kGroup_Invalid) << next;
        }
        // The other way in: a pending state must be refused too when the frame comes to apply it.
        s->RequestState(kSkurlState_Standing);
        w.Frame();
        EXPECT_EQ(s->GetState(), final);
        EXPECT_FALSE(w.activity->IsActive(s->GetBlock().activityId)) << "still idle";
    }
}

TEST(SkurlStatesTest, TheLogicStepAppliesThePendingState)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    s->RequestState(kSkurlState_Powerup);
    // The effective state already answers with the pending one, while GetState keeps the old one
    // until the frame.
    EXPECT_EQ(s->GetEffectiveState(), kSkurlState_Powerup);
    EXPECT_EQ(s->GetState(), kSkurlState_Standing);
    w.Frame();
    EXPECT_EQ(s->GetState(), kSkurlState_Powerup);
    EXPECT_EQ(s->GetPendingState(), kSkurlState_None);
    // One frame applies the state and makes the request; the group shows on the body after a
    // second one.
    w.Frame();
    EXPECT_EQ(s->GetCollisionGroup(), kGroup_SkurlMoving) << "the body took the group on its next update";
}

TEST(SkurlStatesTest, TheDebugTextNamesStateFlagsAndCreature)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    s->SetState(kSkurlState_Walking);
    s->RequestState(kSkurlState_Falling);
    s->SetIsCurrent(true);
    const std::string text = static_cast<const char*>(s->GetDebugDescription());
    EXPECT_NE(text.find("(S=Walking[1], PS=Falling[14], IsCurrent)"), std::string::npos) << text;
    // A number without a name, written directly because no entry is wanted. With nothing pending
    // and the creature not current, the text shrinks to the state alone.
    s->SkurlBlock().state = 40;
    s->RequestState(kSkurlState_None);
    s->SetIsCurrent(false);
    const std::string unknown = static_cast<const char*>(s->GetDebugDescription());
    EXPECT_NE(unknown.find("(S=UNKNOWN[40])"), std::string::npos) << unknown;
    // Attached but not set up on the land, so it has no creature to name and answers with the
    // marker text.
    HuxPtr<Skurl> loose = w.world.round.harness.Attach<Skurl>(CLSID_Skurl);
    EXPECT_EQ(std::string(static_cast<const char*>(loose->GetDebugName())), "!!!INVALID!!!");
}

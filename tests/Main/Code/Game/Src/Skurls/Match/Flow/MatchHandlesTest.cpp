// Entity handles reach a round's snapshot (each body's activity record holds its handle), so the
// objects of a round must be numbered alike whatever the process did before: a second match in
// one process, a peer that played other matches, a replay. The matches start through the game
// flow's own start and end as its end of a match takes the tree down; the round makes the
// game's own physics and creature managers, whose creatures come from the description.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../Harness/ClassSwap.h"
#include "MatchFlowTestKit.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/Trackable.h"
#include "XApp/HuxAppCreate.h"

namespace
{
using MatchHarness::ClassSwap;

// What the process did between the matches: entities made and destroyed (a front end's, a
// computer player's world), their slots free again but the registry's cursor moved on and the
// freed slots' next handles a generation up.
void SomeHistory()
{
    std::vector<HuxPtr<BaseEntity>> made;
    for (int i = 0; i < 7; ++i)
        made.push_back(HuxCreateObjectOf<BaseEntity>());
    made.erase(made.begin() + 2);
    made.push_back(HuxCreateObjectOf<BaseEntity>());
}

struct Played
{
    std::vector<uint8_t> start;
    // The round's bodies' handles, from its activity table.
    std::vector<uint64_t> handles;
    uint32_t creatures = 0;
};

// One match through its first round's start into play, then ended: the round aborted, the match
// wound up by its own steps, and the owner's children all detached, as the game flow's end of a
// match detaches them.
Played PlayOne(MatchKit::Rig& rig)
{
    Played played;
    rig.startBytes.clear();
    EXPECT_TRUE(rig.Start());
    EXPECT_TRUE(rig.RunToRoundStep(12));
    played.start = rig.startBytes;
    if (const ActivityMan* activities = ActivityMan::GetInstance())
        for (uint32_t i = 0; i < activities->GetCount(); ++i)
            played.handles.push_back(activities->GetBlock().records[i].handle);
    if (SkurlMan* skurls = SkurlMan::GetInstance())
        played.creatures = skurls->GetCount();
    if (BaseRoundLogic* round = rig.Round())
        round->GetEnder()->SetResult(kFlowResult_Ended);
    EXPECT_TRUE(rig.RunMatch());
    TaskMan::RemoveAllChildren(rig.Owner());
    return played;
}

struct MatchHandlesTest : ::testing::Test
{
    MatchHandlesTest() { Trackable::ResetRegistry(); }
    ~MatchHandlesTest() override { Trackable::ResetRegistry(); }

    MatchKit::Rig rig{TurnKit::Setup()};
    // The game's own managers behind their class ids while the rig lives.
    ClassSwap physics{PhysicsMan::GetStaticClass(), PhysicsMan::GetStaticClass()};
    ClassSwap skurls{SkurlMan::GetStaticClass(), SkurlMan::GetStaticClass()};
};
} // namespace

// The second match, after entities were made and freed in between, starts its round from the
// first's bytes, its bodies under the first's handles.
TEST_F(MatchHandlesTest, ASecondMatchAfterOtherEntitiesStartsItsRoundFromTheFirstsBytes)
{
    const Played first = PlayOne(rig);
    ASSERT_FALSE(first.start.empty()) << "the round-start snapshot was never written";
    ASSERT_GT(first.creatures, 0u) << "the round made no creatures";
    ASSERT_FALSE(first.handles.empty()) << "no body's handle is in the round's activity table";

    SomeHistory();
    TurnKit::Describe(TurnKit::Setup());
    rig.turnsPlayed = 0;
    rig.phase = 0;
    const Played second = PlayOne(rig);

    EXPECT_EQ(second.creatures, first.creatures);
    EXPECT_EQ(second.handles, first.handles);
    ASSERT_EQ(second.start.size(), first.start.size());
    size_t differing = first.start.size();
    for (size_t i = 0; i < first.start.size() && differing == first.start.size(); ++i)
        if (first.start[i] != second.start[i])
            differing = i;
    EXPECT_EQ(differing, first.start.size()) << "the round-start snapshots part at this offset";
}

// The utilities that move the turn on: SkipGo and the doomsday strike file one candidate per
// usable place with the place's gadget flags, a refused place skipped; a teammate selection
// aims at the search's best place; a teleport lands away from the shooter above the water or
// files nothing; and a creature fits only where its mask is clear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "AIShotGenWorldKit.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "XApp/LogicalRandom.h"

using AIShotGenWorldKit::kFloorTopY;

TEST(AIShotGenMoves, SkipGoAndTheDoomsdayStrikeFileEveryUsablePlaceOnce)
{
    for (const char* name : {"SkipGo", "Devezoruva"})
    {
        SCOPED_TRACE(name);
        AIShotGenWorldKit::World w;
        const XVector2f self = w.Self()->GetWorldPosition();
        w.Place(self);
        w.Place({self.x + 30.0f, self.y}, kAIMove_FlyUp); // refused: in flight
        const int32_t last = w.Place({self.x - 30.0f, self.y});
        w.NodeAt(last).hazardBits = 0x1f0f;
        const uint32_t equip = GetEquipIndex(name);
        std::vector<int32_t> filed;
        for (int i = 0; i < 5 && !w.Next(equip); ++i)
        {
            EXPECT_EQ(w.Shot().scored, 1) << "filed as made";
            EXPECT_NE(w.Shot().id, 0u);
            EXPECT_EQ(w.Shot().launchPosition.x, self.x) << "from where the creature stands";
            EXPECT_EQ(w.Shot().targetPosition.x, w.NodeAt(w.Shot().launchNode).x) << "to the place";
            filed.push_back(w.Shot().launchNode);
        }
        EXPECT_EQ(filed, (std::vector<int32_t>{0, last}));
        EXPECT_EQ(w.Shot().nodeFlags, 0u) << "done leaves no candidate";
    }
}

TEST(AIShotGenMoves, TheLastPlacesFlagsAreKeptMaskedOnItsCandidate)
{
    AIShotGenWorldKit::World w;
    const XVector2f self = w.Self()->GetWorldPosition();
    w.Place(self);
    w.NodeAt(0).hazardBits = 0x1f0f;
    ASSERT_FALSE(w.Next(kEquip_SkipGo));
    EXPECT_EQ(w.Shot().nodeFlags, 0x807u);
}

TEST(AIShotGenMoves, ATeammateSelectionAimsAtTheSearchsBestPlace)
{
    AIShotGenWorldKit::World w;
    Skurl* mate = w.Other(false);
    ASSERT_NE(mate, nullptr);
    const XVector2f self = w.Self()->GetWorldPosition();
    w.Place(self);
    const int32_t best = w.Place({self.x + 40.0f, self.y});
    w.NodeAt(best).totalScore = 10.0f;
    ASSERT_FALSE(w.Next(kEquip_SkurlSelect));
    EXPECT_EQ(w.Shot().targetEntity, mate);
    EXPECT_EQ(w.Shot().targetPosition.x, self.x + 40.0f);
    EXPECT_EQ(w.Shot().launchPosition.x, self.x);
    EXPECT_EQ(w.Shot().scored, 1);
    EXPECT_TRUE(w.Next(kEquip_SkurlSelect)) << "one teammate only";
}

TEST(AIShotGenMoves, NoTeammateIsSelectedOutsideItsTeamsTurn)
{
    AIShotGenWorldKit::World w;
    w.Place(w.Self()->GetWorldPosition());
    w.round.turn().SetCurrentTeam(1);
    EXPECT_TRUE(w.Next(kEquip_SkurlSelect)) << "the selection is not the current team's";
    EXPECT_EQ(w.Shot().launchNode, -1);
}

TEST(AIShotGenMoves, ATeleportLandsOnlyFarFromTheShooterAboveTheWaterAndEndsWithNoPlace)
{
    AIShotGenWorldKit::World w;
    Skurl* self = w.Self();
    const XVector2f from = self->GetWorldPosition();
    w.Place(from);
    const uint32_t teleport = GetEquipIndex("Teleport");
    const float water = BaseTurnStats::GetWaterLevel(false);
    const LogicalRandomState before = *LogicalRandom::GetState();
    int filed = 0;
    for (int i = 0; i < 6 && !w.Next(teleport); ++i)
    {
        const AIShot& shot = w.Shot();
        if (shot.scored == 0)
        {
            EXPECT_EQ(shot.launchNode, -1) << "a place it cannot stand at is not scored";
            continue;
        }
        ++filed;
        EXPECT_EQ(shot.launchPosition.x, from.x);
        EXPECT_EQ(shot.targetRaise, 2.0f * self->GetCollisionExtents().y);
        const XVector2f landed{shot.targetPosition.x, shot.targetPosition.y - shot.targetRaise};
        const float dx = landed.x - from.x, dy = landed.y - from.y;
        EXPECT_GT(dx * dx + dy * dy, 80.0f * 80.0f);
        EXPECT_GE(landed.y - water, 25.0f);
        EXPECT_TRUE(self->CanStandAt(shot.targetPosition));
    }
    // The fixture's placement search finds no room: the family then ends at its first call.
    EXPECT_EQ(filed, 0);
    EXPECT_TRUE(w.Next(teleport)) << "no landing place: done";
    EXPECT_EQ(std::memcmp(&before, LogicalRandom::GetState(), sizeof before), 0)
        << "the placement search rolled the world's generator, not the match's";
}

TEST(AIShotGenMoves, ACreatureFitsAboveTheFloorButNotInsideIt)
{
    AIShotGenWorldKit::World w;
    Skurl* self = w.Self();
    const float x = 1200.0f;
    const float height = self->GetCollisionExtents().y;
    ASSERT_GT(height, 0.0f);
    struct Row
    {
        const char* what;
        XVector2f at;
        bool fits;
    };
    for (const Row& row : {Row{"well above", {x, kFloorTopY + 3.0f * height}, true},
                           Row{"inside the floor", {x, kFloorTopY - 10.0f}, false},
                           Row{"not a number", {std::nanf(""), kFloorTopY + 3.0f * height}, false}})
        EXPECT_EQ(self->CanStandAt(row.at), row.fits) << row.what;
}

// The landing checks on the places the land's search answers (the fixture's search answers the
// places given, then none): each request is tagged "AI" with the spacing of half the world's
// width shared among the creatures and one more; a place within 25 of the water, within 80 of
// the shooter or in a cell the influence map marks as blasted is passed over for the next, and the first that clears both is the landing; with
// none of 16 clear the family ends with nothing filed.
TEST(AIShotGenMoves, ATeleportPassesOverPlacesNearTheWaterOrTheShooterAndTakesTheFirstClearOne)
{
    struct Row
    {
        const char* what;
        std::vector<XVector2f> places; // offsets from the shooter; y of 0 is its height
        int32_t landsAt;               // index of the place landed on, -1 none
        uint32_t requests;
        int32_t blasted = -1; // a place whose cell the influence map marks as blasted
    };
    const float nearWater = -0.5f; // replaced below: 10 above the water
    const std::vector<XVector2f> sixteenBad(16, XVector2f{40.0f, 0.0f});
    std::vector<XVector2f> seventeenth = sixteenBad;
    seventeenth.push_back({400.0f, 0.0f});
    const Row rows[] = {
        {"the first clear place", {{400.0f, 0.0f}}, 0, 1},
        {"past one 40 away and one 10 above the water", {{40.0f, 0.0f}, {400.0f, nearWater}, {-300.0f, 0.0f}}, 2, 3},
        {"80 away is not more than 80", {{80.0f, 0.0f}, {0.0f, 81.0f}}, 1, 2},
        {"no place at all", {}, -1, 1},
        {"16 tries only", seventeenth, -1, 16},
        {"past one in a blasted cell", {{400.0f, 0.0f}, {-400.0f, 0.0f}}, 1, 2, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        AIShotGenWorldKit::World w;
        Skurl* self = w.Self();
        const XVector2f from = self->GetWorldPosition();
        const float water = BaseTurnStats::GetWaterLevel(false);
        std::vector<XVector2f> places;
        for (const XVector2f& p : row.places)
            places.push_back({from.x + p.x, p.y == nearWater ? water + 10.0f : from.y + p.y});
        MatchHarness::FakeLandscapeMan* land = w.round.harness.landscape.Get();
        ASSERT_NE(land, nullptr);
        land->placements = places;
        land->placementCalls = 0;
        if (row.blasted >= 0)
        {
            w.map->Update(0.0f); // the grid laid over the world
            w.map->MarkExplosion(places[size_t(row.blasted)]);
            ASSERT_NE(w.map->GetChannelAt(places[size_t(row.blasted)], 3), 0);
            ASSERT_EQ(w.map->GetChannelAt(places[size_t(row.landsAt)], 3), 0);
        }
        w.Place(from);
        const uint32_t teleport = GetEquipIndex("Teleport");
        const bool done = w.Next(teleport);
        EXPECT_EQ(land->placementCalls, row.requests);
        EXPECT_EQ(land->lastRequest.SimulationIndex, int32_t(w.Job().GetWorldIndex()));
        const WS_Rect bounds = LandscapeMan::GetWorldBounds();
        EXPECT_FLOAT_EQ(land->lastRequest.SpacingRadius, (bounds.right - bounds.left) / 5.0f * 0.5f) << "four creatures";
        if (row.landsAt < 0)
        {
            EXPECT_TRUE(done);
            EXPECT_EQ(w.Shot().launchNode, -1) << "nothing to score";
            EXPECT_EQ(w.shots->GetShotCount(), 0u);
            continue;
        }
        ASSERT_FALSE(done);
        const XVector2f landed = places[size_t(row.landsAt)];
        const AIShot& shot = w.Shot();
        EXPECT_EQ(shot.targetPosition.x, landed.x);
        EXPECT_EQ(shot.targetPosition.y, landed.y + 2.0f * self->GetCollisionExtents().y) << "raised";
        EXPECT_EQ(shot.launchPosition.x, from.x);
        EXPECT_EQ(shot.scored, self->CanStandAt(shot.targetPosition) ? 1 : 0);
    }
}

/*
 * Runs setters on the shared record g_Ms and reads the fields back as text. The main test walks a
 * table: each case's edit runs through Build, which resets, edits and validates, and then its
 * expectations are read. A field the edit wrote must keep its value, while an unwritten one must
 * hold the value that validation gives. All cases share one global record, so they depend on the
 * reset at the start of each build and on the fixture, which rebuilds the defaults around each
 * test. Two shorter tests cover counts above capacity and a write made with no BeginEdit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MatchSpecFixture.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Rewards/RewardSlots.h"

namespace
{
using MatchSpecTesting::MatchSpecTest;
using MatchSpecTesting::Text;

using MatchSpecTesting::M;

// One field to look at after the build. The read is a callable because the table is built before
// any edit has run; a value taken there would be the one from SetUp.
struct Expect
{
    std::function<std::string()> read;
    // Written the way Text formats it: strings carry their quotes, floats use %g (12.5f gives
    // "12.5", -2.0f gives "-2"), and vectors and colours are joined with commas.
    std::string value;
};

// One edit inside the bracket: what it wrote stays through validation, and what it did not
// write next to it gets its initialiser.
struct SetterCase
{
    // Streamed into the failure message, since all cases go through the same EXPECT_EQ and its
    // line number can't tell them apart.
    const char* name;
    // Called by Build between BeginEdit and Validate. It must capture nothing that ends before the
    // loop in the test runs it.
    std::function<void()> edit;
    std::vector<Expect> after;
};

// Differs from the default MatchLogicGuid, so finding it shows the write survived. Text prints the
// last eight bytes as one run: 0102030405060708.
const GUID kOtherId = {0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};

// In the first case 30 is written to TurnTimeSecs, whose default is 45, and must still be 30 after
// validation. HotSeatTimeSecs is not written, so it must read its default of 5.
TEST_F(MatchSpecTest, EachSetterKeepsItsValueAndLeavesItsNeighboursToValidation)
{
    // Written values differ from the field's default wherever the case is to prove that a write
    // was kept; a case that writes a default would pass with a setter that does nothing. A new
    // setter needs a row with such a value and at least one unwritten neighbour.
    const SetterCase cases[] = {
        {"SetTurnTimeSecs",
         [] { MatchSpec::SetTurnTimeSecs(30); },
         {{[] { return Text(M().TurnTimeSecs); }, "30"},
          {[] { return Text(M().HotSeatTimeSecs); }, "5"},
          {[] { return Text(M().DefaultRetreatTimeSecs); }, "5"}}},
        {"SetRoundsToWin",
         [] { MatchSpec::SetRoundsToWin(3); },
         {{[] { return Text(M().RoundsToWin); }, "3"}, {[] { return Text(M().NumRounds); }, "1"}}},
        {"SetMatchLogicGuid",
         [] { MatchSpec::SetMatchLogicGuid(kOtherId); },
         {{[] { return Text(M().MatchLogicGuid); }, "01234567-89AB-CDEF-0102030405060708"},
          {[] { return Text(M().MatchEnderGuid); }, "5E4591C7-E112-4991-8BF804D01E3DBCFA"}}},
        {"SetInitialCameraPosition",
         [] {
             MatchSpec::SetInitialCameraPosition(XVector2f{3.5f, -2.0f});
         },
         {{[] { return Text(M().InitialCameraPosition); }, "3.5,-2"},
          {[] { return Text(M().CameraBufferTR); }, "20,20"}}},
        {"SetAmbientColour",
         [] {
             MatchSpec::SetAmbientColour(XColor4ub{1, 2, 3, 4});
         },
         {{[] { return Text(M().AmbientColour); }, "1,2,3,4"}, {[] { return Text(M().Exec); }, "0"}}},
        {"SetPlayerName",
         [] { MatchSpec::SetPlayerName(XString("Ada")); },
         {{[] { return Text(M().PlayerName); }, "\"Ada\""}, {[] { return Text(M().MissionName); }, "\"\""}}},
        {"SetNetworkGame",
         [] { MatchSpec::SetNetworkGame(true); },
         {{[] { return Text(M().IsNetworkGame); }, "true"}, {[] { return Text(M().AllowReplays); }, "true"}}},
        {"SetWaterRiseSetting",
         [] { MatchSpec::SetWaterRiseSetting(0); },
         {{[] { return Text(M().WaterRiseSetting); }, "0"}, {[] { return Text(M().WindPower); }, "0"}}},
        {"SetInitialCameraAnimationCustomZoom",
         [] { MatchSpec::SetInitialCameraAnimationCustomZoom(12.5f); },
         {{[] { return Text(M().InitialCameraAnimationCustomZoom); }, "12.5"},
          {[] { return Text(M().InitialCameraAnimationTime); }, "0"}}},
        {"SetFortExtrasEnabled",
         [] { MatchSpec::SetFortExtrasEnabled(false); },
         {{[] { return Text(M().FortExtrasEnabled); }, "false"},
          {[] { return Text(M().FortAltCrateDropEnabled); }, "true"}}},
        {"SetSkurlHealth",
         [] { MatchSpec::SetSkurlHealth(2, 5, 40); },
         {{[] { return Text(M().Teams.Slots[2].Skurls.Slots[5].Health); }, "40"},
          {[] { return Text(M().Teams.Slots[2].Skurls.Slots[4].Health); }, "100"},
          {[] { return Text(M().Teams.Slots[2].Skurls.Slots[5].CanWalk); }, "true"}}},
        {"SetSkurlPosition",
         [] {
             // Team 1, creature 0. The case sets no team count, so this also shows that a slot can
             // be written while Teams.Count is 0.
             MatchSpec::SetSkurlPosition(1, 0, XVector2f{7.0f, 8.0f});
         },
         {{[] { return Text(M().Teams.Slots[1].Skurls.Slots[0].Position); }, "7,8"},
          {[] { return Text(M().Teams.Slots[1].Skurls.Slots[0].UGCRestrictedName); }, "\"UGC_SKURL\""}}},
        {"SetTeamTitle",
         [] { MatchSpec::SetTeamTitle(1, true, XString("Team.Red")); },
         {{[] { return Text(M().Teams.Slots[1].m_Title.IsIdent); }, "true"},
          {[] { return Text(M().Teams.Slots[1].m_Title.Content); }, "\"Team.Red\""},
          {[] { return Text(M().Teams.Slots[0].m_Title.Content); }, "\"blankkkkk\""}}},
        {"SetTeamColourIndex",
         [] { MatchSpec::SetTeamColourIndex(3, 2); },
         {{[] { return Text(M().Teams.Slots[3].ColourIndex); }, "2"},
          {[] { return Text(M().Teams.Slots[2].ColourIndex); }, "0"}}},
        {"SetTeamAICharacter",
         []
         {
             MatchSpec::SetTeamAICharacter(0, XString("Bob"));
             // There are four team slots, 0 to 3, so index 4 is one past the end. The call must
             // leave slot 0 with "Bob" and slot 1 with its empty default.
             MatchSpec::SetTeamAICharacter(4, XString("ignored"));
         },
         {{[] { return Text(M().Teams.Slots[0].AICharacter); }, "\"Bob\""},
          {[] { return Text(M().Teams.Slots[1].AICharacter); }, "\"\""}}},
        {"SetTeamBonuses",
         [] { MatchSpec::SetTeamBonuses(1, 1, 2, 3, 4); },
         {{[] { return Text(M().Teams.Slots[1].BonusTears); }, "4"},
          {[] { return Text(M().Teams.Slots[1].BonusSauce); }, "1"},
          {[] { return Text(M().Teams.Slots[0].BonusSauce); }, "0"}}},
        {"SetCrate",
         [] {
             // Slot 60 gets type 4, content 9 and ammo 3. Alliance is not among the arguments, so
             // validation supplies -1, and slot 59 keeps the default type 1.
             MatchSpec::SetCrate(60, XVector2f{1.0f, 2.0f}, false, 4, 9, 3, true, true);
         },
         {{[] { return Text(M().Crates.Slots[60].Position); }, "1,2"},
          {[] { return Text(M().Crates.Slots[60].PlaceOnGround); }, "false"},
          {[] { return Text(M().Crates.Slots[60].TypeIndex); }, "4"},
          {[] { return Text(M().Crates.Slots[60].ContentIndex); }, "9"},
          {[] { return Text(M().Crates.Slots[60].CustomAmmo); }, "3"},
          {[] { return Text(M().Crates.Slots[60].IsVital); }, "true"},
          {[] { return Text(M().Crates.Slots[60].IsIndestructible); }, "true"},
          {[] { return Text(M().Crates.Slots[60].Alliance); }, "-1"},
          {[] { return Text(M().Crates.Slots[59].TypeIndex); }, "1"}}},
        {"SetCrateContents",
         [] { MatchSpec::SetCrateContents(3, 11, 12, 13, 14, 15, 16); },
         {{[] { return Text(M().Crates.Slots[3].ContentIndex_2); }, "11"},
          {[] { return Text(M().Crates.Slots[3].CustomAmmo_4); }, "16"},
          {[] { return Text(M().Crates.Slots[3].ContentIndex); }, "0"}}},
        {"SetSentryGun",
         [] {
             // Gun 7 goes to team 2. Gun 6 is not written and reads -1, the default for no owning
             // team set.
             MatchSpec::SetSentryGun(7, 2, XVector2f{5.0f, 6.0f}, false);
         },
         {{[] { return Text(M().SentryGuns.Slots[7].OwningTeam); }, "2"},
          {[] { return Text(M().SentryGuns.Slots[7].PlaceOnGround); }, "false"},
          {[] { return Text(M().SentryGuns.Slots[6].OwningTeam); }, "-1"}}},
        {"SetElectromagnet",
         [] {
             // Attract is written as false because its default is true, as magnet 2 shows.
             MatchSpec::SetElectromagnet(3, false, true, XVector2f{1.0f, 1.0f}, false);
         },
         {{[] { return Text(M().Electromagnets.Slots[3].Attract); }, "false"},
          {[] { return Text(M().Electromagnets.Slots[3].Everlasting); }, "true"},
          {[] { return Text(M().Electromagnets.Slots[2].Attract); }, "true"}}},
        {"SetVehicleType",
         []
         {
             MatchSpec::SetVehicleType(2, 3);
             // Type 9 is not taken: vehicle 1 reads 0 afterwards, while type 3 on vehicle 2 is
             // kept.
             MatchSpec::SetVehicleType(1, 9);
             MatchSpec::SetVehicleType(0, 0);
         },
         {{[] { return Text(M().Vehicles.Slots[2].VehicleID); }, "3"},
          {[] { return Text(M().Vehicles.Slots[1].VehicleID); }, "0"},
          {[] { return Text(M().Vehicles.Slots[2].Health); }, "0"}}},
        {"SetNumCrates",
         [] { MatchSpec::SetNumCrates(4); },
         {{[] { return Text(M().Crates.Count); }, "4"}, {[] { return Text(M().Mines.Count); }, "0"}}},
        {"SetNumTeams",
         [] { MatchSpec::SetNumTeams(2); },
         {{[] { return Text(M().Teams.Count); }, "2"},
          {[] { return Text(M().Teams.Slots[1].Equip.Count); }, "51"},
          {[] { return Text(M().Teams.Slots[1].Equip.Slots[0].Name); }, "\"Bazooka\""},
          {[] { return Text(M().Teams.Slots[1].Equip.Slots[50].Name); }, "\"Nothing\""},
          {[] { return Text(M().Teams.Slots[1].Equip.Slots[51].Name); }, "\"blankkkkk equipname\""},
          {[] { return Text(M().Teams.Slots[2].Equip.Count); }, "0"}}},
        {"InitSchemeEquip",
         [] { MatchSpec::InitSchemeEquip(); },
         {{[] { return Text(M().Equip.Count); }, "51"},
          {[] { return Text(M().Equip.Slots[13].Name); }, "\"Electromagnet\""},
          {[] { return Text(M().Equip.Slots[13].CrateSpawn); }, "true"}}},
        {"SetStarScore",
         [] { MatchSpec::SetStarScore(1, 500); },
         {{[] { return Text(M().StarScores.Count); }, "3"},
          {[] { return Text(M().StarScores.Slots[1].RequiredScore); }, "500"},
          {[] { return Text(M().StarScores.Slots[0].RequiredScore); }, "0"}}},
        {"SetAllianceTeam",
         []
         {
             MatchSpec::SetNumAlliances(2);
             // Gives alliance 1 a list of two teams, entries 0 and 1.
             MatchSpec::SetAllianceTeamCount(1, 2);
             // Alliance 1, list entry 1, team 3. Entry 0 is inside the count but unwritten, so
             // validation leaves it at 0.
             MatchSpec::SetAllianceTeam(1, 1, 3);
             MatchSpec::SetAllianceTitle(1, XString("Blues"));
         },
         {{[] { return Text(M().Alliances.Count); }, "2"},
          {[] { return Text(M().Alliances.Slots[1].Teams.Count); }, "2"},
          {[] { return Text(M().Alliances.Slots[1].Teams.Slots[1]); }, "3"},
          {[] { return Text(M().Alliances.Slots[1].Teams.Slots[0]); }, "0"},
          {[] { return Text(M().Alliances.Slots[1].TitleLabel); }, "\"Blues\""},
          {[] { return Text(M().Alliances.Slots[0].TitleLabel); }, "\"blankkkkk alliance name\""}}},
        {"SetCraftedSlotEquip",
         []
         {
             // The count has to come first: the equip setter is bounded by it, so with a count of
             // 5 the usable slots are 0 to 4.
             MatchSpec::SetCraftedSlotCount(5);
             // The last slot in use. The slot stores a name, not the index: 37 reads back as
             // "BazookaPie".
             MatchSpec::SetCraftedSlotEquip(4, 37);
             MatchSpec::SetCraftedSlotAmmo(4, 2);
             // Slot 5 is inside the array of 78 but past the count of 5, so the write is dropped
             // and validation gives "Nothing".
             MatchSpec::SetCraftedSlotEquip(5, 37);
         },
         {{[] { return Text(M().CraftedSlots.Count); }, "5"},
          {[] { return Text(M().CraftedSlots.Slots[4].Name); }, "\"BazookaPie\""},
          {[] { return Text(M().CraftedSlots.Slots[4].Ammo); }, "2"},
          {[] { return Text(M().CraftedSlots.Slots[5].Name); }, "\"Nothing\""}}},
        {"SetTeamEquip",
         []
         {
             MatchSpec::SetNumTeams(1);
             // Team 0, equip entry 37, ammo 3, delay 2. Entry 36 must stay at ammo 0, which would
             // catch an index that is off by one.
             MatchSpec::SetTeamEquip(0, 37, 3, 2);
         },
         {{[] { return Text(M().Teams.Slots[0].Equip.Slots[37].Ammo); }, "3"},
          {[] { return Text(M().Teams.Slots[0].Equip.Slots[37].Delay); }, "2"},
          {[] { return Text(M().Teams.Slots[0].Equip.Slots[36].Ammo); }, "0"}}},
        {"SetTeamRewardSlots",
         []
         {
             MatchSpec::SetNumTeams(1);
             RewardSlots rewards;
             rewards.Set(2, "Rank1");
             // The whole set goes over at once, so the count reads 8 though one entry was filled.
             // The expectations run after this local object is gone, so the record must not depend
             // on it.
             MatchSpec::SetTeamRewardSlots(0, rewards);
         },
         {{[] { return Text(M().Teams.Slots[0].RewardSlots.Count); }, "8"},
          {[] { return Text(M().Teams.Slots[0].RewardSlots.Slots[2]); }, "\"Rank1\""},
          {[] { return Text(M().Teams.Slots[1].RewardSlots.Count); }, "0"}}},
    };
    for (const SetterCase& entry : cases)
    {
        // The reset inside Build drops the marks of the case before. After the first case
        // TurnTimeSecs holds 30, but it is unwritten in the second, so validation puts it back to
        // 45.
        MatchSpecTesting::Build(entry.edit);
        for (const Expect& expect : entry.after)
            EXPECT_EQ(expect.read(), expect.value) << entry.name;
    }
}

// Requests above the array size are cut down to it: 500 crates become 120, 17 creatures become 16
// and 100 crafted slots become 78.
TEST_F(MatchSpecTest, ACountSetterIsHeldToItsCapacity)
{
    MatchSpecTesting::Build(
        []
        {
            MatchSpec::SetNumCrates(500);
            // One above the limit of 16, the smallest value that shows the cut.
            MatchSpec::SetTeamSkurlCount(0, 17);
            MatchSpec::SetCraftedSlotCount(100);
        });
    // Read after validation, so the reduced count must also have been marked as written; otherwise
    // it would be back at its default.
    EXPECT_EQ(MatchSpec::GetNumCrates(), 120u);
    EXPECT_EQ(MatchSpec::GetTeamSkurlCount(0), 16u);
    EXPECT_EQ(M().CraftedSlots.Count, 78u);
}

TEST_F(MatchSpecTest, AWriteOutsideTheBracketIsTrackedToo)
{
    // SetUp has validated, which leaves ordinary fields marked as written. Without this reset the
    // check on HotSeatTimeSecs below would fail.
    MatchSpec::Reset();
    // No BeginEdit comes before this, yet the setter must still mark its field.
    MatchSpec::SetTurnTimeSecs(12);
    EXPECT_TRUE(MatchSpec::IsFieldWritten(&M().TurnTimeSecs));
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&M().HotSeatTimeSecs));
    // Keeps 12 because the field is marked; an unmarked one would get 45 here.
    MatchSpec::Validate();
    EXPECT_EQ(M().TurnTimeSecs, 12);
}
} // namespace

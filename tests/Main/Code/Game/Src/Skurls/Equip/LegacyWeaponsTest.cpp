// The weapon-group keys: a group's key on release picks its first usable item and steps on,
// wrapping; items without ammo, delayed or refused are skipped; a creature in a vehicle and
// "Weapon8" change nothing; the turn's start restores or picks the equipment; a choice from
// outside is taken only when the team may use it; the 412-byte block.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../Creature/InputKit.h"
#include "../Creature/SkurlTestKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/LegacyWeapons.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/TeamLogic.h"

using namespace SkurlTestKit;

namespace
{
// The cast gives the signed type that the creature's and the keys' getters return, so expectations
// compare like with like.
int32_t E(const char* name)
{
    return int32_t(GetEquipIndex(name));
}

// Team 0 of one creature, which plays; its ammo as each test gives it.
struct KeysRound
{
    // The members below are already built when this body runs, so the world, turn stats and
    // creature exist. It describes a match, cuts team 0 down to creature 0 and makes that creature
    // the current one, so the keys have exactly one creature to act on.
    KeysRound()
    {
        InputKit::RegisterActions();
        // The names count from 1 and the groups from 0: "Weapon4" works group 3, the one whose
        // entry 1 is the dynamite.
        for (const char* name : {"Weapon1", "Weapon2", "Weapon3", "Weapon4", "Weapon5", "Weapon6", "Weapon7", "Weapon8"})
            UserMan::RegisterAction(name, true, true);
        w.Frame();
        Describe(1);
        TeamLogic::TeamRecord& team = Team();
        team.count = 1;
        team.ids[0] = 0;
        team.alive[0] = 1;
        team.hasTurn[0] = 1;
        // With ammo and delay cleared, only what a test hands out is usable; stock left in the
        // record would let a key pick an item the test never gave.
        std::memset(team.ammo, 0, sizeof(team.ammo));
        std::memset(team.delay, 0, sizeof(team.delay));
        stats->SetCurrentTeam(0);
        stats->SetCurrentSkurl(0);
        stats->SetWeaponChangeAllowed(true); // as the turn's start leaves it
        creature->SetIsCurrent(true);
        keys = LegacyWeapons::Get();
    }
    // A test that loops over rows builds one round per row, so each must take its input actions
    // away before the next registers them again.
    ~KeysRound() { ClearInputActions(); }
    // A copy would clear the shared input actions a second time when it went, while the first
    // round was still using them.
    KeysRound(const KeysRound&) = delete;
    KeysRound& operator=(const KeysRound&) = delete;

    // Returns the live record, not a copy, so a test's change to ammo or delay counts from the
    // next key on.
    static TeamLogic::TeamRecord& Team() { return TeamLogic::Get()->GetBlockForTest().teams[0]; }
    // Adds to what the team has and clears nothing. One of each is enough for repeated picks,
    // since selecting an item does not spend it.
    void Give(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Team().ammo[E(name)] = 1;
    }
    // A key pressed and let go, one update; the creature then holds what it asked for.
    int32_t Release(const char* action)
    {
        // The whole press is sent before the single update, so one call makes at most one step
        // through a group.
        InputKit::Send(LegacyWeapons::kInputNode, 14, action, 1.0f);
        InputKit::Send(LegacyWeapons::kInputNode, 15, action, 0.0f);
        InputKit::Send(LegacyWeapons::kInputNode, 17, action, 0.0f);
        return Update();
    }
    // The keys only leave a request in the creature's block. No world frame runs here, so the
    // request is served by hand before the held item is read.
    int32_t Update()
    {
        keys->Update(0.0f);
        // With nothing requested the creature keeps what it holds, which is the result the rows
        // that change nothing look for.
        if (creature->GetSkurlBlock().equipRequested != 0)
            creature->ServeEquipRequest();
        return creature->GetCurrentEquip();
    }

    // Declared first because the members after it are attached through its harness; it is also
    // destroyed last, after their handles are gone.
    CreatureWorld w;
    HuxPtr<BaseTurnStats> stats = w.world.round.harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    HuxPtr<GadgetMan> gadgets = w.world.round.harness.Attach<GadgetMan>(CLSID_GadgetMan);
    HuxPtr<Skurl> creature = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    LegacyWeapons* keys = nullptr;
};
} // namespace

TEST(LegacyWeaponsTest, GetMakesOneOnTheTurnNodeWithItsGroups)
{
    KeysRound round;
    ASSERT_NE(round.keys, nullptr);
    EXPECT_EQ(LegacyWeapons::Get(), round.keys);
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(3, "LegacyWeapons", 0));
    // Group 7, the one for "Weapon8", is empty, which is why that key selects nothing.
    const int32_t lengths[] = {4, 6, 3, 6, 7, 4, 6, 0};
    for (int32_t group = 0; group < 8; ++group)
    {
        EXPECT_EQ(round.keys->GetGroupLength(group), lengths[group]) << group;
        // The place just past a group's last item holds 50, the end marker; for the empty group
        // that is already place 0.
        EXPECT_EQ(round.keys->GetEntry(group, lengths[group]), 50) << group;
    }
    EXPECT_EQ(round.keys->GetEntry(3, 1), E("Dynamite"));
    // Numbers outside the table give the end marker too: group 8, group -1, and place 5 of group
    // 0, which lies beyond its marker at place 4.
    EXPECT_EQ(round.keys->GetEntry(8, 0), 50);
    EXPECT_EQ(round.keys->GetEntry(-1, 0), 50);
    EXPECT_EQ(round.keys->GetEntry(0, 5), 50);
}

TEST(LegacyWeaponsTest, TheGroupKeysEdgeCases)
{
    struct Row
    {
        const char* name;
        std::function<void(KeysRound&)> setUp;
        // Runs in step with the list below: the loop counts releases and reads the held name at
        // the same index, so both need the same length.
        std::vector<const char*> releases;
        std::vector<const char*> held; // after each release
    };
    const Row rows[] = {
        {"a grenade in hand: the bazooka, then on, wrapping after the homing missile",
         [](KeysRound& r) {
             r.Give({"Bazooka", "Shotgun", "Uzi", "HomingMissile", "Grenade"});
             // The grenade is not one of the first group's four items, so the first release starts
             // at the bazooka instead of stepping on from the item in hand.
             r.creature->RequestEquipNow(E("Grenade"));
         },
         {"Weapon1", "Weapon1", "Weapon1", "Weapon1", "Weapon1"},
         {"Bazooka", "Shotgun", "Uzi", "HomingMissile", "Bazooka"}},
        {"no ammo and a delay are skipped",
         [](KeysRound& r) {
             // The uzi is left out on purpose. The group runs bazooka, shotgun, uzi, homing
             // missile, so with the shotgun delayed, one step from the bazooka has to pass over
             // two items.
             r.Give({"Bazooka", "Shotgun", "HomingMissile"});
             KeysRound::Team().delay[E("Shotgun")] = 2;
         },
         {"Weapon1", "Weapon1", "Weapon1"},
         {"Bazooka", "HomingMissile", "Bazooka"}},
        {"another group's key starts at its first usable item",
         [](KeysRound& r) { r.Give({"Bazooka", "Mine", "Dynamite"}); },
         {"Weapon1", "Weapon4", "Weapon4", "Weapon1"},
         {"Bazooka", "Mine", "Dynamite", "Bazooka"}},
        {"a group with nothing usable changes nothing", [](KeysRound& r) { r.Give({"Bazooka"}); },
         {"Weapon1", "Weapon3"}, {"Bazooka", "Bazooka"}},
        {"Weapon8 selects nothing", [](KeysRound& r) { r.Give({"Bazooka"}); }, {"Weapon1", "Weapon8"},
         {"Bazooka", "Bazooka"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new round for each row, so the group and place one row reached cannot shift where the
        // next one starts.
        KeysRound round;
        row.setUp(round);
        for (size_t i = 0; i < row.releases.size(); ++i)
            EXPECT_EQ(round.Release(row.releases[i]), E(row.held[i])) << i;
    }
}

// The keys act on the release, once per press.
TEST(LegacyWeaponsTest, AKeyActsOnItsReleaseOnly)
{
    KeysRound round;
    round.Give({"Bazooka", "Shotgun"});
    InputKit::Send(LegacyWeapons::kInputNode, 14, "Weapon1", 1.0f);
    EXPECT_EQ(round.Update(), 50);
    InputKit::Send(LegacyWeapons::kInputNode, 15, "Weapon1", 0.0f);
    InputKit::Send(LegacyWeapons::kInputNode, 17, "Weapon1", 0.0f);
    EXPECT_EQ(round.Update(), E("Bazooka"));
    // The shotgun is usable as well, so taking the same release twice would have stepped on to it.
    EXPECT_EQ(round.Update(), E("Bazooka")) << "the release is taken once";
}

TEST(LegacyWeaponsTest, TheTurnsStartRestoresOrPicksTheEquipment)
{
    struct Row
    {
        const char* name;
        const char* remembered;
        bool autoSelect;
        const char* held;
        int32_t group;
    };
    // The dynamite is entry 1 of group 3, so restoring it moves the remembered group there; the
    // other two rows end in group 0.
    const Row rows[] = {
        {"usable: restored, its group remembered", "Dynamite", true, "Dynamite", 3},
        {"unusable without auto-select: nothing", "Uzi", false, "Nothing", 0},
        {"unusable with auto-select: the first that picks itself", "Uzi", true, "Bazooka", 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KeysRound round;
        round.Give({"Bazooka", "Dynamite"});
        MatchSpec::BeginEdit();
        MatchSpec::SetMatchType(1); // every item picks itself
        MatchSpec::EndEdit();
        // As with the keys, this only leaves a request, which has to be served before the held
        // item can be checked.
        round.keys->SyncSelection(E(row.remembered), row.autoSelect);
        if (round.creature->GetSkurlBlock().equipRequested != 0)
            round.creature->ServeEquipRequest();
        EXPECT_EQ(round.creature->GetCurrentEquip(), E(row.held));
        EXPECT_EQ(round.keys->GetBlock().group, row.group);
        // The match description is shared and outlives the round, so the match type is put back
        // for the next row and the tests that follow.
        MatchSpec::BeginEdit();
        MatchSpec::SetMatchType(0);
        MatchSpec::EndEdit();
    }
}

TEST(LegacyWeaponsTest, AChoiceFromOutsideIsTakenOnlyWhenTheTeamMayUseIt)
{
    KeysRound round;
    round.Give({"Bazooka"});
    EXPECT_FALSE(round.keys->RequestOutsideChoice(E("Uzi"), "the peer"));
    EXPECT_FALSE(round.keys->RequestOutsideChoice(200, "the peer"));
    EXPECT_FALSE(round.keys->RequestOutsideChoice(-1, "the replay"));
    // The refusals, for an item without ammo and for numbers 200 and -1, must leave no request
    // behind that the creature would serve later.
    EXPECT_EQ(round.creature->GetSkurlBlock().equipRequested, 0);
    EXPECT_TRUE(round.keys->RequestOutsideChoice(E("Bazooka"), "the peer"));
    // The accepted choice is not served here, so it is looked for in the request and not in the
    // creature's hand.
    EXPECT_EQ(round.creature->GetSkurlBlock().requestedEquip, E("Bazooka"));
}

// Loaded places outside the groups read as the end marker: the next key press starts afresh.
TEST(LegacyWeaponsTest, TheBlockRoundTripsAndALoadedPlaceOutsideTheGroupsReadsNothing)
{
    KeysRound round;
    round.Give({"Bazooka", "Shotgun"});
    round.Release("Weapon1");
    const uint32_t size = round.keys->GetSnapshotSize(0);
    std::vector<uint8_t> bytes(size);
    ASSERT_EQ(round.keys->SaveSnapshot(bytes.data()), size);
    EXPECT_STREQ(round.keys->GetSnapshotFieldName(0), "LegacyWeapons");
    EXPECT_STREQ(round.keys->GetSnapshotFieldName(411), "LegacyWeapons");
    const std::string text(static_cast<const char*>(round.keys->DescribeSnapshot()));
    // Guards the two character reads below, the later of which is at index 9.
    ASSERT_GE(text.size(), 10u);
    EXPECT_EQ(text[0], ' ');
    EXPECT_EQ(text[9], ' ');
    const uint32_t checksum = round.keys->GetSnapshotChecksum();
    // One number past each end of the groups 0 to 7.
    for (int32_t bad : {9, -3})
    {
        // Each bad number goes into a fresh copy, so the saved bytes stay good for the reload at
        // the end.
        std::vector<uint8_t> changed = bytes;
        std::memcpy(changed.data() + offsetof(LegacyWeapons::Block, group), &bad, sizeof(bad));
        round.keys->LoadSnapshot(changed.data());
        EXPECT_EQ(round.keys->GetEntry(round.keys->GetBlock().group, round.keys->GetBlock().index), 50);
    }
    // Loading the good bytes over the last bad ones must bring back the same checksum, with the
    // handler still on its node.
    round.keys->LoadSnapshot(bytes.data());
    round.keys->PostSnapshotLoad();
    EXPECT_EQ(round.keys->GetSnapshotChecksum(), checksum);
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(3, "LegacyWeapons", 0));
}

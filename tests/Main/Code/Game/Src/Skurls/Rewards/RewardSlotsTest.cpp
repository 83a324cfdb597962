/*
 * Checks the eight reward slots a team wears: equipping and removing, the health bar look, the
 * trip through the save, and copying to the user's teams. RewardSlots holds names only, so the
 * reward service needs its catalogue before a test equips anything; locks, toggle groups and
 * health bar bits come from there. The last two tests follow a set of slots outwards, to the teams
 * and the catalogue's selected marks, and through the front-end cache to a save request. The team
 * list is a single shared object, so tests that use it empty it before and after.
 */
#include <gtest/gtest.h>

#include "RewardsTestKit.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "Skurls/Rewards/RewardSlots.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"

using namespace RewardsTestKit;

namespace
{
// H1 and H2 share a toggle group, Shut starts locked and Plain is not toggleable. Glow and Pulse
// carry different health bar bits, and R1 to R9 are one reward more than there are slots.
constexpr const char* kSlotsCatalogue =
    "RewardGroups = { Hats = { } } Rewards = { "
    "H1 = { Type = \"Hat\"; GUIName = \"a\"; IsToggleable = true; ToggleGroup = \"Hats\"; } "
    "H2 = { Type = \"Hat\"; GUIName = \"b\"; IsToggleable = true; ToggleGroup = \"Hats\"; } "
    "Shut = { Type = \"Hat\"; GUIName = \"c\"; Unlocked = false; IsToggleable = true; } "
    "Plain = { Type = \"Mouth\"; GUIName = \"d\"; } "
    "Glow = { Type = \"HealthBarEffect\"; GUIName = \"e\"; HealthBarAnimBit = 1; } "
    "Pulse = { Type = \"HealthBarBG\"; GUIName = \"f\"; HealthBarAnimBit = 4; } "
    "R1 = { Type = \"Eyes\"; GUIName = \"r\"; } R2 = { Type = \"Eyes\"; GUIName = \"r\"; } "
    "R3 = { Type = \"Eyes\"; GUIName = \"r\"; } R4 = { Type = \"Eyes\"; GUIName = \"r\"; } "
    "R5 = { Type = \"Eyes\"; GUIName = \"r\"; } R6 = { Type = \"Eyes\"; GUIName = \"r\"; } "
    "R7 = { Type = \"Eyes\"; GUIName = \"r\"; } R8 = { Type = \"Eyes\"; GUIName = \"r\"; } "
    "R9 = { Type = \"Eyes\"; GUIName = \"r\"; } }";

// Joins the slots with bars, empty ones included, so the position of a name shows: H1 alone in
// slot 0 gives \"H1|||||||\", with seven bars for eight slots.
std::string Text(const RewardSlots& slots)
{
    std::string text;
    for (uint32_t i = 0; i < RewardSlots::kSlotCount; ++i)
        text += std::string(i ? "|" : "") + static_cast<const char*>(slots.At(i));
    return text;
}

using RewardSlotsTest = RewardsTest;
} // namespace

TEST_F(RewardSlotsTest, EquipRemoveAndTheirCases)
{
    Catalogue(kSlotsCatalogue);
    struct Case
    {
        const char* what;
        const char* before;
        const char* action;
        const char* name;
        bool answer;
        const char* after;
    };
    // In \"before\", names fill the slots from 0 and missing ones stay empty. The search for a
    // place runs upward and takes the first slot that is free or already holds the reward, so
    // Plain in slot 1 is worn a second time in slot 0. Removing works from the top: of H1 in slots
    // 0 and 2, only slot 2 is emptied.
    const Case cases[] = {
        {"a hat of the group takes the other's place", "H1", "equip", "H2", true, "H2|||||||"},
        {"a locked reward", "H1", "equip", "Shut", false, "H1|||||||"},
        {"no reward of the name", "", "equip", "Nobody", false, "|||||||"},
        {"a reward already in slot 0", "H1", "equip", "H1", true, "H1|||||||"},
        {"slot 0 free, the reward in slot 1", "|Plain", "equip", "Plain", true, "Plain|Plain||||||"},
        {"remove frees the highest", "H1||H1", "remove", "H1", true, "H1|||||||"},
        {"a ninth reward finds no slot", "R1|R2|R3|R4|R5|R6|R7|R8", "equip", "R9", false, "R1|R2|R3|R4|R5|R6|R7|R8"},
        {"eight worn and one of them again", "R1|R2|R3|R4|R5|R6|R7|R8", "equip", "R8", true,
         "R1|R2|R3|R4|R5|R6|R7|R8"},
    };
    for (const Case& c : cases)
    {
        RewardSlots slots;
        std::string before = c.before;
        // Splits at the bars. \"|Plain\" has its first bar at 0, so slot 0 gets an empty name and
        // slot 1 gets Plain. The test on i lets an empty text run once.
        for (uint32_t i = 0; !before.empty() || i == 0; ++i)
        {
            const size_t bar = before.find('|');
            slots.Set(i, XString(before.substr(0, bar).c_str()));
            before = bar == std::string::npos ? "" : before.substr(bar + 1);
            if (bar == std::string::npos)
                break;
        }
        // Remove returns nothing, so its row expects this starting value.
        bool answer = true;
        if (std::string(c.action) == "equip")
            answer = slots.Equip(c.name);
        else
            slots.Remove(c.name);
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_EQ(Text(slots), c.after) << c.what;
    }
}

TEST_F(RewardSlotsTest, SetAndAtStoreAnyNameAndTreatHighSlotsAsTheLast)
{
    Catalogue(kSlotsCatalogue);
    RewardSlots slots;
    // Set does not check the name against the catalogue, and a slot number above 7 means slot 7:
    // 42 writes the slot that 1000 reads.
    slots.Set(42, XString("NoSuchReward"));
    EXPECT_EQ(slots.At(7), XString("NoSuchReward"));
    EXPECT_EQ(slots.At(1000), XString("NoSuchReward"));
    // A worn name without a catalogue entry adds nothing to the look, so no effect name is formed.
    EXPECT_TRUE(slots.GetEffectName(0).IsEmpty());
    EXPECT_EQ(slots.GetHealthBarEffect(), 0u);
    EXPECT_EQ(slots.GetHealthBarBackground(), 0u);
}

TEST_F(RewardSlotsTest, TheHealthBarLookComesFromTheWornRewards)
{
    Catalogue(kSlotsCatalogue);
    RewardSlots slots;
    ASSERT_TRUE(slots.Equip("Glow"));
    ASSERT_TRUE(slots.Equip("Pulse"));
    // The bits of the worn rewards are combined, 1 and 4 giving 5, and the team number in the name
    // is one above the argument: 2 gives Team3.
    EXPECT_EQ(slots.GetEffectName(2), XString("RewardEffect5Team3"));
    EXPECT_EQ(slots.GetEffectName(0), XString("RewardEffect5Team1"));
    // Nothing in the catalogue fills the two ids.
    EXPECT_EQ(slots.GetHealthBarEffect(), 0u);
    EXPECT_EQ(slots.GetHealthBarBackground(), 0u);
}

TEST_F(RewardSlotsTest, SelectionsGoToTheSaveAndComeBackForToggleableRewardsOnly)
{
    RewardsMan& rewards = Catalogue(kSlotsCatalogue);
    RewardSlots slots;
    ASSERT_TRUE(slots.Equip("H1"));
    ASSERT_TRUE(slots.Equip("Plain"));
    ASSERT_EQ(slots.SaveSelected(kGamerCode), S_OK);
    EXPECT_EQ(StoredFlag("H1_selected"), "true");
    EXPECT_EQ(StoredFlag("Plain_selected"), "true");
    // A reward that is not worn is written as false, which clears a choice saved earlier.
    EXPECT_EQ(StoredFlag("H2_selected"), "false");
    // Both rewards are marked unlocked, so that being toggleable is the only difference left to
    // explain why Plain does not come back.
    SaveData::SetRewardUnlocked(kGamerCode, "H1", true);
    SaveData::SetRewardUnlocked(kGamerCode, "Plain", true);
    RewardSlots loaded;
    // Loading replaces the whole set; a name left in slot 3 must not survive it.
    loaded.Set(3, XString("Stale"));
    EXPECT_EQ(loaded.LoadFromSave(kGamerCode), S_OK);
    // Plain is not toggleable: never worn from the save.
    EXPECT_EQ(Text(loaded), "H1|||||||");
    // There is no save data under this code, and the load reports that as a failure.
    EXPECT_EQ(loaded.LoadFromSave(kGamerCode + 7), E_FAIL);
    (void)rewards;
}

TEST_F(RewardSlotsTest, ApplyingTheSlotsDressesEveryTeamOfThePrimaryUser)
{
    RewardsMan& rewards = Catalogue(kSlotsCatalogue);
    UserTeamMan* teams = UserTeamMan::GetInstance();
    teams->RemoveUserTeams(0);
    UserTeam team;
    team.SetTeamName("Reds");
    // Two slots are filled, so the check can tell replacing the set from merely writing slot 0: R1
    // in slot 1 has to go as well.
    team.GetRewards().Set(0, XString("H2"));
    team.GetRewards().Set(1, XString("R1"));
    teams->AddTeam(team);
    UserTeam other;
    other.SetTeamName("Blues");
    teams->AddTeam(other);
    RewardSlots edited;
    ASSERT_TRUE(edited.Equip("H1"));
    edited.ApplyToUserTeams(false);
    EXPECT_EQ(Text(teams->GetTeam(0)->GetRewards()), "H1|||||||");
    EXPECT_EQ(Text(teams->GetTeam(1)->GetRewards()), "H1|||||||");
    // The catalogue's selected marks follow the applied slots, so H2, which the first team wore
    // until now, ends unselected.
    EXPECT_TRUE(rewards.GetReward(uint32_t(rewards.FindReward("H1")))->m_bSelected);
    EXPECT_FALSE(rewards.GetReward(uint32_t(rewards.FindReward("H2")))->m_bSelected);
    teams->RemoveUserTeams(0);
}

// The front-end cache's reward commit passes its save flag through to the team list's save:
// a save is asked for only when the commit says so.
TEST_F(RewardSlotsTest, TheCachesCommitAsksForASaveOnlyWithItsSaveFlag)
{
    Catalogue(kSlotsCatalogue);
    UserTeamMan* teams = UserTeamMan::GetInstance();
    teams->RemoveUserTeams(0);
    teams->AddTeam(UserTeam());
    // The classes must be registered before one can be made by its id.
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&CLSID_NUI_Cache);
    // The new object arrives as a bare interface pointer. A failed creation or another class ends
    // as null here, and the check below stops the test before the pointer is used.
    HuxPtr<NUI_Cache> cache(made != nullptr ? dynamic_cast<NUI_Cache*>(static_cast<IXSerializable*>(made)) : nullptr);
    ASSERT_TRUE(cache);
    ASSERT_TRUE(cache->EquippedRewards.Equip("H1"));
    SaveRequestCounter saveRequests;
    // The later checks compare with this count, so requests made before this point do not matter.
    const uint32_t before = saveRequests.Count();
    cache->CommitRewardSlots(false);
    EXPECT_EQ(Text(teams->GetTeam(0)->GetRewards()), "H1|||||||");
    EXPECT_EQ(saveRequests.Count(), before) << "the teams go out with the next save";
    // Committing empty slots undresses the team, which shows that the second commit reached it as
    // well as asking for one save.
    cache->EquippedRewards.Clear();
    cache->CommitRewardSlots(true);
    EXPECT_EQ(Text(teams->GetTeam(0)->GetRewards()), "|||||||");
    EXPECT_EQ(saveRequests.Count(), before + 1);
    cache->ApplyOptions(true);
    EXPECT_EQ(saveRequests.Count(), before + 1) << "the options save the teams without a request";
    cache->EditedTeam = *teams->GetTeam(0);
    cache->SaveEditedTeam();
    EXPECT_EQ(saveRequests.Count(), before + 2) << "an edited team asks for its save";
    cache.Reset();
    teams->RemoveUserTeams(0);
}

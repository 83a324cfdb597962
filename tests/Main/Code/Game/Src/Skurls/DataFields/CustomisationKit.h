// What the customisation and reward group field tests share: the reward tests' signed-in
// primary user with save data and a catalogue of the test's own, the front-end cache, and the
// user's team "Reds" selected for editing, all made anew for each test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Rewards/RewardsTestKit.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeam.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/DataBinding/cNDS_Store.h"

namespace CustomisationKit
{
// Two hats (one locked) of the toggle group "Hats", a seen gravestone, a victory dance, a rank
// badge, a health-bar background and effect and an XP reward; nothing else in the other groups.
constexpr const char* kCatalogue =
    "RewardGroups = { Hats = { } } "
    "Rewards = { "
    "Cap = { Type = \"Hat\"; GUIName = \"Gui.Cap\"; Asset = \"Hats/Cap\"; FrontendAsset = \"Reward_Cap\"; "
    "IsToggleable = true; ToggleGroup = \"Hats\"; } "
    "Lid = { Type = \"Hat\"; GUIName = \"Gui.Lid\"; Asset = \"Hats/Lid\"; Unlocked = false; } "
    "Stone = { Type = \"Gravestone\"; GUIName = \"Gui.Stone\"; Asset = \"Stones/Stone\"; SeenInFrontEnd = true; } "
    "Jig = { Type = \"VictoryDance\"; GUIName = \"Gui.Jig\"; Asset = \"Dances/Jig\"; FrontendAsset = \"Dance_Jig\"; } "
    "Rank1 = { Type = \"Ranked\"; GUIName = \"Gui.Rank1\"; IsToggleable = true; } "
    "Frame = { Type = \"HealthBarBG\"; GUIName = \"Gui.Frame\"; IsToggleable = true; } "
    "Glow = { Type = \"HealthBarEffect\"; GUIName = \"Gui.Glow\"; HealthBarAnimBit = 2; } "
    "Bonus = { Type = \"XP\"; GUIName = \"Gui.Bonus\"; } "
    "}";

class Customisation : public RewardsTestKit::RewardsTest
{
protected:
    void SetUp() override
    {
        RewardsTest::SetUp();
        // The save defaults give every gamer a team list for the teams to be written into.
        HuxScript::Datum* mainData = SaveData::FindMainData(RewardsTestKit::kGamerCode);
        ASSERT_NE(mainData, nullptr);
        mainData->AddChild("UserTeamList", "");
        Catalogue(kCatalogue);
        cache = MakeCache();
        ASSERT_TRUE(cache);
        UserTeamMan* teams = UserTeamMan::GetInstance();
        teams->RemoveUserTeams(0);
        UserTeam team;
        team.SetTeamName("Reds");
        ASSERT_TRUE(teams->AddTeam(team));
        teams->SelectTeam(0, "Reds");
        cache->EditedTeam = team;
    }
    void TearDown() override
    {
        UserTeamMan::GetInstance()->RemoveUserTeams(0);
        cache.Reset();
        RewardsTest::TearDown();
    }

    RewardsMan& Rewards() { return *tallies.rewards; }
    // The reward's own XID.
    uint32_t Id(const char* name) { return Rewards().GetRewardId(Rewards().FindReward(name)); }
    static uint32_t GroupId(uint32_t group)
    {
        return uint32_t(g_XIDTypeNumbers.GAME_REWARD_TYPE) << 16 | (group + 1);
    }
    static cNDS_FieldRequest Asked(uint32_t context, bool set = false)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = set;
        return request;
    }
    static UserTeam& Team() { return *UserTeamMan::GetInstance()->GetSelectedTeamForEdit(0); }

    // A table field's answer and rows.
    struct Listed
    {
        uint32_t answer = 0;
        std::vector<uint32_t> rows;
    };
    static Listed List(cNDS_FieldCallback field)
    {
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        Listed listed;
        listed.answer = field(&request);
        if (auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped()))
            for (int32_t i = 0; i < ids->GetRowCount(); ++i)
                listed.rows.push_back(ids->GetValues()[i]);
        return listed;
    }

    HuxPtr<NUI_Cache> cache;
};
} // namespace CustomisationKit

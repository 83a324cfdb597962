// The reward tests' kit: the tallies' signed-in primary user with save data, the reward service
// made by class id and given a catalogue from datum text, and game variables of the test's own.
#pragma once

#include <string>

#include "TallyTestKit.h"
#include "Skurls/App/GameVars.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "Skurls/Rewards/RewardsMan.h"

namespace RewardsTestKit
{
using TallyTestKit::kGamerCode;

// Two hats of the group "Hats" and a mouth, with a second group and an XP reward.
constexpr const char* kCatalogue =
    "RewardGroups = { Hats = { GUIName = \"Hats\"; } Masks = { } } "
    "Rewards = { "
    "H1 = { Type = \"Hat\"; GUIName = \"Hat one\"; IsToggleable = true; ToggleGroup = \"Hats\"; } "
    "H2 = { Type = \"Hat\"; GUIName = \"Hat two\"; Unlocked = false; IsToggleable = true; ToggleGroup = \"Hats\"; } "
    "M1 = { Type = \"Mouth\"; GUIName = \"Mouth\"; GUINameIOS = \"Mouth (phone)\"; Asset = \"Grin\"; } "
    "}";

class RewardsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reward ids carry the registered type numbers.
        XID_TypeIDSystem::GetInstance();
        CriteriaTestKit::GiveSaveData(kGamerCode);
        tallies.Heard();
    }
    void TearDown() override { GameVars::Set(nullptr); }

    RewardsMan& Catalogue(const std::string& text)
    {
        HuxPtr<HuxScript::Datum> file = CriteriaTestKit::Definition("Rewards = { " + text + " }");
        tallies.rewards->Clear();
        tallies.rewards->ReadCatalogue(file.Get());
        return *tallies.rewards;
    }
    static void Variables(const std::string& text)
    {
        HuxPtr<HuxScript::Datum> root = CriteriaTestKit::Definition("GameOptions = { " + text + " }");
        GameVars::Set(root.Get());
    }
    // The "Rewards" section's value under the key; "-" when missing.
    static std::string StoredFlag(const char* key)
    {
        HuxPtr<HuxScript::Datum> section = SaveData::FindMainDataEntry(kGamerCode, "Rewards");
        const HuxScript::Datum* flag = section ? section->FindNext(key, nullptr) : nullptr;
        return flag != nullptr ? flag->GetValueText() : "-";
    }

    CriteriaTestKit::SaveDataScope saveData;
    TallyTestKit::Tallies tallies;
};
} // namespace RewardsTestKit

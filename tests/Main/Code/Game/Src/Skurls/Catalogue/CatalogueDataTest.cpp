// The shipped cosmetic and mission manifests, read as the boot reads them: every key there, the
// items a team screen needs (an empty attachment, rewards that name shipped rewards of their
// kind, the default gravestone) and missions of every type with ordered medal times in a
// shipped theme.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "OnScopeEnd.h"
#include "Skurls/App/GameLanguage.h"
#include "Skurls/App/GameSettings.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Catalogue/RecordKeys.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/Resources/cRM_System.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{
class CatalogueDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mount.vfs->SetMount("bootScripts", (SchemeTestKit::BundleScripts() + "/").c_str(), nullptr);
        groups->CreateControllers();
        for (const char* file : {"Campaigns_PC.txt", "Speech.txt", "Themes.txt", "SkurlAttachments.txt",
                                 "GraveStones.txt", "VictoryDances.txt", "FanFares.txt"})
            groups->LoadManifest("bootScripts:/Scripts/", file);
    }
    void TearDown() override
    {
        rewards.Reset();
        groups.Reset();
    }
    // The reward a reward item names, of the reward type its kind is offered as.
    void ExpectReward(const char* id, bool isReward, const char* rewardId, uint32_t kind) const
    {
        SCOPED_TRACE(id);
        if (!isReward)
            return;
        ASSERT_NE(rewardId, nullptr);
        const int32_t index = rewards->FindReward(rewardId);
        ASSERT_GE(index, 0) << rewardId;
        EXPECT_EQ(rewards->GetRewardType(index), kind) << rewardId;
    }

    // The flat index of every reward of the catalogue, group by group.
    std::vector<int32_t> RewardIndices() const
    {
        std::vector<int32_t> indices;
        for (uint32_t type = 0; type < RewardsMan::kTypeCount; ++type)
        {
            std::vector<uint32_t> ids;
            rewards->ListTypeRewards(&ids, type);
            for (uint32_t id : ids)
                indices.push_back(int32_t(id & 0xFFFFu));
        }
        return indices;
    }

    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    HuxPtr<ResourceGroupMan> groups{new ResourceGroupMan};
    // Reads the shipped reward catalogue as it is made.
    HuxPtr<RewardsMan> rewards{new RewardsMan};
};

TEST_F(CatalogueDataTest, TheCosmeticsAreWholeAndTheirRewardsShip)
{
    EXPECT_EQ(SchemeTestKit::Reports(), "") << "no key is missing";
    const RGSkurlAttachment& items = *ResourceGroupMan::GetSkurlAttachments();
    uint32_t empty = 0;
    uint32_t rewarded = 0;
    uint32_t shown = 0;
    for (uint32_t i = 0; i < items.GetCount(); ++i)
    {
        const SkurlAttachmentsStructDEF& item = items.GetRecord(i);
        empty += RecordKeys::IsEmpty(item.Resource) ? 1u : 0u;
        rewarded += item.IsReward ? 1u : 0u;
        shown += IsPlatformCodeShown(item.Platform) ? 1u : 0u;
        EXPECT_FALSE(RecordKeys::IsEmpty(item.Locator)) << item.Id;
        const uint32_t kind = item.CoversHead ? RewardsMan::kHat : item.CoversEyes ? RewardsMan::kEyes : RewardsMan::kMouth;
        ExpectReward(item.Id, item.IsReward, item.RewardID, kind);
    }
    EXPECT_GE(empty, 1u) << "an item that wears nothing";
    EXPECT_GE(rewarded, 1u);
    EXPECT_LT(shown, items.GetCount()) << "one item for another platform";

    const RGGraveStone& stones = *ResourceGroupMan::GetGraveStones();
    XString name;
    stones.GetDefaultName(&name);
    EXPECT_EQ(name, XString("Gravestone"));
    for (uint32_t i = 0; i < stones.GetCount(); ++i)
    {
        const GravestonesStructDEF& stone = stones.GetRecord(i);
        EXPECT_FALSE(RecordKeys::IsEmpty(stone.Resource)) << stone.Id;
        ExpectReward(stone.Id, stone.IsReward, stone.RewardID, RewardsMan::kGravestone);
    }
    const RGVictoryDance& dances = *ResourceGroupMan::GetVictoryDances();
    for (uint32_t i = 0; i < dances.GetCount(); ++i)
        ExpectReward(dances.GetRecord(i).Id, dances.GetRecord(i).IsReward, dances.GetRecord(i).RewardID,
                     RewardsMan::kVictoryDance);
    const RGFanfare& tunes = *ResourceGroupMan::GetFanfares();
    for (uint32_t i = 0; i < tunes.GetCount(); ++i)
    {
        EXPECT_FALSE(RecordKeys::IsEmpty(tunes.GetRecord(i).SoundName)) << tunes.GetRecord(i).Id;
        ExpectReward(tunes.GetRecord(i).Id, tunes.GetRecord(i).IsReward, tunes.GetRecord(i).RewardID,
                     RewardsMan::kFanfare);
    }
    const RGSpeech& banks = *ResourceGroupMan::GetSpeeches();
    for (uint32_t i = 0; i < banks.GetCount(); ++i)
        ExpectReward(banks.GetRecord(i).Id, banks.GetRecord(i).IsReward, banks.GetRecord(i).RewardID,
                     RewardsMan::kSpeechBank);
    for (uint32_t count : {dances.GetCount(), tunes.GetCount(), banks.GetCount()})
        EXPECT_GE(count, 2u) << "an ordinary item and a reward of each kind";
}

TEST_F(CatalogueDataTest, TheMissionsOfEveryTypeHaveMedalTimesAndATheme)
{
    EXPECT_EQ(SchemeTestKit::Reports(), "");
    const RGCampaign& missions = *ResourceGroupMan::GetCampaigns();
    for (uint32_t type = CampaignMission_Training; type <= CampaignMission_Bonus; ++type)
        EXPECT_GE(missions.CountMissionsOfType(type), 1u) << type;
    for (uint32_t i = 0; i < missions.GetCount(); ++i)
    {
        const CampaignStruct& mission = missions.GetRecord(i);
        SCOPED_TRACE(mission.Id);
        EXPECT_NE(mission.Index, 0xFFFFFFFFu);
        EXPECT_GT(mission.Gold, 0);
        EXPECT_LT(mission.Gold, mission.Silver);
        EXPECT_LT(mission.Silver, mission.Bronze);
        uint32_t theme = 0;
        EXPECT_EQ(groups->FindEntry(RGM_Theme, mission.Theme, &theme), S_OK);
    }
}
// A look reward is worn by the key its equipping writes into the team: the id of the item that
// the catalogue of its kind offers for that reward. A key of another form is found by no
// catalogue, and the look would never be worn in a match.
TEST_F(CatalogueDataTest, EveryLookRewardsAssetIsItsItemInTheCatalogueOfItsKind)
{
    // The reward whose item of the catalogue has the id; null when none is a reward's.
    const auto rewardOf = [](uint32_t type, const char* id) -> const char*
    {
        const auto of = [id](const auto* catalogue) -> const char*
        {
            const auto* item = catalogue->FindRecord(id);
            return item != nullptr && item->IsReward ? item->RewardID : nullptr;
        };
        switch (type)
        {
        case RewardsMan::kGravestone: return of(ResourceGroupMan::GetGraveStones());
        case RewardsMan::kVictoryDance: return of(ResourceGroupMan::GetVictoryDances());
        case RewardsMan::kFanfare: return of(ResourceGroupMan::GetFanfares());
        case RewardsMan::kSpeechBank: return of(ResourceGroupMan::GetSpeeches());
        default: return of(ResourceGroupMan::GetSkurlAttachments()); // hats, mouths and eyes
        }
    };
    uint32_t looks = 0;
    for (const int32_t i : RewardIndices())
    {
        const uint32_t type = rewards->GetRewardType(i);
        if (type > RewardsMan::kSpeechBank)
            continue;
        ++looks;
        const XString name = rewards->GetRewardName(i);
        const XString asset = rewards->GetRewardAsset(i);
        SCOPED_TRACE(static_cast<const char*>(name));
        const char* owner = rewardOf(type, asset);
        ASSERT_NE(owner, nullptr) << "no reward item " << static_cast<const char*>(asset) << " of type " << type;
        EXPECT_STREQ(owner, static_cast<const char*>(name));
    }
    EXPECT_GE(looks, 7u) << "a reward of each of the seven looks";
}

// The menus find what a reward shows by the UI resources' names, which are file names: a
// front-end name with a folder is found by nothing. A picture's extension picks the texture
// resources; a mouth or eyes is its item's front-end model (found as "<name>.xDesc"); a dance is
// the animation of its dance item, played on the menu creature.
TEST_F(CatalogueDataTest, EveryRewardsFrontEndNameIsAResourceNameOfWhatItShows)
{
    uint32_t shown = 0;
    for (const int32_t i : RewardIndices())
    {
        const std::string name = static_cast<const char*>(rewards->GetRewardFrontendAsset(i));
        const XString asset = rewards->GetRewardAsset(i);
        SCOPED_TRACE(static_cast<const char*>(rewards->GetRewardName(i)));
        if (name.empty())
            continue;
        ++shown;
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << name;
        switch (rewards->GetRewardType(i))
        {
        case RewardsMan::kMouth:
        case RewardsMan::kEyes:
        {
            const auto* item = ResourceGroupMan::GetSkurlAttachments()->FindRecord(asset);
            ASSERT_NE(item, nullptr);
            EXPECT_STREQ(name.c_str(), item->FEResource);
            EXPECT_EQ(cRM_System::TypeFromExtension((name + ".xDesc").c_str()), uint32_t(cRM_System::kType_Scene));
            break;
        }
        case RewardsMan::kVictoryDance:
        {
            const auto* item = ResourceGroupMan::GetVictoryDances()->FindRecord(asset);
            ASSERT_NE(item, nullptr);
            EXPECT_STREQ(name.c_str(), item->AnimName);
            break;
        }
        default:
            EXPECT_TRUE(rewards->IsImageAsset(i));
            EXPECT_EQ(cRM_System::TypeFromExtension(name.c_str()), uint32_t(cRM_System::kType_Texture)) << name;
            break;
        }
    }
    EXPECT_GE(shown, 10u);
}

// What a shipped mission names elsewhere is shipped too: the lock its win opens among the
// progress locks' objectives, its goals among the milestones and its hat among the attachments.
TEST_F(CatalogueDataTest, WhatTheMissionsNameIsShipped)
{
    groups->LoadManifest("bootScripts:/Scripts/", "ProgressLocks.txt");
    std::set<std::string> locks;
    for (uint32_t i = 0; i < groups->GetEntryCount(RGM_ProgressLocks); ++i)
    {
        const HuxScript::Datum* entry = groups->GetEntryDatum(RGM_ProgressLocks, i);
        int32_t at = -1;
        while (const HuxScript::Datum* objective = entry->FindNext("Objective", &at))
        {
            const char* name = nullptr;
            if (const HuxScript::Datum* key = objective->Find("Name"); key != nullptr)
                name = key->GetValueText();
            if (name != nullptr)
                locks.insert(name);
        }
    }
    const HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load("scripts:/Scripts/Milestones.txt");
    ASSERT_TRUE(file);
    const HuxScript::Datum* list = file->Find("Milestones");
    ASSERT_NE(list, nullptr);
    std::set<std::string> milestones;
    for (uint32_t i = 0; i < list->GetChildCount(); ++i)
        milestones.insert(list->GetChild(i)->GetNameText());
    EXPECT_EQ(SchemeTestKit::Reports(), "");

    const RGCampaign& missions = *ResourceGroupMan::GetCampaigns();
    for (uint32_t i = 0; i < missions.GetCount(); ++i)
    {
        const CampaignStruct& mission = missions.GetRecord(i);
        SCOPED_TRACE(mission.Id);
        if (!RecordKeys::IsEmpty(mission.Unlocks))
        {
            EXPECT_EQ(locks.count(mission.Unlocks), 1u) << mission.Unlocks;
        }
        for (const char* goal : {mission.Goal, mission.SubGoal1, mission.SubGoal2, mission.SubGoal3})
        {
            if (!RecordKeys::IsEmpty(goal))
            {
                EXPECT_EQ(milestones.count(goal), 1u) << goal;
            }
        }
        if (!RecordKeys::IsEmpty(mission.Hat))
        {
            EXPECT_NE(ResourceGroupMan::GetSkurlAttachments()->FindRecord(mission.Hat), nullptr) << mission.Hat;
        }
    }
}

// The names of the land prefabs the world resource list gives ("[PREFAB] index kind theme "name"
// "file"" lines of the land kind), which the level generator looks a fort's prefab up among.
std::set<std::string> ShippedLandPrefabs()
{
    std::ifstream list(std::string(HUX_BUNDLE_SOURCE_DIR) + "/uidata/system/reslist.txt");
    EXPECT_TRUE(list.is_open());
    std::set<std::string> names;
    std::string line;
    while (std::getline(list, line))
    {
        std::istringstream fields(line);
        std::string tag, index, name;
        uint32_t kind = 0;
        if (fields >> tag >> index >> kind && tag == "[PREFAB]" && kind == g_XIDTypeNumbers.RM_TYPE_PREFAB_LAND)
        {
            const size_t open = line.find('"');
            const size_t close = line.find('"', open + 1);
            if (open != std::string::npos && close != std::string::npos)
                names.insert(line.substr(open + 1, close - open - 1));
        }
    }
    return names;
}

// The fort file the boot reads, from its own path: the forts this platform is offered, each a
// land prefab the level generator finds, with its texts and picture, and nothing reported.
TEST_F(CatalogueDataTest, TheShippedFortsArePrefabsTheLevelGeneratorFinds)
{
    XID_TypeIDSystem::Shutdown();
    ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
    const std::set<std::string> land = ShippedLandPrefabs();
    ASSERT_FALSE(land.empty());
    HuxScript::ClearErrors();
    HuxPtr<FortsMan> forts(new FortsMan);
    forts->Load();
    EXPECT_EQ(SchemeTestKit::Reports(), "");
    ASSERT_GE(forts->GetFortCount(), 2u);
    for (uint32_t index = 0; index < forts->GetFortCount(); ++index)
    {
        const FortData* fort = forts->GetFortByXid(FortsMan::FortXid(index));
        ASSERT_NE(fort, nullptr) << index;
        SCOPED_TRACE(static_cast<const char*>(fort->GetName()));
        EXPECT_EQ(forts->FindFortByName(fort->GetName()), index);
        EXPECT_EQ(land.count(static_cast<const char*>(fort->GetPrefab())), 1u) << fort->GetPrefab();
        EXPECT_FALSE(fort->GetDisplayName().IsEmpty());
        EXPECT_FALSE(fort->GetPreviewImage().IsEmpty());
    }
    forts.Reset();
    XID_TypeIDSystem::Shutdown();
}

// Each text id the shipped catalogue names, with where it is named: every fort of the fort file
// (those of other platforms too, the table being one for all), the fort extras' keys, the names
// and descriptions of the five cosmetic kinds, the missions' titles and briefings and the names
// of the milestones their goals name.
struct NamedText
{
    NamedText(std::string where, const char* id) : where(std::move(where)), id(id != nullptr ? id : "") {}
    std::string where;
    std::string id;
};
std::vector<NamedText> CatalogueTextIds()
{
    std::vector<NamedText> ids;
    // The forts are numbered without gaps, as the fort service reads them.
    const HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load("scripts:/Scripts/Forts.txt");
    EXPECT_TRUE(file);
    for (uint32_t number = 1; file; ++number)
    {
        const std::string name = "Fort" + std::to_string(number);
        const HuxScript::Datum* fort = file->FindNext(name.c_str(), nullptr);
        if (fort == nullptr)
            break;
        const HuxScript::Datum* text = fort->Find("Name");
        ids.emplace_back("fort " + name, text != nullptr ? text->GetValueText() : nullptr);
    }
    for (uint32_t type = 0; type < FortsMan::kExtraTypeCount; ++type)
        ids.emplace_back("fort extra " + std::to_string(type), FortsMan::GetFortExtraTypeTextID(type));
    const auto add = [&ids](const char* kind, const auto& group) {
        for (uint32_t i = 0; i < group.GetCount(); ++i)
        {
            const std::string where = std::string(kind) + " " + group.GetRecord(i).Id;
            ids.emplace_back(where + " name", group.GetRecord(i).Name);
            ids.emplace_back(where + " description", group.GetRecord(i).Desc);
        }
    };
    add("attachment", *ResourceGroupMan::GetSkurlAttachments());
    add("gravestone", *ResourceGroupMan::GetGraveStones());
    add("victory dance", *ResourceGroupMan::GetVictoryDances());
    add("fanfare", *ResourceGroupMan::GetFanfares());
    add("speech bank", *ResourceGroupMan::GetSpeeches());
    // A mission screen shows a goal as the name of the milestone the goal names.
    const HuxPtr<HuxScript::Datum> milestones = HuxScript::Datum::Load("scripts:/Scripts/Milestones.txt");
    EXPECT_TRUE(milestones);
    const RGCampaign& missions = *ResourceGroupMan::GetCampaigns();
    for (uint32_t i = 0; i < missions.GetCount(); ++i)
    {
        const CampaignStruct& mission = missions.GetRecord(i);
        const std::string where = std::string("mission ") + mission.Id;
        ids.emplace_back(where + " title", mission.Title);
        ids.emplace_back(where + " briefing", mission.Briefing);
        for (const char* goal : {mission.Goal, mission.SubGoal1, mission.SubGoal2, mission.SubGoal3})
        {
            if (RecordKeys::IsEmpty(goal) || !milestones)
                continue;
            const HuxScript::Datum* name = milestones->Find(("Milestones." + std::string(goal) + ".GUIName").c_str());
            ids.emplace_back(where + " goal " + goal, name != nullptr ? name->GetValueText() : nullptr);
        }
    }
    return ids;
}

// A screen showing a catalogue entry shows words, not its id: each id above has a text in both
// English tables the game picks (the US region's and the others').
TEST_F(CatalogueDataTest, EveryTextIdTheCatalogueNamesIsInTheEnglishTables)
{
    const std::vector<NamedText> ids = CatalogueTextIds();
    EXPECT_EQ(SchemeTestKit::Reports(), "");
    ASSERT_GE(ids.size(), 40u);
    mount.vfs->SetMount("bootData", (std::string(HUX_BUNDLE_SOURCE_DIR) + "/DataIOS/").c_str(), nullptr);
    const OnScopeEnd unload([] { Gui::ResetLanguages(); });
    for (uint32_t region : {kLocaleRegion_Europe, kLocaleRegion_US})
    {
        const std::string table = GetLanguageTableName(kLanguage_English, region);
        SCOPED_TRACE(table);
        Gui::ResetLanguages();
        Gui::LoadLanguage(("bootData:/Language/" + table + "64.bin").c_str());
        ASSERT_TRUE(Gui::IsLanguageLoaded());
        for (const NamedText& text : ids)
        {
            ASSERT_FALSE(text.id.empty()) << text.where << " names no text";
            EXPECT_TRUE(Gui::HasTranslation(text.id.c_str())) << text.where << ": " << text.id;
        }
    }
}
} // namespace

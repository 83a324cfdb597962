// The shipped data-binding database against the field callbacks: each field's entry says how the
// binding applies what its callback hands back (a text, a value, a table of rows, a custom count),
// and every file of callbacks that the database describes has an entry for each field it registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <json/reader.h>
#include <json/value.h>

#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "Skurls/DataFields/CraftingFields.h"
#include "Skurls/DataFields/CraftingIngredientFields.h"
#include "Skurls/DataFields/CustomisationFields.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/DebugFields.h"
#include "Skurls/DataFields/GameInfoFields.h"
#include "Skurls/DataFields/IgnorePlayerFields.h"
#include "Skurls/DataFields/LandscapeSettingsFields.h"
#include "Skurls/DataFields/LeaderboardRowFields.h"
#include "Skurls/DataFields/LeaderboardSelectFields.h"
#include "Skurls/DataFields/LobbyMemberFields.h"
#include "Skurls/DataFields/LocalMatchFields.h"
#include "Skurls/DataFields/LocalPlayerFields.h"
#include "Skurls/DataFields/MatchRivalFields.h"
#include "Skurls/DataFields/MatchTeamFields.h"
#include "Skurls/DataFields/MatchmakingFields.h"
#include "Skurls/DataFields/MissionResultsFields.h"
#include "Skurls/DataFields/NewsFields.h"
#include "Skurls/DataFields/OptionsFields.h"
#include "Skurls/DataFields/PauseMenuFields.h"
#include "Skurls/DataFields/PlaceholderFields.h"
#include "Skurls/DataFields/PlayerInfoFields.h"
#include "Skurls/DataFields/RankingFields.h"
#include "Skurls/DataFields/ReservedStubFields.h"
#include "Skurls/DataFields/RewardGroupFields.h"
#include "Skurls/DataFields/SchemeEditorFields.h"
#include "Skurls/DataFields/SettingsFields.h"
#include "Skurls/DataFields/StatisticsFields.h"
#include "Skurls/DataFields/TeamEditorFields.h"
#include "Skurls/DataFields/TextClearFields.h"
#include "Skurls/DataFields/TextClearFieldsB.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/DataFields/VersionFields.h"
#include "Skurls/DataFields/VolumeFields.h"
#include "Skurls/DataFields/WeaponPanelFields.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/DataBinding/cNDS_System.h"

namespace
{
constexpr uint32_t kFieldType = 12002;

enum Flag : unsigned
{
    None = 0,
    Text = 1,
    Value = 2,
    Rows = 4,
    Count = 8,
};

unsigned FlagsOf(const cNDS_Field& field)
{
    return (field.m_bString ? Text : None) | (field.m_bValue ? Value : None) |
           (field.m_bTable ? Rows : None) | (field.m_bCustom ? Count : None);
}

std::string Describe(unsigned flags)
{
    std::string text;
    for (const auto& [bit, name] :
         {std::pair{Text, "string"}, {Value, "value"}, {Rows, "table"}, {Count, "custom"}})
        if ((flags & bit) != 0)
            text += std::string(text.empty() ? "" : "+") + name;
    return text.empty() ? "none" : text;
}

class DataFieldFlagsData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XDefaultIOSStorage::Install();
        XID_TypeIDSystem::GetInstance();
        ASSERT_TRUE(nds.Initialise({}));
        ASSERT_TRUE(nds.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/nds.jsn"));
    }
    const cNDS_Field* Field(uint32_t index) const { return nds.GetField(kFieldType << 16 | index); }

    cNDS_System nds;
};

std::vector<uint32_t> Registered(cIP2_RegisterFunc registrar)
{
    RecordingCallbacks callbacks;
    EXPECT_TRUE(registrar(&callbacks));
    std::vector<uint32_t> ids;
    for (const RecordingCallbacks::Call& call : callbacks.calls)
        ids.push_back(call.global);
    return ids;
}
} // namespace

// A text the callback writes reaches the item only through a string field, rows only through a
// table field; a value field is redrawn only when its value moves. A few fields of each screen,
// of every kind it has, including those that answer 0 or only pass their id on.
TEST_F(DataFieldFlagsData, EachFieldIsMarkedForWhatItsCallbackHandsBack)
{
    struct Case
    {
        uint32_t index;
        unsigned flags;
    };
    const Case cases[] = {
        // local match set-up
        {238, Rows},
        {239, Text},
        {241, None},
        {297, Rows},
        {304, Text},
        {326, Text},
        {432, Text},
        {515, Text},
        // matchmaking
        {534, Rows},
        {537, Text | Value},
        {540, Value},
        {536, None},
        // match browser, search preferences and chat
        {224, Rows},
        {225, Text | Value},
        {228, Text},
        {391, None},
        {496, Value},
        {503, None},
        {637, Text},
        {638, Rows},
        {639, Text},
        {649, None},
        // lobby members
        {210, Text},
        {223, Text | Value},
        {307, Rows},
        {676, None},
        // mission information and results
        {2, Text},
        {3, Text | Value},
        {4, None},
        {5, Rows},
        {54, Text | Value},
        {190, Text},
        {658, Rows},
        // pause menu
        {728, None},
        {157, None},
        // news
        {452, Text},
        {453, Rows},
        {461, Value},
        {651, None},
        // scheme options: a list, a choice, the range's gaps
        {253, Rows},
        {9, Text},
        {311, Text},
        {412, Rows},
        {421, Text},
        {707, Rows},
        {708, Text},
        {33, None},
        {35, Text},
        // weapon options
        {43, Text},
        {286, Rows},
        {727, Text},
        {45, None},
        // scheme list and naming
        {6, Rows},
        {8, Text},
        {289, None},
        {528, None},
        {645, Text},
        {647, Text},
        // statistics
        {327, Text | Value},
        {341, Rows},
        {342, None},
        {467, Text | Value},
        {490, None},
        // random landscape settings
        {350, Rows},
        {351, Text},
        {358, Text},
        {359, None},
        // rank tiers and rivals
        {668, Text},
        {669, Rows},
        {679, Text | Value},
        {686, None},
        // crafting
        {379, Rows},
        {380, Text},
        {383, Text},
        {387, None},
        // rewards and customisation
        {411, Rows},
        {410, Text},
        {703, Rows},
        {684, Text | Value},
        {685, None},
        // dialog texts, online errors, game options
        {218, Text},
        {362, None},
        {493, Text | Value},
        {566, Text},
        {482, Rows},
        {484, Text},
        {480, Value},
        {530, None},
        // match players
        {548, Rows},
        {549, Text},
        {550, None},
        // teams, creatures and forts
        {80, Text},
        {81, Rows},
        {312, None},
        {641, Text},
        {729, Rows},
        {83, Rows},
        {88, Text},
        {314, Text},
        {689, Rows},
        {698, None},
        // text-entry dialog
        {721, Text},
        {723, Text},
        {726, Text},
        // players, gamers and ranks
        {103, Text},
        {137, Rows},
        {138, Value},
        {106, None},
        {747, Text},
        // turn timer, medals
        {96, Text | Value},
        {193, Text},
        {191, None},
        // volumes
        {371, Value},
        {488, Value},
        // version, text clearing, ignore list, placeholders
        {146, Text},
        {655, Text},
        {652, Rows},
        {660, Text},
        {662, None},
        {1, None},
        {95, None},
        // the match's team panels and the hot-seat banner
        {77, Text},
        {79, Text | Value},
        {139, Rows},
        {140, Value},
        {463, Text},
        {78, None},
        // the weapon panel: its grids, a cell's caption, ammunition and picture
        {60, Rows},
        {517, Rows},
        {61, Text},
        {62, Value},
        {472, None},
        {64, None},
        // the crafting panel
        {29, Text},
        {164, Text},
        {171, Rows},
        {424, Text},
        {168, None},
        // the leaderboard screen: its choices, the no-rows title and a row's name, rank and time
        {231, Rows},
        {232, Text},
        {245, Text},
        {310, None},
        {712, Text},
        {233, Text},
        {234, Text | Value},
        {235, Text | Value},
        {237, Rows},
        // settings: the language switches act on commit only, the choices list rows and label them
        {162, None},
        {163, None},
        {435, Rows},
        {433, Text},
        {628, Rows},
        {629, Text},
        {737, Rows},
        {738, Text},
        {612, None},
        {622, None},
        {623, Text},
        // the debug menu: switches show their state as a value, the cheats act on commit only
        {152, Value},
        {153, Value},
        {155, Value},
        {182, Value},
        {519, Value},
        {442, Text},
        {444, None},
        {476, None},
        {147, None},
        {739, None},
    };
    std::vector<uint32_t> registered = Registered(&RegisterDataFieldCallbacks);
    for (const Case& c : cases)
    {
        const cNDS_Field* field = Field(c.index);
        ASSERT_NE(field, nullptr) << "field " << c.index << " has no entry";
        EXPECT_EQ(Describe(FlagsOf(*field)), Describe(c.flags)) << "field " << c.index;
        EXPECT_NE(std::find(registered.begin(), registered.end(), kFieldType << 16 | c.index),
                  registered.end())
            << "field " << c.index << " is not registered";
    }
}

// A screen's file of callbacks is described whole: a field it registers without an entry would
// never run, whatever its callback does.
TEST_F(DataFieldFlagsData, EveryFieldOfTheDescribedFilesHasAnEntry)
{
    const cIP2_RegisterFunc files[] = {
        &RegisterLocalMatchFields,     &RegisterLocalPlayerFields,
        &RegisterMatchmakingFields,    &RegisterLobbyMemberFields,
        &RegisterMissionResultsFields, &RegisterPauseMenuFields,
        &RegisterNewsFields,           &RegisterSchemeEditorFields,
        &RegisterStatisticsFields,     &RegisterLandscapeSettingsFields,
        &RegisterRankingFields,        &RegisterCraftingIngredientFields,
        &RegisterRewardGroupFields,    &RegisterCustomisationFields,
        &RegisterOptionsFields,        &RegisterMatchRivalFields,
        &RegisterTeamEditorFields,     &RegisterTextEntryFields,
        &RegisterPlayerInfoFields,     &RegisterGameInfoFields,
        &RegisterVolumeFields,         &RegisterVersionFields,
        &RegisterPlaceholderFields,    &RegisterReservedStubFields,
        &RegisterTextClearFields,      &RegisterTextClearFieldsB,
        &RegisterIgnorePlayerFields,   &RegisterWeaponPanelFields,
        &RegisterMatchTeamFields,      &RegisterCraftingFields,
        &RegisterLeaderboardSelectFields, &RegisterLeaderboardRowFields,
        &RegisterSettingsFields,       &RegisterDebugFields,
    };
    size_t checked = 0;
    for (cIP2_RegisterFunc file : files)
    {
        const std::vector<uint32_t> ids = Registered(file);
        for (uint32_t id : ids)
        {
            ASSERT_EQ(id >> 16, kFieldType);
            EXPECT_NE(Field(id & 0xFFFFu), nullptr) << "field " << (id & 0xFFFFu) << " has no entry";
        }
        checked += ids.size();
    }
    // The files' fields, each once: a registrar that lost its table would pass the loop above.
    EXPECT_EQ(checked, 575u);
}

// An item of a shipped menu bound to a field the database lacks would never be filled; the HUD's
// hot-seat time is bound to the turn timer, whose text its tick refreshes.
TEST_F(DataFieldFlagsData, EveryFieldTheShippedMenusBindIsInTheDatabase)
{
    std::vector<std::pair<std::string, uint32_t>> bound;
    std::function<void(const Json::Value&, const std::string&, const std::string&)> walk =
        [&](const Json::Value& value, const std::string& file, const std::string& name)
    {
        if (value.isArray())
            for (const Json::Value& element : value)
                walk(element, file, name);
        if (!value.isObject())
            return;
        std::string itemName = name;
        if (value.isMember("general") && value["general"].isMember("m_Name"))
            itemName = value["general"]["m_Name"].asString();
        for (const std::string& key : value.getMemberNames())
        {
            const Json::Value& member = value[key];
            if (key == "m_FieldID" && member.isUInt() && member.asUInt() != 0)
                bound.emplace_back(file + ": " + itemName, member.asUInt());
            walk(member, file, itemName);
        }
    };
    for (const auto& entry : std::filesystem::directory_iterator(HUX_BUNDLE_SOURCE_DIR "/uidata/menus"))
    {
        Json::Value root;
        std::ifstream in(entry.path());
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &root, nullptr)) << entry.path();
        walk(root, entry.path().filename().string(), "");
    }
    for (const auto& [item, id] : bound)
    {
        EXPECT_EQ(id >> 16, kFieldType) << item;
        EXPECT_NE(Field(id & 0xFFFFu), nullptr) << item << " binds field " << (id & 0xFFFFu);
    }
    const auto hotSeat = std::find_if(bound.begin(), bound.end(), [](const auto& entry)
                                      { return entry.first == "Qyv_HUD.json: TXT_HotseatTime_01"; });
    ASSERT_NE(hotSeat, bound.end());
    EXPECT_EQ(hotSeat->second, kFieldType << 16 | 96u);
    EXPECT_EQ(Describe(FlagsOf(*Field(96))), Describe(Text | Value));
}

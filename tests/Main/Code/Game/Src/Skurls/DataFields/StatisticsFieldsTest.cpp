// The statistics screens' fields over the signed-in player's own profile: what each shows of a
// fixture profile, the placeholders while a profile is missing or still loading, the hidden
// numbers of a flagged gamer, and the crafted weapons' rows and icons from stored data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../Online/QuietPlatformKit.h"
#include "../Profile/ProfileKit.h"
#include "ListedRowsKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/StatisticsFields.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_System.h"

namespace
{
using HuxScript::Datum;
using ProfileKit::kGamer;
using ProfileKit::Make;

class PortalPlatform final : public QuietPlatform
{
public:
    std::vector<HuxPlatform::Gamer> GetPortalGamers() override { return gamers; }
    std::vector<HuxPlatform::Gamer> gamers;
};

// The signed-in gamer, not yet named by the game server (its own profile is all there is), on
// the portal as local gamer 1, with two level brackets of 100 and 200 XP.
class StatisticsFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::SetModule(&platform);
        platform.gamers = {HuxPlatform::Gamer(kGamer, 0, "Own")};
        GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance());
        ProfileKit::SignedIn::EditMainData(
            [](Datum* mainData)
            {
                Datum* section = mainData->FindNext("Profile", nullptr);
                HuxScript::SetNumber(section, "current_xp", 150u);
                HuxScript::SetNumber(section, "ranked_won_games", 3u);
                HuxScript::SetNumber(section, "ranked_lost_games", 1u);
                HuxScript::SetNumber(section, "ranked_kills", 12u);
                HuxScript::SetNumber(section, "ranked_deaths", 3u);
                HuxScript::SetNumber(section, "unranked_won_games", 1u);
                HuxScript::SetNumber(section, "unranked_draws", 1u);
                HuxScript::SetNumber(section, "unranked_deaths", 5u);
                HuxScript::SetNumber(section, "online_forts_won", 9u);
                Datum* stats = section->FindNext("VehicleStats", nullptr);
                HuxScript::SetNumber(stats->GetChild(1), "kills", 7u);
                HuxScript::SetNumber(stats->GetChild(1), "time", 4000.0f);
                HuxScript::SetNumber(stats->GetChild(2), "time", 90000.0f);
            });
        ranks = HuxPtr<RankInfoMan>(new RankInfoMan);
        const uint16_t bracket = g_XIDTypeNumbers.GAME_RANKING_BRACKET;
        ranks->SetTables({{0, XID()}, {0, XID(bracket, 1)}, {500, XID(bracket, 2)}}, {{""}, {"Bronze"}, {"Silver"}});
        server = Make<NetServer>(CLSID_NetServer);
        ASSERT_TRUE(server);
        server->SetGamerCode(kGamer);
        signedIn.profiles->SetLoginError(11);
        signedIn.profiles->UpdateScheduled(0.0f);
        own = signedIn.profiles->GetOwnProfile();
        ASSERT_NE(own, nullptr);
        ASSERT_TRUE(own->IsLoaded());
        ASSERT_EQ(own->GetPlayerCode(), 0u);
    }
    void TearDown() override
    {
        NetLeaderboards::GetInstance()->Reset();
        Platform::SetModule(nullptr);
    }

    static uint32_t Own() { return uint32_t(g_XIDTypeNumbers.GAME_USER) << 16 | 1; }
    // A request that shows whether the field wrote its parts.
    static cNDS_FieldRequest Asking(uint32_t context)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_Text.Set("keep");
        request.m_Value = 99;
        request.m_MaxValue = 99;
        return request;
    }
    struct Shown
    {
        uint32_t answer;
        std::string text;
        int32_t value, max;
    };
    static Shown Show(uint32_t field, uint32_t context)
    {
        cNDS_FieldRequest request = Asking(context);
        const uint32_t answer = CallField(&RegisterStatisticsFields, field, &request);
        return {answer, request.m_Text.GetBuffer(), request.m_Value, request.m_MaxValue};
    }
    static void Expect(const Shown& shown, const Shown& expected, uint32_t field)
    {
        EXPECT_EQ(shown.answer, expected.answer) << field;
        EXPECT_EQ(shown.text, expected.text) << field;
        EXPECT_EQ(shown.value, expected.value) << field;
        EXPECT_EQ(shown.max, expected.max) << field;
    }

    PortalPlatform platform;
    ProfileKit::SignedIn signedIn{"XPLevelBrackets = { Level1 = { XPRequired = 100; } Level2 = { XPRequired = 200; } }"};
    HuxPtr<RankInfoMan> ranks;
    HuxPtr<NetServer> server;
    PlayerProfile* own = nullptr;
};

TEST_F(StatisticsFieldsTest, TheFieldsRegisterInTheirOrder)
{
    EXPECT_EQ(RegisteredFields(&RegisterStatisticsFields),
              (std::vector<uint32_t>{327, 328, 329, 330, 331, 332, 333, 334, 335, 336, 337, 338, 339, 340,
                                     341, 342, 370, 464, 465, 466, 467, 468, 469, 479, 490, 491, 492, 706}));
}

TEST_F(StatisticsFieldsTest, EachFieldShowsItsNumberOfTheProfile)
{
    own->SetHighestTierName("Silver");
    const struct
    {
        uint32_t field;
        Shown expected;
    } cases[] = {
        {327, {1, "2", 2, 0}},           // 150 XP: level 2
        {328, {1, "25%", 25, -1}},       // 50 of the 200 of level 2
        {331, {1, "0.00%", 0, -1}},      // no challenge played
        {332, {1, "2", 2, 99}},          // "Silver" is tier 2
        {335, {1, "4", 4, 99}},          // 3 won, 1 lost, no draw
        {336, {1, "75.00%", 75, 99}},
        {337, {1, "0.25", 0, 99}},       // 3 deaths over 12 kills
        {338, {1, "2", 2, 99}},
        {339, {1, "50.00%", 50, 99}},    // 1 won of 2
        {340, {1, "-", 0, 99}},          // no kill to divide by
        {464, {1, "7", 7, 99}},
        {465, {1, "0", 0, 99}},
        {467, {1, "01:06:40", 4000, 99}},
        {468, {1, "25:00:00", 90000, 99}},
        {479, {1, "150/300", 150, 99}},
        {706, {1, "9", 9, 99}},
        {333, {0, "keep", 99, 99}},
        {490, {0, "keep", 99, 99}},
    };
    for (const auto& c : cases)
        Expect(Show(c.field, Own()), c.expected, c.field);

    cNDS_FieldRequest tier = Asking(Own());
    EXPECT_EQ(CallField(&RegisterStatisticsFields, 332, &tier), 1u);
    EXPECT_EQ(tier.m_OutID, XID(g_XIDTypeNumbers.GAME_RANKING, 2).GetFull());
    own->SetHighestTierName("");
    Expect(Show(332, Own()), {1, "1", 1, 99}, 332);   // none named: the tier of rating 0

    // No match played: nothing to divide, nothing written.
    for (const PlayerProfile::Counter counter : {PlayerProfile::RankedWon, PlayerProfile::RankedLost})
        own->SetCounter(counter, 0);
    Expect(Show(336, Own()), {1, "keep", 99, 99}, 336);
    // Past the last bracket the next level has no total.
    own->AddXP(250);
    own->Recompute();
    Expect(Show(479, Own()), {1, "400", 400, 99}, 479);
}

// XP only grows: past the largest count it stays there, and so does the total shown.
TEST_F(StatisticsFieldsTest, XPPastTheLargestCountStaysAtIt)
{
    own->AddXP(UINT32_MAX);
    EXPECT_EQ(own->GetXP(), UINT32_MAX);
    EXPECT_EQ(own->GetTotalXP(), UINT32_MAX);
    const Shown total = Show(479, Own());
    EXPECT_EQ(total.answer, 1u);
    EXPECT_EQ(total.text.substr(0, 11), "4294967295/");
    EXPECT_EQ(total.value, INT32_MAX);
}

// Stored times come from profile data: whatever they hold, the text and the value stay defined.
TEST_F(StatisticsFieldsTest, AStoredTimeOutsideTheFormattersRangeIsClamped)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float stored;
        const char* text;
        int32_t value;
    } cases[] = {
        // In this order each is reached from the one before by adding to the stored time.
        {59.9f, "00:00:59", 59},
        {-5.0f, "00:00:00", 0},
        {1e30f, "1193:02:47", 4294967},
        {4294967.0f, "1193:02:47", 4294967},
        {-inf, "00:00:00", 0},
        {std::nanf(""), "00:00:00", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        own->AddVehicleTime(3, -own->GetVehicleTime(3));
        own->AddVehicleTime(3, c.stored);
        Expect(Show(469, Own()), {1, c.text, c.value, 99}, 469);
    }
    own->AddVehicleTime(2, inf);
    Expect(Show(468, Own()), {1, "1193:02:47", 4294967, 99}, 468);
}

// A flagged gamer hides the online results only; a profile still loading keeps every item as
// it was (the hidden test still answers first); no context or no server writes placeholders
// that are not applied.
TEST_F(StatisticsFieldsTest, MissingDataAnswersNoughtAndAFlaggedGamerHidesTheOnlineResults)
{
    NetLeaderboards::Entry row{};
    row.gamerCode = 501;
    NetLeaderboards::GetInstance()->SetEntries({row});
    const uint32_t loading = uint32_t(g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY) << 16 | 1;
    ASSERT_FALSE(signedIn.profiles->GetProfileForPlayer(501)->IsAvailable());
    const uint32_t noIndex = uint32_t(g_XIDTypeNumbers.GAME_USER) << 16;
    const Shown hidden{1, "-", -1, -1};
    const Shown kept{0, "keep", 99, 99};
    const Shown blank{0, " ", -1, -1};
    const Shown zero{0, "0", 0, 99};
    const struct
    {
        const char* what;
        bool flagged;
        bool noServer;
        uint32_t context;
        uint32_t field;
        Shown expected;
    } cases[] = {
        {"flagged: ranked count", true, false, Own(), 335, hidden},
        {"flagged: win rate", true, false, Own(), 339, hidden},
        {"flagged: tier", true, false, Own(), 332, hidden},
        {"flagged: level still shown", true, false, Own(), 327, {1, "2", 2, 0}},
        {"flagged: records still shown", true, false, Own(), 464, {1, "7", 7, 99}},
        {"loading: level", false, false, loading, 327, kept},
        {"loading: count", false, false, loading, 335, kept},
        {"loading but flagged", true, false, loading, 337, hidden},
        {"loading: record", false, false, loading, 467, zero},
        {"no index", false, false, noIndex, 330, blank},
        {"no index: record", false, false, noIndex, 706, zero},
        {"no server", false, true, Own(), 328, blank},
        {"no server: record", false, true, Own(), 479, {1, "150/300", 150, 99}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        platform.gamers = {HuxPlatform::Gamer(kGamer, c.flagged ? 1u << ProfileMan::kFlaggedGamerStatus : 0u)};
        if (c.noServer)
            server.Reset();
        Expect(Show(c.field, c.context), c.expected, c.field);
        if (!server)
        {
            server = Make<NetServer>(CLSID_NetServer);
            server->SetGamerCode(kGamer);
        }
    }
}

TEST_F(StatisticsFieldsTest, TheCraftedRowsListWhatIsStoredAndOnlyTableRowsGetIcons)
{
    cNDS_FieldRequest request = Asking(Own());
    const ListedRows listed = ListRows(request, [](cNDS_FieldRequest* r)
                                       { return CallField(&RegisterStatisticsFields, 341, r); });
    const uint32_t equip = uint32_t(g_XIDTypeNumbers.GAME_EQUIP) << 16;
    EXPECT_EQ(listed.answer, 5u);
    EXPECT_EQ(listed.rows, (std::vector<uint32_t>(5, equip | 51))) << "nothing crafted: the filler";
    EXPECT_EQ(ListRows(Asking(uint32_t(g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY) << 16 | 1),
                       [](cNDS_FieldRequest* r) { return CallField(&RegisterStatisticsFields, 341, r); })
                  .answer,
              0u);

    // The first row's icon as a texture resource: one the resources do not hold shows the default.
    const uint16_t firstIcon = GetEquipPanelIcon(0);
    ASSERT_NE(firstIcon, 0u);
    cRM_System resources;
    ASSERT_TRUE(resources.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false));
    for (const int32_t icon : {int32_t(firstIcon), 141})
        ASSERT_NE(resources.CreateResource(cRM_System::kType_Texture, icon), nullptr) << icon;
    const uint32_t firstTexture = XID(g_XIDTypeNumbers.RMUI_TYPE_TEXTURE, firstIcon).GetFull();
    const struct
    {
        uint32_t context;
        uint32_t texture;
    } cases[] = {
        {equip | 1, firstTexture},
        {equip | 51, cNDS_CallbackData::kDefaultTexture}, // the filler
        {equip | 0, cNDS_CallbackData::kDefaultTexture},
        {equip | 79, cNDS_CallbackData::kDefaultTexture}, // past the 78 rows
        {equip | 201, cNDS_CallbackData::kDefaultTexture},
        {equip | 0xFFFF, cNDS_CallbackData::kDefaultTexture},
        {uint32_t(g_XIDTypeNumbers.GAME_USER) << 16 | 1, cNDS_CallbackData::kDefaultTexture},
    };
    for (const auto& c : cases)
    {
        cNDS_FieldRequest icon = Asking(c.context);
        icon.m_TextureID = 7;
        EXPECT_EQ(CallField(&RegisterStatisticsFields, 342, &icon), 1u) << c.context;
        EXPECT_EQ(icon.m_TextureID, c.texture) << (c.context & 0xFFFFu);
    }
}
} // namespace

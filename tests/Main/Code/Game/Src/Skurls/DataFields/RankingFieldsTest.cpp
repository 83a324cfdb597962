// The ranked screens' fields: tier names, thresholds and icons from the rank service, the next
// tier, the player's board position and progress, and the two participants of a ranked duel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Online/QuietPlatformKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/RankingFields.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_System.h"

namespace
{
// The match state sits in public members, so a test changes what the fields see by assignment,
// even between two calls. It starts with no match and no participants.
class DuelPlatform final : public QuietPlatform
{
public:
    bool IsConfabActive() override { return live; }
    std::vector<HuxPlatform::Rival> GetConfabRivals() override { return rivals; }
    bool live = false;
    std::vector<HuxPlatform::Rival> rivals;
};

// Gives the 32-bit form that a field request carries in m_InID and m_OutID. The index is in the
// low 16 bits, which the case trace in the tier test masks out.
uint32_t Id(uint16_t type, uint16_t index)
{
    return XID(type, index).GetFull();
}

uint32_t Texture(uint16_t index)
{
    return Id(g_XIDTypeNumbers.RMUI_TYPE_TEXTURE, index);
}

// Three tiers from 0, 100 and 300 points in two brackets.
class RankingFieldsTest : public ::testing::Test
{
protected:
    // The registry is fetched and the game's resolvers installed before any type number is read,
    // because the tier table and the expected ids are built from those numbers.
    void SetUp() override
    {
        HuxRegisterClasses();
        XID_TypeIDSystem* registry = XID_TypeIDSystem::GetInstance();
        GameXIDResolvers::Install(*registry);
        Platform::SetModule(&platform);
        // The match result is reached through a static accessor, so points or a world rank left by
        // an earlier test would otherwise show up in this one.
        RankedMatchResult::Discard();
        ranks = HuxPtr<RankInfoMan>(new RankInfoMan);
        const uint16_t bracket = g_XIDTypeNumbers.GAME_RANKING_BRACKET;
        const uint16_t tex = g_XIDTypeNumbers.RMUI_TYPE_TEXTURE;
        // Entry 0 of both tables is a placeholder, so real tiers and brackets count from 1. Silver
        // is tier 2, starts at 100 points and belongs to bracket 1; Gold is tier 3 in bracket 2,
        // "High". The two textures of a tier differ by ten, so a test can tell which of them a
        // field took.
        ranks->SetTables({{0, XID()},
                          {0, XID(bracket, 1), false, "Bronze", XID(tex, 11), XID(tex, 21)},
                          {100, XID(bracket, 1), false, "Silver", XID(tex, 12), XID(tex, 22)},
                          {300, XID(bracket, 2), false, "Gold", XID(tex, 13), XID(tex, 23)}},
                         {{""}, {"low", "Low"}, {"high", "High"}});
        // The icons as texture resources: a texture the resources do not hold shows the default.
        ASSERT_TRUE(resources.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false));
        for (const int32_t icon : {11, 12, 13, 21, 22, 23, 141})
            ASSERT_NE(resources.CreateResource(cRM_System::kType_Texture, icon), nullptr) << icon;
    }
    // The platform module was installed as a pointer to a fixture member, so it is taken out here,
    // before that member is destroyed.
    void TearDown() override
    {
        RankedMatchResult::Discard();
        Platform::SetModule(nullptr);
    }

    // A plain aggregate, so that a case can write its expected results as one braced list in this
    // order: answer, out id, text, texture.
    struct Shown
    {
        uint32_t answer;
        uint32_t out;
        std::string text;
        uint32_t texture;
    };
    // Fills the outputs with marks before the call: id 5, text "keep" and texture 7. A result that
    // still holds its mark was left alone by the field, while a 0 or a blank was written by it.
    static Shown Show(uint32_t field, uint32_t context)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_OutID = 5;
        request.m_Text.Set("keep");
        request.m_TextureID = 7;
        const uint32_t answer = CallField(&RegisterRankingFields, field, &request);
        // The text is copied into a std::string because the request, and the buffer with it, ends
        // with this function.
        return {answer, request.m_OutID, request.m_Text.GetBuffer(), request.m_TextureID};
    }

    DuelPlatform platform;
    HuxPtr<RankInfoMan> ranks;
    cRM_System resources;
};

TEST_F(RankingFieldsTest, TierFieldsShowTheTierTheirContextNames)
{
    // The comparison is between vectors, so the order of registration counts as well as the set of
    // indices.
    EXPECT_EQ(RegisteredFields(&RegisterRankingFields),
              (std::vector<uint32_t>{668, 669, 670, 671, 672, 673, 674, 678, 679, 682, 683, 686}));
    const uint16_t tier = g_XIDTypeNumbers.GAME_RANKING;
    const uint16_t bracket = g_XIDTypeNumbers.GAME_RANKING_BRACKET;
    const uint32_t dflt = cNDS_CallbackData::kDefaultTexture;
    // Tier 9 lies past the table and tier 0 is the placeholder. Fields differ in how they refuse
    // these: 668 still answers 1 and leaves the text, 671 answers 0 and leaves it, and 673 answers
    // 0 but writes a blank and the default texture.
    const struct
    {
        uint32_t field;
        uint32_t context;
        Shown expected;
    } cases[] = {
        {668, Id(tier, 2), {1, Id(tier, 2), "Silver", 7}},
        {668, Id(bracket, 2), {1, Id(bracket, 2), "High", 7}},
        {668, Id(tier, 0), {1, Id(tier, 0), "keep", 7}},
        {668, Id(tier, 9), {1, Id(tier, 9), "keep", 7}},
        {670, Id(tier, 1), {1, Id(tier, 2), "keep", 7}},
        {670, Id(tier, 3), {1, 0, "keep", 7}},      // the top tier has no next
        {670, Id(tier, 0), {0, 0, "keep", 7}},
        {670, Id(bracket, 1), {0, 0, "keep", 7}},
        {671, Id(tier, 2), {1, Id(tier, 2), "100", 7}},
        {671, Id(tier, 9), {0, Id(tier, 9), "keep", 7}},
        {672, Id(tier, 3), {1, Id(tier, 3), "keep", Texture(13)}},
        {672, Id(tier, 9), {0, Id(tier, 9), "keep", dflt}},
        {686, Id(tier, 3), {1, Id(tier, 3), "keep", Texture(23)}},
        {673, Id(tier, 2), {1, Id(tier, 2), "Silver", Texture(12)}},
        {673, Id(tier, 9), {0, Id(tier, 9), " ", dflt}},
        {674, Id(bracket, 2), {1, Id(bracket, 2), "High", 7}},
        {674, Id(tier, 3), {1, Id(bracket, 2), "High", 7}}, // a tier's bracket
        {674, Id(bracket, 7), {0, Id(bracket, 7), " ", 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.field << " " << (c.context & 0xFFFFu));
        const Shown shown = Show(c.field, c.context);
        EXPECT_EQ(shown.answer, c.expected.answer);
        EXPECT_EQ(shown.out, c.expected.out);
        EXPECT_EQ(shown.text, c.expected.text);
        EXPECT_EQ(shown.texture, c.expected.texture);
    }
}

TEST_F(RankingFieldsTest, ProgressRunsFromEachThresholdAndPositionZeroIsNotShown)
{
    // Progress is the share of the way from the tier's own threshold to the next one, rounded
    // down. With 299 points it is (299 - 100) / (300 - 100) = 99.5%, shown as 99%. From 300 points
    // on there is no next tier, so it stays at 0%.
    const struct
    {
        uint32_t points;
        const char* text;
        int32_t value;
    } cases[] = {
        {0, "0%", 0}, {50, "50%", 50}, {100, "0%", 0}, {299, "99%", 99}, {300, "0%", 0}, {5000, "0%", 0},
    };
    for (const auto& c : cases)
    {
        RankedMatchResult::Obtain().SetPoints(c.points);
        cNDS_FieldRequest request;
        // A nonzero mark, so that the 0 expected below must have been written by the field.
        request.m_MaxValue = 9;
        EXPECT_EQ(CallField(&RegisterRankingFields, 679, &request), 1u) << c.points;
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text) << c.points;
        EXPECT_EQ(request.m_Value, c.value) << c.points;
        EXPECT_EQ(request.m_MaxValue, 0) << c.points;
    }
    // While this second manager exists the field answers from it, and its tables were never set.
    // That gives 0 although the fixture's manager still has its three tiers.
    HuxPtr<RankInfoMan> unread(new RankInfoMan);
    cNDS_FieldRequest waiting;
    EXPECT_EQ(CallField(&RegisterRankingFields, 679, &waiting), 0u) << "tables not read";
    unread.Reset();

    // SetUp discarded the match result, so no world rank is known yet. The field then answers 0
    // and writes a single space, not an empty text.
    const uint32_t user = Id(g_XIDTypeNumbers.GAME_USER, 1);
    EXPECT_EQ(Show(678, user).answer, 0u) << "not read from the board yet";
    EXPECT_EQ(Show(678, user).text, " ");
    RankedMatchResult::Obtain().SetWorldRank(17);
    cNDS_FieldRequest position;
    position.m_InID = user;
    EXPECT_EQ(CallField(&RegisterRankingFields, 678, &position), 1u);
    EXPECT_STREQ(position.m_Text.GetBuffer(), "17");
    EXPECT_EQ(position.m_Value, 17);
    // A context of another type is answered with 1, unlike the user whose position is still
    // unknown.
    EXPECT_EQ(Show(678, Id(g_XIDTypeNumbers.GAME_RIVAL, 1)).answer, 1u) << "not a user: blank";
}

TEST_F(RankingFieldsTest, TheLaterLocalParticipantAndTheDuelsOpponentAreChosen)
{
    // Attaching a gamer is what makes a participant local; one built from the code alone is
    // remote.
    const auto local = [](uint64_t code)
    {
        HuxPlatform::Rival rival(code);
        rival.SetLocalGamer(HuxPlatform::Gamer(code, 0));
        return rival;
    };
    // Each code equals the participant's place counted from 1. Places 2, 3 and 5 are local, so the
    // last of them, 5, is the one expected from field 682.
    platform.rivals = {HuxPlatform::Rival(1), local(2), local(3), HuxPlatform::Rival(4), local(5)};
    const uint16_t rival = g_XIDTypeNumbers.GAME_RIVAL;
    EXPECT_EQ(Show(682, 0).answer, 0u) << "no lobby";
    // Created only after the call above, which needs there to be no lobby. The fields find it
    // without being handed it, so it must stay alive through the loop.
    HuxPtr<NetSetup> lobby(new NetSetup);
    // An out id of 5 is the mark set by Show, meaning that no participant was chosen. Field 683
    // depends on the game type, while 682 gives the same participant for types 1 and 3.
    const struct
    {
        const char* what;
        bool live;
        uint32_t gameType;
        uint32_t field;
        uint32_t out;
    } cases[] = {
        {"no match", false, 1, 682, 5},
        {"the later local one", true, 1, 682, Id(rival, 5)},
        {"the duel's opponent", true, 1, 683, Id(rival, 4)},
        {"not a ranked duel", true, 2, 683, 5},
        {"unranked: local still", true, 3, 682, Id(rival, 5)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        platform.live = c.live;
        lobby->SetGameType(c.gameType);
        const Shown shown = Show(c.field, 0);
        // Having no participant to name is still answered with 1; of the calls here, only the one
        // without a lobby gave 0.
        EXPECT_EQ(shown.answer, 1u);
        EXPECT_EQ(shown.out, c.out);
    }
}
} // namespace

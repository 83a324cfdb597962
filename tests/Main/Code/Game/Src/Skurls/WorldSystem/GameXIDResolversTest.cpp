// The game's id resolvers against managers made as the program makes them: which object each id
// names (index i as position i - 1, or i itself where the list is addressed so), null for index
// 0, one past the end and a missing manager; the profile, tier and bracket lookups on ids of
// other types; and registration once per process.
#include <gtest/gtest.h>

#include <vector>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/NewsMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "../Catalogue/CatalogueKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

namespace
{
// Makes an object through the class registry. The IXUnknown pointer is first cast to
// IXSerializable and then dynamically cast to T, so the result is null both when nothing was made
// and when the object is not a T. The class has to be registered beforehand, which SetUp sees to.
template <class T> HuxPtr<T> MakeByClassId(const CLSID& id)
{
    IXUnknown* made = HuxCreateInstance(&id);
    return HuxPtr<T>(made != nullptr ? dynamic_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}

// A round's creatures: four, each a distinct address.
class FourSkurls : public SkurlMan
{
public:
    // Hands over the class record inherited from SkurlMan, so this manager carries no class id of
    // its own.
    FourSkurls() : SkurlMan(GetStaticClass()) {}
    uint32_t GetCount() const override { return 4; }
    // The address of a slot stands in for a creature. It serves for comparing identity only: the
    // slot is a single char, so nothing may read an entity through it. The index is used directly,
    // so 3 gives the last slot and 4 gives null.
    BaseEntity* GetSkurl(uint32_t index, int32_t simulation) override
    {
        lastSimulation = simulation;
        return index < 4 ? reinterpret_cast<BaseEntity*>(&slots[index]) : nullptr;
    }
    char slots[4] = {};
    // Starts at 0, so that a later -1 can only have come from a caller of GetSkurl.
    int32_t lastSimulation = 0;
};

// A lobby whose player 0 is gamer 11.
class LobbyWithGamer : public NetSetup
{
public:
    // Position 0 alone is filled, so gamer id 1 (position 0) finds gamer 11 and gamer id 2
    // (position 1) finds none. The pointer leads into this object and is good only while the lobby
    // lives.
    const HuxPlatform::Gamer* GetPlayerGamer(int32_t player) const override
    {
        return player == 0 ? &gamer : nullptr;
    }
    HuxPlatform::Gamer gamer{11, 0};
};

// Gamers 11 and 22 on the portal, each with a platform object; one valid rival in the match.
class TwoGamerPlatform : public Platform::Module
{
public:
    HRESULT Initialise() override { return S_OK; }
    void Shutdown() override {}
    bool IsClosed() override { return true; }
    void Pump(uint32_t) override {}
    // The order matters to the tests: user id 1 is gamer 11, user id 2 is gamer 22, and user id 3
    // is past the end.
    std::vector<HuxPlatform::Gamer> GetPortalGamers() override { return {{11, 0}, {22, 0}}; }
    std::vector<HuxPlatform::Rival> GetConfabRivals() override { return {HuxPlatform::Rival(7)}; }
    // Keyed by gamer code and not by position: user id 2 leads to code 22 and so to the second
    // object. A code not on the portal gets null.
    void* GetGamerObject(uint64_t code) override
    {
        return code == 11 ? &objects[0] : code == 22 ? &objects[1] : nullptr;
    }
    char objects[2] = {};
};

// Resolver registry, platform module, match result and leaderboard are shared by the whole
// process, so both SetUp and TearDown reset them. The managers are left to MakeManagers, which
// lets a test run without them.
class GameResolvers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxRegisterClasses();
        XID_TypeIDSystem::Shutdown();
        XID_TypeIDSystem* registry = XID_TypeIDSystem::GetInstance();
        ASSERT_NE(registry, nullptr);
        // Install fills the registry just rebuilt. Register would not do here, since it works once
        // per process and would leave the registry of a later test empty.
        GameXIDResolvers::Install(*registry);
        Platform::SetModule(&platform);
        RankedMatchResult::Discard();
        // Entry 1 is the own player 11 and entry 2 a player 33 who is neither on the portal nor in
        // the lobby. The ratings 1500 and 900 fall into different tiers of the table in
        // MakeManagers.
        NetLeaderboards::GetInstance()->SetEntries({{11, 1500}, {33, 900}});
    }
    void TearDown() override
    {
        NetLeaderboards::GetInstance()->SetEntries({});
        RankedMatchResult::Discard();
        // The module is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        Platform::SetModule(nullptr);
        XID_TypeIDSystem::Shutdown();
    }
    // Every manager, filled.
    void MakeManagers()
    {
        skurls = HuxPtr<FourSkurls>(new FourSkurls);
        groups = MakeByClassId<ResourceGroupMan>(CLSID_ResourceGroupMan);
        CatalogueKit::AddMissions(*groups, std::vector<CatalogueKit::Mission>(3));
        news = MakeByClassId<NewsMan>(CLSID_NewsMan);
        news->SetArticles(std::vector<NewsArticle>(2));
        ranks = MakeByClassId<RankInfoMan>(CLSID_RankInfoMan);
        const uint16_t bracket = g_XIDTypeNumbers.GAME_RANKING_BRACKET;
        // Row 0 of both tables is a placeholder, so ids index them directly. Tier 1 starts at
        // rating 0 in bracket 1, tier 2 at 1000 and tier 3 at 2000, both in bracket 2. A rating
        // takes the last tier whose start it reaches: 900 gives tier 1, 1500 tier 2 and 2500 tier
        // 3.
        ranks->SetTables({{0, XID()}, {0, XID(bracket, 1)}, {1000, XID(bracket, 2)}, {2000, XID(bracket, 2)}},
                         {{"unused"}, {"Bronze"}, {"Silver"}});
        forts = MakeByClassId<FortsMan>(CLSID_FortsMan);
        constexpr char kForts[] = "Forts = { Fort1 = { Prefab = \"FortA\"; Platforms = \"ALL\"; }\n"
                                  "Fort2 = { Prefab = \"FortB\"; Platforms = \"ALL\"; } }\n";
        // The text is passed as a begin and end pointer; the end leaves out the terminating null
        // that sizeof counts.
        forts->Load(HuxScript::Datum::Load("forts", kForts, kForts + sizeof kForts - 1).Get());
        ASSERT_EQ(forts->GetFortCount(), 2u);
        // The signed-in gamer 11 is known to the game server as player 11: its own profile.
        server = MakeByClassId<NetServer>(CLSID_NetServer);
        server->SetGamerCode(11);
        server->SetServerCode(11);
        profiles = MakeByClassId<ProfileMan>(CLSID_ProfileMan);
        // The own profile is expected after this one update, so the server's two codes are set
        // before it.
        profiles->UpdateScheduled(0.0f);
        ASSERT_NE(profiles->GetOwnProfile(), nullptr);
        lobby = HuxPtr<LobbyWithGamer>(new LobbyWithGamer);
    }
    // Takes the type as a pointer to member, so a case can name it while its number is read from
    // the global table at run time.
    static XID Id(uint16_t XID_TypeNumbers::*type, uint16_t index) { return XID(g_XIDTypeNumbers.*type, index); }
    // Asks the manager itself for the expected address, so a case using it checks that resolver
    // and manager agree.
    const void* Extra(uint16_t index) const
    {
        return forts->GetFortExtraByXid(Id(&XID_TypeNumbers::GAME_FORT_EXTRA_TYPE, index));
    }

    // Members are destroyed in reverse order, so declaring the platform first keeps it alive until
    // the managers have gone.
    TwoGamerPlatform platform;
    HuxPtr<FourSkurls> skurls;
    HuxPtr<ResourceGroupMan> groups;
    HuxPtr<NewsMan> news;
    HuxPtr<RankInfoMan> ranks;
    HuxPtr<FortsMan> forts;
    HuxPtr<NetServer> server;
    HuxPtr<ProfileMan> profiles;
    HuxPtr<LobbyWithGamer> lobby;
};
} // namespace

TEST_F(GameResolvers, EachIdNamesItsListPositionAndNothingPastTheEnd)
{
    MakeManagers();
    using N = XID_TypeNumbers;
    const RGCampaign& campaigns = *ResourceGroupMan::GetCampaigns();
    const auto& entries = NetLeaderboards::GetInstance()->GetEntries();
    // Object and data are expected separately because they differ for some types: users, news
    // articles and matchmaking players have an object but no data object.
    struct Case
    {
        XID id;
        const void* object;
        const void* data;
    };
    // Creatures, tiers and brackets use the index as it stands, so ranking 3 is the fourth row.
    // Missions, users, entries, articles, lobby slots and forts subtract one, so mission 3 is
    // record 2. Ranking 0 is null although the table has a row 0. The expected addresses point
    // into the managers' own lists, which must not change before the loop has run.
    const Case cases[] = {
        {Id(&N::GAME_SKURL, 0), nullptr, nullptr},
        {Id(&N::GAME_SKURL, 3), &skurls->slots[3], &skurls->slots[3]},
        {Id(&N::GAME_SKURL, 4), nullptr, nullptr},
        {Id(&N::GAME_MISSION, 1), &campaigns.GetRecord(0), &campaigns.GetRecord(0)},
        {Id(&N::GAME_MISSION, 3), &campaigns.GetRecord(2), &campaigns.GetRecord(2)},
        {Id(&N::GAME_MISSION, 4), nullptr, nullptr},
        {Id(&N::GAME_USER, 2), &platform.objects[1], nullptr},
        {Id(&N::GAME_USER, 3), nullptr, nullptr},
        {Id(&N::GAME_TEAM, 1), nullptr, nullptr},
        {Id(&N::GAME_SETTINGS_AUDIO, 1), nullptr, nullptr},
        {Id(&N::GAME_LEADERBOARD_ENTRY, 2), &entries[1], &entries[1]},
        {Id(&N::GAME_LEADERBOARD_ENTRY, 3), nullptr, nullptr},
        {Id(&N::GAME_NEWS_ARTICLE, 2), &news->GetArticles()[1], nullptr},
        {Id(&N::GAME_NEWS_ARTICLE, 3), nullptr, nullptr},
        {Id(&N::GAME_MATCHMAKING_PLAYER, 1), &lobby->GetLobbyMembers().slots[0], nullptr},
        {Id(&N::GAME_MATCHMAKING_PLAYER, 4), &lobby->GetLobbyMembers().slots[3], nullptr},
        {Id(&N::GAME_MATCHMAKING_PLAYER, 5), nullptr, nullptr},
        {Id(&N::GAME_RANKING, 0), nullptr, nullptr},
        {Id(&N::GAME_RANKING, 3), &ranks->GetTiers()[3], &ranks->GetTiers()[3]},
        {Id(&N::GAME_RANKING, 4), nullptr, nullptr},
        {Id(&N::GAME_RANKING_BRACKET, 2), &ranks->GetBrackets()[2], &ranks->GetBrackets()[2]},
        {Id(&N::GAME_RANKING_BRACKET, 3), nullptr, nullptr},
        {Id(&N::GAME_FORT_DATA, 2), forts->GetFort(1), forts->GetFort(1)},
        {Id(&N::GAME_FORT_DATA, 3), nullptr, nullptr},
        {Id(&N::GAME_FORT_EXTRA_TYPE, 1), Extra(1), Extra(1)},
        {Id(&N::GAME_FORT_EXTRA_TYPE, 6), Extra(6), Extra(6)},
        {Id(&N::GAME_FORT_EXTRA_TYPE, 7), nullptr, nullptr},
        {Id(&N::GAME_VEHICLE, 1), nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id.GetTypeName() << " " << c.id.GetIndex());
        EXPECT_EQ(c.id.GetObject(), c.object);
        EXPECT_EQ(c.id.GetDataObject(), c.data);
    }
    // The creature resolver has to ask for simulation -1 and not for a numbered one.
    EXPECT_EQ(skurls->lastSimulation, -1);
    // A resolver asked about an id of another type answers nothing.
    EXPECT_EQ(Id(&N::GAME_MISSION, 1).GetObject(g_XIDTypeNumbers.GAME_SKURL), nullptr);
    // A tier's id given to the bracket resolver names its tier's bracket.
    EXPECT_EQ(Id(&N::GAME_RANKING, 1).GetObject(g_XIDTypeNumbers.GAME_RANKING_BRACKET), &ranks->GetBrackets()[1]);
}

TEST_F(GameResolvers, AMissingManagerResolvesNothing)
{
    using N = XID_TypeNumbers;
    // The indices are ones that resolve once the managers are filled, so null here is due to the
    // managers being absent. Users and plain leaderboard entries are left out, as SetUp already
    // provides what they resolve against.
    const XID ids[] = {Id(&N::GAME_SKURL, 1),        Id(&N::GAME_MISSION, 1),      Id(&N::GAME_NEWS_ARTICLE, 1),
                       Id(&N::GAME_MATCHMAKING_PLAYER, 1), Id(&N::GAME_RANKING, 1), Id(&N::GAME_RANKING_BRACKET, 1),
                       Id(&N::GAME_FORT_DATA, 1),     Id(&N::GAME_FORT_EXTRA_TYPE, 1)};
    for (const XID& id : ids)
    {
        SCOPED_TRACE(id.GetTypeName());
        EXPECT_EQ(id.GetObject(), nullptr);
        EXPECT_EQ(id.GetDataObject(), nullptr);
    }
    // The entry itself exists here; what is absent is the profile manager and the rank manager
    // that would turn it into a profile or a tier.
    EXPECT_EQ(Id(&N::GAME_LEADERBOARD_ENTRY, 1).GetDataObject(g_XIDTypeNumbers.GAME_USER_PROFILE), nullptr);
    EXPECT_EQ(Id(&N::GAME_LEADERBOARD_ENTRY, 1).GetDataObject(g_XIDTypeNumbers.GAME_RANKING), nullptr);
    // A resource group manager without a campaign group.
    HuxPtr<ResourceGroupMan> groups = MakeByClassId<ResourceGroupMan>(CLSID_ResourceGroupMan);
    // The manager now exists but AddMissions was not called, so the resolver has to cope with null
    // campaigns as well as with a null manager.
    EXPECT_EQ(Id(&N::GAME_MISSION, 1).GetObject(), nullptr);
}

TEST_F(GameResolvers, TheProfileLookupFindsTheOwnLookedUpAndCachedProfiles)
{
    MakeManagers();
    using N = XID_TypeNumbers;
    const uint16_t profile = g_XIDTypeNumbers.GAME_USER_PROFILE;
    PlayerProfile* own = profiles->GetOwnProfile();
    // A leaderboard entry names a player: the own profile for the own player's code.
    EXPECT_EQ(Id(&N::GAME_LEADERBOARD_ENTRY, 1).GetDataObject(profile), own);
    // Another player's entry gives the one looked-up profile, opened for that player.
    auto* other = static_cast<PlayerProfile*>(Id(&N::GAME_LEADERBOARD_ENTRY, 2).GetDataObject(profile));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other, profiles->GetLookedUpProfile());
    EXPECT_EQ(other->GetPlayerCode(), 33u);

    // Portal and lobby gamers are looked up by gamer code: the own one, else a cached profile.
    EXPECT_EQ(Id(&N::GAME_USER, 1).GetDataObject(profile), own);
    // Gamer 22 is not the own player, and with the cache still unused its profile lands in slot 0.
    // The cast from void pointer makes no adjustment, so the resolver must hand out the address of
    // the PlayerProfile itself.
    auto* cached = static_cast<PlayerProfile*>(Id(&N::GAME_USER, 2).GetDataObject(profile));
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetPlayerCode(), 22u);
    EXPECT_EQ(cached, profiles->GetCachedProfile(0));
    EXPECT_EQ(Id(&N::GAME_USER, 3).GetDataObject(profile), nullptr); // no third portal gamer
    // This goes by way of the lobby: id 1 is player 0, whose gamer code 11 is the own one. Id 2
    // has no gamer, so no profile is opened.
    EXPECT_EQ(Id(&N::GAME_GAMER_ID, 1).GetDataObject(profile), own);
    EXPECT_EQ(Id(&N::GAME_GAMER_ID, 2).GetDataObject(profile), nullptr);
}

TEST_F(GameResolvers, TheTierLookupConvertsRatingsAndTheBracketLookupFollowsTheTier)
{
    MakeManagers();
    using N = XID_TypeNumbers;
    const uint16_t tier = g_XIDTypeNumbers.GAME_RANKING;
    const uint16_t bracket = g_XIDTypeNumbers.GAME_RANKING_BRACKET;
    const auto& tiers = ranks->GetTiers();
    EXPECT_EQ(Id(&N::GAME_LEADERBOARD_ENTRY, 1).GetDataObject(tier), &tiers[2]); // 1500
    EXPECT_EQ(Id(&N::GAME_LEADERBOARD_ENTRY, 2).GetDataObject(tier), &tiers[1]); // 900
    // Two steps are taken: rating 1500 gives tier 2, and tier 2 names bracket 2.
    EXPECT_EQ(Id(&N::GAME_LEADERBOARD_ENTRY, 1).GetDataObject(bracket), &ranks->GetBrackets()[2]);
    EXPECT_EQ(Id(&N::GAME_RANKING_BRACKET, 1).GetDataObject(), &ranks->GetBrackets()[1]);

    // The primary user is not on the portal (no user is signed in): the third value, when sent.
    EXPECT_EQ(RankedMatchResult::GetCurrent(), nullptr);
    // The lookup itself creates the match result, so the null check on GetCurrent has to come
    // before it. A new result has no third value yet, hence no tier.
    EXPECT_EQ(Id(&N::GAME_USER, 0).GetDataObject(tier), nullptr);
    RankedMatchResult* record = RankedMatchResult::GetCurrent();
    ASSERT_NE(record, nullptr); // made on demand
    record->SetRating(2, 2500);
    // The rating alone is not enough; the flag marks it as sent. With it, 2500 reaches the start
    // of tier 3 at 2000.
    record->SetHasThirdValue(true);
    EXPECT_EQ(Id(&N::GAME_USER, 0).GetDataObject(tier), &tiers[3]);

    // A rival in the match takes the first value, or the second when it was sent.
    record->SetRating(0, 1200);
    record->SetRating(1, 100);
    // The second value, 100, is already stored but not flagged, so the first still counts: 1200
    // lies between 1000 and 2000, which is tier 2. Once flagged, 100 takes over and gives tier 1.
    EXPECT_EQ(Id(&N::GAME_RIVAL, 1).GetDataObject(tier), &tiers[2]);
    record->SetHasSecondValue(true);
    EXPECT_EQ(Id(&N::GAME_RIVAL, 1).GetDataObject(tier), &tiers[1]);
    // No rival at position 2: the third value again.
    EXPECT_EQ(Id(&N::GAME_RIVAL, 2).GetDataObject(tier), &tiers[3]);
    EXPECT_EQ(Id(&N::GAME_TEAM, 1).GetDataObject(tier), nullptr);
}

// Tier 1 names itself as its bracket. The bracket lookup may follow a tier one step only and must
// then insist on a bracket id; following tiers further would never end here.
TEST_F(GameResolvers, ATierNamingATierAsItsBracketFindsNoBracket)
{
    MakeManagers();
    const uint16_t tierType = g_XIDTypeNumbers.GAME_RANKING;
    ranks->SetTables({{0, XID()}, {0, XID(tierType, 1)}}, {{"unused"}, {"Bronze"}});
    EXPECT_EQ(XID(tierType, 1).GetObject(g_XIDTypeNumbers.GAME_RANKING_BRACKET), nullptr);
    EXPECT_EQ(XID(tierType, 1).GetDataObject(g_XIDTypeNumbers.GAME_RANKING_BRACKET), nullptr);
}

TEST_F(GameResolvers, TheTwentyFiveTypesAreRegisteredTheSettingsSharingOnePair)
{
    const XID_TypeIDSystem* registry = XID_TypeIDSystem::GetInstance();
    uint32_t registered = 0;
    // Each number in the range must have an entry, whether or not it has resolvers. An
    // unregistered one holds NullResolver in both places, and a type with just one of the two set
    // fails the comparison.
    for (uint32_t number = 13001; number <= 13052; ++number)
    {
        const XID_TypeEntry* entry = registry->GetEntry(number);
        ASSERT_NE(entry, nullptr);
        const bool has = entry->objectResolver != &XID_TypeIDSystem::NullResolver;
        EXPECT_EQ(has, entry->dataResolver != &XID_TypeIDSystem::NullResolver) << number;
        registered += has ? 1u : 0u;
    }
    EXPECT_EQ(registered, 25u);
    // Two settings types share both functions, while 13007 shows that sharing does not extend to
    // the other types.
    EXPECT_EQ(registry->GetEntry(13005)->objectResolver, registry->GetEntry(13021)->objectResolver);
    EXPECT_EQ(registry->GetEntry(13005)->dataResolver, registry->GetEntry(13021)->dataResolver);
    EXPECT_NE(registry->GetEntry(13005)->objectResolver, registry->GetEntry(13007)->objectResolver);
    EXPECT_EQ(registry->GetEntry(13018)->objectResolver, &XID_TypeIDSystem::NullResolver);
}

TEST_F(GameResolvers, ASecondRegistrationRegistersNothing)
{
    // The result is not checked, because it depends on whether something in this process has
    // registered before.
    GameXIDResolvers::Register();
    EXPECT_TRUE(GameXIDResolvers::IsRegistered());
    XID_TypeIDSystem* registry = XID_TypeIDSystem::GetInstance();
    // Setting null puts NullResolver in place. This leaves a mark that a repeated registration
    // would overwrite, so finding it still there proves that the second call touched nothing.
    registry->SetObjectResolver(g_XIDTypeNumbers.GAME_SKURL, nullptr);
    EXPECT_FALSE(GameXIDResolvers::Register());
    EXPECT_EQ(registry->GetEntry(g_XIDTypeNumbers.GAME_SKURL)->objectResolver, &XID_TypeIDSystem::NullResolver);
}

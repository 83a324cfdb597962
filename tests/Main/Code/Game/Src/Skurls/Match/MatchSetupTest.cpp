// The match builders on a fake lobby, with our own option value maps and schemes: what each
// builder writes into the match description, and what it keeps within the description's room.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "MatchSpecFixture.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/LobbyMatchSetup.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/RankedMatchSetup.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

using MatchSpecTesting::M;
using MatchSpecTesting::Text;
using SchemeTestKit::Reports;
using SchemeTestKit::ScriptsMount;

namespace
{
// A lobby whose options, players and match scheme the test sets. Player p's computer level,
// creature count and alliance choice are the options 100 + p, 110 + p and 120 + p.
class FakeLobby final : public NetSetup
{
public:
    uint32_t GetNumPlayers() const override { return players; }
    // Positions and values live in two separate maps. A missing key gives kNoOption here but 0
    // from GetOptionValue, so a test that sets one map leaves the other at its missing answer.
    int32_t GetOption(int32_t key) const override
    {
        const auto found = positions.find(key);
        return found != positions.end() ? found->second : kNoOption;
    }
    uint32_t GetOptionValue(int32_t key) const override
    {
        const auto found = values.find(key);
        return found != values.end() ? found->second : 0;
    }
    XString GetOptionChoiceName(int32_t key, int32_t position) const override
    {
        // A name is given only for the position the option now holds, so a test must set both
        // names and positions for the key. Otherwise the answer is a single blank, not an empty
        // string; the online test meets that blank as its world theme.
        const auto found = names.find(key);
        return found != names.end() && position == GetOption(key) ? XString(found->second.c_str())
                                                                  : XString(" ");
    }
    bool IsPlayerAI(int32_t player) const override { return computers.count(player) != 0; }
    int32_t GetPlayerAILevelKey(int32_t player) const override { return Key(100, player); }
    int32_t GetPlayerSkurlCountKey(int32_t player) const override { return Key(110, player); }
    int32_t GetPlayerOptionKey(int32_t player) const override { return Key(120, player); }
    UserTeam GetPlayerUserTeam(int32_t player, uint32_t) const override
    {
        // A negative player becomes a huge size_t and fails the comparison, so it gets a default
        // UserTeam, as does a player past the end of teams.
        return static_cast<size_t>(player) < teams.size() ? teams[player] : UserTeam();
    }
    uint32_t GetSchemeWeapon(uint32_t equip) const override
    {
        // A weapon that is not set gives kNoSchemeWeapon. The first builder test shows what
        // becomes of it: no ammo, but crates may still carry the weapon.
        const auto found = weapons.find(equip);
        return found != weapons.end() ? found->second : kNoSchemeWeapon;
    }
    uint32_t GetMatchCounter() const override { return counter; }
    const Scheme& GetMatchScheme() const override { return scheme; }

    // The option's choice: its position in the option's map and, for the lobby's own options,
    // its value.
    void Choose(int32_t key, SchemeOptionMapping mapping, const char* display)
    {
        // The position is looked up by display text in the loaded map, so the tests do not depend
        // on the order of its rows. If a text occurred twice, the last row would win. Only
        // positions is written; a test that needs a value sets it in values.
        const ValueMapBase* map = SchemeOptions::GetMap(mapping);
        ASSERT_NE(map, nullptr);
        for (uint32_t i = 0; i < map->GetCount(); ++i)
            if (std::strcmp(map->GetDisplayString(i), display) == 0)
                positions[key] = static_cast<int32_t>(i);
        // A failure here returns from Choose alone; the calling test runs on.
        ASSERT_EQ(positions.count(key), 1u) << display;
    }

    uint32_t players = 0;
    std::map<int32_t, int32_t> positions;
    std::map<int32_t, uint32_t> values;
    std::map<int32_t, std::string> names;
    std::set<int32_t> computers;
    std::vector<UserTeam> teams;
    // Packed words by weapon index: ammo in the low byte, delay in the next, and bit 16 set if
    // crates may carry the weapon.
    std::map<uint32_t, uint32_t> weapons;
    uint32_t counter = 0;
    Scheme scheme;

private:
    int32_t Key(int32_t base, int32_t player) const
    {
        // A player below 0, or at players and above, has no key. With two players, player 1's
        // creature count is option 111 and player 2 gets kNoOption.
        return player >= 0 && static_cast<uint32_t>(player) < players ? base + player : kNoOption;
    }
};

// The content catalogue's theme group with one theme, whose template type 2 holds ten templates,
// the tenth named "Template".
class OneThemeGroup
{
public:
    OneThemeGroup()
    {
        // The classes are registered first, since the group manager is created by its class id.
        HuxRegisterClasses();
        IXUnknown* made = HuxCreateInstance(&CLSID_ResourceGroupMan);
        // If the creation or the cast fails, groups stays null and no theme is added, so a test
        // has to check groups before it relies on the theme.
        groups = made != nullptr ? dynamic_cast<ResourceGroupMan*>(static_cast<IXSerializable*>(made)) : nullptr;
        // Types and templates count from 0. The third Type, titled c, is type 2; the loop gives it
        // t0 to t8 as templates 0 to 8, which leaves Template as number 9.
        std::string text = "valley = { Type = \"Theme\"; RandomTemplates = { Type = { FETitle = \"a\"; } "
                           "Type = { FETitle = \"b\"; } Type = { FETitle = \"c\";";
        for (int i = 0; i < 9; ++i)
            text += " Template = \"t" + std::to_string(i) + "\";";
        text += " Template = \"Template\"; } } }";
        if (groups)
        {
            groups->CreateControllers();
            groups->AddEntry(RGM_Theme, HuxScript::Datum::Load("theme", text.data(), text.data() + text.size()));
        }
        ThemeMan::ResetState();
    }
    // A destructor's body runs before its members go, so ThemeMan is reset while the group is
    // still held.
    ~OneThemeGroup() { ThemeMan::ResetState(); }
    HuxPtr<ResourceGroupMan> groups;
};

class MatchSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Unloading first makes Load start afresh for each test. The empty report then shows that
        // the option maps loaded without complaint, before a test looks up choices in them.
        SchemeOptions::Unload();
        SchemeOptions::Load();
        ASSERT_EQ(Reports(), "");
        GameVars::Create();
        // The two times differ so that a test can tell which one a builder took: 2 offline, 3
        // online.
        GameVars::SetUint("Camera.Zoom.OfflineDeathMatchIntroTime", 2);
        GameVars::SetUint("Camera.Zoom.OnlineDeathMatchIntroTime", 3);
        // GetCurrent returns the rules by reference, so the assignment resets the shared rules
        // that the builders read.
        RLGRules::GetCurrent() = RLGRules();
        world.SetFortMode(false);
        world.ClearFortObjects();
    }
    void TearDown() override
    {
        // The world, the game variables, the options and the rules are shared by the process, so
        // each is put back here. Some tests leave fort mode on, and a lobby build can turn it on
        // by itself.
        world.SetFortMode(false);
        world.ClearFortObjects();
        GameVars::Destroy();
        SchemeOptions::Unload();
        RLGRules::GetCurrent() = RLGRules();
        lobby.scheme = g_EmptyScheme;
        // The description is shared as well; rebuilding its defaults keeps a built match from
        // reaching the next test.
        MatchSpecTesting::BuildDefaults();
    }
    // Players with a creature count and an alliance choice each.
    void SetPlayers(const std::vector<uint32_t>& skurls, const std::vector<uint32_t>& alliances)
    {
        // Both lists need the same length, as alliances is indexed by the players of skurls. The
        // keys match those of FakeLobby and hold for up to ten players: the eleventh creature
        // count would land on 120, the first alliance choice.
        lobby.players = static_cast<uint32_t>(skurls.size());
        for (uint32_t p = 0; p < skurls.size(); ++p)
        {
            lobby.values[110 + p] = skurls[p];
            lobby.values[120 + p] = alliances[p];
        }
    }

    // Members are built in the order they stand, all of them before SetUp runs, so the scripts are
    // mounted by the time SchemeOptions::Load needs them. The mount is also the last of them to
    // go.
    ScriptsMount mount{SchemeTestKit::BundleScripts()};
    // The lobby is a counted service: held, it goes with its last reference.
    HuxPtr<FakeLobby> heldLobby = HuxPtr<FakeLobby>(new FakeLobby);
    // A shorthand for the held lobby; it has to stand after heldLobby, which it reads when it is
    // initialised.
    FakeLobby& lobby = *heldLobby;
    // The process's one world system, its fort state cleared around each test.
    WS_System& world = *WS_System::GetInstance();
};

std::string Positions(uint32_t t)
{
    // Each position is followed by a blank, the last one too, so the expected strings end in a
    // blank. A team without creatures gives an empty string.
    std::string text;
    for (uint32_t c = 0; c < M().Teams.Slots[t].Skurls.Count; ++c)
        text += Text(M().Teams.Slots[t].Skurls.Slots[c].Position) + " ";
    return text;
}

std::string AllianceText(uint32_t a)
{
    const MatchAlliance& alliance = M().Alliances.Slots[a];
    // Gives the title, a colon and the team indices, as in "Alliance Name: 0 2" for an alliance of
    // teams 0 and 2.
    std::string text = std::string(alliance.TitleLabel) + ":";
    for (uint32_t k = 0; k < alliance.Teams.Count; ++k)
        text += " " + std::to_string(alliance.Teams.Slots[k]);
    return text;
}
} // namespace

TEST_F(MatchSetupTest, WithNoOptionSetTheDescriptionIsStillComplete)
{
    SetPlayers({0, 0}, {0, 0});
    // SetPlayers is used for the number of players alone: once its values are cleared, the lobby
    // has two players and no option at all.
    lobby.values.clear();
    LobbyMatchSetup::Build(false);
    EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Complete);
    // An offline build selects option table 1; the online test expects table 0.
    EXPECT_EQ(lobby.GetOptionTable(), 1u);
    EXPECT_EQ(M().RoundsToWin, 0u);
    EXPECT_EQ(M().TurnTimeSecs, 0);
    EXPECT_EQ(M().JetPackFuel, 0);
    EXPECT_FALSE(M().JetPackInfiniteFuel);
    ASSERT_EQ(M().Teams.Count, 2u);
    for (uint32_t t = 0; t < 2; ++t)
    {
        EXPECT_EQ(M().Teams.Slots[t].Skurls.Count, 0u);
        EXPECT_EQ(M().Teams.Slots[t].AICharacter, "");
        // Every team gets a full list of 51 weapons even though the lobby names none.
        EXPECT_EQ(M().Teams.Slots[t].Equip.Count, 51u);
        EXPECT_EQ(M().Teams.Slots[t].Equip.Slots[0].Ammo, 0); // the lobby's missing scheme weapons
    }
    EXPECT_TRUE(MatchSpec::GetSchemeEquipCrateSpawn(0));
    EXPECT_EQ(M().NumRounds, 1u);
    ASSERT_EQ(M().StarScores.Count, 3u);
    EXPECT_EQ(M().StarScores.Slots[0].RequiredScore, 1000u);
    EXPECT_EQ(M().StarScores.Slots[2].RequiredScore, 3000u);
    EXPECT_EQ(M().MatchSpecVersion, 127);
    EXPECT_EQ(M().MissionName, "Custom Match");
    EXPECT_EQ(M().PlayerName, "User Match Player");
    EXPECT_FALSE(M().IsNetworkGame);
    EXPECT_EQ(Text(M().SkurlPlacerGuid), Text(CLSID_BaseSkurlPlacerLogic));
    EXPECT_EQ(Text(M().TurnEnderGuid), Text(CLSID_BaseTurnEnder));
    EXPECT_EQ(M().CraftedSlots.Count, 78u);
    // The world comes from the random-landscape rules offline; the camera from the options.
    EXPECT_EQ(M().WorldTheme, "");
    // This is the offline time from SetUp, so it depends on the argument given to Build.
    EXPECT_EQ(M().InitialCameraAnimationTime, 2.0f);
    EXPECT_EQ(M().InitialCameraAnimationZoom, 3u);
    EXPECT_EQ(Text(M().InitialCameraPosition), "0,-50");
    EXPECT_EQ(M().InitialCameraAnimationCustomZoom, 210.0f);
}

TEST_F(MatchSetupTest, RulesComeFromThePositionsTheLobbyChose)
{
    SetPlayers({1}, {1});
    // Infinite fuel shows in two fields, an amount of 255 and the infinite flag, and both are
    // checked below.
    lobby.Choose(22, kMapping_JetpackFuel, "Gui.Common.Infinite");
    lobby.Choose(10, kMapping_TurnTime, "45");
    lobby.Choose(12, kMapping_NumberOfRounds, "3");
    lobby.Choose(16, kMapping_SkurlHealth, "300");
    lobby.Choose(20, kMapping_FallDamage, "Gui.Common.On");
    lobby.Choose(19, kMapping_ArtilleryMode, "Gui.Common.On");
    lobby.Choose(18, kMapping_TeleportIn, "Gui.Common.On");
    lobby.Choose(43, kMapping_StartingSpecialSauce, "5");
    lobby.Choose(26, kMapping_NumberOfMines, "8");
    lobby.positions[23] = 200;  // a position past the end of the rope-swings map
    lobby.weapons[0] = 0x10305; // ammo 5, delay 3, crates may carry it
    // Ammo 7 and delay 2 with bit 16 clear, so crates may not carry this weapon.
    lobby.weapons[1] = 0x00207;
    LobbyMatchSetup::Build(false);
    EXPECT_EQ(M().JetPackFuel, 255);
    EXPECT_TRUE(M().JetPackInfiniteFuel);
    EXPECT_EQ(M().TurnTimeSecs, 45);
    EXPECT_EQ(M().RoundsToWin, 3u);
    // The position 200 has no row in its map and yields 0 swings; the build still completes the
    // other rules.
    EXPECT_EQ(M().NumRopeSwings, 0);
    EXPECT_TRUE(M().FallDamage);
    EXPECT_EQ(M().RandomMineCount, 8u);
    EXPECT_EQ(M().Teams.Slots[0].BonusSauce, 5);
    const MatchTeamSkurl& skurl = M().Teams.Slots[0].Skurls.Slots[0];
    EXPECT_EQ(skurl.Health, 300u);
    EXPECT_FALSE(skurl.CanWalk);
    EXPECT_EQ(skurl.PlacementMode, 2u);
    EXPECT_EQ(skurl.Facing, 2u);
    EXPECT_TRUE(skurl.SpawnInVehicle);
    EXPECT_EQ(MatchSpec::GetTeamEquipAmmo(0, 0), 5);
    EXPECT_EQ(MatchSpec::GetTeamEquipDelay(0, 0), 3);
    EXPECT_TRUE(MatchSpec::GetSchemeEquipCrateSpawn(0));
    EXPECT_EQ(MatchSpec::GetTeamEquipAmmo(0, 1), 7);
    EXPECT_FALSE(MatchSpec::GetSchemeEquipCrateSpawn(1));
}

TEST_F(MatchSetupTest, AlliancesInTheOrderTheirChoicesFirstAppear)
{
    // Choice 2 appears first, with player 0, so alliance 0 holds teams 0 and 2, and choice 1 makes
    // alliance 1 from teams 1 and 3. The colour follows the choice and not this order: choice 2
    // gives colour 1, choice 1 gives colour 0.
    SetPlayers({1, 1, 1, 1}, {2, 1, 2, 1});
    LobbyMatchSetup::Build(false);
    ASSERT_EQ(M().Alliances.Count, 2u);
    EXPECT_EQ(AllianceText(0), "Alliance Name: 0 2");
    EXPECT_EQ(AllianceText(1), "Alliance Name: 1 3");
    EXPECT_EQ(M().Teams.Slots[0].ColourIndex, 1u);
    EXPECT_EQ(M().Teams.Slots[2].ColourIndex, 1u);
    EXPECT_EQ(M().Teams.Slots[1].ColourIndex, 0u);
    EXPECT_EQ(M().Teams.Slots[3].ColourIndex, 0u);
}

TEST_F(MatchSetupTest, CreaturesStandInARowAcrossTheTeams)
{
    SetPlayers({4, 3, 2}, {1, 2, 3});
    UserTeam named;
    named.SetTeamName("Reds");
    named.SetNoUGCTeamName("Team 1");
    for (uint32_t i = 0; i < 4; ++i)
        named.SetSkurlName(i, XString(("Red" + std::to_string(i)).c_str()));
    named.SetGravestonesGID("Stone");
    // Only player 0 has a user team; players 1 and 2 get default ones.
    lobby.teams = {named};
    LobbyMatchSetup::Build(false);
    // Creatures stand 50 apart from -2500 on, and a team goes on where the one before it stopped.
    // Four creatures put team 1 at -2500 + 4 * 50 = -2300, and seven put team 2 at -2150.
    EXPECT_EQ(Positions(0), "-2500,50000 -2450,50000 -2400,50000 -2350,50000 ");
    EXPECT_EQ(Positions(1), "-2300,50000 -2250,50000 -2200,50000 ");
    EXPECT_EQ(Positions(2), "-2150,50000 -2100,50000 ");
    EXPECT_EQ(M().Teams.Slots[0].m_Title.Content, "Reds");
    EXPECT_FALSE(M().Teams.Slots[0].m_Title.IsIdent);
    EXPECT_EQ(M().Teams.Slots[0].UGCRestrictedName, "Team 1");
    EXPECT_EQ(M().Teams.Slots[0].GravestoneGID, "Stone");
    EXPECT_EQ(M().Teams.Slots[0].Skurls.Slots[3].m_Title.Content, "Red3");
    EXPECT_EQ(M().Alliances.Count, 3u);
}

TEST_F(MatchSetupTest, ComputerPlayersAreNamedByTheirLevel)
{
    SetPlayers({1, 1, 1, 1}, {1, 1, 1, 1});
    // Player 3 is left out of the set and so has no computer character. Players 0 to 2 differ only
    // in their level, options 100 to 102: position 2, position 7 and none.
    lobby.computers = {0, 1, 2};
    lobby.positions[100] = 2;
    lobby.positions[101] = 7;
    LobbyMatchSetup::Build(false);
    EXPECT_EQ(M().Teams.Slots[0].AICharacter, "Earthskurl");
    EXPECT_EQ(M().Teams.Slots[1].AICharacter, "Graboid");
    EXPECT_EQ(M().Teams.Slots[2].AICharacter, "Graboid"); // no level chosen
    EXPECT_EQ(M().Teams.Slots[3].AICharacter, "");
}

TEST_F(MatchSetupTest, OnlineTheWorldComesFromTheLobby)
{
    // The theme group must be there before Build, which takes the template's name from it.
    OneThemeGroup themes;
    ASSERT_TRUE(themes.groups);
    SetPlayers({1}, {1});
    // The template is picked by two options, type 2 and then number 9 within it. The numbers set
    // below differ from one another, so a value that landed in the wrong field would be noticed.
    lobby.values[5] = 2;
    lobby.values[6] = 9;
    lobby.values[7] = 1234;
    lobby.values[9] = 1;
    lobby.values[58] = 77;
    lobby.counter = 3;
    LobbyMatchSetup::Build(true);
    EXPECT_EQ(lobby.GetOptionTable(), 0u);
    EXPECT_EQ(M().WorldTheme, " "); // the lobby's answer for a missing option
    // A theme the group lacks is its first; template 9 of type 2.
    EXPECT_EQ(M().WorldThemeTemplate, "Template");
    EXPECT_EQ(M().WorldSeed, 1234u);
    EXPECT_TRUE(M().WorldBuildings);
    EXPECT_EQ(M().AllianceSeed, 77u);
    EXPECT_EQ(M().CurrentRoundNumber, 3u);
    EXPECT_TRUE(M().IsNetworkGame);
    // The online time from SetUp, where the offline build gives 2.
    EXPECT_EQ(M().InitialCameraAnimationTime, 3.0f);
    EXPECT_FALSE(M().FortMode);
    EXPECT_FALSE(world.IsFortMode());
}

TEST_F(MatchSetupTest, TheFortThemeMakesAFortWorldOnlyInTheLobbyBuilder)
{
    SetPlayers({1}, {1});
    // The fake lobby names a choice only at the option's current position, so position 0 has to be
    // set for the name to be found.
    lobby.positions[4] = 0;
    lobby.names[4] = "fort";
    LobbyMatchSetup::Build(true);
    EXPECT_TRUE(world.IsFortMode());
    EXPECT_TRUE(M().FortMode);
    EXPECT_EQ(M().RandomMineCount, 0u);

    // The lobby build has just switched the world to fort mode. It is switched back so that the
    // ranked build starts from a plain world.
    world.SetFortMode(false);
    RLGRules::GetCurrent().SetThemeName("fort");
    // The ranked builder copies the theme's name but leaves the world alone. Its FortMode field
    // follows the world's flag, as the second ranked build shows once the flag is set by hand.
    RankedMatchSetup::Build(true);
    EXPECT_EQ(M().WorldTheme, "fort");
    EXPECT_FALSE(M().FortMode);
    EXPECT_FALSE(world.IsFortMode());
    world.SetFortMode(true);
    RankedMatchSetup::Build(true);
    EXPECT_TRUE(M().FortMode);
}

namespace
{
WS_FortObject FortObject(uint32_t kind, float x)
{
    // Fields for all kinds are filled whatever the kind, so one helper serves vehicles, crates,
    // guns and magnets. Contents 0 and 3 get different numbers, which shows that they reach the
    // first and the fourth content fields of a crate.
    WS_FortObject object;
    object.kind = kind;
    object.position = {x, 100.0f};
    object.vehicleType = 3;
    object.facing = 1;
    object.crateTypeIndex = 2;
    object.contentIndex[0] = 5;
    object.customAmmo[0] = 1;
    object.contentIndex[3] = 9;
    object.customAmmo[3] = 4;
    object.attract = 1;
    object.placeOnGround = 1;
    return object;
}
} // namespace

TEST_F(MatchSetupTest, AFortWorldPlacesItsSidesObjects)
{
    SetPlayers({1, 1}, {1, 1}); // one alliance: side 1's gun has no team
    world.SetFortMode(true);
    world.SetFortObjects(0, {FortObject(WS_FortObject::kKind_SentryGun, 1),
                             FortObject(WS_FortObject::kKind_Crate, 2),
                             FortObject(WS_FortObject::kKind_Vehicle, 3)});
    // The last object has kind 7, which adds to none of the lists checked below.
    world.SetFortObjects(1, {FortObject(WS_FortObject::kKind_SentryGun, 4),
                             FortObject(WS_FortObject::kKind_Electromagnet, 5), FortObject(7, 6)});
    lobby.Choose(51, kMapping_FortExtrasEnabled, "Gui.Common.On");
    LobbyMatchSetup::Build(false);
    ASSERT_EQ(M().SentryGuns.Count, 2u);
    EXPECT_EQ(M().SentryGuns.Slots[0].OwningTeam, 0);
    EXPECT_EQ(Text(M().SentryGuns.Slots[0].Position), "1,100");
    // A gun without a team is still counted, with owner -1, and stands at 0,0 instead of at its
    // object's x of 4.
    EXPECT_EQ(M().SentryGuns.Slots[1].OwningTeam, -1);
    EXPECT_EQ(Text(M().SentryGuns.Slots[1].Position), "0,0");
    ASSERT_EQ(M().Crates.Count, 1u);
    const MatchCrate& crate = M().Crates.Slots[0];
    EXPECT_EQ(crate.TypeIndex, 2u);
    EXPECT_EQ(crate.ContentIndex, 5u);
    EXPECT_EQ(crate.CustomAmmo, 1u);
    EXPECT_EQ(crate.ContentIndex_4, 9u);
    EXPECT_EQ(crate.CustomAmmo_4, 4u);
    EXPECT_TRUE(crate.PlaceOnGround);
    EXPECT_EQ(crate.Alliance, -1);
    ASSERT_EQ(M().Vehicles.Count, 1u);
    EXPECT_EQ(M().Vehicles.Slots[0].VehicleID, 3u);
    EXPECT_EQ(M().Vehicles.Slots[0].Facing, 1u);
    ASSERT_EQ(M().Electromagnets.Count, 1u);
    EXPECT_TRUE(M().Electromagnets.Slots[0].Attract);
    EXPECT_EQ(M().Mines.Count, 0u);

    // Fort mode and the objects stay as they were, so the empty lists come from the option alone.
    // They also show that a second build keeps nothing of the first.
    lobby.Choose(51, kMapping_FortExtrasEnabled, "Gui.Common.Off");
    LobbyMatchSetup::Build(false);
    EXPECT_EQ(M().SentryGuns.Count + M().Crates.Count + M().Vehicles.Count + M().Electromagnets.Count, 0u);
}

// A round holds 16 creatures and the description 6 vehicles: the lobby and the world data are
// kept within them, later teams and later objects giving way.
TEST_F(MatchSetupTest, WhatDoesNotFitIsLeftAndLogged)
{
    // The fifth player is dropped, as four teams fit. The other four ask for 40 creatures and 16
    // are placed in team order: 10, then 6, then none for teams 2 and 3, which remain as teams.
    SetPlayers({10, 10, 10, 10, 1}, {1, 2, 3, 4, 1});
    world.SetFortMode(true);
    std::vector<WS_FortObject> vehicles;
    for (int i = 0; i < 10; ++i)
        vehicles.push_back(FortObject(WS_FortObject::kKind_Vehicle, static_cast<float>(i)));
    world.SetFortObjects(1, vehicles);
    lobby.Choose(51, kMapping_FortExtrasEnabled, "Gui.Common.On");
    LobbyMatchSetup::Build(false);
    ASSERT_EQ(M().Teams.Count, 4u);
    EXPECT_EQ(M().Teams.Slots[0].Skurls.Count, 10u);
    EXPECT_EQ(M().Teams.Slots[1].Skurls.Count, 6u);
    EXPECT_EQ(M().Teams.Slots[2].Skurls.Count, 0u);
    EXPECT_EQ(M().Teams.Slots[3].Skurls.Count, 0u);
    // Ten creatures of team 0 come first, so team 1 starts at -2500 + 10 * 50 = -2000. The first
    // 12 characters are that one position and its blank.
    EXPECT_EQ(Positions(1).substr(0, 12), "-2000,50000 ");
    ASSERT_EQ(M().Vehicles.Count, 6u);
    // The objects stand at x 0 to 9, so x 5 in the last slot shows that the first six were kept in
    // order.
    EXPECT_EQ(Text(M().Vehicles.Slots[5].Position), "5,100");
    const std::string log = Reports();
    EXPECT_NE(log.find("the lobby names 5 players; the first 4 play"), std::string::npos) << log;
    EXPECT_NE(log.find("team 1 asks for 10 creatures; 6 are placed"), std::string::npos);
    EXPECT_NE(log.find("team 2 asks for 10 creatures; 0 are placed"), std::string::npos);
    EXPECT_NE(log.find("the fort places 10 vehicles; the first 6 are kept"), std::string::npos);
}

TEST_F(MatchSetupTest, ARankedBuildFromOurProScheme)
{
    // The path is resolved through the fixture's script mount, so the scheme is read from the
    // bundled scripts.
    HuxPtr<HuxScript::Datum> pro = HuxScript::Datum::Load("scripts:/Scripts/Schemes/Pro.txt");
    ASSERT_TRUE(pro);
    lobby.scheme = Scheme(HuxPlatform::Gamer(), pro, Scheme::kKind_Working, 0, Scheme::kId_BuiltIn);
    SetPlayers({2, 2}, {1, 2});
    // If this word were used, weapon 0 would have ammo 9 and delay 9; the table expects 255 and 0.
    lobby.weapons[0] = 0x10909; // the lobby's scheme weapons are not the ranked builder's
    RLGRules::GetCurrent().SetWorldSeed(42);
    // The theme is given with a capital and expected in lower case below.
    RLGRules::GetCurrent().SetThemeName("Jungle");
    RankedMatchSetup::Build(true);
    const Match& m = M();
    const MatchTeam& team = m.Teams.Slots[1];
    const MatchTeamSkurl& skurl = team.Skurls.Slots[1];
    // Pairs of the built value and the expected one, both as text, so that numbers, flags and
    // names fit in one table. The values are read here, which is why the table stands after Build.
    const std::pair<std::string, std::string> fields[] = {
        {Text(m.TurnTimeSecs), "30"},
        {Text(m.RoundTimeMins), "10"},
        {Text(m.RoundsToWin), "3"},
        {Text(m.DefaultRetreatTimeSecs), "3"},
        {Text(m.HotSeatTimeSecs), "3"},
        {Text(m.RopeRetreatTimeSecs), "1"},
        {Text(skurl.Health), "100"},
        {Text(team.IsSkurlSelectEnabled), "false"},
        {Text(skurl.PlacementMode), "2"},
        {Text(skurl.CanWalk), "true"},
        {Text(m.FallDamage), "true"},
        {Text(m.GirderRestriction), "true"},
        {Text(m.JetPackFuel), "1"},
        {Text(m.JetPackInfiniteFuel), "false"},
        {Text(m.NumRopeSwings), "3"},
        {Text(m.LandIndestructible), "false"},
        {Text(m.AllowReplays), "false"},
        {Text(m.RandomMineCount), "6"},
        {Text(m.AreDudMinesEnabled), "false"},
        {Text(m.MineFuseSecs), "2"},
        {Text(m.RandomBarrelCount), "4"},
        {Text(m.RandomElectromagnetCount), "2"},
        {Text(m.RandomSentryGunCount), "2"},
        {Text(m.RandomVehicleCount), "2"},
        {Text(m.RandomStaticGunCount), "2"},
        {Text(m.RandomTankMineCount), "4"},
        {Text(m.CrateWeaponChance), "75"},
        {Text(m.CrateUtilityChance), "25"},
        {Text(m.CrateHealthChance), "0"},
        {Text(m.CrateHealthValue), "25"},
        {Text(m.CrateCogChance), "25"},
        {Text(m.CraftValue), "2"},
        {Text(m.CrateVehicleChance), "25"},
        {Text(m.CraftingEnabled), "true"},
        {Text(team.BonusSauce), "1"},
        {Text(team.BonusPaste), "1"},
        {Text(team.BonusSeeds), "0"},
        {Text(team.BonusTears), "0"},
        {Text(m.FortAltCrateDropEnabled), "false"},
        {Text(m.FortVehicleEnabled), "true"},
        {Text(m.FortExtrasEnabled), "true"},
        {Text(MatchSpec::GetTeamEquipAmmo(1, 0)), "255"}, // Bazooka
        {Text(MatchSpec::GetTeamEquipDelay(1, 0)), "0"},
        {Text(MatchSpec::GetTeamEquipAmmo(1, 4)), "0"}, // HolyHandGrenade
        {Text(MatchSpec::GetTeamEquipDelay(1, 4)), "5"},
        {Text(MatchSpec::GetTeamEquipDelay(0, 17)), "2"},         // Sheep
        {Text(MatchSpec::GetSchemeEquipCrateSpawn(0)), "true"},   // Bazooka
        {Text(MatchSpec::GetSchemeEquipCrateSpawn(24)), "false"}, // Devezoruva
        {Text(m.CraftedSlots.Count), "78"},
        {std::string(m.CraftedSlots.Slots[0].Name), "Nothing"}, // the scheme has no tank mine
        {std::string(m.WorldTheme), "jungle"},
        {Text(m.WorldSeed), "42"},
        {Text(m.IsNetworkGame), "true"},
        {Text(m.FortMode), "false"},
        {Text(m.Alliances.Count), "2"},
        {Positions(1), "-2400,50000 -2350,50000 "},
    };
    // A failing row is named by its index from 0, and the rows after it are still checked.
    for (size_t i = 0; i < sizeof(fields) / sizeof(fields[0]); ++i)
        EXPECT_EQ(fields[i].first, fields[i].second) << "field row " << i;
    EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Complete);
}

TEST_F(MatchSetupTest, TheRankedSchemesTankMineFillsTheFirstCraftedSlot)
{
    // 258 is 0x102, so its low byte is 2. The ammo of the Bazooka is beyond 4294967295, the
    // largest 32-bit number.
    HuxPtr<HuxScript::Datum> tree = SchemeTestKit::Parse(
        "Scheme = { Name = \"T\"; Default = 0; TankMine = { ammo = 258; delay = 3; candrop = true; }\n"
        "Bazooka = { ammo = 99999999999; delay = 2; candrop = true; } }");
    lobby.scheme = Scheme(HuxPlatform::Gamer(), tree, Scheme::kKind_Working, 0, Scheme::kId_BuiltIn);
    SetPlayers({1}, {1});
    RankedMatchSetup::Build(true);
    EXPECT_EQ(M().CraftedSlots.Slots[0].Name, "TankMine");
    EXPECT_EQ(M().CraftedSlots.Slots[0].Ammo, 2); // the low byte
    EXPECT_EQ(M().CraftedSlots.Slots[0].Delay, 3);
    // A number too large for 32 bits is no number: no ammo, not the low byte of what is left.
    EXPECT_EQ(MatchSpec::GetTeamEquipAmmo(0, 0), 0);
    // The unusable ammo does not spoil the rest of the entry: the delay beside it is still read.
    EXPECT_EQ(MatchSpec::GetTeamEquipDelay(0, 0), 2);
}

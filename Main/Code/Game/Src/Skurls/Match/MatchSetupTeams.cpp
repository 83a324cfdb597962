// The builders' shared steps over the lobby's players and the fort world's objects: teams,
// creatures, alliances and the objects each fort side places.
#include <algorithm>
#include <vector>

#include "Skurls/Match/MatchSetupSteps.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/App/SkurlsModule.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
// The lobby's AI level is the index here, so the order is the mapping: level 0 gives the first
// name and level 3 the last.
constexpr const char* kAICharacters[] = {"Ringskurl", "Flatskurl", "Earthskurl", "Tapeskurl"};
constexpr const char* kStrongestAICharacter = "Graboid";
// Creatures of all teams stand in one row: the first at x -2500, the next at -2450, and a
// sixteenth at -1750.
constexpr float kFirstSkurlX = -2500.0f;
constexpr float kSkurlSpacing = 50.0f;
constexpr float kSkurlY = 50000.0f;

const char* AICharacterOf(int32_t level)
{
    constexpr int32_t named = static_cast<int32_t>(sizeof(kAICharacters) / sizeof(kAICharacters[0]));
    // A level outside the table, negative ones included, falls back to the strongest character:
    // both 4 and -1 give "Graboid".
    return level >= 0 && level < named ? kAICharacters[level] : kStrongestAICharacter;
}

// The lobby holds at most four players; a team per player beyond them would not fit.
uint32_t TeamCount(const NetSetup& lobby)
{
    const uint32_t players = lobby.GetNumPlayers();
    if (players > MatchSetupSteps::kMaxTeams)
        GameLogError("match set-up: the lobby names %u players; the first %u play", players,
                     MatchSetupSteps::kMaxTeams);
    return std::min(players, MatchSetupSteps::kMaxTeams);
}

// The team count must already cover t, because the reward slots are taken only for a team in use.
void WriteTeamLooks(uint32_t t, const UserTeam& team)
{
    MatchSpec::SetTeamTitle(t, false, team.GetDisplayTeamName());
    MatchSpec::SetTeamUGCRestrictedName(t, team.GetNoUGCTeamName());
    MatchSpec::SetTeamIsPlayerTeam(t, false);
    MatchSpec::SetTeamSpeechBank(t, team.GetCosmeticKey(UserTeam::kSpeechBank));
    MatchSpec::SetTeamGravestone(t, team.GetCosmeticKey(UserTeam::kGravestones));
    MatchSpec::SetTeamHeadAttachment(t, team.GetCosmeticKey(UserTeam::kHeadAttachment));
    MatchSpec::SetTeamEyesAttachment(t, team.GetCosmeticKey(UserTeam::kEyesAttachment));
    MatchSpec::SetTeamMouthAttachment(t, team.GetCosmeticKey(UserTeam::kMouthAttachment));
    MatchSpec::SetTeamVictoryDance(t, team.GetCosmeticKey(UserTeam::kVictoryDance));
    MatchSpec::SetTeamFanFare(t, team.GetCosmeticKey(UserTeam::kFanFare));
    MatchSpec::SetTeamRewardSlots(t, team.GetRewards());
}

// The match rules that shape a creature, read once by WriteTeams and applied alike to each
// creature it places.
struct SkurlRules
{
    uint32_t health;
    bool teleport;
    bool artillery;
};

// x is a running cursor owned by the caller. It moves on with each creature and is not reset
// between teams, so no two creatures get the same start position.
void WriteSkurl(uint32_t t, uint32_t k, const UserTeam& team, const SkurlRules& rules, float* x)
{
    MatchSpec::SetSkurlTitle(t, k, false, team.GetDisplaySkurlName(k));
    MatchSpec::SetSkurlUGCRestrictedName(t, k, team.GetSkurlNoUGCName(k));
    MatchSpec::SetSkurlHealth(t, k, rules.health);
    MatchSpec::SetSkurlFacing(t, k, 2);
    MatchSpec::SetSkurlPlacementMode(t, k, rules.teleport ? 2 : 1);
    MatchSpec::SetSkurlPosition(t, k, XVector2f{*x, kSkurlY});
    MatchSpec::SetSkurlHasTurn(t, k, true);
    MatchSpec::SetSkurlVital(t, k, false);
    MatchSpec::SetSkurlSleeping(t, k, false);
    MatchSpec::SetSkurlDropsGravestone(t, k, true);
    MatchSpec::SetSkurlCanWalk(t, k, !rules.artillery);
    MatchSpec::SetSkurlStartsHidden(t, k, false);
    MatchSpec::SetSkurlSpawnInVehicle(t, k, true);
    *x += kSkurlSpacing;
}

// ---- fort objects ----

struct FortKind
{
    // Used only in the log message about dropped objects.
    const char* name;
    uint32_t capacity;
};
// Indexed by WS_FortObject::kind, as are the found, kept and next counters, so the rows must stay
// in the order of the kKind_ values.
constexpr FortKind kFortKinds[] = {
    {"vehicles", kMatchVehicleCapacity},
    {"sentry guns", kMatchSentryGunCapacity},
    {"electromagnets", kMatchElectromagnetCapacity},
    {"crates", kMatchCrateCapacity},
};
constexpr uint32_t kFortKindCount = sizeof(kFortKinds) / sizeof(kFortKinds[0]);
constexpr uint32_t kFortSides = 2;

// The objects of both sides in order, side 0 first; kinds the description does not know are
// left out.
std::vector<std::pair<uint32_t, const WS_FortObject*>> CollectFortObjects(uint32_t counts[kFortKindCount])
{
    // The pointers lead into the world's own lists, so those lists must not change until the
    // caller has written the objects.
    std::vector<std::pair<uint32_t, const WS_FortObject*>> objects;
    const WS_System* world = WS_System::GetInstance();
    for (uint32_t side = 0; side < kFortSides && world != nullptr; ++side)
    {
        const std::vector<WS_FortObject>* list = world->GetFortObjects(side);
        for (size_t i = 0; list != nullptr && i < list->size(); ++i)
        {
            const WS_FortObject& object = (*list)[i];
            // This test also keeps the index into counts within its bounds.
            if (object.kind >= kFortKindCount)
                continue;
            // Counts are only added to, so the caller passes them in zeroed. They include objects
            // beyond the capacity, which lets the caller report how many were found.
            ++counts[object.kind];
            objects.emplace_back(side, &object);
        }
    }
    return objects;
}

// index is the slot within the array of the object's own kind, not the place in the collected
// list.
void WriteFortObject(uint32_t side, const WS_FortObject& object, uint32_t index)
{
    switch (object.kind)
    {
    case WS_FortObject::kKind_Vehicle:
        MatchSpec::SetVehicleType(index, object.vehicleType);
        MatchSpec::SetVehiclePosition(index, object.position);
        MatchSpec::SetVehicleFacing(index, object.facing);
        MatchSpec::SetVehicleHealth(index, 0);
        MatchSpec::SetVehicleMaxHealth(index, 0);
        break;
    case WS_FortObject::kKind_SentryGun:
    {
        // The gun belongs to the first team of the side's alliance; without one it keeps its
        // defaults.
        const uint32_t teams = MatchSpec::GetNumTeams();
        // This relies on the alliances being written already. Alliances are numbered by first
        // appearance, so side 0 matches the alliance of team 0, whatever choice value that team
        // made in the lobby.
        for (uint32_t t = 0; t < teams; ++t)
        {
            if (MatchSpec::GetTeamAlliance(t) == static_cast<int32_t>(side))
            {
                MatchSpec::SetSentryGun(index, static_cast<int32_t>(t), object.position,
                                        object.placeOnGround != 0);
                break;
            }
        }
        break;
    }
    case WS_FortObject::kKind_Electromagnet:
        MatchSpec::SetElectromagnet(index, object.attract != 0, object.everlasting != 0, object.position,
                                    object.placeOnGround != 0);
        break;
    case WS_FortObject::kKind_Crate:
        // A crate has four contents: the first goes in with the crate itself, the other three
        // through SetCrateContents.
        MatchSpec::SetCrate(index, object.position, object.placeOnGround != 0, object.crateTypeIndex,
                            object.contentIndex[0], object.customAmmo[0], false, false);
        MatchSpec::SetCrateContents(index, object.contentIndex[1], object.customAmmo[1],
                                    object.contentIndex[2], object.customAmmo[2], object.contentIndex[3],
                                    object.customAmmo[3]);
        break;
    default:
        break;
    }
}
} // namespace

namespace MatchSetupSteps
{
// The team count goes first because its setter re-enters the team slots, and the alliances go last
// because they read that count back from the description.
void WriteTeams(const MatchSetupSource& source)
{
    const NetSetup& lobby = NetSetup::GetLobby();
    const uint32_t teams = TeamCount(lobby);
    MatchSpec::SetNumTeams(teams);
    const SkurlRules rules = {source.GetRule(kMapping_SkurlHealth), source.GetRule(kMapping_TeleportIn) != 0,
                              source.GetRule(kMapping_ArtilleryMode) != 0};
    float x = kFirstSkurlX;
    uint32_t skurlsLeft = kMaxSkurls;
    for (uint32_t t = 0; t < teams; ++t)
    {
        const int32_t player = static_cast<int32_t>(t);
        const bool computer = lobby.IsPlayerAI(player);
        MatchSpec::SetTeamAICharacter(
            t, XString(computer ? AICharacterOf(lobby.GetOption(lobby.GetPlayerAILevelKey(player))) : ""));

        // A round holds 16 creatures in all: later teams give way first.
        const uint32_t asked = lobby.GetOptionValue(lobby.GetPlayerSkurlCountKey(player));
        // Suppose 3 creatures are left and a team asks for 5: it gets 3 if the per-team cap
        // allows. Teams after it get 0 but are still written as teams.
        const uint32_t skurls = std::min({asked, kMaxSkurlsPerTeam, skurlsLeft});
        if (skurls < asked)
            GameLogError("match set-up: team %u asks for %u creatures; %u are placed", t, asked, skurls);
        // Cannot go below zero, since skurls was limited to skurlsLeft.
        skurlsLeft -= skurls;
        MatchSpec::SetTeamSkurlCount(t, skurls);

        const UserTeam team = lobby.GetPlayerUserTeam(player, 0);
        WriteTeamLooks(t, team);
        MatchSpec::SetTeamSkurlSelectEnabled(t, source.GetRule(kMapping_EnableSkurlSelect) != 0);
        // The bonus fields are one byte wide, so only rule values from 0 to 255 survive the casts
        // unchanged.
        MatchSpec::SetTeamBonuses(t, static_cast<uint8_t>(source.GetRule(kMapping_StartingSpecialSauce)),
                                  static_cast<uint8_t>(source.GetRule(kMapping_StartingDonkeyPaste)),
                                  static_cast<uint8_t>(source.GetRule(kMapping_StartingBananaBombSeeds)),
                                  static_cast<uint8_t>(source.GetRule(kMapping_StartingTearsOfASkurl)));
        for (uint32_t k = 0; k < skurls; ++k)
            WriteSkurl(t, k, team, rules, &x);
    }
    WriteAlliances();
}

// Teams with the same lobby choice form one alliance. Choices 3, 1, 3 give alliance 0 with teams 0
// and 2, and alliance 1 with team 1.
void WriteAlliances()
{
    const NetSetup& lobby = NetSetup::GetLobby();
    const uint32_t teams = MatchSpec::GetNumTeams();
    std::vector<uint32_t> choices(teams);
    std::vector<uint32_t> alliances; // distinct choices in the order they first appear
    for (uint32_t i = 0; i < teams; ++i)
    {
        choices[i] = lobby.GetOptionValue(lobby.GetPlayerOptionKey(static_cast<int32_t>(i)));
        if (std::find(alliances.begin(), alliances.end(), choices[i]) == alliances.end())
            alliances.push_back(choices[i]);
    }
    MatchSpec::SetNumAlliances(static_cast<uint32_t>(alliances.size()));
    for (uint32_t a = 0; a < alliances.size(); ++a)
    {
        MatchSpec::SetAllianceTitle(a, XString("Alliance Name"));
        uint32_t members = 0;
        for (uint32_t i = 0; i < teams; ++i)
        {
            if (choices[i] != alliances[a])
                continue;
            // The colour follows the choice, not the alliance's index: choice 3 gives colour 2
            // even in alliance 0. Allied teams therefore share a colour.
            MatchSpec::SetTeamColourIndex(i, alliances[a] - 1);
            ++members;
        }
        MatchSpec::SetAllianceTeamCount(a, members);
        // Positions in the alliance are packed from 0, separately from the team index.
        uint32_t k = 0;
        for (uint32_t i = 0; i < teams; ++i)
            if (choices[i] == alliances[a])
                MatchSpec::SetAllianceTeam(a, k++, i);
    }
}

// Run this after the teams and alliances, which sentry guns need to find their owner. Outside fort
// mode it still writes the counts, all as 0.
void WriteFortObjects()
{
    // The extras flag is read from the description, so it must have been set before this step.
    const bool fort = IsWorldFortMode() && MatchSpec::GetFortExtrasEnabled();
    uint32_t found[kFortKindCount] = {};
    const auto objects =
        fort ? CollectFortObjects(found) : std::vector<std::pair<uint32_t, const WS_FortObject*>>();
    uint32_t kept[kFortKindCount] = {};
    for (uint32_t kind = 0; kind < kFortKindCount; ++kind)
    {
        kept[kind] = std::min(found[kind], kFortKinds[kind].capacity);
        if (kept[kind] < found[kind])
            GameLogError("match set-up: the fort places %u %s; the first %u are kept", found[kind],
                         kFortKinds[kind].name, kept[kind]);
    }
    // Counts are written before any slot, because each count setter re-enters the slots of its
    // array.
    MatchSpec::SetNumVehicles(kept[WS_FortObject::kKind_Vehicle]);
    // Writing 0 marks the count as written, so validation does not put the field's initialiser
    // there.
    MatchSpec::SetNumMines(0);
    MatchSpec::SetNumOilBarrels(0);
    MatchSpec::SetNumCrates(kept[WS_FortObject::kKind_Crate]);
    MatchSpec::SetNumSentryGuns(kept[WS_FortObject::kKind_SentryGun]);
    MatchSpec::SetNumElectromagnets(kept[WS_FortObject::kKind_Electromagnet]);
    uint32_t next[kFortKindCount] = {};
    for (const auto& [side, object] : objects)
    {
        uint32_t& index = next[object->kind];
        // The index keeps rising past the limit, so surplus objects are skipped. With room for 5
        // and 7 found, indices 5 and 6 are dropped; as side 0 comes first in the list, side 1
        // loses its objects first.
        if (index < kept[object->kind])
            WriteFortObject(side, *object, index);
        ++index;
    }
}
} // namespace MatchSetupSteps

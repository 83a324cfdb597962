/*
 * Fills the shared match description with what a built match starts from: fixed mission and flow
 * settings, the generated world, the scheme's rules and equipment, and the opening camera. The
 * functions write through MatchSpec and read the scheme's numbers from a MatchSetupSource,
 * narrowing many of them to bytes or truth values on the way. Begin has to run first and End last,
 * with the writers between them. The teams must exist and the world's fort flag must be settled
 * before WriteRules, which depends on both, and WriteCamera reads back the match type written
 * earlier.
 */
#include "Skurls/Match/MatchSetupSteps.h"

#include "HuxScript/Datum.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
constexpr int32_t kMatchSpecVersion = 127;
// Equal to kMatchCraftedSlotCapacity; a larger count would claim slots the record does not have.
constexpr uint32_t kCraftedSlotCount = 78;
constexpr uint8_t kInfiniteJetpackFuel = 255;

// Gives every existing team the same scheme equipment, then sets the crate flags once for the
// match. The team count is read here, so with no teams written yet only the crate flags are set;
// with 4 teams, 4 times 51 entries are written.
void WriteEquipment(const MatchSetupSource& source)
{
    MatchSpec::InitSchemeEquip();
    const uint32_t teams = MatchSpec::GetNumTeams();
    for (uint32_t t = 0; t < teams; ++t)
    {
        for (uint32_t e = 0; e < MatchSetupSteps::kSchemeEquipCount; ++e)
        {
            // Start at 0 so that a source which leaves an output alone yields no ammo and no
            // delay, not the values of the previous entry.
            uint8_t ammo = 0;
            uint8_t delay = 0;
            source.GetEquip(e, &ammo, &delay);
            MatchSpec::SetTeamEquip(t, e, ammo, delay);
        }
    }
    for (uint32_t e = 0; e < MatchSetupSteps::kSchemeEquipCount; ++e)
        MatchSpec::SetSchemeEquipCrateSpawn(e, source.GetCrateSpawn(e));
}

// Keeps only the low 8 bits, so it suits options whose values stay within 0 to 255: 90 stays 90,
// but 300 would become 44.
uint8_t Byte(const MatchSetupSource& source, SchemeOptionMapping option)
{
    return static_cast<uint8_t>(source.GetRule(option));
}

// Any nonzero value counts as true, not just 1.
bool Flag(const MatchSetupSource& source, SchemeOptionMapping option)
{
    return source.GetRule(option) != 0;
}

void WriteTimersAndCrates(const MatchSetupSource& source)
{
    MatchSpec::SetRoundsToWin(source.GetRule(kMapping_NumberOfRounds));
    MatchSpec::SetMineFuseSecs(Byte(source, kMapping_MineFuseTime));
    const uint8_t fuel = Byte(source, kMapping_JetpackFuel);
    MatchSpec::SetJetPackFuel(fuel);
    // The number 255 doubles as the mark for endless fuel. It is still stored as the fuel itself,
    // so a fuel of 255 gives 255 and true, and 5 gives 5 and false.
    MatchSpec::SetJetPackInfiniteFuel(fuel == kInfiniteJetpackFuel);
    MatchSpec::SetNumRopeSwings(Byte(source, kMapping_RopeSwings));
    MatchSpec::SetRoundTimeMins(Byte(source, kMapping_RoundTimer));
    MatchSpec::SetTurnTimeSecs(Byte(source, kMapping_TurnTime));
    MatchSpec::SetHotSeatTimeSecs(Byte(source, kMapping_HotseatTime));
    MatchSpec::SetDefaultRetreatTimeSecs(Byte(source, kMapping_RetreatTime));
    MatchSpec::SetRopeRetreatTimeSecs(Byte(source, kMapping_RopeRetreatTime));
    MatchSpec::SetCrateHealthChance(Byte(source, kMapping_HealthPercentage));
    MatchSpec::SetCrateHealthValue(Byte(source, kMapping_HealthValue));
    MatchSpec::SetCrateWeaponChance(Byte(source, kMapping_WeaponPercentage));
    MatchSpec::SetCrateUtilityChance(Byte(source, kMapping_UtilityPercentage));
    MatchSpec::SetCrateCogChance(Byte(source, kMapping_CraftPercentage));
    // Passed at full width, because CraftValue is 32 bits in the record; going through Byte would
    // cut values above 255.
    MatchSpec::SetCraftValue(source.GetRule(kMapping_CraftValue));
    MatchSpec::SetCrateVehicleChance(Byte(source, kMapping_VehiclePercentage));
    MatchSpec::SetFallDamage(Flag(source, kMapping_FallDamage));
    MatchSpec::SetGirderRestriction(Flag(source, kMapping_GirderRestriction));
    MatchSpec::SetLandIndestructible(Flag(source, kMapping_IndestructibleLand));
    MatchSpec::SetDudMinesEnabled(Flag(source, kMapping_DudMines));
}

// A fort world places its own objects: only vehicles may be scattered, and only when the fort
// allows them.
void WriteRandomObjects(const MatchSetupSource& source)
{
    // The flag comes from the world system, so SetWorldFortMode has to be called before WriteRules
    // for this branch to be taken.
    if (MatchSetupSteps::IsWorldFortMode())
    {
        MatchSpec::SetRandomMineCount(0);
        MatchSpec::SetRandomBarrelCount(0);
        MatchSpec::SetRandomSentryGunCount(0);
        MatchSpec::SetRandomElectromagnetCount(0);
        MatchSpec::SetRandomStaticGunCount(0);
        MatchSpec::SetRandomTankMineCount(0);
        // The fort option acts as a gate on the ordinary vehicle count: with NumberOfVehicles at
        // 3, the result is 3 when the option is on and 0 when it is off.
        MatchSpec::SetRandomVehicleCount(
            Flag(source, kMapping_FortVehicleEnabled) ? source.GetRule(kMapping_NumberOfVehicles) : 0);
        return;
    }
    MatchSpec::SetRandomMineCount(source.GetRule(kMapping_NumberOfMines));
    MatchSpec::SetRandomBarrelCount(source.GetRule(kMapping_NumberOfOilDrums));
    MatchSpec::SetRandomSentryGunCount(source.GetRule(kMapping_NumberOfSentryGuns));
    MatchSpec::SetRandomElectromagnetCount(source.GetRule(kMapping_NumberOfElectromagnets));
    MatchSpec::SetRandomVehicleCount(source.GetRule(kMapping_NumberOfVehicles));
    MatchSpec::SetRandomStaticGunCount(source.GetRule(kMapping_NumberOfStaticGuns));
    MatchSpec::SetRandomTankMineCount(source.GetRule(kMapping_NumberOfAntiTankMines));
}
} // namespace

namespace MatchSetupSteps
{
void Begin(bool online)
{
    // Selected before any writer runs, so the whole build works with one table: 0 online, 1
    // offline.
    NetSetup::GetLobby().SetOptionTable(online ? 0 : 1);
    MatchSpec::Invalidate();
    // The reset comes before the writers, so values from an earlier match do not carry over into
    // fields this build leaves alone.
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
}

void End()
{
    // Validation writes initialisers into fields nobody wrote, so it runs after all the writers
    // and before the edit is closed.
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

void WriteFixedInfo(bool online)
{
    MatchSpec::SetObjectiveToUnlock(XString());
    MatchSpec::SetPerfectObjective(XString());
    MatchSpec::SetMissionName(XString("Custom Match"));
    MatchSpec::SetMissionID(1);
    MatchSpec::SetUserMission(false);
    MatchSpec::SetVerifiedCompletable(false);
    MatchSpec::SetBossLevel(false);
    MatchSpec::SetBonusLevel(false);
    MatchSpec::SetBackgroundIndex(0);
    MatchSpec::SetPlayerName(XString("User Match Player"));
    MatchSpec::SetNetworkGameOverride(false);
    MatchSpec::SetMatchSpecVersion(kMatchSpecVersion);
    MatchSpec::SetNetworkGame(online);
    MatchSpec::SetExec(0);
    // WriteCamera later reads this type to choose the animation zoom, so changing it here changes
    // the opening camera too.
    MatchSpec::SetMatchType(0);
    MatchSpec::SetAmbientColour(XColor4ub{255, 255, 255, 255});
    MatchSpec::SetMatchLogicGuid(CLSID_BaseMatchLogic);
    MatchSpec::SetMatchEnderGuid(CLSID_BaseMatchEnder);
    MatchSpec::SetRoundLogicGuid(CLSID_BaseRoundLogic);
    MatchSpec::SetRoundEnderGuid(CLSID_BaseRoundEnder);
    MatchSpec::SetTurnEnderGuid(CLSID_BaseTurnEnder);
    MatchSpec::SetSkurlPlacerGuid(CLSID_BaseSkurlPlacerLogic);
    MatchSpec::SetInitialCommentary(XString());
}

void WriteWorldFromRules()
{
    // The rules are read once, at the time of the call, so they must already describe the wanted
    // world.
    const RLGRules& rules = RLGRules::GetCurrent();
    MatchSpec::SetWorldTheme(rules.GetWorldTheme());
    MatchSpec::SetWorldThemeTemplate(rules.GetWorldThemeTemplate());
    MatchSpec::SetWorldSeed(rules.GetWorldSeed());
    MatchSpec::SetWorldSize(rules.GetWorldSize());
    MatchSpec::SetWorldBuildings(rules.GetWorldBuildings());
}

bool IsWorldFortMode()
{
    const WS_System* world = WS_System::GetInstance();
    return world != nullptr && world->IsFortMode();
}

void SetWorldFortMode()
{
    // Without a world system this does nothing, and IsWorldFortMode goes on returning false, so
    // the match gets the ordinary random objects.
    if (WS_System* world = WS_System::GetInstance())
        world->SetFortMode(true);
}

void WriteRules(const MatchSetupSource& source)
{
    // The values up to the crate count per turn are fixed for both builders; the source is
    // consulted only from WriteEquipment on.
    MatchSpec::SetNumRounds(1);
    MatchSpec::SetLogicalRandomSeed(0);
    MatchSpec::SetStarScore(0, 1000);
    MatchSpec::SetStarScore(1, 2000);
    MatchSpec::SetStarScore(2, 3000);
    MatchSpec::SetRoundTimerVisible(true);
    MatchSpec::SetDisableWeaponsEndTurn(false);
    // 2 is the medium setting.
    MatchSpec::SetWaterRiseSetting(2);
    MatchSpec::SetWindEnabled(true);
    MatchSpec::SetWindDirection(0);
    MatchSpec::SetWindPower(0);
    MatchSpec::SetNumCratesPerTurn(1);
    WriteEquipment(source);
    WriteTimersAndCrates(source);
    WriteRandomObjects(source);
    MatchSpec::SetAllowReplays(Flag(source, kMapping_Replays));
    MatchSpec::SetCraftingEnabled(Flag(source, kMapping_CraftingEnabled));
    MatchSpec::SetCraftedSlotCount(kCraftedSlotCount);
    MatchSpec::SetFortAltCrateDropEnabled(Flag(source, kMapping_FortAltCrateDropEnabled));
    // The same option also decides in WriteRandomObjects whether a fort world gets scattered
    // vehicles, so the flag and the count agree.
    MatchSpec::SetFortVehicleEnabled(Flag(source, kMapping_FortVehicleEnabled));
    MatchSpec::SetFortExtrasEnabled(Flag(source, kMapping_FortExtrasEnabled));
}

void WriteCamera(bool online)
{
    MatchSpec::SetInitialCameraPosition(XVector2f{0.0f, -50.0f});
    MatchSpec::SetInitialCameraZoom(1);
    MatchSpec::SetInitialCameraAnimationPosition(XVector2f{0.0f, 0.0f});
    // Reads back the type already written to the description, so this step must follow the one
    // that sets it. Type 0, which WriteFixedInfo writes, gives 3; other types give 0.
    MatchSpec::SetInitialCameraAnimationZoom(MatchSpec::GetMatchType() == 0 ? 3 : 0);
    MatchSpec::SetInitialCameraAnimationCustomZoom(210.0f);
    // The intro length is looked up by name among the game's camera variables, under separate
    // names for online and offline play, so the two can be tuned apart.
    MatchSpec::SetInitialCameraAnimationTime(GameVars::GetCameraFloat(
        "Zoom", online ? "OnlineDeathMatchIntroTime" : "OfflineDeathMatchIntroTime"));
    MatchSpec::SetCameraBufferTR(XVector2f{20.0f, 20.0f});
    MatchSpec::SetCameraBufferBL(XVector2f{20.0f, 20.0f});
    MatchSpec::SetBackgroundScale(XVector2f{1.0f, 1.0f});
    MatchSpec::SetBackgroundOffset(XVector2f{0.0f, 0.0f});
}
} // namespace MatchSetupSteps

// MatchSpec: the one match description, the global g_Ms, which carries a match's set-up (the
// class ids of its flow objects, its rules, teams, alliances and placed objects, its world and
// mission) from the front end, the lobby, a replay, a world or level file into the match, whose
// logic reads it through the accessors below. Every field slot carries a tracking state; every
// accessor write is tracked, and validation writes each field's initialiser into the fields not
// written since the last reset, so a match's defaults come from validation. Writers follow one
// bracket: Invalidate, Reset, BeginEdit, the writes, Validate, EndEdit. Main thread only.
#pragma once

#include <cassert>
#include <cstdint>

#include "Skurls/Match/MatchRecord.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"
#include "XBase/XBptree.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}
class RewardSlots;
class StreamReader;
class StreamWriter;
struct MatchFieldDesc;
struct MatchRecordDesc;

class MatchSpec;
extern MatchSpec g_Ms;

class MatchSpec
{
public:
    enum State : uint32_t
    {
        kState_Reset = 0,
        kState_Invalid = 1, // at start-up and after a match
        kState_Editing = 2,
        kState_Complete = 4,
    };

    // What a walk does at each leaf.
    enum VisitMode : uint32_t
    {
        kVisit_Mark = 1,    // the phase's class bit, keeping the written, re-entry, absent and obsolete bits
        kVisit_None = 2,    // nothing
        kVisit_ReEnter = 3, // clears the re-entry bit
        kVisit_ClearWritten = 5, // clears the written bit
        kVisit_Save = 6,         // into the attached datum
        kVisit_Load = 7,         // from the attached datum
        kVisit_Validate = 8,     // the initialiser into a field nobody wrote
    };

    // Bits of a field slot's state.
    static constexpr uint8_t kField_Written = 0x01;
    static constexpr uint8_t kField_ClassMatch = 0x02;
    static constexpr uint8_t kField_ClassFinal = 0x08;
    static constexpr uint8_t kField_ClassClosed = 0x10;
    static constexpr uint8_t kField_ReEntered = 0x20;
    static constexpr uint8_t kField_Absent = 0x40;   // while a stream lacking it is read
    static constexpr uint8_t kField_Obsolete = 0x80; // the two text camera zooms

    enum Phase : uint32_t
    {
        kPhase_Editing = 0,
        kPhase_Final = 1,
        kPhase_Closed = 2,
    };

    // Every leaf slot of every array slot, in use or not, and every count.
    static constexpr uint32_t kTrackedFieldCount = 4552;

    MatchSpec();
    ~MatchSpec();
    MatchSpec(const MatchSpec&) = delete;
    MatchSpec& operator=(const MatchSpec&) = delete;

    // The record. Other code reads and writes it only through the accessors; the forms walk it.
    Match m_Match{};
    MatchFinal m_Final{};

    // ---- life cycle ----
    // True unless the description is invalid.
    static bool IsAvailable() { return g_Ms.m_state != kState_Invalid; }
    static uint32_t GetState() { return g_Ms.m_state; }
    static void Invalidate();
    // No field counts as written afterwards; no field value changes.
    static void Reset();
    static void BeginEdit();
    static void EndEdit();
    // The end of a match: the result's fields are no longer written.
    static void CloseFinal();
    // Writes every initialiser into the fields not written since the reset; answers the datum
    // "Errors" (children only where an initialiser failed).
    static HuxPtr<HuxScript::Datum> Validate();
    // When set, every match counts as a network game.
    static void SetNetworkGameOverride(bool on) { g_Ms.m_networkOverride = on; }

    // ---- datum form ----
    // A new datum "g_Ms" = "MatchSpec" holding every member, with a "Value" on each written leaf.
    static HuxPtr<HuxScript::Datum> SaveToDatum();
    // SaveToDatum written out as datum text.
    static XString SaveToText();
    // Reads every "Value" of a datum named "g_Ms" and marks those fields written; members the
    // datum lacks are added to it and their fields left as they were. E_FAIL for another datum
    // (nothing loaded) and, after the load, when a count was above its array's capacity (that
    // count is left as it was).
    static HRESULT LoadFromDatum(HuxScript::Datum* datum);
    // After reading a description of version 101 or lower: the camera-zoom enumerations from
    // their texts, 0 for exactly "close" and 1 otherwise.
    static void UpgradeCameraZoom();

    // ---- binary form ----
    static HRESULT SaveBinary(StreamWriter& writer);
    // Reads any version from 100 to 127; takes the stream's state and its writer's written
    // bits. A failure leaves the fields read so far and the state invalid.
    static HRESULT LoadBinary(StreamReader& reader);
    // The phase the last read stream carried (0 before any), for the next write's header.
    static uint32_t GetStreamPhase();
    // Raises the binary nesting count; a save or load writes or reads the field states only when
    // its trailer brings the count back to zero.
    static void BeginBinary();
    static HRESULT WriteFieldStates(StreamWriter& writer);
    static HRESULT ReadFieldStates(StreamReader& reader);

    // ---- tracking and the walk context ----
    // A walk level: the type name, the size (an enumeration leaf's width), the key and the
    // initialiser (or none). With a datum attached, moves to the child datum named by the key.
    static void BeginField(const char* typeName, uint32_t size, const char* key, const char* initialiser);
    static void EndField();
    // The element slot of the top level's array; -1 ends the array.
    static void SetElementIndex(int32_t index);
    // Applies the visit mode to the leaf; nothing while tracking is off.
    static void VisitField(void* field);
    static void SetVisitMode(uint32_t mode);
    static uint32_t GetVisitMode();
    // Phase 0 also switches tracking on.
    static void SetPhase(uint32_t phase);
    // Before every accessor write: the field counts as written.
    static void OnFieldWrite(const void* field);
    // Before every accessor read; nothing to do.
    static const void* OnFieldRead(const void* field) { return field; }
    // The written bit; true while tracking is off, false for an address not tracked.
    static bool IsFieldWritten(const void* field);
    // The whole state byte; 0 for an address not tracked.
    static uint8_t GetFieldState(const void* field);
    // The state becomes the flags and the class bit of the stream phase.
    static void MarkField(const void* field, uint8_t flags);
    static void BeginInternalWrite();
    static void EndInternalWrite();
    // The bottom of the datum stack (null: released, the stack emptied).
    static void AttachDatum(HuxScript::Datum* datum);
    static void AttachErrors(HuxScript::Datum* errors);
    static uint32_t GetTrackedFieldCount() { return g_Ms.m_fieldStates.GetCount(); }

    // ---- plain accessors of the match's fields ----
#define MATCHSPEC_GET(Type, Name, Member)                                                                    \
    static Type Name()                                                                                       \
    {                                                                                                        \
        return Read(g_Ms.m_Match.Member);                                                                    \
    }
#define MATCHSPEC_SET(Type, Name, Member)                                                                    \
    static void Name(const Type& value)                                                                      \
    {                                                                                                        \
        Write(g_Ms.m_Match.Member, value);                                                                   \
    }
#define MATCHSPEC_GET_SET(Type, Get, Set, Member)                                                            \
    MATCHSPEC_GET(Type, Get, Member) MATCHSPEC_SET(Type, Set, Member)

    MATCHSPEC_GET_SET(uint32_t, GetMatchType, SetMatchType, Type)
    MATCHSPEC_GET_SET(uint32_t, GetRoundsToWin, SetRoundsToWin, RoundsToWin)
    MATCHSPEC_GET_SET(GUID, GetMatchLogicGuid, SetMatchLogicGuid, MatchLogicGuid)
    MATCHSPEC_GET_SET(GUID, GetMatchEnderGuid, SetMatchEnderGuid, MatchEnderGuid)
    MATCHSPEC_GET_SET(uint32_t, GetMissionID, SetMissionID, MissionID)
    MATCHSPEC_GET_SET(bool, IsBossLevel, SetBossLevel, IsBossLevel)
    MATCHSPEC_GET_SET(uint32_t, GetBackgroundIndex, SetBackgroundIndex, BackgroundIndex)
    MATCHSPEC_GET_SET(bool, GetCrateStartOffScreenInterest, SetCrateStartOffScreenInterest,
                      CrateStartOffScreenInterest)
    MATCHSPEC_GET_SET(GUID, GetRoundLogicGuid, SetRoundLogicGuid, RoundLogicGuid)
    MATCHSPEC_GET_SET(GUID, GetRoundEnderGuid, SetRoundEnderGuid, RoundEnderGuid)
    MATCHSPEC_GET_SET(GUID, GetTurnEnderGuid, SetTurnEnderGuid, TurnEnderGuid)
    MATCHSPEC_GET_SET(uint32_t, GetLogicalRandomSeed, SetLogicalRandomSeed, LogicalRandomSeed)
    MATCHSPEC_GET_SET(uint32_t, GetPlacementSeed, SetPlacementSeed, PlacementSeed)
    MATCHSPEC_GET_SET(XString, GetInitialCommentary, SetInitialCommentary, InitialCommentary)
    MATCHSPEC_GET_SET(XVector2f, GetInitialCameraPosition, SetInitialCameraPosition, InitialCameraPosition)
    MATCHSPEC_GET_SET(uint32_t, GetInitialCameraZoom, SetInitialCameraZoom, InitialCameraZoom)
    MATCHSPEC_GET_SET(uint32_t, GetInitialCameraAnimationZoom, SetInitialCameraAnimationZoom,
                      InitialCameraAnimationZoom)
    MATCHSPEC_GET_SET(float, GetInitialCameraAnimationCustomZoom, SetInitialCameraAnimationCustomZoom,
                      InitialCameraAnimationCustomZoom)
    MATCHSPEC_GET_SET(float, GetInitialCameraAnimationTime, SetInitialCameraAnimationTime,
                      InitialCameraAnimationTime)
    MATCHSPEC_GET_SET(XVector2f, GetCameraBufferTR, SetCameraBufferTR, CameraBufferTR)
    MATCHSPEC_GET_SET(XVector2f, GetCameraBufferBL, SetCameraBufferBL, CameraBufferBL)
    MATCHSPEC_GET_SET(XVector2f, GetBackgroundScale, SetBackgroundScale, BackgroundScale)
    MATCHSPEC_GET_SET(XVector2f, GetBackgroundOffset, SetBackgroundOffset, BackgroundOffset)
    MATCHSPEC_SET(bool, SetNetworkGame, IsNetworkGame)
    MATCHSPEC_GET_SET(uint32_t, GetRandomMineCount, SetRandomMineCount, RandomMineCount)
    MATCHSPEC_GET_SET(uint32_t, GetRandomBarrelCount, SetRandomBarrelCount, RandomBarrelCount)
    MATCHSPEC_GET_SET(uint32_t, GetRandomSentryGunCount, SetRandomSentryGunCount, RandomSentryGunCount)
    MATCHSPEC_GET_SET(uint32_t, GetRandomElectromagnetCount, SetRandomElectromagnetCount,
                      RandomElectromagnetCount)
    MATCHSPEC_GET_SET(uint32_t, GetRandomVehicleCount, SetRandomVehicleCount, RandomVehicleCount)
    MATCHSPEC_GET_SET(uint32_t, GetRandomStaticGunCount, SetRandomStaticGunCount, RandomStaticGunCount)
    MATCHSPEC_GET_SET(uint32_t, GetRandomTankMineCount, SetRandomTankMineCount, RandomTankMineCount)
    MATCHSPEC_GET_SET(uint8_t, GetRoundTimeMins, SetRoundTimeMins, RoundTimeMins)
    MATCHSPEC_GET_SET(uint8_t, GetHotSeatTimeSecs, SetHotSeatTimeSecs, HotSeatTimeSecs)
    MATCHSPEC_GET_SET(uint8_t, GetTurnTimeSecs, SetTurnTimeSecs, TurnTimeSecs)
    MATCHSPEC_GET_SET(uint8_t, GetDefaultRetreatTimeSecs, SetDefaultRetreatTimeSecs, DefaultRetreatTimeSecs)
    MATCHSPEC_GET_SET(uint8_t, GetRopeRetreatTimeSecs, SetRopeRetreatTimeSecs, RopeRetreatTimeSecs)
    MATCHSPEC_GET_SET(uint8_t, GetMineFuseSecs, SetMineFuseSecs, MineFuseSecs)
    MATCHSPEC_GET_SET(uint32_t, GetWaterRiseSetting, SetWaterRiseSetting, WaterRiseSetting)
    MATCHSPEC_GET_SET(bool, AreDudMinesEnabled, SetDudMinesEnabled, AreDudMinesEnabled)
    MATCHSPEC_GET_SET(bool, GetDisableWeaponsEndTurn, SetDisableWeaponsEndTurn, DisableWeaponsEndTurn)
    MATCHSPEC_GET_SET(bool, IsLandIndestructible, SetLandIndestructible, LandIndestructible)
    MATCHSPEC_GET_SET(bool, GetFallDamage, SetFallDamage, FallDamage)
    MATCHSPEC_GET_SET(bool, GetGirderRestriction, SetGirderRestriction, GirderRestriction)
    MATCHSPEC_GET_SET(bool, IsWindEnabled, SetWindEnabled, IsWindEnabled)
    MATCHSPEC_GET_SET(uint32_t, GetWindDirection, SetWindDirection, WindDirection)
    MATCHSPEC_GET_SET(uint32_t, GetWindPower, SetWindPower, WindPower)
    MATCHSPEC_GET_SET(uint8_t, GetNumCratesPerTurn, SetNumCratesPerTurn, NumCratesPerTurn)
    MATCHSPEC_GET_SET(uint8_t, GetCrateHealthValue, SetCrateHealthValue, CrateHealthValue)
    MATCHSPEC_GET_SET(uint8_t, GetCrateWeaponChance, SetCrateWeaponChance, CrateWeaponChance)
    MATCHSPEC_GET_SET(uint8_t, GetCrateHealthChance, SetCrateHealthChance, CrateHealthChance)
    MATCHSPEC_GET_SET(uint8_t, GetCrateUtilityChance, SetCrateUtilityChance, CrateUtilityChance)
    MATCHSPEC_GET_SET(uint8_t, GetCrateVehicleChance, SetCrateVehicleChance, CrateVehicleChance)
    MATCHSPEC_GET_SET(uint8_t, GetJetPackFuel, SetJetPackFuel, JetPackFuel)
    MATCHSPEC_GET_SET(bool, GetJetPackInfiniteFuel, SetJetPackInfiniteFuel, JetPackInfiniteFuel)
    MATCHSPEC_GET_SET(uint8_t, GetNumRopeSwings, SetNumRopeSwings, NumRopeSwings)
    MATCHSPEC_GET_SET(bool, GetAllowReplays, SetAllowReplays, AllowReplays)
    MATCHSPEC_GET_SET(XString, GetWorldTheme, SetWorldTheme, WorldTheme)
    MATCHSPEC_GET_SET(XString, GetWorldThemeTemplate, SetWorldThemeTemplate, WorldThemeTemplate)
    MATCHSPEC_GET_SET(uint32_t, GetWorldSeed, SetWorldSeed, WorldSeed)
    MATCHSPEC_GET_SET(uint32_t, GetWorldSize, SetWorldSize, WorldSize)
    MATCHSPEC_GET_SET(bool, GetWorldBuildings, SetWorldBuildings, WorldBuildings)
    MATCHSPEC_GET_SET(uint32_t, GetCraftValue, SetCraftValue, CraftValue)
    MATCHSPEC_GET_SET(uint32_t, GetCurrentRoundNumber, SetCurrentRoundNumber, CurrentRoundNumber)
    MATCHSPEC_GET_SET(uint32_t, GetAllianceSeed, SetAllianceSeed, AllianceSeed)
    MATCHSPEC_GET_SET(bool, GetFortMode, SetFortMode, FortMode)
    MATCHSPEC_GET_SET(bool, GetFortAltCrateDropEnabled, SetFortAltCrateDropEnabled, FortAltCrateDropEnabled)
    MATCHSPEC_GET_SET(bool, GetFortVehicleEnabled, SetFortVehicleEnabled, FortVehicleEnabled)
    MATCHSPEC_GET_SET(bool, GetFortExtrasEnabled, SetFortExtrasEnabled, FortExtrasEnabled)
    // Read only.
    MATCHSPEC_GET(float, GetInitialCameraAnimationHold, InitialCameraAnimationHold)
    MATCHSPEC_GET_SET(bool, GetAIGangUpMode, SetAIGangUpMode, AIGangUpMode)
    // Written only.
    MATCHSPEC_SET(int32_t, SetMatchSpecVersion, MatchSpecVersion)
    MATCHSPEC_SET(XColor4ub, SetAmbientColour, AmbientColour)
    MATCHSPEC_SET(uint32_t, SetExec, Exec)
    MATCHSPEC_SET(uint32_t, SetNumRounds, NumRounds)
    MATCHSPEC_SET(XString, SetPlayerName, PlayerName)
    MATCHSPEC_SET(XString, SetObjectiveToUnlock, ObjectiveToUnlock)
    MATCHSPEC_SET(XString, SetPerfectObjective, PerfectObjective)
    MATCHSPEC_SET(XString, SetMissionName, MissionName)
    MATCHSPEC_SET(bool, SetUserMission, IsUserMission)
    MATCHSPEC_SET(bool, SetVerifiedCompletable, IsVerifiedCompletable)
    MATCHSPEC_SET(bool, SetBonusLevel, IsBonusLevel)
    MATCHSPEC_SET(GUID, SetSkurlPlacerGuid, SkurlPlacerGuid)
    MATCHSPEC_SET(XVector2f, SetInitialCameraAnimationPosition, InitialCameraAnimationPosition)
    MATCHSPEC_SET(bool, SetRoundTimerVisible, IsRoundTimerVisible)
    MATCHSPEC_SET(uint8_t, SetCrateCogChance, CrateCogChance)
    MATCHSPEC_SET(bool, SetCraftingEnabled, CraftingEnabled)
#undef MATCHSPEC_GET_SET
#undef MATCHSPEC_SET
#undef MATCHSPEC_GET

    // ---- derived queries ----
    // The override, else false while invalid, else the field.
    static bool IsNetworkGame()
    {
        return g_Ms.m_networkOverride || (g_Ms.m_state != kState_Invalid && Read(g_Ms.m_Match.IsNetworkGame));
    }
    static uint32_t GetRoundTimeSecs()
    {
        return static_cast<uint32_t>(GetRoundTimeMins()) * 60u;
    }

    // ---- counts (the setters re-enter every slot of the array) ----
    static uint32_t GetNumTeams()
    {
        return Read(g_Ms.m_Match.Teams.Count);
    }
    static uint32_t GetNumAlliances()
    {
        return Read(g_Ms.m_Match.Alliances.Count);
    }
    static uint32_t GetNumVehicles()
    {
        return Read(g_Ms.m_Match.Vehicles.Count);
    }
    static uint32_t GetNumMines()
    {
        return Read(g_Ms.m_Match.Mines.Count);
    }
    static uint32_t GetNumOilBarrels()
    {
        return Read(g_Ms.m_Match.OilBarrels.Count);
    }
    static uint32_t GetNumCrates()
    {
        return Read(g_Ms.m_Match.Crates.Count);
    }
    static uint32_t GetNumSentryGuns()
    {
        return Read(g_Ms.m_Match.SentryGuns.Count);
    }
    static uint32_t GetNumElectromagnets()
    {
        return Read(g_Ms.m_Match.Electromagnets.Count);
    }
    // A count above the capacity is taken as the capacity, here and in every count setter.
    // SetNumTeams also lists the 51 scheme weapons in each team's Equip, by name.
    static void SetNumTeams(uint32_t n);
    static void SetNumAlliances(uint32_t n);
    static void SetNumVehicles(uint32_t n);
    static void SetNumMines(uint32_t n);
    static void SetNumOilBarrels(uint32_t n);
    static void SetNumCrates(uint32_t n);
    static void SetNumSentryGuns(uint32_t n);
    static void SetNumElectromagnets(uint32_t n);
    // StarScores' count becomes 3, then entry i gets the score.
    static void SetStarScore(uint32_t i, uint32_t score);

    // ---- teams (team index t below 4) ----
    static void SetTeamTitle(uint32_t t, bool isIdent, const XString& text);
    // The display name: the lobby's restricted name or a local user team's name in a network
    // game, a selected user team's display name for the player's own team, else the title
    // (translated when it is a language id).
    static XString GetTeamName(uint32_t t);
    // Whether every user playing team t has a name in the description; the description names no
    // users yet, so none is named.
    static bool AreAllTeamUsersNamed(uint32_t t)
    {
        (void)t;
        return false;
    }
    static int32_t GetTeamId(uint32_t t)
    {
        return Read(Team(t).ID);
    }
    static void SetTeamId(uint32_t t, int32_t id)
    {
        Write(Team(t).ID, id);
    }
    static void SetTeamColourIndex(uint32_t t, uint32_t index)
    {
        Write(Team(t).ColourIndex, index);
    }
    static uint32_t GetTeamColourIndex(uint32_t t)
    {
        return Read(Team(t).ColourIndex);
    }
    // The team colour table's entry for the team's colour index (white above 4).
    static uint32_t GetTeamColour(uint32_t t);
    // The getters of speech bank, gravestone, head attachment, victory dance and fanfare take
    // the selected user team's choice for the player's own team.
    static void SetTeamSpeechBank(uint32_t t, const XString& text)
    {
        Write(Team(t).SpeechBank, text);
    }
    static XString GetTeamSpeechBank(uint32_t t);
    static void SetTeamGravestone(uint32_t t, const XString& text)
    {
        Write(Team(t).GravestoneGID, text);
    }
    static XString GetTeamGravestone(uint32_t t);
    static void SetTeamHeadAttachment(uint32_t t, const XString& text)
    {
        Write(Team(t).HeadAttachmentGID, text);
    }
    static XString GetTeamHeadAttachment(uint32_t t);
    static void SetTeamEyesAttachment(uint32_t t, const XString& text)
    {
        Write(Team(t).EyesAttachmentGID, text);
    }
    static XString GetTeamEyesAttachment(uint32_t t)
    {
        return Read(Team(t).EyesAttachmentGID);
    }
    static void SetTeamMouthAttachment(uint32_t t, const XString& text)
    {
        Write(Team(t).MouthAttachmentGID, text);
    }
    static XString GetTeamMouthAttachment(uint32_t t)
    {
        return Read(Team(t).MouthAttachmentGID);
    }
    static void SetTeamVictoryDance(uint32_t t, const XString& text)
    {
        Write(Team(t).VictoryDanceAnim, text);
    }
    static XString GetTeamVictoryDance(uint32_t t);
    static void SetTeamFanFare(uint32_t t, const XString& text)
    {
        Write(Team(t).FanFareGID, text);
    }
    static XString GetTeamFanFare(uint32_t t);
    // Ignored for t above 3.
    static void SetTeamAICharacter(uint32_t t, const XString& text);
    // t above 3 reads team 0.
    static XString GetTeamAICharacter(uint32_t t);
    static bool IsTeamComputer(uint32_t t);
    static bool IsPlayerTeam(uint32_t t)
    {
        return Read(Team(t).IsPlayerTeam);
    }
    static void SetTeamIsPlayerTeam(uint32_t t, bool on)
    {
        Write(Team(t).IsPlayerTeam, on);
    }
    static bool IsTeamSkurlSelectEnabled(uint32_t t)
    {
        return Read(Team(t).IsSkurlSelectEnabled);
    }
    static void SetTeamSkurlSelectEnabled(uint32_t t, bool on)
    {
        Write(Team(t).IsSkurlSelectEnabled, on);
    }
    static void SetTeamUGCRestrictedName(uint32_t t, const XString& text)
    {
        Write(Team(t).UGCRestrictedName, text);
    }
    // Sauce, paste, seeds, tears.
    static void SetTeamBonuses(uint32_t t, uint8_t sauce, uint8_t paste, uint8_t seeds, uint8_t tears);
    static void GetTeamBonuses(uint32_t t, uint8_t* sauce, uint8_t* paste, uint8_t* seeds, uint8_t* tears);
    static void SetTeamSkurlCount(uint32_t t, uint32_t n);
    static uint32_t GetTeamSkurlCount(uint32_t t)
    {
        return Read(Team(t).Skurls.Count);
    }
    // The health of the team's creatures in use.
    static uint32_t GetTeamTotalHealth(uint32_t t);
    // For a team in use: eight reward slots, copied from the list. Clears the rank caches.
    static void SetTeamRewardSlots(uint32_t t, const RewardSlots& rewards);
    // Empty for a team not in use; a human team of a mission wears the primary user's selected
    // team's rewards; else the team's own slots in use.
    static void GetTeamRewardSlots(uint32_t t, RewardSlots* rewards);
    // Whether the team's rewards hold "Rank1" ("Rank5"); the first answer is kept until a
    // reset, an edit, a binary load or a change of reward slots.
    static bool HasRank1(uint32_t t);
    static bool HasRank5(uint32_t t);

    // ---- creatures (team t, creature c below 16) ----
    static void SetSkurlTitle(uint32_t t, uint32_t c, bool isIdent, const XString& text);
    static XString GetSkurlName(uint32_t t, uint32_t c);
    // The creature manager's names for the name and the id.
    static XString GetSkurlTitle(uint32_t t, uint32_t c) { return GetSkurlName(t, c); }
    static int32_t GetSkurlID(uint32_t t, uint32_t c) { return GetSkurlId(t, c); }
    static void SetSkurlId(uint32_t t, uint32_t c, int32_t id)
    {
        Write(Skurl(t, c).ID, id);
    }
    static int32_t GetSkurlId(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).ID);
    }
    static void SetSkurlHealth(uint32_t t, uint32_t c, uint32_t health)
    {
        Write(Skurl(t, c).Health, health);
    }
    static uint32_t GetSkurlHealth(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).Health);
    }
    static void SetSkurlFacing(uint32_t t, uint32_t c, uint32_t facing)
    {
        Write(Skurl(t, c).Facing, facing);
    }
    static uint32_t GetSkurlFacing(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).Facing);
    }
    static void SetSkurlPlacementMode(uint32_t t, uint32_t c, uint32_t mode)
    {
        Write(Skurl(t, c).PlacementMode, mode);
    }
    static uint32_t GetSkurlPlacementMode(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).PlacementMode);
    }
    static void SetSkurlPosition(uint32_t t, uint32_t c, const XVector2f& at)
    {
        Write(Skurl(t, c).Position, at);
    }
    static XVector2f GetSkurlPosition(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).Position);
    }
    static void SetSkurlHasTurn(uint32_t t, uint32_t c, bool on)
    {
        Write(Skurl(t, c).HasTurn, on);
    }
    static bool GetSkurlHasTurn(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).HasTurn);
    }
    static void SetSkurlVital(uint32_t t, uint32_t c, bool on)
    {
        Write(Skurl(t, c).IsVital, on);
    }
    static bool IsSkurlVital(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).IsVital);
    }
    static bool GetSkurlHideVitalHat(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).HideVitalHat);
    }
    static void SetSkurlSleeping(uint32_t t, uint32_t c, bool on)
    {
        Write(Skurl(t, c).IsSleeping, on);
    }
    static void SetSkurlDropsGravestone(uint32_t t, uint32_t c, bool on)
    {
        Write(Skurl(t, c).DropsGravestone, on);
    }
    static void SetSkurlCanWalk(uint32_t t, uint32_t c, bool on)
    {
        Write(Skurl(t, c).CanWalk, on);
    }
    static bool GetSkurlCanWalk(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).CanWalk);
    }
    static void SetSkurlStartsHidden(uint32_t t, uint32_t c, bool on)
    {
        Write(Skurl(t, c).StartsHidden, on);
    }
    static bool GetSkurlStartsHidden(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).StartsHidden);
    }
    static void SetSkurlSpawnInVehicle(uint32_t t, uint32_t c, bool on)
    {
        Write(Skurl(t, c).SpawnInVehicle, on);
    }
    static bool GetSkurlSpawnInVehicle(uint32_t t, uint32_t c)
    {
        return Read(Skurl(t, c).SpawnInVehicle);
    }
    static void SetSkurlUGCRestrictedName(uint32_t t, uint32_t c, const XString& text)
    {
        Write(Skurl(t, c).UGCRestrictedName, text);
    }

    // ---- alliances (alliance a below 4, position k below 4) ----
    static void SetAllianceTitle(uint32_t a, const XString& text)
    {
        Write(Alliance(a).TitleLabel, text);
    }
    static void SetAllianceTeamCount(uint32_t a, uint32_t n);
    static uint32_t GetAllianceTeamCount(uint32_t a)
    {
        return Read(Alliance(a).Teams.Count);
    }
    static void SetAllianceTeam(uint32_t a, uint32_t k, uint32_t t);
    static uint32_t GetAllianceTeam(uint32_t a, uint32_t k);
    // The first alliance listing the team, -1 when none does.
    static int32_t GetTeamAlliance(uint32_t t);
    // False for an index above 3; teams in no alliance count as allied.
    static bool AreTeamsAllied(uint32_t t1, uint32_t t2);
    static bool IsAllianceAllComputer(uint32_t a);
    static bool IsAllianceAllHuman(uint32_t a);
    static bool AllianceHasHuman(uint32_t a);

    // ---- equipment (found by the equipment table's name, letter case ignored) ----
    static void SetTeamEquip(uint32_t t, uint32_t equip, uint8_t ammo, uint8_t delay);
    static uint8_t GetTeamEquipAmmo(uint32_t t, uint32_t equip);
    static uint8_t GetTeamEquipDelay(uint32_t t, uint32_t equip);
    // The match's 51 scheme weapons, by name.
    static void InitSchemeEquip();
    static void SetSchemeEquipCrateSpawn(uint32_t equip, bool on);
    static bool GetSchemeEquipCrateSpawn(uint32_t equip);
    // Clamped to 78.
    static void SetCraftedSlotCount(uint32_t n);
    // Only for a slot below the count.
    static void SetCraftedSlotEquip(uint32_t i, uint32_t equip);
    static void SetCraftedSlotAmmo(uint32_t i, uint8_t ammo);
    static void SetCraftedSlotDelay(uint32_t i, uint8_t delay);
    // 0 (Ammo) and 50, "Nothing" (Equip) for a slot not below the count.
    static uint8_t GetCraftedSlotAmmo(uint32_t i);
    static uint32_t GetCraftedSlotEquip(uint32_t i);
    static bool HasCraftedSlotEquip(uint32_t equip);
    // Crafted weapons are off in this game whatever the field says.
    static bool IsCraftingEnabled()
    {
        return false;
    }
    // Always zeros: the match-level bonus fields are not consulted.
    static void GetMatchBonuses(uint8_t* sauce, uint8_t* paste, uint8_t* seeds, uint8_t* tears);

    // ---- objects placed on the land (slot i below the array's capacity) ----
    // Only a vehicle type from 1 to 8 is written.
    static void SetVehicleType(uint32_t i, uint32_t type);
    static uint32_t GetVehicleType(uint32_t i)
    {
        return Read(Vehicle(i).VehicleID);
    }
    static void SetVehiclePosition(uint32_t i, const XVector2f& at)
    {
        Write(Vehicle(i).Position, at);
    }
    static XVector2f GetVehiclePosition(uint32_t i)
    {
        return Read(Vehicle(i).Position);
    }
    static void SetVehicleFacing(uint32_t i, uint32_t facing)
    {
        Write(Vehicle(i).Facing, facing);
    }
    static uint32_t GetVehicleFacing(uint32_t i)
    {
        return Read(Vehicle(i).Facing);
    }
    static void SetVehicleHealth(uint32_t i, uint32_t health)
    {
        Write(Vehicle(i).Health, health);
    }
    static uint32_t GetVehicleHealth(uint32_t i)
    {
        return Read(Vehicle(i).Health);
    }
    static void SetVehicleMaxHealth(uint32_t i, uint32_t health)
    {
        Write(Vehicle(i).MaxHealth, health);
    }
    static uint32_t GetVehicleMaxHealth(uint32_t i)
    {
        return Read(Vehicle(i).MaxHealth);
    }
    static int32_t GetMineId(uint32_t i)
    {
        return Read(Mine(i).ID);
    }
    static XVector2f GetMinePosition(uint32_t i)
    {
        return Read(Mine(i).Position);
    }
    static bool IsMineDud(uint32_t i)
    {
        return Read(Mine(i).IsDud);
    }
    static bool GetMinePlaceOnGround(uint32_t i)
    {
        return Read(Mine(i).PlaceOnGround);
    }
    static int32_t GetOilBarrelId(uint32_t i)
    {
        return Read(OilBarrel(i).ID);
    }
    static XVector2f GetOilBarrelPosition(uint32_t i)
    {
        return Read(OilBarrel(i).Position);
    }
    static bool GetOilBarrelPlaceOnGround(uint32_t i)
    {
        return Read(OilBarrel(i).PlaceOnGround);
    }
    static void SetCrate(uint32_t i, const XVector2f& at, bool placeOnGround, uint32_t typeIndex,
                         uint32_t contentIndex, uint32_t customAmmo, bool isVital, bool isIndestructible);
    // Each output given (non-null) is filled.
    static void GetCrate(uint32_t i, XVector2f* at, bool* placeOnGround, uint32_t* typeIndex,
                         uint32_t* contentIndex, uint32_t* customAmmo, bool* isVital, bool* isIndestructible,
                         int32_t* alliance)
    {
        const MatchCrate& crate = Crate(i);
        Fill(at, crate.Position);
        Fill(placeOnGround, crate.PlaceOnGround);
        Fill(typeIndex, crate.TypeIndex);
        Fill(contentIndex, crate.ContentIndex);
        Fill(customAmmo, crate.CustomAmmo);
        Fill(isVital, crate.IsVital);
        Fill(isIndestructible, crate.IsIndestructible);
        Fill(alliance, crate.Alliance);
    }
    // The second to fourth contents and their ammo.
    static void SetCrateContents(uint32_t i, uint32_t content2, uint32_t ammo2, uint32_t content3,
                                 uint32_t ammo3, uint32_t content4, uint32_t ammo4);
    static void GetCrateContents(uint32_t i, uint32_t* content2, uint32_t* ammo2, uint32_t* content3,
                                 uint32_t* ammo3, uint32_t* content4, uint32_t* ammo4);
    static int32_t GetCrateId(uint32_t i)
    {
        return Read(Crate(i).ID);
    }
    static void SetSentryGun(uint32_t i, int32_t owningTeam, const XVector2f& at, bool placeOnGround);
    static void GetSentryGun(uint32_t i, int32_t* owningTeam, XVector2f* at, bool* placeOnGround);
    static void SetElectromagnet(uint32_t i, bool attract, bool everlasting, const XVector2f& at,
                                 bool placeOnGround);
    static void GetElectromagnet(uint32_t i, bool* attract, bool* everlasting, XVector2f* at,
                                 bool* placeOnGround);

private:
    typedef XBptree<void const*, unsigned char, 23u> FieldStates;

    // The accessor hooks around one field.
    template <class T> static const T& Read(const T& field)
    {
        OnFieldRead(&field);
        return field;
    }
    template <class T, class V> static void Write(T& field, const V& value)
    {
        OnFieldWrite(&field);
        field = value;
    }
    template <class T> static void Fill(T* out, const T& field)
    {
        if (out != nullptr)
            *out = Read(field);
    }
    // The slots the accessors address; callers keep the indices within the capacities.
    template <class Array> static typename Array::ElementType& Slot(Array& array, uint32_t i)
    {
        assert(i < Array::kCapacity);
        OnFieldRead(&array);
        return array.Slots[i];
    }
    static MatchTeam& Team(uint32_t t)
    {
        return Slot(g_Ms.m_Match.Teams, t);
    }
    static MatchTeamSkurl& Skurl(uint32_t t, uint32_t c)
    {
        return Slot(Team(t).Skurls, c);
    }
    static MatchAlliance& Alliance(uint32_t a)
    {
        return Slot(g_Ms.m_Match.Alliances, a);
    }
    static MatchVehicle& Vehicle(uint32_t i)
    {
        return Slot(g_Ms.m_Match.Vehicles, i);
    }
    static MatchMine& Mine(uint32_t i)
    {
        return Slot(g_Ms.m_Match.Mines, i);
    }
    static MatchOilBarrel& OilBarrel(uint32_t i)
    {
        return Slot(g_Ms.m_Match.OilBarrels, i);
    }
    static MatchCrate& Crate(uint32_t i)
    {
        return Slot(g_Ms.m_Match.Crates, i);
    }

    // ---- the walks (MatchWalk.cpp) ----
    static unsigned char* FindState(const void* field);
    // The whole description, or one of its two members, under the current visit mode.
    static void WalkAll();
    static void WalkMatch();
    static void WalkFinal();
    static void WalkRecord(const MatchRecordDesc& record, uint8_t* base);
    static void WalkArray(const MatchFieldDesc& array, uint8_t* at);
    static void WalkLeaf(const MatchFieldDesc& leaf, uint8_t* at);
    // Every element slot of an array member of the record, walked once to clear re-entry.
    static void ReEnterSlots(const MatchFieldDesc& array, void* at);
    // Sets a count (clamped to the capacity), then re-enters the array's slots.
    static void SetCount(const MatchFieldDesc& array, void* at, uint32_t n);
    static void PushLevel(const MatchFieldDesc* desc, const char* typeName, uint32_t size, const char* key,
                          const char* initialiser, uint32_t valueType, uint32_t capacity);

    // ---- the datum form (MatchDatumForm.cpp) ----
    static void SaveField(void* field);
    static void LoadField(void* field);
    static void DebugRepair(void* field);
    // The datum's value into the field by the top level's type; fails leaving the field as it was.
    static HRESULT ParseField(const HuxScript::Datum* datum, void* field);

    // The binary form's reader and writer (MatchBinaryForm.cpp).
    friend struct MatchBinaryForm;

    static void ClearRankCaches();
    static bool HasRank(uint32_t t, int32_t* cache, const char* reward);
    // Shared step 1 of the team and creature names; true with the name when it decided.
    static bool GetNetworkName(uint32_t t, const XString& restricted, const XString& title, int32_t skurl,
                               XString* name);
    // The value of a user team's choice for the player's own team, else the team's field.
    static XString GetTeamChoice(uint32_t t, uint32_t choice, const XString& own);

    uint32_t m_state = kState_Invalid;
    bool m_networkOverride = false;
    int32_t m_rank1[kMatchTeamCapacity] = {-1, -1, -1, -1};
    int32_t m_rank5[kMatchTeamCapacity] = {-1, -1, -1, -1};
    // The field-state table keeps the shape the constructor gave it until the destructor, so the
    // places of the states it holds never move: a small table of recent lookups answers most
    // accesses before the tree is asked, and the cursor serves walks that ask in address order.
    struct StateHint
    {
        const void* field;
        unsigned char* state;
    };
    static constexpr uint32_t kStateHintCount = 1024;
    static uint32_t HintOf(const void* field)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(field);
        return static_cast<uint32_t>((address ^ (address >> 10)) & (kStateHintCount - 1));
    }

    FieldStates m_fieldStates;
    FieldStates::Cursor m_cursor;
    StateHint m_hints[kStateHintCount] = {};
};

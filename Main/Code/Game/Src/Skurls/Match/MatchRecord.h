// The match description's record: the members of `Match` and of its sub-records in declaration
// order, which is also the order of every walk over them (MatchFields.h lists each member with
// its key, type name, initialiser and first binary version). Fixed arrays keep a count and every
// slot at all times; only the first count slots are in use.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"
#include "XMath/XColor.h"
#include "XMath/XVector.h"

// A count followed by Capacity element slots.
template <class Element, uint32_t Capacity> struct MatchArray
{
    static constexpr uint32_t kCapacity = Capacity;
    typedef Element ElementType;

    // Count must not exceed Capacity, because it marks how much of Slots is in use: with
    // Teams.Count at 2, slots 0 and 1 are teams and slots 2 and 3 are spare. The field table
    // stores the distance from Count to Slots[0] for each array, since the alignment of Element
    // can put padding between the two.
    uint32_t Count;
    Element Slots[Capacity];
};

// Capacities of the arrays.
constexpr uint32_t kMatchStarScoreCapacity = 3;
constexpr uint32_t kMatchTeamCapacity = 4;
constexpr uint32_t kMatchAllianceCapacity = 4;
constexpr uint32_t kMatchVehicleCapacity = 6;
constexpr uint32_t kMatchMineCapacity = 16;
constexpr uint32_t kMatchOilBarrelCapacity = 16;
constexpr uint32_t kMatchCrateCapacity = 120;
constexpr uint32_t kMatchSentryGunCapacity = 8;
constexpr uint32_t kMatchElectromagnetCapacity = 8;
constexpr uint32_t kMatchSchemeEquipCapacity = 51;
constexpr uint32_t kMatchCraftedSlotCapacity = 78;
// As large as the limit the setup steps set for a whole round, so a single team can hold all 16
// creatures.
constexpr uint32_t kMatchTeamSkurlCapacity = 16;
// Larger than the scheme's list: WriteEquipment sets entries 0 to 50 of each team and does not
// address 51 to 77.
constexpr uint32_t kMatchTeamEquipCapacity = 78;
constexpr uint32_t kMatchRewardSlotCapacity = 8;
// Equal to kMatchTeamCapacity, so one alliance can hold every team of the match.
constexpr uint32_t kMatchAllianceTeamCapacity = 4;

// A name that is display text or, with IsIdent, a language-table id.
struct MatchTitle
{
    bool IsIdent;
    XString Content;
};

// Stored inline in the team's array, which is itself inline in Match, so a member added here takes
// its space 64 times over (4 teams of 16 slots).
struct MatchTeamSkurl
{
    MatchTitle m_Title;
    int32_t ID;
    uint32_t Health;
    uint32_t Facing;
    bool HasTurn;
    uint32_t PlacementMode;
    bool IsVital;
    bool HideVitalHat;
    bool IsSleeping;
    bool CanWalk;
    bool DropsGravestone;
    bool StartsHidden;
    bool SpawnInVehicle;
    XVector2f Position;
    XString UGCRestrictedName;
};

// A team's weapon or tool, and a crafted weapon slot of the match: the same three fields.
struct MatchTeamEquip
{
    XString Name;
    uint8_t Ammo;
    uint8_t Delay;
};
// An alias and not a type of its own: a member added to MatchTeamEquip also widens the match's 78
// crafted slots, and overloads cannot tell the two apart.
typedef MatchTeamEquip MatchCraftedSlot;

struct MatchSchemeEquip
{
    XString Name;
    bool CrateSpawn;
};

struct MatchAlliance
{
    XString TitleLabel;
    MatchArray<uint32_t, kMatchAllianceTeamCapacity> Teams; // team indices
};

struct StarInfo
{
    uint32_t RequiredScore;
};

struct MatchVehicle
{
    uint32_t VehicleID;
    int32_t ID;
    XVector2f Position;
    uint32_t Facing;
    uint32_t Health;
    uint32_t MaxHealth;
};

struct MatchMine
{
    int32_t ID;
    XVector2f Position;
    bool IsDud;
    bool PlaceOnGround;
};

struct MatchOilBarrel
{
    int32_t ID;
    XVector2f Position;
    bool PlaceOnGround;
};

struct MatchSentryGun
{
    int32_t OwningTeam;
    XVector2f Position;
    bool PlaceOnGround;
};

struct MatchElectromagnet
{
    bool Attract;
    bool Everlasting;
    XVector2f Position;
    bool PlaceOnGround;
};

struct MatchCrate
{
    int32_t ID;
    XVector2f Position;
    bool PlaceOnGround;
    uint32_t TypeIndex;
    bool IsVital;
    bool IsIndestructible;
    // Up to four contents, each an index paired with its ammo, the first pair without a suffix.
    // They are separate members and not a MatchArray, so no count says how many are used, and each
    // member needs its own entry in the field table.
    uint32_t ContentIndex;
    uint32_t CustomAmmo;
    uint32_t ContentIndex_2;
    uint32_t CustomAmmo_2;
    uint32_t ContentIndex_3;
    uint32_t CustomAmmo_3;
    uint32_t ContentIndex_4;
    uint32_t CustomAmmo_4;
    int32_t Alliance;
};

struct MatchTeam
{
    MatchTitle m_Title;
    int32_t ID;
    uint32_t ColourIndex;
    XString SpeechBank;
    XString HeadAttachmentGID;
    XString EyesAttachmentGID;
    XString MouthAttachmentGID;
    XString GravestoneGID;
    XString VictoryDanceAnim;
    XString FanFareGID;
    // Skurls, Equip and RewardSlots are entries 10, 11 and 19 of the team's field table, counted
    // from 0. A member inserted above one of them moves it, and MatchTeamFieldIndex has to follow.
    MatchArray<MatchTeamSkurl, kMatchTeamSkurlCapacity> Skurls;
    MatchArray<MatchTeamEquip, kMatchTeamEquipCapacity> Equip;
    XString AICharacter; // empty for a human team
    uint8_t BonusSauce;
    uint8_t BonusPaste;
    uint8_t BonusSeeds;
    uint8_t BonusTears;
    bool IsSkurlSelectEnabled;
    bool IsPlayerTeam;
    MatchArray<XString, kMatchRewardSlotCapacity> RewardSlots;
    XString UGCRestrictedName;
};

// A new member needs a field table entry at the same position, with the first version that carries
// it. MatchFieldIndex holds fixed positions counted from 0: the 39 members from MatchSpecVersion
// to BackgroundOffset put StarScores at 39, so an insertion before an indexed array means
// renumbering it and the indexed ones after it.
struct Match
{
    int32_t MatchSpecVersion;
    XColor4ub AmbientColour;
    uint32_t Exec;
    uint32_t Type;
    uint32_t NumRounds;
    uint32_t RoundsToWin;
    XString PlayerName;
    GUID MatchLogicGuid;
    GUID MatchEnderGuid;
    XString ObjectiveToUnlock;
    XString PerfectObjective;
    XString MissionName;
    uint32_t MissionID;
    bool IsUserMission;
    bool IsVerifiedCompletable;
    bool IsBossLevel;
    bool IsBonusLevel;
    uint32_t BackgroundIndex;
    bool CrateStartOffScreenInterest;
    GUID RoundLogicGuid;
    GUID RoundEnderGuid;
    GUID TurnEnderGuid;
    GUID SkurlPlacerGuid;
    uint32_t LogicalRandomSeed;
    uint32_t PlacementSeed;
    XString InitialCommentary;
    XVector2f InitialCameraPosition;
    // Keeps its own place directly before InitialCameraZoom, because the field table's zoomText
    // flag pairs a text with the entry that follows it. Removing it would also shift every later
    // entry by one.
    XString InitialCameraZoomText; // obsolete: "close" or "far", versions 100 and 101
    uint32_t InitialCameraZoom;    // 0 close, 1 far
    XVector2f InitialCameraAnimationPosition;
    XString InitialCameraAnimationZoomText; // obsolete, as above
    // Not limited to the two values listed for InitialCameraZoom: WriteCamera stores 3 here when
    // the match type is 0.
    uint32_t InitialCameraAnimationZoom;
    float InitialCameraAnimationCustomZoom;
    float InitialCameraAnimationTime;
    float InitialCameraAnimationHold;
    XVector2f CameraBufferTR;
    XVector2f CameraBufferBL;
    XVector2f BackgroundScale;
    XVector2f BackgroundOffset;
    MatchArray<StarInfo, kMatchStarScoreCapacity> StarScores;
    MatchArray<MatchTeam, kMatchTeamCapacity> Teams;
    MatchArray<MatchAlliance, kMatchAllianceCapacity> Alliances;
    MatchArray<MatchVehicle, kMatchVehicleCapacity> Vehicles;
    MatchArray<MatchMine, kMatchMineCapacity> Mines;
    MatchArray<MatchOilBarrel, kMatchOilBarrelCapacity> OilBarrels;
    MatchArray<MatchCrate, kMatchCrateCapacity> Crates;
    MatchArray<MatchSentryGun, kMatchSentryGunCapacity> SentryGuns;
    MatchArray<MatchElectromagnet, kMatchElectromagnetCapacity> Electromagnets;
    // These counts stand apart from the arrays above, which list objects with their own positions.
    // In a fort world the setup steps set all of them to 0 except the vehicle count, which depends
    // on an option.
    uint32_t RandomMineCount;
    uint32_t RandomBarrelCount;
    uint32_t RandomSentryGunCount;
    uint32_t RandomElectromagnetCount;
    uint32_t RandomVehicleCount;
    uint32_t RandomStaticGunCount;
    uint32_t RandomTankMineCount;
    bool IsRoundTimerVisible;
    uint8_t RoundTimeMins;
    uint8_t HotSeatTimeSecs;
    uint8_t TurnTimeSecs;
    uint8_t DefaultRetreatTimeSecs;
    uint8_t RopeRetreatTimeSecs;
    uint8_t MineFuseSecs;
    uint32_t WaterRiseSetting; // 0 none, 1 slow, 2 medium, 3 fast
    bool AreDudMinesEnabled;
    bool DisableWeaponsEndTurn;
    bool LandIndestructible;
    bool FallDamage;
    bool GirderRestriction;
    bool IsWindEnabled;
    uint32_t WindDirection;
    uint32_t WindPower;
    uint8_t NumCratesPerTurn;
    uint8_t CrateHealthValue;
    // The setup steps copy the five chances from separate percentage options, one by one, without
    // scaling them to a common total.
    uint8_t CrateWeaponChance;
    uint8_t CrateHealthChance;
    uint8_t CrateUtilityChance;
    uint8_t CrateCogChance;
    uint8_t CrateVehicleChance;
    MatchArray<MatchSchemeEquip, kMatchSchemeEquipCapacity> Equip;
    uint8_t JetPackFuel;
    // Derived from JetPackFuel by the setup steps, which set it when the fuel is 255. Code that
    // changes one of the two should keep the other in step.
    bool JetPackInfiniteFuel;
    uint8_t NumRopeSwings;
    bool AIGangUpMode;
    bool IsNetworkGame;
    bool AllowReplays;
    uint8_t SpecialSauce;
    uint8_t DonkeyPaste;
    uint8_t BananaBombSeeds;
    uint8_t TearsOfASkurl;
    XString WorldTheme;
    XString WorldThemeTemplate;
    uint32_t WorldSeed;
    uint32_t WorldSize;
    bool WorldBuildings;
    uint32_t CraftValue;
    // The setup steps put all 78 slots in use whether or not CraftingEnabled is set, so the count
    // does not tell whether crafting is on.
    MatchArray<MatchCraftedSlot, kMatchCraftedSlotCapacity> CraftedSlots;
    bool CraftingEnabled;
    bool PreOrderWeapons;
    bool PreOrderVehicles;
    uint32_t CurrentRoundNumber;
    uint32_t AllianceSeed;
    // WriteRandomObjects does not look at this member; it asks the world system for its own fort
    // flag.
    bool FortMode;
    bool FortAltCrateDropEnabled;
    bool FortVehicleEnabled;
    bool FortExtrasEnabled;
};

// The match result; it carries no fields.
struct MatchFinal
{
};

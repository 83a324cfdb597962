/*
 * Describes the records of a match as constant tables, one entry per member with its key, type
 * name, initialiser, width, offset and first version. Small constexpr builders fill the entries
 * and macros take names, sizes and offsets from the C++ records, so the tables follow the
 * declarations. Records nest through pointers to other tables, from the match down to a creature's
 * title, which is why inner tables come first. The datum code uses the entries to choose a
 * conversion and to repair a field from its initialiser. Static assertions at the end check member
 * order, lengths, positions and the newest version at compile time.
 */
#include "Skurls/Match/MatchFields.h"

#include "Skurls/Match/MatchRecord.h"

namespace
{
// Builds the entry of a single value. The type name selects the conversion through
// MatchValueTypeOf, while the width is the number of bytes a repair copies, so the two have to
// describe the same member.
constexpr MatchFieldDesc Leaf(const char* key, const char* typeName, const char* initialiser, uint32_t width,
                              uint32_t offset, uint16_t since)
{
    // Filled by position, so this list has to keep the member order of MatchFieldDesc. The last
    // four values are those a plain leaf does not use: no zoom text, no capacity, no slots offset
    // and no nested record.
    return {key,   typeName, initialiser, width,  offset, since, kMatchField_Leaf, MatchValueTypeOf(typeName),
            false, 0,        0,           nullptr};
}

// Marks the two camera zooms that were stored as text. Each shares its key with a later
// enumeration entry, so the key alone cannot tell them apart. The leaf is taken by value, and the
// marked copy goes into the table.
constexpr MatchFieldDesc ZoomText(MatchFieldDesc leaf)
{
    leaf.zoomText = true;
    return leaf;
}

constexpr MatchFieldDesc Compound(const char* key, const char* typeName, uint32_t offset, uint16_t since,
                                  const MatchRecordDesc* record)
{
    // A nested record has no value of its own, so its width is 0 and its initialiser null; the
    // entries of its own table carry the defaults. The value type only fills the position, as the
    // kind says that this is a record.
    return {key,   typeName, nullptr, 0,     offset, since, kMatchField_Record, kMatchValue_Enum,
            false, 0,        0,       record};
}

// An array of records (initialiser null) or of leaves (the elements' initialiser).
constexpr MatchFieldDesc Array(const char* key, const char* elementTypeName, const char* elementInitialiser,
                               uint32_t width, uint32_t offset, uint16_t since, uint32_t capacity,
                               uint32_t slotsOffset, const MatchRecordDesc* record)
{
    // The width is that of one element, not of the whole array. The offset locates the array in
    // its record and slotsOffset locates the elements within the array, so the first element lies
    // at the sum of the two.
    return {key,    elementTypeName, elementInitialiser, width,
            offset, since,           kMatchField_Array,  MatchValueTypeOf(elementTypeName),
            false,  capacity,        slotsOffset,        record};
}

// Walks visit members in address order, which is declaration order only when each record's
// entries are listed as declared.
constexpr bool InDeclarationOrder(const MatchFieldDesc* fields, uint32_t count)
{
    // Starts at the second entry, as each is compared with the one before it; a table of one entry
    // passes. Equal offsets fail as well as falling ones, so listing one member twice is also
    // caught.
    for (uint32_t i = 1; i < count; ++i)
        if (fields[i].offset <= fields[i - 1].offset)
            return false;
    return true;
}

// The initialisers are small datum texts in the same syntax as a description, parsed by
// MatchSpec::DebugRepair. Sharing one text between types works because the conversion follows the
// entry's type: this one serves integers of several widths as well as enumerations.
constexpr const char* kZero = "value = 0;";
constexpr const char* kOne = "value = 1;";
constexpr const char* kTrue = "value = true;";
constexpr const char* kFalse = "value = false;";
constexpr const char* kEmpty = "value = \"\";";
// The children X and Y carry the names that SaveField writes for a vector's axes.
constexpr const char* kOrigin = "value = { X = 0.0; Y = 0.0; }";
} // namespace

// The key is the member's own name turned into text, so renaming a member in C++ also renames it
// in saved descriptions, and older ones would no longer match it. Size and offset come from the
// declaration and need no upkeep here.
#define MS_LEAF(Record, member, typeName, initialiser, since)                                                \
    Leaf(#member, typeName, initialiser, sizeof(Record::member), offsetof(Record, member), since)
// Keeps the address of the nested description, which therefore has to be defined above the table
// that uses it.
#define MS_RECORD(Record, member, typeName, since, desc)                                                     \
    Compound(#member, typeName, offsetof(Record, member), since, &desc)
// The element type, capacity and slots offset are read from the array member's own type, so
// changing a capacity in the record needs no change here. The null initialiser leaves the defaults
// to the element's table.
#define MS_ARRAY(Record, member, elementTypeName, since, desc)                                               \
    Array(#member, elementTypeName, nullptr, sizeof(decltype(Record::member)::ElementType),                  \
          offsetof(Record, member), since, decltype(Record::member)::kCapacity,                              \
          offsetof(decltype(Record::member), Slots), &desc)
// For arrays of plain values, which have no table of their own: the initialiser belongs to each
// element, and the record pointer is null.
#define MS_LEAF_ARRAY(Record, member, elementTypeName, initialiser, since)                                   \
    Array(#member, elementTypeName, initialiser, sizeof(decltype(Record::member)::ElementType),              \
          offsetof(Record, member), since, decltype(Record::member)::kCapacity,                              \
          offsetof(decltype(Record::member), Slots), nullptr)

// ---- Title ----
namespace
{
// Used by both creatures and teams, whose tables embed it as m_Title under their own offset. The
// offsets here are relative to the title itself.
constexpr MatchFieldDesc kTitleFields[] = {
    MS_LEAF(MatchTitle, IsIdent, "bool", kFalse, 121),
    MS_LEAF(MatchTitle, Content, "XString", "value = \"blankkkkk\";", 121),
};
// The count is written by hand and has to grow with the table. One that is too small leaves the
// last entries out of anything that goes by the record, while one that is too large stops the
// build when NewestSince reads past the array in a constant expression.
constexpr MatchRecordDesc kTitleRecord = {"Title", kTitleFields, 2};

// ---- team creatures, weapons, crafted slots, scheme weapons ----
constexpr MatchFieldDesc kSkurlFields[] = {
    MS_RECORD(MatchTeamSkurl, m_Title, "Title", 121, kTitleRecord),
    MS_LEAF(MatchTeamSkurl, ID, "int32", kZero, 121),
    MS_LEAF(MatchTeamSkurl, Health, "uint32", "value = 100;", 121),
    MS_LEAF(MatchTeamSkurl, Facing, "eFacing", kZero, 121),
    MS_LEAF(MatchTeamSkurl, HasTurn, "bool", kTrue, 121),
    MS_LEAF(MatchTeamSkurl, PlacementMode, "eSkurlPlacementMode", kZero, 121),
    MS_LEAF(MatchTeamSkurl, IsVital, "bool", kFalse, 121),
    MS_LEAF(MatchTeamSkurl, HideVitalHat, "bool", kFalse, 121),
    MS_LEAF(MatchTeamSkurl, IsSleeping, "bool", kFalse, 121),
    MS_LEAF(MatchTeamSkurl, CanWalk, "bool", kTrue, 121),
    MS_LEAF(MatchTeamSkurl, DropsGravestone, "bool", kTrue, 121),
    MS_LEAF(MatchTeamSkurl, StartsHidden, "bool", kFalse, 121),
    MS_LEAF(MatchTeamSkurl, SpawnInVehicle, "bool", kFalse, 121),
    MS_LEAF(MatchTeamSkurl, Position, "XVector2f", kOrigin, 121),
    MS_LEAF(MatchTeamSkurl, UGCRestrictedName, "XString", "value = \"UGC_SKURL\";", 121),
};
// By these defaults a creature starts with 100 health, takes turns, can walk and drops a
// gravestone, while the flags for vital, sleeping and hidden are off.
constexpr MatchRecordDesc kSkurlRecord = {"MatchTeamSkurl", kSkurlFields, 15};

constexpr MatchFieldDesc kTeamEquipFields[] = {
    MS_LEAF(MatchTeamEquip, Name, "XString", "value = \"blankkkkk equipname\";", 121),
    MS_LEAF(MatchTeamEquip, Ammo, "uint8", kZero, 121),
    MS_LEAF(MatchTeamEquip, Delay, "uint8", kZero, 121),
};
constexpr MatchRecordDesc kTeamEquipRecord = {"MatchTeamEquip", kTeamEquipFields, 3};

// Has the same three members as the team equipment but its own table, because the default name and
// the first version belong to the entry: "Nothing" and 125 here, against the placeholder name and
// 121 there.
constexpr MatchFieldDesc kCraftedSlotFields[] = {
    MS_LEAF(MatchCraftedSlot, Name, "XString", "value = \"Nothing\";", 125),
    MS_LEAF(MatchCraftedSlot, Ammo, "uint8", kZero, 125),
    MS_LEAF(MatchCraftedSlot, Delay, "uint8", kZero, 125),
};
constexpr MatchRecordDesc kCraftedSlotRecord = {"MatchCraftedSlot", kCraftedSlotFields, 3};

// Unlike a team's equipment this carries no ammo or delay, only whether the item may come in
// crates, which is on by default.
constexpr MatchFieldDesc kSchemeEquipFields[] = {
    MS_LEAF(MatchSchemeEquip, Name, "XString", "value = \"blankkkkk equipname\";", 121),
    MS_LEAF(MatchSchemeEquip, CrateSpawn, "bool", kTrue, 121),
};
constexpr MatchRecordDesc kSchemeEquipRecord = {"MatchSchemeEquip", kSchemeEquipFields, 2};
} // namespace

// ---- teams and alliances ----
constexpr MatchFieldDesc kTeamFields[] = {
    MS_RECORD(MatchTeam, m_Title, "Title", 121, kTitleRecord),
    MS_LEAF(MatchTeam, ID, "int32", kZero, 121),
    MS_LEAF(MatchTeam, ColourIndex, "uint32", kZero, 121),
    MS_LEAF(MatchTeam, SpeechBank, "XString", kEmpty, 121),
    MS_LEAF(MatchTeam, HeadAttachmentGID, "XString", kEmpty, 121),
    MS_LEAF(MatchTeam, EyesAttachmentGID, "XString", kEmpty, 121),
    MS_LEAF(MatchTeam, MouthAttachmentGID, "XString", kEmpty, 121),
    MS_LEAF(MatchTeam, GravestoneGID, "XString", kEmpty, 121),
    MS_LEAF(MatchTeam, VictoryDanceAnim, "XString", kEmpty, 121),
    MS_LEAF(MatchTeam, FanFareGID, "XString", kEmpty, 121),
    MS_ARRAY(MatchTeam, Skurls, "MatchTeamSkurl", 121, kSkurlRecord),
    MS_ARRAY(MatchTeam, Equip, "MatchTeamEquip", 121, kTeamEquipRecord),
    MS_LEAF(MatchTeam, AICharacter, "XString", kEmpty, 124),
    MS_LEAF(MatchTeam, BonusSauce, "uint8", kZero, 125),
    MS_LEAF(MatchTeam, BonusPaste, "uint8", kZero, 125),
    MS_LEAF(MatchTeam, BonusSeeds, "uint8", kZero, 125),
    MS_LEAF(MatchTeam, BonusTears, "uint8", kZero, 125),
    MS_LEAF(MatchTeam, IsSkurlSelectEnabled, "bool", kFalse, 121),
    MS_LEAF(MatchTeam, IsPlayerTeam, "bool", kFalse, 125),
    MS_LEAF_ARRAY(MatchTeam, RewardSlots, "XString", kEmpty, 125),
    MS_LEAF(MatchTeam, UGCRestrictedName, "XString", "value = \"UGC_TEAM\";", 121),
};
// The versions go from 121 to 124 and 125 and back to 121, because the table follows the order of
// the members and not their age. A new member is entered where the record declares it, whatever
// its version.
constexpr MatchRecordDesc kMatchTeamRecord = {"MatchTeam", kTeamFields, 21};

// Teams is an array of plain uint32 values here, each starting at 0, whereas the match's own Teams
// is an array of whole team records.
constexpr MatchFieldDesc kAllianceFields[] = {
    MS_LEAF(MatchAlliance, TitleLabel, "XString", "value = \"blankkkkk alliance name\";", 121),
    MS_LEAF_ARRAY(MatchAlliance, Teams, "uint32", kZero, 121),
};
constexpr MatchRecordDesc kMatchAllianceRecord = {"MatchAlliance", kAllianceFields, 2};

// ---- star scores and the objects placed on the land ----
namespace
{
// The star scores go back to version 100, like the StarScores array that holds them, while the
// placed objects below start at 121.
constexpr MatchFieldDesc kStarFields[] = {
    MS_LEAF(StarInfo, RequiredScore, "uint32", kZero, 100),
};
constexpr MatchRecordDesc kStarRecord = {"StarInfo", kStarFields, 1};

// VehicleID and Facing have enumeration type names, so they are saved as hexadecimal numbers as
// wide as the member. Both health values start at 0, so a useful vehicle has to be given them
// explicitly.
constexpr MatchFieldDesc kVehicleFields[] = {
    MS_LEAF(MatchVehicle, VehicleID, "VehicleEnum", kZero, 121),
    MS_LEAF(MatchVehicle, ID, "int32", kZero, 121),
    MS_LEAF(MatchVehicle, Position, "XVector2f", kOrigin, 121),
    MS_LEAF(MatchVehicle, Facing, "eFacing", kZero, 121),
    MS_LEAF(MatchVehicle, Health, "uint32", kZero, 121),
    MS_LEAF(MatchVehicle, MaxHealth, "uint32", kZero, 121),
};
constexpr MatchRecordDesc kVehicleRecord = {"MatchVehicle", kVehicleFields, 6};

// A mine that is not described further is live and placed on the ground: IsDud starts false and
// PlaceOnGround true.
constexpr MatchFieldDesc kMineFields[] = {
    MS_LEAF(MatchMine, ID, "int32", kZero, 121),
    MS_LEAF(MatchMine, Position, "XVector2f", kOrigin, 121),
    MS_LEAF(MatchMine, IsDud, "bool", kFalse, 121),
    MS_LEAF(MatchMine, PlaceOnGround, "bool", kTrue, 121),
};
constexpr MatchRecordDesc kMineRecord = {"MatchMine", kMineFields, 4};

constexpr MatchFieldDesc kOilBarrelFields[] = {
    MS_LEAF(MatchOilBarrel, ID, "int32", kZero, 121),
    MS_LEAF(MatchOilBarrel, Position, "XVector2f", kOrigin, 121),
    MS_LEAF(MatchOilBarrel, PlaceOnGround, "bool", kTrue, 121),
};
constexpr MatchRecordDesc kOilBarrelRecord = {"MatchOilBarrel", kOilBarrelFields, 3};

// OwningTeam starts at -1, which differs from the 0 that a team's ID starts at, so an unset owner
// does not look like that default ID.
constexpr MatchFieldDesc kSentryGunFields[] = {
    MS_LEAF(MatchSentryGun, OwningTeam, "int32", "value = -1;", 121),
    MS_LEAF(MatchSentryGun, Position, "XVector2f", kOrigin, 121),
    MS_LEAF(MatchSentryGun, PlaceOnGround, "bool", kTrue, 121),
};
constexpr MatchRecordDesc kSentryGunRecord = {"MatchSentryGun", kSentryGunFields, 3};

// Has no ID member, like the sentry gun and unlike the mines, barrels, vehicles and crates.
constexpr MatchFieldDesc kElectromagnetFields[] = {
    MS_LEAF(MatchElectromagnet, Attract, "bool", kTrue, 121),
    MS_LEAF(MatchElectromagnet, Everlasting, "bool", kFalse, 121),
    MS_LEAF(MatchElectromagnet, Position, "XVector2f", kOrigin, 121),
    MS_LEAF(MatchElectromagnet, PlaceOnGround, "bool", kTrue, 121),
};
constexpr MatchRecordDesc kElectromagnetRecord = {"MatchElectromagnet", kElectromagnetFields, 4};

// The four contents are flat pairs of index and ammo rather than an array, so they have no count,
// and each is saved under its own key. The first pair has no suffix and the others end in _2 to
// _4. TypeIndex starts at 1, while the content indices start at 0. Alliance starts at -1.
constexpr MatchFieldDesc kCrateFields[] = {
    MS_LEAF(MatchCrate, ID, "int32", kZero, 121),
    MS_LEAF(MatchCrate, Position, "XVector2f", kOrigin, 121),
    MS_LEAF(MatchCrate, PlaceOnGround, "bool", kTrue, 121),
    MS_LEAF(MatchCrate, TypeIndex, "uint32", kOne, 121),
    MS_LEAF(MatchCrate, IsVital, "bool", kFalse, 121),
    MS_LEAF(MatchCrate, IsIndestructible, "bool", kFalse, 121),
    MS_LEAF(MatchCrate, ContentIndex, "uint32", kZero, 121),
    MS_LEAF(MatchCrate, CustomAmmo, "uint32", kZero, 121),
    MS_LEAF(MatchCrate, ContentIndex_2, "uint32", kZero, 121),
    MS_LEAF(MatchCrate, CustomAmmo_2, "uint32", kZero, 121),
    MS_LEAF(MatchCrate, ContentIndex_3, "uint32", kZero, 121),
    MS_LEAF(MatchCrate, CustomAmmo_3, "uint32", kZero, 121),
    MS_LEAF(MatchCrate, ContentIndex_4, "uint32", kZero, 121),
    MS_LEAF(MatchCrate, CustomAmmo_4, "uint32", kZero, 121),
    MS_LEAF(MatchCrate, Alliance, "int32", "value = -1;", 121),
};
constexpr MatchRecordDesc kCrateRecord = {"MatchCrate", kCrateFields, 15};
} // namespace

// ---- the match ----
constexpr MatchFieldDesc kMatchFields[] = {
    MS_LEAF(Match, MatchSpecVersion, "int32", kZero, 100),
    MS_LEAF(Match, AmbientColour, "XColor4ub", "value = { red = 5; green = 5; blue = 5; alpha = 255; }", 100),
    MS_LEAF(Match, Exec, "eMatchExec", kZero, 100),
    MS_LEAF(Match, Type, "eMatchType", kZero, 125),
    MS_LEAF(Match, NumRounds, "uint32", kOne, 100),
    MS_LEAF(Match, RoundsToWin, "uint32", kOne, 100),
    MS_LEAF(Match, PlayerName, "XString", "value =\"Script Editor\";", 100),
    MS_LEAF(Match, MatchLogicGuid, "GUID", "value = \"{4644A97A-B7C4-4673-AE1859724A61F382}\";", 100),
    MS_LEAF(Match, MatchEnderGuid, "GUID", "value = \"{5E4591C7-E112-4991-8BF804D01E3DBCFA}\";", 100),
    MS_LEAF(Match, ObjectiveToUnlock, "XString", kEmpty, 100),
    MS_LEAF(Match, PerfectObjective, "XString", kEmpty, 100),
    MS_LEAF(Match, MissionName, "XString", kEmpty, 100),
    MS_LEAF(Match, MissionID, "uint32", kZero, 100),
    MS_LEAF(Match, IsUserMission, "bool", kFalse, 104),
    MS_LEAF(Match, IsVerifiedCompletable, "bool", kFalse, 105),
    MS_LEAF(Match, IsBossLevel, "bool", kFalse, 109),
    MS_LEAF(Match, IsBonusLevel, "bool", kFalse, 113),
    MS_LEAF(Match, BackgroundIndex, "uint32", kOne, 114),
    MS_LEAF(Match, CrateStartOffScreenInterest, "bool", kFalse, 113),
    MS_LEAF(Match, RoundLogicGuid, "GUID", "value = \"{5999F1E0-8061-4949-9A462A45DAAF453D}\";", 100),
    MS_LEAF(Match, RoundEnderGuid, "GUID", "value = \"{230F8D83-7DFF-42C6-BDCDADCDF4E89009}\";", 100),
    MS_LEAF(Match, TurnEnderGuid, "GUID", "value = \"{6F983133-7A70-4EDD-8F2A552DB254EA19}\";", 100),
    MS_LEAF(Match, SkurlPlacerGuid, "GUID", "value = \"{20591F87-2543-4B87-95FD35FE481436F1}\";", 100),
    MS_LEAF(Match, LogicalRandomSeed, "uint32", kZero, 100),
    MS_LEAF(Match, PlacementSeed, "uint32", kZero, 121),
    MS_LEAF(Match, InitialCommentary, "XString", kEmpty, 100),
    MS_LEAF(Match, InitialCameraPosition, "XVector2f", kOrigin, 100),
    ZoomText(Leaf("InitialCameraZoom", "XString", kZero, sizeof(XString),
                  offsetof(Match, InitialCameraZoomText), 100)),
    MS_LEAF(Match, InitialCameraZoom, "eCameraZoomType", kZero, 102),
    MS_LEAF(Match, InitialCameraAnimationPosition, "XVector2f", kOrigin, 100),
    ZoomText(Leaf("InitialCameraAnimationZoom", "XString", kZero, sizeof(XString),
                  offsetof(Match, InitialCameraAnimationZoomText), 100)),
    MS_LEAF(Match, InitialCameraAnimationZoom, "eCameraZoomType", kZero, 102),
    MS_LEAF(Match, InitialCameraAnimationCustomZoom, "float32", "value = 50.0;", 103),
    MS_LEAF(Match, InitialCameraAnimationTime, "float32", "value = 0.0;", 100),
    MS_LEAF(Match, InitialCameraAnimationHold, "float32", "value = 0.0;", 100),
    MS_LEAF(Match, CameraBufferTR, "XVector2f", "value = { X = 20.0; Y = 20.0; }", 100),
    MS_LEAF(Match, CameraBufferBL, "XVector2f", "value = { X = 20.0; Y = 20.0; }", 100),
    MS_LEAF(Match, BackgroundScale, "XVector2f", "value = { X = 1.0; Y = 1.0; }", 108),
    MS_LEAF(Match, BackgroundOffset, "XVector2f", kOrigin, 108),
    MS_ARRAY(Match, StarScores, "StarInfo", 100, kStarRecord),
    MS_ARRAY(Match, Teams, "MatchTeam", 121, kMatchTeamRecord),
    MS_ARRAY(Match, Alliances, "MatchAlliance", 121, kMatchAllianceRecord),
    MS_ARRAY(Match, Vehicles, "MatchVehicle", 121, kVehicleRecord),
    MS_ARRAY(Match, Mines, "MatchMine", 121, kMineRecord),
    MS_ARRAY(Match, OilBarrels, "MatchOilBarrel", 121, kOilBarrelRecord),
    MS_ARRAY(Match, Crates, "MatchCrate", 121, kCrateRecord),
    MS_ARRAY(Match, SentryGuns, "MatchSentryGun", 121, kSentryGunRecord),
    MS_ARRAY(Match, Electromagnets, "MatchElectromagnet", 121, kElectromagnetRecord),
    MS_LEAF(Match, RandomMineCount, "uint32", kZero, 109),
    MS_LEAF(Match, RandomBarrelCount, "uint32", kZero, 109),
    MS_LEAF(Match, RandomSentryGunCount, "uint32", kZero, 109),
    MS_LEAF(Match, RandomElectromagnetCount, "uint32", kZero, 109),
    MS_LEAF(Match, RandomVehicleCount, "uint32", kZero, 109),
    MS_LEAF(Match, RandomStaticGunCount, "uint32", kZero, 109),
    MS_LEAF(Match, RandomTankMineCount, "uint32", kZero, 109),
    MS_LEAF(Match, IsRoundTimerVisible, "bool", kTrue, 121),
    MS_LEAF(Match, RoundTimeMins, "uint8", "value = 20;", 121),
    MS_LEAF(Match, HotSeatTimeSecs, "uint8", "value = 5;", 121),
    MS_LEAF(Match, TurnTimeSecs, "uint8", "value = 45;", 121),
    MS_LEAF(Match, DefaultRetreatTimeSecs, "uint8", "value = 5;", 121),
    MS_LEAF(Match, RopeRetreatTimeSecs, "uint8", "value = 5;", 121),
    MS_LEAF(Match, MineFuseSecs, "uint8", kZero, 121),
    MS_LEAF(Match, WaterRiseSetting, "eWaterRiseRate", "value = 2;", 121),
    MS_LEAF(Match, AreDudMinesEnabled, "bool", kFalse, 121),
    MS_LEAF(Match, DisableWeaponsEndTurn, "bool", kFalse, 121),
    MS_LEAF(Match, LandIndestructible, "bool", kFalse, 121),
    MS_LEAF(Match, FallDamage, "bool", kTrue, 121),
    MS_LEAF(Match, GirderRestriction, "bool", kFalse, 121),
    MS_LEAF(Match, IsWindEnabled, "bool", kTrue, 121),
    MS_LEAF(Match, WindDirection, "eWindDirection", kZero, 121),
    MS_LEAF(Match, WindPower, "eWindPower", kZero, 121),
    MS_LEAF(Match, NumCratesPerTurn, "uint8", kOne, 122),
    MS_LEAF(Match, CrateHealthValue, "uint8", "value = 25;", 122),
    MS_LEAF(Match, CrateWeaponChance, "uint8", "value = 25;", 122),
    MS_LEAF(Match, CrateHealthChance, "uint8", "value = 25;", 122),
    MS_LEAF(Match, CrateUtilityChance, "uint8", "value = 25;", 122),
    MS_LEAF(Match, CrateCogChance, "uint8", "value = 25;", 122),
    MS_LEAF(Match, CrateVehicleChance, "uint8", "value = 25;", 122),
    MS_ARRAY(Match, Equip, "MatchSchemeEquip", 121, kSchemeEquipRecord),
    MS_LEAF(Match, JetPackFuel, "uint8", "value = 100;", 121),
    MS_LEAF(Match, JetPackInfiniteFuel, "bool", kFalse, 121),
    MS_LEAF(Match, NumRopeSwings, "uint8", kOne, 121),
    MS_LEAF(Match, AIGangUpMode, "bool", kFalse, 125),
    MS_LEAF(Match, IsNetworkGame, "bool", kFalse, 123),
    MS_LEAF(Match, AllowReplays, "bool", kTrue, 123),
    MS_LEAF(Match, SpecialSauce, "uint8", kZero, 125),
    MS_LEAF(Match, DonkeyPaste, "uint8", kZero, 125),
    MS_LEAF(Match, BananaBombSeeds, "uint8", kZero, 125),
    MS_LEAF(Match, TearsOfASkurl, "uint8", kZero, 125),
    MS_LEAF(Match, WorldTheme, "XString", kEmpty, 125),
    MS_LEAF(Match, WorldThemeTemplate, "XString", kEmpty, 125),
    MS_LEAF(Match, WorldSeed, "uint32", kZero, 125),
    MS_LEAF(Match, WorldSize, "uint32", "value = 2;", 125),
    MS_LEAF(Match, WorldBuildings, "bool", kTrue, 125),
    MS_LEAF(Match, CraftValue, "uint32", kOne, 125),
    MS_ARRAY(Match, CraftedSlots, "MatchCraftedSlot", 125, kCraftedSlotRecord),
    MS_LEAF(Match, CraftingEnabled, "bool", kTrue, 121),
    MS_LEAF(Match, PreOrderWeapons, "bool", kFalse, 125),
    MS_LEAF(Match, PreOrderVehicles, "bool", kFalse, 125),
    MS_LEAF(Match, CurrentRoundNumber, "uint32", kZero, 126),
    MS_LEAF(Match, AllianceSeed, "uint32", kZero, 126),
    MS_LEAF(Match, FortMode, "bool", kFalse, 126),
    MS_LEAF(Match, FortAltCrateDropEnabled, "bool", kTrue, 126),
    MS_LEAF(Match, FortVehicleEnabled, "bool", kFalse, 126),
    MS_LEAF(Match, FortExtrasEnabled, "bool", kTrue, 126),
};
// Each zoom key occurs twice in this table: the text entry from version 100 comes first and the
// enumeration from 102 follows, in the order of their members. UpgradeCameraZoom fills the second
// from the first for old descriptions. The five crate chances start at 25 each, 125 together, so
// these defaults do not add up to 100.
constexpr MatchRecordDesc kMatchRecord = {"Match", kMatchFields, 105};

// A record without members: the null table is never read, because a loop bounded by the count of 0
// ends before its first step.
constexpr MatchRecordDesc kMatchFinalRecord = {"Final", nullptr, 0};

namespace
{
// Finds the highest first version in a record and everything nested in it. For a team, the
// creatures and equipment give 121 and the team's own entries reach 125, so the result is 125. A
// record without entries gives 0. The recursion ends because no table here contains itself.
constexpr uint32_t NewestSince(const MatchRecordDesc& record)
{
    uint32_t newest = 0;
    for (uint32_t i = 0; i < record.count; ++i)
    {
        const MatchFieldDesc& field = record.fields[i];
        // Leaves and arrays of leaves have no record and add nothing beyond their own version,
        // which is compared below.
        const uint32_t inner = field.record != nullptr ? NewestSince(*field.record) : 0;
        newest = inner > newest ? inner : newest;
        newest = field.since > newest ? field.since : newest;
    }
    return newest;
}
// The fort and round-number entries make the result 126. Adding a field with version 127 stops the
// build until the constant is raised with it, so the declared newest version cannot fall behind
// the tables.
static_assert(NewestSince(kMatchRecord) == kMatchSpecNewestFieldVersion);
} // namespace

// Measures the array itself instead of taking the record's handwritten count, so an entry is
// checked even if that count was not raised. The table's name goes into the message to show which
// one failed.
#define MS_CHECK(fields)                                                                                     \
    static_assert(InDeclarationOrder(fields, sizeof(fields) / sizeof(fields[0])),                            \
                  #fields " out of declaration order")
MS_CHECK(kTitleFields);
MS_CHECK(kSkurlFields);
MS_CHECK(kTeamEquipFields);
MS_CHECK(kSchemeEquipFields);
MS_CHECK(kTeamFields);
MS_CHECK(kAllianceFields);
MS_CHECK(kVehicleFields);
MS_CHECK(kMineFields);
MS_CHECK(kOilBarrelFields);
MS_CHECK(kSentryGunFields);
MS_CHECK(kElectromagnetFields);
MS_CHECK(kCrateFields);
// This also covers the two zoom texts, which are built without MS_LEAF: each text member has to
// lie before the enumeration that shares its key.
MS_CHECK(kMatchFields);
// Ties the real lengths to the counts written in kMatchRecord and kMatchTeamRecord. Adding a
// member to either table means changing both its record's count and the number here.
static_assert(sizeof(kMatchFields) / sizeof(kMatchFields[0]) == 105 &&
              sizeof(kTeamFields) / sizeof(kTeamFields[0]) == 21);
// The index constants address entries by position, so an entry inserted earlier shifts those after
// it. Counting from 0, StarScores is entry 39 and Teams entry 40; one new leaf above them would
// make them 40 and 41, and these checks would fail until the constants followed. The keys are
// compared as string_view because comparing the bare pointers would not compare their text.
static_assert(std::string_view(kMatchFields[kMatchIndex_StarScores].key) == "StarScores" &&
              std::string_view(kMatchFields[kMatchIndex_Teams].key) == "Teams" &&
              std::string_view(kMatchFields[kMatchIndex_Alliances].key) == "Alliances" &&
              std::string_view(kMatchFields[kMatchIndex_Vehicles].key) == "Vehicles" &&
              std::string_view(kMatchFields[kMatchIndex_Mines].key) == "Mines" &&
              std::string_view(kMatchFields[kMatchIndex_OilBarrels].key) == "OilBarrels" &&
              std::string_view(kMatchFields[kMatchIndex_Crates].key) == "Crates" &&
              std::string_view(kMatchFields[kMatchIndex_SentryGuns].key) == "SentryGuns" &&
              std::string_view(kMatchFields[kMatchIndex_Electromagnets].key) == "Electromagnets" &&
              std::string_view(kMatchFields[kMatchIndex_Equip].key) == "Equip" &&
              std::string_view(kMatchFields[kMatchIndex_CraftedSlots].key) == "CraftedSlots" &&
              std::string_view(kTeamFields[kMatchTeamIndex_Skurls].key) == "Skurls" &&
              std::string_view(kTeamFields[kMatchTeamIndex_Equip].key) == "Equip" &&
              std::string_view(kTeamFields[kMatchTeamIndex_RewardSlots].key) == "RewardSlots" &&
              std::string_view(kAllianceFields[kMatchAllianceIndex_Teams].key) == "Teams");

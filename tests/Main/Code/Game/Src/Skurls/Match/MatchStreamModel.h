// A second, independent model of the description's binary form for the tests: the record's
// members written out again by hand (key, kind, first version, capacity), a writer of streams
// of any version from them, and the list of every tracked slot with its datum path, so a test
// can say which slots a stream carries, which it lacks and what each should read back as.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace MatchModel
{
// The kinds from kBool to kEnum are leaves, and WriteLeaf has a case for each; kTitle, kArray and
// kLeafArray are shapes that WriteRecord breaks down into further slots. A new leaf kind needs its
// own case in WriteLeaf, because the default there writes no bytes and expects nothing, which
// would leave a slot marked as read with no text to check.
enum Kind
{
    kBool,
    kU8,
    kU32,
    kI32,
    kF32,
    kText,
    kGuid,
    kColour,
    kVector,
    kEnum,
    kTitle,
    kArray,     // of records
    kLeafArray, // of leaves
};

// Declared ahead because Member points to a Record while Record holds Members by value.
struct Record;

// The tables below fill this by position, so the order of the fields is part of their format: a
// new field belongs at the end, or the longer rows shift. The defaults let a plain leaf give only
// its key, kind and first version.
struct Member
{
    const char* key;
    Kind kind;
    // The bound is inclusive: a member since 121 is written at version 121 and left out at 120.
    uint32_t since;
    // Not owned. It points at function-local statics, which last until the program ends, and stays
    // null for leaves and for arrays of leaves.
    const Record* record = nullptr; // a title's or an array's elements
    // Sets how many elements are listed as slots, however few the stream fills, and is also the
    // capacity word written when the options name no other.
    uint32_t capacity = 0;
    Kind element = kBool;  // a leaf array's elements
    uint32_t until = 999;  // the two text zooms end at 101
    // Goes together with an until of 101 in the tables. It makes the slot obsolete instead of
    // absent, and either mark keeps the slot out of the trailer.
    bool textZoom = false; // the obsolete text twin of the member that follows
};

struct Record
{
    std::vector<Member> members;
};

inline const Record& TitleRecord()
{
    // Built on the first call and shared: both the creature and the team records keep its address.
    static const Record r{{{"IsIdent", kBool, 121}, {"Content", kText, 121}}};
    return r;
}

// The order of the rows is the order of the bytes in the stream, of the listed slots and of the
// trailer's states. Moving or adding a row also renumbers the later leaves and so changes their
// values.
inline const Record& MatchRecordModel()
{
    // The nested records are static because the rows keep their addresses after this call returns,
    // and each is defined before the record that refers to it.
    static const Record creature{{
        {"m_Title", kTitle, 121, &TitleRecord()},
        {"ID", kI32, 121},
        {"Health", kU32, 121},
        {"Facing", kEnum, 121},
        {"HasTurn", kBool, 121},
        {"PlacementMode", kEnum, 121},
        {"IsVital", kBool, 121},
        {"HideVitalHat", kBool, 121},
        {"IsSleeping", kBool, 121},
        {"CanWalk", kBool, 121},
        {"DropsGravestone", kBool, 121},
        {"StartsHidden", kBool, 121},
        {"SpawnInVehicle", kBool, 121},
        {"Position", kVector, 121},
        {"UGCRestrictedName", kText, 121},
    }};
    static const Record teamEquip{{{"Name", kText, 121}, {"Ammo", kU8, 121}, {"Delay", kU8, 121}}};
    // Shaped like teamEquip but since 125. Whether an element's member is absent is judged by the
    // member's own first version and not by that of the array around it, so the two cannot share a
    // record.
    static const Record craftedSlot{{{"Name", kText, 125}, {"Ammo", kU8, 125}, {"Delay", kU8, 125}}};
    static const Record team{{
        {"m_Title", kTitle, 121, &TitleRecord()},
        {"ID", kI32, 121},
        {"ColourIndex", kU32, 121},
        {"SpeechBank", kText, 121},
        {"HeadAttachmentGID", kText, 121},
        {"EyesAttachmentGID", kText, 121},
        {"MouthAttachmentGID", kText, 121},
        {"GravestoneGID", kText, 121},
        {"VictoryDanceAnim", kText, 121},
        {"FanFareGID", kText, 121},
        {"Skurls", kArray, 121, &creature, 16},
        {"Equip", kArray, 121, &teamEquip, 78},
        {"AICharacter", kText, 124},
        {"BonusSauce", kU8, 125},
        {"BonusPaste", kU8, 125},
        {"BonusSeeds", kU8, 125},
        {"BonusTears", kU8, 125},
        {"IsSkurlSelectEnabled", kBool, 121},
        {"IsPlayerTeam", kBool, 125},
        {"RewardSlots", kLeafArray, 125, nullptr, 8, kText},
        {"UGCRestrictedName", kText, 121},
    }};
    // One alliance makes six slots: the label, the count of Teams and its four elements.
    static const Record alliance{{{"TitleLabel", kText, 121}, {"Teams", kLeafArray, 121, nullptr, 4, kU32}}};
    static const Record star{{{"RequiredScore", kU32, 100}}};
    static const Record vehicle{{{"VehicleID", kEnum, 121},
                                 {"ID", kI32, 121},
                                 {"Position", kVector, 121},
                                 {"Facing", kEnum, 121},
                                 {"Health", kU32, 121},
                                 {"MaxHealth", kU32, 121}}};
    static const Record mine{{{"ID", kI32, 121},
                              {"Position", kVector, 121},
                              {"IsDud", kBool, 121},
                              {"PlaceOnGround", kBool, 121}}};
    static const Record barrel{
        {{"ID", kI32, 121}, {"Position", kVector, 121}, {"PlaceOnGround", kBool, 121}}};
    static const Record sentry{
        {{"OwningTeam", kI32, 121}, {"Position", kVector, 121}, {"PlaceOnGround", kBool, 121}}};
    static const Record magnet{{{"Attract", kBool, 121},
                                {"Everlasting", kBool, 121},
                                {"Position", kVector, 121},
                                {"PlaceOnGround", kBool, 121}}};
    static const Record crate{{
        {"ID", kI32, 121},
        {"Position", kVector, 121},
        {"PlaceOnGround", kBool, 121},
        {"TypeIndex", kU32, 121},
        {"IsVital", kBool, 121},
        {"IsIndestructible", kBool, 121},
        {"ContentIndex", kU32, 121},
        {"CustomAmmo", kU32, 121},
        {"ContentIndex_2", kU32, 121},
        {"CustomAmmo_2", kU32, 121},
        {"ContentIndex_3", kU32, 121},
        {"CustomAmmo_3", kU32, 121},
        {"ContentIndex_4", kU32, 121},
        {"CustomAmmo_4", kU32, 121},
        {"Alliance", kI32, 121},
    }};
    static const Record schemeEquip{{{"Name", kText, 121}, {"CrateSpawn", kBool, 121}}};
    // Both camera zooms appear twice under one key, first as text for versions up to 101 and then
    // as an enumeration from 102. The two rows give two slots with the same path, so a search by
    // path alone has to tell them apart by kind or by the obsolete mark.
    static const Record match{{
        {"MatchSpecVersion", kI32, 100},
        {"AmbientColour", kColour, 100},
        {"Exec", kEnum, 100},
        {"Type", kEnum, 125},
        {"NumRounds", kU32, 100},
        {"RoundsToWin", kU32, 100},
        {"PlayerName", kText, 100},
        {"MatchLogicGuid", kGuid, 100},
        {"MatchEnderGuid", kGuid, 100},
        {"ObjectiveToUnlock", kText, 100},
        {"PerfectObjective", kText, 100},
        {"MissionName", kText, 100},
        {"MissionID", kU32, 100},
        {"IsUserMission", kBool, 104},
        {"IsVerifiedCompletable", kBool, 105},
        {"IsBossLevel", kBool, 109},
        {"IsBonusLevel", kBool, 113},
        {"BackgroundIndex", kU32, 114},
        {"CrateStartOffScreenInterest", kBool, 113},
        {"RoundLogicGuid", kGuid, 100},
        {"RoundEnderGuid", kGuid, 100},
        {"TurnEnderGuid", kGuid, 100},
        {"SkurlPlacerGuid", kGuid, 100},
        {"LogicalRandomSeed", kU32, 100},
        {"PlacementSeed", kU32, 121},
        {"InitialCommentary", kText, 100},
        {"InitialCameraPosition", kVector, 100},
        {"InitialCameraZoom", kText, 100, nullptr, 0, kBool, 101, true},
        {"InitialCameraZoom", kEnum, 102},
        {"InitialCameraAnimationPosition", kVector, 100},
        {"InitialCameraAnimationZoom", kText, 100, nullptr, 0, kBool, 101, true},
        {"InitialCameraAnimationZoom", kEnum, 102},
        {"InitialCameraAnimationCustomZoom", kF32, 103},
        {"InitialCameraAnimationTime", kF32, 100},
        {"InitialCameraAnimationHold", kF32, 100},
        {"CameraBufferTR", kVector, 100},
        {"CameraBufferBL", kVector, 100},
        {"BackgroundScale", kVector, 108},
        {"BackgroundOffset", kVector, 108},
        {"StarScores", kArray, 100, &star, 3},
        {"Teams", kArray, 121, &team, 4},
        {"Alliances", kArray, 121, &alliance, 4},
        {"Vehicles", kArray, 121, &vehicle, 6},
        {"Mines", kArray, 121, &mine, 16},
        {"OilBarrels", kArray, 121, &barrel, 16},
        {"Crates", kArray, 121, &crate, 120},
        {"SentryGuns", kArray, 121, &sentry, 8},
        {"Electromagnets", kArray, 121, &magnet, 8},
        {"RandomMineCount", kU32, 109},
        {"RandomBarrelCount", kU32, 109},
        {"RandomSentryGunCount", kU32, 109},
        {"RandomElectromagnetCount", kU32, 109},
        {"RandomVehicleCount", kU32, 109},
        {"RandomStaticGunCount", kU32, 109},
        {"RandomTankMineCount", kU32, 109},
        {"IsRoundTimerVisible", kBool, 121},
        {"RoundTimeMins", kU8, 121},
        {"HotSeatTimeSecs", kU8, 121},
        {"TurnTimeSecs", kU8, 121},
        {"DefaultRetreatTimeSecs", kU8, 121},
        {"RopeRetreatTimeSecs", kU8, 121},
        {"MineFuseSecs", kU8, 121},
        {"WaterRiseSetting", kEnum, 121},
        {"AreDudMinesEnabled", kBool, 121},
        {"DisableWeaponsEndTurn", kBool, 121},
        {"LandIndestructible", kBool, 121},
        {"FallDamage", kBool, 121},
        {"GirderRestriction", kBool, 121},
        {"IsWindEnabled", kBool, 121},
        {"WindDirection", kEnum, 121},
        {"WindPower", kEnum, 121},
        {"NumCratesPerTurn", kU8, 122},
        {"CrateHealthValue", kU8, 122},
        {"CrateWeaponChance", kU8, 122},
        {"CrateHealthChance", kU8, 122},
        {"CrateUtilityChance", kU8, 122},
        {"CrateCogChance", kU8, 122},
        {"CrateVehicleChance", kU8, 122},
        {"Equip", kArray, 121, &schemeEquip, 51},
        {"JetPackFuel", kU8, 121},
        {"JetPackInfiniteFuel", kBool, 121},
        {"NumRopeSwings", kU8, 121},
        {"AIGangUpMode", kBool, 125},
        {"IsNetworkGame", kBool, 123},
        {"AllowReplays", kBool, 123},
        {"SpecialSauce", kU8, 125},
        {"DonkeyPaste", kU8, 125},
        {"BananaBombSeeds", kU8, 125},
        {"TearsOfASkurl", kU8, 125},
        {"WorldTheme", kText, 125},
        {"WorldThemeTemplate", kText, 125},
        {"WorldSeed", kU32, 125},
        {"WorldSize", kU32, 125},
        {"WorldBuildings", kBool, 125},
        {"CraftValue", kU32, 125},
        {"CraftedSlots", kArray, 125, &craftedSlot, 78},
        {"CraftingEnabled", kBool, 121},
        {"PreOrderWeapons", kBool, 125},
        {"PreOrderVehicles", kBool, 125},
        {"CurrentRoundNumber", kU32, 126},
        {"AllianceSeed", kU32, 126},
        {"FortMode", kBool, 126},
        {"FortAltCrateDropEnabled", kBool, 126},
        {"FortVehicleEnabled", kBool, 126},
        {"FortExtrasEnabled", kBool, 126},
    }};
    return match;
}

// One tracked slot: where it is in the datum form, what the stream of the version at hand does
// with it and what it should read back as.
struct Slot
{
    // The path ends at the member, as in "m_Match.PlayerName"; the paths in expected go on to
    // ".Value" and, for vectors and colours, to a component.
    std::string path;
    Kind kind;
    bool obsolete = false;                                     // a text zoom
    // Depends on the version and, for CraftedSlots, on the capacity word, but not on the counts:
    // an unused element of a carried array is neither absent nor read.
    bool absent = false;                                       // the stream lacks it
    bool read = false;                                         // its value comes from the stream
    // One pair for a simple leaf, two for a vector and four for a colour. It is empty when the
    // slot was not read, and also for a text whose bytes came from rawTexts.
    std::vector<std::pair<std::string, std::string>> expected; // (path, value text) when read
};

struct Options
{
    uint32_t version = 127;
    uint32_t headerWord = 3;
    uint32_t state = 4;
    bool swap = false;
    bool trailer = true;
    // Added to the count word only; the state bytes that follow keep their true number, so any
    // value but 0 makes the two disagree.
    int32_t trailerCountChange = 0;
    // Counts by datum path of the array ("m_Match.Teams", "m_Match.Teams.[0].Skurls"); an array
    // not named holds one element.
    std::map<std::string, uint32_t> counts;
    // Capacity words by path; an array not named carries its capacity.
    std::map<std::string, uint32_t> capacityWords;
    // The text zooms' texts, for versions up to 101.
    std::string zoomText = "close";
    std::string animationZoomText = "far";
    // A text's length word replaced, by the datum path of the text ("m_Match.PlayerName").
    std::map<std::string, std::vector<uint8_t>> rawTexts;
};

// Writes a stream of Options::version and lists every tracked slot.
class Writer
{
public:
    // The options are copied, so a later change to the caller's object has no effect on this
    // writer.
    explicit Writer(const Options& options) : m_options(options) {}

    // Writes the header, the fields and the optional trailer in that order. The trailer comes from
    // m_slots, which the walk over the record fills, so it cannot be written before the fields.
    std::string Write()
    {
        // The list and the counter start afresh, so a second call gives the same bytes and slots
        // as the first.
        m_slots.clear();
        m_counter = 1;
        m_stream = XMemoryStream::Create();
        m_writer.Attach(m_stream, m_options.swap ? 1 : 0);
        Word(m_options.headerWord);
        Word(m_options.state);
        if (m_options.headerWord >= 3)
            Word(m_options.version);
        // The record follows Options::version even when the header word is below 3 and the version
        // itself has not been written.
        WriteRecord(MatchRecordModel(), "m_Match", true, false);
        // Taken before the trailer, so it is the offset just past the last field and, when there
        // is a trailer, that of its flag byte.
        m_fieldsEnd = m_stream->GetSize();
        if (m_options.trailer)
        {
            const uint8_t flag = 1;
            m_writer.WriteValue(&flag, 1);
            std::vector<uint8_t> states;
            uint32_t carried = 0;
            // The states go by list order and carry no paths, so the n-th byte belongs to the n-th
            // slot that is neither absent nor obsolete. Unused elements of a carried array take a
            // byte too.
            for (Slot& slot : m_slots)
                if (!slot.absent && !slot.obsolete)
                    states.push_back(StateByte(carried++));
            // The sum is made in signed arithmetic so that a negative change lowers the count.
            Word(static_cast<uint32_t>(static_cast<int32_t>(carried) + m_options.trailerCountChange));
            m_writer.Write(states.data(), static_cast<uint32_t>(states.size()));
        }
        // The size is passed because the stream holds zero bytes, at which a string built from the
        // pointer alone would end.
        return std::string(reinterpret_cast<const char*>(m_stream->GetData()), m_stream->GetSize());
    }

    // The byte that the trailer gives the n-th slot it carries: written for two slots of three.
    static uint8_t StateByte(uint32_t n) { return n % 3 == 0 ? 0x02 : 0x03; }

    // In stream order. The reference stays good while the writer lives, but the next Write clears
    // and refills the list behind it.
    const std::vector<Slot>& Slots() const { return m_slots; }
    uint32_t FieldsEnd() const { return m_fieldsEnd; }

private:
    void Word(uint32_t value) { m_writer.WriteValue(&value, 4); }

    bool Carries(const Member& member) const
    {
        return member.since <= m_options.version && m_options.version <= member.until;
    }

    static std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)))
    {
        // The longest text made here is a GUID's, at 37 characters and a terminator; vsnprintf
        // would cut a longer one short without overrunning the buffer.
        char text[96];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        return text;
    }

    // A value of its own for every leaf the stream carries, written, and its expected text.
    void WriteLeaf(Kind kind, Slot& slot, const std::string& path)
    {
        // Counts only the leaves that are written, from 1. At version 127 MatchSpecVersion gets 1
        // and reads back as "-1", while NumRounds, the fifth leaf, gets 5 and reads back as
        // "65541".
        const uint32_t k = m_counter++;
        switch (kind)
        {
        case kBool:
        {
            // Odd numbers give true and even ones false, so neighbouring flags in the stream
            // differ.
            const uint8_t value = k & 1;
            m_writer.WriteValue(&value, 1);
            slot.expected.push_back({path, value ? "true" : "false"});
            break;
        }
        case kU8:
        {
            // Wraps at 256, so bytes far apart in the stream can share a value; 1 and 257 both
            // give 1.
            const uint8_t value = static_cast<uint8_t>(k);
            m_writer.WriteValue(&value, 1);
            slot.expected.push_back({path, Printed("%u", value)});
            break;
        }
        case kU32:
        {
            const uint32_t value = 0x10000u + k;
            Word(value);
            slot.expected.push_back({path, Printed("%u", value)});
            break;
        }
        case kI32:
        {
            const int32_t value = -static_cast<int32_t>(k);
            Word(static_cast<uint32_t>(value));
            slot.expected.push_back({path, Printed("%d", value)});
            break;
        }
        case kEnum:
        {
            // The expected text is fixed at eight hexadecimal digits: Exec, the third leaf, gives
            // "0x00000203".
            const uint32_t value = 0x200u + k;
            Word(value);
            slot.expected.push_back({path, Printed("0x%.8X", value)});
            break;
        }
        case kF32:
        {
            // Quarters and halves are exact in binary for numbers of this size, so the printed
            // text carries no rounding error: 5 gives "5.250000".
            const float value = static_cast<float>(k) + 0.25f;
            m_writer.WriteValue(&value, 4);
            slot.expected.push_back({path, Printed("%f", static_cast<double>(value))});
            break;
        }
        case kVector:
        {
            // X and Y differ in sign and in fraction, so swapped components show up: 5 gives 5.5
            // and -5.75.
            const float x = static_cast<float>(k) + 0.5f;
            const float y = -static_cast<float>(k) - 0.75f;
            m_writer.WriteValue(&x, 4);
            m_writer.WriteValue(&y, 4);
            slot.expected.push_back({path + ".X", Printed("%f", static_cast<double>(x))});
            slot.expected.push_back({path + ".Y", Printed("%f", static_cast<double>(y))});
            break;
        }
        case kColour:
        {
            const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
            for (uint32_t i = 0; i < 4; ++i)
            {
                // The channels are four single bytes, k to k + 3, so exchanged channels show up as
                // well.
                const uint8_t value = static_cast<uint8_t>(k + i);
                m_writer.WriteValue(&value, 1);
                slot.expected.push_back({path + "." + channels[i], Printed("%u", value)});
            }
            break;
        }
        case kGuid:
        {
            // At version 127 MatchLogicGuid is the eighth leaf and reads back as
            // {A0000008-1008-BEEF-4041424344454647}. The first three parts are written as numbers
            // and the last as a run of eight bytes, matching the fields of a GUID.
            const uint32_t d1 = 0xA0000000u + k;
            const uint16_t d2 = static_cast<uint16_t>(0x1000 + k), d3 = 0xBEEF;
            uint8_t d4[8];
            for (uint32_t i = 0; i < 8; ++i)
                d4[i] = static_cast<uint8_t>(k * 8 + i);
            Word(d1);
            m_writer.WriteValue(&d2, 2);
            m_writer.WriteValue(&d3, 2);
            m_writer.Write(d4, 8);
            slot.expected.push_back(
                {path, Printed("{%.8X-%.4X-%.4X-%.2X%.2X%.2X%.2X%.2X%.2X%.2X%.2X}", d1, d2, d3, d4[0], d4[1],
                               d4[2], d4[3], d4[4], d4[5], d4[6], d4[7])});
            break;
        }
        case kText:
        {
            // Leaf passes the path with ".Value" on its end, six characters, while rawTexts is
            // keyed without it.
            const std::string dotted = path.substr(0, path.size() - 6); // less ".Value"
            const auto raw = m_options.rawTexts.find(dotted);
            // The given bytes stand for the length word and the text together, so a test that
            // wants a length must include its bytes. Nothing is expected back, though the slot
            // still counts as read.
            if (raw != m_options.rawTexts.end())
            {
                m_writer.Write(raw->second.data(), static_cast<uint32_t>(raw->second.size()));
                break;
            }
            std::string text = "t" + std::to_string(k);
            // The two zooms are told apart by their paths, as only the second holds "Animation".
            if (slot.obsolete)
                text = dotted.find("Animation") == std::string::npos ? m_options.zoomText
                                                                     : m_options.animationZoomText;
            // The length counts the terminator: "t7" is written as 3, followed by three bytes.
            Word(static_cast<uint32_t>(text.size() + 1));
            m_writer.Write(text.c_str(), static_cast<uint32_t>(text.size() + 1));
            slot.expected.push_back({path, text});
            break;
        }
        default:
            break;
        }
    }

    // Lists the slot; writes its value when the stream carries it and the slot is in use.
    void Leaf(const Member& member, Kind kind, const std::string& path, bool inUse, bool lackedByStream)
    {
        Slot slot;
        slot.path = path;
        slot.kind = kind;
        slot.obsolete = member.textZoom;
        // A text zoom is exempt from the version test because it is marked obsolete instead. Its
        // enumeration twin does become absent below version 102.
        slot.absent = lackedByStream || (!member.textZoom && member.since > m_options.version);
        if (inUse && Carries(member))
        {
            slot.read = true;
            WriteLeaf(kind, slot, path + ".Value");
        }
        // Listed whether written or not, since the trailer and the tests need the unused slots
        // too.
        m_slots.push_back(slot);
    }

    void WriteArray(const Member& array, const std::string& path, bool inUse, bool lackedByStream)
    {
        // An array inside an unused element writes neither count nor capacity word, yet its slots
        // are still listed below.
        const bool carried = inUse && array.since <= m_options.version;
        const auto named = m_options.counts.find(path);
        // The count is written as named, even above the capacity, but the loop below stops at the
        // capacity: a count of 5 for StarScores writes the word 5 and three elements.
        const uint32_t count = carried ? (named != m_options.counts.end() ? named->second : 1) : 0;
        // The count.
        Slot countSlot;
        countSlot.path = path + ".Count";
        countSlot.kind = kU32;
        countSlot.absent = lackedByStream || array.since > m_options.version;
        if (carried)
        {
            Word(count);
            countSlot.read = true;
            countSlot.expected.push_back({path + ".Count.Value", std::to_string(count)});
        }
        m_slots.push_back(countSlot);
        uint32_t capacityWord = 0;
        // The first version of the array plays no part here: at version 115 Teams, which starts at
        // 121, has a capacity word but no count.
        if (inUse && m_options.version >= 112)
        {
            const auto word = m_options.capacityWords.find(path);
            capacityWord = word != m_options.capacityWords.end() ? word->second : array.capacity;
            Word(capacityWord);
        }
        // Only for this array does a smaller capacity word make slots absent. With a word of 76 in
        // place of 78, elements 76 and 77 lose three slots each and the trailer shrinks by six
        // states.
        const bool crafted = path == "m_Match.CraftedSlots";
        // Runs over the whole capacity, not just the count, so that unused elements are listed as
        // well.
        for (uint32_t i = 0; i < array.capacity; ++i)
        {
            const std::string element = path + ".[" + std::to_string(i) + "]";
            const bool elementInUse = i < count;
            const bool beyondWord = crafted && i >= capacityWord;
            if (array.kind == kLeafArray)
            {
                // Turns the element into a plain member with the array's key and first version;
                // the defaults leave it with no last version and no zoom mark.
                Member leaf{array.key, array.element, array.since};
                Leaf(leaf, array.element, element, elementInUse, lackedByStream || beyondWord);
            }
            else
                WriteRecord(*array.record, element, elementInUse, lackedByStream || beyondWord);
        }
    }

    void WriteRecord(const Record& record, const std::string& path, bool inUse, bool lackedByStream)
    {
        for (const Member& member : record.members)
        {
            const std::string at = path + "." + member.key;
            // A title adds a step to the path, as in "m_Match.Teams.[0].m_Title.IsIdent", but has
            // no slot or bytes of its own.
            if (member.kind == kTitle)
                WriteRecord(*member.record, at, inUse, lackedByStream);
            else if (member.kind == kArray || member.kind == kLeafArray)
                WriteArray(member, at, inUse, lackedByStream);
            else
                Leaf(member, member.kind, at, inUse, lackedByStream);
        }
    }

    Options m_options;
    HuxPtr<XMemoryStream> m_stream;
    StreamWriter m_writer;
    std::vector<Slot> m_slots;
    uint32_t m_counter = 1;
    uint32_t m_fieldsEnd = 0;
};
} // namespace MatchModel

// A writer of match-description streams of any version for the tests, from the tests' own
// transcription of the record's keys, types, first versions and capacities (not the record's
// table): every field that a version carries gets a value of its own, and what each should read
// back as is kept by its datum path ("m_Match.Teams.[1].Skurls.[0].Health").
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace MatchStream
{
// Entry holds a pointer to this type and Record holds Entry by value, so the name has to be known
// first.
struct Record;

// Filled by position in the tables below, which is why an array's row spells out 999 before its
// record and capacity: the last version stands ahead of them.
struct Entry
{
    const char* key;
    // Compared as text by WriteRecord, CountSlots and WriteLeaf. A name that none of them knows is
    // written as an enumeration of four bytes, so a misspelt type gives no error, only a wrong
    // stream.
    const char* type; // a leaf's type name, "Title", or "array"
    uint32_t since;
    // The value 999 also serves as the mark of an ordinary entry: any other value sends the entry
    // down the text-zoom path of WriteRecord and keeps it from being counted as lacking.
    uint32_t until = 999;              // the last version carrying it (the text camera zooms: 101)
    // Null for leaves and for arrays of leaves; both CountSlots and WriteArray use that null to
    // tell the two sorts of array apart.
    const Record* record = nullptr;    // a Title's or an array's element record
    uint32_t capacity = 0;             // arrays
    // Read only when record is null, so an array row has to set one of the two.
    const char* elementType = nullptr; // leaf-typed arrays
};

struct Record
{
    std::vector<Entry> entries;
};

// These functions return statics built on first use, so a table that takes another's address finds
// it complete whichever is asked for first.
inline const Record& Title()
{
    static const Record r{{{"IsIdent", "bool", 121}, {"Content", "XString", 121}}};
    return r;
}

inline const Record& Skurl()
{
    static const Record r{{{"m_Title", "Title", 121, 999, &Title()},
                           {"ID", "int32", 121},
                           {"Health", "uint32", 121},
                           {"Facing", "eFacing", 121},
                           {"HasTurn", "bool", 121},
                           {"PlacementMode", "eSkurlPlacementMode", 121},
                           {"IsVital", "bool", 121},
                           {"HideVitalHat", "bool", 121},
                           {"IsSleeping", "bool", 121},
                           {"CanWalk", "bool", 121},
                           {"DropsGravestone", "bool", 121},
                           {"StartsHidden", "bool", 121},
                           {"SpawnInVehicle", "bool", 121},
                           {"Position", "XVector2f", 121},
                           {"UGCRestrictedName", "XString", 121}}};
    return r;
}

inline const Record& TeamEquip()
{
    static const Record r{{{"Name", "XString", 121}, {"Ammo", "uint8", 121}, {"Delay", "uint8", 121}}};
    return r;
}

// Kept apart from TeamEquip for its first version alone: the entries of an element are tested by
// their own since, both when written and when counted.
inline const Record& CraftedSlot()
{
    static const Record r{{{"Name", "XString", 125}, {"Ammo", "uint8", 125}, {"Delay", "uint8", 125}}};
    return r;
}

// At version 124 a team lacks RewardSlots, which is nine slots for the count and eight elements,
// along with the four Bonus entries and IsPlayerTeam.
inline const Record& Team()
{
    static const Record r{{{"m_Title", "Title", 121, 999, &Title()},
                           {"ID", "int32", 121},
                           {"ColourIndex", "uint32", 121},
                           {"SpeechBank", "XString", 121},
                           {"HeadAttachmentGID", "XString", 121},
                           {"EyesAttachmentGID", "XString", 121},
                           {"MouthAttachmentGID", "XString", 121},
                           {"GravestoneGID", "XString", 121},
                           {"VictoryDanceAnim", "XString", 121},
                           {"FanFareGID", "XString", 121},
                           {"Skurls", "array", 121, 999, &Skurl(), 16},
                           {"Equip", "array", 121, 999, &TeamEquip(), 78},
                           {"AICharacter", "XString", 124},
                           {"BonusSauce", "uint8", 125},
                           {"BonusPaste", "uint8", 125},
                           {"BonusSeeds", "uint8", 125},
                           {"BonusTears", "uint8", 125},
                           {"IsSkurlSelectEnabled", "bool", 121},
                           {"IsPlayerTeam", "bool", 125},
                           {"RewardSlots", "array", 125, 999, nullptr, 8, "XString"},
                           {"UGCRestrictedName", "XString", 121}}};
    return r;
}

inline const Record& Alliance()
{
    static const Record r{
        {{"TitleLabel", "XString", 121}, {"Teams", "array", 121, 999, nullptr, 4, "uint32"}}};
    return r;
}

// The rows stand in stream order, which also fixes the number that WriteLeaf gives each leaf.
// PlayerName is the first text in that order, so it is the one that firstTextLength changes.
inline const Record& Match()
{
    static const Record star{{{"RequiredScore", "uint32", 100}}};
    static const Record vehicle{{{"VehicleID", "VehicleEnum", 121},
                                 {"ID", "int32", 121},
                                 {"Position", "XVector2f", 121},
                                 {"Facing", "eFacing", 121},
                                 {"Health", "uint32", 121},
                                 {"MaxHealth", "uint32", 121}}};
    static const Record mine{{{"ID", "int32", 121},
                              {"Position", "XVector2f", 121},
                              {"IsDud", "bool", 121},
                              {"PlaceOnGround", "bool", 121}}};
    static const Record barrel{
        {{"ID", "int32", 121}, {"Position", "XVector2f", 121}, {"PlaceOnGround", "bool", 121}}};
    static const Record sentry{
        {{"OwningTeam", "int32", 121}, {"Position", "XVector2f", 121}, {"PlaceOnGround", "bool", 121}}};
    static const Record magnet{{{"Attract", "bool", 121},
                                {"Everlasting", "bool", 121},
                                {"Position", "XVector2f", 121},
                                {"PlaceOnGround", "bool", 121}}};
    static const Record crate{{{"ID", "int32", 121},
                               {"Position", "XVector2f", 121},
                               {"PlaceOnGround", "bool", 121},
                               {"TypeIndex", "uint32", 121},
                               {"IsVital", "bool", 121},
                               {"IsIndestructible", "bool", 121},
                               {"ContentIndex", "uint32", 121},
                               {"CustomAmmo", "uint32", 121},
                               {"ContentIndex_2", "uint32", 121},
                               {"CustomAmmo_2", "uint32", 121},
                               {"ContentIndex_3", "uint32", 121},
                               {"CustomAmmo_3", "uint32", 121},
                               {"ContentIndex_4", "uint32", 121},
                               {"CustomAmmo_4", "uint32", 121},
                               {"Alliance", "int32", 121}}};
    static const Record schemeEquip{{{"Name", "XString", 121}, {"CrateSpawn", "bool", 121}}};
    // The text form of each camera zoom and its enumeration share a key and so a datum path. One
    // ends at 101 and the other starts at 102, so no version writes both and the expected value
    // has a single source.
    static const Record r{{{"MatchSpecVersion", "int32", 100},
                           {"AmbientColour", "XColor4ub", 100},
                           {"Exec", "eMatchExec", 100},
                           {"Type", "eMatchType", 125},
                           {"NumRounds", "uint32", 100},
                           {"RoundsToWin", "uint32", 100},
                           {"PlayerName", "XString", 100},
                           {"MatchLogicGuid", "GUID", 100},
                           {"MatchEnderGuid", "GUID", 100},
                           {"ObjectiveToUnlock", "XString", 100},
                           {"PerfectObjective", "XString", 100},
                           {"MissionName", "XString", 100},
                           {"MissionID", "uint32", 100},
                           {"IsUserMission", "bool", 104},
                           {"IsVerifiedCompletable", "bool", 105},
                           {"IsBossLevel", "bool", 109},
                           {"IsBonusLevel", "bool", 113},
                           {"BackgroundIndex", "uint32", 114},
                           {"CrateStartOffScreenInterest", "bool", 113},
                           {"RoundLogicGuid", "GUID", 100},
                           {"RoundEnderGuid", "GUID", 100},
                           {"TurnEnderGuid", "GUID", 100},
                           {"SkurlPlacerGuid", "GUID", 100},
                           {"LogicalRandomSeed", "uint32", 100},
                           {"PlacementSeed", "uint32", 121},
                           {"InitialCommentary", "XString", 100},
                           {"InitialCameraPosition", "XVector2f", 100},
                           {"InitialCameraZoom", "XString", 100, 101},
                           {"InitialCameraZoom", "eCameraZoomType", 102},
                           {"InitialCameraAnimationPosition", "XVector2f", 100},
                           {"InitialCameraAnimationZoom", "XString", 100, 101},
                           {"InitialCameraAnimationZoom", "eCameraZoomType", 102},
                           {"InitialCameraAnimationCustomZoom", "float32", 103},
                           {"InitialCameraAnimationTime", "float32", 100},
                           {"InitialCameraAnimationHold", "float32", 100},
                           {"CameraBufferTR", "XVector2f", 100},
                           {"CameraBufferBL", "XVector2f", 100},
                           {"BackgroundScale", "XVector2f", 108},
                           {"BackgroundOffset", "XVector2f", 108},
                           {"StarScores", "array", 100, 999, &star, 3},
                           {"Teams", "array", 121, 999, &Team(), 4},
                           {"Alliances", "array", 121, 999, &Alliance(), 4},
                           {"Vehicles", "array", 121, 999, &vehicle, 6},
                           {"Mines", "array", 121, 999, &mine, 16},
                           {"OilBarrels", "array", 121, 999, &barrel, 16},
                           {"Crates", "array", 121, 999, &crate, 120},
                           {"SentryGuns", "array", 121, 999, &sentry, 8},
                           {"Electromagnets", "array", 121, 999, &magnet, 8},
                           {"RandomMineCount", "uint32", 109},
                           {"RandomBarrelCount", "uint32", 109},
                           {"RandomSentryGunCount", "uint32", 109},
                           {"RandomElectromagnetCount", "uint32", 109},
                           {"RandomVehicleCount", "uint32", 109},
                           {"RandomStaticGunCount", "uint32", 109},
                           {"RandomTankMineCount", "uint32", 109},
                           {"IsRoundTimerVisible", "bool", 121},
                           {"RoundTimeMins", "uint8", 121},
                           {"HotSeatTimeSecs", "uint8", 121},
                           {"TurnTimeSecs", "uint8", 121},
                           {"DefaultRetreatTimeSecs", "uint8", 121},
                           {"RopeRetreatTimeSecs", "uint8", 121},
                           {"MineFuseSecs", "uint8", 121},
                           {"WaterRiseSetting", "eWaterRiseRate", 121},
                           {"AreDudMinesEnabled", "bool", 121},
                           {"DisableWeaponsEndTurn", "bool", 121},
                           {"LandIndestructible", "bool", 121},
                           {"FallDamage", "bool", 121},
                           {"GirderRestriction", "bool", 121},
                           {"IsWindEnabled", "bool", 121},
                           {"WindDirection", "eWindDirection", 121},
                           {"WindPower", "eWindPower", 121},
                           {"NumCratesPerTurn", "uint8", 122},
                           {"CrateHealthValue", "uint8", 122},
                           {"CrateWeaponChance", "uint8", 122},
                           {"CrateHealthChance", "uint8", 122},
                           {"CrateUtilityChance", "uint8", 122},
                           {"CrateCogChance", "uint8", 122},
                           {"CrateVehicleChance", "uint8", 122},
                           {"Equip", "array", 121, 999, &schemeEquip, 51},
                           {"JetPackFuel", "uint8", 121},
                           {"JetPackInfiniteFuel", "bool", 121},
                           {"NumRopeSwings", "uint8", 121},
                           {"AIGangUpMode", "bool", 125},
                           {"IsNetworkGame", "bool", 123},
                           {"AllowReplays", "bool", 123},
                           {"SpecialSauce", "uint8", 125},
                           {"DonkeyPaste", "uint8", 125},
                           {"BananaBombSeeds", "uint8", 125},
                           {"TearsOfASkurl", "uint8", 125},
                           {"WorldTheme", "XString", 125},
                           {"WorldThemeTemplate", "XString", 125},
                           {"WorldSeed", "uint32", 125},
                           {"WorldSize", "uint32", 125},
                           {"WorldBuildings", "bool", 125},
                           {"CraftValue", "uint32", 125},
                           {"CraftedSlots", "array", 125, 999, &CraftedSlot(), 78},
                           {"CraftingEnabled", "bool", 121},
                           {"PreOrderWeapons", "bool", 125},
                           {"PreOrderVehicles", "bool", 125},
                           {"CurrentRoundNumber", "uint32", 126},
                           {"AllianceSeed", "uint32", 126},
                           {"FortMode", "bool", 126},
                           {"FortAltCrateDropEnabled", "bool", 126},
                           {"FortVehicleEnabled", "bool", 126},
                           {"FortExtrasEnabled", "bool", 126}}};
    return r;
}

// Slots a version lacks (the text zooms are obsolete, not lacking) and slots in all.
struct SlotCount
{
    uint32_t total = 0;
    uint32_t lacking = 0;
};

// Adds to the count it is given and calls itself for nested records, so the caller must start from
// a zeroed SlotCount. It reads neither the counts nor the capacity words of Options: the result
// depends on the version alone.
inline void CountSlots(const Record& record, uint32_t version, SlotCount& count)
{
    for (const Entry& entry : record.entries)
    {
        const std::string type = entry.type;
        // A title has no slot of its own; only its two entries are counted.
        if (type == "Title")
            CountSlots(*entry.record, version, count);
        else if (type == "array")
        {
            // This slot is the array's count. Mines, for example, come to 65 slots: one for the
            // count and four for each of 16 elements, all of them lacking below version 121.
            ++count.total;
            count.lacking += entry.since > version ? 1 : 0;
            for (uint32_t i = 0; i < entry.capacity; ++i)
            {
                // Elements that are records are judged entry by entry through the recursion, while
                // plain leaves take the array's own first version.
                if (entry.record != nullptr)
                    CountSlots(*entry.record, version, count);
                else
                {
                    ++count.total;
                    count.lacking += entry.since > version ? 1 : 0;
                }
            }
        }
        else
        {
            ++count.total;
            // The last condition leaves out the two text zooms, which are in the total but must
            // not be taken off as lacking; Write takes them off by itself.
            count.lacking += entry.since > version && entry.until == 999 ? 1 : 0;
        }
    }
}

struct Options
{
    uint32_t version = 127;
    uint32_t headerWord = 3; // 3 plus the phase; below 3, no version word follows
    uint32_t state = 4;
    int swap = 0;
    bool trailer = true;
    // Changes the count word in the trailer. A positive change also adds one state byte, whatever
    // its size, so 1 keeps count and bytes in step, while 2 or a negative change sets them apart.
    int32_t trailerCountChange = 0;
    // Given to all the states alike, so nothing in the trailer tells one slot from another.
    uint8_t stateByte = 0x03;
    // A count per array key ("Teams", "Teams.Skurls"); unlisted arrays are empty.
    std::map<std::string, uint32_t> counts = {{"StarScores", 2},
                                              {"Teams", 2},
                                              {"Teams.Skurls", 2},
                                              {"Teams.Equip", 2},
                                              {"Teams.RewardSlots", 2},
                                              {"Alliances", 1},
                                              {"Alliances.Teams", 2},
                                              {"Vehicles", 1},
                                              {"Mines", 1},
                                              {"Crates", 3},
                                              {"SentryGuns", 1},
                                              {"Equip", 2},
                                              {"CraftedSlots", 2}};
    // A capacity word to write in place of the capacity, per array key.
    std::map<std::string, uint32_t> capacityWords;
    // The length word of the first text, in place of its own (its bytes follow, all 'x').
    uint32_t firstTextLength = 0;
};

// Good for one Write: the counter, the first-text mark and the maps of expected texts carry on
// from one call to the next, and a filled zoom map changes which zoom word is chosen.
class Writer
{
public:
    // Copies the options, so the caller's object may change or go away afterwards.
    explicit Writer(const Options& options) : m_options(options) {}

    // The stream's bytes; expected() then maps datum paths to the text their value saves as.
    std::string Write()
    {
        m_stream = XMemoryStream::Create();
        m_writer.Attach(m_stream, m_options.swap);
        U32(m_options.headerWord);
        U32(m_options.state);
        // Only the header word decides whether the version is written; the record below is laid
        // out for Options::version either way.
        if (m_options.headerWord >= 3)
            U32(m_options.version);
        // The prefix comes with its dot, so a key can be added directly. The empty array key marks
        // the top level, where an array is known by its own key alone.
        WriteRecord(Match(), "m_Match.", "");
        if (m_options.trailer)
        {
            SlotCount count;
            CountSlots(Match(), m_options.version, count);
            // The 2 stands for the two text zooms, which are in the total but have no state in any
            // version. Another entry with a last version would have to be added to it.
            const uint32_t states = count.total - 2 - count.lacking;
            const uint8_t flag = 1;
            m_writer.WriteValue(&flag, 1);
            // Unsigned wrap-around makes a negative change work: adding -1 cast to uint32_t gives
            // one less than the number of states.
            U32(states + static_cast<uint32_t>(m_options.trailerCountChange));
            std::vector<uint8_t> bytes(states + (m_options.trailerCountChange > 0 ? 1 : 0),
                                       m_options.stateByte);
            m_writer.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        // Built from pointer and size because the bytes include zeros.
        return std::string(reinterpret_cast<const char*>(m_stream->GetData()), m_stream->GetSize());
    }

    // Holds only what was written: lacking entries and elements past the count have no key here.
    // Filled by Write and empty before it.
    const std::map<std::string, std::string>& Expected() const { return m_expected; }
    // Keyed by the path without ".Value", and empty from version 102 on, where the zooms are no
    // longer texts.
    const std::map<std::string, std::string>& ZoomTexts() const { return m_zoomTexts; }

private:
    void U32(uint32_t value) { m_writer.WriteValue(&value, 4); }

    static std::string Format(const char* format, double value)
    {
        char text[64];
        // The text is cut to fit the buffer if too long; the values passed in here are small
        // counters with a fraction and stay far below that.
        std::snprintf(text, sizeof(text), format, value);
        return text;
    }

    void WriteLeaf(const std::string& type, const std::string& path)
    {
        // Raised before use, so the first leaf gets 1. At version 127 MatchSpecVersion reads back
        // as "-1" and NumRounds, the fifth leaf, as "35". Leaves the version lacks use up no
        // number, so the values after them differ between versions.
        const uint32_t n = ++m_counter;
        if (type == "bool")
        {
            // Odd numbers give true, even ones false, so two flags in a row differ.
            const uint8_t value = n & 1;
            m_writer.WriteValue(&value, 1);
            m_expected[path] = value ? "true" : "false";
        }
        else if (type == "uint8")
        {
            // Keeps the byte between 0 and 199, starting over every 200 leaves: 203 gives 3.
            const uint8_t value = static_cast<uint8_t>(n % 200);
            m_writer.WriteValue(&value, 1);
            m_expected[path] = std::to_string(value);
        }
        else if (type == "uint32")
        {
            U32(n * 7);
            m_expected[path] = std::to_string(n * 7);
        }
        else if (type == "int32")
        {
            // Negative, so that a value read back as unsigned shows up.
            const int32_t value = -static_cast<int32_t>(n);
            m_writer.WriteValue(&value, 4);
            m_expected[path] = std::to_string(value);
        }
        else if (type == "float32")
        {
            // A half is exact in binary, so the text has no rounding error: 5 gives "5.500000".
            const float value = static_cast<float>(n) + 0.5f;
            m_writer.WriteValue(&value, 4);
            m_expected[path] = Format("%f", value);
        }
        else if (type == "XString")
        {
            std::string text = "s" + std::to_string(n);
            uint32_t length = static_cast<uint32_t>(text.size()) + 1;
            // Applies once. WriteRecord writes the text zooms itself and does not pass here, so
            // they neither use up the replacement nor are changed by it.
            if (m_options.firstTextLength != 0 && !m_wroteText)
            {
                length = m_options.firstTextLength;
                text.assign(length - 1, 'x');
            }
            // Set after the first text even when no length was replaced, so the mark means that a
            // text has been written and not that one was altered.
            m_wroteText = true;
            U32(length);
            // The length covers the terminator that c_str() supplies: "s7" is written as 3 and
            // then three bytes.
            m_writer.Write(text.c_str(), length);
            m_expected[path] = text;
        }
        else if (type == "GUID")
        {
            const uint16_t data2 = 0xBEEF;
            const uint16_t data3 = 0x0102;
            const uint8_t data4[8] = {1, 2, 3, 4, 5, 6, 7, 8};
            // Only the first part varies. At version 127 MatchLogicGuid is the eighth leaf and
            // reads back as {00000008-BEEF-0102-0102030405060708}, whose 37 characters and
            // terminator fit the buffer below.
            U32(n);
            m_writer.WriteValue(&data2, 2);
            m_writer.WriteValue(&data3, 2);
            m_writer.Write(data4, 8);
            char text[40];
            std::snprintf(text, sizeof(text), "{%08X-BEEF-0102-0102030405060708}", n);
            m_expected[path] = text;
        }
        else if (type == "XColor4ub")
        {
            for (uint32_t i = 0; i < 4; ++i)
            {
                const uint8_t channel = static_cast<uint8_t>(n + i);
                m_writer.WriteValue(&channel, 1);
            }
            // Only the first and the last channel are recorded; the two between them are written
            // with no expected text. For AmbientColour, the second leaf, red is 2 and alpha is 5.
            m_expected[path + ".Red"] = std::to_string(static_cast<uint8_t>(n));
            m_expected[path + ".Alpha"] = std::to_string(static_cast<uint8_t>(n + 3));
        }
        else if (type == "XVector2f")
        {
            const float x = static_cast<float>(n);
            // The sign and the quarter set Y apart from X, so exchanged components are noticed: 5
            // gives "5.000000" and "-5.250000".
            const float y = -static_cast<float>(n) - 0.25f;
            m_writer.WriteValue(&x, 4);
            m_writer.WriteValue(&y, 4);
            m_expected[path + ".X"] = Format("%f", x);
            m_expected[path + ".Y"] = Format("%f", y);
        }
        else
        {
            // An enumeration; the zooms are 0 or 1.
            const uint32_t value = path.find("Zoom") != std::string::npos ? n & 1 : n;
            U32(value);
            char text[16];
            std::snprintf(text, sizeof(text), "0x%.8X", value);
            m_expected[path] = text;
        }
    }

    // Goes through the entries in table order and builds two names side by side: the datum path
    // with indices, for the expected texts, and the array key without them, for looking up the
    // options.
    void WriteRecord(const Record& record, const std::string& prefix, const std::string& arrayKey)
    {
        for (const Entry& entry : record.entries)
        {
            const std::string type = entry.type;
            const std::string path = prefix + entry.key;
            // The array key passes through unchanged, so a title adds a step to the path but not
            // to the keys of the options.
            if (type == "Title")
                WriteRecord(*entry.record, path + ".", arrayKey);
            else if (type == "array")
                WriteArray(entry, path, arrayKey.empty() ? entry.key : arrayKey + "." + entry.key);
            else if (entry.until != 999)
            {
                // A text camera zoom: "close" for the first, "far" for the second.
                if (m_options.version > entry.until)
                    continue;
                // The order of the table decides: the map is still empty at the first zoom and
                // holds one entry at the second. These texts use up no leaf number.
                const std::string text = m_zoomTexts.empty() ? "close" : "far";
                U32(static_cast<uint32_t>(text.size()) + 1);
                m_writer.Write(text.c_str(), static_cast<uint32_t>(text.size()) + 1);
                m_zoomTexts[path] = text;
                // What is expected is the enumeration's value and not the word: "close" reads back
                // as 0 and "far" as 1. The key is the one that the enumeration entry uses from
                // version 102 on.
                m_expected[path + ".Value"] = text == "close" ? "0x00000000" : "0x00000001";
            }
            else if (entry.since <= m_options.version)
            {
                WriteLeaf(type, path + ".Value");
            }
        }
    }

    void WriteArray(const Entry& entry, const std::string& path, const std::string& key)
    {
        const auto found = m_options.counts.find(key);
        // Zero for an array that the version lacks, even if the options name it, so the loop below
        // writes no elements for it.
        const uint32_t count =
            entry.since <= m_options.version && found != m_options.counts.end() ? found->second : 0;
        if (entry.since <= m_options.version)
        {
            U32(count);
            m_expected[path + ".Count.Value"] = std::to_string(count);
        }
        // Separate from the array's first version: from 112 on the capacity word is written even
        // for an array that comes later, so at version 115 Vehicles has this word and no count
        // before it.
        if (m_options.version >= 112)
        {
            const auto word = m_options.capacityWords.find(key);
            U32(word != m_options.capacityWords.end() ? word->second : entry.capacity);
        }
        // Bounded by the count and not by the capacity, so a count above the capacity really
        // writes that many elements. With a count of 4, StarScores holds four scores although its
        // capacity is 3.
        for (uint32_t i = 0; i < count; ++i)
        {
            const std::string element = path + ".[" + std::to_string(i) + "]";
            if (entry.record != nullptr)
                WriteRecord(*entry.record, element + ".", key);
            else
                WriteLeaf(entry.elementType, element + ".Value");
        }
    }

    Options m_options;
    HuxPtr<XMemoryStream> m_stream;
    StreamWriter m_writer;
    uint32_t m_counter = 0;
    // Becomes true at the first XString written by WriteLeaf and limits firstTextLength to that
    // text.
    bool m_wroteText = false;
    std::map<std::string, std::string> m_expected;
    // Also serves as state while writing: whether it is empty picks between the two zoom words.
    std::map<std::string, std::string> m_zoomTexts;
};
} // namespace MatchStream

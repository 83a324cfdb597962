// Streams of every version, written from a model of the record kept apart from the record's own
// field table (MatchStreamModel.h), read into the description and checked slot by slot through
// its datum form: what each version carries reads back, what it lacks is left unwritten, and
// the written bits come from the trailer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HuxScript/Datum.h"
#include "MatchSpecFixture.h"
#include "MatchStreamModel.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace
{
using MatchSpecTesting::LoadBinary;
using MatchSpecTesting::M;
using MatchSpecTesting::MatchSpecTest;
using MatchSpecTesting::SaveBinary;
using MatchSpecTesting::ValueAt;

// Arrays with several elements, one with none, nested ones in and beyond their counts.
MatchModel::Options Crowded(uint32_t version)
{
    // Counts are keyed by the array's path, with an element of a nested array named by its index
    // in brackets. They stay within the record: the refusal test below takes four star scores and
    // five teams in an alliance as too many, and this asks for two and four.
    MatchModel::Options options;
    options.version = version;
    options.counts = {{"m_Match.StarScores", 2},
                      {"m_Match.Teams", 2},
                      {"m_Match.Teams.[0].Skurls", 3},
                      {"m_Match.Teams.[1].Skurls", 0},
                      {"m_Match.Teams.[0].Equip", 2},
                      {"m_Match.Teams.[0].RewardSlots", 3},
                      {"m_Match.Alliances", 2},
                      {"m_Match.Alliances.[1].Teams", 4},
                      {"m_Match.Crates", 3},
                      {"m_Match.Electromagnets", 0},
                      {"m_Match.Equip", 2},
                      {"m_Match.CraftedSlots", 2}};
    return options;
}

// Every slot of the model against the description after the read: a "Value" exactly where the
// trailer (or the zoom upgrade) left the written bit, and the stream's value where it read one.
void ExpectSlots(const MatchModel::Writer& writer, uint32_t version, const std::string& label)
{
    // The description is saved once and each slot is looked up in that tree. The presence of a
    // slot's .Value node is taken as its written bit.
    HuxPtr<HuxScript::Datum> saved = MatchSpec::SaveToDatum();
    uint32_t carried = 0;
    uint32_t mismatches = 0;
    for (const MatchModel::Slot& slot : writer.Slots())
    {
        // Obsolete slots are passed over before carried moves on, so they use up no state byte.
        // With this test below the StateByte call, later slots would be checked against a
        // neighbour's state.
        if (slot.obsolete)
            continue;
        bool written = false;
        // carried numbers the slots the stream holds, and bit 0 of the state byte is the written
        // bit. An absent slot takes no number: if slots 0 and 2 are present and 1 is absent, slot
        // 2 is checked against StateByte(1).
        if (!slot.absent)
            written = (MatchModel::Writer::StateByte(carried++) & 1) != 0;
        const bool zoom =
            slot.path == "m_Match.InitialCameraZoom" || slot.path == "m_Match.InitialCameraAnimationZoom";
        if (zoom && version <= 101)
            written = true; // the upgrade from the texts is a tracked write
        const bool hasValue = saved->Find((slot.path + ".Value").c_str()) != nullptr;
        // The counter moves only when the comparison fails, as && stops before the increment
        // otherwise. Ten failures are printed and the rest counted: with twelve, the values 0 to 9
        // print, 10 and 11 stay silent, and the last check reports 12.
        if (hasValue != written && mismatches++ < 10)
            ADD_FAILURE() << label << ": " << slot.path << (written ? " should" : " should not")
                          << " be written";
        // An unwritten slot has no .Value to compare, so the presence check above is all it gets.
        if (!slot.read || !written)
            continue;
        for (const auto& [path, value] : slot.expected)
            if (ValueAt(saved, path) != value && mismatches++ < 10)
                ADD_FAILURE() << label << ": " << path << " is " << ValueAt(saved, path) << ", not " << value;
    }
    EXPECT_EQ(mismatches, 0u) << label;
}

TEST_F(MatchSpecTest, TheModelTracksAsManySlotsAsTheDescription)
{
    MatchModel::Writer writer(Crowded(127));
    // Write is called for the slots it lists; the stream it returns is dropped.
    writer.Write();
    // Crowded fills only a few elements, yet the total is that of the whole description, so
    // elements beyond the counts are slots too.
    EXPECT_EQ(writer.Slots().size(), 4552u);
    EXPECT_EQ(MatchSpec::GetTrackedFieldCount(), 4552u);
}

TEST_F(MatchSpecTest, EveryVersionReadsWhatItCarriesWithTheWritersBits)
{
    for (uint32_t version = 100; version <= 127; ++version)
    {
        // Defaults are rebuilt before each read, so that a value left by the previous version
        // cannot pass for one read from this stream.
        MatchSpecTesting::BuildDefaults();
        MatchModel::Options options = Crowded(version);
        // State 2 in the stream has to come back as kState_Editing.
        options.state = 2;
        MatchModel::Writer writer(options);
        const std::string label = "version " + std::to_string(version);
        ASSERT_EQ(LoadBinary(writer.Write()), S_OK) << label;
        EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Editing) << label;
        ExpectSlots(writer, version, label);
        // Streams up to version 101 give the two zooms as texts. The texts stay in the record
        // after the upgrade and the numbers follow from them: close gives 0, far gives 1.
        if (version <= 101)
        {
            EXPECT_STREQ(M().InitialCameraZoomText, "close") << label;
            EXPECT_STREQ(M().InitialCameraAnimationZoomText, "far") << label;
            EXPECT_EQ(M().InitialCameraZoom, 0u) << label;
            EXPECT_EQ(M().InitialCameraAnimationZoom, 1u) << label;
        }
        // What was read goes out again whole, and no mark of the read goes with it.
        const std::string resaved = SaveBinary();
        // The stream ends with its state bytes, 4550 of them, two fewer than the 4552 tracked
        // slots. A change to the carried fields moves this number and the -4551 in the refusal
        // table together.
        const std::string trailer = resaved.substr(resaved.size() - 4550);
        for (char state : trailer)
            ASSERT_EQ(static_cast<uint8_t>(state) & 0xC0, 0) << label;
    }
}

TEST_F(MatchSpecTest, AVersion100StreamHasNoVersionWordWhateverItsPhase)
{
    for (uint32_t word = 0; word < 3; ++word)
    {
        MatchSpecTesting::BuildDefaults();
        MatchModel::Options options = Crowded(100);
        // Each of the words 0 to 2 must come back as the phase, and the stream must still be read
        // as version 100.
        options.headerWord = word;
        MatchModel::Writer writer(options);
        ASSERT_EQ(LoadBinary(writer.Write()), S_OK) << word;
        EXPECT_EQ(MatchSpec::GetStreamPhase(), word);
        ExpectSlots(writer, 100, "header word " + std::to_string(word));
    }
    // The last pass above left phase 2. No defaults are rebuilt here, so the 0 has to come from
    // reading the version 127 stream.
    MatchModel::Options back = Crowded(127);
    ASSERT_EQ(LoadBinary(MatchModel::Writer(back).Write()), S_OK);
    EXPECT_EQ(MatchSpec::GetStreamPhase(), 0u);
}

TEST_F(MatchSpecTest, AByteSwappedStreamOfAnyVersionReadsAsTheStraightOne)
{
    for (uint32_t version : {100u, 101u, 112u, 121u, 127u})
    {
        MatchModel::Options options = Crowded(version);
        MatchSpecTesting::BuildDefaults();
        ASSERT_EQ(LoadBinary(MatchModel::Writer(options).Write()), S_OK);
        const std::string straight(MatchSpec::SaveToText());
        // The same options are written again with only the byte order changed, so a difference
        // between the two texts comes from the swap.
        options.swap = true;
        MatchSpecTesting::BuildDefaults();
        MatchModel::Writer swapped(options);
        ASSERT_EQ(LoadBinary(swapped.Write()), S_OK) << version;
        EXPECT_EQ(std::string(MatchSpec::SaveToText()), straight) << version;
        ExpectSlots(swapped, version, "swapped " + std::to_string(version));
    }
}

TEST_F(MatchSpecTest, CraftedSlotsPastTheStreamsCapacityWordAreAbsent)
{
    const struct
    {
        // The record has room for 78 crafted slots. A word of 77 falls one short of that, 200 lies
        // past it, and the last pair counts five slots under a word of two; all six streams must
        // load.
        uint32_t word, count;
    } cases[] = {{0, 0}, {1, 1}, {10, 2}, {77, 2}, {200, 2}, {2, 5}};
    for (const auto& [word, count] : cases)
    {
        MatchSpecTesting::BuildDefaults();
        MatchModel::Options options = Crowded(127);
        options.capacityWords["m_Match.CraftedSlots"] = word;
        options.counts["m_Match.CraftedSlots"] = count;
        MatchModel::Writer writer(options);
        ASSERT_EQ(LoadBinary(writer.Write()), S_OK) << word;
        ExpectSlots(writer, 127, "crafted capacity word " + std::to_string(word));
    }
}

struct Refused
{
    const char* name;
    uint32_t version;
    // Edits the Crowded options just before they are written. Unedited, those options load in
    // every version, so a refusal is down to this change.
    std::function<void(MatchModel::Options&)> change;
};

TEST_F(MatchSpecTest, ACountPastTheRecordsCapacityAnywhereIsRefused)
{
    // Count rows go one past the room: 52 scheme weapons where 51 fit, 79 crafted slots where 78
    // fit. The trailer rows change the number of states instead: 4550 - 4551 is -1, which is 2^32
    // - 1 as an unsigned 32-bit count.
    const Refused cases[] = {
        {"four star scores", 100, [](MatchModel::Options& o) { o.counts["m_Match.StarScores"] = 4; }},
        {"five teams", 127, [](MatchModel::Options& o) { o.counts["m_Match.Teams"] = 5; }},
        {"seventeen creatures", 127,
         [](MatchModel::Options& o) { o.counts["m_Match.Teams.[1].Skurls"] = 17; }},
        {"79 team weapons", 121, [](MatchModel::Options& o) { o.counts["m_Match.Teams.[0].Equip"] = 79; }},
        {"nine reward slots", 125,
         [](MatchModel::Options& o) { o.counts["m_Match.Teams.[0].RewardSlots"] = 9; }},
        {"five teams in an alliance", 121,
         [](MatchModel::Options& o) { o.counts["m_Match.Alliances.[1].Teams"] = 5; }},
        {"121 crates under a word of 121", 127,
         [](MatchModel::Options& o)
         {
             // The capacity word is raised along with the count, so the count agrees with the
             // stream's own word and only the record's room can refuse it.
             o.counts["m_Match.Crates"] = 121;
             o.capacityWords["m_Match.Crates"] = 121;
         }},
        {"seven vehicles before capacity words", 121,
         [](MatchModel::Options& o) { o.counts["m_Match.Vehicles"] = 7; }},
        {"52 scheme weapons", 127, [](MatchModel::Options& o) { o.counts["m_Match.Equip"] = 52; }},
        {"79 crafted slots", 127, [](MatchModel::Options& o) { o.counts["m_Match.CraftedSlots"] = 79; }},
        {"a count of 2^32 - 1", 127, [](MatchModel::Options& o) { o.counts["m_Match.Mines"] = 0xFFFFFFFFu; }},
        {"a text of 2^32 - 1 bytes", 127,
         [](MatchModel::Options& o) {
             // The length word claims 4294967295 bytes, but a single byte of text is given.
             o.rawTexts["m_Match.PlayerName"] = {0xFF, 0xFF, 0xFF, 0xFF, 'x'};
         }},
        {"a trailer counting 2^32 - 1 states", 127,
         [](MatchModel::Options& o) { o.trailerCountChange = -4551; }},
        {"a version-116 trailer two states long", 116,
         [](MatchModel::Options& o) { o.trailerCountChange = 2; }},
        {"a version-117 trailer one state long", 117,
         [](MatchModel::Options& o) { o.trailerCountChange = 1; }},
    };
    for (const Refused& entry : cases)
    {
        MatchSpecTesting::BuildDefaults();
        MatchModel::Options options = Crowded(entry.version);
        entry.change(options);
        EXPECT_EQ(LoadBinary(MatchModel::Writer(options).Write()), E_FAIL) << entry.name;
        EXPECT_FALSE(MatchSpec::IsAvailable()) << entry.name;
        // Nothing of the refused read lingers: a good stream afterwards reads whole.
        MatchSpecTesting::BuildDefaults();
        // No row uses version 124, and the stream is checked slot by slot, so a count or text kept
        // from the refused read would show up here.
        MatchModel::Writer good(Crowded(124));
        ASSERT_EQ(LoadBinary(good.Write()), S_OK) << "after " << entry.name;
        ExpectSlots(good, 124, std::string("after ") + entry.name);
    }
}

struct TextCase
{
    const char* name;
    std::vector<uint8_t> raw; // length word (little-endian) and bytes
    const char* expected;
};

TEST_F(MatchSpecTest, ATextRunsToItsFirstZeroByteOrOverAllItsBytes)
{
    // The four length bytes come first, low byte first: {6, 0, 0, 0} announces six bytes, of which
    // only the two before the inner zero count as text.
    const TextCase cases[] = {
        {"a zero inside", {6, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 0}, "ab"},
        {"no zero at all", {3, 0, 0, 0, 'a', 'b', 'c'}, "abc"},
        {"the zero alone", {1, 0, 0, 0, 0}, ""},
    };
    for (const TextCase& entry : cases)
    {
        MatchSpecTesting::BuildDefaults();
        MatchModel::Options options = Crowded(127);
        options.rawTexts["m_Match.MissionName"] = entry.raw;
        // The bytes behind the first zero still belong to the field: in the first row c, d and the
        // last zero must be skipped, or the next field would start in the wrong place.
        ASSERT_EQ(LoadBinary(MatchModel::Writer(options).Write()), S_OK) << entry.name;
        EXPECT_STREQ(M().MissionName, entry.expected) << entry.name;
    }
}

TEST_F(MatchSpecTest, AStreamCutAnywhereIsRefusedUnlessItEndsWithTheFields)
{
    // Few elements keep the stream short, as the loop below loads it again for each cut.
    MatchModel::Options options;
    options.counts = {{"m_Match.Teams", 1},
                      {"m_Match.Teams.[0].Equip", 0},
                      {"m_Match.Crates", 0},
                      {"m_Match.Equip", 0},
                      {"m_Match.CraftedSlots", 0}};
    MatchModel::Writer writer(options);
    const std::string whole = writer.Write();
    // FieldsEnd is asked after Write has laid out the stream. The assertion makes sure that a
    // trailer follows, so that cuts inside it are tried too.
    const uint32_t fieldsEnd = writer.FieldsEnd();
    ASSERT_LT(fieldsEnd, whole.size());
    // Cuts go byte by byte through the fields and the first eight bytes after them, then in steps
    // of 97. With fields ending at 1000, the sizes run from 2 to 1008, then 1105, 1202 and on.
    for (uint32_t size = 2; size < whole.size(); size += size < fieldsEnd + 8 ? 1 : 97)
    {
        MatchSpecTesting::BuildDefaults();
        const HRESULT hr = LoadBinary(whole.substr(0, size));
        // A cut exactly here leaves all the fields and no trailer, the one shortened form that
        // loads. One byte more begins a trailer, and the cut stream is refused.
        if (size == fieldsEnd)
            EXPECT_EQ(hr, S_OK) << "no trailer";
        else
        {
            EXPECT_EQ(hr, E_FAIL) << "cut at " << size << " of " << whole.size();
            EXPECT_FALSE(MatchSpec::IsAvailable()) << "cut at " << size;
        }
    }
    MatchSpecTesting::BuildDefaults();
    EXPECT_EQ(LoadBinary(whole), S_OK);
    ExpectSlots(writer, 127, "whole");
}
} // namespace

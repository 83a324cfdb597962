/*
 * Checks the binary form of the match description: which versions it reads, what it refuses, and
 * that a write followed by a read gives the same description back. Streams come either from
 * MatchStream::Writer, whose options can produce old or damaged ones, or from SaveBinary. Most
 * tests then compare through the datum or text form, which shows the values of written fields
 * only, so unwritten fields are checked directly on the record. The stream phase is kept from one
 * read to the next write, and a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HuxScript/Datum.h"
#include "MatchSpecFixture.h"
#include "MatchStreamWriter.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace
{
using MatchSpecTesting::MatchSpecTest;
using MatchSpecTesting::ValueAt;

using MatchSpecTesting::LoadBinary;
using MatchSpecTesting::M;
using MatchSpecTesting::SaveBinary;

// Fields of the later versions, each holding a value of its own before a read.
struct Sentinel
{
    const char* name;
    // The first version whose stream carries the field. A stream with a lower version must leave
    // the value as it was.
    uint32_t since;
    // The field's address in the record, which is also the key for asking about its state.
    const void* field;
    std::function<bool()> unchanged;
};

// Gives each watched field a value other than zero or false, so that a read which clears or
// overwrites it is noticed.
void SetSentinels()
{
    MatchSpecTesting::Build(
        []
        {
            MatchSpec::SetNumTeams(1);
            MatchSpec::SetMatchType(9);
            MatchSpec::SetFortMode(true);
            MatchSpec::SetWorldSeed(77);
            MatchSpec::SetTeamBonuses(0, 5, 6, 7, 8);
            MatchSpec::SetPlacementSeed(3);
            MatchSpec::SetBossLevel(true);
            MatchSpec::SetCraftedSlotCount(1);
            MatchSpec::SetCraftedSlotAmmo(0, 44);
            // Team 1 lies beyond the team count of 1 set above; its slot is still stored and can
            // be watched.
            MatchSpec::SetTeamAICharacter(1, XString("kept"));
        });
}

struct VersionCase
{
    uint32_t version;
    // Words from 3 up carry the phase plus 3, so 3 means phase 0 and 4 means phase 1. The word 1
    // stands for phase 1 as it is.
    uint32_t headerWord;
};

TEST_F(MatchSpecTest, EveryVersionFromTheFirstReadsWhatItCarriesAndMarksTheRestAbsent)
{
    const VersionCase versions[] = {{100, 1}, {101, 3}, {112, 3}, {116, 3}, {124, 3}, {125, 4}, {127, 3}};
    for (const VersionCase& entry : versions)
    {
        // Repeated for each version, because the read before may have overwritten the watched
        // fields.
        SetSentinels();
        MatchStream::Options options;
        options.version = entry.version;
        options.headerWord = entry.headerWord;
        // The 2 written here is what comes back as kState_Editing below.
        options.state = 2;
        MatchStream::Writer writer(options);
        const std::string bytes = writer.Write();
        ASSERT_EQ(LoadBinary(bytes), S_OK) << "version " << entry.version;
        EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Editing) << "the writer's state";
        EXPECT_EQ(MatchSpec::GetStreamPhase(),
                  entry.headerWord >= 3 ? entry.headerWord - 3 : entry.headerWord);

        // Saving to a datum lets the writer's expected values be compared by path and as text,
        // whatever the type of the field.
        HuxPtr<HuxScript::Datum> saved = MatchSpec::SaveToDatum();
        uint32_t checked = 0;
        for (const auto& [path, value] : writer.Expected())
        {
            EXPECT_EQ(ValueAt(saved, path), value) << "version " << entry.version << " " << path;
            ++checked;
        }
        // Guards against an empty list of expectations, with which the loop above would pass
        // without comparing anything.
        EXPECT_GT(checked, 30u);
        // The datum holds the converted zooms, so the original texts are compared on the record;
        // "Animation" in the path decides which of the two fields is meant.
        for (const auto& [path, text] : writer.ZoomTexts())
            EXPECT_STREQ(path.find("Animation") == std::string::npos ? M().InitialCameraZoomText
                                                                     : M().InitialCameraAnimationZoomText,
                         text.c_str());

        const Sentinel sentinels[] = {
            {"Type", 125, &M().Type, [] { return M().Type == 9; }},
            {"FortMode", 126, &M().FortMode, [] { return M().FortMode; }},
            {"WorldSeed", 125, &M().WorldSeed, [] { return M().WorldSeed == 77; }},
            {"Teams[0].BonusSauce", 125, &M().Teams.Slots[0].BonusSauce,
             [] { return M().Teams.Slots[0].BonusSauce == 5; }},
            {"PlacementSeed", 121, &M().PlacementSeed, [] { return M().PlacementSeed == 3; }},
            {"IsBossLevel", 109, &M().IsBossLevel, [] { return M().IsBossLevel; }},
            {"CraftedSlots[0].Ammo", 125, &M().CraftedSlots.Slots[0].Ammo,
             [] { return M().CraftedSlots.Slots[0].Ammo == 44; }},
            {"Teams[1].AICharacter", 124, &M().Teams.Slots[1].AICharacter,
             [] { return std::strcmp(M().Teams.Slots[1].AICharacter, "kept") == 0; }},
        };
        for (const Sentinel& sentinel : sentinels)
        {
            // The stream carries this field, so its value is not the sentinel's any more. Version
            // 112 skips only IsBossLevel (since 109), version 100 skips none, and version 127
            // skips the whole table.
            if (sentinel.since <= entry.version)
                continue;
            EXPECT_TRUE(sentinel.unchanged()) << "version " << entry.version << " " << sentinel.name;
            EXPECT_FALSE(MatchSpec::IsFieldWritten(sentinel.field))
                << "version " << entry.version << " " << sentinel.name;
            EXPECT_EQ(MatchSpec::GetFieldState(sentinel.field) & MatchSpec::kField_Absent, 0)
                << "the trailer clears the mark";
        }
    }
}

TEST_F(MatchSpecTest, ADescriptionComesBackWholeThroughItsBinaryForm)
{
    MatchSpecTesting::Build(
        []
        {
            MatchSpec::SetNumTeams(3);
            MatchSpec::SetTeamSkurlCount(2, 4);
            MatchSpec::SetSkurlHealth(2, 3, 61);
            MatchSpec::SetTeamTitle(2, true, XString("Team.Blue"));
            MatchSpec::SetNumCrates(2);
            MatchSpec::SetCrate(1, XVector2f{3.0f, 4.0f}, false, 2, 5, 6, true, false);
            MatchSpec::SetInitialCameraZoom(1);
            MatchSpec::SetWorldTheme(XString("Jungle"));
            MatchSpec::SetNumAlliances(1);
            MatchSpec::SetAllianceTeamCount(0, 2);
            MatchSpec::SetAllianceTeam(0, 1, 2);
        });
    // One field not written: its bit must travel as well.
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetTurnTimeSecs(10);
    const std::string before = std::string(MatchSpec::SaveToText());
    const std::string bytes = SaveBinary();

    // Different values and marks, so that nothing from before the save can pass for something the
    // load restored.
    MatchSpecTesting::Build(
        []
        {
            MatchSpec::SetNumTeams(3);
            MatchSpec::SetSkurlHealth(2, 3, 1);
            MatchSpec::SetTurnTimeSecs(99);
        });
    ASSERT_EQ(LoadBinary(bytes), S_OK);
    EXPECT_EQ(std::string(MatchSpec::SaveToText()), before);
    EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Editing);
    // The text comparison cannot see this value, because its field is not marked as written. The
    // binary form carries it all the same.
    EXPECT_EQ(MatchSpec::GetSkurlHealth(2, 3), 61u);
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&M().HotSeatTimeSecs));
    EXPECT_TRUE(MatchSpec::IsFieldWritten(&M().TurnTimeSecs));
}

TEST_F(MatchSpecTest, AByteSwappedStreamReadsTheSame)
{
    MatchSpecTesting::Build(
        []
        {
            // Four different bytes: read in the wrong order the number would be 0x04030201. The
            // GUID below mixes parts of 32, 16 and 8 bits, which have to be swapped part by part
            // and not as one block.
            MatchSpec::SetRoundsToWin(0x01020304);
            MatchSpec::SetInitialCameraAnimationTime(-2.75f);
            MatchSpec::SetRoundLogicGuid(GUID{0xA1B2C3D4, 0x1122, 0x3344, {9, 8, 7, 6, 5, 4, 3, 2}});
        });
    const std::string before = std::string(MatchSpec::SaveToText());
    const std::string bytes = SaveBinary(1);
    // Wipes the values just saved, so that the comparison depends on the load.
    MatchSpecTesting::BuildDefaults();
    ASSERT_EQ(LoadBinary(bytes), S_OK);
    EXPECT_EQ(std::string(MatchSpec::SaveToText()), before);
    EXPECT_EQ(M().RoundsToWin, 0x01020304u);
}

TEST_F(MatchSpecTest, TheNextWriteCarriesThePhaseTheLastReadHad)
{
    MatchStream::Options options;
    options.version = 100;
    options.headerWord = 1;
    MatchStream::Writer writer(options);
    ASSERT_EQ(LoadBinary(writer.Write()), S_OK);
    EXPECT_EQ(MatchSpec::GetStreamPhase(), 1u);
    const std::string bytes = SaveBinary();
    uint32_t header = 0;
    // The header word starts at byte 2 and the version at byte 10. They are copied out because
    // byte 2 is not aligned for a 32-bit read.
    std::memcpy(&header, bytes.data() + 2, 4);
    // Phase 1 came in as the bare word 1 and goes out as 1 + 3 = 4. The version is not carried
    // over like this: 100 was read and 127 is written.
    EXPECT_EQ(header, 4u);
    uint32_t version = 0;
    std::memcpy(&version, bytes.data() + 10, 4);
    EXPECT_EQ(version, 127u);
    // Back to phase 0 for the other tests.
    options.version = 127;
    options.headerWord = 3;
    MatchStream::Writer reset(options);
    ASSERT_EQ(LoadBinary(reset.Write()), S_OK);
}

struct RefusedCase
{
    const char* name;
    // Changes one thing in options that would otherwise give a readable stream, so the refusal can
    // be put down to that change.
    std::function<void(MatchStream::Options&)> change;
};

TEST_F(MatchSpecTest, ARefusedStreamLeavesTheDescriptionInvalid)
{
    // A limit is the record's own and not what the stream claims: 200 crates are refused even
    // under a capacity word of 1000, as the list holds 120. Versions 99 and 128 lie just outside
    // the range that is read.
    const RefusedCase cases[] = {
        {"five teams", [](MatchStream::Options& o) { o.counts["Teams"] = 5; }},
        {"200 crates under a capacity word of 1000",
         [](MatchStream::Options& o)
         {
             o.counts["Crates"] = 200;
             o.capacityWords["Crates"] = 1000;
         }},
        {"a text length word of 1024", [](MatchStream::Options& o) { o.firstTextLength = 1024; }},
        {"one state more than needed", [](MatchStream::Options& o) { o.trailerCountChange = 1; }},
        {"one state fewer than needed", [](MatchStream::Options& o) { o.trailerCountChange = -1; }},
        {"a header word of 9", [](MatchStream::Options& o) { o.headerWord = 9; }},
        {"state 3", [](MatchStream::Options& o) { o.state = 3; }},
        {"version 128", [](MatchStream::Options& o) { o.version = 128; }},
        {"version 99", [](MatchStream::Options& o) { o.version = 99; }},
    };
    for (const RefusedCase& entry : cases)
    {
        // Makes the description valid again before each case, so that the invalid state afterwards
        // comes from the read just made.
        MatchSpecTesting::Build([] { MatchSpec::SetMatchSpecVersion(5); });
        MatchStream::Options options;
        entry.change(options);
        MatchStream::Writer writer(options);
        EXPECT_EQ(LoadBinary(writer.Write()), E_FAIL) << entry.name;
        EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Invalid) << entry.name;
        EXPECT_FALSE(MatchSpec::IsAvailable()) << entry.name;
    }
    // The fields before the failure keep what was read.
    MatchStream::Options options;
    options.counts["Teams"] = 5;
    MatchStream::Writer writer(options);
    LoadBinary(writer.Write());
    // The builds above set 5, so the -1 came from the stream and was stored before the team count
    // was refused.
    EXPECT_EQ(M().MatchSpecVersion, -1);
    EXPECT_EQ(M().Teams.Count, 0u) << "the refused count is not stored";
}

TEST_F(MatchSpecTest, StreamEdgesThatStillRead)
{
    // The longest text the form carries.
    MatchStream::Options longest;
    // The length word includes the terminator: 1023 gives a text of 1022 characters. A word of
    // 1024 is refused in the test above.
    longest.firstTextLength = 1023;
    EXPECT_EQ(LoadBinary(MatchStream::Writer(longest).Write()), S_OK);
    EXPECT_EQ(M().PlayerName.GetLength(), 1022u);

    // Version 116 wrote one state byte too many.
    MatchStream::Options extra;
    extra.version = 116;
    // The same surplus byte is refused at the writer's default version; it is accepted here
    // because of version 116.
    extra.trailerCountChange = 1;
    EXPECT_EQ(LoadBinary(MatchStream::Writer(extra).Write()), S_OK);

    // No trailer: the states stay as they were, and the read's absent marks go with it.
    MatchSpec::Reset();
    MatchStream::Options bare;
    bare.version = 124;
    bare.trailer = false;
    EXPECT_EQ(LoadBinary(MatchStream::Writer(bare).Write()), S_OK);
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&M().TurnTimeSecs));
    EXPECT_EQ(M().MatchSpecVersion, -1) << "read all the same";
    // Version 124 does not carry WorldSeed, which came with 125. The exact comparison shows that
    // no absent mark from the read is left on it.
    EXPECT_EQ(MatchSpec::GetFieldState(&M().WorldSeed), MatchSpec::kField_ClassMatch);
    const std::string resaved = SaveBinary();
    // The states are the last bytes of the stream, one byte each and two fewer than the tracked
    // fields, so the tail of that length is the whole trailer.
    const std::string trailer = resaved.substr(resaved.size() - (MatchSpec::kTrackedFieldCount - 2));
    for (char state : trailer)
        ASSERT_EQ(static_cast<uint8_t>(state) & MatchSpec::kField_Absent, 0) << "no absent mark goes out";

    // A later stream with a trailer is not thrown off by the marks the bare one left.
    MatchStream::Options full;
    full.version = 124;
    full.stateByte = 0x03;
    MatchStream::Writer fullWriter(full);
    EXPECT_EQ(LoadBinary(fullWriter.Write()), S_OK);
    HuxPtr<HuxScript::Datum> saved = MatchSpec::SaveToDatum();
    for (const auto& [path, value] : fullWriter.Expected())
        EXPECT_EQ(ValueAt(saved, path), value) << path;
}

TEST_F(MatchSpecTest, ACountTheWriterCannotKeepIsRefusedOnTheWay)
{
    MatchSpecTesting::BuildDefaults();
    // Set on the record itself, to get a count that the save has to reject halfway through.
    g_Ms.m_Match.Mines.Count = 17; // only a corrupt record holds this
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream, 0);
    EXPECT_EQ(MatchSpec::SaveBinary(writer), E_FAIL);
    g_Ms.m_Match.Mines.Count = 0;
    // A save that fails inside a list must still leave each level it entered; otherwise this
    // second save would start at the wrong depth.
    EXPECT_EQ(LoadBinary(SaveBinary()), S_OK) << "the failed write left the nesting as it was";
}
} // namespace

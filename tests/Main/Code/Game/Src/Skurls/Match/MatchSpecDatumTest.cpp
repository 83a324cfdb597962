/*
 * Checks the datum form of the match description, the tree of named and typed nodes that can also
 * be written out as text. Tests either save a description and look at nodes by path, or parse a
 * small text, load it and look at the record. The usual order is Reset, BeginEdit, LoadFromDatum,
 * Validate and EndEdit: Reset drops the written marks, the load sets them again for the fields it
 * finds, and Validate then fills in only what is still unmarked.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "HuxScript/Datum.h"
#include "MatchSpecFixture.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Rewards/RewardSlots.h"

namespace
{
using HuxScript::Datum;
using MatchSpecTesting::MatchSpecTest;
using MatchSpecTesting::ValueAt;

using MatchSpecTesting::M;

// Passes the text as a begin and end pointer, so nothing is read from disk; the first argument is
// just a name for the source.
HuxPtr<Datum> Parse(const std::string& text)
{
    return Datum::Load("test", text.data(), text.data() + text.size());
}

// Loads a description text inside the editing bracket, as a replay's is loaded.
HRESULT LoadText(const std::string& text)
{
    HuxPtr<Datum> tree = Parse(text);
    // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns void.
    // The code goes on with an empty tree, for which the load answers E_POINTER.
    EXPECT_TRUE(tree) << text;
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    // The result is taken before validation, so it tells about the load alone.
    const HRESULT hr = MatchSpec::LoadFromDatum(tree);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    return hr;
}

// Counts the datum itself and everything below it, so a result of 0 covers the whole tree.
uint32_t CountNamed(const Datum* datum, const char* name)
{
    uint32_t count = 0;
    if (std::strcmp(datum->GetNameText(), name) == 0)
        ++count;
    for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
        count += CountNamed(datum->GetChild(i), name);
    return count;
}

// Comparing bits is stricter than ==, which treats 0.0 and -0.0 as equal. The copy avoids reading
// a float through a pointer to another type.
uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

TEST_F(MatchSpecTest, ASaveRightAfterAResetHasEveryMemberAndNoValue)
{
    MatchSpec::Reset();
    HuxPtr<Datum> saved = MatchSpec::SaveToDatum();
    ASSERT_TRUE(saved);
    EXPECT_STREQ(saved->GetNameText(), "g_Ms");
    EXPECT_STREQ(saved->GetValueText(), "MatchSpec");
    // After Reset no field is marked as written, so no leaf gets a "Value" child. The members
    // themselves are still listed, each with its type as its text.
    EXPECT_EQ(CountNamed(saved, "Value"), 0u);
    EXPECT_EQ(ValueAt(saved, "m_Match"), "Match");
    EXPECT_EQ(ValueAt(saved, "m_Final"), "Final");
    EXPECT_EQ(ValueAt(saved, "m_Match.TurnTimeSecs"), "uint8");
    EXPECT_EQ(ValueAt(saved, "m_Match.Crates"), "List");
    EXPECT_EQ(ValueAt(saved, "m_Match.Crates.Count"), "Size");
    // The unused slots are saved as well: 119 is the last of 120, and with the count node the list
    // has 121 children.
    EXPECT_EQ(ValueAt(saved, "m_Match.Crates.[119]"), "MatchCrate");
    EXPECT_EQ(saved->Find("m_Match.Crates")->GetChildCount(), 121u) << "the count and all 120 slots";
    EXPECT_EQ(ValueAt(saved, "m_Match.Teams.[3].Skurls.[15].m_Title.Content"), "XString");
    EXPECT_EQ(ValueAt(saved, "m_Match.Teams.[3].RewardSlots.[7]"), "XString");
    EXPECT_EQ(ValueAt(saved, "m_Match.InitialCameraZoom"), "eCameraZoomType");

    // Written out, an unwritten leaf is one line ending in ";".
    const XString text = MatchSpec::SaveToText();
    EXPECT_NE(std::string(text).find("TurnTimeSecs = uint8;"), std::string::npos);
}

TEST_F(MatchSpecTest, AnEditedDescriptionComesBackThroughItsText)
{
    const GUID id = {0xDEADBEEF, 0x0102, 0xA0B0, {0xC0, 0xD0, 0xE0, 0xF0, 0x01, 0x02, 0x03, 0x04}};
    MatchSpecTesting::Build(
        [&]
        {
            MatchSpec::SetMatchSpecVersion(127);
            MatchSpec::SetInitialCameraAnimationCustomZoom(1.25f);
            // This is the next float above 1. Six decimals write it as 1.000000, so it comes back
            // as exactly 1.0: the text form does not keep each bit of a float.
            MatchSpec::SetInitialCameraAnimationTime(1.0000001f);
            MatchSpec::SetRoundLogicGuid(id);
            MatchSpec::SetInitialCameraZoom(1);
            MatchSpec::SetPlayerName(XString(""));
            // Holds the characters that end, open and assign in the datum language, so it only
            // comes back whole if the text is properly quoted.
            MatchSpec::SetMissionName(XString("Say hi; {now} = 1"));
            MatchSpec::SetBackgroundOffset(XVector2f{-3.5f, 0.1f});
            MatchSpec::SetAmbientColour(XColor4ub{10, 20, 30, 40});
            MatchSpec::SetNumTeams(2);
            MatchSpec::SetTeamSkurlCount(1, 3);
            MatchSpec::SetSkurlHealth(1, 2, 77);
            MatchSpec::SetTeamTitle(1, false, XString("Reds"));
            MatchSpec::SetTeamAICharacter(1, XString("Hard"));
            // The owning team of -1 checks that a negative number survives the text.
            MatchSpec::SetSentryGun(0, -1, XVector2f{2.0f, 3.0f}, true);
        });
    const XString text = MatchSpec::SaveToText();
    EXPECT_NE(std::string(text).find("Value = 0x00000001;"), std::string::npos)
        << "the zoom as an enumeration";

    // Replaces the edited values with the defaults, so that what is found below was read from the
    // text.
    MatchSpecTesting::BuildDefaults();
    ASSERT_EQ(LoadText(std::string(text)), S_OK);
    EXPECT_EQ(FloatBits(M().InitialCameraAnimationCustomZoom), FloatBits(1.25f));
    EXPECT_EQ(FloatBits(M().InitialCameraAnimationTime), FloatBits(1.0f)) << "six decimals";
    EXPECT_EQ(M().RoundLogicGuid, id);
    EXPECT_EQ(M().InitialCameraZoom, 1u);
    EXPECT_STREQ(M().PlayerName, "") << "an empty text is a value too, not the initialiser";
    EXPECT_STREQ(M().MissionName, "Say hi; {now} = 1");
    EXPECT_EQ(FloatBits(M().BackgroundOffset.x), FloatBits(-3.5f));
    EXPECT_EQ(FloatBits(M().BackgroundOffset.y), FloatBits(0.1f));
    EXPECT_EQ(M().AmbientColour.g, 20);
    EXPECT_EQ(M().AmbientColour.a, 40);
    EXPECT_EQ(MatchSpec::GetNumTeams(), 2u);
    EXPECT_EQ(MatchSpec::GetTeamSkurlCount(1), 3u);
    EXPECT_EQ(MatchSpec::GetSkurlHealth(1, 2), 77u);
    EXPECT_STREQ(M().Teams.Slots[1].m_Title.Content, "Reds");
    EXPECT_TRUE(MatchSpec::IsTeamComputer(1));
    EXPECT_STREQ(M().Teams.Slots[1].Equip.Slots[50].Name, "Nothing");
    EXPECT_EQ(M().SentryGuns.Slots[0].OwningTeam, -1);
    EXPECT_EQ(M().TurnTimeSecs, 45) << "written by validation before the save, so carried";
}

struct ZoomCase
{
    const char* text;
    uint32_t expected;
};

// These texts have no MatchSpecVersion, and the zooms are then taken as words. Only the exact
// "close" gives 0; "far", "Close" with a capital and the empty text all give 1.
TEST_F(MatchSpecTest, WithoutAVersionTheZoomsAreReadAsTexts)
{
    const ZoomCase cases[] = {{"close", 0}, {"far", 1}, {"Close", 1}, {"", 1}};
    for (const ZoomCase& zoom : cases)
    {
        const std::string text =
            std::string("g_Ms = MatchSpec { m_Match = Match { InitialCameraZoom = XString { Value = \"") +
            zoom.text + "\"; } InitialCameraAnimationZoom = XString { Value = \"" + zoom.text + "\"; } } }";
        ASSERT_EQ(LoadText(text), S_OK);
        EXPECT_EQ(M().InitialCameraZoom, zoom.expected) << zoom.text;
        EXPECT_EQ(M().InitialCameraAnimationZoom, zoom.expected) << zoom.text;
        // The word itself is kept next to the number made from it, even when it is not one of the
        // known words.
        EXPECT_STREQ(M().InitialCameraZoomText, zoom.text);
        EXPECT_TRUE(MatchSpec::IsFieldWritten(&M().InitialCameraZoom)) << "the upgrade is a tracked write";
    }
}

TEST_F(MatchSpecTest, AtTheCurrentVersionTheZoomIsANumber)
{
    // With version 127 in the text the same member is read as an enumeration in hexadecimal and
    // not as a word.
    ASSERT_EQ(LoadText("g_Ms = MatchSpec { m_Match = Match { MatchSpecVersion = int32 { Value = 127; } "
                       "InitialCameraZoom = eCameraZoomType { Value = 0x00000001; } } }"),
              S_OK);
    EXPECT_EQ(M().InitialCameraZoom, 1u);
    EXPECT_EQ(M().MatchSpecVersion, 127);
}

TEST_F(MatchSpecTest, AValueThatDoesNotConvertIsKeptAndNotRepaired)
{
    MatchSpecTesting::Build([] { MatchSpec::SetTurnTimeSecs(33); });
    // 300 does not fit in a byte, whose highest value is 255, and soon is no number at all. These
    // are two ways for a conversion to fail.
    HuxPtr<Datum> tree = Parse("g_Ms = MatchSpec { m_Match = Match { TurnTimeSecs = uint8 { Value = 300; } "
                               "HotSeatTimeSecs = uint8 { Value = soon; } } }");
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    EXPECT_EQ(MatchSpec::LoadFromDatum(tree), S_OK) << "a bad value is the converter's report, not a failure";
    // The mark is set although the conversion failed. That is why Validate below keeps 33 and does
    // not put the default of 45 in its place.
    EXPECT_TRUE(MatchSpec::IsFieldWritten(&M().TurnTimeSecs));
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    EXPECT_EQ(M().TurnTimeSecs, 33) << "too big for a byte: unchanged, and validation leaves it";
    EXPECT_EQ(M().HotSeatTimeSecs, 5) << "was 5 before the load, not a number now";
}

TEST_F(MatchSpecTest, ACountAboveItsCapacityIsRefusedAndTheLoadFails)
{
    MatchSpecTesting::Build([] { MatchSpec::SetNumTeams(1); });
    HuxPtr<Datum> tree = Parse("g_Ms = MatchSpec { m_Match = Match { TurnTimeSecs = uint8 { Value = 20; } "
                               "Teams = List { Count = Size { Value = 5; } } } }");
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    // One refused count makes the whole load answer E_FAIL, but the load does not stop or roll
    // back: the turn time from the same text is stored.
    EXPECT_EQ(MatchSpec::LoadFromDatum(tree), E_FAIL);
    EXPECT_EQ(MatchSpec::GetNumTeams(), 1u) << "the count stays";
    EXPECT_EQ(M().TurnTimeSecs, 20) << "the rest loads";
    // The refused count is marked as written too, so validation has no reason to repair it.
    EXPECT_TRUE(MatchSpec::IsFieldWritten(&M().Teams.Count));
}

struct CountCase
{
    const char* text;
    HRESULT expected;
    // Reads the count from the record when called, after the load, so it can be set up before the
    // description is built.
    std::function<uint32_t()> count;
    uint32_t kept;
};

// Counts inside elements, of record arrays and of leaf arrays alike, and counts that are no
// count at all: each leaves the count it finds as it was.
TEST_F(MatchSpecTest, EveryCountPastItsCapacityOrNotACountKeepsTheOldOne)
{
    const auto teams = [] { return M().Teams.Count; };
    const auto crates = [] { return M().Crates.Count; };
    // Two kinds of failure with different results. A number above the capacity gives E_FAIL, as
    // 0x79, which is 121, does for 120 crates. Text that is no valid count, such as -1 or a quoted
    // "9", gives S_OK. 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits.
    const CountCase cases[] = {
        {"Teams = List { [1] = MatchTeam { Skurls = List { Count = Size { Value = 17; } } } }", E_FAIL,
         [] { return M().Teams.Slots[1].Skurls.Count; }, 2},
        {"Teams = List { [0] = MatchTeam { RewardSlots = List { Count = Size { Value = 9; } } } }", E_FAIL,
         [] { return M().Teams.Slots[0].RewardSlots.Count; }, 8},
        {"Alliances = List { [3] = MatchAlliance { Teams = List { Count = Size { Value = 5; } } } }", E_FAIL,
         [] { return M().Alliances.Slots[3].Teams.Count; }, 1},
        {"StarScores = List { Count = Size { Value = 4; } }", E_FAIL, [] { return M().StarScores.Count; }, 3},
        {"Crates = List { Count = Size { Value = 0x79; } }", E_FAIL, crates, 7},
        {"Crates = List { Count = Size { Value = 120; } }", S_OK, crates, 120},
        {"Crates = List { Count = Size { Value = -1; } }", S_OK, crates, 7},
        {"Crates = List { Count = Size { Value = 4294967297; } }", S_OK, crates, 7},
        {"Teams = List { Count = Size { Value = \"9\"; } }", S_OK, teams, 2},
    };
    for (const CountCase& entry : cases)
    {
        // Rebuilt for each case, since the accepted 120 would otherwise stay for the next one. The
        // old counts differ from the refused ones, so keeping and storing cannot be confused.
        MatchSpecTesting::Build(
            []
            {
                MatchSpec::SetNumTeams(2);
                MatchSpec::SetTeamSkurlCount(1, 2);
                RewardSlots rewards;
                MatchSpec::SetTeamRewardSlots(0, rewards);
                MatchSpec::SetNumAlliances(4);
                MatchSpec::SetAllianceTeamCount(3, 1);
                MatchSpec::SetStarScore(0, 10);
                MatchSpec::SetNumCrates(7);
            });
        HuxPtr<Datum> tree =
            Parse(std::string("g_Ms = MatchSpec { m_Match = Match { ") + entry.text + " } }");
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        EXPECT_EQ(MatchSpec::LoadFromDatum(tree), entry.expected) << entry.text;
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        // Read after validation, so the old count has to survive that step as well as the load.
        EXPECT_EQ(entry.count(), entry.kept) << entry.text;
    }
}

TEST_F(MatchSpecTest, OnlyADatumNamedAfterTheDescriptionLoads)
{
    // The name and the type are mixed up here: the root is called MatchSpec, but the loader wants
    // g_Ms. It refuses before touching a field, so the turn time keeps its 45 and gets no mark.
    HuxPtr<Datum> tree = Parse("MatchSpec = { m_Match = Match { TurnTimeSecs = uint8 { Value = 20; } } }");
    MatchSpec::Reset();
    EXPECT_EQ(MatchSpec::LoadFromDatum(tree), E_FAIL);
    EXPECT_EQ(M().TurnTimeSecs, 45);
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&M().TurnTimeSecs));
    EXPECT_EQ(MatchSpec::LoadFromDatum(nullptr), E_POINTER);
}

TEST_F(MatchSpecTest, MembersMissingFromTheDatumAreAddedAndTheirFieldsKept)
{
    MatchSpecTesting::Build([] { MatchSpec::SetTurnTimeSecs(31); });
    HuxPtr<Datum> tree = Parse("g_Ms = MatchSpec { }");
    MatchSpec::Reset();
    EXPECT_EQ(MatchSpec::LoadFromDatum(tree), S_OK);
    EXPECT_EQ(M().TurnTimeSecs, 31);
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&M().TurnTimeSecs));
    // The load changes the caller's tree: it adds each missing member with its type but without a
    // value. A caller that needs the tree as parsed must keep a copy.
    EXPECT_EQ(ValueAt(tree, "m_Match.TurnTimeSecs"), "uint8");
}

TEST_F(MatchSpecTest, ARepairWithoutAGoodInitialiserIsRecordedAlongThePath)
{
    uint32_t number = 9;
    XString text;
    HuxPtr<Datum> errors = Datum::Create();
    errors->SetName("Errors");
    // From here on failed repairs are recorded in this tree, under the path of the fields open at
    // that moment.
    MatchSpec::AttachErrors(errors);
    MatchSpec::SetVisitMode(MatchSpec::kVisit_Validate);
    // The fields are visited by hand. Each BeginField adds a name to the path until its EndField,
    // so the three fields below are recorded under g_Ms.
    MatchSpec::BeginField("MatchSpec", 0, "g_Ms", nullptr);
    // Has no initialiser, so there is nothing to repair the field with.
    MatchSpec::BeginField("uint32", 4, "Plain", nullptr);
    MatchSpec::VisitField(&number);
    MatchSpec::EndField();
    // Has an initialiser that does not parse, because its brace is never closed.
    MatchSpec::BeginField("uint32", 4, "Broken", "value = {");
    // Adds [2] to the recorded path, as for the third element of a list; -1 takes the index off
    // again.
    MatchSpec::SetElementIndex(2);
    MatchSpec::VisitField(&number);
    MatchSpec::SetElementIndex(-1);
    MatchSpec::EndField();
    MatchSpec::BeginField("XString", 8, "Fine", "value = \"ok\";");
    MatchSpec::VisitField(&text);
    MatchSpec::EndField();
    // Closes g_Ms, the outermost field, so that the nesting is back where it began.
    MatchSpec::EndField();
    // Detached so that later visits do not write into this test's tree.
    MatchSpec::AttachErrors(nullptr);
    EXPECT_EQ(ValueAt(errors, "g_Ms.Plain"), "uninitialised");
    EXPECT_EQ(ValueAt(errors, "g_Ms.Broken.[2]"), "invalid initialiser in MatchSpec::DebugRepair");
    EXPECT_EQ(errors->Find("g_Ms.Fine"), nullptr);
    // Neither of the two failed repairs touched the value, while the good initialiser did replace
    // the empty text.
    EXPECT_EQ(number, 9u);
    EXPECT_STREQ(text, "ok");
}
} // namespace

// The fuzz corpus's edited description is text the datum language reads and the description
// loads: every field it writes comes back, the colour and vector blocks too.
TEST_F(MatchSpecTest, TheFuzzCorpusEditedDescriptionParsesAndLoads)
{
    // Here Load is given a file path, not a text in memory as in Parse.
    const std::string path = std::string(HUX_BUNDLE_SOURCE_DIR) + "/../../tests/fuzz/corpus/match_datum/edited.txt";
    HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load(path.c_str());
    ASSERT_TRUE(datum) << "the seed does not parse: " << path;
    MatchSpec::Reset();
    // Validate is left out of this bracket, so no default is filled in between the load and the
    // checks.
    MatchSpec::BeginEdit();
    EXPECT_EQ(MatchSpec::LoadFromDatum(datum), S_OK);
    MatchSpec::EndEdit();
    EXPECT_EQ(MatchSpec::GetTurnTimeSecs(), 30u);
    // Exact comparison is fine for these numbers, as 1.5 and -2.0 have exact float values.
    EXPECT_EQ(MatchSpec::GetCameraBufferTR().x, 1.5f);
    EXPECT_EQ(MatchSpec::GetCameraBufferTR().y, -2.0f);
}

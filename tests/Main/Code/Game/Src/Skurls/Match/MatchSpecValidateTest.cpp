/*
 * Checks how the match description tracks its fields and what reset and validation do with that
 * tracking. Each tracked leaf has a state, looked up by the field's address, that says whether it
 * was written and carries further marks. Reset clears the written mark and leaves the value;
 * Validate then gives unwritten fields their initialiser, except those marked re-entered or
 * obsolete. Most tests begin from the validated defaults made by the fixture and work on the
 * shared g_Ms, so marks set by hand have to be put back. The last test builds a record of its own
 * and skips validation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HuxScript/Datum.h"
#include "MatchSpecFixture.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"

namespace
{
using MatchSpecTesting::MatchSpecTest;
using MatchSpecTesting::Text;

using MatchSpecTesting::M;

// One field and the text it must have after validation. The read is deferred so that it sees the
// record as validation left it.
struct Default
{
    // A label for the failure message. Nothing resolves it, so it has to be kept in step with the
    // lambda by hand.
    const char* path;
    std::function<std::string()> read;
    // Compared with a std::string, so the characters are compared and not the pointers. The format
    // is that of Text, quotes included.
    const char* expected;
};

// Slots of the records: a title's two, a creature's fourteen more, a weapon's three.
constexpr uint32_t kTitleSlots = 2;
// 2 + 14 = 16 slots for one creature.
constexpr uint32_t kSkurlSlots = kTitleSlots + 14;
// The leading 1 in a bracketed group is the array's own count. The sum is 2 + 9 + 257 + 235 + 7 +
// 9 + 1 = 520 slots for one team.
constexpr uint32_t kTeamSlots = kTitleSlots + 9 + (1 + 16 * kSkurlSlots) + (1 + 78 * 3) + 7 + (1 + 8) + 1;
// One title, then a count and four team entries: 6 slots.
constexpr uint32_t kAllianceSlots = 1 + (1 + 4);
// 94 plain leaves of Match (the two text camera zooms among them), then the eleven arrays.
constexpr uint32_t kMatchSlots = 94 + (1 + 3 * 1) + (1 + 4 * kTeamSlots) + (1 + 4 * kAllianceSlots) +
                                 (1 + 6 * 6) + (1 + 16 * 4) + (1 + 16 * 3) + (1 + 120 * 15) + (1 + 8 * 3) +
                                 (1 + 8 * 4) + (1 + 51 * 2) + (1 + 78 * 3);

// The groups add up as 94 + 4 + 2081 + 25 + 37 + 65 + 49 + 1801 + 25 + 33 + 103 + 235 = 4552.
// Adding a field to a record changes the formula by its array's capacity: one more leaf in a crate
// adds 120.
TEST_F(MatchSpecTest, EverySlotOfEveryArrayIsTrackedInUseOrNot)
{
    EXPECT_EQ(kMatchSlots, 4552u);
    // The team count is 0 at this point, so a tracker that followed the counts would report far
    // fewer.
    EXPECT_EQ(MatchSpec::GetTrackedFieldCount(), kMatchSlots);
}

// The bracket is spelled out here, not taken from the fixture, so that the state can be read
// between the steps and the result of Validate kept.
TEST_F(MatchSpecTest, ValidationAfterAResetGivesEveryInitialiserInAndBeyondTheCounts)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Reset);
    MatchSpec::BeginEdit();
    // Validation reports through a datum whose children are the errors; with nothing wrong the
    // root comes back without children.
    HuxPtr<HuxScript::Datum> errors = MatchSpec::Validate();
    MatchSpec::EndEdit();
    // Stops the test on a null result, which the next lines would dereference.
    ASSERT_TRUE(errors);
    EXPECT_STREQ(errors->GetNameText(), "Errors");
    EXPECT_EQ(errors->GetChildCount(), 0u);
    EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Complete);

    // Many rows read the last slot of an array, such as Teams[3].Skurls[15] or Crates[119], while
    // Teams.Count is 0. Validation must therefore run over the full capacity and not stop at the
    // count.
    const Default defaults[] = {
        {"NumRounds", [] { return Text(M().NumRounds); }, "1"},
        {"RoundsToWin", [] { return Text(M().RoundsToWin); }, "1"},
        {"PlayerName", [] { return Text(M().PlayerName); }, "\"Script Editor\""},
        {"AmbientColour", [] { return Text(M().AmbientColour); }, "5,5,5,255"},
        {"MatchLogicGuid", [] { return Text(M().MatchLogicGuid); }, "4644A97A-B7C4-4673-AE1859724A61F382"},
        {"MatchEnderGuid", [] { return Text(M().MatchEnderGuid); }, "5E4591C7-E112-4991-8BF804D01E3DBCFA"},
        {"RoundLogicGuid", [] { return Text(M().RoundLogicGuid); }, "5999F1E0-8061-4949-9A462A45DAAF453D"},
        {"RoundEnderGuid", [] { return Text(M().RoundEnderGuid); }, "230F8D83-7DFF-42C6-BDCDADCDF4E89009"},
        {"TurnEnderGuid", [] { return Text(M().TurnEnderGuid); }, "6F983133-7A70-4EDD-8F2A552DB254EA19"},
        {"SkurlPlacerGuid", [] { return Text(M().SkurlPlacerGuid); }, "20591F87-2543-4B87-95FD35FE481436F1"},
        {"BackgroundIndex", [] { return Text(M().BackgroundIndex); }, "1"},
        {"InitialCameraAnimationCustomZoom", [] { return Text(M().InitialCameraAnimationCustomZoom); }, "50"},
        {"CameraBufferTR", [] { return Text(M().CameraBufferTR); }, "20,20"},
        {"BackgroundScale", [] { return Text(M().BackgroundScale); }, "1,1"},
        {"RoundTimeMins", [] { return Text(M().RoundTimeMins); }, "20"},
        {"TurnTimeSecs", [] { return Text(M().TurnTimeSecs); }, "45"},
        {"HotSeatTimeSecs", [] { return Text(M().HotSeatTimeSecs); }, "5"},
        {"DefaultRetreatTimeSecs", [] { return Text(M().DefaultRetreatTimeSecs); }, "5"},
        {"RopeRetreatTimeSecs", [] { return Text(M().RopeRetreatTimeSecs); }, "5"},
        {"WaterRiseSetting", [] { return Text(M().WaterRiseSetting); }, "2"},
        {"CrateVehicleChance", [] { return Text(M().CrateVehicleChance); }, "25"},
        {"CrateHealthValue", [] { return Text(M().CrateHealthValue); }, "25"},
        {"JetPackFuel", [] { return Text(M().JetPackFuel); }, "100"},
        {"WorldSize", [] { return Text(M().WorldSize); }, "2"},
        {"IsRoundTimerVisible", [] { return Text(M().IsRoundTimerVisible); }, "true"},
        {"AllowReplays", [] { return Text(M().AllowReplays); }, "true"},
        {"Teams.Count", [] { return Text(M().Teams.Count); }, "0"},
        {"Teams[3].Skurls[15].Health", [] { return Text(M().Teams.Slots[3].Skurls.Slots[15].Health); },
         "100"},
        {"Teams[3].Skurls[15].HasTurn", [] { return Text(M().Teams.Slots[3].Skurls.Slots[15].HasTurn); },
         "true"},
        {"Teams[3].Skurls[15].CanWalk", [] { return Text(M().Teams.Slots[3].Skurls.Slots[15].CanWalk); },
         "true"},
        {"Teams[2].Skurls[0].DropsGravestone",
         [] { return Text(M().Teams.Slots[2].Skurls.Slots[0].DropsGravestone); }, "true"},
        {"Teams[3].Skurls[15].UGCRestrictedName",
         [] { return Text(M().Teams.Slots[3].Skurls.Slots[15].UGCRestrictedName); }, "\"UGC_SKURL\""},
        {"Teams[1].m_Title.Content", [] { return Text(M().Teams.Slots[1].m_Title.Content); },
         "\"blankkkkk\""},
        {"Teams[3].Equip[77].Name", [] { return Text(M().Teams.Slots[3].Equip.Slots[77].Name); },
         "\"blankkkkk equipname\""},
        {"Teams[0].RewardSlots[7]", [] { return Text(M().Teams.Slots[0].RewardSlots.Slots[7]); }, "\"\""},
        {"Teams[0].UGCRestrictedName", [] { return Text(M().Teams.Slots[0].UGCRestrictedName); },
         "\"UGC_TEAM\""},
        {"Alliances[3].TitleLabel", [] { return Text(M().Alliances.Slots[3].TitleLabel); },
         "\"blankkkkk alliance name\""},
        {"Crates[119].Alliance", [] { return Text(M().Crates.Slots[119].Alliance); }, "-1"},
        {"Crates[119].TypeIndex", [] { return Text(M().Crates.Slots[119].TypeIndex); }, "1"},
        {"SentryGuns[7].OwningTeam", [] { return Text(M().SentryGuns.Slots[7].OwningTeam); }, "-1"},
        {"Electromagnets[7].Attract", [] { return Text(M().Electromagnets.Slots[7].Attract); }, "true"},
        {"Mines[15].PlaceOnGround", [] { return Text(M().Mines.Slots[15].PlaceOnGround); }, "true"},
        {"CraftedSlots[77].Name", [] { return Text(M().CraftedSlots.Slots[77].Name); }, "\"Nothing\""},
        {"Equip[50].CrateSpawn", [] { return Text(M().Equip.Slots[50].CrateSpawn); }, "true"},
    };
    for (const Default& entry : defaults)
        EXPECT_EQ(entry.read(), entry.expected) << entry.path;
}

// Ties the default GUIDs to the class id constants, so a change to one side alone fails here.
TEST_F(MatchSpecTest, TheFiveFlowDefaultsAreThePublishedClassIds)
{
    EXPECT_EQ(M().MatchLogicGuid, CLSID_BaseMatchLogic);
    EXPECT_EQ(M().MatchEnderGuid, CLSID_BaseMatchEnder);
    EXPECT_EQ(M().RoundLogicGuid, CLSID_BaseRoundLogic);
    EXPECT_EQ(M().RoundEnderGuid, CLSID_BaseRoundEnder);
    EXPECT_EQ(M().TurnEnderGuid, CLSID_BaseTurnEnder);
    // The placer's default must differ from each of the five ids.
    for (const CLSID* id : {&CLSID_BaseMatchLogic, &CLSID_BaseMatchEnder, &CLSID_BaseRoundLogic,
                            &CLSID_BaseRoundEnder, &CLSID_BaseTurnEnder})
        EXPECT_NE(M().SkurlPlacerGuid, *id) << "the placer's default names no class";
}

TEST_F(MatchSpecTest, AfterValidationEveryFieldButTheObsoleteOnesIsWritten)
{
    uint32_t written = 0;
    HuxPtr<HuxScript::Datum> saved = MatchSpec::SaveToDatum();
    // The fields have different types, so each address is cast to const void* to give the list a
    // single element type. The sample mixes a plain count with last slots beyond the counts.
    for (const void* field : {static_cast<const void*>(&M().TurnTimeSecs),
                              static_cast<const void*>(&M().Crates.Slots[119].Alliance),
                              static_cast<const void*>(&M().Teams.Slots[3].RewardSlots.Slots[7]),
                              static_cast<const void*>(&M().Teams.Count)})
        written += MatchSpec::IsFieldWritten(field) ? 1 : 0;
    EXPECT_EQ(written, 4u);
    // Validation passes over obsolete fields, so this one stays unwritten even after a full build.
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&M().InitialCameraZoomText));
    // Masked because the state holds other bits beside this one.
    EXPECT_EQ(MatchSpec::GetFieldState(&M().InitialCameraZoomText) & MatchSpec::kField_Obsolete,
              MatchSpec::kField_Obsolete);
    // The saved form carries a value on every leaf, the empty texts included.
    EXPECT_EQ(MatchSpecTesting::ValueAt(saved, "m_Match.Teams.[3].RewardSlots.[7].Value"), "");
    // ValueAt also returns an empty string for a datum with no value text, so the datum's presence
    // is checked on its own.
    EXPECT_NE(saved->Find("m_Match.Teams.[3].RewardSlots.[7].Value"), nullptr);
    // Crate 119 lies beyond the count and is still saved with its validated value.
    EXPECT_EQ(MatchSpecTesting::ValueAt(saved, "m_Match.Crates.[119].Alliance.Value"), "-1");
    EXPECT_EQ(MatchSpecTesting::ValueAt(saved, "m_Match.SentryGuns.[7].OwningTeam.Value"), "-1");
}

// TurnTimeSecs goes from 30 written, to 30 unwritten after the reset, to 45 after validation.
TEST_F(MatchSpecTest, ResetChangesNoValueAndLeavesNothingWritten)
{
    MatchSpecTesting::Build([] { MatchSpec::SetTurnTimeSecs(30); });
    MatchSpec::Reset();
    EXPECT_EQ(M().TurnTimeSecs, 30) << "the reset changes no value";
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&M().TurnTimeSecs));
    // Compared without a mask: for an ordinary field, the class bit is all that a reset leaves.
    EXPECT_EQ(MatchSpec::GetFieldState(&M().TurnTimeSecs), MatchSpec::kField_ClassMatch);
    EXPECT_EQ(MatchSpec::GetFieldState(&M().Crates.Slots[5].ID), MatchSpec::kField_ClassMatch);
    MatchSpec::Validate();
    EXPECT_EQ(M().TurnTimeSecs, 45) << "unwritten since the reset, so validation gives the default";
}

TEST_F(MatchSpecTest, ResetKeepsTheReEntryAbsentAndObsoleteBits)
{
    const void* marked[] = {&M().WorldSeed, &M().WorldSize, &M().InitialCameraZoomText};
    // Taken before the marks are changed, so that they can be restored further down.
    uint8_t before[3] = {};
    for (int i = 0; i < 3; ++i)
        before[i] = MatchSpec::GetFieldState(marked[i]);
    // The reset must drop the written bit and keep the re-entered one.
    MatchSpec::MarkField(&M().WorldSeed, MatchSpec::kField_ReEntered | MatchSpec::kField_Written);
    // The absent bit must stay, while the class goes from ClassFinal back to ClassMatch.
    MatchSpec::MarkField(&M().WorldSize, MatchSpec::kField_Absent | MatchSpec::kField_ClassFinal);
    // Clears the obsolete bit, so that finding it after the reset proves the reset sets it.
    MatchSpec::MarkField(&M().InitialCameraZoomText, 0);
    MatchSpec::Reset();
    EXPECT_EQ(MatchSpec::GetFieldState(&M().WorldSeed),
              MatchSpec::kField_ReEntered | MatchSpec::kField_ClassMatch);
    EXPECT_EQ(MatchSpec::GetFieldState(&M().WorldSize),
              MatchSpec::kField_Absent | MatchSpec::kField_ClassMatch);
    EXPECT_EQ(MatchSpec::GetFieldState(&M().InitialCameraZoomText),
              MatchSpec::kField_Obsolete | MatchSpec::kField_ClassMatch)
        << "the text zooms are marked obsolete again";
    EXPECT_EQ(MatchSpec::GetFieldState(&M().InitialCameraAnimationZoomText),
              MatchSpec::kField_Obsolete | MatchSpec::kField_ClassMatch);
    // Reset works as a pass over the fields, and the mode of that pass stays readable afterwards.
    EXPECT_EQ(MatchSpec::GetVisitMode(), MatchSpec::kVisit_ClearWritten) << "the last pass's mode";
    // Validation repairs neither the re-entered nor the obsolete field.
    MatchSpec::Validate();
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&M().WorldSeed));
    // Absent alone does not hold validation back: this field gets its default and is marked
    // written.
    EXPECT_TRUE(MatchSpec::IsFieldWritten(&M().WorldSize));
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&M().InitialCameraZoomText));

    // The marks were set by hand, outside any read, and a reset keeps them: they go back as they
    // were, or the next description read in the process skips the trailer's state for a field
    // still marked absent and takes each later state for the field before it.
    constexpr uint8_t kMarks = MatchSpec::kField_Written | MatchSpec::kField_ReEntered |
                               MatchSpec::kField_Absent | MatchSpec::kField_Obsolete;
    // Restores the four mark bits and leaves out the class bits, which the comparison below masks
    // off too.
    for (int i = 0; i < 3; ++i)
        MatchSpec::MarkField(marked[i], static_cast<uint8_t>(before[i] & kMarks));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(MatchSpec::GetFieldState(marked[i]) & kMarks, before[i] & kMarks) << i;
    MatchSpecTesting::BuildDefaults();
    // Clears the marks that BuildDefaults left. With no Validate before the save, the turn time is
    // the one field written after this.
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetTurnTimeSecs(10);
    const std::string text = std::string(MatchSpec::SaveToText());
    const std::string bytes = MatchSpecTesting::SaveBinary();
    // Puts the turn time back to 45 and marks the ordinary fields as written, so the load has to
    // bring back both the value 10 and the unwritten states.
    MatchSpecTesting::BuildDefaults();
    // Stops here if the load fails, since the text comparison would then say nothing about the
    // round trip.
    ASSERT_EQ(MatchSpecTesting::LoadBinary(bytes), S_OK);
    EXPECT_EQ(std::string(MatchSpec::SaveToText()), text) << "one field written comes back alone";
}

TEST_F(MatchSpecTest, AnUntrackedAddressReadsAsStateZero)
{
    // A local variable, so its address lies outside the tracked record.
    int elsewhere = 0;
    EXPECT_EQ(MatchSpec::GetFieldState(&elsewhere), 0u);
    EXPECT_FALSE(MatchSpec::IsFieldWritten(&elsewhere));
    // A write to an unknown address must be ignored, not added as a new entry; the count below has
    // to stay the same.
    MatchSpec::OnFieldWrite(&elsewhere);
    EXPECT_EQ(MatchSpec::GetTrackedFieldCount(), 4552u) << "a write elsewhere enters nothing";
}

// Uses TEST and not the fixture, because it looks at a fresh object and not at g_Ms.
TEST(MatchSpecConstruction, ARecordStartsAsZerosAndEmptyTexts)
{
    // Allocated on the heap, which keeps a record of thousands of fields off the test's stack.
    MatchSpec* fresh = new MatchSpec;
    // Construction applies no initialiser: the turn time is 0 here and becomes 45 through
    // validation, just as a creature's health goes from 0 to 100.
    EXPECT_EQ(fresh->m_Match.TurnTimeSecs, 0);
    EXPECT_EQ(fresh->m_Match.Teams.Slots[3].Skurls.Slots[15].Health, 0u);
    EXPECT_TRUE(fresh->m_Match.PlayerName.IsEmpty());
    EXPECT_TRUE(fresh->m_Match.Crates.Slots[119].ID == 0);
    // The checks above are EXPECTs, which don't leave the function on failure, so this line is
    // still reached and frees the object.
    delete fresh;
}
} // namespace

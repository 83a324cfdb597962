// Probes of the criteria service and the save data at their edges: a set the save service
// never prepared, a record asked for more cells than an event may carry, MainData texts that
// were damaged or written by hand, and names the text language would have to quote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CriteriaTestKit.h"
#include "HuxScript/Datum.h"
#include "../Profile/SaveDataTestKit.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/CriteriaEventRecord.h"
#include "Skurls/Rewards/FormatBuffer.h"

using namespace CriteriaTestKit;

namespace
{
HuxPtr<RecordingCriteriaMan> NewService()
{
    return HuxPtr<RecordingCriteriaMan>(new RecordingCriteriaMan);
}

int32_t Add(RecordingCriteriaMan& criteria, uint64_t gamer, uint32_t id)
{
    HuxPtr<HuxScript::Datum> definition = Definition(kQueued);
    return criteria.AddCriterion(Gamer(gamer), "Milestones", "M", id, definition.Get(), -1);
}

// Frames of the service until the pass is done, at most limit; the number taken, or -1.
int FramesUntilPassDone(CriteriaMan& criteria, int limit = 100)
{
    for (int frame = 0; frame < limit; ++frame)
    {
        if (criteria.IsUpdatePassDone())
            return frame;
        criteria.Update(0.0f);
    }
    return -1;
}
} // namespace

TEST(CriteriaProbeTest, ASetNeverPreparedDoesNotHoldUpTheFlushBeforeASave)
{
    // Gamer 1's set was filled and prepared; gamer 2's milestones were added but its save data
    // never loaded, so nothing prepares it and no update ever rotates over it.
    HuxPtr<RecordingCriteriaMan> criteria = NewService();
    ASSERT_EQ(Add(*criteria, 1, 1), 0);
    ASSERT_EQ(Add(*criteria, 2, 1), 0);
    criteria->PrepareGamer(Gamer(1));
    criteria->RestartUpdatePass();
    EXPECT_GE(FramesUntilPassDone(*criteria), 0) << "the save would wait for ever";
    // A prepared set still has to finish its own rotation first.
    criteria->RestartUpdatePass();
    EXPECT_FALSE(criteria->IsUpdatePassDone());
}

TEST(CriteriaProbeTest, ARecordKeepsSevenCellsAndDropsWhatFollows)
{
    // The largest event carries seven cells; a record made before its set was sized keeps
    // room for them, and an eighth is dropped rather than written past the slots.
    for (uint32_t capacity : {0u, 1u, 7u, 9u})
    {
        SCOPED_TRACE(capacity);
        CriteriaEventRecord record(capacity, 0);
        std::vector<int32_t> values = {10, 11, 12, 13, 14, 15, 16, 17, 18};
        CriteriaArgList cells;
        for (const int32_t& v : values)
            cells.emplace_back(&v, kCriteriaArg_Int);
        record.Fill(kCriteriaEvent_SkurlKilled, cells);
        const uint32_t kept = capacity > 7 ? capacity : 7;
        ASSERT_EQ(record.GetArgCount(), kept);
        const CriteriaArgList arguments = record.GetArguments();
        for (uint32_t i = 0; i < kept; ++i)
        {
            ASSERT_NE(arguments[i].AsInt(), nullptr);
            EXPECT_EQ(*arguments[i].AsInt(), int32_t(10 + i));
            EXPECT_NE(arguments[i].m_pValue, &values[i]) << "the record holds its own copy";
        }
        // Refilled with fewer cells, nothing of the last event is left behind.
        const float f = 0.5f;
        record.Fill(kCriteriaEvent_MatchWon, {CriteriaArg(&f, kCriteriaArg_Float)});
        ASSERT_EQ(record.GetArgCount(), 1u);
        EXPECT_EQ(*record.GetArguments()[0].AsFloat(), 0.5f);
        record.Clear();
        EXPECT_FALSE(record.HoldsEvent());
        EXPECT_EQ(record.GetArgCount(), 0u);
    }
}

TEST(CriteriaProbeTest, DamagedOrForeignMainDataTextInstallsNothingAndKeepsWhatWasThere)
{
    SaveDataScope scope;
    ASSERT_EQ(SaveDataKit::ReadText(5, "MainData = { Milestones = { M = { CrateCollected3 = { Completed = "
                                            "true; } } } }"),
              S_OK);
    const char* bad[] = {"", "MainData = {", "MainData = { Milestones = { ", "}}}}", "Other = { x = 1; }",
                         "\x01\x02\xff", "MainData = { a = \"unclosed; }"};
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(SaveDataKit::ReadText(5, text), E_FAIL);
        EXPECT_TRUE(SaveData::GetProgressDatum(5, "Milestones", "M", "CrateCollected3"))
            << "the gamer's progress survives a text that could not be read";
    }
    EXPECT_EQ(SaveDataKit::ReadText(5, nullptr), E_FAIL);
}

TEST(CriteriaProbeTest, LevelsOfTheWrongShapeAreFoundAsMissingAndStoringStillWorks)
{
    // A hand-edited MainData whose Milestones is a plain value and whose owner is a value too.
    SaveDataScope scope;
    ASSERT_EQ(SaveDataKit::ReadText(6, "MainData = { Milestones = 5; Other = { M = x; } }"), S_OK);
    EXPECT_FALSE(SaveData::GetProgressDatum(6, "Milestones", "M", "CrateCollected3"));
    EXPECT_FALSE(SaveData::GetProgressDatum(6, "Other", "M", "x"));
    EXPECT_FALSE(SaveData::GetProgressDatum(6, nullptr, "M", "x"));
    HuxPtr<HuxScript::Datum> saved = HuxScript::Datum::Create();
    saved->SetName("CrateCollected3");
    saved->AddChild("Completed", "true");
    EXPECT_EQ(SaveData::SetProgressDatum(6, "Milestones", "M", saved.Get()), S_OK);
    // Written and read back, the stored progress is still where the criteria look for it.
    const XString text = SaveDataKit::WriteText(6);
    SaveDataKit::Reset();
    ASSERT_EQ(SaveDataKit::ReadText(6, text), S_OK) << static_cast<const char*>(text);
    HuxPtr<HuxScript::Datum> found = SaveData::GetProgressDatum(6, "milestones", "m", "cratecollected3");
    ASSERT_TRUE(found);
    ASSERT_NE(found->Find("Completed"), nullptr);
    EXPECT_STREQ(found->Find("Completed")->GetValueText(), "true");
}

TEST(CriteriaProbeTest, AnOwnerNameHoldingTheTextLanguagesMarksCannotReshapeTheSaveData)
{
    // Milestone names come from the milestone file; one holding the language's own marks is
    // written in the writer's safe form, so it never adds or moves a datum of the save data.
    SaveDataScope scope;
    GiveSaveData(7);
    const char* owners[] = {"Win = { Evil = 1; }", "semi;colon", "quote\"d", "a.b", "Plain01"};
    for (const char* owner : owners)
    {
        HuxPtr<HuxScript::Datum> saved = HuxScript::Datum::Create();
        saved->SetName("MissionComplete2");
        saved->AddChild("Count", "3");
        ASSERT_EQ(SaveData::SetProgressDatum(7, "Milestones", owner, saved.Get()), S_OK);
    }
    const XString text = SaveDataKit::WriteText(7);
    SaveDataKit::Reset();
    ASSERT_EQ(SaveDataKit::ReadText(7, text), S_OK) << static_cast<const char*>(text);
    HuxPtr<HuxScript::Datum> main = SaveData::GetMainData(7);
    ASSERT_TRUE(main);
    // The kit's ProgressLocks, then the milestones.
    EXPECT_EQ(main->GetChildCount(), 2u) << "nothing leaked out of the milestones";
    const HuxScript::Datum* milestones = main->FindNext("Milestones", nullptr);
    ASSERT_NE(milestones, nullptr);
    ASSERT_EQ(milestones->GetChildCount(), sizeof(owners) / sizeof(owners[0])) << static_cast<const char*>(text);
    for (uint32_t i = 0; i < milestones->GetChildCount(); ++i)
    {
        const HuxScript::Datum* owner = milestones->GetChild(i);
        ASSERT_EQ(owner->GetChildCount(), 1u) << owner->GetNameText();
        EXPECT_STREQ(owner->GetChild(0)->GetNameText(), "MissionComplete2");
    }
    EXPECT_TRUE(SaveData::GetProgressDatum(7, "Milestones", "Plain01", "MissionComplete2"));
}

TEST(CriteriaProbeTest, FormatBuffersAtTheirBoundaries)
{
    struct Row
    {
        size_t length;
        size_t kept32;
        size_t kept64;
    };
    const Row rows[] = {{0, 0, 0}, {30, 30, 30}, {31, 31, 31}, {32, 31, 32}, {63, 31, 63}, {64, 31, 63}, {500, 31, 63}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.length);
        const std::string text(row.length, 'y');
        char b32[32];
        char b64[64];
        std::fill(std::begin(b32), std::end(b32), '#');
        std::fill(std::begin(b64), std::end(b64), '#');
        EXPECT_EQ(std::string(FormatBuffer32(b32, "%s", text.c_str())), text.substr(0, row.kept32));
        EXPECT_EQ(std::string(FormatBuffer64(b64, "%s", text.c_str())), text.substr(0, row.kept64));
    }
}

TEST(CriteriaProbeTest, AnEmptyOwnerNameDoesNotSpoilTheWrittenSaveData)
{
    SaveDataScope scope;
    GiveSaveData(8);
    HuxPtr<HuxScript::Datum> kept = HuxScript::Datum::Create();
    kept->SetName("CrateCollected3");
    kept->AddChild("Completed", "true");
    ASSERT_EQ(SaveData::SetProgressDatum(8, "Milestones", "M", kept.Get()), S_OK);
    for (const char* group : {"", "Milestones"})
    {
        HuxPtr<HuxScript::Datum> saved = HuxScript::Datum::Create();
        saved->SetName("MissionComplete2");
        saved->AddChild("Count", "3");
        SaveData::SetProgressDatum(8, group, "", saved.Get());
    }
    const XString text = SaveDataKit::WriteText(8);
    SaveDataKit::Reset();
    ASSERT_EQ(SaveDataKit::ReadText(8, text), S_OK) << static_cast<const char*>(text);
    EXPECT_TRUE(SaveData::GetProgressDatum(8, "Milestones", "M", "CrateCollected3"))
        << static_cast<const char*>(text);
}

namespace
{
// A criterion that, on hearing a win, has the tallies post an unlock to its own set at once (as
// a reward unlocked by a completed milestone would be).
class PostingCriterion : public RecordingCriterion
{
public:
    using RecordingCriterion::RecordingCriterion;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override
    {
        RecordingCriterion::OnEvent(eventType, arguments);
        if (eventType != kCriteriaEvent_MatchWon)
            return;
        const int32_t reward = 9;
        CriteriaMan::GetInstance()->PostEvent(GetGamer(), kCriteriaEvent_RewardUnlocked,
                                              {CriteriaArg(&reward, kCriteriaArg_Int)});
    }
};

class PostingCriteriaMan : public RecordingCriteriaMan
{
public:
    Criterion* CreateCriterion(const HuxPlatform::Gamer& gamer, uint32_t id, int32_t type, int32_t mission) override
    {
        return new PostingCriterion(log, type, false, gamer, id, mission);
    }

protected:
    ~PostingCriteriaMan() override = default;
};
} // namespace

TEST(CriteriaProbeTest, AnEventPostedWhileTheQueueIsHandledIsNeitherLostNorMisread)
{
    for (uint32_t before : {0u, 1u, 49u, 60u})
    {
        SCOPED_TRACE(before);
        HuxPtr<PostingCriteriaMan> criteria(new PostingCriteriaMan);
        ASSERT_EQ(Add(*criteria, 1, 1), 0);
        criteria->PrepareGamer(Gamer(1));
        criteria->Update(0.0f);
        const int32_t value = 4;
        for (uint32_t n = 0; n < before; ++n)
            criteria->PostEvent(Gamer(1), kCriteriaEvent_TurnStarted, {CriteriaArg(&value, kCriteriaArg_Int)});
        criteria->PostEvent(Gamer(1), kCriteriaEvent_MatchWon, {CriteriaArg(&value, kCriteriaArg_Int)});
        criteria->PostEvent(Gamer(1), kCriteriaEvent_TurnEnded, {CriteriaArg(&value, kCriteriaArg_Int)});
        for (int frame = 0; frame < 5; ++frame)
            criteria->Update(0.0f);
        std::vector<std::string> heard;
        for (const std::string& line : *criteria->log)
            if (line.find("event") != std::string::npos && line.find("event 17") == std::string::npos)
                heard.push_back(line);
        EXPECT_EQ(heard, (std::vector<std::string>{"1 event 5: i4", "1 event 18: i4", "1 event 26: i9"}));
        EXPECT_EQ(criteria->FindSet(Gamer(1))->GetPendingCount(), 0u);
    }
}

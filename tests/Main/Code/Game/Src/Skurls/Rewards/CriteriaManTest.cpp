/*
 * Drives the criteria service with criteria that write what they hear into a shared log, then
 * reads the log to check who was served, when and in what order. Criteria are added to a gamer's
 * set, PrepareGamer closes the set to further ones, events are posted, and updates hand out queued
 * events and periodic updates in limited portions. The first update after a start serves no set,
 * so tests that expect work from a given update make one call before it. Log lines begin with the
 * criterion's id and then say "event" with type and cells, or "update".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "CriteriaTestKit.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

using namespace CriteriaTestKit;

namespace
{
// Bundles one recording service with short calls for adding, posting and counting log lines. A
// fresh rig per test keeps the rotation and the log from carrying over.
struct Rig
{
    Rig() : criteria(new RecordingCriteriaMan) {}
    // Adds a criterion of the definition with the id for the gamer.
    int32_t Add(uint64_t gamer, uint32_t id, const char* text = kQueued, int32_t mission = -1)
    {
        HuxPtr<HuxScript::Datum> definition = Definition(text);
        return criteria->AddCriterion(Gamer(gamer), "Milestones", "M", id, definition.Get(), mission);
    }
    void PostInts(uint64_t gamer, int32_t eventType, std::initializer_list<int32_t> values)
    {
        // The cells hold pointers to the values, so the values are copied into a vector that stays
        // alive until PostEvent returns. The loop below must take references: a loop variable held
        // by value would leave the cells pointing at a variable that is gone.
        std::vector<int32_t> copies(values);
        CriteriaArgList cells;
        for (const int32_t& v : copies)
            cells.emplace_back(&v, kCriteriaArg_Int);
        criteria->PostEvent(Gamer(gamer), eventType, cells);
    }
    size_t Count(const char* what) const
    {
        // Matches any part of a line, so "event" counts events of every type and "update" counts
        // the periodic updates.
        return size_t(std::count_if(Heard().begin(), Heard().end(),
                                    [what](const std::string& line) { return line.find(what) != std::string::npos; }));
    }
    CriteriaTestKit::Log& Heard() const { return *criteria->log; }
    // Dereferences the set without a check, so the gamer must already have had a criterion added.
    CriteriaSet& Set(uint64_t gamer) const { return *criteria->FindSet(Gamer(gamer)); }

    HuxPtr<RecordingCriteriaMan> criteria;
};

// Gives the float's bit pattern, so that the frame time is compared exactly and not within a
// tolerance. Copying the bytes avoids reading a float through a pointer of another type.
uint32_t Bits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}
} // namespace

TEST(CriteriaManTest, TheServiceIsMadeByItsClassIdAndPublished)
{
    HuxPtr<CriteriaMan> criteria = MakeCriteriaMan();
    ASSERT_TRUE(criteria);
    EXPECT_EQ(CriteriaMan::GetInstance(), criteria.Get());
    EXPECT_EQ(Bits(criteria->Update(0.0f)), Bits(0.016666668f));
    EXPECT_TRUE(criteria->IsUpdatePassDone()) << "no sets";
}

// The program's task manager calls the scheduled update only: it serves the sets as the
// update does.
TEST(CriteriaManTest, TheTaskManagersScheduledUpdateServesTheSets)
{
    Rig s;
    ASSERT_EQ(s.Add(1, 1), 0);
    s.criteria->PrepareGamer(Gamer(1));
    for (int32_t n = 0; n < 60; ++n)
        s.PostInts(1, kCriteriaEvent_TurnStarted, {n});
    EXPECT_NE(s.criteria->GetUpdateFlags() & kTaskUpdateFlag_Scheduled, 0u);
    // Three calls are the fewest that can deliver 60 events: the first serves no set, the second
    // hands out 50 and the third the last 10.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Bits(s.criteria->UpdateScheduled(0.0f)), Bits(0.016666668f));
    EXPECT_EQ(s.Count("event"), 60u);
}

TEST(CriteriaManTest, ABurstOfPostsGrowsThePoolAndIsHandledFiftyAtATimeInOrder)
{
    Rig s;
    ASSERT_EQ(s.Add(1, 1), 0);
    s.criteria->PrepareGamer(Gamer(1));
    // Preparation sizes the pool at 50 records. The 120 posts below come with no update between
    // them, so no record is freed and the pool has to grow to 120.
    EXPECT_EQ(s.Set(1).GetPoolSize(), 50u);
    for (int32_t n = 0; n < 120; ++n)
        s.PostInts(1, kCriteriaEvent_TurnStarted, {n});
    EXPECT_EQ(s.Set(1).GetPoolSize(), 120u);
    s.criteria->Update(0.0f);
    EXPECT_EQ(s.Count("event"), 0u) << "the first update serves no set";
    std::vector<size_t> handled;
    // Measures each update on its own: 120 waiting events go out as 50, 50 and 20, and the fourth
    // call finds none.
    for (int k = 0; k < 4; ++k)
    {
        const size_t before = s.Count("event");
        s.criteria->Update(0.0f);
        handled.push_back(s.Count("event") - before);
    }
    EXPECT_EQ(handled, (std::vector<size_t>{50, 50, 20, 0}));
    std::vector<std::string> events;
    // Periodic updates are logged too and have to be filtered out before the order of the events
    // can be checked by position.
    for (const std::string& line : s.Heard())
        if (line.find("event") != std::string::npos)
            events.push_back(line);
    ASSERT_EQ(events.size(), 120u);
    for (int32_t n = 0; n < 120; ++n)
        EXPECT_EQ(events[size_t(n)], "1 event 17: i" + std::to_string(n));
    EXPECT_EQ(s.Set(1).GetPoolSize(), 120u) << "the pool never shrinks";
    EXPECT_EQ(s.Set(1).GetPendingCount(), 0u);
}

TEST(CriteriaManTest, TheRotationCoversOneHundredAndThirtyCriteriaInThreeWindows)
{
    Rig s;
    for (uint32_t id = 1; id <= 130; ++id)
        ASSERT_EQ(s.Add(1, id), int32_t(id - 1));
    s.criteria->PrepareGamer(Gamer(1));
    // Uses up the update that serves no set, so that the three windows below line up with the next
    // three calls.
    s.criteria->Update(0.0f);
    s.criteria->RestartUpdatePass();
    EXPECT_FALSE(s.criteria->IsUpdatePassDone());
    // A window of list positions, with the end excluded, and whether the pass is finished once it
    // has been served.
    struct Window
    {
        uint32_t start, end;
        bool doneAfter;
    };
    for (const Window& w : {Window{0, 50, false}, Window{50, 100, false}, Window{100, 130, true}})
    {
        EXPECT_EQ(s.Set(1).GetRotationStart(), w.start);
        EXPECT_EQ(s.Set(1).GetRotationEnd(), w.end);
        s.Heard().clear();
        s.criteria->Update(0.0f);
        EXPECT_EQ(s.Count("update"), size_t(w.end - w.start));
        // Ids start at 1 and positions at 0, so the window from 50 must begin with id 51.
        EXPECT_EQ(s.Heard().front(), std::to_string(w.start + 1) + " update");
        EXPECT_EQ(s.criteria->IsUpdatePassDone(), w.doneAfter) << w.start;
    }
}

TEST(CriteriaManTest, RemovingTheLastQueuedCriteriaMidPassShortensTheWindow)
{
    Rig s;
    for (uint32_t id = 1; id <= 130; ++id)
        s.Add(1, id);
    s.criteria->PrepareGamer(Gamer(1));
    s.criteria->RestartUpdatePass();
    // The first call serves nothing and the second serves positions 0 to 49, which leaves the
    // window at 50 to 100.
    s.criteria->Update(0.0f);
    s.criteria->Update(0.0f);
    ASSERT_EQ(s.Set(1).GetRotationStart(), 50u);
    // Removal goes by entry index, and the loop needs the other indexes to stay put. If they moved
    // down after each removal, this loop would take out just 35 criteria and leave 95, not 60.
    for (uint32_t index = 60; index < 130; ++index)
        s.criteria->RemoveCriterion(Gamer(1), index);
    EXPECT_EQ(s.Set(1).GetRotationEnd(), 60u) << "clamped to the list's length";
    s.Heard().clear();
    s.criteria->Update(0.0f);
    EXPECT_EQ(s.Count("update"), 10u) << "positions 50 to 59";
    EXPECT_TRUE(s.criteria->IsUpdatePassDone());
    s.Heard().clear();
    // The pass ended at position 60, so the window is back at 0 and, with 60 criteria left, is a
    // full 50 again.
    s.criteria->Update(0.0f);
    EXPECT_EQ(s.Count("update"), 50u) << "the next pass starts again at 0";
}

TEST(CriteriaManTest, TwentyFiveSetsAreServedTenAtATimeInRotation)
{
    Rig s;
    for (uint64_t gamer = 1; gamer <= 25; ++gamer)
    {
        // One criterion per set, with the gamer's number as its id, so a log line shows which set
        // was served.
        s.Add(gamer, uint32_t(gamer));
        s.criteria->PrepareGamer(Gamer(gamer));
    }
    // Runs one update and returns the positions of the served sets. stoul reads the number at the
    // start of the line and stops at the space; taking 1 off turns the id into a position.
    auto served = [&s] {
        s.Heard().clear();
        s.criteria->Update(0.0f);
        std::vector<uint32_t> ids;
        for (const std::string& line : s.Heard())
            ids.push_back(uint32_t(std::stoul(line)) - 1);
        return ids;
    };
    auto range = [](uint32_t from, uint32_t to) {
        std::vector<uint32_t> ids;
        for (uint32_t n = from; n <= to; ++n)
            ids.push_back(n);
        return ids;
    };
    // The first update serves nothing but still moves the rotation on, which is why the next one
    // starts at set 10. The third window holds just five sets, 20 to 24, and is not filled up from
    // the front; sets 0 to 9 get their turn in the update after it.
    EXPECT_TRUE(served().empty());
    EXPECT_EQ(served(), range(10, 19));
    EXPECT_EQ(served(), range(20, 24));
    EXPECT_EQ(served(), range(0, 9));
    EXPECT_EQ(served(), range(10, 19));
    s.criteria->Restart();
    EXPECT_TRUE(served().empty()) << "a restart begins the rotation again";
}

TEST(CriteriaManTest, AMissionBoundCriterionHearsOnlyWhatItsListAllows)
{
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&CLSID_NUI_Cache);
    // The dynamic_cast gives null if the created object is of another class, which the assert
    // below catches.
    HuxPtr<NUI_Cache> cache(made != nullptr ? dynamic_cast<NUI_Cache*>(static_cast<IXSerializable*>(made)) : nullptr);
    ASSERT_TRUE(cache);
    // Makes mission 5 the current one. Criteria 1 and 2 are bound to mission 7 and criterion 3 to
    // mission 5, so the event can tell them apart.
    cache->MissionXid = XID(g_XIDTypeNumbers.GAME_MISSION, 5).GetFull();
    Rig s;
    ASSERT_EQ(s.Add(1, 1, kQueued, 7), 0);
    ASSERT_EQ(s.Add(1, 2, kImmediate, 7), 1);
    ASSERT_EQ(s.Add(1, 3, kQueued, 5), 2);
    s.criteria->PrepareGamer(Gamer(1));
    // Takes the update that serves no set out of the way, so that the single update after the post
    // does deliver the event.
    s.criteria->Update(0.0f);
    s.Heard().clear();
    s.PostInts(1, kCriteriaEvent_TurnEnded, {4, 1});
    EXPECT_EQ(s.Heard(), (Log{"2 event 18: i4 i1"})) << "the immediate one hears the post, bound or not";
    s.Heard().clear();
    s.criteria->Update(0.0f);
    EXPECT_EQ(s.Heard(), (Log{"3 event 18: i4 i1", "1 update", "3 update"}))
        << "the queued one bound to 7 misses the event but keeps its rotation; the immediate one gets no update";
}

TEST(CriteriaManTest, AddingRefusesAPreparedSetAnUnknownNameAndAnEmptyGamer)
{
    Rig s;
    EXPECT_EQ(s.Add(1, 1), 0);
    // A refused criterion takes no place in the set: the queued count below is still 1 after this
    // and the refusal that follows.
    EXPECT_EQ(s.Add(1, 2, "NoSuchCriterion = { }"), -1);
    s.criteria->PrepareGamer(Gamer(1));
    EXPECT_EQ(s.Add(1, 3), -1);
    EXPECT_EQ(s.Set(1).GetQueuedCount(), 1u);
    EXPECT_EQ(s.Add(2, 1), 0) << "another gamer's new set still takes criteria";
    HuxPtr<HuxScript::Datum> definition = Definition(kQueued);
    // A default-made gamer is refused before a set is created, so the two sets counted next are
    // those of gamers 1 and 2.
    EXPECT_EQ(s.criteria->AddCriterion(HuxPlatform::Gamer(), "Milestones", "M", 1, definition.Get(), -1), -1);
    EXPECT_EQ(s.criteria->GetSetCount(), 2u) << "no set for a gamer nothing could find again";
}

TEST(CriteriaManTest, ARemovedEntryIsTakenByTheNextCriterion)
{
    Rig s;
    for (uint32_t id = 1; id <= 3; ++id)
        s.Add(1, id);
    // Index 2 holds id 3. Removing it again, or removing index 99 that was never used, has no
    // effect, and the next Add gets index 2 back. The set is left unprepared because a prepared
    // one would refuse that Add.
    s.criteria->RemoveCriterion(Gamer(1), 2);
    EXPECT_EQ(s.Set(1).Find(2), nullptr);
    s.criteria->RemoveCriterion(Gamer(1), 2);
    s.criteria->RemoveCriterion(Gamer(1), 99);
    EXPECT_EQ(s.Add(1, 4), 2);
    EXPECT_EQ(s.Set(1).GetQueuedCount(), 3u);
}

TEST(CriteriaManTest, SevenCellsPostedBeforePreparationReachAQueuedCriterionWhole)
{
    Rig s;
    s.Add(1, 1);
    const int32_t ints[4] = {3, 0, 12, -1};
    const bool held = true, inside = false;
    const float clock = 41.5f;
    const CriteriaArgList cells = {CriteriaArg(&ints[0], kCriteriaArg_Int),  CriteriaArg(&ints[1], kCriteriaArg_Int),
                                   CriteriaArg(&ints[2], kCriteriaArg_Int),  CriteriaArg(&ints[3], kCriteriaArg_Int),
                                   CriteriaArg(&held, kCriteriaArg_Bool),    CriteriaArg(&clock, kCriteriaArg_Float),
                                   CriteriaArg(&inside, kCriteriaArg_Bool), CriteriaArg(&ints[0], kCriteriaArg_Int),
                                   CriteriaArg(&ints[1], kCriteriaArg_Int)};
    // Posted before the gamer is prepared: the event must wait in the set with its cells whole
    // until the updates reach it.
    s.criteria->PostEvent(Gamer(1), kCriteriaEvent_MatchWon, cells);
    s.criteria->PrepareGamer(Gamer(1));
    s.criteria->Update(0.0f);
    s.criteria->Update(0.0f);
    EXPECT_EQ(s.Heard().front(), "1 event 5: i3 i0 i12 i-1 b1 f41.5 b0") << "the cells past the seventh are dropped";
}

TEST(CriteriaManTest, ACellOfAnUnknownTagArrivesEmpty)
{
    Rig s;
    s.Add(1, 1);
    s.criteria->PrepareGamer(Gamer(1));
    const int32_t value = 4;
    // Tag 9 is none of the known ones. The cell is logged as "-" but keeps its place, so the int
    // after it is still the second cell.
    s.criteria->PostEvent(Gamer(1), kCriteriaEvent_ProgressUnlocked,
                          {CriteriaArg(&value, 9), CriteriaArg(&value, kCriteriaArg_Int)});
    s.criteria->Update(0.0f);
    s.criteria->Update(0.0f);
    EXPECT_EQ(s.Heard().front(), "1 event 25: - i4");
}

TEST(CriteriaManTest, QueriesClearAndSaveDirty)
{
    SaveDataScope scope;
    GiveSaveData(1);
    Rig s;
    s.Add(1, 1);
    s.Add(1, 2);
    s.criteria->PrepareGamer(Gamer(1));
    // Completes the criterion without an event, so it is complete when confirmation is not asked
    // for and incomplete when it is.
    s.Set(1).Find(1)->ForceComplete();
    EXPECT_TRUE(s.criteria->IsComplete(Gamer(1), 1, false));
    EXPECT_FALSE(s.criteria->IsComplete(Gamer(1), 1, true));
    // An index with no entry and a gamer with no set both answer false.
    EXPECT_FALSE(s.criteria->IsComplete(Gamer(1), 7, false));
    EXPECT_FALSE(s.criteria->IsComplete(Gamer(3), 1, false));
    CriteriaArg current, target;
    s.criteria->GetStateCells(Gamer(3), 1, &current, &target);
    EXPECT_EQ(current.m_Type, kCriteriaArg_None) << "left as it was";
    s.criteria->GetStateCells(Gamer(1), 1, &current, &target);
    ASSERT_NE(current.AsBool(), nullptr);
    EXPECT_TRUE(*current.AsBool());
    s.criteria->SaveDirty();
    EXPECT_FALSE(s.Set(1).Find(0)->IsDirty());
    EXPECT_FALSE(s.Set(1).Find(1)->IsDirty());
    // The saved name ends in the criterion's id, 2, and not in its index, 1.
    EXPECT_TRUE(SaveData::GetProgressDatum(1, "Milestones", "M", "KillSkurlLast2"));
    s.criteria->Clear();
    EXPECT_EQ(s.criteria->GetSetCount(), 0u);
    EXPECT_EQ(s.criteria->GetSetRotationStart(), 0u);
    // Clearing drops the prepared set as well. Without that, this Add would be refused with -1.
    EXPECT_EQ(s.Add(1, 1), 0) << "a cleared service takes criteria again";
}

/*
 * Exercises a registry that queues records first and files them later, in a pass, into one list
 * per kind. The pass starts at the newest record, so a list comes out in reverse queue order. The
 * registry is shared by the whole process, so each test clears it on entry and again before its
 * records go away. Lists hold the addresses of the caller's records, which therefore have to stay
 * in place while filed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/HuxComponentRegistry.h"

namespace
{
std::vector<std::string> g_started;

HRESULT NoteStart(HuxComponentRecord* record)
{
    g_started.push_back(record->name);
    return E_FAIL; // not looked at
}

HuxComponentRecord MakeRecord(uint32_t kind, const char* name, HuxComponentStartFunc start = nullptr)
{
    return HuxComponentRecord{nullptr, kind, 0, nullptr, name, start, nullptr, 0};
}

std::vector<std::string> ListOf(uint32_t kind)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < HuxComponentRegistry::GetCount(kind); ++i)
        names.push_back(HuxComponentRegistry::GetRecord(kind, i)->name);
    return names;
}
} // namespace

TEST(HuxComponentRegistry, ThePassFilesTheLastQueuedFirstAndCallsTheirStarts)
{
    HuxComponentRegistry::Clear();
    g_started.clear();
    HuxComponentRecord methods1 = MakeRecord(kHuxComponent_ActionMethods, "XCullSortAction_Methods");
    HuxComponentRecord bindings = MakeRecord(kHuxComponent_IndexBindings, "XMetalDrawAction_Bindings", &NoteStart);
    HuxComponentRecord methods2 = MakeRecord(kHuxComponent_ActionMethods, "XDrawAction_Methods");
    // Kind 13 has no list. Its start function would show up in g_started if the pass called it.
    HuxComponentRecord stray = MakeRecord(13, "NoSuchKind", &NoteStart);
    for (HuxComponentRecord* record : {&methods1, &bindings, &methods2, &stray})
        HuxComponentRegistry::Queue(record);
    EXPECT_EQ(HuxComponentRegistry::GetQueueHead(), &stray);

    HuxComponentRegistry::RunPass();
    EXPECT_EQ(HuxComponentRegistry::GetQueueHead(), nullptr);
    // The queue runs stray, methods2, bindings, methods1 from its head, so methods2 is filed
    // before methods1 although it was queued after it.
    EXPECT_EQ(ListOf(kHuxComponent_ActionMethods), (std::vector<std::string>{"XDrawAction_Methods", "XCullSortAction_Methods"}));
    EXPECT_EQ(ListOf(kHuxComponent_IndexBindings), std::vector<std::string>{"XMetalDrawAction_Bindings"});
    EXPECT_EQ(HuxComponentRegistry::GetCount(0), 0u);
    // A kind without a list is neither filed nor started.
    EXPECT_EQ(g_started, std::vector<std::string>{"XMetalDrawAction_Bindings"});
    EXPECT_EQ(HuxComponentRegistry::GetCount(13), 0u);
    EXPECT_EQ(HuxComponentRegistry::Find(kHuxComponent_ActionMethods, "XCullSortAction_Methods"), &methods1);
    EXPECT_EQ(HuxComponentRegistry::Find(kHuxComponent_ActionMethods, "Missing"), nullptr);

    // A second pass appends behind what the lists hold.
    HuxComponentRecord later = MakeRecord(kHuxComponent_ActionMethods, "Later_Methods");
    HuxComponentRegistry::Queue(&later);
    HuxComponentRegistry::RunPass();
    EXPECT_EQ(ListOf(kHuxComponent_ActionMethods).back(), "Later_Methods");

    // Clearing here drops the addresses of records that live on this test's stack.
    EXPECT_EQ(HuxComponentRegistry::Clear(), S_OK);
    EXPECT_EQ(HuxComponentRegistry::GetCount(kHuxComponent_ActionMethods), 0u);
    EXPECT_EQ(HuxComponentRegistry::GetRecord(kHuxComponent_ActionMethods, 0), nullptr);
}

TEST(HuxComponentRegistry, AListGrowsToHoldEveryRecord)
{
    HuxComponentRegistry::Clear();
    std::vector<HuxComponentRecord> records;
    std::vector<std::string> names;
    // All names are built before a c_str() is taken, because growing the vector moves the strings
    // and can change their buffers.
    for (int i = 0; i < 28; ++i)
        names.push_back("Action" + std::to_string(i) + "_Methods");
    records.reserve(names.size());
    for (const std::string& name : names)
        records.push_back(MakeRecord(kHuxComponent_ActionMethods, name.c_str()));
    // Queueing waits until the vector is complete, since a reallocation would move records whose
    // addresses the registry already holds.
    for (HuxComponentRecord& record : records)
        HuxComponentRegistry::Queue(&record);
    HuxComponentRegistry::RunPass();
    ASSERT_EQ(HuxComponentRegistry::GetCount(kHuxComponent_ActionMethods), 28u);
    // The newest record comes first: index 0 is records[27] and index 27 is records[0].
    for (uint32_t i = 0; i < 28; ++i)
        EXPECT_EQ(HuxComponentRegistry::GetRecord(kHuxComponent_ActionMethods, i), &records[27 - i]);
    HuxComponentRegistry::Clear();
}

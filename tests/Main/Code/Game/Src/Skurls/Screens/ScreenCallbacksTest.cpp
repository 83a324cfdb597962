// The screen callbacks' registration: the kinds in their order, each ascending by local index,
// the counts and the global indices 1 to 274 each once; every pair equal to the shipped callback
// database's; and registered into that database, every slot filled with only the placeholders
// reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_CallbackRegistry.h"
#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "ui/UiLogCapture.h"

namespace
{
const std::string kDatabase = std::string(HUX_BUNDLE_SOURCE_DIR) + "/uidata/system/callbacks.jsn";

uint32_t TypeOf(uint32_t id)
{
    return id >> 16;
}

uint32_t IndexOf(uint32_t id)
{
    return id & 0xFFFFu;
}

std::vector<RecordingCallbacks::Call> ScreenRegistrations()
{
    RecordingCallbacks callbacks;
    EXPECT_TRUE(RegisterScreenCallbacks(&callbacks));
    return callbacks.calls;
}

struct ScreenCallbacksTest : ::testing::Test
{
    void SetUp() override { XID_TypeIDSystem::GetInstance(); }
};
} // namespace

TEST_F(ScreenCallbacksTest, KindsComeInOrderEachAscendingWithItsCountAndEnds)
{
    const XID_TypeNumbers& t = g_XIDTypeNumbers;
    const struct
    {
        uint32_t type;
        size_t count;
        uint32_t firstLocal, firstGlobal, lastLocal, lastGlobal;
    } kinds[] = {
        {t.IP2CB_FLOW_QUESTION, 41, 1, 2, 42, 190}, {t.IP2CB_FLOW_EXCEPTION, 17, 1, 38, 17, 259},
        {t.IP2CB_SCENE, 43, 1, 1, 43, 273},         {t.IP2CB_MONITOR, 29, 1, 34, 29, 258},
        {t.IP2CB_ACTIVATOR, 135, 1, 3, 135, 274},   {t.IP2CB_DIALOGCALLBACK, 9, 1, 234, 9, 241},
    };
    const std::vector<RecordingCallbacks::Call> calls = ScreenRegistrations();
    ASSERT_EQ(calls.size(), 274u);
    size_t at = 0;
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.type);
        ASSERT_LE(at + kind.count, calls.size());
        const RecordingCallbacks::Call& first = calls[at];
        const RecordingCallbacks::Call& last = calls[at + kind.count - 1];
        EXPECT_EQ(first.local, kind.type << 16 | kind.firstLocal);
        EXPECT_EQ(IndexOf(first.global), kind.firstGlobal);
        EXPECT_EQ(last.local, kind.type << 16 | kind.lastLocal);
        EXPECT_EQ(IndexOf(last.global), kind.lastGlobal);
        for (size_t i = at; i < at + kind.count; ++i)
        {
            EXPECT_EQ(TypeOf(calls[i].local), kind.type) << "call " << i;
            EXPECT_EQ(TypeOf(calls[i].global), t.IP2CB_RUNTIMECALLBACK) << "call " << i;
            EXPECT_NE(calls[i].function, nullptr) << "call " << i;
            if (i > at)
            {
                EXPECT_LT(IndexOf(calls[i - 1].local), IndexOf(calls[i].local)) << "call " << i;
            }
        }
        at += kind.count;
    }
    EXPECT_EQ(IndexOf(calls[41 + 17 + 43 + 29 + 135 + 1].global), 233u) << "dialog 2";
}

TEST_F(ScreenCallbacksTest, TheGlobalIndicesAreOneTo274EachOnceAndQuestion12IsLeftOut)
{
    std::vector<uint32_t> globals;
    bool question12 = false;
    for (const RecordingCallbacks::Call& call : ScreenRegistrations())
    {
        globals.push_back(IndexOf(call.global));
        question12 |= call.local == (uint32_t(g_XIDTypeNumbers.IP2CB_FLOW_QUESTION) << 16 | 12u);
    }
    std::sort(globals.begin(), globals.end());
    std::vector<uint32_t> expected(274);
    for (uint32_t i = 0; i < 274; ++i)
        expected[i] = i + 1;
    EXPECT_EQ(globals, expected);
    EXPECT_FALSE(question12);
}

TEST_F(ScreenCallbacksTest, TheExtraRegistrarsRegisterNothing)
{
    RecordingCallbacks callbacks;
    EXPECT_TRUE(RegisterExtraScreenCallbacks(&callbacks));
    EXPECT_TRUE(callbacks.calls.empty());
}

// A pair that differs from the database leaves the slot the database names empty, or calls
// another kind's function there.
TEST_F(ScreenCallbacksTest, EveryPairIsTheShippedDatabasesAndEveryRecordIsRegistered)
{
    cIP2_CallbackRegistry database;
    ASSERT_TRUE(database.Load(kDatabase.c_str()));
    std::map<uint32_t, uint32_t> globalOfLocal;
    for (uint32_t kind = 1; kind < cIP2_CallbackRegistry::kKindCount; ++kind)
    {
        const uint32_t type = cIP2_CallbackRegistry::TypeOfKind(kind);
        cIP2_CallbackRecord* const* table = database.GetKindTable(kind);
        ASSERT_NE(table, nullptr);
        for (uint32_t local = 0; local < cIP2_CallbackRegistry::kTableSize; ++local)
            if (table[local] != nullptr)
                globalOfLocal[type << 16 | local] = IndexOf(table[local]->m_GlobalID);
    }
    EXPECT_EQ(globalOfLocal.size(), 274u) << "records in the shipped database";
    std::set<uint32_t> used;
    for (const RecordingCallbacks::Call& call : ScreenRegistrations())
    {
        const auto record = globalOfLocal.find(call.local);
        ASSERT_NE(record, globalOfLocal.end())
            << "no record for local " << TypeOf(call.local) << ":" << IndexOf(call.local);
        EXPECT_EQ(IndexOf(call.global), record->second)
            << "local " << TypeOf(call.local) << ":" << IndexOf(call.local);
        EXPECT_TRUE(used.insert(IndexOf(call.global)).second)
            << "global " << IndexOf(call.global) << " twice";
    }
    EXPECT_EQ(used.size(), globalOfLocal.size()) << "a record no registrar fills";
}

// The start-up registration on the shipped database: nothing refused, every slot filled, and one
// warning for each placeholder the probe calls; the monitor placeholder is never called.
TEST_F(ScreenCallbacksTest, RegisteredIntoTheShippedDatabaseOnlyThePlaceholdersAreReported)
{
    cIP2_CallbackRegistry database;
    ASSERT_TRUE(database.Load(kDatabase.c_str()));
    UiLogCapture log;
    ASSERT_TRUE(
        database.GetInterface().Initialise({&RegisterScreenCallbacks, &RegisterExtraScreenCallbacks}));
    EXPECT_EQ(log.Lines(), PlaceholderReports::Lines());
    for (uint32_t global = 1; global <= 274; ++global)
        EXPECT_NE(database.GetInterface().GetCallback(global), nullptr) << "slot " << global;
    EXPECT_EQ(database.GetInterface().GetCallback(275), nullptr);
}

// The front end's marks and the callbacks' kept steps live for the process: a second UI start
// (a second game in one process) meets them as the first start did.
TEST_F(ScreenCallbacksTest, EachRegistrationStartsTheFrontEndMarksAndKeptStepsAfresh)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    marks.ReturnTarget = 3;
    marks.DialogsAgain = 1;
    marks.Kept.ExtraContentLoaded = true;
    marks.Kept.PlayAccessStep = 2;
    marks.Kept.PressStartLatch = true;
    marks.Kept.PressStartStep = 1;
    marks.Kept.PortalSeenRunning = true;
    marks.Kept.TextEntryLastMark = 1;
    RecordingCallbacks callbacks;
    ASSERT_TRUE(RegisterScreenCallbacks(&callbacks));
    EXPECT_EQ(marks.ReturnTarget, 0u);
    EXPECT_EQ(marks.DialogsAgain, 0u);
    EXPECT_FALSE(marks.Kept.ExtraContentLoaded);
    EXPECT_EQ(marks.Kept.PlayAccessStep, 0u);
    EXPECT_FALSE(marks.Kept.PressStartLatch);
    EXPECT_EQ(marks.Kept.PressStartStep, 0u);
    EXPECT_FALSE(marks.Kept.PortalSeenRunning);
    EXPECT_EQ(marks.Kept.TextEntryLastMark, 0u);
}

// The master menu's bytes too: a platform-dialog request the last game's menu left would open
// the next game's dialogs before its own menu asks.
TEST_F(ScreenCallbacksTest, EachRegistrationStartsTheMenusBytesAfresh)
{
    FrontEndBytes& bytes = GetFrontEndBytes();
    bytes.resultsEntryAllowed = 1;
    bytes.roundContinue = 0;
    bytes.leaderboardTime = 1;
    bytes.quickMatch = 1;
    bytes.flowFlagRequest = 1;
    RecordingCallbacks callbacks;
    ASSERT_TRUE(RegisterScreenCallbacks(&callbacks));
    const FrontEndBytes start;
    EXPECT_EQ(bytes.resultsEntryAllowed, start.resultsEntryAllowed);
    EXPECT_EQ(bytes.roundContinue, start.roundContinue);
    EXPECT_EQ(bytes.leaderboardTime, start.leaderboardTime);
    EXPECT_EQ(bytes.quickMatch, start.quickMatch);
    EXPECT_EQ(bytes.flowFlagRequest, start.flowFlagRequest);
}

namespace
{
uint32_t LastGamesAction(cNDS_FieldRequest*)
{
    return 1;
}
} // namespace

// The name dialog's request lives for the process too: one the last game left open would open the
// dialog on the next game's front end, with that game's editor behind its buttons.
TEST_F(ScreenCallbacksTest, EachRegistrationStartsWithNoNameDialogRequested)
{
    TextEntryRequest& request = TextEntryFields::GetRequest();
    request.Install("FE.Name.Title", &LastGamesAction, &LastGamesAction, nullptr);
    request.InitialText = "Reds";
    request.EnteredText = "Blues";
    request.Requested = 1;
    FrontEndMarks::Get().PendingEntryMode = 3;
    RecordingCallbacks callbacks;
    ASSERT_TRUE(RegisterScreenCallbacks(&callbacks));
    EXPECT_EQ(request.Requested, 0);
    EXPECT_EQ(request.OkAction, nullptr);
    EXPECT_EQ(request.CancelAction, nullptr);
    EXPECT_STREQ(static_cast<const char*>(request.Title), "");
    EXPECT_STREQ(static_cast<const char*>(request.EnteredText), "");
    EXPECT_EQ(request.MaxLength, 0u) << "as at the process's start";
    EXPECT_EQ(FrontEndMarks::Get().PendingEntryMode, 0u);
}

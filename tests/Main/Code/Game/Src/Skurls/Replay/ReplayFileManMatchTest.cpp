/*
 * Stores replay files with chosen match descriptions in a fake storage and checks what creating
 * the replay service does with them. The fixture's variables name the file to play, so the service
 * loads it while being created, and the file must be stored before that. The outcome is read from
 * global state, MatchSpec and NetSetup, which a loaded replay changes and a refused one does not
 * make available.
 */
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/XBase/FakeStorage.h"
#include "HuxScript/Datum.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Replay/ReplayFile.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"

namespace
{
// A replay file's match description is loaded in the editing bracket before the replay plays.
class ReplayFileManMatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tasks = HuxCreateObjectOf<TaskMan>();
        previous = GetDefaultStorage();
        storage = new FakeStorage("root", nullptr);
        SetDefaultStorage(storage);
        // The name test stands for root:/test.qyvr, the key under which StoreReplay puts its
        // bytes.
        const std::string vars = "GameVars = { ReplayPlayback = test; }";
        GameVars::Set(HuxScript::Datum::Load("vars", vars.data(), vars.data() + vars.size()));
    }
    void TearDown() override
    {
        // Storage, variables and match description are global, so each is put back or dropped for
        // the next test.
        SetDefaultStorage(previous);
        GameVars::Set(nullptr);
        MatchSpec::Invalidate();
    }

    void StoreReplay(const std::string& description)
    {
        ReplayFile file;
        file.AddLandscapeRules("Rules = { Hills = 2; }");
        file.AddMatchDescription(description.data(), static_cast<uint32_t>(description.size()));
        HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
        ASSERT_EQ(file.Write(stream), S_OK);
        storage->files["root:/test.qyvr"] =
            std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
    }

    HuxPtr<TaskMan> tasks;
    HuxPtr<IXStorage> previous;
    HuxPtr<FakeStorage> storage;
};

TEST_F(ReplayFileManMatchTest, ARecordedDescriptionIsRebuiltAndPlaysOffline)
{
    // What a recording writes: the description of an online match.
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNetworkGame(true);
    MatchSpec::SetTurnTimeSecs(25);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    StoreReplay(std::string(MatchSpec::SaveToText()));
    // With the description dropped here, the complete state checked below can only come from the
    // file.
    MatchSpec::Invalidate();

    HuxPtr<ReplayFileMan> service = HuxCreateObjectOf<ReplayFileMan>();
    EXPECT_EQ(service->GetMode(), ReplayFileMan::kMode_Playing);
    EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Complete);
    EXPECT_EQ(MatchSpec::GetTurnTimeSecs(), 25);
    EXPECT_FALSE(MatchSpec::IsNetworkGame()) << "a replay plays offline";
    // A false flag could be a mere default; the written mark shows that loading set it.
    EXPECT_TRUE(MatchSpec::IsFieldWritten(&g_Ms.m_Match.IsNetworkGame));
    EXPECT_EQ(NetSetup::GetMatchKind(), 5u);
}

TEST_F(ReplayFileManMatchTest, ADescriptionThatDoesNotLoadRefusesTheReplay)
{
    // The first text asks for a list of five teams, the second names something other than g_Ms,
    // and the third ends inside its brace.
    const char* descriptions[] = {
        "g_Ms = MatchSpec { m_Match = Match { Teams = List { Count = Size { Value = 5; } } } }",
        "Elsewhere = MatchSpec { }",
        "g_Ms = {",
    };
    for (const char* description : descriptions)
    {
        // Set again for each text, so that a 0 afterwards shows the refused replay left the match
        // kind alone.
        NetSetup::SetMatchKind(0);
        StoreReplay(description);
        HuxPtr<ReplayFileMan> service = HuxCreateObjectOf<ReplayFileMan>();
        EXPECT_EQ(service->GetMode(), ReplayFileMan::kMode_Off) << description;
        EXPECT_FALSE(MatchSpec::IsAvailable()) << description;
        EXPECT_EQ(NetSetup::GetMatchKind(), 0u) << description;
    }
}
} // namespace

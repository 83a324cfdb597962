// The save manager's chains over a storage that answers when the test says: what it asks the
// storage, the states it passes, and what becomes of the gamer's data, its may-save and its
// dirty mark. A stored file that cannot be used must never be written over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "../Physics/Collision/MaskTestKit.h"
#include "HuxScript/Datum.h"
#include "SaveDataKitScope.h"
#include "ScriptedStorageKit.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/PlatformFiles.h"
#include "Skurls/Profile/MainDataServices.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataSchemeStorage.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Schemes/SchemeList.h"
#include "../Match/Harness/SeatedUsersKit.h"
#include "XBase/HuxPtr.h"
#include "host/NSLog.h"

namespace
{
using namespace HuxPlatform;
using ScriptedStorageKit::File;
using ScriptedStorageKit::ScriptedStorage;

// Gamer 0x99 serves as a scratch gamer in StoredImage and in one of the tests, so these two codes
// must stay different from it.
constexpr uint64_t kGamerA = 0x51;
constexpr uint64_t kGamerB = 0x52;

// Packs arbitrary text the way a stored main file is packed, so that a case built with it differs
// from a usable file in its text and not in its wrapping.
std::vector<uint8_t> ImageOf(const std::string& text)
{
    std::vector<uint8_t> image(text.begin(), text.end());
    SaveData::MakeMainFileImage(&image);
    return image;
}

class SaveGameManTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::SetModule(&platform);
        SetStorageService(&storage);
        // Only lines that mention SaveGameMan are kept, so the tests can count the manager's
        // messages exactly, whatever else is logged.
        previousSink = host::SetNSLogSink([this](const std::string& line) {
            if (line.find("SaveGameMan") != std::string::npos)
                log.push_back(line);
        });
        // The manager comes last, when the platform module and the storage service it works with
        // are in place.
        saves = HuxPtr<SaveGameMan>(new SaveGameMan);
    }
    void TearDown() override
    {
        // The manager goes first, while its services are still installed. The sink captures this
        // fixture, so the previous one has to be back before the fixture is destroyed.
        saves = nullptr;
        host::SetNSLogSink(previousSink);
        SetStorageService(nullptr);
        Platform::SetModule(nullptr);
    }

    // Runs scheduled steps until the manager waits on the storage or is idle; answers the states.
    std::string Run()
    {
        std::string states;
        // The limit of 20 steps ends the loop even if the manager neither waits nor comes to rest;
        // the test then fails on its own checks and does not hang.
        for (int i = 0; i < 20; ++i)
        {
            saves->UpdateScheduled(0.0f);
            const std::string state = saves->GetStateName();
            // A state is added only when it differs from the last one, so WaitEnum seen in two
            // steps running is listed once. With a single word in the list, rfind finds no space
            // and answers npos, and npos + 1 wraps to 0, which makes substr take the whole word.
            if (states.empty() || states.substr(states.rfind(' ') + 1) != state)
                states += (states.empty() ? "" : " ") + state;
            // The name alone is not enough: IsIdle must agree, so that the loop goes on while the
            // manager still has work waiting.
            if (state == "Idle" && saves->IsIdle())
                break;
            // Only the newest request matters, because it is the one the manager is waiting for.
            // Once it is answered its result is no longer pending, and the next Run goes on from
            // there.
            if (!storage.requests.empty() && storage.requests.back().answer->result == kResult_Pending)
                break;
        }
        return states;
    }
    // The last request answered, then the steps up to the next wait.
    void Reply(Result result, std::vector<StorageFileRef> files = {})
    {
        // The states that Run answers are dropped here, so a test that checks them calls Answer
        // and Run itself.
        storage.Answer(result, std::move(files));
        Run();
    }
    // The gamer and what was asked of the storage gone, as before a case of a table.
    void StartOver(uint64_t code)
    {
        SaveData::RemoveGamer(code);
        saves->UnregisterAll();
        // The tables compare the full list of requests and the exact number of log lines, so both
        // must start empty for each row.
        storage.requests.clear();
        log.clear();
    }
    // Registration has to come first, because a load asked for a gamer the manager does not know
    // is ignored.
    void SignIn(uint64_t code)
    {
        saves->RegisterGamer(Gamer(code, 0));
        saves->RequestLoad(Gamer(code, 0), true);
    }
    // A stored main file whose volume is 0.25.
    static std::vector<uint8_t> StoredImage()
    {
        // Goes through SaveMainFile, so the image carries the current version and needs no upgrade
        // when it is read back. The scratch gamer keeps this apart from the gamers under test,
        // since the image is often built while one of their chains is still running.
        SaveData::AddGamer(0x99);
        const std::string text = "MainData = { Volume = 0.25; }";
        SaveData::ReplaceMainData(0x99, HuxScript::Datum::Load("test", text.data(), text.data() + text.size()).Get());
        std::vector<uint8_t> image;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_EQ(SaveData::SaveMainFile(0x99, &image), S_OK);
        SaveData::MakeMainFileImage(&image);
        SaveData::RemoveGamer(0x99);
        return image;
    }
    // Answers "" both for a gamer on the defaults, which have no Volume here, and for a gamer that
    // is gone; a test that needs to tell these apart asks FindMainData as well.
    static std::string Volume(uint64_t code)
    {
        const HuxScript::Datum* entry = SaveData::FindMainDataEntry(code, "Volume");
        return entry != nullptr ? entry->GetValueText() : "";
    }
    // Gamer A plays on the defaults after one error line, and no save of it reaches the storage.
    void ExpectStoredFileKept(const char* what)
    {
        EXPECT_TRUE(saves->IsIdle()) << what;
        EXPECT_EQ(Volume(kGamerA), "") << what << ": the defaults";
        EXPECT_FALSE(saves->MaySave(Gamer(kGamerA, 0))) << what;
        // Exactly one line is expected, so the log must have been cleared before the load that is
        // being judged.
        EXPECT_EQ(log.size(), 1u) << what;
        // Asking for a save and finding no request is the real proof: it shows that a refused
        // may-save holds back the write and is not just reported.
        SaveGameMan::RequestSave();
        Run();
        EXPECT_EQ(storage.Kinds().find("save"), std::string::npos) << what << ": never written";
    }

    FreshSaveTree tree;
    QuietPlatform platform;
    ScriptedStorage storage;
    host::NSLogSink previousSink;
    std::vector<std::string> log;
    HuxPtr<SaveGameMan> saves;
};

TEST_F(SaveGameManTest, AFirstRunWritesTheDefaultsOnce)
{
    SignIn(kGamerA);
    // A new gamer starts dirty, and this is what makes a first run write the defaults without
    // anyone asking for a save.
    EXPECT_TRUE(SaveData::IsDirty(kGamerA)) << "the defaults are not on storage yet";
    EXPECT_FALSE(saves->IsIdle());
    EXPECT_EQ(Run(), "WaitEnum");
    // The false marks a file that the storage lists as never saved, so there is nothing to load
    // and the chain goes straight on to the save.
    storage.Answer(kResult_Success, {File("MainData", false)});
    EXPECT_EQ(Run(), "QueueSave WaitSave");
    ASSERT_EQ(storage.Kinds(), "enum save");
    const ScriptedStorage::Request& save = storage.requests[1];
    EXPECT_EQ(save.gamer, kGamerA);
    ASSERT_EQ(save.files.size(), 1u);
    EXPECT_EQ(save.files[0]->name, "MainData");
    // The image has a fixed size, however short the text inside it is.
    EXPECT_EQ(save.files[0]->data.size(), static_cast<size_t>(SaveData::kMainFileImageSize));
    storage.Answer(kResult_Success, {File("MainData", true)});
    // After a write the manager returns to QueueSave to look for another dirty gamer, and rests
    // only when it finds none.
    EXPECT_EQ(Run(), "QueueSave Idle");
    EXPECT_FALSE(SaveData::IsDirty(kGamerA));
    EXPECT_TRUE(saves->MaySave(Gamer(kGamerA, 0)));
    EXPECT_TRUE(saves->IsIdle());

    // Nothing changed since: a save asks the storage nothing.
    SaveGameMan::RequestSave();
    Run();
    EXPECT_EQ(storage.Kinds(), "enum save");
    EXPECT_TRUE(log.empty());
}

TEST_F(SaveGameManTest, AStoredSaveIsReadAndLeavesTheGamerClean)
{
    SignIn(kGamerA);
    Run();
    // The listing holds a second existing file, and the load request must name MainData alone.
    storage.Answer(kResult_Success, {File("Other", true), File("MainData", true)});
    EXPECT_EQ(Run(), "WaitLoad");
    ASSERT_EQ(storage.Kinds(), "enum load");
    ASSERT_EQ(storage.requests[1].files.size(), 1u) << "a file not asked for is ignored";
    storage.Answer(kResult_Success, {File("MainData", true, kResult_Success, StoredImage())});
    // After a load the manager passes through StartLoad again to see whether another gamer is
    // waiting, and then comes to rest.
    EXPECT_EQ(Run(), "StartLoad Idle");
    EXPECT_EQ(Volume(kGamerA), "0.25");
    EXPECT_FALSE(SaveData::IsDirty(kGamerA));
    SaveGameMan::RequestSave();
    Run();
    // The loaded data equals what is stored, so the gamer is clean and the save request adds
    // nothing to the list.
    EXPECT_EQ(storage.Kinds(), "enum load");
    EXPECT_TRUE(log.empty());
}

TEST_F(SaveGameManTest, TwoDirtyGamersAreWrittenOneAfterTheOther)
{
    // Takes both gamers through a complete first run, so that each may save and is clean before
    // the part under test.
    for (const uint64_t code : {kGamerA, kGamerB})
    {
        SignIn(code);
        Run();
        Reply(kResult_Success, {File("MainData", false)});
        Reply(kResult_Success, {File("MainData", true)});
    }
    ASSERT_EQ(storage.Kinds(), "enum save enum save");
    // Passing false sets the dirty mark without any change to the data.
    SaveData::MarkSynced(kGamerA, false);
    SaveData::MarkSynced(kGamerB, false);
    SaveGameMan::RequestSave();
    Run();
    Reply(kResult_Success, {File("MainData", true)});
    Reply(kResult_Success, {File("MainData", true)});
    ASSERT_EQ(storage.Kinds(), "enum save enum save save save");
    // The first four requests belong to the two first runs, so the writes under test are numbers 4
    // and 5. The second is sent only after the first has been answered.
    EXPECT_EQ(storage.requests[4].gamer, kGamerA);
    EXPECT_EQ(storage.requests[5].gamer, kGamerB);
    EXPECT_FALSE(SaveData::IsDirty(kGamerA));
    EXPECT_FALSE(SaveData::IsDirty(kGamerB));
    EXPECT_TRUE(saves->IsIdle());
}

TEST_F(SaveGameManTest, ASaveBeforeTheEnumerationOrWithoutGamersAsksNothing)
{
    SaveGameMan::RequestSave();
    EXPECT_TRUE(saves->IsIdle()) << "no gamer: nothing";
    // The gamer is registered but no load was asked, so what the storage holds is unknown. It is
    // dirty, and yet a save must not write it.
    saves->RegisterGamer(Gamer(kGamerA, 0));
    SaveGameMan::RequestSave();
    Run();
    EXPECT_EQ(storage.Kinds(), "");
    EXPECT_TRUE(saves->IsIdle());
    EXPECT_TRUE(SaveData::IsDirty(kGamerA));
    saves->RequestLoad(Gamer(kGamerB, 0), true);
    EXPECT_TRUE(saves->IsIdle()) << "a gamer never registered";
}

// A save asked while a load runs waits for it: the defaults never go over the stored file.
TEST_F(SaveGameManTest, ASaveAskedDuringALoadWaitsForIt)
{
    SignIn(kGamerA);
    Run();
    SaveGameMan::RequestSave();
    EXPECT_FALSE(saves->IsIdle());
    Reply(kResult_Success, {File("MainData", true)});
    // The save is asked for once while the listing is awaited and once more while the file is, so
    // both waits are covered.
    SaveGameMan::RequestSave();
    Reply(kResult_Success, {File("MainData", true, kResult_Success, StoredImage())});
    EXPECT_EQ(storage.Kinds(), "enum load") << "the loaded data is clean: nothing to write";
    EXPECT_EQ(Volume(kGamerA), "0.25");
    EXPECT_TRUE(saves->IsIdle());
}

// A save asked while a write is pending does not cut it short: its answer still marks the gamer.
TEST_F(SaveGameManTest, ASaveAskedDuringASaveLetsItFinish)
{
    SignIn(kGamerA);
    Run();
    Reply(kResult_Success, {File("MainData", false)});
    SaveGameMan::RequestSave();
    EXPECT_STREQ(saves->GetStateName(), "WaitSave");
    EXPECT_FALSE(saves->IsIdle());
    Reply(kResult_Success, {File("MainData", true)});
    // The request made during the write is not lost: it is looked at afterwards, finds the gamer
    // clean and so sends no second write.
    EXPECT_EQ(storage.Kinds(), "enum save");
    EXPECT_FALSE(SaveData::IsDirty(kGamerA));
    EXPECT_TRUE(saves->IsIdle());
}

TEST_F(SaveGameManTest, AFailedSaveIsLoggedAndTriedAgainByTheNextRequest)
{
    // Either result of the request counts as a failed write: the gamer stays dirty, one line is
    // logged, and a later request tries again.
    for (const Result failure : {kResult_Failure, kResult_Expired})
    {
        StartOver(kGamerA);
        SignIn(kGamerA);
        Run();
        Reply(kResult_Success, {File("MainData", false)});
        storage.Answer(failure, {File("MainData", true, kResult_Failure)});
        // The gamer is still dirty when the manager comes back to QueueSave. Picking it again
        // there would repeat a failing write without end, so it is passed over until the next
        // request.
        EXPECT_EQ(Run(), "QueueSave Idle") << "not queued twice in one chain";
        EXPECT_TRUE(SaveData::IsDirty(kGamerA));
        // A failed write does not take away the right to save, unlike a failed read of a file that
        // may hold the player's progress.
        EXPECT_TRUE(saves->MaySave(Gamer(kGamerA, 0)));
        EXPECT_EQ(log.size(), 1u);
        SaveGameMan::RequestSave();
        Run();
        Reply(kResult_Success, {File("MainData", true)});
        EXPECT_EQ(storage.Kinds(), "enum save save");
        EXPECT_FALSE(SaveData::IsDirty(kGamerA));
    }
}

// A change made while its save is on its way was not in that save: it must still be written.
TEST_F(SaveGameManTest, AChangeMadeWhileItsSaveIsOnItsWayIsWrittenNext)
{
    SignIn(kGamerA);
    Run();
    storage.Answer(kResult_Success, {File("MainData", false)});
    EXPECT_EQ(Run(), "QueueSave WaitSave");
    const std::string text = "MainData = { Volume = 0.75; }";
    // The pending request already carries its bytes, so this new value cannot be part of what the
    // storage is about to confirm.
    SaveData::ReplaceMainData(kGamerA, HuxScript::Datum::Load("test", text.data(), text.data() + text.size()).Get());
    Reply(kResult_Success, {File("MainData", true)});
    EXPECT_TRUE(SaveData::IsDirty(kGamerA)) << "the write carried the data from before the change";
    // The remaining change does not start a write by itself; the chain ends, and the data waits
    // for the next save request.
    EXPECT_TRUE(saves->IsIdle());

    SaveGameMan::RequestSave();
    Run();
    ASSERT_EQ(storage.Kinds(), "enum save save");
    ASSERT_EQ(storage.requests[2].files.size(), 1u);
    // The text can be searched for directly in the image, which shows that the second write
    // carries the new value.
    const std::vector<uint8_t>& written = storage.requests[2].files[0]->data;
    EXPECT_NE(std::string(written.begin(), written.end()).find("0.75"), std::string::npos);
    Reply(kResult_Success, {File("MainData", true)});
    EXPECT_FALSE(SaveData::IsDirty(kGamerA));
}

// Each stored file the game cannot use: the gamer plays on the defaults, one error line, and
// the file is never written over in this run.
TEST_F(SaveGameManTest, AnUnusableStoredSaveIsKeptAndNeverOverwritten)
{
    // The stored text cut short by one byte: its closing brace.
    SaveData::AddGamer(0x99);
    std::vector<uint8_t> text;
    ASSERT_EQ(SaveData::SaveMainFile(0x99, &text), S_OK);
    SaveData::RemoveGamer(0x99);
    const std::string whole(text.begin(), text.end());
    // Cuts at the last closing brace, so the outermost block is left open while everything before
    // it is intact.
    const std::vector<uint8_t> cut = ImageOf(whole.substr(0, whole.rfind('}')));
    struct Case
    {
        const char* what;
        Result enumResult;
        Result loadResult;
        StorageFileRef loaded;
    };
    // The first three rows reach the game as bytes that cannot be used, in the fourth the load
    // itself fails, and in the last the listing fails, so no file is asked for. A null loaded
    // marks that last case, and its loadResult is never used.
    const Case cases[] = {
        {"cut by one byte", kResult_Success, kResult_Success, File("MainData", true, kResult_Success, cut)},
        {"newer version", kResult_Success, kResult_Success,
         File("MainData", true, kResult_Success,
              ImageOf("MainFile = { VersionName = \"zzz\"; MainData = { } SlotList = { } }"))},
        {"a step cycle", kResult_Success, kResult_Success,
         File("MainData", true, kResult_Success,
              ImageOf("MainFile = { VersionName = \"loopA\"; MainData = { } SlotList = { } }"))},
        {"over the cap", kResult_Success, kResult_Failure, File("MainData", true, kResult_Failure)},
        {"enumeration failed", kResult_Failure, kResult_Pending, nullptr},
    };
    // Two versions that upgrade into each other: a file at either never reaches the current one.
    SaveData::AddVersionStep("loopA", "loopB", [](uint32_t, HuxScript::Datum*) -> HRESULT { return S_OK; });
    // Both steps succeed, so nothing but the circle itself can make the "loopA" file fail.
    SaveData::AddVersionStep("loopB", "loopA", [](uint32_t, HuxScript::Datum*) -> HRESULT { return S_OK; });
    for (const Case& c : cases)
    {
        StartOver(kGamerA);
        SignIn(kGamerA);
        Run();
        // MainData is listed as existing in each row, the failed listing included.
        Reply(c.enumResult, {File("MainData", true)});
        if (c.loaded != nullptr)
        {
            Reply(c.loadResult, {c.loaded});
        }
        ExpectStoredFileKept(c.what);
    }
}

TEST_F(SaveGameManTest, AnAbortedOrDuplicatedEnumerationStopsSaving)
{
    struct Case
    {
        const char* what;
        Result result;
        std::vector<StorageFileRef> files;
    };
    // Only the last row has a request that succeeded as a whole; there the two entries for one
    // name contradict each other, and neither may be believed.
    const Case cases[] = {
        {"aborted", kResult_Aborted, {}},
        {"duplicated", kResult_Failure, {File("MainData", true, kResult_FileDuplicated)}},
        // Listed twice, once as never saved: a first run would write the defaults over the other.
        {"listed twice", kResult_Success, {File("MainData", false), File("MainData", true)}},
    };
    for (const Case& c : cases)
    {
        StartOver(kGamerA);
        SignIn(kGamerA);
        Run();
        Reply(c.result, c.files);
        EXPECT_TRUE(saves->IsIdle()) << c.what;
        EXPECT_FALSE(saves->MaySave(Gamer(kGamerA, 0))) << c.what;
        EXPECT_EQ(storage.Kinds(), "enum") << c.what << ": nothing written";
        // The entry may be loaded again.
        saves->RequestLoad(Gamer(kGamerA, 0), false);
        // The refusal does not lock the entry for good: a new load request begins again with a
        // listing.
        EXPECT_EQ(Run(), "WaitEnum") << c.what;
        // Ends the chain just started, so that the next row begins with an idle manager.
        Reply(kResult_Aborted);
        ASSERT_TRUE(saves->IsIdle());
    }
}

TEST_F(SaveGameManTest, ACorruptMainFileIsRewrittenFromMemory)
{
    SignIn(kGamerA);
    Run();
    Reply(kResult_Success, {File("MainData", true)});
    // Here the storage itself reports the file as corrupt. That is treated unlike a file the game
    // cannot read: the gamer may save, and the data in memory is written over it.
    Reply(kResult_Success, {File("MainData", true, kResult_FileCorrupt)});
    EXPECT_TRUE(SaveData::IsDirty(kGamerA));
    EXPECT_TRUE(saves->MaySave(Gamer(kGamerA, 0)));
    SaveGameMan::RequestSave();
    Run();
    EXPECT_EQ(storage.Kinds(), "enum load save");
}

TEST_F(SaveGameManTest, AnEmptyGamerIsRefused)
{
    saves->RegisterGamer(Gamer());
    EXPECT_FALSE(saves->HasGamer(Gamer()));
    // An empty gamer has code 0, and no save data may be set up under that code.
    EXPECT_EQ(SaveData::FindMainData(0), nullptr);
    saves->RegisterGamer(Gamer(kGamerA, 0));
    EXPECT_TRUE(saves->HasGamer(Gamer(kGamerA, 0)));
    saves->UnregisterAll();
    EXPECT_FALSE(saves->HasGamer(Gamer(kGamerA, 0)));
    // Unregistering drops the gamer's save data together with the manager's entry, so a later
    // sign-in starts from nothing.
    EXPECT_EQ(SaveData::FindMainData(kGamerA), nullptr);
}

// The storage's answers say the file is there but give nothing the game can read: what is
// stored stays unknown, so the defaults must never go over it.
TEST_F(SaveGameManTest, AStoredSaveOutOfReachIsKeptAndNeverOverwritten)
{
    struct Case
    {
        const char* what;
        StorageFileRef listed;
        std::vector<StorageFileRef> loaded;
    };
    // The first two rows carry a failure on the file although the listing as a whole succeeds, so
    // the manager has to look at both results. In the last row the other file holds a perfectly
    // readable save, which must not be taken for MainData.
    const Case cases[] = {
        {"listed with a failure of its own", File("MainData", true, kResult_Failure), {}},
        {"listed with an abort of its own", File("MainData", true, kResult_Aborted), {}},
        {"missing from the load's answer", File("MainData", true), {}},
        {"only another file in the load's answer", File("MainData", true),
         {File("Other", true, kResult_Success, StoredImage())}},
    };
    for (const Case& c : cases)
    {
        StartOver(kGamerA);
        SignIn(kGamerA);
        Run();
        Reply(kResult_Success, {c.listed});
        // A file listed with a failure of its own need not lead to a load request. Replying only
        // when one was made keeps the second answer from going to the listing.
        if (storage.Kinds() == "enum load")
            Reply(kResult_Success, c.loaded);
        ExpectStoredFileKept(c.what);
    }
}

// A sign-out while the gamer's save is on its way: nothing is set up for a gamer gone.
TEST_F(SaveGameManTest, AGamerSignedOutDuringItsLoadGetsNothingSetUp)
{
    SignIn(kGamerA);
    Run();
    Reply(kResult_Success, {File("MainData", true)});
    ASSERT_STREQ(saves->GetStateName(), "WaitLoad");
    // The request stays open after the gamer is gone, so its answer arrives for an entry the
    // manager no longer has.
    saves->UnregisterAll();
    Reply(kResult_Success, {File("MainData", true, kResult_Success, StoredImage())});
    EXPECT_TRUE(saves->IsIdle());
    EXPECT_EQ(SaveData::FindMainData(kGamerA), nullptr);
    EXPECT_EQ(ProgressTracking::GetTrackerCount(), 0u) << "no progress kept for a gamer gone";
    EXPECT_TRUE(log.empty());
}

// A second gamer signing in while the first one's load runs is loaded after it; a load asked
// while a save runs waits for the save.
TEST_F(SaveGameManTest, ALoadAskedDuringAChainRunsAfterIt)
{
    SignIn(kGamerA);
    Run();
    // Gamer B signs in while gamer A's listing is still open. The list of requests stays at one,
    // because the chains share the manager and run one at a time.
    SignIn(kGamerB);
    EXPECT_EQ(storage.Kinds(), "enum");
    Reply(kResult_Success, {File("MainData", true)});
    Reply(kResult_Success, {File("MainData", true, kResult_Success, StoredImage())});
    ASSERT_EQ(storage.Kinds(), "enum load enum");
    EXPECT_EQ(storage.requests[2].gamer, kGamerB);
    Reply(kResult_Success, {File("MainData", false)});
    ASSERT_EQ(storage.Kinds(), "enum load enum save");
    // Asked while B's save is pending, so the state must not change until that write has been
    // answered.
    saves->RequestLoad(Gamer(kGamerA, 0), false);
    EXPECT_STREQ(saves->GetStateName(), "WaitSave");
    Reply(kResult_Success, {File("MainData", true)});
    EXPECT_EQ(storage.Kinds(), "enum load enum save enum");
    EXPECT_EQ(storage.requests[4].gamer, kGamerA);
    // The second load has only got as far as its listing, and the data from the first load stays
    // in place in the meantime.
    EXPECT_EQ(Volume(kGamerA), "0.25");
    EXPECT_FALSE(SaveData::IsDirty(kGamerB));
}

// Stands in for every service a loaded main file is handed to and writes down each call: 14
// active users, every other one the loading gamer's, and 25 saved schemes.
class RecordingServices final : public MainDataServices
{
public:
    // Both counts lie above what the manager takes, 14 users against 12 and 25 schemes against 20,
    // so that the limits show up in the recorded calls.
    static constexpr uint32_t kActiveUsers = 14;
    static constexpr uint32_t kSavedSchemes = 25;
    // Differs from the user holding the sibling, which is 3, so that "LoadTeams 5" and "LoadTeams
    // 3" can be told apart in the list.
    static constexpr uint32_t kPrimary = 5;

    explicit RecordingServices(uint32_t siblingUser) : siblingUser(siblingUser)
    {
        const std::string text = "Scheme = { }";
        scheme = HuxScript::Datum::Load("test", text.data(), text.data() + text.size());
    }
    void SetVolumes(float music, float, float, float master) override
    {
        // Only the master volume goes into the call list. The music volume is kept aside and
        // compared later with the one in the gamer's save data.
        Note("SetVolumes " + Number(master));
        this->music = music;
    }
    void SyncVolumes() override { Note("SyncVolumes"); }
    uint32_t GetActiveUsers(uint32_t* users, uint32_t max) override
    {
        Note("GetActiveUsers " + Number(max));
        // Notes how many users the manager has room for and never fills more than that: min(12,
        // 14) gives the users 0 to 11.
        const uint32_t count = std::min(max, kActiveUsers);
        for (uint32_t i = 0; i < count; ++i)
            users[i] = i;
        return count;
    }
    uint32_t GetPrimaryUser() override { return kPrimary; }
    GamerSibling GetUserGamerSibling(uint32_t user) override
    {
        // Even users belong to gamer A and odd ones to gamer B, so a refresh that ignores the
        // gamer would show up as calls for odd users. This lookup is not recorded, like the other
        // plain queries for the primary user and the schemes.
        return GamerSibling(Gamer(user % 2 == 0 ? kGamerA : kGamerB, 0), 0);
    }
    uint32_t FindUserBySibling(const GamerSibling&) override
    {
        Note("FindUserBySibling");
        return siblingUser;
    }
    void AssignDefaultSibling(uint32_t user) override { Note("AssignDefaultSibling " + Number(user)); }
    void QueuePendingUser(uint32_t user) override { Note("QueuePendingUser " + Number(user)); }
    uint32_t GetSchemeCount(uint64_t) override { return kSavedSchemes; }
    HuxPtr<HuxScript::Datum> GetScheme(uint64_t, uint32_t) override { return scheme; }
    void RemoveUserSchemes(uint32_t user) override { Note("RemoveUserSchemes " + Number(user)); }
    void AddUserScheme(uint32_t user, HuxScript::Datum*) override { Note("AddUserScheme " + Number(user)); }
    void CheckUserDefaultScheme(const Gamer& gamer) override { Note("CheckUserDefaultScheme", gamer); }
    void LoadRewardStates() override { Note("LoadRewardStates"); }
    void RemoveUserTeams(uint32_t user) override { Note("RemoveUserTeams " + Number(user)); }
    void LoadTeams(uint32_t user) override { Note("LoadTeams " + Number(user)); }
    void AddTracker(const Gamer& gamer) override { Note("AddTracker", gamer); }
    void RefreshTracker(const Gamer& gamer) override { Note("RefreshTracker", gamer); }
    void LoadMilestones() override { Note("LoadMilestones"); }
    void ReloadCriteria(const Gamer& gamer) override { Note("ReloadCriteria", gamer); }
    void ApplyGamerRankInfo(const Gamer& gamer) override { Note("ApplyGamerRankInfo", gamer); }

    std::vector<std::string> calls;
    float music = -1.0f;

private:
    // std::to_string writes a float with six decimals, so 1.0 becomes "1.000000" and its first
    // three characters are "1.0".
    static std::string Number(float value) { return std::to_string(value).substr(0, 3); }
    static std::string Number(uint32_t value) { return std::to_string(value); }
    void Note(const std::string& call) { calls.push_back(call); }
    void Note(const std::string& call, const Gamer& gamer)
    {
        // Any gamer but A is written as "?", so a call made for the wrong one cannot match the
        // expected list.
        calls.push_back(call + (gamer.GetGamerCode() == kGamerA ? " A" : " ?"));
    }

    const uint32_t siblingUser;
    HuxPtr<HuxScript::Datum> scheme;
};

// A read main file is handed to the services in one order, with at most 12 users refreshed (the
// loading gamer's only) and at most 20 of the saved schemes taken; a gamer whose sibling no user
// holds has no schemes or teams moved, and the rest still runs.
TEST_F(SaveGameManTest, AReadMainFileIsHandedToTheServicesInOrder)
{
    std::vector<std::string> refreshed;
    // Of the users 0 to 11 only the even ones are gamer A's, which gives six users with two calls
    // each. Users 12 and 13 lie past the limit and never appear.
    for (uint32_t user = 0; user < 12; user += 2)
    {
        refreshed.push_back("AssignDefaultSibling " + std::to_string(user));
        refreshed.push_back("QueuePendingUser " + std::to_string(user));
    }
    const std::vector<std::string> progress = {"LoadRewardStates", "LoadTeams 5", "LoadMilestones", "ReloadCriteria A",
                                               "RefreshTracker A"};
    struct Case
    {
        const char* what;
        uint32_t siblingUser;
        // Two separate lists, schemes first and teams second, because CheckUserDefaultScheme and
        // LoadRewardStates come between them.
        std::vector<std::string> schemesAndTeams[2];
    };
    std::vector<std::string> schemes = {"RemoveUserSchemes 3"};
    // Inserts the same line kMaxSchemesPerUser times: the old schemes are removed once, and then
    // 20 of the 25 saved ones are added.
    schemes.insert(schemes.end(), SaveGameMan::kMaxSchemesPerUser, "AddUserScheme 3");
    const Case cases[] = {
        {"a user holds the sibling", 3, {schemes, {"RemoveUserTeams 3", "LoadTeams 3"}}},
        {"no user holds it", UserMan::kNoUser, {{}, {}}},
    };
    for (const Case& c : cases)
    {
        StartOver(kGamerA);
        RecordingServices services(c.siblingUser);
        // Takes the services out again whenever the row is left, including by a failed ASSERT. It
        // is declared after services and therefore destroyed first, so no pointer to a dead object
        // stays installed.
        const struct Installed
        {
            explicit Installed(MainDataServices* services) { MainDataServices::Install(services); }
            ~Installed() { MainDataServices::Install(nullptr); }
        } installed(&services);
        saves->RegisterGamer(Gamer(kGamerA, 0));
        saves->RequestLoad(Gamer(kGamerA, 0), false);
        Run();
        Reply(kResult_Success, {File("MainData", true)});
        Reply(kResult_Success, {File("MainData", true, kResult_Success, StoredImage())});
        EXPECT_TRUE(saves->IsIdle()) << c.what;

        // "GetActiveUsers 12" pins the limit passed in, not the number of users that exist.
        std::vector<std::string> expected = {"SetVolumes 1.0", "SyncVolumes", "GetActiveUsers 12"};
        expected.insert(expected.end(), refreshed.begin(), refreshed.end());
        expected.push_back("FindUserBySibling");
        expected.insert(expected.end(), c.schemesAndTeams[0].begin(), c.schemesAndTeams[0].end());
        expected.push_back("CheckUserDefaultScheme A");
        expected.push_back("LoadRewardStates");
        expected.insert(expected.end(), c.schemesAndTeams[1].begin(), c.schemesAndTeams[1].end());
        expected.push_back("AddTracker A");
        expected.insert(expected.end(), progress.begin(), progress.end());
        expected.push_back("ApplyGamerRankInfo A");
        EXPECT_EQ(services.calls, expected) << c.what;
        EXPECT_FLOAT_EQ(services.music, SaveData::GetMusicVolume(kGamerA)) << c.what;
    }
}
} // namespace

// The scheme list's storage over the manager under test: idle when the manager is.
class ManagerSchemeStorage final : public SchemeList::Storage
{
public:
    explicit ManagerSchemeStorage(const SaveGameMan& manager) : m_manager(manager) {}
    bool IsIdle() const override { return m_manager.IsIdle(); }
    // Only counts the call and does not pass it on to the manager, so in this test a stored scheme
    // starts no further chain.
    void RequestSave() override { ++saves; }
    void SetSchemeCount(const HuxPlatform::Gamer&, uint32_t count) override { written = count; }
    void SetScheme(const HuxPlatform::Gamer&, uint32_t, const HuxScript::Datum*) override {}
    XString GetUserDefaultScheme(const HuxPlatform::Gamer&) const override { return XString(""); }
    void SetUserDefaultScheme(const HuxPlatform::Gamer&, const char*) override {}

    // Starts at -1 so that "nothing written yet" differs from a written count of 0.
    int32_t written = -1;
    uint32_t saves = 0;

private:
    const SaveGameMan& m_manager;
};

TEST_F(SaveGameManTest, SchemesStoredDuringAChainAreWrittenOnItsNextIdleStep)
{
    MatchHarness::SeatedUsers users;
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(Gamer(kGamerA, 0), 0), 0);
    ManagerSchemeStorage schemes(*saves);
    SchemeList::SetStorage(&schemes);
    SignIn(kGamerA);
    Run();
    Reply(kResult_Success, {File("MainData", false)});
    const std::string text = "Scheme = { Name = \"Mine\"; }";
    SchemeList::AddUserScheme(0, HuxScript::Datum::Load("test", text.data(), text.data() + text.size()));

    // The first save is still waiting for its answer at this point, which keeps the manager busy
    // while the schemes are saved.
    SaveGameMan::RequestSave();
    ASSERT_FALSE(saves->IsIdle());
    // With the storage not idle, the list only remembers that user 0 has something to save and
    // writes nothing.
    SchemeList::SaveUserSchemes(0);
    EXPECT_TRUE(SchemeList::IsSavePending(0));
    EXPECT_EQ(schemes.written, -1);
    Reply(kResult_Success, {File("MainData", true)});
    ASSERT_TRUE(saves->IsIdle());
    // The Run inside Reply stops as soon as the manager is idle. It takes one more scheduled step,
    // on an idle manager, for the remembered schemes to be written.
    Run();
    EXPECT_FALSE(SchemeList::IsSavePending(0));
    EXPECT_EQ(schemes.written, 1);
    EXPECT_EQ(schemes.saves, 1u);

    // The scheme list is shared by the whole process and schemes is a local object, so both the
    // added scheme and the pointer to the storage must be gone before the test ends.
    SchemeList::RemoveUserSchemes();
    SchemeList::SetStorage(nullptr);
}

// The same through the program's own storage: the scheme kept while the chain ran reaches the
// gamer's save data and the file the next chain writes.
TEST_F(SaveGameManTest, ASchemeSavedDuringAChainReachesTheWrittenFile)
{
    MaskTestKit::MountedBundle bundle;
    MatchHarness::SeatedUsers users;
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(Gamer(kGamerA, 0), 0), 0);
    // Clears any storage left in the scheme list before the program's own one is installed.
    SchemeList::SetStorage(nullptr);
    SaveDataSchemeStorage::InstallForProcess();
    SignIn(kGamerA);
    Run();
    Reply(kResult_Success, {File("MainData", false)});
    Reply(kResult_Success, {File("MainData", true)});
    // The first run is finished here, so the write that follows is caused by the change below and
    // not by the defaults.
    ASSERT_TRUE(saves->IsIdle()) << storage.Kinds();
    const std::string text = "Scheme = { Name = \"Kept\"; }";
    SchemeList::AddUserScheme(0, HuxScript::Datum::Load("test", text.data(), text.data() + text.size()));

    // A chain with something of its own to write is under way when the scheme is saved.
    SaveData::SetUserDefaultScheme(kGamerA, "FE.Scheme.Pro");
    // Without the changed default scheme the gamer would be clean, this request would send
    // nothing, and there would be no running chain to wait for.
    SaveGameMan::RequestSave();
    Run();
    ASSERT_EQ(storage.Kinds(), "enum save save");
    SchemeList::SaveUserSchemes(0);
    EXPECT_EQ(SaveData::GetSchemeCount(kGamerA), 0u) << "nothing written while the chain runs";
    Reply(kResult_Success, {File("MainData", true)});
    ASSERT_TRUE(saves->IsIdle());
    // This idle step does three things in turn: it stores the scheme in the gamer's data, which
    // makes the gamer dirty, asks for a save, and lets the manager send it.
    Run();
    EXPECT_FALSE(SchemeList::IsSavePending(0));
    EXPECT_EQ(SaveData::GetSchemeCount(kGamerA), 1u);
    ASSERT_EQ(storage.Kinds(), "enum save save save") << "the kept scheme starts a chain of its own";
    ASSERT_EQ(storage.requests.back().files.size(), 1u);
    const std::vector<uint8_t>& image = storage.requests.back().files[0]->data;
    // Finding the scheme's name in the bytes sent proves that it went all the way to the file and
    // not just into memory.
    EXPECT_NE(std::string(image.begin(), image.end()).find("Kept"), std::string::npos);

    SchemeList::RemoveUserSchemes();
    // Undoes the installation for the process, so that later tests do not store their schemes
    // through it.
    SaveDataSchemeStorage::RemoveFromProcess();
}

/*
 * Drives the replay service through recording, playback and refusal, with a fake storage in place
 * of a disk. Recorded changes gather in a buffer, move into input chunks of the service's
 * ReplayFile, and are written out with it; playback starts when the service is created while the
 * variables name a file. The frame count of the fixture's TaskMan stamps the records, so tests
 * move it with RunTo before they record. Storage, variables and input actions are global and are
 * set up and cleared around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/FakeStorage.h"
#include "HuxScript/Datum.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"

namespace
{
class ReplayFileManTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearInputActions();
        // The order of registration gives the indices used below: Move is 0, Jump is 1 and Fire is
        // 2. The service's source then has three values, so any index from 3 on is out of range.
        for (const char* name : {"Move", "Jump", "Fire"})
            UserMan::RegisterAction(name, true, true);
        tasks = HuxCreateObjectOf<TaskMan>();
        previous = GetDefaultStorage();
        storage = new FakeStorage("root", nullptr);
        SetDefaultStorage(storage);
    }
    void TearDown() override
    {
        SetDefaultStorage(previous);
        GameVars::Set(nullptr);
        ClearInputActions();
    }
    void SetVariables(const char* text)
    {
        // The text goes between the braces as it is, so each entry needs its own semicolon; an
        // empty text gives variables with no entries.
        const std::string all = std::string("GameVars = { ") + text + " }";
        GameVars::Set(HuxScript::Datum::Load("vars", all.data(), all.data() + all.size()));
    }
    // Makes frame the current logic frame.
    void RunTo(uint32_t frame)
    {
        // Frames only go forward: a frame that is current or already past leaves the count as it
        // is.
        while (tasks->GetFrameCount() < frame)
            tasks->Update(0.0f);
    }

    HuxPtr<TaskMan> tasks;
    HuxPtr<IXStorage> previous;
    HuxPtr<FakeStorage> storage;
};

TEST_F(ReplayFileManTest, NamesBecomeRootFilesAndPathsAreRefused)
{
    // No variable names a file to play, so the new service waits in idle mode until StartFile is
    // called.
    HuxPtr<ReplayFileMan> service = HuxCreateObjectOf<ReplayFileMan>();
    EXPECT_EQ(service->GetMode(), ReplayFileMan::kMode_Idle);
    service->StartFile(ReplayFileMan::kMode_Recording, "test");
    EXPECT_EQ(service->GetPath(), "root:/test.qyvr");
    EXPECT_EQ(service->GetMode(), ReplayFileMan::kMode_Recording) << "a failed write does not stop recording";
    EXPECT_TRUE(service->IsActive());
    EXPECT_EQ(service->GetFile().GetChunkCount(), 6u) << "four test texts, the rules, the match description";

    // A name may not climb out of the folder, hold a separator, name a drive or mount, or be
    // empty. A refused name leaves the service off, not back in idle, so each name gets a new
    // service.
    for (const char* name : {"../escape", "sub/dir", "..", "c:\\x", "data:/x", ""})
    {
        HuxPtr<ReplayFileMan> other = HuxCreateObjectOf<ReplayFileMan>();
        EXPECT_EQ(other->StartFile(ReplayFileMan::kMode_Recording, name), E_INVALIDARG) << name;
        EXPECT_EQ(other->GetMode(), ReplayFileMan::kMode_Off) << name;
        EXPECT_FALSE(other->IsActive());
    }
}

TEST_F(ReplayFileManTest, ChangesAreRecordedOnceAndAFullBufferGoesIntoOneChunk)
{
    HuxPtr<ReplayFileMan> service = HuxCreateObjectOf<ReplayFileMan>();
    service->StartFile(ReplayFileMan::kMode_Recording, "test");
    // The chunks made by StartFile are counted first, so the checks below see only what the input
    // adds.
    const uint32_t chunks = service->GetFile().GetChunkCount();
    RunTo(5);
    service->RecordInput(1, 0.5f);
    service->RecordInput(1, 0.5f);
    EXPECT_EQ(service->GetRecordCount(), 1u) << "the same value twice gives one record";
    service->RecordInput(9, 1.0f);
    EXPECT_EQ(service->GetRecordCount(), 1u) << "an action the source does not have";

    // A save holds back the changes of the current frame, so the one from frame 5 is written only
    // once frame 6 has begun.
    RunTo(6);
    service->FlushAndSave();
    EXPECT_EQ(service->GetRecordCount(), 0u) << "the earlier frame's change is written";
    ASSERT_EQ(service->GetFile().GetChunkCount(), chunks + 1);
    // An input chunk starts with a 32-bit record count, so the first record's stamp lies at byte
    // 4. Index 1 in frame 5 gives 0x01000005.
    EXPECT_EQ(HuxLoadLE32(service->GetFile().GetChunk(chunks).data.data() + 4), ReplayFile::MakeStamp(1, 5));
    // The value i + 1 differs from the last one of the same action each time, so none of the 1,024
    // changes is dropped as a repeat and the buffer is exactly full.
    for (uint32_t i = 0; i < 1024; ++i)
        service->RecordInput(i % 3, static_cast<float>(i + 1));
    EXPECT_EQ(service->GetRecordCount(), 1024u);
    // A full buffer is flushed even though its records belong to the current frame; the new change
    // then starts the next buffer.
    service->RecordInput(0, -1.0f);
    EXPECT_EQ(service->GetRecordCount(), 1u) << "the 1,025th change flushed the 1,024 of its frame";
    ASSERT_EQ(service->GetFile().GetChunkCount(), chunks + 2);
    const ReplayFile::Chunk& input = service->GetFile().GetChunk(chunks + 1);
    EXPECT_EQ(input.type, ReplayFile::kChunk_Input);
    EXPECT_EQ(HuxLoadLE32(input.data.data()), 1024u);
    EXPECT_EQ(HuxLoadLE32(input.data.data() + 4), ReplayFile::MakeStamp(0, 6));

    RunTo(7);
    // The buffer now holds two changes, the -1 of frame 6 and this one of frame 7, and the save
    // below takes only the first.
    service->RecordInput(2, 3.0f);
    service->FlushAndSave();
    EXPECT_EQ(service->GetRecordCount(), 1u) << "the current frame's change stays in the buffer";
    // Unlike a plain save, the quit does not hold back the current frame, as no later frame would
    // write it.
    service->RecordQuit();
    EXPECT_EQ(service->GetRecordCount(), 0u) << "the quit writes everything";
    uint32_t size = 0;
    EXPECT_NE(service->GetFile().FindChunk(ReplayFile::kChunk_Quit, 0, &size), nullptr);
}

TEST_F(ReplayFileManTest, PlaybackLoadsTheFileAndAppliesOnlyValuesTheSourceHas)
{
    // The file carries no match description, and it still plays.
    ReplayFile file;
    file.AddTestText("ThisIsATestChunkString1");
    file.AddLandscapeRules("Rules = { Hills = 4; }");
    const ReplayFile::InputRecord records[] = {{ReplayFile::MakeStamp(2, 3), 0.75f}};
    file.AddInput(records, 1);
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    ASSERT_EQ(file.Write(stream), S_OK);
    XStreamBuffer buffer = {};
    stream->GetBuffer(&buffer);
    XStreamStat stat;
    stream->Stat(&stat);
    storage->files["root:/test.qyvr"] = std::string(reinterpret_cast<const char*>(buffer.data), stat.size);
    SetVariables("ReplayPlayback = test;");

    // Starts from 0 so that the 5 below must come from loading the replay.
    NetSetup::SetMatchKind(0);
    HuxPtr<ReplayFileMan> service = HuxCreateObjectOf<ReplayFileMan>();
    EXPECT_EQ(service->GetMode(), ReplayFileMan::kMode_Playing);
    EXPECT_TRUE(service->IsPlaying());
    EXPECT_EQ(NetSetup::GetMatchKind(), 5u);
    // Loading hands the rules chunk to the landscape generator as text.
    EXPECT_EQ(RandomLandscapeGenerator::GetRulesText(), "Rules = { Hills = 4; }");

    // The stamp's top byte selects the value to set: 0x02000003 is index 2, in frame 3.
    service->ApplyInput(ReplayFile::InputRecord{ReplayFile::MakeStamp(2, 3), 0.75f});
    EXPECT_EQ(service->GetSource()->GetValue(2), 0.75f);
    // 255 is the highest index a stamp can hold, far past the three values here; the record is
    // skipped and the source does not grow.
    service->ApplyInput(ReplayFile::InputRecord{ReplayFile::MakeStamp(255, 3), 1.0f});
    EXPECT_EQ(service->GetSource()->GetValueCount(), 3u) << "an index past the values is not written";

    // The storage has no file of this name, and the variable is read only by services created from
    // now on.
    SetVariables("ReplayPlayback = missing;");
    HuxPtr<ReplayFileMan> missing = HuxCreateObjectOf<ReplayFileMan>();
    EXPECT_EQ(missing->GetMode(), ReplayFileMan::kMode_Off)
        << "a file that does not load switches the service off";
}
} // namespace

// A surrender from the menu is recorded only while recording, with its team and turn.
TEST_F(ReplayFileManTest, ASurrenderIsRecordedOnlyWhileRecording)
{
    HuxPtr<ReplayFileMan> idle = HuxCreateObjectOf<ReplayFileMan>();
    idle->RecordSurrender(1);
    EXPECT_EQ(idle->GetFile().GetChunkCount(), 0u);

    HuxPtr<ReplayFileMan> service = HuxCreateObjectOf<ReplayFileMan>();
    service->StartFile(ReplayFileMan::kMode_Recording, "test");
    // Moves to a frame other than 0, so that the stamp checked below cannot be a zero left unset.
    RunTo(7);
    service->RecordSurrender(1);
    uint32_t size = 0;
    const uint8_t* chunk = service->GetFile().FindChunk(ReplayFile::kChunk_Surrender, 0, &size);
    ASSERT_NE(chunk, nullptr);
    // The chunk holds three 32-bit numbers: the frame at byte 0, the team at 4 and the turn at 8.
    // The size is asserted because the reads below rely on it.
    ASSERT_EQ(size, 12u);
    EXPECT_EQ(HuxLoadLE32(chunk), 7u);
    EXPECT_EQ(HuxLoadLE32(chunk + 4), 1u);
}

// The surrender ends the match, so no later turn start writes the file: the surrender writes it,
// with the turn's input up to its own frame.
TEST_F(ReplayFileManTest, ASurrenderWritesTheFileWithTheTurnsInput)
{
    // The storage notes its calls in this list, which is how the test sees that the file was
    // touched.
    std::vector<StorageCall> calls;
    HuxPtr<FakeStorage> logged = new FakeStorage("root", &calls);
    SetDefaultStorage(logged);
    HuxPtr<ReplayFileMan> service = HuxCreateObjectOf<ReplayFileMan>();
    service->StartFile(ReplayFileMan::kMode_Recording, "test");
    RunTo(5);
    service->RecordInput(1, 0.5f);
    RunTo(7);
    service->RecordInput(2, 1.0f);
    // Counts the logged calls whose path names the replay file, whatever kind of call they are.
    const auto writes = [&calls]
    {
        size_t n = 0;
        for (const StorageCall& call : calls)
            n += call.path.find("test.qyvr") != std::string::npos;
        return n;
    };
    // StartFile has already tried to write the file, so only a rise above this count belongs to
    // the surrender.
    const size_t before = writes();
    service->RecordSurrender(1);
    EXPECT_GT(writes(), before) << "the surrender did not write the file";
    EXPECT_EQ(service->GetRecordCount(), 0u) << "the turn's input stayed out of the file";

    // Walks the recorder's own file with the playback cursor: both changes must be in it, in
    // order, including the one made in frame 7 itself.
    PlaybackInput input(&service->GetFile());
    std::vector<uint32_t> stamps;
    for (; input.HasRecord(); input.Next())
        stamps.push_back(input.GetStamp());
    EXPECT_EQ(stamps, (std::vector<uint32_t>{ReplayFile::MakeStamp(1, 5), ReplayFile::MakeStamp(2, 7)}));
}

// A quit or a surrender while no file is being recorded (none started yet, the name refused, or
// a file being played) adds nothing and opens no file: above all, a replay being played is never
// written over by the match it plays.
TEST_F(ReplayFileManTest, AQuitOrASurrenderWithNoFileRecordedWritesNothing)
{
    // A single test text is enough for a file that plays; rules, description and input may all be
    // absent.
    ReplayFile played;
    played.AddTestText("ThisIsATestChunkString1");
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    ASSERT_EQ(played.Write(stream), S_OK);
    const std::string bytes(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
    // A file loaded for playback sets the lobby's match kind; the others here find it as it was.
    const uint32_t matchKind = NetSetup::GetMatchKind();

    // A null recordName means StartFile is not called, so the service stays in the mode it was
    // created in.
    const struct
    {
        const char* name;
        const char* variables;
        const char* recordName;
        uint32_t mode;
    } cases[] = {
        {"not started", "", nullptr, ReplayFileMan::kMode_Idle},
        {"name refused", "", "../escape", ReplayFileMan::kMode_Off},
        {"playing", "ReplayPlayback = test;", nullptr, ReplayFileMan::kMode_Playing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<StorageCall> calls;
        HuxPtr<FakeStorage> logged = new FakeStorage("root", &calls);
        logged->files["root:/test.qyvr"] = bytes;
        SetDefaultStorage(logged);
        // Must come before the service is created, which is when the playback name is looked up.
        SetVariables(c.variables);
        HuxPtr<ReplayFileMan> service = HuxCreateObjectOf<ReplayFileMan>();
        if (c.recordName != nullptr)
            service->StartFile(ReplayFileMan::kMode_Recording, c.recordName);
        ASSERT_EQ(service->GetMode(), c.mode);
        const uint32_t chunks = service->GetFile().GetChunkCount();
        // Taken after creation because the playing case has by then opened the file to read it.
        const size_t opened = calls.size();
        // The TaskMan is shared by the cases, so the target is relative: one frame on from
        // wherever the last case stopped.
        RunTo(tasks->GetFrameCount() + 1);
        service->RecordInput(1, 0.5f);
        service->RecordSurrender(1);
        service->RecordQuit();
        EXPECT_EQ(service->GetFile().GetChunkCount(), chunks);
        // The message is built only when the check fails; the list has then grown, so back() has
        // an entry to name.
        EXPECT_EQ(calls.size(), opened) << "a file was opened: " << calls.back().path;
        EXPECT_EQ(service->GetMode(), c.mode);
    }
    NetSetup::SetMatchKind(matchKind);
}

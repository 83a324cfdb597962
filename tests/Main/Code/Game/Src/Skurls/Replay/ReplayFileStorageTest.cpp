// A replay recorded by the replay file service into a folder through the virtual file system over
// the platform storage, as the program arranges it, and played back from that file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XMultiStorage.h"
#include "ios/XDefaultIOSStorage.h"
#include "platform/ios/TempDir.h"

namespace
{
// Gives the bytes the file would have on disk, to compare with what the service really wrote.
std::string Bytes(const ReplayFile& file)
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    EXPECT_EQ(file.Write(stream), S_OK);
    XStreamBuffer buffer = {};
    stream->GetBuffer(&buffer);
    XStreamStat stat;
    stream->Stat(&stat);
    return std::string(reinterpret_cast<const char*>(buffer.data), stat.size);
}

// Joins the service to a real folder: root:/ is mounted on a temporary directory, so
// root:/match.qyvr is match.qyvr in that directory. Input actions get indices 0, 1 and 2 in the
// order they are registered.
class ReplayFileStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearInputActions();
        for (const char* name : {"Move", "Jump", "Fire"})
            UserMan::RegisterAction(name, true, true);
        tasks = HuxCreateObjectOf<TaskMan>();
        XDefaultIOSStorage::Install();
        // Clearing the default makes the next GetDefaultStorage call give the platform storage
        // installed above, not one set by an earlier test.
        SetDefaultStorage(nullptr);
        HuxPtr<IXStorage> platform = GetDefaultStorage();
        vfs = XMultiStorage::Create();
        ASSERT_EQ(vfs->AddStorage(platform), S_OK);
        ASSERT_EQ(vfs->SetPrimaryStorage(platform), S_OK);
        // The mount path ends in a slash, as the file name is to land inside the folder.
        ASSERT_EQ(vfs->SetMount("root", (dir.Path() + "/").c_str(), nullptr), S_OK);
        SetDefaultStorage(vfs);
    }
    void TearDown() override
    {
        // The default storage is global and must not keep pointing at this test's mounts.
        SetDefaultStorage(nullptr);
        GameVars::Set(nullptr);
        ClearInputActions();
    }
    void RunTo(uint32_t frame)
    {
        while (tasks->GetFrameCount() < frame)
            tasks->Update(0.0f);
    }

    TempDir dir;
    HuxPtr<TaskMan> tasks;
    HuxPtr<XMultiStorage> vfs;
};

// The playing service's source values after a frame's records.
struct Frames
{
    // Frame 4 is compared after its turn start as well as its records.
    uint32_t frame;
    float move, jump, fire;
};

TEST_F(ReplayFileStorageTest, ARecordedMatchIsWrittenToItsFileAndPlaysBackFromIt)
{
    // An older, longer file of the same name is replaced, not overwritten in part.
    dir.Write("match.qyvr", std::string(8192, 'x'));
    HuxPtr<ReplayFileMan> recorder = HuxCreateObjectOf<ReplayFileMan>();
    ASSERT_EQ(recorder->StartFile(ReplayFileMan::kMode_Recording, "match"), S_OK);
    // Comparing the whole content also shows that none of the 8,192 old bytes is left behind the
    // new ones.
    EXPECT_EQ(dir.Read("match.qyvr"), Bytes(recorder->GetFile())) << "the file exists from the start";

    RunTo(3);
    recorder->RecordInput(0, 1.0f);
    recorder->RecordInput(1, 0.5f);
    RunTo(4);
    // Only Move gets a record in this frame. Jump goes from 0.5 back to 0 through the turn start
    // on the next line, which leaves no input record of its own.
    recorder->RecordInput(0, 0.0f);
    recorder->OnTurnStart(0);
    recorder->Update(0.0f);
    RunTo(6);
    recorder->RecordInput(2, 2.0f);
    // The turn is left and the service updated within frame 6, which is the stamp the chunk is
    // checked for below.
    recorder->OnTurnLeft();
    recorder->Update(0.0f);
    RunTo(7);
    recorder->RecordInput(1, 0.25f);
    recorder->RecordQuit();
    const std::string written = dir.Read("match.qyvr");
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(written.data());
    EXPECT_EQ(written, Bytes(recorder->GetFile()));
    // The header keeps the chunk count as a 64-bit number at byte 16, and the table follows at
    // byte 24.
    const uint32_t chunks = static_cast<uint32_t>(HuxLoadLE64(bytes + 16));
    EXPECT_EQ(chunks, recorder->GetFile().GetChunkCount());
    const uint32_t testSizes[] = {24, 24, 27, 27};
    for (uint32_t i = 0; i < 4; ++i)
    {
        // A table entry takes 12 bytes: type, size and offset, 32 bits each. The third one, for
        // example, starts at 24 + 24 = 48.
        const uint8_t* entry = bytes + 24 + 12 * i;
        EXPECT_EQ(HuxLoadLE32(entry), 1u) << i;
        EXPECT_EQ(HuxLoadLE32(entry + 4), testSizes[i]) << i;
    }
    // A copy, since the recorder is released on the next line and the player is compared with it
    // later. With the recorder gone, the player can have its content only from disk.
    const ReplayFile recorded = recorder->GetFile();
    recorder.Reset();

    const std::string variables = "GameVars = { ReplayPlayback = match; }";
    GameVars::Set(HuxScript::Datum::Load("vars", variables.data(), variables.data() + variables.size()));
    HuxPtr<ReplayFileMan> player = HuxCreateObjectOf<ReplayFileMan>();
    ASSERT_EQ(player->GetMode(), ReplayFileMan::kMode_Playing);
    EXPECT_EQ(player->GetPath(), "root:/match.qyvr");
    ASSERT_EQ(player->GetFile().GetChunkCount(), recorded.GetChunkCount());
    for (uint32_t i = 0; i < recorded.GetChunkCount(); ++i)
    {
        EXPECT_EQ(player->GetFile().GetChunk(i).type, recorded.GetChunk(i).type) << i;
        EXPECT_EQ(player->GetFile().GetChunk(i).data, recorded.GetChunk(i).data) << i;
    }
    uint32_t size = 0;
    EXPECT_NE(player->GetFile().FindChunk(ReplayFile::kChunk_RandomState, 0, &size), nullptr);
    EXPECT_EQ(size, 28u);
    const uint8_t* leave = player->GetFile().FindChunk(ReplayFile::kChunk_LeaveTurn, 0, &size);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(HuxLoadLE32(leave), 6u) << "stamped with the frame it was added in";
    const uint8_t* quit = player->GetFile().FindChunk(ReplayFile::kChunk_Quit, 0, &size);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(HuxLoadLE32(quit), 7u);

    // The turn that started in frame 4 cleared the source in recording, and clears it here too.
    PlaybackInput cursor(&player->GetFile());
    // A value holds until a record or a turn start changes it. Frame 5 has no record and stays at
    // zero, and in frame 7 Fire still has the 2.0 of frame 6 while Jump takes its new 0.25.
    const Frames expected[] = {{2, 0, 0, 0}, {3, 1.0f, 0.5f, 0}, {4, 0, 0, 0},
                               {5, 0, 0, 0}, {6, 0, 0, 2.0f},    {7, 0, 0.25f, 2.0f}};
    for (const Frames& f : expected)
    {
        // Records come first and the turn start second, as in recording. Without the turn start,
        // Jump would still be 0.5 in frame 4, because no record sets it back.
        cursor.Advance(f.frame);
        if (f.frame == 4)
            player->OnTurnStart(0);
        InputSource* source = player->GetSource();
        EXPECT_EQ(source->GetValue(0), f.move) << "frame " << f.frame;
        EXPECT_EQ(source->GetValue(1), f.jump) << "frame " << f.frame;
        EXPECT_EQ(source->GetValue(2), f.fire) << "frame " << f.frame;
    }
    EXPECT_FALSE(cursor.HasRecord()) << "every record was applied";
}

TEST_F(ReplayFileStorageTest, APlaybackNameThatLeavesTheFolderIsRefused)
{
    // A good replay really exists one folder up, so the refusal must come from the name and not
    // from a file that cannot be found.
    dir.Write("outside.qyvr", Bytes(ReplayFile()));
    std::filesystem::create_directories(dir.File("inner"));
    // Moves the mount down into inner, from where ../outside would reach the file just written.
    ASSERT_EQ(vfs->SetMount("root", (dir.Path() + "/inner/").c_str(), nullptr), S_OK);
    HuxPtr<ReplayFileMan> player = HuxCreateObjectOf<ReplayFileMan>();
    // Playback refuses such a name with the same code as recording does, before anything is
    // loaded.
    EXPECT_EQ(player->StartFile(ReplayFileMan::kMode_Playing, "../outside"), E_INVALIDARG);
    EXPECT_EQ(player->GetMode(), ReplayFileMan::kMode_Off);
    EXPECT_EQ(player->GetFile().GetChunkCount(), 0u);
}

// The recorder writes the description of the match it records into the file, and playing the
// file rebuilds that description, offline.
TEST_F(ReplayFileStorageTest, TheRecordedMatchDescriptionComesBackFromTheFile)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchSpecVersion(127);
    MatchSpec::SetNumTeams(2);
    // The title holds characters that also have a meaning in the description's text, so it comes
    // back whole only if saving and loading keep strings apart from structure.
    MatchSpec::SetTeamTitle(1, false, XString("Reds; { x = 1; }"));
    MatchSpec::SetTeamSkurlCount(1, 3);
    // Skurl 2 is the last of the three given to team 1, as crate 119 below is the last of 120: the
    // ends of the lists must survive too.
    MatchSpec::SetSkurlHealth(1, 2, 61);
    MatchSpec::SetTeamAICharacter(0, XString("Hard"));
    MatchSpec::SetNumCrates(120);
    MatchSpec::SetCrate(119, XVector2f{-1.5f, 1e6f}, false, 3, 7, 9, true, true);
    MatchSpec::SetInitialCameraZoom(1);
    // A name of 3,000 characters checks that long strings are not cut on the way through the file.
    MatchSpec::SetWorldTheme(XString(std::string(3000, 'w').c_str()));
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    // Saved before the network flag is set. The recorder sees the match with the flag on, yet the
    // played description must equal this offline text.
    const std::string offline(MatchSpec::SaveToText());
    MatchSpec::SetNetworkGame(true);

    HuxPtr<ReplayFileMan> recorder = HuxCreateObjectOf<ReplayFileMan>();
    ASSERT_EQ(recorder->StartFile(ReplayFileMan::kMode_Recording, "match"), S_OK);
    recorder->RecordQuit();
    recorder.Reset();

    // Another match in between.
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    // Four teams in place of two, so a description left over from this match would fail the
    // comparison below.
    MatchSpec::SetNumTeams(4);
    MatchSpec::Validate();
    MatchSpec::EndEdit();

    const std::string variables = "GameVars = { ReplayPlayback = match; }";
    GameVars::Set(HuxScript::Datum::Load("vars", variables.data(), variables.data() + variables.size()));
    HuxPtr<ReplayFileMan> player = HuxCreateObjectOf<ReplayFileMan>();
    ASSERT_EQ(player->GetMode(), ReplayFileMan::kMode_Playing);
    EXPECT_EQ(MatchSpec::GetState(), MatchSpec::kState_Complete);
    EXPECT_FALSE(MatchSpec::IsNetworkGame());
    // The text covers what SaveToText writes in one comparison, so a field lost on the way shows
    // up without a check of its own.
    EXPECT_EQ(std::string(MatchSpec::SaveToText()), offline);
    EXPECT_STREQ(g_Ms.m_Match.Teams.Slots[1].m_Title.Content, "Reds; { x = 1; }");
    // The fixture's TearDown does not touch the match description, so the test drops it itself.
    MatchSpec::Invalidate();
}
} // namespace

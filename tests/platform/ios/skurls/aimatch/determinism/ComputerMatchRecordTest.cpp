// The runs the determinism comparisons read: the computer match of the match kit played to a
// frame cap in one of its set-ups, its record written to the folder the ctest entries share
// (HUX_MATCH_RECORDS). Inline: no pool workers, the computer players' worlds and the collision
// step on the main thread; pooled: eight workers with the computer players' worlds on them, and
// the collision step too when threaded. The first inline run saves the game at the third turn's
// start and at that turn's first move command; the loaded runs build the match afresh and load
// one of those saves as their own first turn begins. Each entry runs one of these tests alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Skurls/AI/AICommand.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIProcessor.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/aimatch/determinism/MatchRecord.h"

namespace
{
namespace fs = std::filesystem;
using ComputerMatchKit::RunOptions;

// The boot, the bake and the match's first three turns and some way into the fourth: each run
// stays within a few minutes under the sanitizers, ended or not.
constexpr uint32_t kFrameCap = 4500;
constexpr uint32_t kPoolWorkers = 8;

RunOptions Inline()
{
    return {{{"AIThreadedSimEnabled = { Traversal = true; Shot = true; }",
              "AIThreadedSimEnabled = { Traversal = false; Shot = false; }"},
             {"ThreadedCollision = true;", "ThreadedCollision = false;"}},
            0};
}
RunOptions Pooled()
{
    return {{{"ThreadedCollision = true;", "ThreadedCollision = false;"}}, int32_t(kPoolWorkers)};
}
// The shipped options run both on the pool.
RunOptions PooledThreaded()
{
    return {{}, int32_t(kPoolWorkers)};
}

enum class Mode
{
    Plain,
    // Saves at the third turn's start and at that turn's first move command.
    Save,
    // Loads a save as the first turn begins.
    Load,
};

class RecordProbe final : public ComputerMatchKit::MatchProbe
{
public:
    RecordProbe(Mode mode, fs::path load) : MatchProbe(kFrameCap), m_mode(mode), m_load(std::move(load)) {}

    uint32_t savedTurn = 0, savedMove = 0, restored = 0;
    HRESULT saveResult = S_OK, restoreResult = E_FAIL;

protected:
    void OnMatchFrame(bool turnBegan) override
    {
        if (m_mode == Mode::Save)
        {
            if (turnBegan && turnHashes.size() == 3)
                savedTurn = Save("turn.snap");
            else if (savedTurn != 0 && savedMove == 0 && turnHashes.size() == 3 && AtMoveCommand())
                savedMove = Save("move.snap");
        }
        else if (m_mode == Mode::Load && turnBegan && restored == 0)
        {
            const std::string bytes = StagingKit::ReadText(m_load);
            GameSnapshot snapshot;
            GameSnapshot::Resize(&snapshot, uint32_t(bytes.size()));
            if (!bytes.empty())
                std::memcpy(snapshot.GetBuffer(), bytes.data(), bytes.size());
            restoreResult = bytes.empty() ? E_FAIL : snapshot.Restore();
            restored = frames;
        }
    }

private:
    // The computer player's plan has a move command on top.
    static bool AtMoveCommand()
    {
        AIMan* ai = AIMan::GetInstance();
        if (ai == nullptr || ai->GetProcessor().GetPlan().IsEmpty())
            return false;
        const uint32_t command = ai->GetProcessor().GetPlan().Peek(0) & 0xFFFFu;
        return command >= uint32_t(kAICommand_Move_WalkLeft) && command <= uint32_t(kAICommand_Move_DeactivateJetPack);
    }

    uint32_t Save(const char* name)
    {
        GameSnapshot snapshot;
        const HRESULT hr = snapshot.Save(kSnapshot_RoundOpen);
        if (FAILED(hr))
            saveResult = hr;
        else
            StagingKit::Write(MatchRecord::Folder() / name,
                              std::string(reinterpret_cast<const char*>(snapshot.GetBuffer()), snapshot.GetSize()));
        return frames;
    }

    Mode m_mode;
    fs::path m_load;
};

struct RecordRun : ProgramRunKit::StagedRun
{
    RecordRun(Mode mode, fs::path load) : probe(mode, std::move(load)) {}
    RecordProbe probe;
};

void Record(const char* name, const RunOptions& options, Mode mode = Mode::Plain, const char* load = "")
{
    // The program runs once a process.
    static bool ran = false;
    if (ran)
        GTEST_SKIP() << "one run a process: each record runs alone, by its own filter";
    ran = true;
    const fs::path path = MatchRecord::FreshPath(name);
    ASSERT_FALSE(path.empty()) << "HUX_MATCH_RECORDS names no folder";
    const fs::path folder = path.parent_path();
    if (mode == Mode::Save)
        for (const char* snap : {"turn.snap", "move.snap"})
            fs::remove(folder / snap);
    // Kept to the process's end, as the program's statics may still reach the probe.
    static RecordRun* run = new RecordRun(mode, folder / load);
    ComputerMatchKit::RunMatch(run, options, kFrameCap);
    ASSERT_EQ(run->result, 0) << run->nslog;
    const RecordProbe& probe = run->probe;
    ASSERT_TRUE(probe.started) << "the world never started\n" << run->log;
    ASSERT_NE(std::find(probe.steps.begin(), probe.steps.end(), "RunMatch"), probe.steps.end());
    const std::string pool = ": " + std::to_string(options.poolWorkers) + " workers (start";
    EXPECT_NE(run->log.find(pool), std::string::npos) << "the general pool did not start as asked:\n" << run->log;
    if (mode == Mode::Save)
    {
        ASSERT_EQ(probe.saveResult, S_OK);
        ASSERT_NE(probe.savedTurn, 0u) << "the third turn did not begin within " << kFrameCap << " frames";
        ASSERT_NE(probe.savedMove, 0u) << "the third turn made no move command within the cap";
    }
    if (mode == Mode::Load)
    {
        ASSERT_NE(probe.restored, 0u) << "no turn began";
        ASSERT_EQ(probe.restoreResult, S_OK) << run->log;
    }
    ASSERT_GT(probe.checksums.size(), 100u) << "the match ran for a few frames only";
    MatchRecord::Record record;
    MatchRecord::TakePlay(probe, &record);
    record.result = " over " + std::to_string(probe.matchOver) + " winner " + std::to_string(probe.winner) +
                    " rounds " + std::to_string(probe.roundsWon[0]) + " " + std::to_string(probe.roundsWon[1]);
    record.savedTurn = probe.savedTurn;
    record.savedMove = probe.savedMove;
    record.restored = probe.restored;
    MatchRecord::Write(path, record);
}
} // namespace

TEST(ComputerMatchRecord, InlineFirst)
{
    Record("inline-first", Inline(), Mode::Save);
}

TEST(ComputerMatchRecord, InlineSecond)
{
    Record("inline-second", Inline());
}

TEST(ComputerMatchRecord, Pooled)
{
    Record("pooled", Pooled());
}

TEST(ComputerMatchRecord, PooledThreadedFirst)
{
    Record("pooled-threaded-first", PooledThreaded());
}

TEST(ComputerMatchRecord, PooledThreadedSecond)
{
    Record("pooled-threaded-second", PooledThreaded());
}

TEST(ComputerMatchRecord, LoadedAtTurn)
{
    Record("loaded-turn", Inline(), Mode::Load, "turn.snap");
}

TEST(ComputerMatchRecord, LoadedAtMoveFirst)
{
    Record("loaded-move-first", Inline(), Mode::Load, "move.snap");
}

TEST(ComputerMatchRecord, LoadedAtMoveSecond)
{
    Record("loaded-move-second", Inline(), Mode::Load, "move.snap");
}

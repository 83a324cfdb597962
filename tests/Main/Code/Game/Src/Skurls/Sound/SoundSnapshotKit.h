// Frame-by-frame runs of a sound rig in the whole-game snapshot: each frame's hash and what the
// kit heard, the unbroken run with an optional save on one frame, and the check that the same
// run gives the same frames inline and with the job pool's workers started.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SoundKit.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "XApp/LogicalRandom.h"
#include "XT/XTThreadPool.h"

namespace SoundSnapshotKit
{
struct Frame
{
    uint32_t hash = 0;
    std::vector<std::string> heard;
    bool operator==(const Frame& other) const { return hash == other.hash && heard == other.heard; }
};

// One frame: the script, a snapshot of the tree as the frame begins, the frame; `take` reads
// what the kit heard during it.
template <class Tree, class Take>
Frame RunFrame(SoundKit::Rig& rig, Tree& tree, int frame, GameSnapshot* save, Take take)
{
    tree.Script(frame);
    GameSnapshot each;
    EXPECT_EQ(GameSnapshot::RequestSave(&each, kSnapshot_OnlineSync), S_OK);
    if (save != nullptr)
    {
        EXPECT_EQ(GameSnapshot::RequestSave(save, kSnapshot_RoundOpen), S_OK);
    }
    rig.Frame();
    EXPECT_EQ(each.GetLastResult(), S_OK) << "frame " << frame;
    return Frame{each.GetHash(), take(rig)};
}

// A run from a fresh rig and tree, saving into `saved` (when given) as `saveFrame` begins.
template <class Tree, class Take>
std::vector<Frame> Unbroken(uint32_t seed, int frames, int saveFrame, GameSnapshot* saved, Take take)
{
    Game::ResetPauseState();
    LogicalRandom::Seed(seed);
    SoundKit::Rig rig;
    Tree tree(rig);
    std::vector<Frame> run;
    for (int frame = 0; frame < frames; ++frame)
        run.push_back(RunFrame(rig, tree, frame, frame == saveFrame ? saved : nullptr, take));
    return run;
}

// Two inline runs and one on the pool's workers match frame by frame; returns the first.
template <class Run>
std::vector<Frame> ExpectTheSameInlineAndOnWorkers(Run run, int frames)
{
    const std::vector<Frame> inline1 = run();
    const std::vector<Frame> inline2 = run();
    XTThreadPool* pool = XTThreadPool::GetInstance();
    // The workers started here are stopped again: a later test asks an unstarted pool.
    const bool started = !pool->IsStarted();
    if (started)
    {
        EXPECT_EQ(pool->Start(8, -1, -1), 0);
    }
    const std::vector<Frame> workers = run();
    if (started)
        pool->Stop();
    EXPECT_EQ(inline1.size(), static_cast<size_t>(frames));
    EXPECT_EQ(inline2.size(), inline1.size());
    EXPECT_EQ(workers.size(), inline1.size());
    for (size_t i = 0; i < inline1.size() && i < inline2.size() && i < workers.size(); ++i)
    {
        EXPECT_EQ(inline2[i], inline1[i]) << "frame " << i;
        EXPECT_EQ(workers[i], inline1[i]) << "frame " << i;
    }
    return inline1;
}

// From the frame after `saveFrame`, a loaded tree hears and hashes as the unbroken run did.
template <class Tree, class Take>
void ExpectRunsOnAsUnbroken(SoundKit::Rig& rig, Tree& tree, const std::vector<Frame>& unbroken, int saveFrame,
                            Take take)
{
    for (int frame = saveFrame + 1; frame < static_cast<int>(unbroken.size()); ++frame)
    {
        const Frame loaded = RunFrame(rig, tree, frame, nullptr, take);
        EXPECT_EQ(loaded.heard, unbroken[frame].heard) << "frame " << frame;
        EXPECT_EQ(loaded.hash, unbroken[frame].hash) << "frame " << frame;
    }
}
} // namespace SoundSnapshotKit

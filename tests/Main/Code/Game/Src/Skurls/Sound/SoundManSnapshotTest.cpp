// The sound manager in the whole-game snapshot: a fanfare ducking the rest and radio lines
// queued with pool delays give the same hashes and plays frame by frame on every run, inline or
// with the job pool's workers started; a snapshot taken with lines queued while the duck fades
// back, loaded into a tree built afresh, runs on with the same plays on the same updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundSnapshotKit.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/BaseEntity.h"

namespace
{
constexpr int kFrames = 900;
// The fanfare has ended (frame 37 + 500 ms) and the others are fading back.
constexpr int kSaveFrame = 80;

using SoundSnapshotKit::Frame;

struct Tree
{
    explicit Tree(SoundKit::Rig& rig)
    {
        EXPECT_TRUE(rig.sounds->LoadSpeechBank("ClassicMale"));
        HuxPtr<TaskObject> tracker = CreateTaskOfKind(CLSID_SkurlTracker, BaseEntity::GetStaticClass(), "test", "tracker");
        rig.root->AddChild(tracker);
        HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_SoundMan, BaseManager::GetStaticClass(), "test", "sounds");
        sounds = HuxPtr<SoundMan>(static_cast<SoundMan*>(task.Get()));
        rig.root->AddChild(task);
    }
    // The script's requests before the frame's update.
    void Script(int frame)
    {
        if (frame == 1)
            sounds->PlayDucked(9, "Skurls/Weapons/Shot");
        // One request each, the first with no delay and the others drawing theirs from the pool.
        if (frame == kSaveFrame - 2)
            for (int32_t creature = 0; creature < 5; ++creature)
                SoundMan::Say(creature, "ClassicMale", "Hello", true);
    }
    HuxPtr<SoundMan> sounds;
};

std::vector<Frame> Unbroken(GameSnapshot* saved = nullptr)
{
    return SoundSnapshotKit::Unbroken<Tree>(31, kFrames, kSaveFrame, saved, SoundKit::Heard);
}

size_t CountHeard(const std::vector<Frame>& frames, const std::string& path)
{
    size_t count = 0;
    for (const Frame& frame : frames)
        for (const std::string& heard : frame.heard)
            count += heard == path ? 1u : 0u;
    return count;
}
} // namespace

TEST(SoundManSnapshot, TheSameRunGivesTheSameHashesAndPlaysInlineAndOnWorkers)
{
    const std::vector<Frame> inline1 = SoundSnapshotKit::ExpectTheSameInlineAndOnWorkers([] { return Unbroken(); }, kFrames);
    ASSERT_EQ(inline1.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(CountHeard(inline1, "event:/Weapons/Shot"), 1u);
    EXPECT_GE(CountHeard(inline1, "event:/ClassicMale/Hello"), 3u) << "the queued lines play one after another";
}

TEST(SoundManSnapshot, ASaveWithLinesQueuedAndTheDuckFadingBackRunsOnInAFreshTree)
{
    GameSnapshot saved;
    const std::vector<Frame> unbroken = Unbroken(&saved);
    ASSERT_TRUE(saved.HoldsState());

    Game::ResetPauseState();
    SoundKit::Rig rig;
    Tree tree(rig);
    ASSERT_EQ(GameSnapshot::RequestRestore(&saved), S_OK);
    rig.Frame();
    SoundKit::Heard(rig);
    EXPECT_EQ(tree.sounds->GetBlock().duckState, SoundMan::kDuck_FadingUp);
    EXPECT_GT(tree.sounds->GetQueuedCount(), 0u);
    SoundSnapshotKit::ExpectRunsOnAsUnbroken(rig, tree, unbroken, kSaveFrame, SoundKit::Heard);
}

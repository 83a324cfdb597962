// Sounds in the whole-game snapshot: a loop, a random one-shot queued with a delay and a stereo
// pair give the same hashes and kit calls frame by frame on every run, inline or with the job
// pool's workers started; and a snapshot taken while the delayed Play waits and the loop plays,
// loaded into a tree built afresh, runs on with the same commands on the same updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundSnapshotKit.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/RandomSound.h"

namespace
{
constexpr int kFrames = 60;
constexpr int kSaveFrame = 3;
constexpr int kLoopStopFrame = 20;

using SoundSnapshotKit::Frame;

// The kit's starts and stops, without the instance ids that differ from run to run.
std::vector<std::string> StartsAndStops(SoundKit::Rig& rig)
{
    std::vector<std::string> calls;
    for (const std::string& line : rig.Take("EventInst."))
    {
        if (line.rfind("EventInst.Start(", 0) == 0)
            calls.push_back("Start");
        else if (line.rfind("EventInst.Stop(", 0) == 0)
            calls.push_back("Stop " + line.substr(line.find(", ") + 2, 1));
    }
    return calls;
}

struct Tree
{
    explicit Tree(SoundKit::Rig& rig)
    {
        loop = Make(rig, CLSID_BaseSound, "Skurls/Weapons/Loop");
        shot = Make(rig, CLSID_RandomSound, "Skurls/Weapons/Shot");
        HuxPtr<TaskObject> task =
            CreateTaskOfKind(CLSID_RandomStereoSound, BaseEntity::GetStaticClass(), "test", "stereo sound");
        rig.root->AddChild(task);
        stereo = task;
    }
    static HuxPtr<BaseSound> Make(SoundKit::Rig& rig, const CLSID& id, const char* event)
    {
        HuxPtr<TaskObject> task = CreateTaskOfKind(id, BaseSound::GetStaticClass(), "test", "sound");
        HuxPtr<BaseSound> sound(static_cast<BaseSound*>(task.Get()));
        rig.root->AddChild(sound);
        sound->SetEventName(event);
        return sound;
    }
    // The script's requests before the frame's update.
    void Script(int frame)
    {
        if (frame == 0)
            loop->Play(0);
        if (frame == 2)
            shot->Play(6);
        if (frame == kLoopStopFrame)
            loop->Stop(kSoundStop_FadeOut);
    }
    HuxPtr<BaseSound> loop;
    HuxPtr<BaseSound> shot;
    HuxPtr<TaskObject> stereo;
};

std::vector<Frame> Unbroken(GameSnapshot* saved = nullptr)
{
    return SoundSnapshotKit::Unbroken<Tree>(77, kFrames, kSaveFrame, saved, StartsAndStops);
}
} // namespace

TEST(SoundSnapshotTest, TheSameRunGivesTheSameHashesAndKitCallsInlineAndOnWorkers)
{
    const std::vector<Frame> inline1 = SoundSnapshotKit::ExpectTheSameInlineAndOnWorkers([] { return Unbroken(); }, kFrames);
    ASSERT_EQ(inline1.size(), static_cast<size_t>(kFrames));
    // The script did what it says: the loop, the delayed shot, its end and the loop's stop.
    EXPECT_EQ(inline1[0].heard, std::vector<std::string>{"Start"});
    EXPECT_EQ(inline1[7].heard, std::vector<std::string>{"Start"}) << "Play(6) of frame 2 on its sixth update";
    EXPECT_EQ(inline1[kLoopStopFrame].heard, std::vector<std::string>{"Stop 0"});
}

TEST(SoundSnapshotTest, ASaveWithADelayedPlayAndAPlayingLoopRunsOnInAFreshTreeAsTheUnbrokenRun)
{
    GameSnapshot saved;
    const std::vector<Frame> unbroken = Unbroken(&saved);
    ASSERT_TRUE(saved.HoldsState());

    Game::ResetPauseState();
    SoundKit::Rig rig;
    Tree tree(rig);
    // The restore runs in the frame that the save began: that frame's requests are in the snapshot.
    ASSERT_EQ(GameSnapshot::RequestRestore(&saved), S_OK);
    rig.Frame();
    const std::vector<std::string> restored = StartsAndStops(rig);
    EXPECT_EQ(restored, std::vector<std::string>{"Start"}) << "the playing loop starts again; the shot waits";
    EXPECT_EQ(tree.loop->GetBlock().started, 1u);
    EXPECT_EQ(tree.shot->GetBlock().commands[0].command, uint32_t(kSoundCommand_Play));
    SoundSnapshotKit::ExpectRunsOnAsUnbroken(rig, tree, unbroken, kSaveFrame, StartsAndStops);
}

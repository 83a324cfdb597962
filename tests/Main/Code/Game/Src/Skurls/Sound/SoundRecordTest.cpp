// The tests' sound record against the manager it stands beside: a manager the world makes by
// class id while a record lives notes what it is asked and still does what the game's manager
// does on the world's clock (the queue plays, the rate limit counts game time), and the record
// leaves the class id to the game when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundManWorld.h"
#include "SoundRecord.h"
#include "Skurls/Sound/SoundMan.h"
#include "XBase/Huxmo.h"

namespace
{
// A record made first, then the sound world with its own manager made by class id.
struct RecordedWorld
{
    SoundKit::SoundRecord record;
    SoundKit::SoundManWorld world;
};
} // namespace

TEST(SoundRecord, TheWorldsOwnManagerNotesRequestsAndPlaysThemFromItsQueue)
{
    RecordedWorld w;
    ASSERT_EQ(SoundMan::Get(), w.world.sounds.Get()) << "the world's manager is the one the game reaches";
    SoundMan::Say(1, "ClassicMale", "Hello", true);
    SoundMan::Say(1, "ClassicMale", "Hello", true);
    EXPECT_EQ(w.record.TakeLines(), (std::vector<std::string>{"1 Hello 1", "1 Hello 1"})) << "requests, as asked";
    EXPECT_EQ(w.world.sounds->GetQueuedCount(), 1u) << "one line per creature, as the game's manager keeps";
    w.world.Frames(1);
    EXPECT_EQ(SoundKit::Heard(w.world.rig), std::vector<std::string>{"event:/ClassicMale/Hello"}) << "played from its queue";

    EXPECT_EQ(SoundMan::PlaySoundAt("Skurls/Weapons/Shot", {3.0f, 4.0f}), S_OK);
    ASSERT_EQ(w.record.Named("Skurls/Weapons/Shot").size(), 1u);
    EXPECT_EQ(w.record.Named("Skurls/Weapons/Shot")[0].position.x, 3.0f);
    EXPECT_EQ(SoundKit::Heard(w.world.rig), std::vector<std::string>{"event:/Weapons/Shot"}) << "and heard";
}

// A rate-limited pair five seconds apart on the world's game time, heard through the record's
// manager as through the game's.
TEST(SoundRecord, TheRateLimitCountsTheWorldsGameTime)
{
    RecordedWorld w;
    w.world.sounds->SetRateLimitedHashes(SoundMan::HashSpeechName("ClassicMale/Hello"), 0);
    const struct
    {
        int frames;
        size_t heard;
    } steps[] = {{0, 1}, {240, 0}, {70, 1}};
    int32_t creature = 0;
    for (const auto& step : steps)
    {
        w.world.Frames(step.frames);
        w.world.rig.Take("");
        SoundMan::Say(creature++, "ClassicMale", "Hello", false);
        EXPECT_EQ(SoundKit::Heard(w.world.rig).size(), step.heard) << "after " << step.frames << " more frames";
    }
    EXPECT_EQ(w.record.TakeLines().size(), 3u);
}

// Records within records: the inner one leaving hands the noting back to the outer and keeps
// the swap; the last one leaving gives the class id back to the game.
TEST(SoundRecord, AnInnerRecordLeavingKeepsTheOuterRecording)
{
    SoundKit::Rig rig;
    {
        SoundKit::SoundRecord outer;
        {
            SoundKit::SoundRecord inner;
        }
        HuxPtr<TaskObject> made = CreateTaskOfKind(CLSID_SoundMan, BaseManager::GetStaticClass(), "test", "sounds");
        ASSERT_TRUE(made);
        rig.root->AddChild(made);
        SoundMan::Say(1, "ClassicMale", "Hello", false);
        EXPECT_EQ(outer.TakeLines(), std::vector<std::string>{"1 Hello 0"});
        TaskMan::RemoveAllChildren(rig.root);
    }
    HuxClass* made = Huxmo::GetInstance()->FindCreatableClass(&CLSID_SoundMan);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, SoundMan::GetStaticClass()) << "the game's class again";
}

// The sound manager over the host kit: the statics' results, speech frame by frame (heard
// through the kit's record), ducking frame by frame (read from the category volumes), the
// snapshot block and a hostile one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SoundManWorld.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XApp/LogicalRandom.h"

using SoundKit::HeldSamples;
using SoundKit::SoundManWorld;

// Each case builds its own rig, so no manager or service carries over from the case before. The
// return value and the sound are checked apart: a manager without the service answers S_OK to both
// calls though nothing is heard, while the service alone plays the plain sound and refuses the
// positioned one.
TEST(SoundMan, TheStaticsAnswerByWhatExists)
{
    struct Case
    {
        const char* what;
        bool manager;
        bool service;
        bool simulated;
        HRESULT sound;
        HRESULT positioned;
        // Plays heard from both calls together, so 2 means that the plain and the positioned sound
        // each came through.
        size_t heard;
    };
    const Case cases[] = {
        {"nothing", false, false, false, E_FAIL, E_FAIL, 0},
        {"the service alone", false, true, false, S_OK, E_FAIL, 1},
        {"a manager without the service", true, false, false, S_OK, S_OK, 0},
        {"both", true, true, false, S_OK, S_OK, 2},
        {"both, simulated", true, true, true, S_OK, S_OK, 0},
    };
    for (const Case& c : cases)
    {
        SoundKit::Rig rig;
        // The service goes before the manager is made, so the manager joins a tree that never had
        // one.
        if (!c.service)
            rig.sounds = nullptr;
        HuxPtr<TaskObject> manager;
        if (c.manager)
        {
            manager = CreateTaskOfKind(CLSID_SoundMan, BaseManager::GetStaticClass(), "test", "sounds");
            rig.root->AddChild(manager);
        }
        rig.Take("");
        {
            // A null pointer stands for "not simulated". The inner block ends the scope before the
            // record is read, so simulation covers just the two requests.
            std::unique_ptr<SimulationScope> scope(c.simulated ? new SimulationScope : nullptr);
            EXPECT_EQ(SoundMan::PlaySound("Skurls/Weapons/Shot"), c.sound) << c.what;
            EXPECT_EQ(SoundMan::PlaySoundAt("Skurls/Weapons/Shot", {1.0f, 2.0f}), c.positioned) << c.what;
        }
        EXPECT_EQ(SoundKit::Heard(rig).size(), c.heard) << c.what;
        if (manager)
            TaskMan::RemoveAllChildren(rig.root);
    }
}

// A line spoken on foot skips the queue: it is heard without running a frame, and its cost is one
// pool value turned into the creature's cooldown.
TEST(SoundMan, ACreatureOnFootIsHeardAtOnceAndDrawsItsCooldown)
{
    SoundManWorld world;
    const uint32_t held = HeldSamples(*world.sounds);
    // With nothing held, the unsigned held - 1 below would wrap round to a huge number, so the
    // test stops here instead.
    ASSERT_GT(held, 0u);
    SoundMan::Say(3, "ClassicMale", "Hello", false);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/ClassicMale/Hello"});
    EXPECT_EQ(HeldSamples(*world.sounds), held - 1) << "the cooldown takes a pool value";
    const float cooldown = world.sounds->GetBlock().speechCooldown[3];
    EXPECT_GE(cooldown, 1.5f);
    EXPECT_LE(cooldown, 4.0f);
    EXPECT_EQ(world.sounds->GetQueuedCount(), 0u);
    // The two questions straddle the end of the 0.8 s line: still busy 0.7 s from now, free at 0.9
    // s.
    EXPECT_TRUE(world.sounds->IsSpeechBusy(world.rig.tasks->GetGameTime() + 0.7f)) << "800 ms of speech";
    EXPECT_FALSE(world.sounds->IsSpeechBusy(world.rig.tasks->GetGameTime() + 0.9f));
}

// The limit of one line per creature holds in two states: while its line waits in the ring, and
// while that line is being spoken.
TEST(SoundMan, RadioLinesQueueOneACreatureAndPlayFromTheHead)
{
    SoundManWorld world;
    SoundMan::Say(1, "ClassicMale", "Hello", true);
    SoundMan::Say(1, "ClassicMale", "Hello", true);
    EXPECT_EQ(world.sounds->GetQueuedCount(), 1u) << "one line per creature";
    EXPECT_TRUE(SoundKit::Heard(world.rig).empty()) << "queued, not yet played";
    world.Frames(1);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/ClassicMale/Hello"}) << "an empty queue's line has no delay";
    // A line leaves the count when it starts, but its slot stays marked as playing. The next
    // request from creature 1 is therefore refused although nothing is waiting.
    EXPECT_EQ(world.sounds->GetBlock().playingEntry, 0);
    SoundMan::Say(1, "ClassicMale", "Hello", true);
    EXPECT_EQ(world.sounds->GetQueuedCount(), 0u) << "the creature is speaking";
    SoundMan::Say(2, "ClassicMale", "Hello", true);
    EXPECT_EQ(world.sounds->GetQueuedCount(), 1u) << "another creature may queue";
}

TEST(SoundMan, WithoutACreatureTrackerTheQueueEmptiesEveryFrame)
{
    // Passing false leaves the creature tracker out of the tree. The request is still accepted,
    // and the first update then drops it without a sound.
    SoundManWorld world(false);
    SoundMan::Say(1, "ClassicMale", "Hello", true);
    EXPECT_EQ(world.sounds->GetQueuedCount(), 1u);
    world.Frames(1);
    EXPECT_EQ(world.sounds->GetQueuedCount(), 0u);
    EXPECT_TRUE(SoundKit::Heard(world.rig).empty());
}

// The block is compared as raw bytes, so a change to any field shows without the test having to
// name it. One line is queued beforehand so that the ring is not empty when the simulated requests
// arrive.
TEST(SoundMan, ASimulatedRequestLeavesEverythingAsItWas)
{
    SoundManWorld world;
    SoundMan::Say(1, "ClassicMale", "Hello", true);
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(&world.sounds->GetBlock()),
                                      reinterpret_cast<const uint8_t*>(&world.sounds->GetBlock() + 1));
    {
        SimulationScope scope;
        SoundMan::Say(2, "ClassicMale", "Hello", true);
        SoundMan::Say(3, "ClassicMale", "Hello", false);
        SoundMan::PlaySpeechAt("ClassicMale", "Hello", {0.0f, 0.0f});
    }
    const std::vector<uint8_t> after(reinterpret_cast<const uint8_t*>(&world.sounds->GetBlock()),
                                     reinterpret_cast<const uint8_t*>(&world.sounds->GetBlock() + 1));
    EXPECT_EQ(before, after) << "queue, pool and cooldowns untouched";
    EXPECT_TRUE(SoundKit::Heard(world.rig).empty());
}

// A loop has no end to wait for. If it counted as busy speech, it would hold up each queued line
// behind it.
TEST(SoundMan, ALoopingLineHasNoLengthAndBlocksNothing)
{
    SoundManWorld world;
    SoundMan::Say(1, "ClassicMale", "Chant", false);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/ClassicMale/Chant"});
    EXPECT_FALSE(world.sounds->IsSpeechBusy(world.rig.tasks->GetGameTime() + 0.1f));
    SoundMan::Say(2, "ClassicMale", "Hello", true);
    world.Frames(1);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/ClassicMale/Hello"}) << "the queue plays on";
}

TEST(SoundMan, APathTooLongForItsFieldIsNeitherQueuedNorPlayed)
{
    SoundManWorld world;
    // With the 12 characters of "ClassicMale/" this makes a path of 82. It is tried on foot, over
    // the radio and at a position, as each is a separate way in.
    const std::string line(70, 'x');
    SoundMan::Say(1, "ClassicMale", line.c_str(), false);
    SoundMan::Say(2, "ClassicMale", line.c_str(), true);
    SoundMan::PlaySpeechAt("ClassicMale", line.c_str(), {0.0f, 0.0f});
    EXPECT_EQ(world.sounds->GetQueuedCount(), 0u);
    EXPECT_TRUE(SoundKit::Heard(world.rig).empty());
    // 63 characters fit: "ClassicMale/" and a 51-character line.
    SoundMan::Say(3, "ClassicMale", std::string(51, 'y').c_str(), true);
    EXPECT_EQ(world.sounds->GetQueuedCount(), 1u);
    // One character more makes 12 + 52 = 64, which is refused. A fresh creature asks, so the
    // refusal cannot come from the limit of one line per creature.
    SoundMan::Say(4, "ClassicMale", std::string(52, 'y').c_str(), true);
    EXPECT_EQ(world.sounds->GetQueuedCount(), 1u);
}

// The ring has ten slots, and equal head and tail mean that it is empty. It can therefore hold
// nine lines at most: a tenth would bring the tail round to the head and make the full ring look
// empty.
TEST(SoundMan, AFullRingDropsTheRequestBeforeTakingAPoolValue)
{
    SoundManWorld world;
    // The extra frames let the pool gather values, since each line queued behind another draws its
    // delay from it.
    world.Frames(20);
    for (int32_t creature = 0; creature < 9; ++creature)
        SoundMan::Say(creature, "ClassicMale", "Hello", true);
    ASSERT_EQ(world.sounds->GetQueuedCount(), 9u);
    const uint32_t held = HeldSamples(*world.sounds);
    // Creature 9 has nothing queued, so only the full ring can turn it away. The pool count must
    // not move, or a dropped request would change the later random delays.
    SoundMan::Say(9, "ClassicMale", "Hello", true);
    EXPECT_EQ(world.sounds->GetQueuedCount(), 9u);
    EXPECT_EQ(HeldSamples(*world.sounds), held);
    EXPECT_EQ(world.sounds->GetBlock().queueHead, 0) << "the ring did not wrap over its head";
}

TEST(SoundMan, ARateLimitedLinePlaysOncePerFiveSeconds)
{
    SoundManWorld world;
    world.sounds->SetRateLimitedHashes(SoundMan::HashSpeechName("ClassicMale/Hello"), 0);
    EXPECT_EQ(SoundMan::HashSpeechName("Other/Hello"), SoundMan::HashSpeechName("ClassicMale/Hello"))
        << "hashed from its last '/'";
    const struct
    {
        // Frames run before the request, on top of the earlier steps. At 60 frames a second the
        // requests fall at 0, 1, about 4.8 and about 5.2 seconds. The last one is heard, so the
        // refused ones in between did not restart the five seconds.
        int frames;
        size_t heard;
    } steps[] = {{0, 1}, {60, 0}, {230, 0}, {20, 1}};
    int32_t creature = 0;
    for (const auto& step : steps)
    {
        world.Frames(step.frames);
        world.rig.Take("");
        // A new creature speaks at each step, so the cooldown of an earlier speaker cannot be what
        // silences the line.
        SoundMan::Say(creature++, "ClassicMale", "Hello", false);
        EXPECT_EQ(SoundKit::Heard(world.rig).size(), step.heard) << "after " << step.frames << " more frames";
    }
}

// The stages run in order: the others fade down, the event plays once they are low, and they fade
// back after it. The frame counts sample each stage: 18 is mid-fade, 38 is just after the event
// starts, and 138 is after everything has returned.
TEST(SoundMan, DuckingFadesTheOthersPlaysTheFanfareAndFadesBack)
{
    SoundManWorld world;
    SoundMan& sounds = *world.sounds;
    sounds.PlayDucked(9, "Skurls/Weapons/Shot");
    EXPECT_EQ(sounds.GetBlock().duckState, SoundMan::kDuck_FadingDown);
    world.Frames(18);
    // Category 9 is the fanfare's own and 0 is the master, which leaves 1 to 8 to be lowered.
    for (uint32_t category = 1; category <= 8; ++category)
        EXPECT_LT(world.Volume(category), 0.75f) << category;
    EXPECT_FLOAT_EQ(world.Volume(0), 1.0f) << "the master is left alone";
    EXPECT_TRUE(SoundKit::Heard(world.rig).empty()) << "the fanfare waits for the fade";
    world.Frames(20);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/Weapons/Shot"});
    EXPECT_FLOAT_EQ(world.Volume(9), 1.0f) << "the fanfare at its own volume";
    EXPECT_NEAR(world.Volume(4), 0.3f, 0.03f);
    world.Frames(100);
    EXPECT_EQ(sounds.GetBlock().duckState, SoundMan::kDuck_Idle);
    // The audio manager ignores a move of 0.01 or less, so the last steps may not show.
    for (uint32_t category = 0; category < 10; ++category)
        EXPECT_NEAR(world.Volume(category), 1.0f, 0.011f) << category;
}

// kMusicGroup is passed where a category would go and turns the choice round: the listed music
// categories are lowered and the rest stay at exactly full volume.
TEST(SoundMan, TheMusicGroupDucksTheMusicAlone)
{
    SoundManWorld world;
    world.sounds->PlayDucked(SoundMan::kMusicGroup, "Skurls/Weapons/Broken");
    world.Frames(40);
    for (uint32_t category : {2u, 3u, 6u, 7u})
        EXPECT_LT(world.Volume(category), 0.5f) << category;
    for (uint32_t category : {0u, 1u, 4u, 5u, 8u, 9u})
        EXPECT_FLOAT_EQ(world.Volume(category), 1.0f) << category;
}

TEST(SoundMan, ASecondCallMidFadeRestartsItAndNamesAreBounded)
{
    SoundManWorld world;
    SoundMan& sounds = *world.sounds;
    sounds.PlayDucked(9, std::string(64, 'a').c_str());
    EXPECT_EQ(sounds.GetBlock().duckState, SoundMan::kDuck_Idle) << "64 characters do nothing";
    // "Skurls/Weapons/" is 15 characters, and 48 more make 63, the longest name taken.
    sounds.PlayDucked(9, ("Skurls/Weapons/" + std::string(48, 'a')).c_str());
    EXPECT_EQ(sounds.GetBlock().duckState, SoundMan::kDuck_FadingDown) << "63 characters are taken";
    // Twenty frames is still inside the fade down, so the first event has not been played when the
    // second call replaces it.
    world.Frames(20);
    const float end = sounds.GetBlock().duckFadeEnd;
    sounds.PlayDucked(9, "Skurls/Weapons/Shot");
    EXPECT_GT(sounds.GetBlock().duckFadeEnd, end) << "the fade starts again";
    world.Frames(40);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/Weapons/Shot"}) << "the newer event replaced it";
}

// The volumes belong to the service, which outlives the manager. A manager leaving in mid-duck
// must therefore put them back itself, at once, as no further frame runs to finish the fade.
TEST(SoundMan, DetachedMidDuckEveryCategoryIsRestored)
{
    SoundManWorld world;
    world.sounds->PlayDucked(9, "Skurls/Weapons/Shot");
    world.Frames(30);
    ASSERT_LT(world.Volume(4), 0.5f);
    TaskMan::RemoveAllChildren(world.rig.root);
    // The test's own pointer has to go too, or it would keep the manager alive after the tree lets
    // go of it.
    world.sounds = nullptr;
    for (uint32_t category = 0; category < 10; ++category)
        EXPECT_FLOAT_EQ(world.Volume(category), 1.0f) << category;
}

TEST(SoundMan, TheBlockIs3256BytesWithItsChecksum)
{
    SoundManWorld world;
    SoundMan& sounds = *world.sounds;
    EXPECT_EQ(sizeof(SoundMan::Block), 3256u);
    // The qualified call asks the base class for its own size, so the difference is what this
    // class adds.
    const uint32_t own = sounds.GetSnapshotSize(0) - sounds.BaseManager::GetSnapshotSize(0);
    EXPECT_EQ(own, 3256u);
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(&sounds.GetBlock(), 3256));
    // The description opens with a space, eight hex digits and a space, ten characters in all,
    // hence the cut at 10.
    EXPECT_EQ(std::string(sounds.DescribeSnapshot()).substr(0, 10), text);
}

// The block is loaded twice: first to show that a request is handled before PostSnapshotLoad has
// run, then again so that the settling starts from the bad values and not from what that request
// left behind.
TEST(SoundMan, AHostileBlockLoadsSafely)
{
    SoundManWorld world;
    SoundMan& sounds = *world.sounds;
    std::vector<uint8_t> bytes(sounds.GetSnapshotSize(0));
    sounds.SaveSnapshot(bytes.data());
    SoundMan::Block hostile;
    std::memcpy(&hostile, bytes.data(), sizeof(hostile));
    // Ring positions run from 0 to 9, so the head, the tail and the playing entry all point
    // outside the ring.
    hostile.queueHead = 12;
    hostile.queueTail = -3;
    hostile.playingEntry = 40;
    hostile.duckState = SoundMan::kDuck_FadingDown;
    hostile.duckCategory = 77;
    // Both names are filled to the last byte with no terminator, so reading one as a string would
    // run past its field.
    std::memset(hostile.speechQueue[0].name, 'n', sizeof(hostile.speechQueue[0].name));
    std::memset(hostile.currentDucked.name, 'd', sizeof(hostile.currentDucked.name));
    hostile.currentDucked.valid = 1;
    // The block lies at the front of the snapshot. Only that part is overwritten, and the base
    // class's bytes behind it stay as saved.
    std::memcpy(bytes.data(), &hostile, sizeof(hostile));
    sounds.LoadSnapshot(bytes.data());
    SoundMan::Say(1, "ClassicMale", "Hello", true);
    EXPECT_EQ(sounds.GetQueuedCount(), 1u) << "a request before the load settles walks an emptied ring";
    sounds.LoadSnapshot(bytes.data());
    sounds.PostSnapshotLoad();
    // This refers to the manager's live block, so the checks after the frames below see its new
    // state.
    const SoundMan::Block& b = sounds.GetBlock();
    EXPECT_EQ(b.queueHead, b.queueTail);
    EXPECT_EQ(b.playingEntry, -1);
    world.Frames(60);
    EXPECT_GE(b.queueHead, 0);
    EXPECT_LT(b.queueHead, 10);
    EXPECT_EQ(b.duckState, SoundMan::kDuck_Idle);
    EXPECT_EQ(b.duckCategory, SoundMan::kMusicGroup);
    EXPECT_LT(std::strlen(b.currentDucked.name), 64u);
}

// Each kind has one waiting preview. The delay lies between 30 and 38 frames, so the first check
// comes just before the start and the second just after it.
TEST(SoundMan, APreviewStartsAfterItsDelayAndReplacesTheKindsLast)
{
    SoundManWorld world;
    SoundMan::PlayPreview(8, "Skurls/Weapons/Broken");
    SoundMan::PlayPreview(8, "Skurls/Weapons/Shot");
    world.Frames(30);
    EXPECT_TRUE(SoundKit::Heard(world.rig).empty()) << "half a second is not yet the delay";
    world.Frames(8);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/Weapons/Shot"})
        << "the later preview of a kind replaced the waiting one";
    EXPECT_STREQ(world.sounds->GetPendingPreview(8), "");

    // A new preview of the kind stops the running one; another kind's is left playing.
    SoundMan::PlayPreview(9, "Skurls/Weapons/Broken");
    world.Frames(38);
    world.rig.Take("");
    SoundMan::PlayPreview(8, "Skurls/Weapons/Broken");
    // No frame has run since the request, so the stop comes with the request itself and not when
    // the new preview starts. Exactly one stop shows that kind 9 was left alone.
    EXPECT_EQ(world.rig.Take("EventInst.Stop").size(), 1u);
    world.Frames(38);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/Weapons/Broken"});
}

TEST(SoundMan, APreviewIgnoresEmptyOrLongNamesAndUnknownKinds)
{
    struct Case
    {
        const char* what;
        uint32_t kind;
        std::string name;
        bool queued;
    };
    const Case cases[] = {
        {"empty", 8, "", false},
        {"64 characters", 8, std::string(64, 'a'), false},
        {"63 characters", 8, "Skurls/Weapons/" + std::string(48, 'a'), true},
        {"a kind past the categories", SoundMan::kCategories, "Skurls/Weapons/Shot", false},
    };
    for (const Case& c : cases)
    {
        SoundManWorld world;
        SoundMan::PlayPreview(c.kind, c.name.c_str());
        // The getter is also asked about the kind past the last one, so it must return readable
        // text there too, not null.
        EXPECT_EQ(world.sounds->GetPendingPreview(c.kind)[0] != '\0', c.queued) << c.what;
    }
    SoundMan::PlayPreview(8, "Skurls/Weapons/Shot"); // no manager: nothing, no fault
}

// The sound entity's command queue against the kit's call log, its end of one-shots, its
// snapshot block and its restart after a load; and the random sounds made by class id, which
// must behave the same and save one byte more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "SoundKit.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/RandomSound.h"
#include "XSound/IXSoundInstance.h"

namespace
{
// Game-side form of the name. The test banks hold this event as "event:/Weapons/Shot" in
// "Skurls/Weapons.bank", so the two spellings have to be kept in step by hand.
constexpr const char* kShot = "Skurls/Weapons/Shot"; // a one-shot of 500 ms
constexpr const char* kLoop = "Skurls/Weapons/Loop";

// The kit's start, stop and cue calls as short words ("Start", "Stop 0" for a fade-out,
// "Stop 1" at once), in order.
std::vector<std::string> KitCalls(SoundKit::Rig& rig)
{
    // Take empties the whole call log, not just the lines it returns, so each call here reports
    // what happened since the previous one, and a bare call serves to discard earlier output.
    std::vector<std::string> calls;
    for (const std::string& line : rig.Take("EventInst."))
    {
        // The prefix "EventInst." is 10 characters long, so for a line beginning
        // "EventInst.Start(" the bracket is at 15 and substr(10, 5) gives "Start". For a Stop, the
        // single character after the first ", " is kept as the mode.
        const size_t open = line.find('(');
        const std::string call = line.substr(10, open - 10);
        if (call == "Start" || call == "TriggerCue")
            calls.push_back(call);
        else if (call == "Stop")
            calls.push_back("Stop " + line.substr(line.find(", ") + 2, 1));
    }
    return calls;
}

std::vector<uint32_t> SlotCodes(const BaseSound& sound)
{
    // One code per slot, in slot order and with empty slots included, so the result can be
    // compared with a full five-entry list. An empty slot reads 7.
    std::vector<uint32_t> codes;
    for (const SoundCommand& slot : sound.GetBlock().commands)
        codes.push_back(slot.command);
    return codes;
}

// A sound of the class, made by class id and attached as the program attaches one.
HuxPtr<BaseSound> MakeSound(SoundKit::Rig& rig, const CLSID& classId, const char* event)
{
    // The kind passed is BaseSound's class, which the static_cast below relies on. When no task
    // comes back, the null pointer is returned for the caller to check.
    HuxPtr<TaskObject> task = CreateTaskOfKind(classId, BaseSound::GetStaticClass(), "test", "sound");
    HuxPtr<BaseSound> sound(static_cast<BaseSound*>(task.Get()));
    if (sound)
    {
        rig.root->AddChild(sound);
        sound->SetEventName(event);
    }
    return sound;
}

struct QueueCase
{
    // More than a label: StartsPlaying searches this text, so rewording a case can change the
    // state it starts from.
    const char* name;
    std::function<void(BaseSound&)> calls;
    std::vector<uint32_t> slots;                  // the queue right after the calls
    std::vector<std::vector<std::string>> frames; // kit calls of each update after them
};

const std::vector<QueueCase>& QueueCases()
{
    // A delay drops by one per update: Play(3) goes 3, 2, 1 and starts on the third, while Play(0)
    // starts on the first. An empty inner list is an expectation too, that the update makes no
    // start, stop or cue call. Position calls are filtered out by KitCalls, so the SetPosition
    // case shows only "Start" on its second update.
    static const std::vector<QueueCase> cases = {
        {"Play, Play: the second is a no-op",
         [](BaseSound& s) { s.Play(0), s.Play(0); },
         {kSoundCommand_Play, 7, 7, 7, 7},
         {{"Start"}, {}}},
        {"Play then Stop: the Play is cancelled",
         [](BaseSound& s) { s.Play(0), s.Stop(kSoundStop_Immediate); },
         {kSoundCommand_Stop, 7, 7, 7, 7},
         {{}, {}}},
        {"Play(3) runs on the third update",
         [](BaseSound& s) { s.Play(3); },
         {kSoundCommand_Play, 7, 7, 7, 7},
         {{}, {}, {"Start"}, {}}},
        {"Stop then Play on a playing sound stops with the Stop's mode first",
         [](BaseSound& s) { s.Stop(kSoundStop_Immediate), s.Play(0); },
         {kSoundCommand_Play, 7, 7, 7, 7},
         {{"Stop 1", "Start"}}},
        {"a cue stop on a playing sound",
         [](BaseSound& s) { s.Stop(kSoundStop_Cue); },
         {kSoundCommand_Stop, 7, 7, 7, 7},
         {{"TriggerCue"}}},
        {"SetPosition takes the next slot and joins a later one",
         [](BaseSound& s) { s.Play(2), s.SetPosition(1.0f, 2.0f), s.SetPosition3D(3.0f, 4.0f, 5.0f); },
         {kSoundCommand_Play, kSoundCommand_SetPosition, 7, 7, 7},
         {{}, {"Start"}}},
    };
    return cases;
}

// Whether the case starts from a sound already playing (its first update is spent on that).
bool StartsPlaying(const QueueCase& c)
{
    // Two of the six cases contain the phrase "playing sound": the Stop then Play case and the cue
    // stop.
    return std::strstr(c.name, "playing sound") != nullptr;
}

void RunQueueTable(const CLSID& classId)
{
    for (const QueueCase& c : QueueCases())
    {
        // A new rig for each case, so no sound, queued command or game time carries over from the
        // one before.
        SoundKit::Rig rig;
        // The looping event is used because a one-shot would add a stop of its own on reaching its
        // length.
        HuxPtr<BaseSound> sound = MakeSound(rig, classId, kLoop);
        ASSERT_TRUE(sound);
        if (StartsPlaying(c))
        {
            sound->Play(0);
            rig.Frame();
            // Throws away the "Start" of the preparation, so that the first compared update shows
            // only what the case's calls caused.
            KitCalls(rig);
        }
        c.calls(*sound);
        // Checked before any update, because updates count delays down and run the queued
        // commands.
        EXPECT_EQ(SlotCodes(*sound), c.slots) << c.name;
        for (size_t frame = 0; frame < c.frames.size(); ++frame)
        {
            rig.Frame();
            EXPECT_EQ(KitCalls(rig), c.frames[frame]) << c.name << ", update " << frame + 1;
        }
    }
}
} // namespace

TEST(BaseSoundTest, TheQueueTurnsCallSequencesIntoKitCallsOnLaterUpdates)
{
    RunQueueTable(CLSID_BaseSound);
}

TEST(RandomSoundTest, ARandomSoundRunsTheSameQueue)
{
    // The sound is created as a RandomSound but driven through BaseSound's interface, so the same
    // table must hold for the derived class without exceptions.
    RunQueueTable(CLSID_RandomSound);
}

TEST(BaseSoundTest, IsPlayingLooksAtStartedAndTheUndelayedQueue)
{
    struct Case
    {
        const char* name;
        std::function<void(BaseSound&)> calls;
        bool playing;
    };
    const Case cases[] = {
        {"after Play(0)", [](BaseSound& s) { s.Play(0); }, true},
        {"after Play then Stop", [](BaseSound& s) { s.Play(0), s.Stop(kSoundStop_FadeOut); }, false},
        {"with only a delayed Play", [](BaseSound& s) { s.Play(2); }, false},
        {"with nothing", [](BaseSound&) {}, false},
    };
    // No update is run in this test, so nothing is ever started and the answers come from the
    // queue alone. That is why a Play with delay 2 counts as not playing while a Play with delay 0
    // does.
    SoundKit::Rig rig;
    for (const Case& c : cases)
    {
        HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_BaseSound, kLoop);
        c.calls(*sound);
        EXPECT_EQ(sound->IsPlaying(), c.playing) << c.name;
    }
}

TEST(BaseSoundTest, AOneShotClearsStartedAtItsEndWithAFadeOut)
{
    SoundKit::Rig rig;
    HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_BaseSound, kShot);
    sound->Play(0);
    rig.Frame();
    EXPECT_EQ(KitCalls(rig), std::vector<std::string>{"Start"});
    ASSERT_NE(sound->GetInstance(), nullptr);
    EXPECT_FALSE(sound->IsLooping());
    const float start = sound->GetBlock().startTime;
    EXPECT_GT(start, 0.0f);
    uint32_t frames = 0;
    // The limit of 60 updates turns a sound that never ends into a failed expectation instead of
    // an endless loop.
    while (sound->GetBlock().started != 0 && frames < 60)
    {
        // The kit's clock is held, so the kit still plays it and the end comes from game time.
        rig.audio->GetStudioSystem().SetManualClock(true);
        // Only the task tree is advanced. Rig::Frame would also move the kit's clock by 16 ms, and
        // the end could then come from the kit instead of game time.
        rig.tasks->Update(rig.tasks->GetGameTime() + kLogicStep);
        ++frames;
    }
    // Together with the next check this pins the end to a single update: the current time has
    // reached start + 0.5, and the time one step earlier had not.
    EXPECT_GE(rig.tasks->GetGameTime(), start + 0.5f);
    EXPECT_LT(rig.tasks->GetGameTime() - kLogicStep, start + 0.5f) << "ended on the first update past its length";
    EXPECT_EQ(KitCalls(rig), std::vector<std::string>{"Stop 0"});
    EXPECT_FALSE(sound->IsPlaying());
}

TEST(BaseSoundTest, ALoopReportsLoopingAndAnEventThatCannotStartStillCountsAsStarted)
{
    SoundKit::Rig rig;
    HuxPtr<BaseSound> loop = MakeSound(rig, CLSID_BaseSound, kLoop);
    // The bank marks this event as failing to start, whereas the next name is in no bank at all;
    // the two failures are expected to leave the same started flag.
    HuxPtr<BaseSound> broken = MakeSound(rig, CLSID_BaseSound, "Skurls/Weapons/Broken");
    HuxPtr<BaseSound> missing = MakeSound(rig, CLSID_BaseSound, "Skurls/Weapons/Nowhere");
    for (BaseSound* s : {loop.Get(), broken.Get(), missing.Get()})
        s->Play(0);
    rig.Frame();
    EXPECT_TRUE(loop->IsLooping());
    EXPECT_EQ(loop->GetBlock().startTime, 0.0f) << "a loop keeps no start time";
    // The flag records that the Play was carried out, not that anything can be heard, so it must
    // not be read as proof of an instance.
    EXPECT_EQ(broken->GetBlock().started, 1u);
    EXPECT_EQ(missing->GetBlock().started, 1u);
    EXPECT_EQ(missing->GetInstance(), nullptr);
    EXPECT_FALSE(missing->IsLooping());
}

TEST(BaseSoundTest, TheParameterIsAppliedOnTheNextUpdateAndAfterEveryPlay)
{
    SoundKit::Rig rig;
    HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_BaseSound, kShot);
    // An overlong name is shortened and still reported as success. The name field is 16 bytes,
    // which leaves 15 characters and the terminator.
    EXPECT_EQ(sound->SetParameter("StrengthAndMuchMore", 7.5f), S_OK);
    EXPECT_STREQ(sound->GetBlock().parameterName, "StrengthAndMuch") << "cut at 15 characters";
    // The block has room for one parameter, so this replaces the shortened name. It is set before
    // any instance exists, and the value has to wait in the block until the Play creates one.
    sound->SetParameter("Strength", 7.5f);
    sound->Play(0);
    rig.Frame();
    ASSERT_NE(sound->GetInstance(), nullptr);
    EXPECT_EQ(sound->GetInstance()->GetParameter("Strength"), 7.5f);
}

TEST(BaseSoundTest, AnEventNameOfSixtyFourCharactersIsRefusedAndTheOldNameKept)
{
    SoundKit::Rig rig;
    HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_BaseSound, kShot);
    // 63 characters and a terminator fill the 64-byte name field exactly, so this is the longest
    // name accepted and 64 is the shortest refused.
    const std::string longest(63, 'a');
    const std::string tooLong(64, 'b');
    sound->SetEventName(tooLong.c_str());
    EXPECT_EQ(sound->GetEventName(), kShot);
    EXPECT_TRUE(GameTestKit::Logged("is 64 characters or more"));
    sound->SetEventName(longest.c_str());
    EXPECT_EQ(std::string(sound->GetEventName()), longest);
}

TEST(BaseSoundTest, ChangingTheNameReleasesTheInstanceAndAnEmptyNameKeepsIt)
{
    SoundKit::Rig rig;
    HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_BaseSound, kLoop);
    sound->Play(0);
    rig.Frame();
    ASSERT_NE(sound->GetInstance(), nullptr);
    sound->SetEventName("");
    EXPECT_NE(sound->GetInstance(), nullptr);
    // This is the event already playing, yet the instance goes, because the new name is compared
    // with the stored one and not with what the instance plays.
    sound->SetEventName(kLoop);
    EXPECT_EQ(sound->GetInstance(), nullptr) << "the stored name was empty";
    // The instance is gone at this point, so a Play and an update come again before a change from
    // one event to another is tried.
    sound->Play(0);
    rig.Frame();
    sound->SetEventName(kShot);
    EXPECT_EQ(sound->GetInstance(), nullptr);
}

// ---- the block ----

namespace
{
// Copies raw bytes to an offset without a bounds check; the caller must keep at + size within the
// vector.
void Put(std::vector<uint8_t>& bytes, size_t at, const void* value, size_t size)
{
    std::memcpy(bytes.data() + at, value, size);
}

// The 240 bytes of a sound named kShot, one SetPosition(1, 2) queued, parameter "Strength" 0.25,
// after two updates of a Play(5).
std::vector<uint8_t> GoldenBlock()
{
    // Whatever is not written below is expected to be zero, including the started flag, the start
    // time and the unused tail of both names.
    std::vector<uint8_t> bytes(240, 0);
    Put(bytes, 0, kShot, std::strlen(kShot));
    // The last member is the remaining delay: Play(5) after two updates leaves 3.
    const SoundCommand play{kSoundCommand_Play, 0.0f, 0.0f, 0.0f, 1u, 3u};
    const SoundCommand position{kSoundCommand_SetPosition, 1.0f, 2.0f, 0.0f, 0u, 0u};
    // An empty slot is not all zeros, since its code is 7; the unused slots therefore have to be
    // written out.
    const SoundCommand empty{7u, 0.0f, 0.0f, 0.0f, 0u, 0u};
    Put(bytes, 64, &play, 24);
    Put(bytes, 88, &position, 24);
    // Slots 2, 3 and 4 land at 64 + 24 * slot, which is 112, 136 and 160, so the queue ends at
    // byte 184.
    for (size_t slot = 2; slot < 5; ++slot)
        Put(bytes, 64 + 24 * slot, &empty, 24);
    const uint32_t none = 0xFFFFFFFFu;
    Put(bytes, 188, &none, 4);
    const float volume = 1.0f, value = 0.25f;
    // Has to match the number of frames ReachGolden runs.
    const uint32_t updates = 2;
    Put(bytes, 208, &volume, 4);
    Put(bytes, 212, &updates, 4);
    Put(bytes, 216, "Strength", 8);
    Put(bytes, 232, &value, 4);
    return bytes;
}

// The golden state, reached through the sound's own operations; SetPosition is queued between
// the updates so that it waits behind the delayed Play.
void ReachGolden(SoundKit::Rig& rig, BaseSound& sound)
{
    sound.SetParameter("Strength", 0.25f);
    // The delay must outlast the two frames below, 5 to 4 to 3, so that the Play is still queued
    // when the block is saved.
    sound.Play(5);
    rig.Frame();
    rig.Frame();
    sound.SetPosition(1.0f, 2.0f);
    // The parameter waits for a start; the position slot stays queued with no instance yet.
}
} // namespace

TEST(BaseSoundTest, TheSnapshotBlockIsTheGolden240Bytes)
{
    SoundKit::Rig rig;
    HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_BaseSound, kShot);
    ReachGolden(rig, *sound);
    const std::vector<uint8_t> golden = GoldenBlock();
    // The block comes first and further saved data follows it, so the size is only bounded here
    // and the comparison stops at byte 240.
    const uint32_t size = sound->GetSnapshotSize(0);
    ASSERT_GT(size, 240u);
    // Filled with 0xEE because much of the expected block is zero: a byte that SaveSnapshot
    // skipped would go unnoticed in a zeroed buffer.
    std::vector<uint8_t> saved(size, 0xEE);
    EXPECT_EQ(sound->SaveSnapshot(saved.data()), size);
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 240), golden);
    EXPECT_STREQ(sound->GetSnapshotFieldName(0), "BaseSound");
    EXPECT_STREQ(sound->GetSnapshotFieldName(239), "BaseSound");
}

TEST(RandomSoundTest, TheRandomSoundSavesItsByteThenTheSoundsBlock)
{
    SoundKit::Rig rig;
    HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_RandomSound, kShot);
    ASSERT_NE(dynamic_cast<RandomSound*>(sound.Get()), nullptr);
    ReachGolden(rig, *sound);
    std::vector<uint8_t> golden = GoldenBlock();
    // The class's own byte goes in front and moves each offset of the sound's block up by one, so
    // the block now covers bytes 1 to 240.
    golden.insert(golden.begin(), uint8_t{0});
    const uint32_t size = sound->GetSnapshotSize(0);
    // Measuring against a plain sound avoids writing down the size of the data after the block.
    HuxPtr<BaseSound> plain = MakeSound(rig, CLSID_BaseSound, kShot);
    EXPECT_EQ(size, plain->GetSnapshotSize(0) + 1);
    std::vector<uint8_t> saved(size, 0xEE);
    EXPECT_EQ(sound->SaveSnapshot(saved.data()), size);
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 241), golden);
    // The class's own byte, then the first and last bytes of the sound's block: all three are
    // reported under the derived class's name, and 241 is the first offset that is not.
    for (uint32_t offset : {0u, 1u, 240u})
        EXPECT_STREQ(sound->GetSnapshotFieldName(offset), "RandomSound") << offset;
    EXPECT_STRNE(sound->GetSnapshotFieldName(241), "RandomSound");
}

TEST(RandomSoundTest, TheStereoSoundSavesOneByteAndALoadLeavesBothSoundsAsTheyWere)
{
    SoundKit::Rig rig;
    HuxPtr<TaskObject> task =
        CreateTaskOfKind(CLSID_RandomStereoSound, BaseEntity::GetStaticClass(), "test", "stereo sound");
    RandomStereoSound* stereo = dynamic_cast<RandomStereoSound*>(task.Get());
    ASSERT_NE(stereo, nullptr);
    rig.root->AddChild(stereo);
    stereo->GetLeft().SetEventName(kLoop);
    stereo->GetRight().SetEventName(kShot);
    const uint32_t size = stereo->GetSnapshotSize(0);
    std::vector<uint8_t> saved(size, 0);
    // Saved before either side plays. If the two sounds' blocks were part of the snapshot, the
    // later load would set started back to 0.
    stereo->SaveSnapshot(saved.data());
    stereo->GetLeft().Play(0);
    stereo->GetRight().Play(0);
    rig.Frame();
    EXPECT_EQ(KitCalls(rig), (std::vector<std::string>{"Start", "Start"})) << "left, then right";
    stereo->LoadSnapshot(saved.data());
    stereo->PostSnapshotLoad();
    EXPECT_EQ(stereo->GetLeft().GetBlock().started, 1u);
    EXPECT_EQ(stereo->GetRight().GetBlock().started, 1u);
    EXPECT_EQ(stereo->GetLeft().GetEventName(), kLoop);
    HuxPtr<BaseSound> plain = MakeSound(rig, CLSID_BaseSound, kShot);
    // Rearranged, the stereo size is the plain size less the 240-byte block plus one byte.
    EXPECT_EQ(size + 240, plain->GetSnapshotSize(0) + 1) << "the byte and the task part only";
}

TEST(BaseSoundTest, AHostileBlockIsReadNoFurtherThanItsNameFields)
{
    SoundKit::Rig rig;
    HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_BaseSound, kShot);
    const uint32_t size = sound->GetSnapshotSize(0);
    std::vector<uint8_t> saved(size, 0);
    // Starting from a real snapshot keeps the data after the block valid; only the names and the
    // queue are overwritten.
    sound->SaveSnapshot(saved.data());
    // Names without terminators, a Play queued in every slot with a huge delay but slot 0.
    std::memset(saved.data(), 'A', 64);
    std::memset(saved.data() + 216, 'B', 16);
    for (size_t slot = 0; slot < 5; ++slot)
    {
        // The last member is the delay, so slot 0 is due on the next update and the other four
        // stay waiting. Play calls alone do not give this queue, as a second Play is a no-op.
        const SoundCommand play{kSoundCommand_Play, 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, slot == 0 ? 0u : 0xFFFFFFFFu};
        std::memcpy(saved.data() + 64 + 24 * slot, &play, 24);
    }
    sound->LoadSnapshot(saved.data());
    sound->PostSnapshotLoad();
    // All 64 characters come back, one more than SetEventName accepts, so the read has to be
    // limited by the field's size and not by a terminator.
    EXPECT_EQ(sound->GetEventName(), XString(std::string(64, 'A').c_str()));
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(sound->GetInstance(), nullptr) << "no such event";
    // Slot 0's Play did run, and as with any unknown event it sets the flag without creating an
    // instance.
    EXPECT_EQ(sound->GetBlock().started, 1u);
}

// A one-shot saved while it plays restarts after a load within its length, from its old start
// time; loaded past its length it does not start again.
TEST(BaseSoundTest, ALoadWithinTheLengthRestartsWithTheOldStartTimeOnePastItDoesNot)
{
    for (const uint32_t framesAfter : {10u, 40u})
    {
        SoundKit::Rig rig;
        HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_BaseSound, kShot);
        sound->Play(0);
        rig.Frame();
        const float start = sound->GetBlock().startTime;
        std::vector<uint8_t> saved(sound->GetSnapshotSize(0), 0);
        sound->SaveSnapshot(saved.data());
        // Moves game time only. After 10 updates the one-shot is still within its 500 ms; after 40
        // it is past them.
        for (uint32_t i = 0; i < framesAfter; ++i)
            rig.tasks->Update(rig.tasks->GetGameTime() + kLogicStep);
        // Drops the calls made while time passed, so that only those of the load are examined.
        KitCalls(rig);
        sound->LoadSnapshot(saved.data());
        sound->PostSnapshotLoad();
        // Taken without another update, so a restart has to happen within the two load calls
        // themselves.
        const std::vector<std::string> calls = KitCalls(rig);
        const bool restarted = std::find(calls.begin(), calls.end(), "Start") != calls.end();
        EXPECT_EQ(restarted, framesAfter == 10u) << framesAfter;
        EXPECT_EQ(sound->GetBlock().startTime, start) << framesAfter;
        // The saved flag is restored in both cases, even when the sound is not started again.
        EXPECT_EQ(sound->GetBlock().started, 1u);
    }
}

TEST(BaseSoundTest, ShutdownHandsAPlayingInstanceToTheAudioManager)
{
    SoundKit::Rig rig;
    HuxPtr<BaseSound> sound = MakeSound(rig, CLSID_BaseSound, kShot);
    sound->Play(0);
    rig.Frame();
    IXSoundInstance* instance = sound->GetInstance();
    ASSERT_NE(instance, nullptr);
    sound->Shutdown();
    EXPECT_EQ(sound->GetInstance(), nullptr);
    EXPECT_EQ(rig.audio->GetAdoptedCount(), 1u);
    // Full frames are needed here, since the audio manager's update and the kit's clock have to
    // move: 40 times 16 ms is 640 ms, past the one-shot's 500.
    for (int i = 0; i < 40; ++i)
        rig.Frame();
    EXPECT_EQ(rig.audio->GetAdoptedCount(), 0u) << "released once the one-shot ended";
}

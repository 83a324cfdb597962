// The sound manager against blocks a replay or a peer may hand it: times that are not numbers or
// never come, a mix snapshot handle from another world; and the creature numbers a caller may
// pass. Heard through the kit's record, volumes read from the service.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "SoundManWorld.h"
#include "Skurls/Creature/Skurl.h"

using SoundKit::HeldSamples;
using SoundKit::SoundManWorld;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::vector<uint8_t> Save(SoundMan& sounds)
{
    std::vector<uint8_t> bytes(sounds.GetSnapshotSize(0));
    sounds.SaveSnapshot(bytes.data());
    return bytes;
}

SoundMan::Block BlockOf(const std::vector<uint8_t>& bytes)
{
    SoundMan::Block block;
    std::memcpy(&block, bytes.data(), sizeof(block));
    return block;
}

void Load(SoundMan& sounds, std::vector<uint8_t> bytes, const SoundMan::Block& block)
{
    std::memcpy(bytes.data(), &block, sizeof(block));
    sounds.LoadSnapshot(bytes.data());
    sounds.PostSnapshotLoad();
}
} // namespace

// A queued radio line whose loaded times are not numbers, or never come, still plays.
TEST(SoundManProbe, ALoadedTimeThatIsNoNumberHoldsNoSpeech)
{
    struct Case
    {
        const char* what;
        void (*spoil)(SoundMan::Block&);
    };
    const Case cases[] = {
        {"the head's delay NaN", [](SoundMan::Block& b) { b.speechQueue[b.queueHead].delay = kNaN; }},
        {"the head's delay infinite", [](SoundMan::Block& b) { b.speechQueue[b.queueHead].delay = kInfinity; }},
        {"busy for ever", [](SoundMan::Block& b) { b.speechBusyUntil = kInfinity; }},
        {"the creature's cooldown infinite", [](SoundMan::Block& b) { b.speechCooldown[1] = kInfinity; }},
    };
    for (const Case& c : cases)
    {
        SoundManWorld world;
        SoundMan& sounds = *world.sounds;
        SoundMan::Say(1, "ClassicMale", "Hello", true);
        ASSERT_EQ(sounds.GetQueuedCount(), 1u) << c.what;
        const std::vector<uint8_t> bytes = Save(sounds);
        SoundMan::Block block = BlockOf(bytes);
        c.spoil(block);
        Load(sounds, bytes, block);
        world.Frames(2);
        EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/ClassicMale/Hello"}) << c.what;
        EXPECT_EQ(sounds.GetQueuedCount(), 0u) << c.what;
    }
}

// A rate-limited line whose loaded last play is not a number or never ends is heard again.
TEST(SoundManProbe, ALoadedRateLimitTimeThatIsNoNumberSilencesNoLine)
{
    for (const float last : {kInfinity, kNaN, -kInfinity})
    {
        SoundManWorld world;
        SoundMan& sounds = *world.sounds;
        sounds.SetRateLimitedHashes(SoundMan::HashSpeechName("ClassicMale/Hello"), 0);
        const std::vector<uint8_t> bytes = Save(sounds);
        SoundMan::Block block = BlockOf(bytes);
        block.rateLimitedLastTime[0] = last;
        Load(sounds, bytes, block);
        world.Frames(1);
        SoundMan::Say(1, "ClassicMale", "Hello", false);
        EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/ClassicMale/Hello"}) << last;
        world.Frames(60);
        SoundMan::Say(2, "ClassicMale", "Hello", false);
        EXPECT_TRUE(SoundKit::Heard(world.rig).empty()) << last << ": and limited again from then on";
    }
}

// A fade whose loaded end is not a number or lies beyond any game time gives the bus no volume
// outside 0.3..1.0, and one that never comes ends.
TEST(SoundManProbe, ALoadedFadeEndKeepsEveryVolumeInItsRange)
{
    struct Case
    {
        const char* what;
        int32_t state;
        float end;
        bool ends;
    };
    const Case cases[] = {
        {"fading up, infinite", SoundMan::kDuck_FadingUp, kInfinity, true},
        {"fading up, NaN", SoundMan::kDuck_FadingUp, kNaN, true},
        {"fading up, far off", SoundMan::kDuck_FadingUp, 1.0e30f, false},
        {"fading down, infinite", SoundMan::kDuck_FadingDown, kInfinity, false},
        {"fading down, minus infinite", SoundMan::kDuck_FadingDown, -kInfinity, false},
    };
    for (const Case& c : cases)
    {
        SoundManWorld world;
        SoundMan& sounds = *world.sounds;
        const std::vector<uint8_t> bytes = Save(sounds);
        SoundMan::Block block = BlockOf(bytes);
        block.duckState = c.state;
        block.duckCategory = 9;
        block.duckAllOthers = 1;
        block.duckFadeEnd = c.end;
        Load(sounds, bytes, block);
        world.Frames(3);
        for (uint32_t category = 0; category < SoundMan::kCategories; ++category)
        {
            const float volume = world.Volume(category);
            EXPECT_TRUE(std::isfinite(volume)) << c.what << ", category " << category;
            EXPECT_GE(volume, 0.29f) << c.what << ", category " << category;
            EXPECT_LE(volume, 1.0f) << c.what << ", category " << category;
        }
        if (c.ends)
        {
            EXPECT_EQ(sounds.GetBlock().duckState, SoundMan::kDuck_Idle) << c.what;
        }
    }
}

// The mix snapshot's handle is this world's: a block saved where another snapshot had that slot
// neither points the manager at it nor lets the manager release it.
TEST(SoundManProbe, ALoadedBlockKeepsTheWorldsOwnBuildingSnapshot)
{
    SoundManWorld world;
    SoundMan& sounds = *world.sounds;
    const int32_t building = sounds.GetBlock().buildingSnapshot;
    ASSERT_GE(building, 0);
    const int32_t valley = world.rig.sounds->GetSnapshot("Valley");
    ASSERT_GE(valley, 0);
    ASSERT_NE(valley, building);

    const std::vector<uint8_t> bytes = Save(sounds);
    SoundMan::Block block = BlockOf(bytes);
    block.buildingSnapshot = valley;
    Load(sounds, bytes, block);
    EXPECT_EQ(sounds.GetBlock().buildingSnapshot, building);

    TaskMan::RemoveAllChildren(world.rig.root);
    world.sounds = nullptr;
    EXPECT_TRUE(bool(world.rig.audio->GetSnapshotSlot(uint32_t(valley)).instance)) << "another's snapshot is kept";
    EXPECT_FALSE(bool(world.rig.audio->GetSnapshotSlot(uint32_t(building)).instance)) << "its own is released";
}

// Creature numbers outside 0..15 are nobody: nothing heard, queued or drawn.
TEST(SoundManProbe, ACreatureOutsideTheSixteenSaysNothing)
{
    SoundManWorld world;
    SoundMan& sounds = *world.sounds;
    const uint32_t held = HeldSamples(sounds);
    for (int32_t creature : {-1, 16, 1 << 30})
        for (bool radio : {false, true})
            SoundMan::Say(creature, "ClassicMale", "Hello", radio);
    EXPECT_TRUE(SoundKit::Heard(world.rig).empty());
    EXPECT_EQ(sounds.GetQueuedCount(), 0u);
    EXPECT_EQ(HeldSamples(sounds), held);
    SoundMan::Say(15, "ClassicMale", "Hello", false);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/ClassicMale/Hello"}) << "the last creature speaks";
}

// Pool values a block brings from outside 0..1 give no delay beyond the drawn range.
TEST(SoundManProbe, LoadedPoolValuesOutsideTheirRangeDelayNoLongerThanADrawnOne)
{
    SoundManWorld world;
    SoundMan& sounds = *world.sounds;
    const std::vector<uint8_t> bytes = Save(sounds);
    SoundMan::Block block = BlockOf(bytes);
    for (uint32_t i = 0; i < SoundMan::kPoolSize; ++i)
    {
        // A sample is its taken flag, then its value four bytes on.
        uint8_t* sample = reinterpret_cast<uint8_t*>(&block.randomPool[i]);
        const float value = i % 2 == 0 ? 1.0e30f : -1.0e30f;
        sample[0] = 1;
        std::memcpy(sample + 4, &value, sizeof(value));
    }
    Load(sounds, bytes, block);
    SoundMan::Say(1, "ClassicMale", "Hello", true);
    SoundMan::Say(2, "ClassicMale", "Hello", true);
    ASSERT_EQ(sounds.GetQueuedCount(), 2u);
    world.Frames(1);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/ClassicMale/Hello"});
    const float delay = sounds.GetBlock().speechQueue[sounds.GetBlock().queueHead].delay;
    EXPECT_GE(delay, 1.0f);
    EXPECT_LE(delay, 4.0f);
    world.Frames(300);
    EXPECT_EQ(SoundKit::Heard(world.rig), std::vector<std::string>{"event:/ClassicMale/Hello"}) << "the second line plays";
}

// A creature in a vehicle is heard over the radio: "RadioStart" at once on an empty queue, the
// line half a second on, "RadioEnd" the line's length and a tenth of a second after it; no
// cooldown is drawn for it.
TEST(SoundManProbe, ACreatureInAVehicleSpeaksBetweenTheRadioCues)
{
    SoundManWorld world;
    SoundMan& sounds = *world.sounds;
    HuxPtr<TaskObject> made = CreateTaskOfKind(CLSID_Skurl, BaseEntity::GetStaticClass(), "test", "rider");
    Skurl* rider = dynamic_cast<Skurl*>(made.Get());
    ASSERT_NE(rider, nullptr);
    rider->SkurlBlock().state = kSkurlState_InVehicle;
    auto* tracker = dynamic_cast<SkurlTracker*>(world.tracker.Get());
    ASSERT_NE(tracker, nullptr);
    ASSERT_TRUE(tracker->Add(rider));
    ASSERT_TRUE(tracker->IsInVehicle(0));

    SoundMan::Say(0, "ClassicMale", "Hello", false);
    ASSERT_EQ(sounds.GetQueuedCount(), 3u);
    const SoundMan::Block& b = sounds.GetBlock();
    EXPECT_FLOAT_EQ(b.speechQueue[b.queueHead].delay, 0.0f) << "an empty queue starts at once";
    EXPECT_FLOAT_EQ(b.speechQueue[(b.queueHead + 1) % 10].delay, 0.5f);

    std::vector<std::pair<int, std::string>> heard;
    for (int frame = 1; frame <= 150; ++frame)
    {
        world.Frames(1);
        for (const std::string& event : SoundKit::Heard(world.rig))
            heard.emplace_back(frame, event);
    }
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].second, "event:/ClassicMale/RadioStart");
    EXPECT_EQ(heard[1].second, "event:/ClassicMale/Hello");
    EXPECT_EQ(heard[2].second, "event:/ClassicMale/RadioEnd");
    EXPECT_EQ(heard[0].first, 1);
    // Half a second and then 0.8 s + 0.1 s, counted down a logic step a frame.
    EXPECT_NEAR(heard[1].first - heard[0].first, 30, 1);
    EXPECT_NEAR(heard[2].first - heard[1].first, 54, 1);
    EXPECT_FLOAT_EQ(b.speechCooldown[0], 0.0f) << "a rider draws no cooldown";
    EXPECT_EQ(sounds.GetQueuedCount(), 0u);
}

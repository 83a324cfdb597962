// The animals that leave payloads behind them. The old lady releases her chained kind after her
// gas delay, again after it, then at random fractions of it, and stops, giving up the camera's
// interest and the turn's wait, once she sinks. The skunk's first fire press starts its fuse and
// its trail 0.1 s later, from a point in front of it mirrored by its facing; its second press sets
// it off, still when it is drowning and no longer releasing. A test payload is pooled as the
// chained kind, so every release is one more live payload of that kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimalTestKit.h"
#include "Skurls/Payload/Animals/OldLadyPayload.h"
#include "Skurls/Payload/Animals/SkunkPayload.h"

using namespace AnimalTestKit;
using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;

namespace
{
// Checks when the old lady and the skunk release their chained payloads, by comparing the number
// of live kPayload_Poison payloads before and after a frame. A test pools a plain test payload as
// that kind, launches the animal and then runs its frames through Releases, which notes the frame
// numbers. The pool has to be made before the first release, and frames run past Releases would
// leave its counter behind the round.
const XVector2f kOnFloor = {-800.0f, 90.0f};
// One payload per release, so that a gain of one live payload stands for one release.
constexpr const char* kChained = "ChainedPayloadID = \"kPayload_Poison\"; ChainedPayloads = 1; ";

// With no walk speed the animal stays where it was put, so the skunk's position read some frames
// after a release can still be compared with where the cloud started.
std::string Standing(const std::string& extra)
{
    WalkKeys keys;
    keys.walkSpeed = 0;
    return WalkDefinition(keys, std::string(kChained) + extra);
}

// The frames (counted from 1 after the release) at which the chained kind gained a live payload.
struct Releases
{
    explicit Releases(MissileRound& round) : r(round) {}
    // A gain of two in one frame notes that frame twice, and no gain notes nothing. This counts
    // correctly only while released payloads stay alive, because one ending in the same frame
    // would cancel out a new one.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            const uint32_t before = r.AliveIn(kPayload_Poison);
            r.round.Frame();
            ++frame;
            for (uint32_t n = before; n < r.AliveIn(kPayload_Poison); ++n)
                at.push_back(frame);
        }
    }
    MissileRound& r;
    // Raised after the frame has run, so the first frame is 1. A loaded run sets it to the save's
    // frame to carry on the same numbering.
    int frame = 0;
    std::vector<int> at;
};

TEST(TrailingAnimalTest, TheOldLadyReleasesAfterHerGasDelayTwiceThenAtRandomFractionsOfIt)
{
    struct Case
    {
        float gasDelay;
        int first;
        int second;
    };
    // At 60 frames a second a delay of 2 s puts the first two releases at frames 120 and 240. A
    // delay of 0 gives one a frame, starting with the first.
    for (const Case& c : {Case{2.0f, 120, 240}, Case{0.0f, 1, 2}})
    {
        SCOPED_TRACE(testing::Message() << "gas delay " << c.gasDelay);
        MissileRound r({{"OldLady", Standing("GasSound = \"\"; GasDelay = " + std::to_string(c.gasDelay) + ";")}});
        r.payloads().CreatePool(kPayload_Poison, 32, true, PayloadTestKit::CLSID_TestPayload);
        OldLadyPayload* lady = r.Launch<OldLadyPayload>(Release(kPayload_OldLady, kOnFloor, 1.0f));
        ASSERT_NE(lady, nullptr);
        Releases releases(r);
        // The fixed releases take 240 of the 600 frames. The other 360 hold at least two random
        // ones even at the longest interval of 121 frames, so more than three can be demanded
        // below.
        releases.Run(c.gasDelay > 0.0f ? 600 : 5);
        ASSERT_GE(releases.at.size(), 3u);
        EXPECT_NEAR(releases.at[0], c.first, 1);
        // Compares the gap and not the frame itself, so a first release that is one frame off does
        // not count against the second.
        EXPECT_NEAR(releases.at[1] - releases.at[0], c.second - c.first, 1);
        for (size_t i = 2; i < releases.at.size(); ++i)
            EXPECT_LE(releases.at[i] - releases.at[i - 1], int(c.gasDelay * 60.0f) + 1) << "release " << i;
        if (c.gasDelay == 0.0f)
            EXPECT_EQ(releases.at, (std::vector<int>{1, 2, 3, 4, 5})) << "one a frame";
        else
            EXPECT_GT(releases.at.size(), 3u) << "the random intervals are shorter than the delay";
    }
}

TEST(TrailingAnimalTest, ASinkingOldLadyStopsReleasingAndGivesUpHerInterest)
{
    // A delay of 0.1 s is 6 frames, so the 30 frames watched after she sinks would hold several
    // releases if she had not stopped.
    MissileRound r({{"OldLady", Standing("GasSound = \"\"; GasDelay = 0.1; AllowDrowning = true; "
                                         "DrownActivityTimeout = 20; PayloadInterest = \"VeryHigh\";")}});
    r.payloads().CreatePool(kPayload_Poison, 32, true, PayloadTestKit::CLSID_TestPayload);
    OldLadyPayload* lady = r.Launch<OldLadyPayload>(Release(kPayload_OldLady, {MissileTestKit::kGapX, 300.0f}, 1.0f));
    ASSERT_NE(lady, nullptr);
    ASSERT_TRUE(lady->HasActivity());
    // Checked up front so that the same question after sinking shows a change.
    EXPECT_TRUE(lady->IsActivityBusy());
    Releases releases(r);
    // Goes one frame at a time, so the count below is taken in the very frame she starts to sink.
    // It also ends if she is gone or after 300 frames.
    while (!lady->IsSinking() && IsAlive(lady) && releases.frame < 300)
        releases.Run(1);
    ASSERT_TRUE(lady->IsSinking()) << "she fell into the water";
    const size_t before = releases.at.size();
    releases.Run(30);
    EXPECT_EQ(releases.at.size(), before) << "no release while sinking";
    EXPECT_EQ(lady->GetActivityInterest(), BasePayload::kInterest_None);
    EXPECT_FALSE(lady->IsActivityBusy());
}

// The old lady's release frames from the deployment on, in one unbroken run or from a save
// loaded into a world built afresh.
std::vector<int> OldLadyReleases(GameSnapshot* save, int saveFrame, GameSnapshot* load)
{
    // A delay of 1 s puts the fixed releases near frames 60 and 120. A save at frame 90 falls
    // between them, so the rest of the wait and the later random intervals have to come out of the
    // save.
    MissileRound r({{"OldLady", Standing("GasSound = \"\"; GasDelay = 1;")}});
    r.payloads().CreatePool(kPayload_Poison, 32, true, PayloadTestKit::CLSID_TestPayload);
    r.round.Open();
    Releases releases(r);
    if (load != nullptr)
    {
        // Nothing is launched on this path: the lady comes with the restored state, into a round
        // that is already open.
        EXPECT_EQ(load->Restore(), S_OK);
        releases.frame = saveFrame;
    }
    else
    {
        EXPECT_NE(r.Launch<OldLadyPayload>(Release(kPayload_OldLady, kOnFloor, 1.0f)), nullptr);
    }
    while (releases.frame < 400)
    {
        // One frame at a time, so that the counter meets saveFrame exactly. The save is taken
        // after that frame's releases were noted.
        releases.Run(1);
        if (save != nullptr && releases.frame == saveFrame)
        {
            EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    return releases.at;
}

TEST(TrailingAnimalTest, AnOldLadyLoadedIntoAWorldBuiltAfreshReleasesAtTheSameFramesAsTheUnbrokenRun)
{
    GameSnapshot save;
    const std::vector<int> unbroken = OldLadyReleases(&save, 90, nullptr);
    ASSERT_TRUE(save.HoldsState());
    // Four releases mean at least two at random intervals, so the comparison covers more than the
    // fixed delay.
    ASSERT_GE(unbroken.size(), 4u);
    std::vector<int> after;
    // The loaded run sees only what follows the save, so releases up to and including frame 90 are
    // left out.
    for (const int frame : unbroken)
        if (frame > 90)
            after.push_back(frame);
    EXPECT_EQ(OldLadyReleases(nullptr, 90, &save), after) << "her random intervals are fractions of her delay";
}

const CLSID CLSID_DrowningSkunk = {0x1F5C7A02, 0xE84B, 0x4D69, {0x9C, 0x37, 0x52, 0xAB, 0x06, 0xD1, 0x8E, 0x4F}};

// A skunk whose drowning the test switches on and off.
class DrowningSkunk : public SkunkPayload
{
public:
    // Adds to the base class's answer instead of replacing it, so the skunk's own reasons still
    // count while the switch is off.
    bool IsExplosionSuppressed() override { return drowning || SkunkPayload::IsExplosionSuppressed(); }
    bool drowning = false;

    // The cast chooses the base through which the object is handed out as an IXUnknown.
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new DrowningSkunk); }
    // The record is a local static, built on the first call, so registering and unregistering are
    // given the same object.
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "DrowningSkunk", 0, sizeof(DrowningSkunk), &CLSID_DrowningSkunk, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, SkunkPayload::GetStaticClass(), &DrowningSkunk::Create);
        return &record;
    }

protected:
    DrowningSkunk() : SkunkPayload(GetStaticClass()) {}
};

struct SkunkRound
{
    SkunkRound()
        : r({{"Skunk", Standing("PoisonTriggerFuseTimeSecs = 3; PoisonOffsetFaceX = 10; PoisonOffsetY = -4;")}}),
          buttons(r.round)
    {
        // Registered before the pool is made, because the pool of skunks is asked for by this
        // class's id.
        Huxmo::GetInstance()->RegisterCreatableClass(DrowningSkunk::GetStaticClass());
        r.payloads().CreatePool(kPayload_Poison, 32, true, PayloadTestKit::CLSID_TestPayload);
        r.payloads().CreatePool(kPayload_Skunk, 1, true, CLSID_DrowningSkunk);
    }
    ~SkunkRound() { Huxmo::GetInstance()->UnregisterCreatableClass(DrowningSkunk::GetStaticClass()); }
    DrowningSkunk* Release(float facing)
    {
        // The kit's Release is named in full because this method's own name hides it.
        return r.Launch<DrowningSkunk>(AnimalTestKit::Release(kPayload_Skunk, kOnFloor, facing));
    }
    MissileRound r;
    Buttons buttons;
};

TEST(TrailingAnimalTest, TheSkunksFirstPressStartsItsTrailAFifthOfASecondLaterAndItsSecondSetsItOff)
{
    for (const float facing : {1.0f, -1.0f})
    {
        SCOPED_TRACE(facing > 0.0f ? "facing right" : "facing left");
        SkunkRound s;
        DrowningSkunk* skunk = s.Release(facing);
        ASSERT_NE(skunk, nullptr);
        EXPECT_EQ(skunk->GetSourceEquip(), 53u);
        EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SkunkPayload", 0));
        Releases releases(s.r);
        // These 30 frames show that the trail waits for the button, and they make the press frame
        // number 31.
        releases.Run(30);
        EXPECT_TRUE(releases.at.empty()) << "nothing before the press";
        EXPECT_EQ(skunk->GetFuseTime(), -1.0f);
        s.buttons.Press("SkurlFireWeapon");
        releases.Run(1);
        EXPECT_TRUE(releases.at.empty()) << "the press itself releases nothing";
        EXPECT_NEAR(skunk->GetFuseTime(), 3.0f, 1e-4f) << "its fuse is set";
        releases.Run(12);
        ASSERT_GE(releases.at.size(), 1u);
        // The press frame is 31 and 0.1 s is 6 frames, so the first cloud is due at about frame
        // 37.
        EXPECT_NEAR(releases.at[0] - 31, 6, 1) << "0.1 s after the press";
        const XVector2f at = skunk->GetLandscapePosition();
        // Slot 0 holds the first cloud, the one whose place is checked here.
        const BasePayload* cloud = s.r.payloads().GetPooledPayload(kPayload_Poison, 0);
        // The row's offset of 10 is multiplied by the facing: 10 pixels to the right of a skunk
        // facing right, 10 to the left of one facing left.
        EXPECT_NEAR(cloud->GetLaunchPosition().x, at.x + 10.0f * facing, 0.5f)
            << "in front of it, mirrored by its facing";
        s.buttons.Press("SkurlFireWeapon");
        releases.Run(1);
        EXPECT_FALSE(IsAlive(skunk)) << "the second press sets it off";
        EXPECT_EQ(s.r.explosions(), 1);
        // The handler was there after the launch and has to go with the skunk, so that later
        // presses do not reach it.
        EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SkunkPayload", 0));
    }
}

TEST(TrailingAnimalTest, ADrowningSkunkStopsReleasingButStillExplodesOnTheSecondPress)
{
    SkunkRound s;
    DrowningSkunk* skunk = s.Release(1.0f);
    ASSERT_NE(skunk, nullptr);
    Releases releases(s.r);
    releases.Run(5);
    s.buttons.Press("SkurlFireWeapon");
    // Long enough for the press and the 6 frames of delay, so the trail is running before the
    // drowning starts.
    releases.Run(20);
    ASSERT_FALSE(releases.at.empty());
    skunk->drowning = true;
    // Gives the switch one frame to take effect; the count that must not grow is taken only after
    // it.
    releases.Run(1);
    const size_t before = releases.at.size();
    releases.Run(30);
    EXPECT_EQ(releases.at.size(), before) << "no release while drowning";
    // The switch is still on here, so the blast happens although IsExplosionSuppressed answers
    // true.
    s.buttons.Press("SkurlFireWeapon");
    releases.Run(1);
    EXPECT_FALSE(IsAlive(skunk));
}
} // namespace

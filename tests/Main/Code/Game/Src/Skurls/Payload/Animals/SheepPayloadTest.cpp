// The sheep: the fire button of the gadget that released it sets it off (the alternative fire
// button for the secondary gadget), on release when its definition says so; a sinking sheep
// ignores it; in a training match its jumps take the six training values in turn, whatever
// index a load brings; and it stops listening when it dies or its pool goes.
#include <gtest/gtest.h>

#include <vector>

#include "AnimalTestKit.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/Animals/SheepLauncherPayload.h"

using namespace AnimalTestKit;
using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;

namespace
{
const XVector2f kOnFloor = {-800.0f, 90.0f};
constexpr const char* kFire = "SkurlFireWeapon";
constexpr const char* kAltFire = "SkurlAltFireWeapon";

struct Press
{
    const char* what;
    uint8_t secondary;
    bool fireOnRelease;
    // Sent in turn, one a frame: press (true) or release of the action.
    std::vector<std::pair<bool, const char*>> buttons;
    // The button after which the sheep has gone; 0 for none.
    size_t explodesAfter;
};

TEST(SheepPayloadTest, TheButtonOfItsGadgetSetsTheSheepOffAndNoOtherDoes)
{
    const Press cases[] = {
        {"primary: fire", 0, false, {{true, kFire}}, 1},
        {"primary: the alternative fire does nothing", 0, false, {{true, kAltFire}, {false, kAltFire}}, 0},
        {"secondary: fire does nothing, the alternative fire sets it off", 1, false,
         {{true, kFire}, {false, kFire}, {true, kAltFire}}, 3},
        {"on release: the press does nothing, the release does", 0, true, {{true, kFire}, {false, kFire}}, 2},
    };
    for (const Press& c : cases)
    {
        SCOPED_TRACE(c.what);
        WalkKeys keys;
        keys.walkSpeed = 0;
        keys.fireOnRelease = c.fireOnRelease;
        MissileRound r({{"Sheep", WalkDefinition(keys)}});
        Buttons buttons(r.round);
        SheepPayload* sheep = r.Launch<SheepPayload>(Release(kPayload_Sheep, kOnFloor, 1.0f, c.secondary));
        ASSERT_NE(sheep, nullptr);
        r.Frames(5);
        EXPECT_EQ(sheep->GetSheepBlock().inputSlot, uint32_t(c.secondary));
        size_t gone = 0;
        for (size_t i = 0; i < c.buttons.size(); ++i)
        {
            if (c.buttons[i].first)
                buttons.Press(c.buttons[i].second);
            else
                buttons.Release(c.buttons[i].second);
            r.Frames(2);
            if (gone == 0 && !IsAlive(sheep))
                gone = i + 1;
        }
        EXPECT_EQ(gone, c.explodesAfter);
        EXPECT_EQ(r.explosions(), c.explodesAfter != 0 ? 1 : 0);
    }
}

TEST(SheepPayloadTest, ASinkingSheepIgnoresTheButton)
{
    WalkKeys keys;
    keys.walkSpeed = 0;
    MissileRound r({{"Sheep", WalkDefinition(keys, "AllowDrowning = true; DrownActivityTimeout = 5;")}});
    Buttons buttons(r.round);
    SheepPayload* sheep = r.Launch<SheepPayload>(Release(kPayload_Sheep, {MissileTestKit::kGapX, 300.0f}, 1.0f));
    ASSERT_NE(sheep, nullptr);
    int frames = 0;
    while (!sheep->IsSinkingNow() && IsAlive(sheep) && frames < 300)
    {
        r.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(sheep->IsSinkingNow()) << "the sheep fell into the water";
    buttons.Press(kFire);
    r.Frames(2);
    EXPECT_EQ(r.explosions(), 0);
    EXPECT_TRUE(IsAlive(sheep)) << "it still sinks";
}

TEST(SheepPayloadTest, InATrainingMatchTheJumpsTakeTheSixTrainingValuesInTurn)
{
    WalkKeys keys;
    const std::string training =
        "TrainingRands = { Rand0 = 0.0; Rand1 = 0.2; Rand2 = 0.4; Rand3 = 0.6; Rand4 = 0.8; Rand5 = 1.0; }";
    MissileRound r({{"Sheep", WalkDefinition(keys, training)}});
    SheepPayload* sheep = r.Launch<SheepPayload>(Release(kPayload_Sheep, kOnFloor, 1.0f));
    ASSERT_NE(sheep, nullptr);
    const uint32_t type = MatchSpec::GetMatchType();
    MatchSpec::SetMatchType(1);
    // Six jumps straight forward at full speed, twice over: the strengths repeat with period six.
    std::vector<float> pushes;
    for (int i = 0; i < 12; ++i)
    {
        sheep->SetVelocityXY(0.0f, 0.0f);
        sheep->Jump(90, 100);
        pushes.push_back(sheep->GetVelocity().x * sheep->GetMass());
    }
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(pushes[size_t(i)], 5.0f + 2.0f * 0.2f * float(i % 6), 1e-4f) << "jump " << i;
    // An index from a loaded block past the six stays among them.
    sheep->SheepBlock().trainingIndex = 9;
    EXPECT_FLOAT_EQ(sheep->NextRandom(), 0.6f) << "index 9 reads Rand3";
    EXPECT_FLOAT_EQ(sheep->NextRandom(), 0.8f);
    MatchSpec::SetMatchType(0);
    const float drawn = sheep->NextRandom();
    EXPECT_GE(drawn, 0.0f);
    EXPECT_LE(drawn, 1.0f);
    EXPECT_EQ(sheep->GetSheepBlock().trainingIndex, 5u) << "outside training the index stays";
    MatchSpec::SetMatchType(type);
}

TEST(SheepPayloadTest, TheSheepListensOnThePayloadNodeFromDeploymentToDeath)
{
    WalkKeys keys;
    keys.walkSpeed = 0;
    MissileRound r({{"Sheep", WalkDefinition(keys)}, {"SheepLauncher", WalkDefinition(keys)}});
    Buttons buttons(r.round);
    SheepPayload* sheep = r.Pooled<SheepPayload>(kPayload_Sheep);
    SheepPayload* launched = r.Pooled<SheepPayload>(kPayload_SheepLauncher);
    ASSERT_NE(sheep, nullptr);
    ASSERT_NE(launched, nullptr);
    EXPECT_EQ(launched->GetSourceEquip(), 48u);
    EXPECT_EQ(sheep->GetSourceEquip(), 17u);
    const int32_t id = int32_t(sheep->GetSheepBlock().handlerId);
    EXPECT_NE(id, int32_t(launched->GetSheepBlock().handlerId)) << "each sheep has an id of its own";
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SheepPayload", id));
    ASSERT_EQ(r.Launch<SheepPayload>(Release(kPayload_Sheep, kOnFloor, 1.0f)), sheep);
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SheepPayload", id));
    buttons.Press(kFire);
    r.Frames(2);
    ASSERT_FALSE(IsAlive(sheep));
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SheepPayload", id));
}

// The pool's sheep go with their round: a node that still held one would call freed memory when
// the next round's buttons reach it (the address sanitizer's use after free).
TEST(SheepPayloadTest, ASheepDestroyedWithItsRoundIsNoLongerCalledByThePayloadNode)
{
    int32_t id = 0;
    {
        WalkKeys keys;
        keys.walkSpeed = 0;
        MissileRound r({{"Sheep", WalkDefinition(keys)}});
        SheepPayload* sheep = r.Launch<SheepPayload>(Release(kPayload_Sheep, kOnFloor, 1.0f));
        ASSERT_NE(sheep, nullptr);
        id = int32_t(sheep->GetSheepBlock().handlerId);
        ASSERT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SheepPayload", id));
    }
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SheepPayload", id));
    LogicalGuiInput::DeliverToNode(kNode_Payload, 14, 0, 1.0f);
    LogicalGuiInput::DeliverToNode(kNode_Payload, -1, -1, 0.0f);
}
} // namespace

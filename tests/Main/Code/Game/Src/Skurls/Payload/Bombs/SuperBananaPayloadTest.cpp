// The super banana bomb's trigger: as (launched by, event, action, sinking, reset before the
// frame) to (explodes), a bomb goes off on its own gadget's trigger only, not while it sinks,
// not after an input reset, and not on events whose action index lies outside the 130-entry
// table; a bomb deployed in a simulation never listens, so only its fuse sets it off; and a
// second round in one process routes its press to the new round's bomb alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MissileTestKit.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Payload/Bombs/SuperBananaPayloads.h"

using MissileTestKit::IsAlive;
using MissileTestKit::kBlast;
using MissileTestKit::kLevelFlight;
using MissileTestKit::kSky;
using MissileTestKit::MissileRound;

namespace
{
constexpr int32_t kPress = 14;
constexpr int32_t kReset = -2;
constexpr int32_t kRawAction = 1000; // the action is given as a raw index

std::string Definition()
{
    return std::string(kLevelFlight) + kBlast + "ChainedPayloads = 0; AllowDrowning = false; "
                                               "IsBeyondSeaBottomOffset = 300; ";
}

struct Event
{
    int32_t kind;
    const char* action;
    int32_t raw;
};

// The events of the next frame, handed to the payload node after its input frame has ended, as
// the program's router does.
struct PayloadNode
{
    explicit PayloadNode(RealTurnKit::Round& round)
    {
        round.EndInputFrames([this] {
            for (const Event& e : next)
            {
                const int32_t action = e.action != nullptr ? FindInputAction(e.action) : e.raw;
                LogicalGuiInput::DeliverToNode(kNode_Payload, e.kind, action, e.kind == kPress ? 1.0f : 0.0f);
            }
            next.clear();
        });
    }
    std::vector<Event> next;
};

struct Case
{
    const char* what;
    uint8_t secondary;
    std::vector<Event> events;
    bool sinking;
    bool explodes;
};

TEST(SuperBananaPayloadTest, ABombGoesOffOnlyOnItsOwnTriggerWhileItCanAct)
{
    const Case cases[] = {
        {"primary, fire", 0, {{kPress, "SkurlFireWeapon", 0}}, false, true},
        {"primary, alternative fire", 0, {{kPress, "SkurlAltFireWeapon", 0}}, false, false},
        {"secondary, alternative fire", 1, {{kPress, "SkurlAltFireWeapon", 0}}, false, true},
        {"secondary, fire", 1, {{kPress, "SkurlFireWeapon", 0}}, false, false},
        {"a reset after the press", 0, {{kPress, "SkurlFireWeapon", 0}, {kReset, nullptr, 0}}, false, false},
        {"a press while sinking", 0, {{kPress, "SkurlFireWeapon", 0}}, true, false},
        {"action 130", 0, {{kPress, nullptr, 130}}, false, false},
        {"action -5", 0, {{kPress, nullptr, -5}}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MissileRound r({{"SuperBananaBomb", Definition()}});
        PayloadNode node(r.round);
        r.round.Open();
        const float line = LandscapeMan::GetDrowningLine(true);
        PayloadSpawnDesc description = c.sinking
                                           ? MissileRound::Describe(kPayload_SuperBananaBomb,
                                                                    {MissileTestKit::kGapX, line + 1.0f}, {0.0f, 1.0f})
                                           : MissileRound::Describe(kPayload_SuperBananaBomb, kSky, {1.0f, 0.0f});
        description.SecondaryGadget = c.secondary;
        auto* bomb = r.Launch<SuperBananaBombPayload>(description);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->GetTriggerBlock().inputSlot, c.secondary);
        EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SuperBananaBombPayload",
                                                     bomb->GetTriggerBlock().handlerId));
        r.Frames(3);
        ASSERT_EQ(bomb->IsSinkingNow(), c.sinking);
        node.next = c.events;
        r.Frames(1);
        EXPECT_EQ(!IsAlive(bomb), c.explodes);
        EXPECT_EQ(r.explosions(), c.explodes ? 1 : 0);
        // A press that did nothing is gone by the next frame: it acts on no later frame.
        r.Frames(2);
        EXPECT_EQ(r.explosions(), c.explodes ? 1 : 0);
        if (!c.explodes)
        {
            EXPECT_EQ(bomb->GetTriggerBlock().input.states[0] & 0xA0, 0);
            EXPECT_EQ(bomb->GetTriggerBlock().input.states[1] & 0xA0, 0);
        }
    }
}

TEST(SuperBananaPayloadTest, ASimulatedBombNeverListensAndGoesOffOnlyByItsFuse)
{
    MissileRound r({{"SuperBananaBomb", Definition() + "FuseTimeSecs = 0.5; "}});
    PayloadNode node(r.round);
    r.round.Open();
    SuperBananaBombPayload* bomb = nullptr;
    {
        SimulationScope simulated;
        bomb = r.Launch<SuperBananaBombPayload>(MissileRound::Describe(kPayload_SuperBananaBomb, kSky, {1.0f, 0.0f}));
    }
    ASSERT_NE(bomb, nullptr);
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SuperBananaBombPayload",
                                                  bomb->GetTriggerBlock().handlerId));
    node.next = {{kPress, "SkurlFireWeapon", 0}};
    r.Frames(2);
    EXPECT_TRUE(IsAlive(bomb)) << "the press reached no handler";
    EXPECT_LT(r.FramesUntilGone(bomb, 60), 60) << "the fuse";
    EXPECT_EQ(r.explosions(), 1);
}

TEST(SuperBananaPayloadTest, ASecondRoundInOneProcessRoutesItsPressToItsOwnBomb)
{
    int32_t firstId = 0;
    {
        MissileRound r({{"SuperBananaBomb", Definition()}});
        r.round.Open();
        auto* bomb = r.Launch<SuperBananaBombPayload>(MissileRound::Describe(kPayload_SuperBananaBomb, kSky, {1, 0}));
        ASSERT_NE(bomb, nullptr);
        firstId = bomb->GetTriggerBlock().handlerId;
        r.Frames(2);
        // The round ends with its bomb still in flight: the pool goes with the round.
    }
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SuperBananaBombPayload", firstId));
    MissileRound r({{"SuperBananaBomb", Definition()}});
    PayloadNode node(r.round);
    r.round.Open();
    auto* bomb = r.Launch<SuperBananaBombPayload>(MissileRound::Describe(kPayload_SuperBananaBomb, kSky, {1, 0}));
    ASSERT_NE(bomb, nullptr);
    r.Frames(2);
    node.next = {{kPress, "SkurlFireWeapon", 0}};
    r.Frames(1);
    EXPECT_FALSE(IsAlive(bomb));
    EXPECT_EQ(r.explosions(), 1);
}
} // namespace

// The creature's input slots and input step: the events of its handler on routing node 3 (only
// while it is the current creature), the computer players' setters, values kept to -1..1, the
// hot seat, the fire button's edges, dead zones and the equipment requests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "InputKit.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{
constexpr uint32_t kNode = 3;

// One call to InputKit::Send. Kinds 13 to 18 carry an action and a value; -1 and -2 are resets
// that name no action. In the rows below, 14 and 16 press, 15, 17 and 18 release, and 13 changes
// the value without touching the state byte.
struct Event
{
    int32_t kind;
    const char* action;
    float value;
};

// Member order matters: gadgets, legacy and s are built from w, so w has to be declared before
// them. They are also destroyed before it.
struct SkurlInputTest : public ::testing::Test
{
    // The body runs after the member initialisers, so the world and the creature already exist
    // when the actions are registered.
    SkurlInputTest()
    {
        InputKit::RegisterActions();
        AllowWeaponChange();
    }
    // The action table is not part of the fixture, so it is emptied here for the next test to fill
    // from the start.
    ~SkurlInputTest() override { ClearInputActions(); }
    CreatureWorld w;
    HuxPtr<GadgetMan> gadgets = w.world.round.harness.Attach<GadgetMan>(CLSID_GadgetMan);
    HuxPtr<LegacyWeaponData> legacy = w.world.round.harness.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    const Skurl::Block& b() { return s->GetSkurlBlock(); }
};
} // namespace

// Each row sends its events to one creature and compares the whole state byte, so a stray bit
// fails as well. For slot 6, the press gives 0x84, the release turns it into 0xC2, and the frame
// reset drops 0x80 and 0x40, leaving 0x02.
TEST_F(SkurlInputTest, EventsSetTheSlotsBytesAndValues)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        const char* what;
        std::vector<Event> events;
        uint32_t slot;
        uint8_t state;
        float value;
    } rows[] = {
        {"pressed positive", {{14, "SkurlRight", 0.5f}}, 1, 0x84, 0.5f},
        {"pressed then released", {{14, "SkurlRight", 0.5f}, {15, "SkurlRight", 0.0f}}, 1, 0xC2, 0.0f},
        {"pressed negative", {{16, "SkurlUp", -0.75f}}, 4, 0x21, -0.75f},
        {"released after negative", {{16, "SkurlUp", -0.75f}, {18, "SkurlUp", 0.0f}}, 4, 0x29, 0.0f},
        {"released after positive", {{14, "SkurlDown", 1.0f}, {17, "SkurlDown", 0.25f}}, 5, 0x94, 0.25f},
        {"a frame reset keeps the level", {{14, "SkurlFireWeapon", 1.0f}, {15, "SkurlFireWeapon", 0.0f}, {-1, nullptr, 0.0f}},
         6, 0x02, 0.0f},
        {"a value alone", {{13, "SkurlFlipFace", 0.375f}}, 8, 0x00, 0.375f},
        {"a huge value is 1", {{14, "SkurlLeft", 1e30f}}, 0, 0x84, 1.0f},
        {"a huge negative value is -1", {{16, "SkurlLeft", -1e30f}}, 0, 0x21, -1.0f},
        {"infinity is 1", {{13, "SkurlJumpPrimary", std::numeric_limits<float>::infinity()}}, 2, 0x00, 1.0f},
        {"NaN is 0", {{14, "SkurlJumpSecondary", kNaN}}, 3, 0x84, 0.0f},
        {"another action is ignored", {{14, "SomethingElse", 1.0f}, {14, "FuseNext", 1.0f}}, 7, 0x00, 0.0f},
    };
    // Without this the node's events would not reach the creature and every slot would stay 0.
    s->SetIsCurrent(true);
    for (const Row& row : rows)
    {
        // All rows share one creature, so a full reset comes first. Otherwise the 0x84 of the
        // first row would still be in slot 1 when later rows expect 0 there.
        InputKit::Send(kNode, -2, nullptr);
        for (const Event& e : row.events)
            InputKit::Send(kNode, e.kind, e.action, e.value);
        EXPECT_EQ(b().inputStates[row.slot], row.state) << row.what;
        // Comparing bit patterns also tells 0.0 from -0.0, which == would accept as equal.
        EXPECT_EQ(Bits(b().inputValues[row.slot]), Bits(row.value)) << row.what;
        for (uint32_t other = 0; other < Skurl::kInputCount; ++other)
        {
            // An event may touch its own slot only. In the last row both actions belong to no
            // slot, so every byte has to stay 0.
            const uint8_t expected = other == row.slot ? row.state : 0;
            EXPECT_EQ(b().inputStates[other], expected) << row.what << ", slot " << other;
        }
    }
}

TEST_F(SkurlInputTest, OnlyTheCurrentCreatureHearsItsNode)
{
    InputKit::Send(kNode, 14, "SkurlRight", 1.0f);
    EXPECT_EQ(b().inputStates[1], 0) << "not yet current";
    s->SetIsCurrent(true);
    InputKit::Send(kNode, 14, "SkurlRight", 1.0f);
    EXPECT_EQ(b().inputStates[1], 0x84);
    s->SetIsCurrent(false);
    EXPECT_EQ(b().inputStates[1], 0) << "the detach notice puts its inputs at rest";
    InputKit::Send(kNode, 14, "SkurlRight", 1.0f);
    EXPECT_EQ(b().inputStates[1], 0) << "detached again, it hears no press";
}

// Action indices outside the 130-entry map are nobody's, whatever a handler is handed.
TEST_F(SkurlInputTest, ActionsOutsideTheMapAreIgnored)
{
    // The map covers 0 to 129: 130 is the first index past its end, while 127 and 129 lie inside
    // it but have no slot.
    for (int32_t action : {-1, -1000, 127, 129, 130, 1 << 20})
    {
        EXPECT_EQ(Skurl::GetInputSlotForAction(action), Skurl::kNotASlot) << action;
        s->HandleInputEvent(14, action, 1.0f);
    }
    for (uint32_t slot = 0; slot < Skurl::kInputCount; ++slot)
        EXPECT_EQ(b().inputStates[slot], 0) << slot;
    EXPECT_EQ(Skurl::GetInputSlotForAction(InputKit::Action("SkurlFlipFace")), Skurl::kInput_FlipFace);
    // A table filled again from the start maps the new indices.
    ClearInputActions();
    // The table was just emptied, so this action gets index 0. The lookup has to follow the table
    // as it is now, not an index remembered from the earlier registration.
    UserMan::RegisterAction("SkurlFlipFace", true, true);
    EXPECT_EQ(Skurl::GetInputSlotForAction(0), Skurl::kInput_FlipFace);
    EXPECT_EQ(Skurl::GetInputSlotForAction(1), Skurl::kNotASlot);
}

TEST_F(SkurlInputTest, TheComputerPlayersSettersAndPressInput)
{
    // The sign picks the press: 0x84 for positive, 0x21 for negative. 1e-10 is too small to be a
    // press and gives the release byte 0x42, yet is stored unchanged; NaN gives the same byte but
    // is stored as 0.
    struct Row
    {
        float value;
        uint8_t state;
        float stored;
    } rows[] = {{0.5f, 0x84, 0.5f},   {-0.5f, 0x21, -0.5f}, {1e-10f, 0x42, 1e-10f},
                {7.0f, 0x84, 1.0f},   {-7.0f, 0x21, -1.0f}, {std::nanf(""), 0x42, 0.0f}};
    for (const Row& row : rows)
    {
        // Edges add up within a frame, so each row starts from 0. A release on top of a press
        // gives 0xC2, as slot 1 shows below, and not the 0x42 expected here.
        s->SkurlBlock().inputStates[4] = 0;
        s->SetInputValue(4, row.value);
        EXPECT_EQ(b().inputStates[4], row.state) << row.value;
        EXPECT_EQ(Bits(b().inputValues[4]), Bits(row.stored)) << row.value;
    }
    // The setters work although the creature is not current yet, unlike PressInput further down.
    s->SetInputValue(1, 0.5f);
    s->ReleaseInput(1);
    EXPECT_EQ(b().inputStates[1], 0xC2);
    EXPECT_EQ(b().inputValues[1], 0.0f);
    s->ResetInputEdges();
    EXPECT_EQ(b().inputStates[1], 0x02);
    s->SetInputValue(99, 1.0f); // no such slot: nothing, nothing indexed
    s->PressInput(0);
    EXPECT_EQ(b().inputStates[0], 0x00) << "only for the current creature";
    s->SetIsCurrent(true);
    s->PressInput(0);
    EXPECT_EQ(b().inputStates[0], 0x84);
    EXPECT_EQ(b().inputValues[0], 1.0f);
}

TEST_F(SkurlInputTest, AFullResetGivesRestValuesAndEnablesEverySlot)
{
    s->SetIsCurrent(true);
    Skurl::Block& block = s->SkurlBlock();
    InputKit::Send(kNode, 14, "SkurlRight", 0.5f);
    // A rest value other than 0 shows that the reset restores inputRest and does not simply clear
    // the value.
    block.inputRest[1] = 0.125f;
    block.inputEnabled = 0;
    EXPECT_EQ(s->GetInputValue(1), 0.0f) << "a disabled slot reads 0";
    InputKit::Send(kNode, -2, nullptr);
    EXPECT_EQ(block.inputEnabled, 0xFFFF);
    EXPECT_EQ(block.inputStates[1], 0);
    EXPECT_EQ(s->GetInputValue(1), 0.125f);
}

// A huge value walks as 1 and NaN as no value at all: the same positions, bit for bit.
TEST(SkurlInputWalkTest, ValuesWalkAsTheirClampedSelves)
{
    // Each run builds its own world, so two runs differ only in the value. With set false the
    // setter is never called, which makes that run the baseline for NaN.
    auto walk = [](bool set, float value) {
        CreatureWorld w;
        HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
        s->SetIsCurrent(true);
        w.Frames(5);
        for (int i = 0; i < 30; ++i)
        {
            if (set)
                s->SetInputValue(Skurl::kInput_Right, value);
            w.Frame();
        }
        return std::vector<uint32_t>{Bits(s->GetPosition().x), Bits(s->GetPosition().y),
                                     Bits(s->GetSkurlBlock().walkScale)};
    };
    const std::vector<uint32_t> one = walk(true, 1.0f);
    const std::vector<uint32_t> none = walk(false, 0.0f);
    // Guards the comparisons below: they would also hold for a creature that never moved.
    EXPECT_NE(one[0], none[0]) << "a value of 1 walks";
    EXPECT_EQ(walk(true, 1e30f), one);
    EXPECT_EQ(walk(true, std::numeric_limits<float>::infinity()), one);
    EXPECT_EQ(walk(true, std::nanf("")), none);
}

TEST(SkurlInputWalkTest, ANegativeDeadZoneHoldsThatDirection)
{
    // With the zone at -1.0, a resting value of 0 already lies above it, so left counts as held.
    CreatureWorld w(false, "ControlDeadZones = { Left = -1.0; Right = 0.2; AimUp = 0.25; AimDown = 0.25; }");
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    ASSERT_TRUE(s->IsFacingRight());
    s->SetIsCurrent(true);
    w.Frames(5);
    EXPECT_FALSE(s->IsFacingRight()) << "left is held with no key";
    EXPECT_EQ(s->GetEffectiveState(), kSkurlState_Walking);
    EXPECT_EQ(s->GetSkurlBlock().walkScale, 0.0f) << "at the value's speed, 0";
    s->SetInputValue(Skurl::kInput_Left, 0.5f);
    w.Frame();
    // The walk scale is the input value times the tuned walk speed, hence 0 above while the value
    // was 0.
    EXPECT_EQ(s->GetSkurlBlock().walkScale, 0.5f * s->GetTuning().walkSpeed);
}

TEST_F(SkurlInputTest, AHotSeatReleaseCountsAsMovementAndIsUsedUp)
{
    HuxPtr<BaseTurnStats> stats = w.world.round.harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    ASSERT_TRUE(stats);
    stats->SetInHotSeat(true);
    s->SetIsCurrent(true);
    w.Frame();
    EXPECT_FALSE(stats->IsEndOfHotSeatRequested());
    // Both events arrive before the frame runs, so the input step finds press and release in one
    // byte, 0xC2.
    InputKit::Send(kNode, 14, "SkurlJumpPrimary", 1.0f);
    InputKit::Send(kNode, 15, "SkurlJumpPrimary", 0.0f);
    w.Frame();
    EXPECT_TRUE(stats->IsEndOfHotSeatRequested());
    EXPECT_TRUE(stats->IsGadgetBusy());
    EXPECT_EQ(s->GetSkurlBlock().inputStates[Skurl::kInput_JumpPrimary], 0) << "used up";
    EXPECT_NE(s->GetEffectiveState(), kSkurlState_PreJump) << "the hot seat's press does not jump";
}

// Pressed and released within one frame, the fire button only starts the weapon; the release
// is read in the next frame.
TEST_F(SkurlInputTest, FirePressedAndReleasedInOneFrameOnlyStarts)
{
    s->SetIsCurrent(true);
    w.Frames(3);
    s->RequestEquipNow(1); // Grenade: aims, then charges
    w.Frames(2);
    ASSERT_EQ(s->GetEffectiveState(), kSkurlState_Aiming);
    InputKit::Send(kNode, 14, "SkurlFireWeapon", 1.0f);
    InputKit::Send(kNode, 15, "SkurlFireWeapon", 0.0f);
    w.Frame();
    EXPECT_EQ(s->GetEffectiveState(), kSkurlState_Powerup);
    // The reset drops the edges of the first release, so the release is sent again for this frame
    // to see one.
    InputKit::Send(kNode, -1, nullptr); // the next frame's edges
    InputKit::Send(kNode, 15, "SkurlFireWeapon", 0.0f);
    w.Frame();
    EXPECT_EQ(s->GetEffectiveState(), kSkurlState_PreFiring);
}

TEST_F(SkurlInputTest, EquipmentRequestsAndRefusedIndices)
{
    s->SetIsCurrent(true);
    Skurl::Block& block = s->SkurlBlock();
    s->SetActivityInterest(5);
    // Cleared by hand, so that finding the flag set later can only come from the Grenade request.
    block.flagsA &= uint8_t(~Skurl::kA_Moved);
    s->RequestCurrentEquip(Skurl::kEquipNothing, true);
    EXPECT_EQ(block.requestedEquip, Skurl::kEquipNothing);
    EXPECT_EQ(block.equipRequested, 1);
    EXPECT_EQ(s->GetActivityInterest(), 5) << "Nothing changes no interest";
    EXPECT_EQ(block.flagsA & Skurl::kA_Moved, 0);
    SyncTrace trace;
    NetGame::SetSyncLog(&trace);
    s->RequestCurrentEquip(1, true);
    // The trace is a local, so the log must let go of it before the test returns.
    NetGame::SetSyncLog(nullptr);
    EXPECT_EQ(trace.lines, std::vector<std::string>{"Skurl::RequestCurrentEquip Grenade 1 1"});
    EXPECT_EQ(block.requestedEquip, 1);
    EXPECT_EQ(s->GetActivityInterest(), s->GetTuning().currentMovingInterest);
    EXPECT_NE(block.flagsA & Skurl::kA_Moved, 0);
    // The Grenade request left this at 1; cleared, it shows that a refused index raises no
    // request, while requestedEquip keeps the Grenade's 1.
    block.equipRequested = 0;
    for (int32_t refused : {78, -1, 200})
    {
        s->RequestCurrentEquip(refused, false);
        EXPECT_EQ(block.requestedEquip, 1) << refused;
        EXPECT_EQ(block.equipRequested, 0) << refused;
        EXPECT_FALSE(s->CanUseEquip(refused)) << refused;
    }
}

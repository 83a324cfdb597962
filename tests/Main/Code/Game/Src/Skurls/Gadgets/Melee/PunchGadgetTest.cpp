// The melee base and its two subclasses as the program makes them: their blocks before the
// gadget base's (sizes, the allocation fill in the padding, field names, the description) and the
// punch's target point, fixed, mirrored and turned with the aim.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "MeleeFixture.h"
#include "Skurls/Gadgets/Melee/BlowTorchGadget.h"
#include "Skurls/Gadgets/Melee/FirePunchGadget.h"
#include "Skurls/Gadgets/Melee/KamikazeGadget.h"
#include "Skurls/Gadgets/Melee/MechSlamGadget.h"

namespace
{
using namespace MeleeTesting;

TEST(PunchGadgetTest, EachBlockComesFirstAtItsSizeWithThePaddingLeftAtTheAllocationFill)
{
    struct Case
    {
        const CLSID* id;
        const char* name;
        uint32_t own;
        std::vector<uint32_t> pads;
    };
    const Case cases[] = {
        {&CLSID_PunchGadget, "PunchGadget", 48, {6, 7, 15}},
        {&CLSID_BlowTorchGadget, "BlowTorchGadget", 72, {46, 47, 59}},
        {&CLSID_FirePunchGadget, "FirePunchGadget", 72, {29, 30, 31, 41, 42, 43, 61, 62, 63}},
        {&CLSID_MechSlamGadget, "MechSlamGadget", 12, {9, 10, 11}},
        {&CLSID_KamikazeGadget, "KamikazeGadget", 64, {58, 59}},
    };
    MeleeRound round;
    HuxPtr<BaseGadget> base = round.MakeGadget();
    const uint32_t baseSize = base->GetSnapshotSize(0);
    for (const Case& c : cases)
    {
        HuxPtr<PunchGadget> gadget = round.Make(*c.id, "");
        ASSERT_TRUE(gadget) << c.name;
        const uint32_t below = c.own == 48 ? baseSize : baseSize + 48;
        EXPECT_EQ(gadget->GetSnapshotSize(0), c.own + below) << c.name;
        std::vector<uint8_t> bytes(gadget->GetSnapshotSize(0));
        EXPECT_EQ(gadget->SaveSnapshot(bytes.data()), bytes.size()) << c.name;
        for (uint32_t pad : c.pads)
            EXPECT_EQ(bytes[pad], 0xCD) << c.name << " byte " << pad;
        EXPECT_STREQ(gadget->GetSnapshotFieldName(0), c.name);
        EXPECT_STREQ(gadget->GetSnapshotFieldName(c.own - 1), c.name);
        EXPECT_STRNE(gadget->GetSnapshotFieldName(below - baseSize + c.own + 576), c.name)
            << "past the gadget base the task part answers";
        const XString text = gadget->DescribeSnapshot();
        unsigned value = 0;
        char after = 0;
        EXPECT_EQ(std::sscanf(static_cast<const char*>(text), " %8x%c", &value, &after), 2) << c.name;
        EXPECT_EQ(static_cast<const char*>(text)[0], ' ');
        EXPECT_EQ(after, ' ') << c.name;
        // A block saved and loaded into another of its class compares equal byte for byte.
        HuxPtr<PunchGadget> other = round.Make(*c.id, "");
        ASSERT_EQ(other->LoadSnapshot(bytes.data()), bytes.size()) << c.name;
        std::vector<uint8_t> again(bytes.size());
        other->SaveSnapshot(again.data());
        EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.begin() + c.own + 48),
                  std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.own + 48))
            << c.name;
        EXPECT_EQ(other->GetSnapshotChecksum(), gadget->GetSnapshotChecksum()) << c.name;
    }
}

TEST(PunchGadgetTest, TheTargetPointIsTheOffsetMirroredForFacingAndTurnedWithTheAimUnlessFixed)
{
    struct Case
    {
        const char* keys;
        int32_t facing;
        float aim;
        XVector2f expected;
    };
    // The owner at landscape (100, 50): world (100, -50).
    const Case cases[] = {
        {"TargetOffset = { x = 10; y = 4; } FixedOffset = true;", 1, 0.0f, {110.0f, -46.0f}},
        {"TargetOffset = { x = 10; y = 4; } FixedOffset = true;", 0, 0.0f, {90.0f, -46.0f}},
        {"TargetOffset = { x = 0; y = 0; } FixedOffset = false;", 1, 30.0f, {100.0f, -50.0f}},
        // Level aim: no turn (the offset's y goes down, as the turned form has it).
        {"TargetOffset = { x = 10; y = 4; } FixedOffset = false;", 1, 90.0f, {110.0f, -54.0f}},
        // Straight up: the box goes above the owner, the offset's y to the same side either way.
        {"TargetOffset = { x = 10; y = 4; } FixedOffset = false;", 1, 0.0f, {96.0f, -40.0f}},
        {"TargetOffset = { x = 10; y = 4; } FixedOffset = false;", 0, 0.0f, {96.0f, -40.0f}},
    };
    for (const Case& c : cases)
    {
        MeleeRound round;
        HuxPtr<PunchGadget> gadget = round.Make(CLSID_PunchGadget, c.keys);
        ControlState control = GadgetTesting::GadgetRound::Standing();
        control.position[0] = 100.0f;
        control.position[1] = 50.0f;
        control.facingRight = c.facing;
        gadget->Equip(&control);
        round.aim->SetAimAngle(c.facing, c.facing == 1 ? c.aim : -c.aim);
        const XVector2f point = gadget->GetTargetPoint(control);
        EXPECT_NEAR(point.x, c.expected.x, 1e-3f) << c.keys << " facing " << c.facing << " aim " << c.aim;
        EXPECT_NEAR(point.y, c.expected.y, 1e-3f) << c.keys << " facing " << c.facing << " aim " << c.aim;
        const XVector2f there{20.0f, 30.0f};
        const XVector2f moved = gadget->GetTargetPoint(control, &there);
        EXPECT_NEAR(moved.x - point.x, -80.0f, 1e-3f) << "a given landscape position";
        EXPECT_NEAR(moved.y - point.y, 20.0f, 1e-3f);
    }
}
} // namespace

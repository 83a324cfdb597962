// The move kinds' facing, stick and end predicates, by kind, and a kind outside the table read
// as the start place.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "Skurls/AI/AICommand.h"
#include "Skurls/AI/AIMoveKind.h"

namespace
{
// A row of right answers for one kind. The x and y are the stick that comes back from a push of 1
// on both axes, so they read directly as the kind's factors: -1 negates the axis, 1 keeps it, 0
// zeroes it.
struct KindRow
{
    int32_t kind;
    // 0 goes with the left kinds, 1 with the right ones, and 2 with kinds that have no side, such
    // as entering a vehicle or flying straight up.
    int32_t facing;
    float x;
    float y;
    bool onFoot;
    bool airborne;
    bool jetPack;
    bool descending;
};

// Walks the rows through all six questions at once, so a kind whose facing, stick and flags
// disagree with each other shows up under its own number.
TEST(AIMoveKind, EachKindFacesPushesAndEndsAsItsRowSays)
{
    // The last two rows, -1 and 25, lie one below and one past the table. They must answer exactly
    // as kind 24 does: facing 2, no push, on foot.
    const KindRow rows[] = {
        {0, 0, 0, 0, true, false, false, false},    {1, 1, 0, 0, true, false, false, false},
        {2, 0, 0, 0, true, true, false, false},     {7, 1, 0, 0, true, true, false, false},
        {9, 1, 0, 0, true, true, false, false},     {10, 2, 0, 0, true, false, false, false},
        {12, 0, -1, 0, false, false, false, false}, {13, 1, 1, 0, false, false, false, false},
        {14, 0, 0, 0, true, true, false, false},    {16, 2, 0, 1, false, false, true, false},
        {18, 0, -1, 1, false, false, true, false},  {19, 1, 1, 1, false, false, true, false},
        {20, 0, -1, 0, false, false, true, false},  {21, 1, 1, 0, false, false, true, false},
        {22, 2, 0, -1, false, false, true, true},   {23, 2, 0, -1, true, false, false, true},
        {24, 2, 0, 0, true, false, false, false},   {-1, 2, 0, 0, true, false, false, false},
        {25, 2, 0, 0, true, false, false, false},
    };
    for (const KindRow& row : rows)
    {
        EXPECT_EQ(AIMove::GetMoveFacing(row.kind), row.facing) << row.kind;
        const XVector2f stick = AIMove::ApplyMoveDirection(row.kind, {1.0f, 1.0f});
        EXPECT_EQ(stick.x, row.x) << row.kind;
        EXPECT_EQ(stick.y, row.y) << row.kind;
        EXPECT_EQ(AIMove::EndsOnFoot(row.kind), row.onFoot) << row.kind;
        EXPECT_EQ(AIMove::IsAirborneMove(row.kind), row.airborne) << row.kind;
        EXPECT_EQ(AIMove::IsJetPackFlyMove(row.kind), row.jetPack) << row.kind;
        EXPECT_EQ(AIMove::IsDescendingMove(row.kind), row.descending) << row.kind;
    }
}

// Every kind in order: its command, with a glide time where a flip glides, and its arrival
// radius from a node that asks for less.
TEST(AIMoveKind, EveryKindNamesItsCommandRowByRow)
{
    // Indexed by kind, so the order is part of the check. Kinds 16 to 23 share one fly command and
    // differ only in facing and stick; the nullptr at the end marks the kind that has no command.
    const char* commands[kAIMoveCount] = {
        "kAICommand_Move_WalkLeft",           "kAICommand_Move_WalkRight",         "kAICommand_Move_JumpLeft",
        "kAICommand_Move_JumpRight",          "kAICommand_Move_JumpLeft_MinTouch", "kAICommand_Move_JumpLeft_MaxTouch",
        "kAICommand_Move_JumpRight_MinTouch", "kAICommand_Move_JumpRight_MaxTouch", "kAICommand_Move_FlipLeft",
        "kAICommand_Move_FlipRight",          "kAICommand_Move_EnterVehicle",      "kAICommand_Move_ExitVehicle",
        "kAICommand_Move_CruiseLeft",         "kAICommand_Move_CruiseRight",       "kAICommand_Move_GlideFwdLeft",
        "kAICommand_Move_GlideFwdRight",      "kAICommand_Move_Fly",               "kAICommand_Move_Fly",
        "kAICommand_Move_Fly",                "kAICommand_Move_Fly",               "kAICommand_Move_Fly",
        "kAICommand_Move_Fly",                "kAICommand_Move_Fly",               "kAICommand_Move_Fly",
        nullptr,
    };
    const int32_t facings[kAIMoveCount] = {0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 2, 2, 0, 1, 0, 1, 2, 2, 0, 1, 0, 1, 2, 2, 2};
    for (int32_t kind = 0; kind < kAIMoveCount; ++kind)
    {
        const char* name = GetAICommandName(AIMove::GetMoveCommand(kind, false));
        // A kind without a command is checked by its id being 0, and the name looked up for it
        // goes unused.
        if (commands[kind] == nullptr)
        {
            EXPECT_EQ(AIMove::GetMoveCommand(kind, false), 0u) << kind;
        }
        else
        {
            EXPECT_STREQ(name, commands[kind]) << kind;
        }
        EXPECT_EQ(AIMove::GetMoveFacing(kind), facings[kind]) << kind;
        // The least radius works as a floor on what the node asks for: 5 becomes 120 for the
        // flights 16 to 22 and 30 for the rest, while 200 is above both and comes back unchanged.
        // Kind 23, the landing, belongs to the 30s.
        const float least = kind >= 16 && kind <= 22 ? 120.0f : 30.0f;
        EXPECT_EQ(AIMove::GetArrivalRadius(kind, 5.0f), least) << kind;
        EXPECT_EQ(AIMove::GetArrivalRadius(kind, 200.0f), 200.0f) << kind;
    }
    EXPECT_STREQ(GetAICommandName(AIMove::GetMoveCommand(kAIMove_FlipLeft, true)), "kAICommand_Move_GlideUpLeft");
    EXPECT_STREQ(GetAICommandName(AIMove::GetMoveCommand(kAIMove_FlipRight, true)), "kAICommand_Move_GlideUpRight");
    // The glide flag turns only a flip into an upward glide; a kind that already glides forward
    // keeps its command.
    EXPECT_EQ(AIMove::GetMoveCommand(kAIMove_GlideLeft, true), uint32_t(kAICommand_Move_GlideFwdLeft));
}

// A real direction through the rule: each kind negates, keeps or zeroes each axis.
TEST(AIMoveKind, ARealDirectionFollowsTheRuleOfItsKind)
{
    struct Case
    {
        int32_t kind;
        float x, y;
    };
    const Case cases[] = {
        {12, 0.5f, 0.0f}, {13, -0.5f, 0.0f}, {14, 0.0f, 0.0f}, {17, 0.0f, 0.3f},  {18, 0.5f, 0.3f},
        {19, -0.5f, 0.3f}, {20, 0.5f, 0.0f}, {22, 0.0f, -0.3f}, {23, 0.0f, -0.3f}, {3, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        // The signs of the input differ on purpose of the check: kind 12 must turn -0.5 into 0.5
        // and kind 13 must leave it at -0.5, so a rule that used the magnitude or a fixed sign
        // would fail.
        const XVector2f out = AIMove::ApplyMoveDirection(c.kind, {-0.5f, 0.3f});
        EXPECT_EQ(out.x, c.x) << c.kind;
        EXPECT_EQ(out.y, c.y) << c.kind;
    }
}

// A zeroed axis is a plain 0 whatever it held: no negative zero from a negative component, no
// NaN or infinity from a direction that is not finite.
TEST(AIMoveKind, AZeroedAxisIsZeroForEveryComponent)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        int32_t kind;
        XVector2f in;
    };
    const Case cases[] = {
        {0, {-0.5f, -0.3f}}, {14, {nan, inf}}, {12, {0.5f, nan}}, {16, {-inf, 0.2f}}, {24, {nan, nan}},
    };
    for (const Case& c : cases)
    {
        const XVector2f out = AIMove::ApplyMoveDirection(c.kind, c.in);
        // A push of 1 on both axes shows which axes this kind zeroes; only those are checked for
        // their bits.
        const XVector2f rule = AIMove::ApplyMoveDirection(c.kind, {1.0f, 1.0f});
        if (rule.x == 0.0f)
        {
            // Compared by bits because -0.0f == 0.0f holds as floats. Multiplying by 0 would not
            // pass: -0.5 would give negative zero, and NaN or infinity would give NaN.
            EXPECT_EQ(std::bit_cast<uint32_t>(out.x), 0u) << c.kind;
        }
        if (rule.y == 0.0f)
        {
            EXPECT_EQ(std::bit_cast<uint32_t>(out.y), 0u) << c.kind;
        }
    }
    EXPECT_EQ(AIMove::ApplyMoveDirection(12, {0.5f, nan}).x, -0.5f) << "the axis kept still follows the rule";
}

// The landing descends and ends on foot yet is no flight, so it arrives within 30; a node id
// off the list reads as the start place.
TEST(AIMoveKind, TheLandingAndTheStartPlaceAnswerAsTheirOwn)
{
    EXPECT_TRUE(AIMove::IsDescendingMove(kAIMove_FlyLanding));
    EXPECT_TRUE(AIMove::EndsOnFoot(kAIMove_FlyLanding));
    EXPECT_FALSE(AIMove::IsJetPackFlyMove(kAIMove_FlyLanding));
    EXPECT_EQ(AIMove::GetArrivalRadius(kAIMove_FlyLanding, 0.0f), 30.0f);
    // With two entries the valid ids are 0 and 1, so -1 and 2 test both edges of the bounds check.
    const int32_t kinds[] = {kAIMove_FlyUp, kAIMove_WalkLeft};
    EXPECT_EQ(AIMove::GetNodeKind(-1, kinds, 2), kAIMove_None);
    EXPECT_EQ(AIMove::GetNodeKind(2, kinds, 2), kAIMove_None);
    EXPECT_EQ(AIMove::GetNodeKind(0, kinds, 2), kAIMove_FlyUp);
    EXPECT_EQ(AIMove::GetMoveFacing(AIMove::GetNodeKind(-1, kinds, 2)), 2);
    EXPECT_TRUE(AIMove::EndsOnFoot(AIMove::GetNodeKind(-1, kinds, 2)));
    // Comparisons with NaN are false, so the floor has to win when the requested radius is NaN; a
    // maximum taken the other way round would pass the NaN on.
    EXPECT_EQ(AIMove::GetArrivalRadius(kAIMove_FlyStart, std::numeric_limits<float>::quiet_NaN()), 120.0f);
}
} // namespace

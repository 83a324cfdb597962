#include "Skurls/AI/AIMoveKind.h"

#include "Skurls/AI/AICommand.h"

namespace
{
// Per kind: facing, what happens to x and to y (0 zero, 1 keep, -1 negate), ends on foot.
struct KindRow
{
    int8_t facing;
    int8_t x;
    int8_t y;
    bool onFoot;
};
// The command of each kind (a flip's glide-up in the second table, by the same index).
constexpr uint32_t kCommands[kAIMoveCount] = {
    kAICommand_Move_WalkLeft,          kAICommand_Move_WalkRight,         kAICommand_Move_JumpLeft,
    kAICommand_Move_JumpRight,         kAICommand_Move_JumpLeft_MinTouch, kAICommand_Move_JumpLeft_MaxTouch,
    kAICommand_Move_JumpRight_MinTouch, kAICommand_Move_JumpRight_MaxTouch, kAICommand_Move_FlipLeft,
    kAICommand_Move_FlipRight,         kAICommand_Move_EnterVehicle,      kAICommand_Move_ExitVehicle,
    kAICommand_Move_CruiseLeft,        kAICommand_Move_CruiseRight,       kAICommand_Move_GlideFwdLeft,
    kAICommand_Move_GlideFwdRight,     kAICommand_Move_Fly,               kAICommand_Move_Fly,
    kAICommand_Move_Fly,               kAICommand_Move_Fly,               kAICommand_Move_Fly,
    kAICommand_Move_Fly,               kAICommand_Move_Fly,               kAICommand_Move_Fly,
    0,
};
constexpr float kFlightArrivalRadius = 120.0f;
constexpr float kArrivalRadius = 30.0f;
constexpr KindRow kKinds[kAIMoveCount] = {
    {0, 0, 0, true},  {1, 0, 0, true},   {0, 0, 0, true},  {1, 0, 0, true},   {0, 0, 0, true},
    {0, 0, 0, true},  {1, 0, 0, true},   {1, 0, 0, true},  {0, 0, 0, true},   {1, 0, 0, true},
    {2, 0, 0, true},  {2, 0, 0, true},   {0, -1, 0, false}, {1, 1, 0, false}, {0, 0, 0, true},
    {1, 0, 0, true},  {2, 0, 1, false},  {2, 0, 1, false}, {0, -1, 1, false}, {1, 1, 1, false},
    {0, -1, 0, false}, {1, 1, 0, false}, {2, 0, -1, false}, {2, 0, -1, true}, {2, 0, 0, true},
};

const KindRow& Row(int32_t kind)
{
    return kKinds[kind >= 0 && kind < kAIMoveCount ? kind : kAIMove_None];
}
} // namespace

namespace AIMove
{
int32_t GetMoveFacing(int32_t kind)
{
    return Row(kind).facing;
}

XVector2f ApplyMoveDirection(int32_t kind, const XVector2f& vector)
{
    const KindRow& row = Row(kind);
    // Chosen, not multiplied: a zeroed axis is 0 even for a negative or non-finite component.
    const auto axis = [](int8_t rule, float value) { return rule == 0 ? 0.0f : rule > 0 ? value : -value; };
    return {axis(row.x, vector.x), axis(row.y, vector.y)};
}

bool EndsOnFoot(int32_t kind)
{
    return Row(kind).onFoot;
}

bool IsAirborneMove(int32_t kind)
{
    return (kind >= 2 && kind <= 9) || kind == 14 || kind == 15;
}

bool IsJetPackFlyMove(int32_t kind)
{
    return kind >= 16 && kind <= 22;
}

bool IsDescendingMove(int32_t kind)
{
    return kind == 22 || kind == 23;
}

uint32_t GetMoveCommand(int32_t kind, bool glides)
{
    if (glides && kind == kAIMove_FlipLeft)
        return kAICommand_Move_GlideUpLeft;
    if (glides && kind == kAIMove_FlipRight)
        return kAICommand_Move_GlideUpRight;
    return kCommands[kind >= 0 && kind < kAIMoveCount ? kind : kAIMove_None];
}

float GetArrivalRadius(int32_t kind, float radius)
{
    const float least = IsJetPackFlyMove(kind) ? kFlightArrivalRadius : kArrivalRadius;
    // A NaN radius from a node takes the least.
    return radius > least ? radius : least;
}
} // namespace AIMove

#include "Skurls/AI/AIMoveKind.h"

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
    return {vector.x * float(row.x), vector.y * float(row.y)};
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
} // namespace AIMove

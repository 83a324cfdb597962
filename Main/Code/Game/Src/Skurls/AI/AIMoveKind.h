// AIMoveKind: the 25 kinds of move that the computer player's movement search links places by,
// as pure functions of the kind: the facing a move ends in, the stick direction it pushes, and
// whether it ends on foot, in the air or in jet-pack flight. The planners and the vehicles that
// the computer player places at the end of a simulated move ask these; a kind outside 0..24
// answers as 24, the start place.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

enum AIMoveKind : int32_t
{
    kAIMove_WalkLeft = 0,
    kAIMove_WalkRight = 1,
    kAIMove_DriveLeft = 12,
    kAIMove_DriveRight = 13,
    kAIMove_FlyStart = 16,
    kAIMove_FlyDown = 22,
    kAIMove_FlyLanding = 23,
    kAIMove_None = 24,
    kAIMoveCount = 25,
};

namespace AIMove
{
// 0 left, 1 right, 2 none.
int32_t GetMoveFacing(int32_t kind);
// The stick direction of the kind for the vector (x negated, kept or zeroed per kind).
XVector2f ApplyMoveDirection(int32_t kind, const XVector2f& vector);
bool EndsOnFoot(int32_t kind);
// Kinds 2..9, 14 and 15.
bool IsAirborneMove(int32_t kind);
// Kinds 16..22.
bool IsJetPackFlyMove(int32_t kind);
// Kinds 22 and 23.
bool IsDescendingMove(int32_t kind);
} // namespace AIMove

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
    kAIMove_JumpLeft = 2,
    kAIMove_JumpRight = 3,
    kAIMove_ShortJumpLeft = 4,
    kAIMove_LongJumpLeft = 5,
    kAIMove_ShortJumpRight = 6,
    kAIMove_LongJumpRight = 7,
    kAIMove_FlipLeft = 8,
    kAIMove_FlipRight = 9,
    kAIMove_EnterVehicle = 10,
    kAIMove_ExitVehicle = 11,
    kAIMove_DriveLeft = 12,
    kAIMove_DriveRight = 13,
    kAIMove_GlideLeft = 14,
    kAIMove_GlideRight = 15,
    kAIMove_FlyStart = 16,
    kAIMove_FlyUp = 17,
    kAIMove_FlyUpLeft = 18,
    kAIMove_FlyUpRight = 19,
    kAIMove_FlyLeft = 20,
    kAIMove_FlyRight = 21,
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
// The move command that plays the kind; a flip whose node has a glide time glides up instead.
// 0 for the start place (24), which no command plays.
uint32_t GetMoveCommand(int32_t kind, bool glides);
// How near a move's end counts as arrived: at least 120 for the jet-pack flights, at least 30
// for every other kind.
float GetArrivalRadius(int32_t kind, float radius);
// The kind of a node id: -1 and any id outside the node list read as the start place.
inline int32_t GetNodeKind(int32_t nodeId, const int32_t* kinds, uint32_t nodeCount)
{
    return nodeId >= 0 && uint32_t(nodeId) < nodeCount ? kinds[nodeId] : int32_t(kAIMove_None);
}
} // namespace AIMove

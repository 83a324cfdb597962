// The move kinds' facing, stick and end predicates, by kind, and a kind outside the table read
// as the start place.
#include <gtest/gtest.h>

#include "Skurls/AI/AIMoveKind.h"

namespace
{
struct KindRow
{
    int32_t kind;
    int32_t facing;
    float x;
    float y;
    bool onFoot;
    bool airborne;
    bool jetPack;
    bool descending;
};

TEST(AIMoveKind, EachKindFacesPushesAndEndsAsItsRowSays)
{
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
} // namespace

/*
 * Smooths the work grid and picks out its peaks. Blur builds one row of normalised weights and
 * runs it along the columns into temp, then along the rows back into grid. MarkDarksidePeaks scans
 * column by column and hands each strong cell with enough room to NormaliseBlock, which rewrites a
 * 3 x 3 block in place.
 */
#include "Skurls/AI/AIInfluenceGrid.h"

#include "XMath/XMathFunctions.h"

namespace AIInfluenceGrid
{
namespace
{
// Sizes the weight array at 17 entries; Blur lowers a larger radius to this before filling it.
constexpr uint32_t kMaxRadius = 8;
// The grid is in every snapshot and checksum: the weights come from the engine's power, the
// same bits on every machine.
constexpr float kE = 2.71828182845904523f;

int32_t Clamp(int32_t v, int32_t hi)
{
    return v < 0 ? 0 : (v > hi ? hi : v);
}
} // namespace

void Blur(Grid& grid, Grid& temp, uint32_t radius)
{
    if (radius == 0)
        return;
    if (radius > kMaxRadius)
        radius = kMaxRadius;
    float weights[2 * kMaxRadius + 1];
    const uint32_t taps = 2 * radius + 1;
    // For radius 2 sigma is 0.5, and the five normalised weights come to about 0.0003, 0.106,
    // 0.787, 0.106 and 0.0003.
    const float sigma = float(radius) / 4.0f;
    float total = 0.0f;
    for (uint32_t i = 0; i < taps; ++i)
    {
        const float t = (float(i) - float(radius)) / sigma;
        weights[i] = XMath::Pow(kE, -(t * t) / 2.0f);
        total += weights[i];
    }
    for (uint32_t i = 0; i < taps; ++i)
        weights[i] /= total;

    const int32_t r = int32_t(radius);
    for (int32_t row = 0; row < int32_t(kRows); ++row)
        for (int32_t column = 0; column < int32_t(kColumns); ++column)
        {
            // The running sum loses its fraction at each term: with radius 2, a field of 100 sums
            // through 0, 10, 88 and 98 to 98. Summing in float and truncating once would give
            // other bits.
            uint16_t sum = 0;
            for (int32_t i = 0; i < int32_t(taps); ++i)
                sum = uint16_t(float(sum) + weights[i] * float(grid[Index(uint32_t(Clamp(column + i - r, kColumns - 1)),
                                                                            uint32_t(row))]));
            temp[Index(uint32_t(column), uint32_t(row))] = sum;
        }
    for (int32_t row = 0; row < int32_t(kRows); ++row)
        for (int32_t column = 0; column < int32_t(kColumns); ++column)
        {
            uint16_t sum = 0;
            for (int32_t i = 0; i < int32_t(taps); ++i)
                sum = uint16_t(float(sum) + weights[i] * float(temp[Index(uint32_t(column),
                                                                          uint32_t(Clamp(row + i - r, kRows - 1)))]));
            grid[Index(uint32_t(column), uint32_t(row))] = sum;
        }
}

namespace
{
// Needs x + 2 and y + 2 to lie inside the grid; the caller's test ensures it.
void NormaliseBlock(Grid& grid, uint32_t x, uint32_t y)
{
    uint32_t best = Index(x, y);
    uint8_t bestValue = uint8_t(grid[best]);
    for (uint32_t c = x; c < x + 3; ++c)
        for (uint32_t r = y; r < y + 3; ++r)
        {
            const uint32_t at = Index(c, r);
            // With equal values the last one visited wins, going up each column and then to the
            // right.
            if (uint8_t(grid[at]) >= bestValue)
            {
                best = at;
                bestValue = uint8_t(grid[at]);
            }
        }
    for (uint32_t c = x; c < x + 3; ++c)
        for (uint32_t r = y; r < y + 3; ++r)
        {
            const uint32_t at = Index(c, r);
            if (at == best)
                grid[at] = 100;
            else if (grid[at] > 0)
                --grid[at]; // a u16 0 must not wrap into a false hiding point
        }
}
} // namespace

void MarkDarksidePeaks(Grid& grid)
{
    uint32_t x = 0;
    while (x < kColumns)
    {
        bool found = false;
        for (uint32_t y = 0; y < kRows; ++y)
        {
            // With bit 0 masked, 85 reads as 84 and is passed over, while 86 is the lowest value
            // taken.
            if ((grid[Index(x, y)] & ~1u) <= 85)
                continue;
            found = true;
            if (x <= 45 && y <= 21)
                NormaliseBlock(grid, x, y);
            // Together with the loop's own step this moves on four rows: a hit at row 5 resumes at
            // row 9.
            y += 3;
        }
        x += found ? 4 : 1;
    }
}
} // namespace AIInfluenceGrid

// The influence map's 49 x 25 work grid of u16 values (row-major, row 0 at the bottom) and the
// whole-grid steps run on it in one frame: the Gaussian blur and the darkside peaks.
#pragma once

#include <cstdint>

namespace AIInfluenceGrid
{
constexpr uint32_t kColumns = 49;
constexpr uint32_t kRows = 25;
constexpr uint32_t kCells = kColumns * kRows;

using Grid = uint16_t[kCells];

inline uint32_t Index(uint32_t column, uint32_t row)
{
    return row * kColumns + column;
}

// A separable Gaussian of 2 radius + 1 weights (sigma radius / 4), normalised: a horizontal
// pass into temp, a vertical one back into grid. Indexes past an edge read the edge; the sum
// is truncated to u16 after each weighted term. A radius of 0 leaves the grid as it is.
void Blur(Grid& grid, Grid& temp, uint32_t radius);

// Marks the darkest spots: a cell above 85 (bit 0 ignored) with room for a 3 x 3 block to its
// upper right makes that block's largest value 100 and lowers the other eight by 1 (never
// below 0); the three rows above it and the next three columns are then passed over.
void MarkDarksidePeaks(Grid& grid);
} // namespace AIInfluenceGrid

/*
 * Lays out a layer's tiles in row-major order and finds them by column and row.
 */
#include "WorldSystem/Bake/LandTileGrid.h"

void LandTileGrid::Size(uint32_t width, uint32_t height, uint32_t tileSize)
{
    Clear();
    m_tileSize = tileSize;
    // Rounds up, adding in 64 bits so that a width near the 32-bit limit cannot wrap: 1000 at tile
    // size 512 gives 2 columns, and m_width becomes 1024.
    m_columns = tileSize != 0 ? uint32_t((uint64_t(width) + tileSize - 1) / tileSize) : 0;
    m_rows = tileSize != 0 ? uint32_t((uint64_t(height) + tileSize - 1) / tileSize) : 0;
    m_width = m_columns * tileSize;
    m_height = m_rows * tileSize;
    m_tiles.resize(size_t(m_columns) * m_rows);
    for (size_t j = 0; j < m_tiles.size(); ++j)
        m_tiles[j].index = uint32_t(j);
    m_valid = 1;
}

void LandTileGrid::Clear()
{
    m_tiles.clear();
    m_tiles.shrink_to_fit();
    m_width = m_height = m_columns = m_rows = 0;
    m_valid = 0;
}

const LandTile* LandTileGrid::GetTileAt(uint32_t column, uint32_t row) const
{
    if (column >= m_columns || row >= m_rows)
        return nullptr;
    return &m_tiles[size_t(row) * m_columns + column];
}

/*
 * Stores one block of the map and does no work of its own when updated: the owner fills its
 * channels, requests, children and pairs through the accessors, and the code here clears them,
 * numbers the cells and guards the pair list.
 */
#include "Skurls/AI/AIInfluenceMapCell.h"

#include <cstring>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AIInfluenceMapCell = {
    0x7C0E5A31, 0x2B64, 0x4F0D, {0xA1, 0x5E, 0x63, 0x9B, 0x0C, 0x47, 0xD2, 0x18}};

HUX_GAME_CLASS_RECORD(AIInfluenceMapCell, XEntityClass, BaseEntity)

static_assert(sizeof(AIInfluenceMapCell::Block) == 6584, "the snapshot's cell block");

IXUnknown* AIInfluenceMapCell::Create()
{
    return static_cast<IXSerializable*>(new AIInfluenceMapCell);
}

AIInfluenceMapCell::AIInfluenceMapCell(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass())
{
}

HUX_SNAPSHOT_BLOCK_DEFINE(AIInfluenceMapCell, BaseEntity, &m_block)

void AIInfluenceMapCell::Initialise()
{
    BaseEntity::Initialise();
    std::memset(&m_block, 0, sizeof m_block);
    std::memset(m_gridIndex, 0, sizeof m_gridIndex);
    std::memset(m_children, 0, sizeof m_children);
}

float AIInfluenceMapCell::Update(float)
{
    return 1.0f;
}

void AIInfluenceMapCell::OnDetached()
{
    BaseEntity::OnDetached();
    std::memset(m_children, 0, sizeof m_children);
}

void AIInfluenceMapCell::SetGridIndexes(uint32_t blockColumn, uint32_t blockRow)
{
    // Block column 2, row 1 gives entry 25 (row 3, column 4) the index (1 x 5 + 3) x 49 + 2 x 7 +
    // 4 = 410.
    for (uint32_t row = 0; row < kRows; ++row)
        for (uint32_t column = 0; column < kColumns; ++column)
            m_gridIndex[row * kColumns + column] =
                uint16_t((blockRow * kRows + row) * 49u + blockColumn * kColumns + column);
}

bool AIInfluenceMapCell::AddPair(const DarksidePair& pair)
{
    // Testing with >= also refuses a restored count already past 512, which would otherwise write
    // beyond the array.
    if (m_block.pairCount >= kMaxPairs)
        return false;
    m_block.pairs[m_block.pairCount++] = pair;
    return true;
}

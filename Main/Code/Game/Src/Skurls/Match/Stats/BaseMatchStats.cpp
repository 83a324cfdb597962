/*
 * Starts a match's counters at zero with the winner at -1, ties the class to its id so that it can
 * be made from it, and hands the whole block to the snapshot code.
 */
#include "Skurls/Match/Stats/BaseMatchStats.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseMatchStats = {
    0x7D0CBF2D, 0x7F74, 0x406A, {0xB5, 0xC1, 0x8C, 0xFD, 0x87, 0x82, 0x8B, 0x78}};

HUX_GAME_CLASS_RECORD(BaseMatchStats, XEntityClass, BaseEntity)

IXUnknown* BaseMatchStats::Create()
{
    return static_cast<IXSerializable*>(new BaseMatchStats);
}

BaseMatchStats::BaseMatchStats(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass()), m_block{{0, 0, 0, 0}, -1, 0.0f, 0, 0, 0, 0}
{
}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseMatchStats, BaseEntity, &m_block)

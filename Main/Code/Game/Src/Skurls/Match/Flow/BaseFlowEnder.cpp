/*
 * Keeps the result code of one phase of play, which its owner, its logic or a derived ender sets
 * and the others poll.
 */
#include "Skurls/Match/Flow/BaseFlowEnder.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseFlowEnder = {
    0xF0D79DAE, 0x6D7A, 0x4637, {0xB0, 0x3B, 0x46, 0xDD, 0x74, 0xF8, 0x99, 0xDF}};

HUX_GAME_CLASS_RECORD(BaseFlowEnder, XEntityClass, BaseEntity)

IXUnknown* BaseFlowEnder::Create()
{
    return static_cast<IXSerializable*>(new BaseFlowEnder);
}

BaseFlowEnder::BaseFlowEnder(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseFlowEnder, BaseEntity, &m_result)

void BaseFlowEnder::SetResult(int32_t result)
{
    // Other results can still be replaced or cleared.
    if (m_result != kFlowResult_Ended)
        m_result = result;
}

bool BaseFlowEnder::HasResult(int32_t result) const
{
    // A draw thus answers true to both 1 and 3, while a restart answers to 2 alone. Callers that
    // mean ended for good must ask for 4.
    if (result == kFlowResult_Over)
        return m_result == kFlowResult_Draw || m_result == kFlowResult_Over || m_result == kFlowResult_Ended;
    return m_result == result;
}

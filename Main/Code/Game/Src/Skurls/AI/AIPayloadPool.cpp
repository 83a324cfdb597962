/*
 * Empties a pool's list, deleting none of the payloads it points to.
 */
#include "Skurls/AI/AIPayloadPool.h"

void AIPayloadPool::Clear()
{
    m_mayRecycle = 0;
    // Unlike clear(), the swap also frees the storage.
    std::vector<BasePayload*>().swap(m_payloads);
}

#include "XS/actions/cullsort/XLightRecordList.h"

#include <cstdlib>

XLightRecordList::~XLightRecordList()
{
    std::free(m_pRecords);
}

bool XLightRecordList::Append(XPsLight* light, const XMatrix4f& world)
{
    if (m_count == m_capacity)
    {
        // Grow by half (at least 8), so a frame that meets more lights reallocates rarely.
        const uint32_t grown = m_capacity + m_capacity / 2 > 8 ? m_capacity + m_capacity / 2 : 8;
        auto* records = static_cast<XLightRecord*>(std::realloc(m_pRecords, sizeof(XLightRecord) * grown));
        if (records == nullptr)
            return false;
        m_pRecords = records;
        m_capacity = grown;
    }
    m_pRecords[m_count++] = {light, {0, 0}, 0, world};
    return true;
}

#include "XRender/draw/XDrawActionState.h"

#include <strings.h>

#include "XBase/XString.h"
#include "XS/actions/cullsort/XLightRecordList.h"
#include "XS/actions/states/XStateManager.h"
#include "XS/actions/states/XStateManagerSingleton.h"
#include "XS/attributes/XAttribute.h"
#include "XS/lights/XPsLight.h"

const XMatrix4f kXDrawBiasMatrix = {
    {{0.5f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f, 1.0f}}};

namespace
{
bool InScope(const XLightRecord& record)
{
    return record.light != nullptr && record.light->m_inScope;
}

template <class Match> XLightRecord* FirstInScope(XLightRecordList* records, Match match)
{
    if (records == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < records->GetCount(); ++i)
    {
        XLightRecord& record = (*records)[i];
        if (InScope(record) && match(*record.light))
            return &record;
    }
    return nullptr;
}
} // namespace

XLightRecord* XDrawLightRecordInScope(XLightRecordList* records, uint32_t n)
{
    uint32_t seen = 0;
    return FirstInScope(records, [&](const XPsLight&) { return seen++ == n; });
}

XLightRecord* XDrawLightRecordByName(XLightRecordList* records, const XString& name)
{
    return FirstInScope(records, [&](const XPsLight& light) { return strcasecmp(light.m_name, name) == 0; });
}

XLightRecord* XDrawLightRecordByHash(XLightRecordList* records, uint32_t hash)
{
    return FirstInScope(records, [&](const XPsLight& light) { return light.m_lightNameHash == hash; });
}

void XDrawForgetLightViews(XLightRecordList* records)
{
    if (records == nullptr)
        return;
    for (uint32_t i = 0; i < records->GetCount(); ++i)
    {
        XLightRecord& record = (*records)[i];
        record.viewCache[0] = record.viewCache[1] = 0;
        record.viewCacheValid = 0;
    }
}

void XDrawRebuildRequested(XStateManager* manager, const std::vector<XAttribute*>& attributes)
{
    if (manager == nullptr)
        return;
    const XStateManagerSingleton* registry = XStateManagerSingleton::GetInstance();
    std::vector<XAttribute*>& requested = manager->m_requested;
    for (size_t slot = 0; slot < requested.size(); ++slot)
        requested[slot] =
            registry != nullptr ? registry->GetDefaultAttribute(static_cast<uint16_t>(slot)) : nullptr;
    for (XAttribute* attribute : attributes)
    {
        const uint16_t slot = attribute->GetStateSlot();
        if (slot != 0 && slot < requested.size())
            requested[slot] = attribute;
    }
}

void XDrawForgetApplied(XStateManager* manager, HuxClass* attributeClass)
{
    const uint16_t slot = XAttribute::GetStateSlotOf(attributeClass);
    if (manager != nullptr && slot != 0 && slot < manager->m_applied.size())
        manager->m_applied[slot] = nullptr;
}

/*
 * Works out what the switch and selector classes choose, from plain numbers or from a const
 * object, and keeps no state between calls. The display-list walk is the one function that calls
 * back into its caller.
 */
#include "XS/selectors/XSSelectorRules.h"

#include <bit>
#include <cmath>

#include "XS/selectors/XContainerSelector.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/selectors/XExternalReference.h"

int32_t XSChildSelectorPick(uint32_t selectedChild, uint32_t childCount)
{
    // Also covers an empty group, since every unsigned number is at least 0.
    if (selectedChild >= childCount)
        return kXSNoChild;
    return static_cast<int32_t>(selectedChild);
}

int32_t XSDetailPick(float detail, uint32_t childCount)
{
    if (childCount == 0)
        return kXSNoChild;
    // Clamp as a float first: a huge detail must not be converted to an integer that overflows.
    const float last = static_cast<float>(childCount - 1);
    const float chosen = std::floor(detail);
    // Written as a negated test so that NaN, for which the comparison is false, takes this branch
    // too.
    if (!(chosen > 0.0f))
        return 0;
    // With 3 children, 1.7 gives child 1, while 2.0 and 50.0 stop here and give child 2.
    if (chosen >= last)
        return static_cast<int32_t>(childCount - 1);
    return static_cast<int32_t>(chosen);
}

bool XSTraversalMaskAdmits(uint32_t mask, uint32_t actionTraversalMask)
{
    return (mask & actionTraversalMask) != 0;
}

uint32_t XSDetailSwitchVisitCount(uint32_t rangeCount, uint32_t childCount)
{
    return rangeCount < childCount ? rangeCount : childCount;
}

float XSDetailSwitchFirstBandStart()
{
    return std::bit_cast<float>(0xFE967699u);
}

XSDetailBand XSDetailSwitchBand(const float* range, uint32_t child)
{
    // The caller must keep child below XSDetailSwitchVisitCount, so that range[child] exists. With
    // Range {10, 20}, child 1 gets the band 10 to 20.
    const float low = child == 0 ? XSDetailSwitchFirstBandStart() : range[child - 1];
    return {low, range[child]};
}

HRESULT XSDisplayListWalk(const XDisplayList* list, XSVisitNodeFunc visit, void* context)
{
    HRESULT result = S_OK;
    // Held for the walk: a visit that rewrites the list leaves these entries alive.
    const HuxArrayRef<HuxArray> held(list->m_children);
    const uint32_t count = held.GetCount();
    void* const* nodes = held.GetElementsAs<void*>();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (nodes[i] == nullptr)
            continue;
        const HRESULT hr = visit(context, nodes[i]);
        // A later success does not clear an earlier failure.
        if (FAILED(hr))
            result = hr;
    }
    return result;
}

IXSerializable* XSContainerSelectorPick(const XContainerSelector* selector)
{
    const uint32_t choice = selector->m_currentChoice;
    if (choice >= selector->m_choices.GetCount())
        return nullptr;
    return selector->m_choices.GetElementsAs<IXSerializable*>()[choice];
}

IXSerializable* XSExternalReferenceTarget(const XExternalReference* reference)
{
    return reference->m_resolvedTarget.Get();
}

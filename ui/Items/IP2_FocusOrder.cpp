#include "ui/Items/IP2_FocusOrder.h"

#include <cmath>
#include <functional>

#include "ui/Items/cIP2_2DP.h"

bool IP2_FocusCandidateBefore(const cIP2_2DP* a, const cIP2_2DP* b, const cIP2_2DScene* activeScene)
{
    if (a == nullptr || b == nullptr)
        return a != nullptr && b == nullptr;
    const bool aActive = activeScene != nullptr && a->GetScene() == activeScene;
    const bool bActive = activeScene != nullptr && b->GetScene() == activeScene;
    if (aActive != bActive)
        return aActive;
    const float ay = a->GetFinalPos()[1];
    const float by = b->GetFinalPos()[1];
    const bool aNumber = !std::isnan(ay), bNumber = !std::isnan(by);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber && ay != by)
        return ay > by;
    if (a->GetScene() != b->GetScene())
        return std::less<const cIP2_2DScene*>()(a->GetScene(), b->GetScene());
    const uint32_t aIndex = a->GetFullID() & 0xFFFFu, bIndex = b->GetFullID() & 0xFFFFu;
    if (aIndex != bIndex)
        return aIndex < bIndex;
    return std::less<const cIP2_2DP*>()(a, b);
}

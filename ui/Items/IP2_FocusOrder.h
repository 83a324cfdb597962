// The order of a scene's focus candidates: the active scene's items first, then the higher
// item first. Items the keys do not tell apart follow their scene and then their index, so the
// order is a strict weak one (a sort may rely on it) and one set of candidates always sorts the
// same way. Null entries and items whose height is not a number go last.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DScene;

// What the order reads of one candidate, taken once so that a sort compares plain values.
struct IP2_FocusKey
{
    const cIP2_2DP* item = nullptr;
    const cIP2_2DScene* scene = nullptr;
    float y = 0.0f;
    uint32_t index = 0;
    bool active = false;
    // Not part of the order: the focus order, which picks the default among the sorted.
    int16_t focusOrder = -1;
};

// The key of an item (null: a null key), with activeScene the 2D system's active scene.
IP2_FocusKey IP2_MakeFocusKey(const cIP2_2DP* item, const cIP2_2DScene* activeScene);
// The same, written where it is kept (a sort's table is filled in place, once a rebuild).
inline void IP2_ReadFocusKey(const cIP2_2DP* item, const cIP2_2DScene* activeScene, IP2_FocusKey* key)
{
    if (item == nullptr)
    {
        *key = IP2_FocusKey();
        return;
    }
    key->item = item;
    key->scene = item->GetScene();
    key->y = item->GetFinalPos()[1];
    key->index = item->GetFullID() & 0xFFFFu;
    key->active = activeScene != nullptr && key->scene == activeScene;
    key->focusOrder = item->GetFocusOrder();
}

inline bool IP2_FocusKeyBefore(const IP2_FocusKey& a, const IP2_FocusKey& b)
{
    if (a.item == nullptr || b.item == nullptr)
        return a.item != nullptr && b.item == nullptr;
    if (a.active != b.active)
        return a.active;
    const bool aNumber = !std::isnan(a.y), bNumber = !std::isnan(b.y);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber && a.y != b.y)
        return a.y > b.y;
    if (a.scene != b.scene)
        return std::less<const cIP2_2DScene*>()(a.scene, b.scene);
    if (a.index != b.index)
        return a.index < b.index;
    return std::less<const cIP2_2DP*>()(a.item, b.item);
}

// Whether two keys read the same (the height bit for bit, so a height that is not a number
// matches itself): a sort of keys that all read the same as before gives the order it gave then.
inline bool IP2_SameFocusKey(const IP2_FocusKey& a, const IP2_FocusKey& b)
{
    return a.item == b.item && a.scene == b.scene && std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           a.index == b.index && a.active == b.active && a.focusOrder == b.focusOrder;
}

// Writes keys sorted into the order above to sorted (scratch: a buffer kept between calls). Each
// key is packed with its place into one number (up to 255 keys of up to 64 scenes), so the sort
// compares plain integers; keys that only the items' addresses tell apart, and larger sets, take
// the comparison itself. The result is the same.
void IP2_SortFocusKeys(const std::vector<IP2_FocusKey>& keys, std::vector<IP2_FocusKey>* sorted,
                       std::vector<uint64_t>* scratch);

// Whether a comes before b, with activeScene the 2D system's active scene (null: none).
bool IP2_FocusCandidateBefore(const cIP2_2DP* a, const cIP2_2DP* b, const cIP2_2DScene* activeScene);

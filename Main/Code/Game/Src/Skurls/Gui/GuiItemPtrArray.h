// Gui::ItemPtrArray: the root's small arrays of item pointers (its pending lists). The array
// holds no reference itself: the list that owns it adds and drops one per entry.
#pragma once

#include <cstdint>

namespace Gui
{
class BaseItemImpl;

class ItemPtrArray
{
public:
    ItemPtrArray() = default;
    ItemPtrArray(const ItemPtrArray&) = delete;
    ItemPtrArray& operator=(const ItemPtrArray&) = delete;
    ~ItemPtrArray() { Clear(); }

    // A full array grows to 2 x count + 2 entries.
    void Append(BaseItemImpl* item);
    // The first n entries dropped, the rest moved to the front.
    void EraseFront(int32_t n);
    // The newest entry of the item taken out (the later ones move down); false when absent.
    bool Remove(const BaseItemImpl* item);
    // The storage freed, both numbers zero.
    void Clear();

    int32_t Count() const { return m_count; }
    int32_t Capacity() const { return m_capacity; }
    BaseItemImpl* operator[](int32_t i) const { return m_pItems[i]; }

private:
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    BaseItemImpl** m_pItems = nullptr;
};
} // namespace Gui

/*
 * Keeps item pointers in insertion order in one block that Append enlarges and Clear frees, while
 * EraseFront and Remove only close the gap and leave the capacity for later appends.
 */
#include "Skurls/Gui/GuiItemPtrArray.h"

#include <cstring>

namespace Gui
{
void ItemPtrArray::Append(BaseItemImpl* item)
{
    if (m_count == m_capacity)
    {
        // From empty, successive growths give 2, 6, then 14 entries; the + 2 is what lifts a zero
        // count.
        const int32_t capacity = 2 * m_count + 2;
        BaseItemImpl** items = new BaseItemImpl*[size_t(capacity)];
        if (m_count > 0)
            std::memcpy(items, m_pItems, sizeof(BaseItemImpl*) * size_t(m_count));
        delete[] m_pItems;
        m_pItems = items;
        m_capacity = capacity;
    }
    m_pItems[m_count++] = item;
}

void ItemPtrArray::EraseFront(int32_t n)
{
    if (n <= 0)
        return;
    if (n >= m_count)
    {
        m_count = 0;
        return;
    }
    std::memmove(m_pItems, m_pItems + n, sizeof(BaseItemImpl*) * size_t(m_count - n));
    m_count -= n;
}

bool ItemPtrArray::Remove(const BaseItemImpl* item)
{
    for (int32_t i = m_count; i-- > 0;)
        if (m_pItems[i] == item)
        {
            // Removing index 1 of 4 moves 4 - 1 - 1 = 2 pointers down.
            std::memmove(m_pItems + i, m_pItems + i + 1, sizeof(BaseItemImpl*) * size_t(m_count - i - 1));
            --m_count;
            return true;
        }
    return false;
}

void ItemPtrArray::Clear()
{
    delete[] m_pItems;
    m_pItems = nullptr;
    m_count = 0;
    m_capacity = 0;
}
} // namespace Gui

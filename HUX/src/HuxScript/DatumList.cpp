#include "HuxScript/DatumList.h"

#include <cstdlib>
#include <cstring>

namespace HuxScript
{
bool DatumList::Reserve(uint32_t capacity)
{
    if (capacity <= GetCapacity())
        return true;
    const uint32_t count = GetCount();
    Datum** storage = static_cast<Datum**>(std::realloc(m_begin, sizeof(Datum*) * capacity));
    if (storage == nullptr)
        return false;
    m_begin = storage;
    m_end = storage + count;
    m_capacityEnd = storage + capacity;
    return true;
}

bool DatumList::Grow()
{
    return Reserve(2 * GetCount() + 1);
}

bool DatumList::PushBack(Datum* datum)
{
    if (m_end == m_capacityEnd && !Grow())
        return false;
    *m_end++ = datum;
    return true;
}

bool DatumList::Insert(uint32_t index, Datum* datum)
{
    if (m_end == m_capacityEnd && !Grow())
        return false;
    std::memmove(m_begin + index + 1, m_begin + index, sizeof(Datum*) * (GetCount() - index));
    m_begin[index] = datum;
    ++m_end;
    return true;
}

void DatumList::Erase(uint32_t index)
{
    std::memmove(m_begin + index, m_begin + index + 1, sizeof(Datum*) * (GetCount() - index - 1));
    --m_end;
}

void DatumList::EraseByMovingLast(uint32_t index)
{
    m_begin[index] = m_end[-1];
    --m_end;
}

void DatumList::Free()
{
    std::free(m_begin);
    m_begin = m_end = m_capacityEnd = nullptr;
}
} // namespace HuxScript

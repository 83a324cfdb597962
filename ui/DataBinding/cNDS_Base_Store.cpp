/*
 * Holds two index-checked lists in which -1 means nothing set; an index outside them reads 0 and
 * writes nothing.
 */
#include "ui/DataBinding/cNDS_Base_Store.h"

cNDS_Base_Store::cNDS_Base_Store()
{
    // The lists have no initialisers in the class, unlike the two row fields.
    for (int32_t i = 0; i < kListSize; ++i)
        m_Remembered[i] = m_Marks[i] = -1;
}

void cNDS_Base_Store::Clear()
{
    for (int32_t i = 0; i < kListSize; ++i)
        m_Remembered[i] = m_Marks[i] = -1;
    m_SelectedRow = -1;
    m_FirstVisibleRow = 0;
}

uint32_t cNDS_Base_Store::GetRememberedID(int32_t i) const
{
    // GetID is virtual, so a typed store's override supplies the id for the remembered row.
    return InList(i) ? GetID(GetRemembered(i)) : 0u;
}

int32_t cNDS_Base_Store::GetRemembered(int32_t i) const
{
    return InList(i) ? m_Remembered[i] : 0;
}

void cNDS_Base_Store::SetRemembered(int32_t i, int32_t row)
{
    if (InList(i))
        m_Remembered[i] = row;
}

void cNDS_Base_Store::ClearRemembered(int32_t i)
{
    if (InList(i))
        m_Remembered[i] = -1;
}

void cNDS_Base_Store::SetMark(int32_t i, int32_t value)
{
    if (InList(i))
        m_Marks[i] = value;
}

int32_t cNDS_Base_Store::GetMark(int32_t i) const
{
    return InList(i) ? m_Marks[i] : 0;
}

void cNDS_Base_Store::ClearMark(int32_t i)
{
    if (InList(i))
        m_Marks[i] = -1;
}

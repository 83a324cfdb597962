/*
 * Copies a posted event's arguments into storage sized once at construction, and hands them back
 * as cells that point into that storage. Filling walks the arguments in order, gives each value it
 * keeps the next free scalar or string slot, and notes that slot beside the cell. Clearing uses
 * those notes to release the strings, then zeroes the counts so the next event starts from the
 * first slot.
 */
#include "Skurls/Rewards/CriteriaEventRecord.h"

#include <algorithm>

#include "Skurls/Rewards/Criteria/CriteriaEvents.h"

CriteriaEventRecord::CriteriaEventRecord(uint32_t scalarCapacity, uint32_t stringCapacity)
    // Every record keeps room for the largest event, so events posted before the set sized
    // its records from its criteria keep their arguments.
    : m_ScalarCapacity(std::max(scalarCapacity, kCriteriaEventMaxArgs)), m_StringCapacity(stringCapacity),
      m_EventType(kCriteriaEvent_None)
{
    m_Capacity = m_ScalarCapacity + m_StringCapacity;
    m_Args.resize(m_Capacity);
    m_SlotIndex.assign(m_Capacity, 0);
    // Cells hold the addresses of elements in these two vectors, so neither may be resized while
    // an event is held.
    m_Scalars.resize(m_ScalarCapacity);
    m_Strings.resize(m_StringCapacity);
}

bool CriteriaEventRecord::HoldsEvent() const
{
    return m_EventType != kCriteriaEvent_None;
}

void CriteriaEventRecord::AddCell(const void* value, int32_t type, int32_t slotIndex)
{
    m_Args[m_ArgCount] = CriteriaArg(value, type);
    m_SlotIndex[m_ArgCount] = slotIndex;
    ++m_ArgCount;
}

void CriteriaEventRecord::Fill(int32_t eventType, const CriteriaArgList& arguments)
{
    if (HoldsEvent())
        Clear();
    m_EventType = eventType;
    // An argument with a null value or another type takes a cell but no slot, so later ones keep
    // their position. One that finds its kind of slot full gets no cell, and those after it move
    // down one.
    for (const CriteriaArg& argument : arguments)
    {
        if (m_ArgCount >= m_Capacity)
            break;
        const bool scalar = argument.m_Type == kCriteriaArg_Bool || argument.m_Type == kCriteriaArg_Int ||
                            argument.m_Type == kCriteriaArg_Float;
        if (scalar && argument.m_pValue != nullptr)
        {
            if (m_ScalarCount >= m_ScalarCapacity)
                continue;
            ScalarSlot& slot = m_Scalars[m_ScalarCount];
            if (argument.m_Type == kCriteriaArg_Bool)
                slot.b = *static_cast<const bool*>(argument.m_pValue);
            else if (argument.m_Type == kCriteriaArg_Int)
                slot.i = *static_cast<const int32_t*>(argument.m_pValue);
            else
                slot.f = *static_cast<const float*>(argument.m_pValue);
            AddCell(&slot, argument.m_Type, int32_t(m_ScalarCount));
            ++m_ScalarCount;
        }
        else if (argument.m_Type == kCriteriaArg_String && argument.m_pValue != nullptr)
        {
            if (m_StringCount >= m_StringCapacity)
                continue;
            XString& slot = m_Strings[m_StringCount];
            slot = *static_cast<const XString*>(argument.m_pValue);
            AddCell(&slot, kCriteriaArg_String, int32_t(m_ScalarCapacity + m_StringCount));
            ++m_StringCount;
        }
        else
            AddCell(nullptr, kCriteriaArg_None, 0);
    }
}

void CriteriaEventRecord::Clear()
{
    for (uint32_t i = 0; i < m_ArgCount; ++i)
    {
        // String slots are numbered after the scalar ones: with a scalar capacity of 8 the second
        // string is noted as 9, which leads back to m_Strings[1]. The type must be read before the
        // cell is reset.
        if (m_Args[i].m_Type == kCriteriaArg_String)
            m_Strings[uint32_t(m_SlotIndex[i]) - m_ScalarCapacity] = XString();
        m_Args[i] = CriteriaArg();
        m_SlotIndex[i] = 0;
    }
    m_ArgCount = 0;
    m_ScalarCount = 0;
    m_StringCount = 0;
    m_EventType = kCriteriaEvent_None;
}

// The list is a copy, but its cells still point into this record, so their values last only until
// the next Fill or Clear.
CriteriaArgList CriteriaEventRecord::GetArguments() const
{
    return CriteriaArgList(m_Args.begin(), m_Args.begin() + m_ArgCount);
}

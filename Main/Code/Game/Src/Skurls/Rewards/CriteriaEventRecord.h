// CriteriaEventRecord: a pooled copy of one posted criteria event. A criteria set keeps a pool
// of them so that posting does not allocate; a record copies each argument's value into its
// own slots and its cells point there, so the poster's record may go as soon as it has posted.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/Rewards/Criteria/CriteriaArg.h"
#include "XBase/XString.h"

class CriteriaEventRecord
{
public:
    // Room for this many non-string and string arguments, fixed for the record's life.
    CriteriaEventRecord(uint32_t scalarCapacity, uint32_t stringCapacity);
    CriteriaEventRecord(const CriteriaEventRecord&) = delete;
    CriteriaEventRecord& operator=(const CriteriaEventRecord&) = delete;

    // Copies the event in, clearing what the record held; arguments past the record's room are
    // dropped.
    void Fill(int32_t eventType, const CriteriaArgList& arguments);
    // Releases the string copies and marks the record free.
    void Clear();

    bool HoldsEvent() const;
    int32_t GetEventType() const { return m_EventType; }
    uint32_t GetArgCount() const { return m_ArgCount; }
    uint32_t GetScalarCapacity() const { return m_ScalarCapacity; }
    uint32_t GetStringCapacity() const { return m_StringCapacity; }
    // The event's arguments (the first GetArgCount cells).
    CriteriaArgList GetArguments() const;

private:
    union ScalarSlot
    {
        bool b;
        int32_t i;
        float f;
    };

    void AddCell(const void* value, int32_t type, int32_t slotIndex);

    CriteriaArgList m_Args;
    std::vector<int32_t> m_SlotIndex;
    std::vector<ScalarSlot> m_Scalars;
    std::vector<XString> m_Strings;
    uint32_t m_Capacity = 0;
    uint32_t m_ScalarCapacity = 0;
    uint32_t m_StringCapacity = 0;
    uint32_t m_ArgCount = 0;
    uint32_t m_ScalarCount = 0;
    uint32_t m_StringCount = 0;
    int32_t m_EventType;
};

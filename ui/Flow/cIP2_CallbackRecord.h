// cIP2_CallbackRecord: one entry of the callback database: the local id that authored data
// stores, the global id of its slot in the function table, and what the editor wrote about it.
// Owned by its registry; main thread.
#pragma once

#include <cstdint>

#include "ui/Base/cIPB_String.h"
#include "ui/Flow/cIP2_CallbackInterface.h"

class cIP2_CallbackRegistry;

class cIP2_CallbackRecord
{
public:
    explicit cIP2_CallbackRecord(cIP2_CallbackRegistry* owner) : m_pOwner(owner) {}

    // Null while the record has no kind; else the registry interface's function at the record's
    // global index.
    cIP2_CallbackFunc GetCallback() const;
    // A record filed in the registry moves to the new kind (ChangeKind); one not filed yet only
    // takes the number.
    void SetKind(uint32_t kind);

    uint32_t GetLocalID() const { return m_LocalID; }
    uint32_t GetLocalIndex() const { return m_LocalID & 0xFFFFu; }

    uint32_t m_LocalID = 0;
    uint32_t m_GlobalID = 0;
    uint32_t m_Platform = 0;
    uint32_t m_Type = 0;
    uint32_t m_Category = 0;
    cIPB_String m_Name;
    cIPB_String m_Description;
    bool m_bOwnFile = false;
    bool m_bLastResult = false;
    bool m_bIsGlobalActivator = false;

private:
    cIP2_CallbackRegistry* m_pOwner;
};

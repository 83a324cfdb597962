// cNDS_PtrStore: a value store of pointers (type 9), filled by a data-field callback for the
// rows of a list item. The store frees its array, never what the entries point at.
#pragma once

#include "ui/DataBinding/cNDS_ValueStore.h"

class cNDS_PtrStore : public cNDS_ValueStore<void*, 9>
{
public:
    void** GetPtrSlot(int32_t row) override { return const_cast<void**>(ValueAt(row)); }
    void** GetPtrArray() override { return m_pValues; }
};

// cNDS_INT_Store: a value store of signed 32-bit integers (type 4), filled by a data-field
// callback for the rows of a list item.
#pragma once

#include "ui/DataBinding/cNDS_ValueStore.h"

class cNDS_INT_Store : public cNDS_ValueStore<int32_t, 4>
{
public:
    int32_t GetInt(int32_t row) const override
    {
        const int32_t* value = ValueAt(row);
        return value != nullptr ? *value : 0;
    }
    int32_t* GetIntArray() override { return m_pValues; }
};

// cNDS_FLOAT_Store: a value store of 32-bit floats (type 8), filled by a data-field callback for
// the rows of a list item.
#pragma once

#include "ui/DataBinding/cNDS_ValueStore.h"

class cNDS_FLOAT_Store : public cNDS_ValueStore<float, 8>
{
public:
    float GetFloat(int32_t row) const override
    {
        const float* value = ValueAt(row);
        return value != nullptr ? *value : 0.0f;
    }
    float* GetFloatArray() override { return m_pValues; }
};

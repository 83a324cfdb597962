/*
 * Copies and resets the quad through the item base, adding only its own data-dirty flag.
 */
#include "ui/Widgets/cIP2_2DPoly.h"

cIP2_2DP* cIP2_2DPoly::Clone() const
{
    auto* copy = new cIP2_2DPoly();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_bDataDirty = m_bDataDirty;
    return copy;
}

void cIP2_2DPoly::Reset()
{
    cIP2_2DP::Reset();
    m_bDataDirty = false;
}

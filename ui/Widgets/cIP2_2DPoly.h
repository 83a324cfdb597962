// cIP2_2DPoly: the plain coloured quad (backgrounds, dividers, tinted panels): an item with no
// keys of its own that draws as the item base draws. Scenes own it.
#pragma once

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DPoly : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7003;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    bool IsDataDirty() const override { return m_bDataDirty; }
    void ClearDataDirty() override { m_bDataDirty = false; }
    void SetDataDirty() override { m_bDataDirty = true; }

private:
    bool m_bDataDirty = false;
};

// XDetailSwitch: a detail core that picks children by distance bands: child i is drawn in the
// band from Range[i - 1] to Range[i] (the first band starts far below zero), measured from
// Center by the cull and sort actions.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XMath/XCoord.h"
#include "XS/selectors/XDetail.h"

extern const CLSID CLSID_XDetailSwitch;

class XDetailSwitch : public XDetail
{
public:
    static XContainerClass* GetStaticClass();

    XCoord3f m_center = {};
    HuxArrayRef<HuxArray> m_range;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDetailSwitch() = default;
    ~XDetailSwitch() override = default;
};

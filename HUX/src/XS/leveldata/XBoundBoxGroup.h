// XBoundBoxGroup: a group that also carries the dimensions of a box around its children, as the
// level exporter measured them. Otherwise a plain group.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"
#include "XS/nodes/XGroup.h"

extern const CLSID CLSID_XBoundBoxGroup;

class XBoundBoxGroup : public XGroup
{
public:
    static XContainerClass* GetStaticClass();

    XVector3f m_dimensions = {};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBoundBoxGroup() = default;
    ~XBoundBoxGroup() override = default;
};

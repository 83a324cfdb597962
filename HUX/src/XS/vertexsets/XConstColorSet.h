// XConstColorSet: one colour for every vertex of a geometry set, white when made. Geometry sets
// reference it as their colour set like any other colour encoding.
#pragma once

#include "XMath/XColor.h"
#include "XS/vertexsets/XColorSet.h"

extern const CLSID CLSID_XConstColorSet;

class XConstColorSet : public XColorSet
{
public:
    static constexpr XColor4f kWhite = {1.0f, 1.0f, 1.0f, 1.0f};

    static XContainerClass* GetStaticClass();

    XColor4f m_color = kWhite;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XConstColorSet() = default;
    ~XConstColorSet() override = default;
};

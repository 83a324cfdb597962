// XNormal3sSet_1uScale: short normals with the number of fraction bits the code writing them
// used, in "FractionalBits" (the elements are the inherited "Normal"). Geometry sets share it
// by reference; no reader of this engine decodes these normals yet.
#pragma once

#include "XS/normalsets/XNormal3sSet.h"

extern const CLSID CLSID_XNormal3sSet_1uScale;

class XNormal3sSet_1uScale : public XNormal3sSet
{
public:
    static XContainerClass* GetStaticClass();

    uint8_t m_fractionalBits = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XNormal3sSet_1uScale() = default;
    ~XNormal3sSet_1uScale() override = default;
};

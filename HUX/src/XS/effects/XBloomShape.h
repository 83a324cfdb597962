// XBloomShape: a shape that stands for a bloom pass. Handled as a plain shape by every action
// of the engine.
#pragma once

#include "XS/nodes/XShape.h"

extern const CLSID CLSID_XBloomShape;

class XBloomShape : public XShape
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBloomShape() = default;
    ~XBloomShape() override = default;
};

// XFocusBlurShape: a shape that stands for a focus-blur pass. Handled as a plain shape by every
// action of the engine.
#pragma once

#include "XS/nodes/XShape.h"

extern const CLSID CLSID_XFocusBlurShape;

class XFocusBlurShape : public XShape
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XFocusBlurShape() = default;
    ~XFocusBlurShape() override = default;
};

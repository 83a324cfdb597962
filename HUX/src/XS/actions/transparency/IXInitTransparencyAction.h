// IXInitTransparencyAction: gives every shader of a graph the render states its render bin
// needs (blending and no depth writes, or an alpha test with an opaque blend). Implemented by
// XInitTransparencyAction.
#pragma once

#include "XS/actions/filters/IXGraphFilterAction.h"

extern const IID IID_IXInitTransparencyAction;

class IXInitTransparencyAction : public IXGraphFilterAction
{
};

// IXUpdateTransparencyAction: derives the render bin of every shader, geometry set and shape
// of a graph from image alpha, vertex colours and blend modes, and gives shapes that need
// another bin than their shared shader a copy that carries it. Implemented by
// XUpdateTransparencyAction.
#pragma once

#include <cstdint>

#include "XS/actions/filters/IXGraphFilterAction.h"

extern const IID IID_IXUpdateTransparencyAction;

class IXUpdateTransparencyAction : public IXGraphFilterAction
{
public:
    // A non-zero low byte makes everything the walk meets blended. Answers 0.
    virtual HRESULT SetForceBlended(uint32_t force) = 0;
    virtual uint32_t GetForceBlended() = 0;
};

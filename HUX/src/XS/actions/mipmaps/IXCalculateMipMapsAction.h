// IXCalculateMipMapsAction: (re)builds the mip levels of every image a graph reaches through
// shapes, shaders and texture maps. Implemented by XCalculateMipMapsAction.
#pragma once

#include <cstdint>

#include "XS/actions/filters/IXGraphFilterAction.h"

extern const IID IID_IXCalculateMipMapsAction;

class IXCalculateMipMapsAction : public IXGraphFilterAction
{
public:
    // Non-zero: images that already have their full chain are built again. Answers 0.
    virtual HRESULT SetRebuildMipMaps(uint32_t rebuild) = 0;
    virtual uint32_t GetRebuildMipMaps() = 0;
};

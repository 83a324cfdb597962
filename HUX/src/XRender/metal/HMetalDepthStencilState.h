// HMetalDepthStencilState: the wrapper of a Metal depth-stencil state. The
// Metal device makes one per distinct depth-stencil key and keeps it in its cache for the whole
// run; render encoders bind it.
#pragma once

#include <memory>

#include "XRender/metal/HMetalRes.h"

namespace host
{
class MTLDepthStencilState;
}

class HMetalDepthStencilStateImpl : public HMetalResImpl
{
public:
    std::shared_ptr<host::MTLDepthStencilState> state;
};

class HMetalDepthStencilState final
    : public HMetalResOf<HMetalDepthStencilStateImpl, kHMetalRes_DepthStencilState>
{
public:
    // Null when the Metal object could not be made.
    const std::shared_ptr<host::MTLDepthStencilState>& GetMTLDepthStencilState() const;
};

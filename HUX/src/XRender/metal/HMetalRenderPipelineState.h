// HMetalRenderPipelineState: the wrapper of a Metal render pipeline
// state. The Metal device makes one per distinct pipeline key and keeps it in its cache for the
// whole run; render encoders bind it.
#pragma once

#include <memory>

#include "XRender/metal/HMetalRes.h"

namespace host
{
class MTLRenderPipelineState;
}

class HMetalRenderPipelineStateImpl : public HMetalResImpl
{
public:
    std::shared_ptr<host::MTLRenderPipelineState> state;
};

class HMetalRenderPipelineState final
    : public HMetalResOf<HMetalRenderPipelineStateImpl, kHMetalRes_RenderPipelineState>
{
public:
    // Null when the Metal object could not be made.
    const std::shared_ptr<host::MTLRenderPipelineState>& GetMTLRenderPipelineState() const;
};

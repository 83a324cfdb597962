// HMetalSamplerState: the wrapper of a Metal sampler state. The Metal device
// makes one per distinct sampler key and keeps it in its cache for the whole run; textures name
// the one they are drawn with.
#pragma once

#include <memory>

#include "XRender/metal/HMetalRes.h"

namespace host
{
class MTLSamplerState;
}

class HMetalSamplerStateImpl : public HMetalResImpl
{
public:
    std::shared_ptr<host::MTLSamplerState> state;
};

class HMetalSamplerState final : public HMetalResOf<HMetalSamplerStateImpl, kHMetalRes_SamplerState>
{
public:
    // Null when the Metal object could not be made.
    const std::shared_ptr<host::MTLSamplerState>& GetMTLSamplerState() const;
};

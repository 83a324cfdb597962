/*
 * Answers the held Metal sampler by reference, falling back on a static empty pointer that
 * outlives the call.
 */
#include "XRender/metal/HMetalSamplerState.h"

#include "metal/MTLSamplerState.h"

namespace
{
const std::shared_ptr<host::MTLSamplerState> s_none;
}

const std::shared_ptr<host::MTLSamplerState>& HMetalSamplerState::GetMTLSamplerState() const
{
    return GetImpl() != nullptr ? GetImpl()->state : s_none;
}

/*
 * Hands out the held Metal pipeline state by reference, or a static empty pointer before
 * CreateImpl has run.
 */
#include "XRender/metal/HMetalRenderPipelineState.h"

#include "metal/MTLRenderPipelineState.h"

namespace
{
const std::shared_ptr<host::MTLRenderPipelineState> s_none;
}

const std::shared_ptr<host::MTLRenderPipelineState>&
HMetalRenderPipelineState::GetMTLRenderPipelineState() const
{
    return GetImpl() != nullptr ? GetImpl()->state : s_none;
}

/*
 * Hands out the wrapped Metal state by reference, or a lasting empty pointer without an
 * implementation.
 */
#include "XRender/metal/HMetalDepthStencilState.h"

#include "metal/MTLDepthStencilState.h"

namespace
{
const std::shared_ptr<host::MTLDepthStencilState> s_none;
}

const std::shared_ptr<host::MTLDepthStencilState>& HMetalDepthStencilState::GetMTLDepthStencilState() const
{
    return GetImpl() != nullptr ? GetImpl()->state : s_none;
}

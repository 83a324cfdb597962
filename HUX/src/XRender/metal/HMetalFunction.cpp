/*
 * Hands out the wrapped function by reference, falling back to a static empty pointer so that the
 * reference stays valid without an impl.
 */
#include "XRender/metal/HMetalFunction.h"

#include "metal/MTLLibrary.h"

namespace
{
const std::shared_ptr<host::MTLFunction> s_none;
}

const std::shared_ptr<host::MTLFunction>& HMetalFunction::GetMTLFunction() const
{
    return GetImpl() != nullptr ? GetImpl()->function : s_none;
}

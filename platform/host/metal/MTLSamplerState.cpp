/*
 * Pairs a copy of the sampler descriptor with the back end's sampler object, which the state owns.
 */
#include "metal/MTLSamplerState.h"

#include "metal/MetalBackend.h"

namespace host
{
MTLSamplerState::MTLSamplerState(std::shared_ptr<MetalObjectCounts> counts, const MTLSamplerDescriptor& descriptor,
                                 std::unique_ptr<MetalSamplerImpl> impl)
    : MetalObject(std::move(counts), MTLObjectKind::SamplerState), m_descriptor(descriptor), m_impl(std::move(impl))
{
}

// Defined here because the header only forward-declares MetalSamplerImpl, and unique_ptr needs the
// complete type to delete it.
MTLSamplerState::~MTLSamplerState() = default;
} // namespace host

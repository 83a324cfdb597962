// Sampler states of the host's Metal layer: how a fragment function reads a texture bound at the
// same slot (filters, address modes, level-of-detail clamps). Made by a device from a descriptor
// and immutable; bound with the encoder's setFragmentSamplerState.
#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>

#include "metal/MTLTypes.h"
#include "metal/MetalObject.h"

namespace host
{
enum MTLSamplerMinMagFilter : uint32_t
{
    MTLSamplerMinMagFilterNearest = 0,
    MTLSamplerMinMagFilterLinear = 1,
};

enum MTLSamplerMipFilter : uint32_t
{
    MTLSamplerMipFilterNotMipmapped = 0,
    MTLSamplerMipFilterNearest = 1,
    MTLSamplerMipFilterLinear = 2,
};

enum MTLSamplerAddressMode : uint32_t
{
    MTLSamplerAddressModeClampToEdge = 0,
    MTLSamplerAddressModeMirrorClampToEdge = 1,
    MTLSamplerAddressModeRepeat = 2,
    MTLSamplerAddressModeMirrorRepeat = 3,
    MTLSamplerAddressModeClampToZero = 4,
};

struct MTLSamplerDescriptor
{
    MTLSamplerMinMagFilter minFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMinMagFilter magFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMipFilter mipFilter = MTLSamplerMipFilterNotMipmapped;
    MTLSamplerAddressMode sAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode tAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode rAddressMode = MTLSamplerAddressModeClampToEdge;
    // Used only by functions that sample with a comparison; the library has none yet.
    MTLCompareFunction compareFunction = MTLCompareFunctionNever;
    uint64_t maxAnisotropy = 1;
    float lodMinClamp = 0.0f;
    float lodMaxClamp = FLT_MAX;
    bool normalizedCoordinates = true;
    bool supportArgumentBuffers = false;
};

class MetalSamplerImpl;

class MTLSamplerState : public MetalObject
{
public:
    MTLSamplerState(std::shared_ptr<MetalObjectCounts> counts, const MTLSamplerDescriptor& descriptor,
                    std::unique_ptr<MetalSamplerImpl> impl);
    ~MTLSamplerState();

    const MTLSamplerDescriptor& GetDescriptor() const { return m_descriptor; }
    MetalSamplerImpl* GetImpl() const { return m_impl.get(); }

private:
    MTLSamplerDescriptor m_descriptor;
    std::unique_ptr<MetalSamplerImpl> m_impl;
};
} // namespace host

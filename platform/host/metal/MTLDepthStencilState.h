// Depth-stencil states of the host's Metal layer: the depth test, depth writes and the stencil
// test of front and back faces. Made by a device from a descriptor and immutable; bound with the
// encoder's setDepthStencilState. An encoder without one tests no depth and writes none.
#pragma once

#include <cstdint>
#include <memory>

#include "metal/MTLTypes.h"
#include "metal/MetalObject.h"

namespace host
{
struct MTLStencilDescriptor
{
    MTLCompareFunction stencilCompareFunction = MTLCompareFunctionAlways;
    MTLStencilOperation stencilFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthStencilPassOperation = MTLStencilOperationKeep;
    uint32_t readMask = 0xFFFFFFFFu;
    uint32_t writeMask = 0xFFFFFFFFu;
};

struct MTLDepthStencilDescriptor
{
    MTLCompareFunction depthCompareFunction = MTLCompareFunctionAlways;
    bool depthWriteEnabled = false;
    MTLStencilDescriptor frontFaceStencil;
    MTLStencilDescriptor backFaceStencil;
};

class MTLDepthStencilState : public MetalObject
{
public:
    MTLDepthStencilState(std::shared_ptr<MetalObjectCounts> counts, const MTLDepthStencilDescriptor& descriptor)
        : MetalObject(std::move(counts), MTLObjectKind::DepthStencilState), m_descriptor(descriptor)
    {
    }

    const MTLDepthStencilDescriptor& GetDescriptor() const { return m_descriptor; }

private:
    MTLDepthStencilDescriptor m_descriptor;
};
} // namespace host

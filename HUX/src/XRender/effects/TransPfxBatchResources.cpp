// The batch's lasting GPU objects: the shared vertex buffer, the two pipelines and the
// depth-stencil state it draws with, and the 32-bit quad index buffer it keeps on the device.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "XBase/HuxTypes.h"
#include "XRender/effects/TransPfxBatch.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "metal/MTLTypes.h"
#include "metal/MTLVertexDescriptor.h"

namespace
{
// Engine vertex formats (the Metal values) and pixel formats of the effect pipelines.
constexpr uint32_t kFormatFloat2 = 29;
constexpr uint32_t kFormatFloat4 = 31;
constexpr uint32_t kPixelFormatRGBA8Unorm = 29;
constexpr uint32_t kPixelFormatDepth32Float = 103;

HMetalVertexAttributeKey Attribute(int32_t index, uint32_t offset, uint32_t format)
{
    HMetalVertexAttributeKey attribute;
    attribute.attributeIndex = index;
    attribute.offset = offset;
    attribute.bufferIndex = 0;
    attribute.format = format;
    return attribute;
}
} // namespace

// Both pipelines share everything set here except the destination blend factor, so a change to the
// layout or formats reaches the alpha and the additive one alike.
PipelineKey TransPfxBatch::MakePipelineKey(bool additive)
{
    PipelineKey key;
    HMetalDevice* device = HMetalDevice::GetInstance();
    key.vertexFunction = device->GetFunction(kVertexFunction);
    key.fragmentFunction = device->GetFunction(kFragmentFunction);

    key.attributeCount = 3;
    // The offsets come out as 0, 16 and 24 within a 40-byte stride. Attribute numbers and formats
    // have to agree with the vertex function's inputs, so a change to TransPfxVertex needs one
    // here and in the shader.
    key.attributes[0] = Attribute(0, offsetof(TransPfxVertex, position), kFormatFloat4);
    key.attributes[1] = Attribute(1, offsetof(TransPfxVertex, uv), kFormatFloat2);
    key.attributes[2] = Attribute(2, offsetof(TransPfxVertex, colour), kFormatFloat4);
    key.layoutCount = 1;
    key.layouts[0].bufferIndex = 0;
    key.layouts[0].stride = sizeof(TransPfxVertex);
    key.layouts[0].stepRate = 1;
    key.layouts[0].stepFunction = host::MTLVertexStepFunctionPerVertex;

    key.colourAttachmentCount = 1;
    HMetalColourAttachmentKey& colour = key.colourAttachments[0];
    colour.rgbBlendOperation = colour.alphaBlendOperation = host::MTLBlendOperationAdd;
    colour.sourceRGBFactor = colour.sourceAlphaFactor = host::MTLBlendFactorSourceAlpha;
    // With source colour 0.4, source alpha 0.25 and 0.8 already in the target, the alpha pipeline
    // gives 0.1 + 0.6 = 0.7 and the additive one 0.1 + 0.8 = 0.9; the unorm target clamps sums
    // above 1.
    colour.destinationRGBFactor = colour.destinationAlphaFactor =
        additive ? host::MTLBlendFactorOne : host::MTLBlendFactorOneMinusSourceAlpha;
    colour.blendingEnabled = 1;
    key.colourFormats[0] = kPixelFormatRGBA8Unorm;
    key.writeMasks[0] = 0x0F;
    key.depthFormat = kPixelFormatDepth32Float;
    key.stencilFormat = 0;
    return key;
}

DepthStencilKey TransPfxBatch::MakeDepthStencilKey()
{
    DepthStencilKey key;
    key.stencilCompareFunction = host::MTLCompareFunctionAlways;
    key.stencilFailureOperation = 0;
    key.depthFailureOperation = 0;
    key.depthStencilPassOperation = 2; // Replace
    key.readMask = 0;
    key.writeMask = 0;
    // Fragments pass whatever depth is stored and leave it as it was, so the sets layer purely in
    // draw order. The zero write mask likewise keeps the Replace above from changing stencil bits.
    key.depthCompareFunction = host::MTLCompareFunctionAlways;
    key.depthWriteEnabled = 0;
    return key;
}

int32_t TransPfxBatch::CreateResources()
{
    // Must come before the null test below: a vertex buffer freed with an earlier device would
    // otherwise pass for a present one.
    ForgetStaleResources();
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (!device->IsInitialised())
        return E_FAIL;
    // Noted before anything is made, so that what a partly failed call keeps is still tied to this
    // device generation.
    NoteResourcesMade();
    if (m_pVertexBuffer == nullptr)
        m_pVertexBuffer = device->CreateBuffer(nullptr, kVertexBufferBytes, 0);
    m_alphaKey = MakePipelineKey(false);
    m_additiveKey = MakePipelineKey(true);
    m_pAlphaPipeline = device->CreateRenderPipelineState(m_alphaKey);
    m_pAdditivePipeline = device->CreateRenderPipelineState(m_additiveKey);
    m_pDepthStencil = device->CreateDepthStencilState(MakeDepthStencilKey());
    // The contents are checked too, since the adders write vertices through that pointer.
    const bool made = m_pVertexBuffer != nullptr && m_pVertexBuffer->GetContents() != nullptr &&
                      m_pAlphaPipeline != nullptr && m_pAdditivePipeline != nullptr && m_pDepthStencil != nullptr;
    return made ? 0 : E_FAIL;
}

HMetalBuffer* TransPfxBatch::GetQuadIndexBuffer32()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (!device->IsInitialised())
        return nullptr;
    if (device->GetQuadIndexBuffer32() == nullptr)
    {
        // 300,000 indices, 1,200,000 bytes. The last quad reaches vertex 199,999, beyond what
        // 16-bit indices can name.
        std::vector<uint32_t> indices(size_t(kQuadCount32) * kIndicesPerParticle);
        for (uint32_t quad = 0; quad < kQuadCount32; ++quad)
        {
            const uint32_t v = kVerticesPerParticle * quad;
            // Quad 1 has v = 4 and gives 6, 5, 4 and 7, 6, 4: two triangles sharing the edge
            // between vertices 4 and 6.
            const uint32_t six[kIndicesPerParticle] = {v + 2, v + 1, v, v + 3, v + 2, v};
            std::copy(six, six + kIndicesPerParticle, indices.begin() + ptrdiff_t(quad) * kIndicesPerParticle);
        }
        device->SetQuadIndexBuffer32(device->CreateBufferWithBytes(
            nullptr, indices.data(), static_cast<uint32_t>(indices.size() * sizeof(uint32_t))));
    }
    return device->GetQuadIndexBuffer32();
}

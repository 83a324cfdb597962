/*
 * Turns engine render-state attributes into Metal state along two routes. Depth, stencil and blend
 * settings are written into the keys held by the encoder's shared state and flagged as changed, so
 * they take effect at the next ApplyStates. The stencil reference, viewport, depth bias, cull mode
 * and fill mode go out at once and hold for the draws that follow. The mapping functions translate
 * engine codes into Metal ones and touch no state. Blending needs the encoder's render pass to be
 * set first, since the pass's attachment count decides how many entries are written.
 */
#include "XRender/draw/XMetalEncoderStates.h"

#include <algorithm>

#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XPolygonOffset.h"
#include "XS/attributes/XSRenderStateEnums.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// Metal's factors of the engine's BlendFactor, Zero to SrcAlphaSaturate.
constexpr uint32_t kBlendFactors[] = {
    host::MTLBlendFactorZero,
    host::MTLBlendFactorOne,
    host::MTLBlendFactorDestinationColor,
    host::MTLBlendFactorOneMinusDestinationColor,
    host::MTLBlendFactorSourceColor,
    host::MTLBlendFactorOneMinusSourceColor,
    host::MTLBlendFactorSourceAlpha,
    host::MTLBlendFactorOneMinusSourceAlpha,
    host::MTLBlendFactorDestinationAlpha,
    host::MTLBlendFactorOneMinusDestinationAlpha,
    host::MTLBlendFactorSourceAlphaSaturated,
};

// Colour and alpha share one operation and one pair of factors, because the engine's blend
// attribute carries a single source and a single destination factor.
HMetalColourAttachmentKey Attachment(uint32_t operation, uint32_t source, uint32_t destination, bool blending)
{
    HMetalColourAttachmentKey key;
    key.rgbBlendOperation = key.alphaBlendOperation = operation;
    key.sourceRGBFactor = key.sourceAlphaFactor = source;
    key.destinationRGBFactor = key.destinationAlphaFactor = destination;
    key.blendingEnabled = blending ? 1 : 0;
    return key;
}
} // namespace

uint32_t XMetalBlendFactor(uint32_t engineFactor)
{
    // The engine code is the index, so the table's order must follow the BlendFactor enum. Its
    // eleven entries cover codes 0 to 10; from 11 up the result is Zero.
    return engineFactor < std::size(kBlendFactors) ? kBlendFactors[engineFactor] : host::MTLBlendFactorZero;
}

HMetalColourAttachmentKey XMetalBlendAttachment(uint32_t sourceFactor, uint32_t destFactor)
{
    const bool sourceMinusOne = sourceFactor == kBlendFactorMinusOne;
    const bool destMinusOne = destFactor == kBlendFactorMinusOne;
    // Metal's reverse subtract computes destination minus source, so MinusOne with a destination
    // factor of One gives destination - source. This case is tested first: if both factors are
    // MinusOne it wins, and the destination factor then maps to Zero.
    if (sourceMinusOne)
        return Attachment(host::MTLBlendOperationReverseSubtract, host::MTLBlendFactorOne,
                          XMetalBlendFactor(destFactor), true);
    // Subtract computes source minus destination, so a source factor of One gives source -
    // destination.
    if (destMinusOne)
        return Attachment(host::MTLBlendOperationSubtract, XMetalBlendFactor(sourceFactor),
                          host::MTLBlendFactorOne, true);
    // Source times One plus destination times Zero is just the source, which is what Metal writes
    // with blending off; the factors passed here then have no effect.
    if (sourceFactor == kBlendFactorOne && destFactor == kBlendFactorZero)
        return Attachment(host::MTLBlendOperationAdd, host::MTLBlendFactorOne, host::MTLBlendFactorOne,
                          false);
    return Attachment(host::MTLBlendOperationAdd, XMetalBlendFactor(sourceFactor),
                      XMetalBlendFactor(destFactor), true);
}

uint32_t XMetalCullMode(uint32_t engineMode, bool auxSwap)
{
    // The forced modes cull as the plain ones do.
    switch (engineMode)
    {
    case kCullModeFront:
    case kCullModeForceFront:
        return auxSwap ? host::MTLCullModeBack : host::MTLCullModeFront;
    case kCullModeBack:
    case kCullModeForceBack:
        return auxSwap ? host::MTLCullModeFront : host::MTLCullModeBack;
    // Other modes cull nothing, so both faces are drawn whether or not auxSwap is set.
    default:
        return host::MTLCullModeNone;
    }
}

uint32_t XMetalFillMode(uint32_t engineMode)
{
    return engineMode == kFillModeSolid ? host::MTLTriangleFillModeFill : host::MTLTriangleFillModeLines;
}

void XMetalApplyStencilTest(HMetalRenderEncoder* encoder, const XStencilTest& test)
{
    HMetalRenderEncoderImpl& state = encoder->GetState();
    DepthStencilKey& key = state.depthStencilKey;
    if (test.m_enable)
    {
        // The reference value is encoder state and no part of a Metal depth-stencil descriptor, so
        // it cannot wait in the key. With no Metal encoder yet, only the key is filled in.
        if (state.encoder)
            state.encoder->setStencilReferenceValue(test.m_refValue);
        key.stencilCompareFunction = test.m_compareFunction;
        key.stencilFailureOperation = test.m_failOp;
        key.depthFailureOperation = test.m_depthFailOp;
        key.depthStencilPassOperation = test.m_depthPassOp;
        // One mask serves both ways: it limits the bits compared and the bits a stencil operation
        // may change.
        key.readMask = key.writeMask = test.m_testMask;
    }
    else
    {
        // A disabled test has to let every fragment through and leave the stencil buffer alone.
        // Always does the first; the zero write mask does the second, so the Replace operation
        // below changes no bits.
        key.stencilCompareFunction = kCompareFunctionAlways;
        key.stencilFailureOperation = kStencilOpKeep;
        key.depthFailureOperation = kStencilOpKeep;
        key.depthStencilPassOperation = kStencilOpReplace;
        key.readMask = key.writeMask = 0;
    }
    state.depthStencilChanged = 1;
}

void XMetalApplyDepthTest(HMetalRenderEncoder* encoder, const XDepthTest& test)
{
    HMetalRenderEncoderImpl& state = encoder->GetState();
    state.depthStencilKey.depthCompareFunction =
        test.m_enable ? test.m_compareFunction : kCompareFunctionAlways;
    state.depthStencilChanged = 1;
    // A disabled test stops here: only the compare function changes, and the viewport is not sent
    // again.
    if (!test.m_enable)
        return;
    // The attribute's depth range becomes the viewport's, near and far, so the defaults (0 and
    // 1) keep the whole range. A pass that set no viewport draws into its whole target.
    const double* v = state.viewport;
    double width = v[2], height = v[3];
    // Metal takes the depth range only together with a viewport rectangle, so a real size is
    // needed here. With a stored size of 0 x 0 and a 1024 x 768 colour target, 1024 x 768 is sent.
    // The first colour attachment is asked before the depth texture, which covers depth-only
    // passes.
    if ((width <= 0.0 || height <= 0.0) && state.renderPass != nullptr)
    {
        const host::MTLRenderPassDescriptor& pass = state.renderPass->GetDescriptor();
        const std::shared_ptr<host::MTLTexture>& target = pass.colorAttachments[0].texture
                                                              ? pass.colorAttachments[0].texture
                                                              : pass.depthAttachment.texture;
        width = target ? target->width() : 0.0;
        height = target ? target->height() : 0.0;
    }
    encoder->SetViewport(v[0], v[1], width, height, test.m_nearZ, test.m_farZ);
}

void XMetalApplyDepthWrite(HMetalRenderEncoder* encoder, const XZBufferWriteEnable& write)
{
    HMetalRenderEncoderImpl& state = encoder->GetState();
    state.depthStencilKey.depthWriteEnabled = write.m_enable ? 1 : 0;
    state.depthStencilChanged = 1;
}

void XMetalApplyBlendMode(HMetalRenderEncoder* encoder, const XBlendModeGL& blend)
{
    HMetalRenderEncoderImpl& state = encoder->GetState();
    const uint32_t passAttachments =
        state.renderPass != nullptr ? state.renderPass->GetColourAttachmentCount() : 0;
    // The key has room for a fixed number of attachments, so a pass with more is cut to that
    // number. Without a pass, or with one that has no colour attachment, the key stays untouched.
    const uint32_t count = std::min(passAttachments, PipelineKey::kMaxColourAttachments);
    if (count == 0)
        return;
    const HMetalColourAttachmentKey attachment =
        XMetalBlendAttachment(blend.m_sourceFactor, blend.m_destFactor);
    PipelineKey& key = state.pipelineKey;
    for (uint32_t i = 0; i < count; ++i)
        key.colourAttachments[i] = attachment;
    // The count is only ever raised here: a key already at 3 stays at 3 when the pass has 2, and
    // only the first two entries get the new blending.
    key.colourAttachmentCount = std::max(key.colourAttachmentCount, count);
    state.pipelineChanged = 1;
}

void XMetalApplyPolygonOffset(HMetalRenderEncoder* encoder, const XPolygonOffset& offset, bool* biased)
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    if (!metal)
        return;
    // Both comparisons are false for zero, and for NaN as well, so neither is sent as a bias. The
    // slope scale alone does not start one either.
    if (offset.m_zOffset > 0.0f || offset.m_zOffset < 0.0f)
    {
        // The third argument is Metal's clamp: a positive offset is limited to a bias of 1.0,
        // while a negative one passes 0. The flag has to be set along with the call, since it is
        // what makes a later zero offset clear the bias.
        metal->setDepthBias(offset.m_zOffset, offset.m_zSlopeScale, offset.m_zOffset > 0.0f ? 1.0f : 0.0f);
        *biased = true;
    }
    else if (*biased)
    {
        // The encoder keeps a bias until told otherwise: a shape without one must not be drawn
        // with the bias of the shape before it.
        metal->setDepthBias(0.0f, 0.0f, 0.0f);
        *biased = false;
    }
}

void XMetalApplyCullMode(HMetalRenderEncoder* encoder, uint32_t engineMode, bool auxSwap, bool cullDisabled)
{
    // cullDisabled wins over the attribute's mode and over auxSwap. The mode goes straight to the
    // encoder, with nothing stored, so a call made without a Metal encoder has no effect.
    const uint32_t mode = cullDisabled ? host::MTLCullModeNone : XMetalCullMode(engineMode, auxSwap);
    if (const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder())
        metal->setCullMode(static_cast<host::MTLCullMode>(mode));
}

void XMetalApplyFillMode(HMetalRenderEncoder* encoder, uint32_t engineMode, bool wireframe)
{
    // The wireframe switch overrides the attribute, even for a solid fill mode.
    const uint32_t mode = wireframe ? host::MTLTriangleFillModeLines : XMetalFillMode(engineMode);
    if (const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder())
        metal->setTriangleFillMode(static_cast<host::MTLTriangleFillMode>(mode));
}

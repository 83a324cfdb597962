// The drawing half of the Metal primitive system: pipeline choice, texture binding, uploads and
// the draw calls of each batch kind.
#include <algorithm>
#include <cstring>
#include <vector>

#include "XMath/XVector.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDepthStencilState.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalEnumMaps.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XRender/metal/HMetalSamplerState.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/primitives/metal/XMetalPrimitiveSystem.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XS/actions/camera/XCamera.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MTLTexture.h"

namespace
{
using namespace XMetalPrimitivePipelines;

// Both points of the scissor rectangle in layer coordinates, through the matrix (x and y).
void TransformPoint(const XMatrix4f& m, float x, float y, float* outX, float* outY)
{
    *outX = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
    *outY = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
}

// Sums up what the choice of pipeline entry needs to know about the target. Only colour attachment
// 0 is looked at, and without a pass both answers stay false.
Target DescribeTarget(const HMetalRenderEncoder* encoder)
{
    Target target{false, false};
    const HMetalRenderPass* pass = const_cast<HMetalRenderEncoder*>(encoder)->GetState().renderPass;
    if (pass == nullptr)
        return target;
    const host::MTLRenderPassDescriptor& descriptor = pass->GetDescriptor();
    if (const std::shared_ptr<host::MTLTexture>& colour = descriptor.colorAttachments[0].texture)
        target.bgra = colour->pixelFormat() == host::MTLPixelFormatBGRA8Unorm ||
                      colour->pixelFormat() == host::MTLPixelFormatBGRA8Unorm_sRGB;
    target.depthHasTexture = descriptor.depthAttachment.texture != nullptr;
    return target;
}

int32_t Truncate(float value)
{
    // The cast cuts toward zero, so 2.9 gives 2 and -0.7 gives 0. Callers that want rounding add
    // their offset first.
    return static_cast<int32_t>(value);
}

// The engine's index of an attachment's pixel format; none without a texture, or when the
// engine has no index for it (false).
bool EngineFormatOf(const std::shared_ptr<host::MTLTexture>& texture, uint32_t* format)
{
    *format = kFormat_None;
    // A missing attachment is a valid answer, kFormat_None with true, and so differs from a format
    // the engine cannot name.
    if (!texture)
        return true;
    constexpr uint32_t kEngineFormats = 256;
    // Searches the engine's indices from 1 to 255 for one that maps to the texture's Metal format.
    // If several map to it, the lowest wins.
    for (uint32_t engine = 1; engine < kEngineFormats; ++engine)
        if (HMetalPixelFormat(engine) == static_cast<uint32_t>(texture->pixelFormat()))
        {
            *format = engine;
            return true;
        }
    return false;
}

// The row's key with the depth and stencil formats of the pass, when they differ from the row's:
// Metal draws only with a pipeline whose formats are the pass's. Primitives neither test nor
// write depth, so the state draws the same with the pass's formats.
bool FitKeyToPass(const HMetalRenderPass* pass, PipelineKey* key)
{
    // True means the key was changed and needs a pipeline of its own. No pass, an unknown format
    // and formats that already match all give false, and the caller stays with the table's
    // pipeline.
    if (pass == nullptr)
        return false;
    const host::MTLRenderPassDescriptor& descriptor = pass->GetDescriptor();
    uint32_t depth = kFormat_None;
    uint32_t stencil = kFormat_None;
    if (!EngineFormatOf(descriptor.depthAttachment.texture, &depth) ||
        !EngineFormatOf(descriptor.stencilAttachment.texture, &stencil))
        return false;
    if (depth == key->depthFormat && stencil == key->stencilFormat)
        return false;
    key->depthFormat = depth;
    key->stencilFormat = stencil;
    return true;
}

// The model and the models hung on its nodes, shown or hidden in the scratch layer.
void ShowModel(IXResourceInstance* model, bool shown)
{
    if (model == nullptr)
        return;
    model->SetVisibility(shown);
    // Goes one level deep: children of a child keep their visibility.
    for (uint32_t i = 0; i < model->GetChildCount(); ++i)
        if (IXResourceInstance* child = model->GetChild(i))
            child->SetVisibility(shown);
}
} // namespace

// Puts cull mode, depth state, scissor and pipeline on the encoder and notes the directly set ones
// in its state record. BindBatchTextures must have run for this batch, because m_currentGroup
// picks the pipeline table. A result of 0 means that even the fallback entry had no pipeline; the
// scissor and the other states have changed by then, but the caller must not draw.
uint32_t XMetalPrimitiveSystem::SelectPipeline(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                               HMetalRenderEncoder* encoder)
{
    HMetalRenderEncoderImpl& state = encoder->GetState();
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = state.encoder;
    if (metal)
        metal->setCullMode(host::MTLCullModeNone);
    if (m_pDepthStencil != nullptr)
    {
        if (metal)
            metal->setDepthStencilState(m_pDepthStencil->GetMTLDepthStencilState());
        // The state was set on the Metal encoder directly, so the record must describe the same
        // thing: the default key with depth writes off, and no change pending. Otherwise a later
        // ApplyStates would work from stale data.
        state.depthStencilState = m_pDepthStencil;
        state.depthStencilKey = DepthStencilKey();
        state.depthStencilKey.depthWriteEnabled = 0;
        state.depthStencilChanged = 0;
    }

    // Scissor: the batch's rectangle on the current display, else the whole target.
    XDisplayBase* display = XDisplayManager::GetInstance()->GetCurrent();
    if ((batch.flags & kPrimitiveFlag_Scissor) != 0 && display != nullptr)
    {
        const float halfW = display->GetWidth() / 2.0f;
        const float halfH = display->GetHeight() / 2.0f;
        float x1, y1, x2, y2;
        // Opposite corners of the rectangle go through the matrix, and the results, in -1 to 1
        // across the display, are scaled by half its size. There is no division by w, so the
        // matrix must be affine. On a display 1920 wide, x from -0.5 to 0.25 becomes -480 to 240,
        // which gives a left edge of 480 and a width of 720.
        TransformPoint(matrix, batch.scissorX, batch.scissorY, &x1, &y1);
        TransformPoint(matrix, batch.scissorX + batch.scissorWidth, batch.scissorY + batch.scissorHeight, &x2,
                       &y2);
        x1 *= halfW;
        y1 *= halfH;
        x2 *= halfW;
        y2 *= halfH;
        // A rectangle reaching past the left or top edge starts at it.
        const int32_t x = Truncate(halfW + (x1 + 0.5f));
        const int32_t y = Truncate(halfH - (y1 + 0.5f));
        const int32_t w = Truncate(x2 - x1 + 0.5f);
        const int32_t h = Truncate(y2 - y1 + 0.5f);
        HMetalScissorRect rect;
        // Negative values are raised to 0 before the cast, since as unsigned 64-bit numbers they
        // would become huge.
        rect.x = static_cast<uint64_t>(std::max(x, 0));
        rect.y = static_cast<uint64_t>(std::max(y, 0));
        rect.width = static_cast<uint64_t>(std::max(w, 0));
        rect.height = static_cast<uint64_t>(std::max(h, 0));
        encoder->SetScissorRect(rect);
    }
    else if (state.renderPass != nullptr)
    {
        // The scissor stays on the encoder between batches, so a batch without one has to open it
        // to the full target again. A batch that asks for a scissor while no display is current
        // ends up here too.
        HMetalScissorRect whole;
        whole.width = state.renderPass->GetTargetWidth();
        whole.height = state.renderPass->GetTargetHeight();
        encoder->SetScissorRect(whole);
    }

    const Target target = DescribeTarget(encoder);
    uint32_t entry = ChooseEntry(batch.flags, batch.capturing != 0, target);
    HMetalRenderPipelineState* pipeline = entry != kFallback ? GetPipeline(m_currentGroup, entry) : nullptr;
    if (pipeline == nullptr)
    {
        // entry is replaced along with the pipeline because the row search below uses it to find
        // the matching key.
        entry = FallbackEntry(target);
        pipeline = GetPipeline(m_currentGroup, entry);
    }
    if (pipeline == nullptr)
        return 0;
    // Recorded as the encoder's own, so that ApplyStates keeps it and a later change of the
    // description is seen as one.
    uint32_t rowCount = 0;
    const Row* rows = GetRows(&rowCount);
    for (uint32_t i = 0; i < rowCount; ++i)
    {
        if (rows[i].group == m_currentGroup && rows[i].entry == entry)
        {
            // The key is rebuilt from the table row and the group's two shader functions, then
            // fitted to the pass. If no fitted state can be made, the pipeline found above stays
            // in use.
            HMetalDevice* device = HMetalDevice::GetInstance();
            PipelineKey key = MakeKey(rows[i], device->GetFunction(GetVertexFunction(m_currentGroup)),
                                      device->GetFunction(GetFragmentFunction(m_currentGroup)));
            // The device keeps the fitted state with the table's, keyed alike.
            if (FitKeyToPass(state.renderPass, &key))
                if (HMetalRenderPipelineState* fitted = device->CreateRenderPipelineState(key))
                    pipeline = fitted;
            state.pipelineKey = key;
            break;
        }
    }
    if (metal)
        metal->setRenderPipelineState(pipeline->GetMTLRenderPipelineState());
    state.pipelineState = pipeline;
    state.pipelineChanged = 0;
    state.pipelineFailed = 0;
    return 1;
}

HMetalSamplerState* XMetalPrimitiveSystem::GetDefaultSampler()
{
    // Created on first use and kept for later calls; if creation returned null, the next call
    // tries again.
    if (m_pDefaultSampler == nullptr)
        m_pDefaultSampler = HMetalDevice::GetInstance()->CreateSamplerState(SamplerKey());
    return m_pDefaultSampler;
}

// Chooses the pipeline group from the batch's kind and binds its textures. It has to run before
// the draw methods, since SelectPipeline reads m_currentGroup. The group is set even when there is
// no encoder.
void XMetalPrimitiveSystem::BindBatchTextures(XPrimitiveBatch& batch, HMetalRenderEncoder* encoder)
{
    switch (batch.type)
    {
    case kPrimitive_Silhouette:
        m_currentGroup = kGroup_Silhouette;
        break;
    case kPrimitive_WorldSilhouette:
        m_currentGroup = kGroup_WLD;
        break;
    case kPrimitive_Glyph:
        m_currentGroup = kGroup_Font;
        break;
    case kPrimitive_Bake:
        m_currentGroup = kGroup_Bake;
        break;
    case kPrimitive_Model:
        // The model drawer receives the same encoder and may bind textures of its own, so the
        // remembered texture is dropped and the next textured batch binds afresh. The group is
        // left as it was, because DrawModelBatch does not call SelectPipeline.
        m_pBoundTexture = nullptr;
        return;
    default:
        // The texture is tested first: a batch without one uses the polygon group even if useFx is
        // set.
        m_currentGroup = batch.texture0 == nullptr ? kGroup_Poly : (batch.useFx != 0 ? kGroup_FX : kGroup_Tex);
        break;
    }
    // Without an encoder nothing is bound, so nothing counts as bound.
    if (encoder == nullptr)
        return;
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    auto bind = [&](HMetalTexture* texture, uint32_t index)
    {
        // A null texture leaves the slot as it is instead of clearing it.
        if (!metal || texture == nullptr)
            return;
        metal->setFragmentTexture(texture->GetMTLTexture(), index);
        HMetalSamplerState* sampler =
            texture->GetSamplerState() != nullptr ? texture->GetSamplerState() : GetDefaultSampler();
        if (sampler != nullptr)
            metal->setFragmentSamplerState(sampler->GetMTLSamplerState(), index);
    };
    // Successive batches with the same texture skip the binding. This holds within one encoder
    // only: a new Metal encoder starts without bindings, so m_pBoundTexture must not carry over to
    // it. Slot 1 is not remembered and is bound for each world silhouette batch.
    if (batch.texture0 != m_pBoundTexture)
    {
        m_pBoundTexture = batch.texture0;
        bind(batch.texture0, 0);
    }
    if (batch.type == kPrimitive_WorldSilhouette)
        bind(batch.texture1, 1);
}

// Copies matrix and vertices into the batch's buffers and binds them. The encoder must not be null
// and SelectPipeline must have succeeded before. On false, the block or the vertex buffer could
// not be had, and the caller must skip the draw.
bool XMetalPrimitiveSystem::UploadAndBind(XPrimitiveBatch& batch, const XMatrix4f& matrix, uint32_t vertexBytes,
                                          HMetalRenderEncoder* encoder)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    uint8_t* block = GetUniformBlock(batch);
    if (block == nullptr)
        return false;
    std::memcpy(block + kUniform_Matrix, &matrix, sizeof(XMatrix4f));
    // A buffer that is long enough is used again, so it is replaced only when a batch needs more
    // room than before.
    if (batch.vertexBuffer == nullptr || batch.vertexBuffer->GetLength() < vertexBytes)
        batch.vertexBuffer = device->CreateBuffer(batch.vertexBuffer, vertexBytes, 0);
    if (batch.vertexBuffer == nullptr || batch.vertexBuffer->GetContents() == nullptr)
        return false;
    // The requested size comes from the primitive count, the source array from its capacity.
    // Copying the smaller of the two keeps the read inside the array: a request for 40 vertices
    // from an array of 32 copies 32.
    const uint32_t available = batch.vertexCapacity * static_cast<uint32_t>(sizeof(XPrimitiveVertex));
    std::memcpy(batch.vertexBuffer->GetContents(), batch.vertexData.get(), std::min(vertexBytes, available));
    if (const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder())
    {
        // Vertices sit in slot 0 and uniforms in slot 1 of both stages. DrawInParts relies on
        // offset 0 here for its first part and rebinds slot 0 alone for the others.
        metal->setVertexBuffer(batch.vertexBuffer->GetMTLBuffer(), 0, 0);
        metal->setVertexBuffer(batch.uniformBuffer->GetMTLBuffer(), 0, 1);
        metal->setFragmentBuffer(batch.uniformBuffer->GetMTLBuffer(), 0, 1);
    }
    encoder->ApplyStates();
    return true;
}

// Splits one batch into several indexed draws over the same index buffer. With perDraw 100 and
// count 250 it draws 100, 100 and 50 elements, from vertex offsets of 0, 100 and 200 times
// bytesEach. perDraw must be above zero or the loop would not advance; a count of 0 draws nothing.
void XMetalPrimitiveSystem::DrawInParts(XPrimitiveBatch& batch, HMetalRenderEncoder* encoder, uint32_t primitive,
                                        uint32_t count, uint32_t perDraw, uint32_t indicesEach,
                                        uint32_t bytesEach, HMetalBuffer* indices)
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    if (!metal || indices == nullptr)
        return;
    // The 16-bit indices reach perDraw elements: each further part starts the vertex buffer at
    // its own first vertex.
    for (uint32_t done = 0; done < count; done += perDraw)
    {
        const uint32_t part = std::min(perDraw, count - done);
        // Widened to 64 bits before multiplying, so that the byte offset of a large batch cannot
        // wrap.
        if (done != 0)
            metal->setVertexBuffer(batch.vertexBuffer->GetMTLBuffer(), static_cast<uint64_t>(done) * bytesEach, 0);
        metal->drawIndexedPrimitives(static_cast<host::MTLPrimitiveType>(primitive),
                                     static_cast<uint64_t>(part) * indicesEach, host::MTLIndexTypeUInt16,
                                     indices->GetMTLBuffer(), 0);
        // Counts the draws issued, so a split batch adds more than one.
        ++m_drawCalls;
    }
}

uint32_t XMetalPrimitiveSystem::DrawQuadBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                              HMetalRenderEncoder* encoder)
{
    if (batch.primitiveCount == 0)
        return 0;
    // Bake quads need their uniforms as integers too, which the glyph path does not write.
    if (batch.type == kPrimitive_Bake)
        return DrawBakeBatch(batch, matrix, encoder);
    return DrawGlyphBatch(batch, matrix, encoder);
}

// The common path of the quad kinds: choose the pipeline, complete the uniforms, upload, draw.
// Each step may end it with 0, except the uniform step. A result of 1 means the batch went
// through, even if its index count was 0 and no draw was issued.
uint32_t XMetalPrimitiveSystem::DrawQuads(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                          HMetalRenderEncoder* encoder, bool integerUniforms, float rounding)
{
    if (batch.primitiveCount == 0 || encoder == nullptr || SelectPipeline(batch, matrix, encoder) == 0)
        return 0;
    if (integerUniforms)
        WriteIntegerUniforms(batch, rounding);
    constexpr uint32_t kQuadBytes = 4 * sizeof(XPrimitiveVertex);
    // The upload is sized for all records while the draw covers only quads written. Of five
    // records with one skipped, room for 20 vertices is uploaded, and an index count of 24 draws
    // four quads. The written quads are packed at the front, so the unused tail is not reached.
    if (!UploadAndBind(batch, matrix, batch.primitiveCount * kQuadBytes, encoder))
        return 0;
    // Records the capture rules skipped wrote no quad: the index count says how many did.
    DrawInParts(batch, encoder, host::MTLPrimitiveTypeTriangle, batch.indexCount / 6, kQuadsPerDraw, 6,
                kQuadBytes, HMetalDevice::GetInstance()->GetQuadIndexBuffer());
    return 1;
}

uint32_t XMetalPrimitiveSystem::DrawGlyphBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                               HMetalRenderEncoder* encoder)
{
    return DrawQuads(batch, matrix, encoder, false, 0.0f);
}

uint32_t XMetalPrimitiveSystem::DrawWorldSilhouetteBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                                         HMetalRenderEncoder* encoder)
{
    return DrawGlyphBatch(batch, matrix, encoder);
}

// Adds integer copies of three float pairs to the uniform block for the silhouette and bake kinds.
// Only the first two floats at each source offset are converted. A missing block is passed over
// here, and UploadAndBind then ends the draw.
void XMetalPrimitiveSystem::WriteIntegerUniforms(XPrimitiveBatch& batch, float rounding)
{
    uint8_t* block = GetUniformBlock(batch);
    if (block == nullptr)
        return;
    auto toInts = [&](uint32_t from, uint32_t to)
    {
        // Both floats are read into a local before anything is written back, and memcpy avoids
        // accessing the byte block through other types.
        float values[2];
        std::memcpy(values, block + from, sizeof(values));
        const int32_t ints[2] = {Truncate(values[0] + rounding), Truncate(values[1] + rounding)};
        std::memcpy(block + to, ints, sizeof(ints));
    };
    toInts(kUniform_ColourA, kUniform_OriginInt);
    toInts(kUniform_ColourB, kUniform_Edge0Int);
    toInts(kUniform_Edge1, kUniform_Edge1Int);
}

uint32_t XMetalPrimitiveSystem::DrawSilhouetteBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                                    HMetalRenderEncoder* encoder)
{
    // Adding 0.5001 before the cut rounds positive values to the nearest integer: 2.4 gives 2 and
    // 2.6 gives 3.
    return DrawQuads(batch, matrix, encoder, true, 0.5001f);
}

uint32_t XMetalPrimitiveSystem::DrawBakeBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                              HMetalRenderEncoder* encoder)
{
    // With no offset the fraction is simply dropped, so 2.6 gives 2.
    return DrawQuads(batch, matrix, encoder, true, 0.0f);
}

// Lines share no vertices, so their indices just count up: line n uses 2n and 2n + 1. The buffer
// is built once and kept by the device. If it cannot be created the result is null, which
// DrawInParts takes as nothing to draw.
HMetalBuffer* XMetalPrimitiveSystem::GetLineIndices()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (device->GetLineIndexBuffer() == nullptr)
    {
        std::vector<uint16_t> indices(kLineIndexCount);
        for (uint32_t i = 0; i < kLineIndexCount; ++i)
            indices[i] = static_cast<uint16_t>(i);
        device->SetLineIndexBuffer(device->CreateBufferWithBytes(
            nullptr, indices.data(), static_cast<uint32_t>(indices.size() * sizeof(uint16_t))));
    }
    return device->GetLineIndexBuffer();
}

uint32_t XMetalPrimitiveSystem::DrawLineBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                              HMetalRenderEncoder* encoder)
{
    if (batch.primitiveCount == 0 || encoder == nullptr || SelectPipeline(batch, matrix, encoder) == 0)
        return 0;
    constexpr uint32_t kLineBytes = 2 * sizeof(XPrimitiveVertex);
    if (!UploadAndBind(batch, matrix, batch.primitiveCount * kLineBytes, encoder))
        return 0;
    // Unlike quads, lines are counted by primitiveCount, so each one counted must have its two
    // vertices in the batch.
    DrawInParts(batch, encoder, host::MTLPrimitiveTypeLine, batch.primitiveCount, kLinesPerDraw, 2, kLineBytes,
                GetLineIndices());
    return 1;
}

// Draws one captured model into its atlas area by handing the encoder to m_modelDrawer, with the
// scratch layer's camera set up for it. The batch matrix is not used. Both ways out reset
// batch.object, so that the batch does not hold on to the model after its draw.
uint32_t XMetalPrimitiveSystem::DrawModelBatch(XPrimitiveBatch& batch, const XMatrix4f&,
                                               HMetalRenderEncoder* encoder)
{
    const XPrimitiveCapture& capture = GetCapture();
    SceneLayer* layer = capture.GetLayer3D();
    // The scissor tests also protect what follows: a positive height for the aspect division, and
    // no negative values in the unsigned casts.
    const bool drawable = batch.primitiveCount != 0 && encoder != nullptr && capture.GetPass() != nullptr &&
                          layer != nullptr && layer->GetRoot() != nullptr && layer->GetCamera() != nullptr &&
                          batch.scissorX >= 0.0f && batch.scissorY >= 0.0f && batch.scissorWidth > 0.0f &&
                          batch.scissorHeight > 0.0f && m_modelDrawer;
    if (!drawable)
    {
        batch.object.Reset();
        return 0;
    }
    HuxPtr<IXUnknown> instance = batch.object;

    // The scratch camera looks at the model through the node's shape.
    const float a = 0.1821251f;
    // Dividing by the area's aspect ratio keeps the model undistorted: a 200 by 100 area has ratio
    // 2, so v is half of a, about 0.0911.
    const float v = a / (batch.scissorWidth / batch.scissorHeight);
    const XCameraProjection projection{-a, a, -v, v, 1.0f, 10000.0f, 0, 0};
    XCamera* camera = layer->GetCamera();
    camera->SetProjection(projection);
    // PrepareModelBatch passed the camera position on through the uniform block; without a block
    // the camera stands at the origin.
    float position[3];
    if (const uint8_t* block = GetUniformBlock(batch))
        std::memcpy(position, block + kUniform_Effect, sizeof(position));
    else
        std::memset(position, 0, sizeof(position));
    camera->SetPosition(XVector3f{position[0], position[1], position[2]});

    // Viewport and scissor on the node's area of the atlas, restored afterwards.
    HMetalRenderEncoderImpl& state = encoder->GetState();
    // Later batches may use the same encoder, so its viewport and scissor are saved before the
    // area's own replace them.
    double savedViewport[6];
    std::copy(state.viewport, state.viewport + 6, savedViewport);
    const HMetalScissorRect savedScissor = state.scissor;
    const float targetHeight = capture.GetPass()->GetViewport().height;
    // Node y counts up from the bottom while Metal's viewport counts down from the top. In a
    // target 1024 high, a node at y 100 with height 200 starts at 724.
    const double vy = static_cast<double>(targetHeight) - batch.scissorY - batch.scissorHeight;
    encoder->SetViewport(batch.scissorX, vy, batch.scissorWidth, batch.scissorHeight, 0.0, 1.0);
    HMetalScissorRect area;
    area.x = static_cast<uint64_t>(batch.scissorX);
    area.y = static_cast<uint64_t>(std::max(vy, 0.0));
    area.width = static_cast<uint64_t>(batch.scissorWidth);
    area.height = static_cast<uint64_t>(batch.scissorHeight);
    encoder->SetScissorRect(area);

    // Every model of the layer stays hidden but while its own image is drawn.
    IXResourceInstance* model = dynamic_cast<IXResourceInstance*>(instance.Get());
    // If the object is no IXResourceInstance, the cast gives null and both ShowModel calls do
    // nothing, but the drawer still runs.
    ShowModel(model, true);
    m_modelDrawer(batch, *layer, encoder);
    ShowModel(model, false);

    encoder->SetViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3], savedViewport[4],
                         savedViewport[5]);
    encoder->SetScissorRect(savedScissor);
    batch.object.Reset();
    return 1;
}

/*
 * Turns a layer of pending primitives into Metal draws. Initialise sets up the pipeline table
 * once; each FlushLayer then sorts and groups the records, fills uniforms and vertices for every
 * batch, and only after that binds textures and draws batch by batch. Batches keep their Metal
 * buffers between flushes, so m_deviceGeneration records which device the buffers belong to and is
 * checked before they are used or released. m_pFlushEncoder is set for the length of a flush so
 * that the vertex builders can read the size of the current target.
 */
#include "XRender/primitives/metal/XMetalPrimitiveSystem.h"

#include <cmath>
#include <cstring>

#include "XMath/XMathFunctions.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/primitives/XPrimitiveSort.h"

namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Compared with a squared length, so the shortest edge that gets normalised is about 0.00003 long.
constexpr double kTinyLengthSquared = 1e-9;

// The offset is in bytes but the count is in floats. Nothing checks the end of the block, so the
// caller must stay inside kUniformBlockSize.
void WriteFloats(uint8_t* block, uint32_t offset, const float* values, uint32_t count)
{
    std::memcpy(block + offset, values, count * sizeof(float));
}

// An edge scaled to 8192 x scale, normalised unless it is too short to have a direction.
void ScaledEdge(float dx, float dy, float scale, float* out)
{
    const float lengthSquared = dx * dx + dy * dy;
    // An edge (3, 4) has length 5 and becomes (0.6, 0.8), so at scale 1 the result is (4915.2,
    // 6553.6). A zero edge skips the division and stays (0, 0) instead of turning into NaN.
    if (static_cast<double>(lengthSquared) > kTinyLengthSquared)
    {
        const float length = XMath::Sqrt(lengthSquared);
        dx /= length;
        dy /= length;
    }
    out[0] = dx * 8192.0f * scale;
    out[1] = dy * 8192.0f * scale;
}
} // namespace

XMetalPrimitiveSystem::XMetalPrimitiveSystem(uint32_t requestedLayerCount, uint32_t requestedCapacity)
    : XPrimitiveSystem(requestedLayerCount, requestedCapacity)
{
}

XMetalPrimitiveSystem::~XMetalPrimitiveSystem()
{
    // Has to happen here: once the base destructor runs, virtual calls no longer reach this
    // class's ReleaseBatchBuffers.
    Shutdown();
}

void XMetalPrimitiveSystem::Shutdown()
{
    // Comes before the base shutdown, so pointers from an earlier device are already null when the
    // layers are torn down.
    ForgetStaleBuffers();
    XPrimitiveSystem::Shutdown();
}

uint32_t XMetalPrimitiveSystem::Initialise(uint32_t layerCount, uint32_t capacity, uint8_t flag)
{
    XPrimitiveSystem::Initialise(layerCount, capacity, flag);
    // Buffers created from now on belong to this generation; ForgetStaleBuffers and
    // ReleaseBatchBuffers compare against it.
    m_deviceGeneration = HMetalDevice::GetInstance()->GetGeneration();
    BuildPipelines();
    return 1;
}

void XMetalPrimitiveSystem::BuildPipelines()
{
    using namespace XMetalPrimitivePipelines;
    // Slots without a row must be null, since that is how GetPipeline reports an empty entry.
    std::memset(m_pipelines, 0, sizeof(m_pipelines));
    m_pDefaultSampler = nullptr;
    HMetalDevice* device = HMetalDevice::GetInstance();
    uint32_t rowCount = 0;
    const Row* rows = GetRows(&rowCount);
    for (uint32_t i = 0; i < rowCount; ++i)
    {
        const Row& row = rows[i];
        const PipelineKey key = MakeKey(row, device->GetFunction(GetVertexFunction(row.group)),
                                        device->GetFunction(GetFragmentFunction(row.group)));
        // A failed row stays empty; the device has reported it.
        m_pipelines[row.group][row.entry] = device->CreateRenderPipelineState(key);
    }
    // One state serves the whole system, with depth writes off so that primitives leave the depth
    // buffer unchanged.
    DepthStencilKey depth;
    depth.depthWriteEnabled = 0;
    m_pDepthStencil = device->CreateDepthStencilState(depth);
}

void XMetalPrimitiveSystem::OnShutdown()
{
    m_pBoundTexture = nullptr;
    m_currentGroup = 0;
}

HMetalRenderPipelineState* XMetalPrimitiveSystem::GetPipeline(uint32_t group, uint32_t entry) const
{
    // The range check also catches kFallback: passed on unresolved, 0xFFFFFFFF gives null instead
    // of a read past the table.
    if (group >= XMetalPrimitivePipelines::kGroupCount || entry >= XMetalPrimitivePipelines::kEntryCount)
        return nullptr;
    return m_pipelines[group][entry];
}

bool XMetalPrimitiveSystem::IsBasicType(uint32_t type, uint32_t option) const
{
    // Types 1 to 8 pass; 0 fails, and so does 0xFFFFFFFF, which reads as -1.
    const int32_t kind = static_cast<int32_t>(type);
    return option == 0 && kind > 0 && kind < 9;
}

void XMetalPrimitiveSystem::ForgetStaleBuffers()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    // An unchanged generation is not enough: the device must also still be initialised for the
    // buffers to count as alive.
    if (device->IsInitialised() && device->GetGeneration() == m_deviceGeneration)
        return;
    for (uint32_t i = 0; i < GetLayerCount(); ++i)
    {
        XPrimitiveLayer* layer = GetLayer(i);
        // Covers the full capacity rather than batchCount, because batches keep buffers from
        // earlier flushes even when the layer is empty. The pointers are dropped without a
        // release, as their device is gone.
        for (uint32_t b = 0; layer->batches && b < layer->capacity; ++b)
        {
            layer->batches[b].uniformBuffer = nullptr;
            layer->batches[b].vertexBuffer = nullptr;
        }
    }
    m_deviceGeneration = device->GetGeneration();
}

uint8_t* XMetalPrimitiveSystem::GetUniformBlock(XPrimitiveBatch& batch)
{
    // The buffer is made once and then reused, so from the second flush on it still holds the
    // previous batch's values until WriteBatchUniforms replaces them.
    if (batch.uniformBuffer == nullptr)
    {
        batch.uniformBuffer =
            HMetalDevice::GetInstance()->CreateBuffer(nullptr, XPrimitiveBatch::kUniformBlockSize, 0);
        if (uint8_t* block = batch.uniformBuffer != nullptr
                                 ? static_cast<uint8_t*>(batch.uniformBuffer->GetContents())
                                 : nullptr)
        {
            std::memset(block, 0, XPrimitiveBatch::kUniformBlockSize);
            std::memcpy(block, kIdentity, sizeof(kIdentity));
        }
    }
    return batch.uniformBuffer != nullptr ? static_cast<uint8_t*>(batch.uniformBuffer->GetContents()) : nullptr;
}

void XMetalPrimitiveSystem::ReleaseBatchBuffers(XPrimitiveBatch& batch)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    // Only the device that made the buffers may take them back. After a shutdown or a new
    // generation the pointers are just cleared.
    if (device->IsInitialised() && device->GetGeneration() == m_deviceGeneration)
    {
        device->ReleaseTexture(batch.uniformBuffer);
        device->ReleaseTexture(batch.vertexBuffer);
    }
    batch.uniformBuffer = nullptr;
    batch.vertexBuffer = nullptr;
}

void XMetalPrimitiveSystem::WriteBatchUniforms(XPrimitiveBatch& batch, const XPrimitive& head)
{
    uint8_t* block = GetUniformBlock(batch);
    if (block == nullptr)
        return;
    std::memcpy(block, kIdentity, sizeof(kIdentity));
    // Clears bytes 64 to 163, from the effect values up to the end of kUniform_FxScalar0 (160 +
    // 4), so nothing from an earlier batch shows through.
    std::memset(block + kUniform_Effect, 0, 100);
    // Scalar 1 comes before scalar 0 to match the block: the three floats land at 152, 156 and
    // 160.
    const float tail[3] = {head.shaderValue, head.fxScalar1, head.fxScalar0};
    WriteFloats(block, kUniform_ShaderValue, tail, 3);
    WriteFloats(block, kUniform_ColourA, head.fxColourA, 4);
    WriteFloats(block, kUniform_ColourB, head.fxColourB, 4);
    // A line keeps its start point in param0 and param1, so those must not reach the shader as
    // parameters; it gets the fixed pair 1 and 0.
    const float params[2] = {head.type == kPrimitive_Line ? 1.0f : head.param0,
                             head.type == kPrimitive_Line ? 0.0f : head.param1};
    WriteFloats(block, kUniform_Params, params, 2);
    float effect[4] = {head.effect[0], head.effect[1], head.effect[2], head.effect[3]};
    // Models pass their three params in the effect slot; the fourth value still comes from
    // head.effect.
    if (head.type == kPrimitive_Model)
    {
        effect[0] = head.param0;
        effect[1] = head.param1;
        effect[2] = head.param2;
    }
    WriteFloats(block, kUniform_Effect, effect, 4);
}

uint32_t XMetalPrimitiveSystem::FlushLayer(uint32_t index, const XMatrix4f& matrix, HMetalRenderEncoder* encoder)
{
    // Zero means there are no layers at all; a layer without storage counts as flushed and gives
    // 1.
    if (GetLayerCount() == 0)
        return 0;
    XPrimitiveLayer* layer = GetLayer(index);
    if (layer == nullptr || layer->storage == nullptr)
        return 1;
    ForgetStaleBuffers();
    m_pFlushEncoder = encoder;

    // Sort and group: every batch is a run of consecutive sorted records.
    ResolveIndirectPrimitives(layer->order.get(), layer->count);
    // Grouping only merges neighbours, so it has to follow the sort.
    SortPrimitives(layer->order.get(), layer->count);
    GroupPrimitiveBatches(layer->order.get(), layer->count);

    uint64_t built = 0;
    for (uint64_t i = 0; i < layer->count; ++i)
    {
        const XPrimitive& head = *layer->order[i];
        // Only the first record of a run has a size: sizes 3, 0, 0, 2, 0 make two batches,
        // starting at records 0 and 3.
        if (head.batchSize == 0)
            continue;
        XPrimitiveBatch& batch = layer->batches[built++];
        batch.StartFrom(head);
        // Must precede the vertex builder, because BuildQuadVertices overwrites some of these
        // colour slots for silhouettes and bakes.
        WriteBatchUniforms(batch, head);
        switch (head.type)
        {
        case kPrimitive_Line:
            BuildLineVertices(*layer, batch, i, head.batchSize);
            break;
        case kPrimitive_Model:
            PrepareModelBatch(*layer, batch, i, head.batchSize);
            break;
        case kPrimitive_Polygon:
            BuildPolygonVertices(*layer, batch, i, head.batchSize);
            break;
        default:
            BuildQuadVertices(*layer, batch, i, head.batchSize);
            break;
        }
    }
    layer->batchCount = built;

    // Bindings belong to an encoder, so what the previous flush recorded does not hold for this
    // one.
    m_pBoundTexture = nullptr;
    m_currentGroup = 0;
    for (uint64_t b = 0; b < built; ++b)
    {
        XPrimitiveBatch& batch = layer->batches[b];
        // A batch with neither vertices nor an object has nothing to draw.
        if (!batch.vertexData && !batch.object)
            continue;
        BindBatchTextures(batch, encoder);
        // Polygons have their own builder but no case here, so the default draws them like quads.
        switch (batch.type)
        {
        case kPrimitive_Line:
            DrawLineBatch(batch, matrix, encoder);
            break;
        case kPrimitive_Silhouette:
            DrawSilhouetteBatch(batch, matrix, encoder);
            break;
        case kPrimitive_WorldSilhouette:
            DrawWorldSilhouetteBatch(batch, matrix, encoder);
            break;
        case kPrimitive_Glyph:
            DrawGlyphBatch(batch, matrix, encoder);
            break;
        case kPrimitive_Model:
            DrawModelBatch(batch, matrix, encoder);
            break;
        default:
            DrawQuadBatch(batch, matrix, encoder);
            break;
        }
    }
    // Only the counts are reset; the batches keep their buffers for the next flush.
    layer->count = 0;
    layer->batchCount = 0;
    m_pFlushEncoder = nullptr;
    return 1;
}

void XMetalPrimitiveSystem::BuildQuadVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                                              uint64_t count)
{
    // These two kinds also need the quad's position in target pixels; for the others the work ends
    // with the vertices.
    const bool pixelUniforms = batch.type == kPrimitive_Silhouette || batch.type == kPrimitive_Bake;
    XPrimitiveQuad last;
    const uint32_t written = WriteQuadVertices(layer, batch, first, count, pixelUniforms ? &last : nullptr);
    if (!pixelUniforms || written == 0)
        return;
    uint8_t* block = GetUniformBlock(batch);
    if (block == nullptr)
        return;
    // The render target of the pass being drawn.
    float targetWidth = 0.0f;
    float targetHeight = 0.0f;
    // Without a pass both sizes stay 0 and the origin below is simply the top left corner.
    if (m_pFlushEncoder != nullptr && m_pFlushEncoder->GetState().renderPass != nullptr)
    {
        const HMetalRenderPass* pass = m_pFlushEncoder->GetState().renderPass;
        targetWidth = static_cast<float>(static_cast<uint16_t>(pass->GetTargetWidth()));
        targetHeight = static_cast<float>(static_cast<uint16_t>(pass->GetTargetHeight()));
    }
    const XPrimitive& p = *layer.order[first];
    const float tlX = last.x[kQuadCorner_TopLeft];
    const float tlY = last.y[kQuadCorner_TopLeft];
    // Moves the corner from coordinates centred on the target to ones that start at its edge: on a
    // 1920 x 1080 target, (-960, -540) becomes (0, 0).
    const float origin[2] = {tlX + targetWidth / 2.0f, tlY + targetHeight / 2.0f};
    WriteFloats(block, kUniform_ColourA, origin, 2);
    float edge0[2];
    float edge1[2];
    ScaledEdge(last.x[kQuadCorner_TopRight] - tlX, last.y[kQuadCorner_TopRight] - tlY, p.scale, edge0);
    ScaledEdge(last.x[kQuadCorner_BottomLeft] - tlX, last.y[kQuadCorner_BottomLeft] - tlY, p.scale, edge1);
    // The two edges fill bytes 96 to 111, replacing all of colour B, while the origin replaced
    // only the first half of colour A.
    WriteFloats(block, kUniform_ColourB, edge0, 2);
    WriteFloats(block, kUniform_Edge1, edge1, 2);
    // Scale 2, width 256 and uLeft 0.25 give texel 128; the cast drops any fraction. These are
    // integers in the block, hence the plain memcpy instead of WriteFloats.
    const int32_t texel[2] = {
        static_cast<int32_t>(p.scale * static_cast<float>(p.textureWidth) * p.uLeft),
        static_cast<int32_t>(p.scale * static_cast<float>(p.textureHeight) * p.vTop)};
    std::memcpy(block + kUniform_TexelOrigin, texel, sizeof(texel));
}

void XMetalPrimitiveSystem::BuildLineVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                                              uint64_t count)
{
    batch.ReserveVertices(static_cast<uint32_t>(count * 4));
    XPrimitiveVertex* out = batch.vertexData.get();
    for (uint64_t i = first; i < first + count; ++i)
    {
        // Each record writes two vertices, start then end, so line n of the batch begins at vertex
        // 2n. Both ends take the top left colour, and the last coordinate runs from 0 to 1 along
        // the line.
        const XPrimitive& p = *layer.order[i];
        const XPrimitiveColour& c = p.colours[kPrimitiveCorner_TopLeft];
        *out++ = {p.param0, p.param1, p.param2, 1.0f, c.r, c.g, c.b, c.a, 0.0f, 0.0f};
        *out++ = {p.lineEnd[0], p.lineEnd[1], p.lineEnd[2], 1.0f, c.r, c.g, c.b, c.a, 0.0f, 1.0f};
    }
}

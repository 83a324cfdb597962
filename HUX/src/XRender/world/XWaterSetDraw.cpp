/*
 * Draws a water surface as one indexed triangle draw, with wave offsets computed from the clock at
 * the moment of drawing. XMetalDrawWaterSet prepares the buffers, resolves the set's shader
 * handles and textures once, binds them, fills a uniform range and then picks a pipeline. Whether
 * the set has a reflection slot decides between the two pipelines in s_objects, each built at its
 * first use and shared by later water sets. Handles must be resolved before the pipeline is
 * chosen, since both the choice and the vertex layout depend on them.
 */
#include "XRender/world/XWaterSetDraw.h"

#include <algorithm>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/world/XWaterWaves.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XRender/world/XWorldDrawStates.h"
#include "XRender/world/XWorldResources.h"
#include "XRender/world/XWorldSetDrawSteps.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// Position only, three floats; the shader gets no texture coordinates from the vertices.
constexpr uint32_t kVertexBytes = 12;
// Indices are 32-bit here, and the set's index data is counted in bytes, so counts are divided by
// 4.
constexpr uint32_t kIndexBytes = 4;
// The uniform block's offsets.
constexpr uint32_t kModelMatrixAt = 0;
// From here the values are packed without gaps: 192 + 16 = 208, + 16 = 224, + 12 = 236, + 12 =
// 248, then four single floats ending at 264. Bytes 64 to 191 are not written by BindUniforms.
constexpr uint32_t kWaveScaleAt = 192;
constexpr uint32_t kWaveOffsetAt = 208;
constexpr uint32_t kWaterColourAt = 224;
constexpr uint32_t kFogColourAt = 236;
constexpr uint32_t kFogStartAt = 248;
constexpr uint32_t kFogEndAt = 252;
constexpr uint32_t kWaterLevelAt = 256;
constexpr uint32_t kFrontLevelAt = 260;

// What is made once per device: the pipelines with and without reflection, each from the
// functions of the first record drawn with it.
struct WaterObjects
{
    // Entry 0 of each array is the pipeline with reflection, entry 1 the one without.
    uint32_t generation = 0;
    PipelineKey keys[2];
    HMetalRenderPipelineState* pipelines[2] = {};
    // Set when a build is attempted, whatever its result, so a failure is not repeated at each
    // draw.
    bool built[2] = {false, false};
    // The one last chosen.
    int32_t chosen = -1;
};
WaterObjects s_objects;
bool s_reportedNoUniforms = false;

// Looks up each texture by name only if the library has a slot for it, so a set whose shader lacks
// one keeps its texture pointer as it was. Runs while the position handle is -1.
void ResolveHandles(XWaterGeomSet* set, const XWorldDrawContext& context)
{
    XWorldDrawRecord& record = *context.record;
    const char* library = XWorldLibraryOf(record);
    set->m_attribHandlePositions = XWorldAttributeIndex(library, "INvertPosition");
    set->m_samplerHandleWaterNormalMap1 = XWorldTextureIndex(library, "_BumpMap");
    if (set->m_samplerHandleWaterNormalMap1 != -1)
        set->m_bumpTexture = XWorldFindResourceTexture("WaterBump");
    set->m_samplerHandleWaterNormalMap2 = XWorldTextureIndex(library, "_NormalMap");
    if (set->m_samplerHandleWaterNormalMap2 != -1)
        set->m_normalTexture = XWorldFindResourceTexture("WaterNMB");
    set->m_samplerHandleFresnel = XWorldTextureIndex(library, "_Fresnel");
    if (set->m_samplerHandleFresnel != -1)
        set->m_fresnelTexture = XWorldFindResourceTexture("Water Fresnel_RGB");
    const int32_t reflection = XWorldTextureIndex(library, "_ReflectionTex");
    // The set's handle is written only when the slot exists; otherwise it keeps its earlier value,
    // which SetPipeline reads to choose the pipeline.
    if (reflection != -1)
    {
        set->m_samplerHandleReflectionLand = reflection;
        set->m_reflectionTexture = XWorldFindRenderTexture(context.renderContext, "WaterReflection");
    }
    XWorldShapeUniformBuffer(record.shape, library, context.renderContext);
    set->m_uniformHandleModelMatrix = XWorldUniformIndex(library, "ModelMatrix");
}

bool BindUniforms(const XWorldDrawContext& context, XWaterGeomSet* set)
{
    XWorldSetUniforms uniforms;
    // Taken before the clock is read, so a set without a uniform buffer computes no waves.
    if (!XWorldTakeSetUniforms(context, &set->m_drawUniforms, &uniforms))
        return false;
    uint8_t* const block = uniforms.block;
    const uint32_t capacity = uniforms.capacity;
    float waves[4];
    // Each set reads the clock for itself. At 3250 ms the slow time is 3.25 / 20 = 0.1625, and a
    // layer with speed 4 and scale 2 gets 8 x 0.1625 = 1.3, so an offset of about 0.3.
    XWaterWaveOffsets(set->m_waveSpeed, set->m_waveScale, XWaterSlowTime(XWaterReadMilliseconds()), waves);
    // Each write is checked against the capacity by itself: a block of 260 bytes takes the water
    // level (256 + 4) and drops the front level (260 + 4).
    XWorldWrite(block, capacity, kModelMatrixAt, &set->m_modelMatrix, 64);
    XWorldWrite(block, capacity, kWaveScaleAt, &set->m_waveScale, 16);
    XWorldWrite(block, capacity, kWaveOffsetAt, waves, 16);
    XWorldWrite(block, capacity, kWaterColourAt, &set->m_diffuseColor, 12);
    XWorldWrite(block, capacity, kFogColourAt, &set->m_fogColor, 12);
    XWorldWrite(block, capacity, kFogStartAt, &set->m_fogStart, 4);
    XWorldWrite(block, capacity, kFogEndAt, &set->m_fogEnd, 4);
    XWorldWrite(block, capacity, kWaterLevelAt, &set->m_waterLevel, 4);
    XWorldWrite(block, capacity, kFrontLevelAt, &set->m_waterFrontLevel, 4);
    XWorldBindUniforms(context.encoder, uniforms.buffer, uniforms.offset, set->m_uniformHandleModelMatrix);
    return true;
}

// The pipeline with reflection (0) or without (1), built from the record's functions the first
// time it is chosen; false when it could not be built.
bool SetPipeline(const XWorldDrawContext& context, const XWaterGeomSet* set)
{
    const int32_t which = set->m_samplerHandleReflectionLand != -1 ? 0 : 1;
    if (!s_objects.built[which])
    {
        s_objects.built[which] = true;
        const XWorldAttribute position = {set->m_attribHandlePositions, kWorldFloat3, 0};
        // Colour is mixed by source alpha, but the alpha written is the source's own (factor one,
        // destination factor zero), unlike the landscape, which keeps the larger one.
        const HMetalColourAttachmentKey blend =
            XWorldBlend(kWorldBlendAdd, kWorldFactorSourceAlpha, kWorldFactorOneMinusSourceAlpha,
                        kWorldBlendAdd, kWorldFactorOne, kWorldFactorZero);
        // The functions of the record that comes first are fixed into the pipeline; later records
        // with the same choice are drawn with it whatever functions they carry.
        s_objects.keys[which] =
            XWorldPipelineKey(&position, 1, kVertexBytes, blend, kWorldRGBA8, kWorldDepth32,
                              context.record->vertexFunction, context.record->fragmentFunction);
        s_objects.pipelines[which] =
            HMetalDevice::GetInstance()->CreateRenderPipelineState(s_objects.keys[which]);
    }
    s_objects.chosen = which;
    return XWorldSetPipeline(context.encoder, s_objects.pipelines[which], s_objects.keys[which]);
}
} // namespace

HRESULT XMetalDrawWaterSet(const XWorldDrawContext& context, XWaterGeomSet* set)
{
    if (set == nullptr || set->m_numVertices == 0 || set->m_numIndices == 0)
        return S_OK;
    if (context.record == nullptr || context.record->shape == nullptr)
        return E_FAIL;
    XWorldInstallReleaseHooks();
    // Must run before SetPipeline reads the built flags, or pipelines of a former device would be
    // used.
    XWorldRenewForDevice(&s_objects);

    XWorldIndexedBuffers buffers;
    // The pair {3, 3} stands for plain triangles: groups of three indices, all of them drawn.
    if (!XWorldPrepareIndexedSet(context, set, &set->m_renderCache.vertexBuffer,
                                 {set->m_vertexData.GetData(), set->m_numVertices, kVertexBytes,
                                  set->m_vertexData.GetCount() / kVertexBytes},
                                 &set->m_indexBuffer,
                                 {set->m_indexData.GetData(), set->m_numIndices, kIndexBytes,
                                  set->m_indexData.GetCount() / kIndexBytes},
                                 {3, 3}, &set->m_drawableIndices, &buffers))
        return S_OK;

    if (set->m_attribHandlePositions == -1)
        ResolveHandles(set, context);
    // XWorldBindTexture skips a null texture or a slot of -1, so these four calls need no checks
    // here.
    XWorldBindTexture(context.encoder, static_cast<HMetalTexture*>(set->m_bumpTexture),
                      set->m_samplerHandleWaterNormalMap1);
    XWorldBindTexture(context.encoder, static_cast<HMetalTexture*>(set->m_normalTexture),
                      set->m_samplerHandleWaterNormalMap2);
    XWorldBindTexture(context.encoder, static_cast<HMetalTexture*>(set->m_fresnelTexture),
                      set->m_samplerHandleFresnel);
    XWorldBindTexture(context.encoder, static_cast<HMetalTexture*>(set->m_reflectionTexture),
                      set->m_samplerHandleReflectionLand);
    if (!BindUniforms(context, set))
    {
        XWorldReportOnce(&s_reportedNoUniforms, "Water: the shape has no uniform buffer; nothing is drawn");
        return S_OK;
    }
    // Comes after the uniforms, so a set that cannot be drawn for want of a uniform buffer does
    // not build a pipeline.
    if (!SetPipeline(context, set))
        return S_OK;
    XWorldSetFixedStates(context.encoder);
    context.encoder->ApplyStates();
    // Without a Metal encoder the steps above still run and only the draw is left out.
    if (const auto& metal = context.encoder->GetMTLEncoder())
        metal->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, buffers.indexCount,
                                     host::MTLIndexTypeUInt32, buffers.indices->GetMTLBuffer(), 0);
    return S_OK;
}

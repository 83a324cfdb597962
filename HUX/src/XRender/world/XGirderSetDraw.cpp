#include "XRender/world/XGirderSetDraw.h"

#include <algorithm>
#include <cstring>

#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/resources/IXMetalApiResourceManager.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XRender/world/XWorldDrawStates.h"
#include "XRender/world/XWorldResources.h"
#include "XRender/world/XWorldSetDrawSteps.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
constexpr float kPi = 3.1415927f;
// The shared buffer's ranges, taken in turn by the draws of girder sets, so that a draw never
// rewrites blocks an earlier one (of this frame or one still in flight) reads.
constexpr uint32_t kRanges = 16;
constexpr float kQuad[18] = {1, -1, 0, -1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0, -1, 1, 0};

// What is made once per device: the pipeline and the shared uniform buffer.
struct GirderObjects
{
    uint32_t generation = 0;
    bool built = false;
    PipelineKey key;
    HMetalRenderPipelineState* pipeline = nullptr;
    HMetalBuffer* uniforms = nullptr;
    // Girders one range holds, and the range the next draw takes.
    uint32_t rangeCapacity = 0;
    uint32_t nextRange = 0;
};
GirderObjects s_objects;
bool s_reportedOverCapacity = false;
bool s_reportedKind = false;

void ResolveHandles(XGirderGeomSet* set, const XWorldDrawContext& context)
{
    const XWorldDrawRecord& record = *context.record;
    const char* library = XWorldLibraryOf(record);
    set->m_attribHandlePositions = XWorldAttributeIndex(library, "INvertPosition");
    set->m_uniformHandleCentroid = XWorldUniformIndex(library, "centerPosition");
    set->m_samplerHandleColour = XWorldTextureIndex(library, "sTexture");
    XWorldResolveDamageTextures(set, library, context.renderContext);
}

void BuildPipeline(XGirderGeomSet* set, const XWorldDrawRecord& record)
{
    if (s_objects.built)
        return;
    s_objects.built = true;
    const XWorldAttribute position = {set->m_attribHandlePositions, kWorldFloat3, 0};
    const HMetalColourAttachmentKey blend =
        XWorldBlend(kWorldBlendAdd, kWorldFactorSourceAlpha, kWorldFactorOneMinusSourceAlpha, kWorldBlendAdd,
                    kWorldFactorSourceAlpha, kWorldFactorOneMinusSourceAlpha);
    s_objects.key = XWorldPipelineKey(&position, 1, 12, blend, kWorldRGBA8, kWorldDepth32,
                                      record.vertexFunction, record.fragmentFunction);
    s_objects.pipeline = HMetalDevice::GetInstance()->CreateRenderPipelineState(s_objects.key);
    XWorldAdoptVertexDescriptor(s_objects.key, set, record.shaderInstance);
}

// The next range of the shared buffer, made with the set's capacity (or larger when a set needs
// more than it was made for); null without a device.
uint8_t* TakeRange(uint32_t girders, uint32_t capacity, HMetalBuffer** buffer, uint32_t* offset)
{
    const uint32_t wanted = std::max(girders, capacity);
    // A capacity no buffer can hold draws nothing rather than a buffer of a wrapped size.
    if (uint64_t(wanted) * kGirderBlockBytes * kRanges > UINT32_MAX)
        return nullptr;
    if (s_objects.uniforms == nullptr || s_objects.rangeCapacity < girders)
    {
        s_objects.uniforms = HMetalDevice::GetInstance()->CreateBuffer(
            s_objects.uniforms, wanted * kGirderBlockBytes * kRanges, 0);
        s_objects.rangeCapacity = s_objects.uniforms != nullptr && s_objects.uniforms->IsValid() ? wanted : 0;
        s_objects.nextRange = 0;
    }
    auto* contents =
        s_objects.uniforms != nullptr ? static_cast<uint8_t*>(s_objects.uniforms->GetContents()) : nullptr;
    if (contents == nullptr)
        return nullptr;
    const uint32_t range = s_objects.nextRange;
    s_objects.nextRange = (range + 1) % kRanges;
    *buffer = s_objects.uniforms;
    *offset = range * s_objects.rangeCapacity * kGirderBlockBytes;
    return contents + *offset;
}

void DrawGirders(const XWorldDrawContext& context, XGirderGeomSet* set, uint32_t drawn)
{
    HMetalBuffer* buffer = nullptr;
    uint32_t base = 0;
    uint8_t* blocks = TakeRange(drawn, set->m_capacity, &buffer, &base);
    if (blocks == nullptr)
        return;
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = context.encoder->GetMTLEncoder();
    const XGirderRecord* girders = set->m_girderData.GetData();
    for (uint32_t i = 0; i < drawn; ++i)
    {
        const XGirderRecord& girder = girders[i];
        // A kind the set has no texture and size for is not drawn.
        if (girder.kind >= XGirderGeomSet::kKinds)
        {
            XWorldReportOnce(&s_reportedKind, "Girders: a girder of an unknown kind is not drawn");
            continue;
        }
        XGirderWriteBlock(*set, girder, blocks + i * kGirderBlockBytes);
        XWorldBindUniforms(context.encoder, buffer, base + i * kGirderBlockBytes,
                           set->m_uniformHandleCentroid);
        XWorldBindTexture(context.encoder,
                          static_cast<HMetalTexture*>(set->m_kindTextures[girder.kind].texture),
                          set->m_samplerHandleColour);
        context.encoder->ApplyStates();
        if (metal)
            metal->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    }
}
} // namespace

uint32_t XGirderDrawnCount(const XGirderGeomSet& set)
{
    const uint32_t count = set.m_girdersCount > 0 ? uint32_t(set.m_girdersCount) : 0;
    return std::min({count, set.m_capacity, set.m_girderData.GetCount()});
}

void XGirderWriteBlock(const XGirderGeomSet& set, const XGirderRecord& girder, uint8_t* block)
{
    const XGirderKindTexture& kind = set.m_kindTextures[std::min(girder.kind, XGirderGeomSet::kKinds - 1)];
    const float values[12] = {girder.x,
                              girder.y,
                              girder.z,
                              girder.angleDegrees * kPi / 180.0f,
                              girder.colourValue,
                              girder.flag == 1 ? 0.0f : 1.0f,
                              girder.colourValue,
                              girder.colourValue,
                              girder.width,
                              girder.height,
                              girder.width / kind.width,
                              girder.height / kind.height};
    std::memcpy(block, values, sizeof(values));
}

HRESULT XMetalDrawGirderSet(const XWorldDrawContext& context, XGirderGeomSet* set)
{
    if (set == nullptr)
        return S_OK;
    if (context.record == nullptr || context.record->shape == nullptr)
        return E_FAIL;
    XWorldInstallReleaseHooks();
    XWorldRenewForDevice(&s_objects);
    XWorldDrawRecord& record = *context.record;
    HMetalDevice* device = HMetalDevice::GetInstance();
    auto* quad = static_cast<HMetalBuffer*>(set->m_renderCache.vertexBuffer);
    if (quad == nullptr && device->IsInitialised())
    {
        quad = device->CreateBufferWithBytes(nullptr, kQuad, sizeof(kQuad));
        set->m_renderCache.vertexBuffer = quad;
        if (quad != nullptr && context.renderContext != nullptr)
            context.renderContext->RegisterApiResource(kMetalApiResource_GameGeometry, set, quad);
    }
    if (record.vertexBuffer != nullptr)
        *record.vertexBuffer = quad;
    if (set->m_girderData.GetData() == nullptr || set->m_girdersCount <= 0)
        return S_OK;
    if (context.preparing || context.encoder == nullptr || quad == nullptr)
        return S_OK;
    if (const auto& metal = context.encoder->GetMTLEncoder())
        metal->setVertexBuffer(quad->GetMTLBuffer(), 0, 0);
    XSClearChanged(set);

    if (set->m_attribHandlePositions == -1)
        ResolveHandles(set, context);
    BuildPipeline(set, record);
    if (!XWorldSetPipeline(context.encoder, s_objects.pipeline, s_objects.key))
        return S_OK;
    XWorldSetFixedStates(context.encoder);
    XWorldBindDamageTextures(context.encoder, set);
    const uint32_t drawn = XGirderDrawnCount(*set);
    if (drawn < uint32_t(set->m_girdersCount))
        XWorldReportOnce(&s_reportedOverCapacity,
                         "Girders: GirdersCount is past the set's capacity or records; only those are drawn");
    DrawGirders(context, set, drawn);
    return S_OK;
}

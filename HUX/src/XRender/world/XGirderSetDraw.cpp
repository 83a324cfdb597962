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
// Every draw of a frame takes a range of the shared buffer of its own: the GPU reads the blocks
// when the frame's command buffers run, after every draw has written its own. The ranges start
// over when a new frame begins (the frame waits for the GPU before it draws); a frame that
// wants more than the buffer holds gets a larger buffer in its place, the earlier draws keeping
// the old one, up to kMaxRanges draws a frame, past which girder draws are refused and counted.
constexpr uint32_t kFirstRanges = 16;
constexpr uint32_t kMaxRanges = 1024;
constexpr float kQuad[18] = {1, -1, 0, -1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0, -1, 1, 0};

// What is made once per device: the pipeline and the shared uniform buffer.
struct GirderObjects
{
    uint32_t generation = 0;
    bool built = false;
    PipelineKey key;
    HMetalRenderPipelineState* pipeline = nullptr;
    HMetalBuffer* uniforms = nullptr;
    // Girders one range holds, the ranges the buffer holds, the range the next draw takes and
    // the frame those taken belong to.
    uint32_t rangeCapacity = 0;
    uint32_t rangeCount = 0;
    uint32_t nextRange = 0;
    uint32_t frame = 0;
    // Draws refused since the device was made: the frame had taken kMaxRanges ranges.
    uint64_t refused = 0;
};
GirderObjects s_objects;
bool s_reportedOverCapacity = false;
bool s_reportedKind = false;
bool s_reportedRefused = false;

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

// The shared buffer made anew for ranges of that many girders, the old one left to the draws
// that were given it; false without a device or for a size no buffer can hold.
bool MakeRanges(uint32_t girders, uint32_t ranges)
{
    if (uint64_t(girders) * kGirderBlockBytes * ranges > UINT32_MAX)
        return false;
    s_objects.uniforms =
        HMetalDevice::GetInstance()->CreateBuffer(s_objects.uniforms, girders * kGirderBlockBytes * ranges, 0);
    const bool made = s_objects.uniforms != nullptr && s_objects.uniforms->IsValid();
    s_objects.rangeCapacity = made ? girders : 0;
    s_objects.rangeCount = made ? ranges : 0;
    s_objects.nextRange = 0;
    return made;
}

// This draw's range of the shared buffer, of the set's capacity (or more when a set needs more
// than it was made for); null without a device, or when the frame has taken every range it may.
uint8_t* TakeRange(uint32_t girders, uint32_t capacity, HMetalBuffer** buffer, uint32_t* offset)
{
    const uint32_t frame = HMetalDevice::GetInstance()->GetFrameNumber();
    if (frame != s_objects.frame)
    {
        s_objects.frame = frame;
        s_objects.nextRange = 0;
    }
    const uint32_t wanted = std::max(girders, capacity);
    if (s_objects.uniforms == nullptr || s_objects.rangeCapacity < girders)
    {
        // Ranges of another size: the frame's draws so far keep the old buffer.
        if (!MakeRanges(wanted, std::max(s_objects.rangeCount, kFirstRanges)))
            return nullptr;
    }
    else if (s_objects.nextRange == s_objects.rangeCount)
    {
        if (s_objects.rangeCount >= kMaxRanges)
        {
            ++s_objects.refused;
            XWorldReportOnce(&s_reportedRefused, "Girders: more girder draws in a frame than the buffer may "
                                                 "hold; the later ones are not drawn");
            return nullptr;
        }
        // The draws so far read the old buffer; this one goes on with the next range of the new.
        const uint32_t next = s_objects.nextRange;
        if (!MakeRanges(s_objects.rangeCapacity, std::min(s_objects.rangeCount * 2, kMaxRanges)))
            return nullptr;
        s_objects.nextRange = next;
    }
    auto* contents =
        s_objects.uniforms != nullptr ? static_cast<uint8_t*>(s_objects.uniforms->GetContents()) : nullptr;
    if (contents == nullptr)
        return nullptr;
    const uint32_t range = s_objects.nextRange++;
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

uint64_t XGirderRefusedDraws()
{
    return s_objects.refused;
}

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

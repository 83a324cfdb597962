// The second phase of the threaded draw: each bin, sorted, is drawn record by record on the
// pass's encoder. What a record needs is compared with what was last sent in the bin (pipeline,
// functions, vertex buffer, the texture at each index, cull mode, depth-stencil description,
// stencil reference) and only the differences go to the encoder. A shader instance keeps the
// pipeline made for its first record, for the vertex layout and pass it was made with. A shape's
// further placement writes its uniforms into a range of the frame's shared buffer, so that each
// draw of the shape reads its own values when the commands run.
#include <algorithm>
#include <cstring>

#include "XRender/XRenderModule.h"
#include "XRender/draw/XMetalEncoderStates.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/threaded/XDrawUniformArena.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/XThreadedStateWord.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/attributes/XSRenderStateEnums.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/core/XSClassKind.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformInstance.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MetalShaderSlots.h"

struct XMetalDrawAction_Threaded::SentStates
{
    const HMetalRenderPipelineState* pipeline = nullptr;
    // A kept pipeline was bound without the encoder's description: the next description is
    // looked up whole.
    bool descriptionStale = true;
    const void* vertexFunction = nullptr;
    const void* fragmentFunction = nullptr;
    const void* vertexBuffer = nullptr;
    const HMetalTexture* textures[host::kMetalSlotsPerStage] = {};
    bool cullSent = false;
    uint32_t cullMode = 0;
    bool depthStencilSent = false;
    DepthStencilKey depthStencil;
    bool stencilReferenceSent = false;
    uint32_t stencilReference = 0;
};

namespace
{
// The record's depth and stencil as the pass can take them.
DepthStencilKey DepthStencilOf(const XDrawRecord& record, bool passHasDepth)
{
    DepthStencilKey key;
    const XStencilTest* stencil = record.stencil;
    if (stencil != nullptr && (record.stateBits & kXStateWord_Stencil) != 0)
    {
        key.stencilCompareFunction = stencil->m_compareFunction;
        key.stencilFailureOperation = stencil->m_failOp;
        key.depthFailureOperation = stencil->m_depthFailOp;
        key.depthStencilPassOperation = stencil->m_depthPassOp;
        key.readMask = key.writeMask = stencil->m_testMask;
    }
    else
    {
        key.stencilCompareFunction = kCompareFunctionAlways;
        key.stencilFailureOperation = kStencilOpKeep;
        key.depthFailureOperation = kStencilOpKeep;
        key.depthStencilPassOperation = kStencilOpReplace;
        key.readMask = key.writeMask = 0;
    }
    const bool test = passHasDepth && (record.stateBits & kXStateWord_DepthTest) != 0;
    key.depthCompareFunction = test ? kCompareFunctionLess : kCompareFunctionAlways;
    key.depthWriteEnabled = passHasDepth && (record.stateBits & kXStateWord_DepthWrite) != 0 ? 1 : 0;
    return key;
}

// The producer wrote each record last, on its own processor: fetched a few records ahead, its
// lines arrive while earlier records are drawn rather than one by one as the draw reads them.
constexpr uint32_t kPrefetchAhead = 2;

void PrefetchRecord(const XDrawRecord* record)
{
    const char* bytes = reinterpret_cast<const char*>(record);
    for (size_t at = 0; at < sizeof(XDrawRecord); at += 64)
        __builtin_prefetch(bytes + at);
}

void VisitUniforms(XActionBase* action, const HuxArrayRef<HuxContainerArray>& uniforms)
{
    for (uint32_t i = 0, n = uniforms.GetCount(); i < n; ++i)
    {
        auto* instance = XSCast<XUniformInstance>(
            XContainer::FromSerializable(uniforms.GetElementsAs<IXSerializable*>()[i]));
        if (instance == nullptr || instance->m_parameterHandle == XUniformInstance::kHandle_Absent)
            continue;
        if (XUniform* uniform = instance->GetContents())
            action->Dispatch(uniform);
    }
}
} // namespace

HRESULT XMetalDrawAction_Threaded::DrawBins()
{
    // The handlers of the walk are bound by the first Apply; a set-up that only applied the
    // action to nothing still draws with them.
    if (m_pActionClass == nullptr)
    {
        m_pActionClass = GetClass();
        RefreshHandlers();
    }
    // Preparation: bin 0, then bin 1. Keys the producer took before a texture was made, freed
    // or moved would order a bin otherwise than keys taken now; bin 0's preparation may make
    // one that bin 1's records show, so the count is asked again before each bin.
    m_bins.state = XDrawBinSet::kState_Preparing;
    m_bins.encoder = m_pEncoder;
    HMetalDevice* device = HMetalDevice::GetInstance();
    for (uint32_t bin = 0; bin < XDrawBinSet::kBins; ++bin)
    {
        if (m_bins.aheadTextureIds != device->GetTextureIdCount())
            XDrawDiscardAheadBin(&m_bins, bin);
        CollectBin(bin);
    }

    m_pRecord = nullptr;
    m_bins.state = XDrawBinSet::kState_Drawing;
    if ((m_bins.drawCounts[0] != 0 || m_bins.drawCounts[1] != 0) && m_pEncoder != nullptr &&
        m_pEncoder->GetMTLEncoder())
    {
        m_bins.encoder = m_pEncoder;
        for (uint32_t bin = 0; bin < XDrawBinSet::kBins; ++bin)
            DrawBin(bin);
    }
    m_pRecord = nullptr;
    m_pShape = nullptr;
    m_bins.current = nullptr;
    m_drawValuesValid = false;
    m_uniforms = XMetalUniformRange();

    XDrawResetBinSet(&m_bins);
    m_bins.state = XDrawBinSet::kState_Idle;
    return S_OK;
}

void XMetalDrawAction_Threaded::DrawBin(uint32_t bin)
{
    if (m_bins.sortedAhead[bin] == 0 || m_bins.sortedWith[bin] != m_bins.compare[bin])
        XDrawSortBin(&m_bins, bin);
    SentStates sent;
    XDrawRecord* const* list = m_bins.drawLists[bin];
    for (uint32_t i = 0, n = m_bins.drawCounts[bin]; i < n; ++i)
    {
        if (i + kPrefetchAhead < n)
            PrefetchRecord(list[i + kPrefetchAhead]);
        DrawRecord(list[i], &sent);
    }
}

bool XMetalDrawAction_Threaded::TakeUniforms(const XDrawRecord& record)
{
    auto* own = static_cast<HMetalBuffer*>(m_pShape->m_uniformBuffer);
    m_uniforms = XMetalWholeBuffer(own);
    if (record.base == nullptr || own == nullptr)
        return true;
    if (!XDrawUniformArena::Get().Take(own->GetLength(), &m_uniforms))
        return false;
    // What no handler writes for this draw reads as the shape's own buffer holds it.
    if (const void* values = own->GetContents())
        std::memcpy(static_cast<uint8_t*>(m_uniforms.buffer->GetContents()) + m_uniforms.offset, values,
                    m_uniforms.length);
    return true;
}

void XMetalDrawAction_Threaded::DrawRecord(XDrawRecord* record, SentStates* sent)
{
    m_bins.current = record;
    m_pRecord = record;
    m_pShape = record->shape;
    m_drawValuesValid = false;
    // Without a range of its own a further placement would show the values of another draw.
    if (!TakeUniforms(*record))
        return;
    XPsShaderInstance* instance = record->shaderInstance;
    XPsGeoSet* geometry = record->notGeoSet != 0 ? nullptr : XSCast<XPsGeoSet>(m_pShape->m_geometry.Get());
    HMetalRenderEncoderImpl& state = m_pEncoder->GetState();
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = m_pEncoder->GetMTLEncoder();

    // The instance's pipeline fits when it was made for this layout and this pass.
    const HMetalRenderPipelineState* cached = nullptr;
    if (geometry != nullptr)
    {
        instance->NoteVertexLayout(reinterpret_cast<uintptr_t>(&geometry->m_renderCache));
        if (instance->m_renderStatePass == reinterpret_cast<uintptr_t>(state.renderPass))
            cached = reinterpret_cast<const HMetalRenderPipelineState*>(instance->m_renderStateCache);
    }
    if (cached != nullptr)
    {
        if (cached != sent->pipeline)
        {
            metal->setRenderPipelineState(cached->GetMTLRenderPipelineState());
            sent->pipeline = cached;
        }
        state.pipelineState = const_cast<HMetalRenderPipelineState*>(cached);
        state.pipelineChanged = 0;
        state.pipelineFailed = 0;
        sent->descriptionStale = true;
    }
    if (record->vertexFunction != sent->vertexFunction || record->fragmentFunction != sent->fragmentFunction)
    {
        std::fill(std::begin(sent->textures), std::end(sent->textures), nullptr);
        sent->vertexFunction = record->vertexFunction;
        sent->fragmentFunction = record->fragmentFunction;
    }
    WriteUniforms(record);
    BindTextures(record, sent);

    if (record->notGeoSet != 0)
    {
        // The geometry draws itself and leaves the encoder as it likes.
        XSVisit(this, m_pShape->m_geometry);
        *sent = SentStates();
        return;
    }
    if (record->vertexBuffer == nullptr || geometry == nullptr)
        return;
    if (cached == nullptr)
    {
        XMetalPreparePipeline(m_pEncoder, static_cast<HMetalFunction*>(record->vertexFunction),
                              static_cast<HMetalFunction*>(record->fragmentFunction), *geometry,
                              instance->m_libraryName);
        // At a bin's start the encoder's pipeline may be another drawer's.
        if (sent->descriptionStale)
            state.pipelineChanged = 1;
        sent->descriptionStale = false;
    }
    if (record->vertexBuffer != sent->vertexBuffer)
    {
        metal->setVertexBuffer(static_cast<HMetalBuffer*>(record->vertexBuffer)->GetMTLBuffer(), 0, 0);
        sent->vertexBuffer = record->vertexBuffer;
    }
    SendRenderStates(record, sent, cached != nullptr);
    DrawGeometry(record, *geometry);
    if (cached == nullptr && state.pipelineState != nullptr)
    {
        instance->m_renderStateCache = reinterpret_cast<uintptr_t>(state.pipelineState);
        instance->m_renderStatePass = reinterpret_cast<uintptr_t>(state.renderPass);
        sent->pipeline = state.pipelineState;
    }
}

void XMetalDrawAction_Threaded::WriteUniforms(XDrawRecord* record)
{
    VisitUniforms(this, record->shaderInstance->m_uniforms);
    VisitUniforms(this, m_pShape->m_uniforms);
    if (m_uniforms.buffer != nullptr)
        XMetalBindUniformBuffer(m_pEncoder, m_uniforms, record->shaderInstance->m_libraryName);
}

void XMetalDrawAction_Threaded::BindTextures(XDrawRecord* record, SentStates* sent)
{
    // Each slot's texture goes to the index the shader reads it at, unless it is there already.
    const uint32_t* handles = m_pShape->m_textureParameterHandles.GetElementsAs<uint32_t>();
    const uint32_t count =
        std::min<uint32_t>(m_pShape->m_textureParameterHandles.GetCount(), XDrawRecord::kTextureSlots);
    for (uint32_t i = 0; i < count; ++i)
    {
        HMetalTexture* texture = XThreadedTextureOf(record->textures[i]);
        const uint32_t index = handles[i];
        if (texture == nullptr || index >= host::kMetalSlotsPerStage || sent->textures[index] == texture)
            continue;
        XMetalBindFragmentTexture(m_pEncoder, texture, index);
        sent->textures[index] = texture;
    }
}

void XMetalDrawAction_Threaded::SendRenderStates(XDrawRecord* record, SentStates* sent, bool cachedPipeline)
{
    HMetalRenderEncoderImpl& state = m_pEncoder->GetState();
    const uint32_t word = record->stateBits;
    if (!cachedPipeline)
    {
        const uint32_t attachments =
            std::min(state.renderPass != nullptr ? state.renderPass->GetColourAttachmentCount() : 0u,
                     PipelineKey::kMaxColourAttachments);
        const HMetalColourAttachmentKey blend =
            XMetalBlendAttachment(XStateWordSource(word), XStateWordDest(word));
        PipelineKey& key = state.pipelineKey;
        for (uint32_t i = 0; i < attachments; ++i)
            if (std::memcmp(&key.colourAttachments[i], &blend, sizeof(blend)) != 0)
            {
                key.colourAttachments[i] = blend;
                state.pipelineChanged = 1;
            }
        if (key.colourAttachmentCount < attachments)
        {
            key.colourAttachmentCount = attachments;
            state.pipelineChanged = 1;
        }
    }
    const uint32_t cull = XMetalCullMode(XStateWordCull(word), false);
    if (!sent->cullSent || cull != sent->cullMode)
    {
        m_pEncoder->GetMTLEncoder()->setCullMode(static_cast<host::MTLCullMode>(cull));
        sent->cullSent = true;
        sent->cullMode = cull;
    }
    const bool passHasDepth =
        state.renderPass != nullptr && state.renderPass->GetDescriptor().depthAttachment.texture != nullptr;
    const DepthStencilKey depthStencil = DepthStencilOf(*record, passHasDepth);
    if (!sent->depthStencilSent || !(depthStencil == sent->depthStencil))
    {
        // Bound by the encoder before the draw, from the device's cache.
        state.depthStencilKey = depthStencil;
        state.depthStencilChanged = 1;
        sent->depthStencilSent = true;
        sent->depthStencil = depthStencil;
    }
    const bool stencil = record->stencil != nullptr && (word & kXStateWord_Stencil) != 0;
    if (stencil && (!sent->stencilReferenceSent || sent->stencilReference != record->stencil->m_refValue))
    {
        m_pEncoder->GetMTLEncoder()->setStencilReferenceValue(record->stencil->m_refValue);
        sent->stencilReferenceSent = true;
        sent->stencilReference = record->stencil->m_refValue;
    }
}

void XMetalDrawAction_Threaded::DrawGeometry(XDrawRecord* record, const XPsGeoSet& geometry)
{
    uint32_t type = 0;
    uint64_t count = 0;
    if (!XMetalPrimitivesOf(geometry, &type, &count))
        return;
    if (!XMetalGeoSetHolds(geometry, count))
    {
        // Drawing past what was uploaded reads outside the buffer: the record is not drawn again.
        XRenderLogError(
            "XMetalDrawAction_Threaded: %s needs %llu indices its geometry does not hold; not drawn",
            static_cast<const char*>(m_pShape->m_name), static_cast<unsigned long long>(count));
        record->drawable = 0;
        return;
    }
    m_pEncoder->ApplyStates();
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = m_pEncoder->GetMTLEncoder();
    const auto primitive = static_cast<host::MTLPrimitiveType>(type);
    if (const auto* indices = static_cast<const HMetalBuffer*>(record->indexBuffer))
        metal->drawIndexedPrimitives(
            primitive, count, record->indexType != 0 ? host::MTLIndexTypeUInt32 : host::MTLIndexTypeUInt16,
            indices->GetMTLBuffer(), 0);
    else
        metal->drawPrimitives(primitive, 0, count);
}

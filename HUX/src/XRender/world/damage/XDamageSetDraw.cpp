/*
 * Turns the submissions queued in a damage set into Metal draws. XMetalDrawDamageSet prepares the
 * device objects, handles and textures, then passes the queue entries one by one to a QueueDraw,
 * which looks up the entry's record, selects a pipeline, fills a uniform block and draws either
 * the shared quad or vertices worked out for that shape. s_objects keeps the buffers, pipelines
 * and region counters between calls and is shared by all sets. The occluder pass reads the queue
 * and leaves it, while any other pass empties it, so the occluder pass has to come first in a
 * frame.
 */
#include "XRender/world/damage/XDamageSetDraw.h"

#include <algorithm>
#include <cstring>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XRender/world/XWorldDrawStates.h"
#include "XRender/world/XWorldResources.h"
#include "XRender/world/damage/XDamageBlocks.h"
#include "XRender/world/damage/XDamageGeometry.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// The template: the quad, then the triangle.
constexpr XDamagePoint kTemplate[9] = {{1, -1, 0}, {-1, -1, 0},      {-1, 1, 0},        {1, 1, 0}, {1, -1, 0},
                                       {-1, 1, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {0, 0, 0}};
constexpr uint32_t kTemplateBytes = sizeof(kTemplate);
// Six corners of three floats take 72 bytes, so a region holds 72 bytes for each occluder a shape
// may have.
constexpr uint32_t kOccluderRegionBytes = XDamageShape::kMaxOccluders * 6 * sizeof(XDamagePoint);

// The values index keys, pipelines and built in DamageObjects, so kPipelineCount has to stay last.
enum Pipeline : uint32_t
{
    kOccluderPipeline,
    kExplosionPipeline,
    kShapePipeline,
    kGirderPipeline,
    kPipelineCount,
};

// What is made once per device.
struct DamageObjects
{
    uint32_t generation = 0;
    // Tells whether occluderPassCode has been read; the code alone could not, since its starting
    // value 0 might also be a real code.
    bool occluderPassKnown = false;
    uint32_t occluderPassCode = 0;
    HMetalBuffer* templateBuffer = nullptr;
    HMetalBuffer* occluderVertices = nullptr;
    HMetalBuffer* triangleVertices = nullptr;
    // Regions taken in the frame (given back with the queue), and the frame's share of the
    // buffers: frames take their shares in turn, so a frame still in flight keeps its vertices.
    uint32_t occluderRegions = 0;
    uint32_t triangleRegions = 0;
    uint32_t frameShare = 0;
    PipelineKey keys[kPipelineCount];
    HMetalRenderPipelineState* pipelines[kPipelineCount] = {};
    // Set at the first attempt to build, whether or not it gave a pipeline.
    bool built[kPipelineCount] = {};
};
DamageObjects s_objects;
bool s_reportedNoPass = false;

// Looks the pass up by name until it is found and then keeps its code. As long as it is missing,
// XMetalDrawDamageSet treats each pass as an ordinary one, which draws the shapes and empties the
// queue.
void FindOccluderPass()
{
    if (s_objects.occluderPassKnown)
        return;
    // Until the script has the pass, no pass is the occluder pass; it is looked for again.
    SceneScript* script = XWorldFindSceneScript();
    const ScenePass* pass = script != nullptr ? script->FindPass(kDamageOccluderPassName) : nullptr;
    if (pass == nullptr)
    {
        XWorldReportOnce(&s_reportedNoPass,
                         "Damage: the scene script has no pass \"Pass_OMGOccluder\" (yet)");
        return;
    }
    s_objects.occluderPassKnown = true;
    s_objects.occluderPassCode = *pass->GetCode();
}

// Makes the buffer on first request and answers the same one from then on. The size counts only at
// that first request, so a slot has to be asked for with the same size each time. If creation
// gives null, the slot stays empty and the next call tries again.
HMetalBuffer* Buffer(HMetalBuffer** slot, uint32_t bytes)
{
    if (*slot == nullptr)
        *slot = HMetalDevice::GetInstance()->CreateBuffer(nullptr, bytes, 0);
    return *slot;
}

// Fills all four handles together. The caller tests only the position handle for -1, so that one
// stands for the whole group.
void ResolveHandles(XDamageGeomSet* set, const XWorldDrawRecord& record)
{
    const char* library = XWorldLibraryOf(record);
    set->m_attribHandlePositions = XWorldAttributeIndex(library, "INvertPosition");
    set->m_samplerHandleRim = XWorldTextureIndex(library, "sRim");
    set->m_samplerHandleDamageOMGOccluderSurface = XWorldTextureIndex(library, "sOccluderSurface");
    set->m_uniformHandleRadius = XWorldUniformIndex(library, "radius");
}

// In Metal, reverse subtract takes the source from what the target holds, and max keeps the larger
// of the two. With both factors one, a target of 0.8 and a source of 0.3 give 0.5 by the first and
// 0.8 by the second.
HMetalColourAttachmentKey Attachment(Pipeline which)
{
    switch (which)
    {
    case kOccluderPipeline:
        return {};
    case kGirderPipeline:
        return XWorldBlend(kWorldBlendReverseSubtract, kWorldFactorOne, kWorldFactorOne, kWorldBlendAdd,
                           kWorldFactorOne, kWorldFactorZero);
    default:
        return XWorldBlend(kWorldBlendMax, kWorldFactorOne, kWorldFactorOne, kWorldBlendReverseSubtract,
                           kWorldFactorOne, kWorldFactorOne);
    }
}

// Builds the pipeline at its first use (its vertex description then goes into the set's block)
// and answers it.
HMetalRenderPipelineState* PipelineFor(Pipeline which, XDamageGeomSet* set, const XWorldDrawRecord& record)
{
    if (!s_objects.built[which])
    {
        // Marked before the attempt, so a creation that gives null is not repeated on each draw;
        // the null is then what later calls get.
        s_objects.built[which] = true;
        const XWorldAttribute position = {set->m_attribHandlePositions, kWorldFloat3, 0};
        // The shader functions come from the record that first needs this pipeline, and later
        // records reuse the result. Metal wants the pipeline's colour format to match the target,
        // hence the single-channel format for the occluder pass and the four-channel one for the
        // rest. The position handle must have been resolved by now.
        s_objects.keys[which] = XWorldPipelineKey(&position, 1, sizeof(XDamagePoint), Attachment(which),
                                                  which == kOccluderPipeline ? kWorldR8 : kWorldRGBA8, 0,
                                                  record.vertexFunction, record.fragmentFunction);
        s_objects.pipelines[which] =
            HMetalDevice::GetInstance()->CreateRenderPipelineState(s_objects.keys[which]);
        XWorldAdoptVertexDescriptor(s_objects.keys[which], set, record.shaderInstance);
    }
    return s_objects.pipelines[which];
}

// One frame of drawing the queue.
class QueueDraw
{
public:
    // Keeps references to the context and to its encoder pointer, so it must not outlive the call
    // that made it.
    QueueDraw(const XWorldDrawContext& context, XDamageGeomSet* set, bool occluderPass)
        : m_context(context), m_set(set), m_occluderPass(occluderPass),
          m_metal(context.encoder->GetMTLEncoder())
    {
    }

    void Entry(const XDamageSubmission& entry);

private:
    // The record of the entry, or null (counted as dropped) when the set holds none there.
    template <class Record>
    const Record* RecordOf(const XSRuntimeBuffer<Record>& records, uint32_t used, uint32_t index);
    bool SetPipeline(Pipeline which);
    void BindTemplate();
    void BindRing(uint32_t offset);
    void Occluders(const XDamageShape& shape);
    void Triangle(const XDamageShape& shape);

    const XWorldDrawContext& m_context;
    XDamageGeomSet* m_set;
    bool m_occluderPass;
    const std::shared_ptr<host::MTLRenderCommandEncoder>& m_metal;
    // -1 matches no Pipeline value, so the first entry sets its pipeline.
    int32_t m_pipeline = -1;
    // Starts true because XMetalDrawDamageSet binds the template at index 0 before it makes this
    // object.
    bool m_templateBound = true;
};

template <class Record>
const Record* QueueDraw::RecordOf(const XSRuntimeBuffer<Record>& records, uint32_t used, uint32_t index)
{
    // Two limits apply: the count of records used this frame and the room the buffer really has.
    // The used count alone could lead past the end of the buffer.
    if (index >= used || index >= records.GetCount())
    {
        ++m_set->m_droppedSubmissions;
        return nullptr;
    }
    return records.GetData() + index;
}

// Skips the work when the pipeline is already the current one, so a run of entries of one kind
// sets it once. The new value is remembered only after success, so the next entry tries again
// after a failure.
bool QueueDraw::SetPipeline(Pipeline which)
{
    if (m_pipeline == int32_t(which))
        return true;
    if (!XWorldSetPipeline(m_context.encoder, PipelineFor(which, m_set, *m_context.record),
                           s_objects.keys[which]))
        return false;
    m_pipeline = int32_t(which);
    return true;
}

// Puts the quad back at index 0 after Occluders or Triangle has bound a buffer of its own there.
void QueueDraw::BindTemplate()
{
    if (m_templateBound || !m_metal)
        return;
    m_metal->setVertexBuffer(s_objects.templateBuffer->GetMTLBuffer(), 0, 0);
    m_templateBound = true;
}

// Binds the shape's own uniform buffer, if it has one, from its start at index 1, and the ring at
// this entry's offset. It reads record->shape without a test, relying on the check in
// XMetalDrawDamageSet.
void QueueDraw::BindRing(uint32_t offset)
{
    if (m_metal)
    {
        if (const auto* uniforms = static_cast<const HMetalBuffer*>(m_context.record->shape->m_uniformBuffer))
            m_metal->setVertexBuffer(uniforms->GetMTLBuffer(), 0, 1);
    }
    XWorldBindUniforms(m_context.encoder, static_cast<HMetalBuffer*>(m_set->m_uniformRing), offset,
                       m_set->m_uniformHandleRadius);
}

void QueueDraw::Occluders(const XDamageShape& shape)
{
    HMetalBuffer* buffer =
        Buffer(&s_objects.occluderVertices, kOccluderRegionBytes * kDamageShapeRegions * kDamageFrameShares);
    auto* contents = buffer != nullptr ? static_cast<uint8_t*>(buffer->GetContents()) : nullptr;
    // Every damage shape of the frame has vertices of its own until the GPU has drawn them.
    if (contents == nullptr || s_objects.occluderRegions >= kDamageShapeRegions)
    {
        ++m_set->m_droppedSubmissions;
        return;
    }
    // The buffer is split into frame shares and each share into 64 regions. In share 2 the third
    // shape gets region 2 * 64 + 2 = 130. The counter goes back to zero only in EmptyQueue, so
    // repeated occluder passes over one queue take further regions.
    const uint32_t offset =
        (s_objects.frameShare * kDamageShapeRegions + s_objects.occluderRegions++) * kOccluderRegionBytes;
    auto* vertices = reinterpret_cast<XDamagePoint*>(contents + offset);
    // Limits the writes to one region, whatever count the submission carries; beyond it lie the
    // vertices of the next shape.
    const uint32_t count = std::min(shape.occluderCount, XDamageShape::kMaxOccluders);
    for (uint32_t j = 0; j < count; ++j)
        XDamageOccluderCorners(shape.occluders[j], vertices + 6 * j);
    if (!m_metal)
        return;
    m_metal->setVertexBuffer(buffer->GetMTLBuffer(), offset, 0);
    m_templateBound = false;
    m_context.encoder->ApplyStates();
    m_metal->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6 * count);
}

void QueueDraw::Triangle(const XDamageShape& shape)
{
    HMetalBuffer* buffer =
        Buffer(&s_objects.triangleVertices, kTemplateBytes * kDamageShapeRegions * kDamageFrameShares);
    auto* contents = buffer != nullptr ? static_cast<uint8_t*>(buffer->GetContents()) : nullptr;
    if (contents == nullptr || s_objects.triangleRegions >= kDamageShapeRegions)
    {
        ++m_set->m_droppedSubmissions;
        return;
    }
    // Uses the same share and region scheme as the occluders, but with its own counter, so a shape
    // drawn in both passes takes one region in each buffer.
    const uint32_t offset =
        (s_objects.frameShare * kDamageShapeRegions + s_objects.triangleRegions++) * kTemplateBytes;
    auto* vertices = reinterpret_cast<XDamagePoint*>(contents + offset);
    // Copies the whole template so that the region has the same layout, then replaces its last
    // three vertices with the placed triangle. That is why the draw starts at vertex 6 and takes
    // 3.
    std::memcpy(vertices, kTemplate, kTemplateBytes);
    XDamageShapeTriangle(shape.header, kTemplate + 6, vertices + 6);
    if (!m_metal)
        return;
    m_metal->setVertexBuffer(buffer->GetMTLBuffer(), offset, 0);
    m_templateBound = false;
    // The surface texture uses the index at which the occluders texture was bound for the whole
    // queue. It is exchanged for this draw and put back afterwards, so that later entries find the
    // occluders texture again.
    auto* surface = static_cast<HMetalTexture*>(m_set->m_occluderSurfaceTexture);
    const int32_t index = m_set->m_samplerHandleDamageOMGOccluderSurface;
    XWorldBindTexture(m_context.encoder, surface, index);
    m_context.encoder->ApplyStates();
    m_metal->drawPrimitives(host::MTLPrimitiveTypeTriangle, 6, 3);
    if (surface != nullptr)
        XWorldBindTexture(m_context.encoder, static_cast<HMetalTexture*>(m_set->m_occludersTexture), index);
}

void QueueDraw::Entry(const XDamageSubmission& entry)
{
    // Kinds above kGirder are turned away here, which lets the switch below treat its default case
    // as a girder.
    const bool handled = m_occluderPass ? entry.kind == XDamageSubmission::kDamageShape
                                        : entry.kind <= XDamageSubmission::kGirder;
    if (!handled)
        return;
    const XDamageExplosion* explosion = nullptr;
    const XDamageShape* shape = nullptr;
    const XDamageGirderStamp* girder = nullptr;
    Pipeline which = kExplosionPipeline;
    switch (entry.kind)
    {
    case XDamageSubmission::kExplosion:
        explosion = RecordOf(m_set->m_submissionQueueBLAST, m_set->m_submissionQueueCountBLAST, entry.index);
        break;
    case XDamageSubmission::kDamageShape:
        shape = RecordOf(m_set->m_submissionQueueOMG, m_set->m_submissionQueueCountOMG, entry.index);
        which = m_occluderPass ? kOccluderPipeline : kShapePipeline;
        break;
    default:
        girder = RecordOf(m_set->m_submissionQueueGIRDER, m_set->m_submissionQueueCountGIRDER, entry.index);
        which = kGirderPipeline;
        break;
    }
    // At most one of the three pointers is set, so from here on the one that is not null tells the
    // kind.
    if (explosion == nullptr && shape == nullptr && girder == nullptr)
        return;
    if (!SetPipeline(which))
        return;
    uint32_t offset = 0;
    // Taken after the record and the pipeline have been settled, so an entry that fails there uses
    // up no block.
    uint8_t* block = XDamageTakeBlock(m_set, &offset);
    if (block == nullptr)
        return;
    // Explosions and girders share the same six template vertices, so what sets one apart from
    // another has to be in its block. A damage shape needs only the mode, because its placement is
    // already in its vertices.
    if (explosion != nullptr)
    {
        XDamageWriteMode(block, kDamageModeExplosion);
        XDamageWriteExplosion(block, *explosion, m_set->m_worldSize);
    }
    else if (girder != nullptr)
    {
        XDamageWriteMode(block, kDamageModeGirder);
        XDamageWriteGirder(block, *girder);
    }
    else
        XDamageWriteMode(block, m_occluderPass ? kDamageModeOccluder : kDamageModeShape);
    BindRing(offset);
    if (shape != nullptr)
    {
        if (m_occluderPass)
            Occluders(*shape);
        else
            Triangle(*shape);
        return;
    }
    BindTemplate();
    m_context.encoder->ApplyStates();
    if (m_metal)
        m_metal->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
}

// The caller passes a length already limited to the buffer and has checked that the queue's data
// is not null.
bool HasDamageShape(const XDamageGeomSet& set, uint32_t entries)
{
    const XDamageSubmission* queue = set.m_submissionQueue.GetData();
    return std::any_of(queue, queue + entries,
                       [](const XDamageSubmission& e) { return e.kind == XDamageSubmission::kDamageShape; });
}

// Resets counts and offsets only; the old records stay in memory until new ones overwrite them.
void EmptyQueue(XDamageGeomSet* set)
{
    set->m_uniformRingOffset = 0;
    set->m_submissionQueueCount = 0;
    set->m_submissionQueueCountBLAST = 0;
    set->m_submissionQueueCountOMG = 0;
    set->m_submissionQueueCountGIRDER = 0;
    s_objects.occluderRegions = 0;
    s_objects.triangleRegions = 0;
    // Moves on through shares 0, 1, 2, 3 and back to 0, so a share is written again only after the
    // queue has been emptied four times.
    s_objects.frameShare = (s_objects.frameShare + 1) % kDamageFrameShares;
}
} // namespace

HRESULT XMetalDrawDamageSet(const XWorldDrawContext& context, XDamageGeomSet* set)
{
    if (set == nullptr)
        return S_OK;
    XWorldInstallReleaseHooks();
    // Comes before anything reads s_objects, because the steps below create what they find missing
    // in it.
    XWorldRenewForDevice(&s_objects);
    FindOccluderPass();
    if (context.record == nullptr)
        return E_FAIL;
    XWorldDrawRecord& record = *context.record;
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (s_objects.templateBuffer == nullptr && device->IsInitialised())
        s_objects.templateBuffer = device->CreateBufferWithBytes(nullptr, kTemplate, kTemplateBytes);
    if (record.vertexBuffer != nullptr)
        *record.vertexBuffer = s_objects.templateBuffer;
    // Preparing must not draw, nor empty the queue the pass's draw is still to read.
    if (context.preparing || context.encoder == nullptr)
        return S_OK;
    // With a count of 70 and room for 64, the 64 entries that exist are drawn. The other 6 are
    // added to the dropped count below, outside the occluder pass only, so that they are not
    // counted once per pass.
    const uint32_t entries = std::min(set->m_submissionQueueCount, set->m_submissionQueue.GetCount());
    if (set->m_submissionQueue.GetData() == nullptr || set->m_submissionQueueCount == 0)
        return S_OK;
    const bool occluderPass =
        s_objects.occluderPassKnown && uint32_t(context.passCode) == s_objects.occluderPassCode;
    // Leaves before any state is bound or changed, and before a missing shape could count as a
    // failure.
    if (occluderPass && !HasDamageShape(*set, entries))
        return S_OK;
    // Tested only once there is something to draw, as BindRing needs the shape's uniform buffer.
    if (record.shape == nullptr)
        return E_FAIL;
    if (s_objects.templateBuffer == nullptr)
        return S_OK;

    // Placed after the early returns, so a call that draws nothing does not clear the mark.
    XSClearChanged(set);
    if (const auto& metal = context.encoder->GetMTLEncoder())
        metal->setVertexBuffer(s_objects.templateBuffer->GetMTLBuffer(), 0, 0);
    if (set->m_attribHandlePositions == -1)
        ResolveHandles(set, record);
    XWorldSetFixedStates(context.encoder);
    // The last of the set's rim textures is the one used.
    XWorldBindTexture(context.encoder,
                      static_cast<HMetalTexture*>(set->m_rimTextures[XDamageGeomSet::kRimTextures - 1]),
                      set->m_samplerHandleRim);
    XWorldBindTexture(context.encoder, static_cast<HMetalTexture*>(set->m_occludersTexture),
                      set->m_samplerHandleDamageOMGOccluderSurface);

    // Entries the count names past the queue's end do not exist.
    if (!occluderPass)
        set->m_droppedSubmissions += set->m_submissionQueueCount - entries;
    QueueDraw draw(context, set, occluderPass);
    const XDamageSubmission* queue = set->m_submissionQueue.GetData();
    for (uint32_t i = 0; i < entries; ++i)
        draw.Entry(queue[i]);
    // The occluder pass keeps the queue, since the same damage shapes are still to be drawn as
    // triangles in a later pass.
    if (!occluderPass)
        EmptyQueue(set);
    return S_OK;
}

#include "XRender/primitives/XPrimitiveSystem.h"

#include <cstring>

#include "XRender/scenescript/ScenePass.h"

XPrimitiveSystem::XPrimitiveSystem(uint32_t requestedLayerCount, uint32_t requestedCapacity)
    : m_requestedLayerCount(requestedLayerCount), m_requestedCapacity(requestedCapacity)
{
}

XPrimitiveSystem::~XPrimitiveSystem() = default;

uint32_t XPrimitiveSystem::Initialise(uint32_t layerCount, uint32_t capacity, uint8_t flag)
{
    if (m_layers)
        Shutdown();
    m_layerCount = layerCount;
    m_defaultCapacity = capacity;
    m_layers = std::make_unique<XPrimitiveLayer[]>(layerCount);
    for (uint32_t i = 0; i < layerCount; ++i)
        m_layers[i].index = i;
    m_flag = flag;
    return 1;
}

void XPrimitiveSystem::Shutdown()
{
    if (m_layers)
    {
        for (uint32_t i = 0; i < m_layerCount; ++i)
            ResetLayer(i);
        m_layers.reset();
    }
    m_layerCount = 0;
    m_scratchLayer2D = kNone;
    m_scratchLayer3D = kNone;
    m_firstCaptured = kNone;
    m_totalTime = 0.0f;
    m_frameTime = 0.0f;
    m_frameValue = 0;
    m_captureTo3D = 0;
    // The Metal class forgets its bound texture and pipelines here.
    OnShutdown();
    m_capture.Reset();
    m_pCullSort.Reset();
}

void XPrimitiveSystem::AllocateLayer(uint32_t layer, uint32_t capacity)
{
    XPrimitiveLayer* target = GetLayer(layer);
    if (target == nullptr)
        return;
    if (target->storage)
        ResetLayer(layer);
    if (capacity == kDefaultCapacityRequest)
        capacity = m_defaultCapacity;
    // Records start as NewPrimitive leaves them, with a unit scissor rectangle.
    target->storage = std::make_unique<XPrimitive[]>(capacity);
    target->order = std::make_unique<XPrimitive*[]>(capacity);
    target->batches = std::make_unique<XPrimitiveBatch[]>(capacity);
    target->capacity = capacity;
    target->count = 0;
    target->batchCount = 0;
}

void XPrimitiveSystem::ResetLayer(uint32_t layer)
{
    XPrimitiveLayer* target = GetLayer(layer);
    if (target == nullptr)
        return;
    if (target->batches)
    {
        for (uint32_t i = 0; i < target->capacity; ++i)
            ReleaseBatchBuffers(target->batches[i]);
    }
    // Records and batches release their object references as they go.
    target->storage.reset();
    target->batches.reset();
    target->order.reset();
    target->capacity = 0;
    target->count = 0;
    target->batchCount = 0;
}

XPrimitive* XPrimitiveSystem::NewPrimitive(uint32_t layer, uint32_t toScratch3D)
{
    if (m_capture.IsCapturing())
        layer = toScratch3D != 0 ? m_scratchLayer3D : m_scratchLayer2D;
    XPrimitiveLayer* target = GetLayer(layer);
    // A layer the table does not have (a scratch layer of a capture that was never set up).
    if (target == nullptr)
        return nullptr;
    if (m_capture.IsCapturing() && m_firstCaptured == kNone)
        m_firstCaptured = static_cast<uint32_t>(target->count);
    if (!target->storage)
        AllocateLayer(layer, kDefaultCapacityRequest);
    if (target->count >= target->capacity)
    {
        // Every layer, not only the full one: callers then skip their drawing for the frame.
        ClearLayers();
        return nullptr;
    }
    XPrimitive* record = &target->storage[target->count];
    target->order[target->count] = record;
    ++target->count;

    // The defaults, releasing a leftover mesh reference; the scissor rectangle is kept.
    const float scissor[4] = {record->scissorX, record->scissorY, record->scissorWidth,
                              record->scissorHeight};
    // Copied from one record of defaults made once: a fresh temporary would be zeroed and
    // filled on every call before the copy.
    static const XPrimitive kDefaults;
    *record = kDefaults;
    record->scissorX = scissor[0];
    record->scissorY = scissor[1];
    record->scissorWidth = scissor[2];
    record->scissorHeight = scissor[3];
    record->sequence = ++m_sequence;
    return record;
}

XPrimitive* XPrimitiveSystem::SetColours(XPrimitive* primitive, uint32_t flags, const float* colours)
{
    if (primitive == nullptr)
        return nullptr;
    if (colours == nullptr)
    {
        for (XPrimitiveColour& corner : primitive->colours)
            corner = XPrimitive::kMagenta;
    }
    else if ((flags & kPrimitiveFlag_CornerColours) != 0)
    {
        std::memcpy(primitive->colours, colours, sizeof(primitive->colours));
    }
    else
    {
        for (XPrimitiveColour& corner : primitive->colours)
            corner = {colours[0], colours[1], colours[2], colours[3]};
    }
    return primitive;
}

XPrimitive* XPrimitiveSystem::AddQuad(uint32_t layer, const float* colours, uint32_t flags, float x, float y,
                                      float depth, float width, float height, float degrees)
{
    return AddTexturedQuad(layer, nullptr, colours, flags, x, y, depth, width, height, degrees);
}

XPrimitive* XPrimitiveSystem::AddTexturedQuad(uint32_t layer, HMetalTexture* texture, const float* colours,
                                              uint32_t flags, float x, float y, float depth, float width,
                                              float height, float degrees)
{
    XPrimitive* p = NewPrimitive(layer, 0);
    if (p == nullptr)
        return nullptr;
    p->type = kPrimitive_Quad;
    p->texture0 = texture;
    p->x = x;
    p->y = y;
    p->width = width;
    p->height = height;
    p->depth = depth;
    p->key = 0;
    p->rotation = degrees * 3.1415927f / 180.0f;
    p->flags = flags;
    return SetColours(p, flags, colours);
}

uint32_t XPrimitiveSystem::BeginFrame(uint32_t frameValue, float frameTime)
{
    if (!m_layers)
        return 1;
    m_frameTime = frameTime;
    m_totalTime += frameTime;
    m_frameValue = frameValue;
    FollowSceneScript();
    if (m_capture.IsSetUp() && m_capture.GetPass() != nullptr)
    {
        // The atlas is cleared on the first frame after set-up and keeps its pixels after that.
        if (m_capture.m_firstFrameDone == 0)
            m_capture.m_firstFrameDone = 1;
        else
            m_capture.GetPass()->SetClearColourFlag(0);
    }
    m_sequence = 0;
    return 1;
}

void XPrimitiveSystem::ClearLayers()
{
    if (!m_layers)
        return;
    for (uint32_t i = 0; i < m_layerCount; ++i)
    {
        m_layers[i].count = 0;
        m_layers[i].batchCount = 0;
    }
}

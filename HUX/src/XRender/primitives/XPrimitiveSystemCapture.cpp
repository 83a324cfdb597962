// The capture operations of the primitive system: content drawn between BeginCapture and
// EndCapture lands in a scratch layer and is packed into an area of the atlas, which callers
// then draw as one quad until they free it.
#include <algorithm>

#include "XRender/primitives/XPrimitiveSystem.h"

#include "XRender/XMetalRenderManager.h"

uint32_t XPrimitiveSystem::SetUpCapture()
{
    if (!m_layers)
        return 0;
    const uint32_t result = m_capture.SetUp(this, kScratchPassName, kScratchLayer2DName, kScratchLayer3DName);
    for (uint32_t index : {m_scratchLayer2D, m_scratchLayer3D})
    {
        if (XPrimitiveLayer* layer = GetLayer(index))
            layer->isCaptureLayer = true;
    }
    return result;
}

void XPrimitiveSystem::FollowSceneScript()
{
    if (!m_capture.IsSetUp())
        return;
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    SceneScript* current = manager != nullptr ? manager->GetSceneScript() : nullptr;
    if (current == m_capture.GetScript())
        return;
    // The atlas was the old script's pass: its areas go with it, and what the scratch layers
    // still held for it (captured content, erasing quads) has no atlas to go to. Left there, it
    // would be drawn by whatever layer of the new script has that index.
    for (uint32_t index : {m_scratchLayer2D, m_scratchLayer3D})
    {
        XPrimitiveLayer* layer = GetLayer(index);
        if (layer == nullptr)
            continue;
        layer->isCaptureLayer = false;
        for (uint64_t i = 0; layer->order && i < layer->count; ++i)
            layer->order[i]->captureNode = nullptr;
        layer->count = 0;
        layer->batchCount = 0;
    }
    CloseCapture();
    m_capture.Reset();
    m_scratchLayer2D = kNone;
    m_scratchLayer3D = kNone;
    if (current != nullptr)
        SetUpCapture();
}

uint32_t XPrimitiveSystem::BeginCapture(XPrimitiveAtlasNode* oldHandle, uint32_t to3D)
{
    FreeHandle(oldHandle);
    m_captureTo3D = to3D;
    m_capture.m_request[0] = 0.0f;
    m_capture.m_request[1] = 0.0f;
    m_capture.m_request[2] = 0.0f;
    m_capture.m_request[3] = 0.0f;
    m_capture.m_capturing = 1;
    return 1;
}

void XPrimitiveSystem::CloseCapture()
{
    m_capture.m_capturing = 0;
    m_capture.ResetRequest();
    m_firstCaptured = kNone;
    m_captureTo3D = 0;
}

XPrimitiveAtlasNode* XPrimitiveSystem::EndCapture()
{
    XPrimitiveLayer* layer = GetLayer(m_captureTo3D != 0 ? m_scratchLayer3D : m_scratchLayer2D);
    if (m_firstCaptured == kNone || m_scratchLayer2D == kNone || m_scratchLayer3D == kNone ||
        layer == nullptr || layer->storage == nullptr || m_capture.GetRoot() == nullptr)
    {
        CloseCapture();
        return nullptr;
    }

    // The bounding box of everything captured, unsnapped and without pivots.
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    bool any = false;
    for (uint64_t i = m_firstCaptured; i < layer->count; ++i)
    {
        XPrimitiveQuad quad;
        XPrimitiveGeometry::GetCorners(*layer->order[i], &quad);
        for (int c = 0; c < 4; ++c)
        {
            if (!any)
            {
                minX = maxX = quad.x[c];
                minY = maxY = quad.y[c];
                any = true;
                continue;
            }
            minX = std::min(minX, quad.x[c]);
            maxX = std::max(maxX, quad.x[c]);
            minY = std::min(minY, quad.y[c]);
            maxY = std::max(maxY, quad.y[c]);
        }
    }
    const float width = maxX - minX;
    const float height = maxY - minY;
    if (!any || width == 0.0f || height == 0.0f)
    {
        CloseCapture();
        return nullptr;
    }

    m_capture.m_request[2] = width;
    m_capture.m_request[3] = height;
    XPrimitiveAtlasNode* node = XPrimitiveAtlasNode::Insert(m_capture.GetRoot(), width, height);
    if (node != nullptr)
    {
        for (uint64_t i = m_firstCaptured; i < layer->count; ++i)
            layer->order[i]->captureNode = node;
        node->centreX = (minX + maxX) / 2.0f;
        node->centreY = (minY + maxY) / 2.0f;
        node->contentWidth = width;
        node->contentHeight = height;
    }
    CloseCapture();
    return node;
}

XPrimitive* XPrimitiveSystem::DrawCaptured(uint32_t layer, int32_t key, XPrimitiveAtlasNode* handle, float x,
                                           float y)
{
    if (handle == nullptr)
        return nullptr;
    XPrimitive* p = NewPrimitive(layer, 0);
    if (p == nullptr)
        return nullptr;
    const float W = m_capture.GetAtlasWidth();
    const float H = m_capture.GetAtlasHeight();
    p->type = kPrimitive_Quad;
    p->texture0 = m_capture.GetScratchTexture();
    p->x = x - handle->width / 2.0f;
    p->y = y + handle->height / 2.0f;
    p->width = handle->width;
    p->height = handle->height;
    p->depth = 0.0f;
    p->key = key;
    p->rotation = 0.0f;
    p->flags = kPrimitiveFlag_Composite;
    for (XPrimitiveColour& corner : p->colours)
        corner = {1.0f, 1.0f, 1.0f, 1.0f};
    // u runs right to left: the flat scratch layer is drawn with x mirrored.
    p->uLeft = (handle->x + handle->width - 0.5f) / W;
    p->vTop = 1.0f - (handle->y + 0.5f) / H;
    p->uRight = (handle->x + 0.5f) / W;
    p->vBottom = 1.0f - (handle->y + handle->height - 0.5f) / H;
    return p;
}

uint32_t XPrimitiveSystem::FreeHandle(XPrimitiveAtlasNode* handle)
{
    if (handle == nullptr)
        return 0;
    // Erase the area's pixels in the next flush of the flat scratch layer, before new content.
    if (XPrimitive* clear = NewPrimitive(m_scratchLayer2D, 0))
    {
        clear->type = kPrimitive_Quad;
        clear->texture0 = nullptr;
        clear->x = m_capture.GetAtlasWidth() / 2.0f - handle->x - handle->width;
        clear->y = m_capture.GetAtlasHeight() / 2.0f - handle->y;
        clear->width = handle->width;
        clear->height = handle->height;
        clear->depth = 0.0f;
        clear->key = kCaptureClearKey;
        clear->rotation = 0.0f;
        clear->flags = kPrimitiveFlag_CaptureClear;
        for (XPrimitiveColour& corner : clear->colours)
            corner = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // Content captured into the area and not yet drawn goes with it: the freed node may merge
    // away, and a later capture may be given the area.
    for (uint32_t index : {m_scratchLayer2D, m_scratchLayer3D})
    {
        if (XPrimitiveLayer* scratch = GetLayer(index); scratch != nullptr && scratch->order)
        {
            for (uint64_t i = 0; i < scratch->count; ++i)
            {
                if (scratch->order[i]->captureNode == handle)
                    scratch->order[i]->captureNode = nullptr;
            }
        }
    }
    XPrimitiveAtlasNode::Free(handle);
    return 1;
}

/*
 * Turns the draw requests of world nodes into primitives of one render layer. Every draw first
 * passes ManagerForLayer, whose null answer drops the request silently. The rectangle and line
 * calls forward to the manager, while a bounds quad takes a raw record from NewPrimitive and is
 * filled in here. The layer is checked again on each call, so switching it on or off takes effect
 * at the next one.
 */
#include "WorldSystem/Utility/WS_NodeDraw.h"

#include <cstring>

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneScript.h"

namespace
{
// The render manager when layer is one of its script's enabled layers and it has a primitive
// system to draw with.
XMetalRenderManager* ManagerForLayer(uint32_t layer)
{
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    if (manager == nullptr || manager->GetPrimitiveSystem() == nullptr)
        return nullptr;
    const SceneScript* script = manager->GetSceneScript();
    // The layer id is an index into the script, so the range check has to come before GetLayer:
    // with 8 layers, 7 is the last id accepted.
    if (script == nullptr || layer >= script->GetLayerCount())
        return nullptr;
    const SceneLayer* scene = script->GetLayer(layer);
    return scene != nullptr && scene->IsEnabled() ? manager : nullptr;
}
} // namespace

namespace WS_NodeDraw
{
bool EditorMarkersShown()
{
    // Other mode bits play no part: a mask of 6 hides the markers, 7 shows them.
    return (WS_System::GetInstance()->GetEditorRenderModeBitmask() & 1u) != 0;
}

bool IsLayerActive(uint32_t layer)
{
    return ManagerForLayer(layer) != nullptr;
}

XPrimitive* NewPrimitive(uint32_t layer)
{
    XMetalRenderManager* manager = ManagerForLayer(layer);
    return manager != nullptr ? manager->GetPrimitiveSystem()->NewPrimitive(layer, 0) : nullptr;
}

void AddTexturedRect(uint32_t layer, HMetalTexture* texture, int32_t key, const float* colour, uint32_t flags,
                     float x, float y, float width, float height, float degrees)
{
    // The manager takes the position and size before key, angle and colour, unlike this function;
    // integers and floats convert implicitly, so a swapped argument could compile unnoticed.
    if (XMetalRenderManager* manager = ManagerForLayer(layer))
        manager->DrawTexturedRect(layer, texture, x, y, width, height, key, degrees, colour, flags);
}

void AddTexturedRectUV(uint32_t layer, HMetalTexture* texture, const float* colour, int32_t key,
                       uint32_t flags, const float* uv, float x, float y, float width, float height,
                       float degrees)
{
    if (XMetalRenderManager* manager = ManagerForLayer(layer))
        manager->DrawTexturedRectUV(layer, texture, uv, x, y, width, height, key, degrees, colour, flags);
}

void AddRect(uint32_t layer, int32_t key, const float* colour, uint32_t flags, float x, float y, float width,
             float height, float degrees)
{
    if (XMetalRenderManager* manager = ManagerForLayer(layer))
        manager->DrawRect(layer, x, y, width, height, key, degrees, colour, flags);
}

void AddLine(uint32_t layer, const float* from, const float* to, int32_t key, const float* colour,
             uint32_t flags, float width)
{
    if (XMetalRenderManager* manager = ManagerForLayer(layer))
        manager->DrawLine(layer, from, to, width, key, colour, flags);
}

bool AddBoundsQuad(uint32_t layer, const WS_SGNodeBase& node, HMetalTexture* texture, const float* uv,
                   uint32_t kind, uint32_t flags, const float* colour, float depth)
{
    return NewBoundsQuad(layer, node, texture, uv, kind, flags, colour, depth) != nullptr;
}

XPrimitive* NewBoundsQuad(uint32_t layer, const WS_SGNodeBase& node, HMetalTexture* texture, const float* uv,
                          uint32_t kind, uint32_t flags, const float* colour, float depth)
{
    XPrimitive* p = NewPrimitive(layer);
    if (p == nullptr)
        return nullptr;
    const XRect_T<float>& bounds = node.GetBounds();
    p->type = kind;
    p->texture0 = texture;
    p->x = bounds.left;
    p->y = bounds.top;
    p->width = bounds.GetWidth();
    p->height = bounds.GetHeight();
    // Without uv the record keeps the texture coordinates NewPrimitive gave it.
    if (uv != nullptr)
    {
        p->uLeft = uv[0];
        p->vTop = uv[1];
        p->uRight = uv[2];
        p->vBottom = uv[3];
    }
    p->key = static_cast<int32_t>(node.GetRenderPriority());
    p->flags = flags;
    p->depth = depth;
    // Unlike uv, colour is read unconditionally and must point at four floats.
    for (XPrimitiveColour& corner : p->colours)
        corner = {colour[0], colour[1], colour[2], colour[3]};
    // A raw byte copy: the node's matrix must be at least as large as the record's and share its
    // element layout, so a change to either type has to be checked here.
    std::memcpy(&p->matrix, &node.GetGlobalMatrix(), sizeof(p->matrix));
    return p;
}
} // namespace WS_NodeDraw

#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRes.h"
#include "XRender/resources/IXMetalApiResourceManager.h"
#include "XRender/resources/XMetalApiResource.h"
#include "XRender/resources/XMetalApiResourceNodes.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/geometry/XGeometry.h"
#include "XS/images/XImage.h"
#include "XS/images/XPalette.h"
#include "XS/indexsets/XIndexArray.h"
#include "XS/progeometry/XPsGeoBatch.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProg.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/textures/XTextureStage.h"

uint32_t* XMetalNodeApiHandle(XContainer* node)
{
    if (XTextureStage* stage = XSCast<XTextureStage>(node))
        return &stage->m_apiHandle;
    if (XIndexArray* indices = XSCast<XIndexArray>(node))
        return &indices->m_indexApiHandle;
    if (XPsProg* program = XSCast<XPsProg>(node))
        return &program->m_apiHandle;
    if (XPsShaderPrototype* prototype = XSCast<XPsShaderPrototype>(node))
        return &prototype->m_apiHandle;
    if (XPsGeoBatch* batch = XSCast<XPsGeoBatch>(node))
        return &batch->m_apiHandle;
    if (XPalette* palette = XSCast<XPalette>(node))
        return &palette->m_apiHandle;
    return nullptr;
}

void** XMetalNodeBuffer(XContainer* node, uint32_t kind)
{
    switch (kind)
    {
    case kMetalApiResource_GeoSet:
        if (XPsGeoSet* set = XSCast<XPsGeoSet>(node))
            return &set->m_renderCache.vertexBuffer;
        return nullptr;
    case kMetalApiResource_GameGeometry:
        if (XGeometry* geometry = XSCast<XGeometry>(node))
            return &geometry->m_renderCache.vertexBuffer;
        return nullptr;
    case kMetalApiResource_IndexSet:
        if (XIndexArray* indices = XSCast<XIndexArray>(node))
            return &indices->m_bufferCache.deviceBuffer;
        return nullptr;
    case kMetalApiResource_ShapeUniforms:
        if (XPsShape* shape = XSCast<XPsShape>(node))
            return &shape->m_uniformBuffer;
        return nullptr;
    default:
        return nullptr;
    }
}

namespace
{
void ResetHandle(XContainer* node, uint32_t kind)
{
    uint32_t* handle = XMetalNodeApiHandle(node);
    if (handle == nullptr)
        return;
    const bool wasSet = *handle != 0;
    *handle = 0;
    if (kind == kMetalApiResource_HandleChanged || (kind == kMetalApiResource_HandleChangedWhenSet && wasSet))
        XSMarkChanged(node);
}

// The node's cached buffer is forgotten, and what was built from it marked for rebuilding, only
// while it is the object being freed: a node that has moved on to a newer one keeps it.
void ForgetBuffer(XContainer* node, uint32_t kind, const HMetalRes* object)
{
    void** buffer = XMetalNodeBuffer(node, kind);
    if (buffer == nullptr || *buffer != object)
        return;
    *buffer = nullptr;
    if (kind == kMetalApiResource_GeoSet)
        XSCast<XPsGeoSet>(node)->m_vertexBufferBuilt = false;
    if (kind == kMetalApiResource_IndexSet)
        XSCast<XIndexArray>(node)->m_bufferCache.made = false;
    if (kind != kMetalApiResource_ShapeUniforms)
        XSMarkChanged(node);
}
} // namespace

void XMetalApiResourceRelease(XMetalApiResource* record)
{
    // A node whose count has reached zero is being destroyed: its own fields are gone already,
    // so only the Metal object (and the image it was made for) is dealt with.
    XContainer* node = record->node;
    const bool nodeAlive = node != nullptr && node->GetRefCount() != 0;
    switch (record->kind)
    {
    case kMetalApiResource_TextureMap:
        HMetalDevice::GetInstance()->ReleaseTexture(record->object);
        // Only while the image still names this texture: it may have been given a newer one.
        if (XImage* image = XSCast<XImage>(record->image.Get());
            image != nullptr && image->m_texture == record->object)
            image->m_texture = nullptr;
        break;
    case kMetalApiResource_Handle:
    case kMetalApiResource_HandleChanged:
    case kMetalApiResource_HandleChangedWhenSet:
        if (nodeAlive)
            ResetHandle(node, record->kind);
        break;
    case kMetalApiResource_Object:
        HMetalDevice::GetInstance()->ReleaseTexture(record->object);
        break;
    case kMetalApiResource_GeoSet:
    case kMetalApiResource_GameGeometry:
    case kMetalApiResource_IndexSet:
    case kMetalApiResource_ShapeUniforms:
        // A record that let go of its object has no buffer of the node's to forget.
        if (nodeAlive && record->object != nullptr)
            ForgetBuffer(node, record->kind, record->object);
        HMetalDevice::GetInstance()->ReleaseTexture(record->object);
        break;
    default:
        return;
    }
    XMetalApiResourcePool::Get().Name(record, nullptr);
}

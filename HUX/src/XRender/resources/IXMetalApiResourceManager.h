// IXMetalApiResourceManager: ties scene-graph nodes to the Metal objects made for them, so that
// each object is freed with its node (or when the registration is withdrawn) and the node makes
// it again on its next draw. The render context forwards the draw handlers' registrations here.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

extern const IID IID_IXMetalApiResourceManager;

class HMetalRes;
class XContainer;

// What a registration ties to its node, and what its release does to the node.
enum XMetalApiResourceKind : uint32_t
{
    // A texture map's texture: freed; the map's image forgets it.
    kMetalApiResource_TextureMap = 0,
    // A node's 32-bit API handle: set to 0 (kind 3 also marks the node changed, kind 4 only
    // when the handle was set).
    kMetalApiResource_Handle = 2,
    kMetalApiResource_HandleChanged = 3,
    kMetalApiResource_HandleChangedWhenSet = 4,
    // Any Metal object: freed.
    kMetalApiResource_Object = 5,
    // A programmable geometry set's vertex buffer: freed, the set unbuilt and marked changed.
    kMetalApiResource_GeoSet = 6,
    // A game geometry set's one buffer: freed, the set marked changed.
    kMetalApiResource_GameGeometry = 7,
    // An index set's index buffer: freed, the set not created and marked changed.
    kMetalApiResource_IndexSet = 8,
    // A programmable shape's uniform buffer: freed and forgotten.
    kMetalApiResource_ShapeUniforms = 9,
};

class IXMetalApiResourceManager : public IXUnknown
{
public:
    // Ties the object to the node under the kind, in the node's "MetalHandle"; a record the node
    // held before is released (its object freed) unless it holds this very object.
    virtual HRESULT RegisterApiResource(uint32_t kind, XContainer* node, HMetalRes* object) = 0;
    // Withdraws the node's registration: its object is freed, and the kind's field of the node
    // cleared.
    virtual HRESULT UnregisterApiResource(uint32_t kind, XContainer* node) = 0;
    // Answers 0: nothing is held that a reset would have to let go.
    virtual HRESULT ReleaseApiResources() = 0;
    virtual uint32_t GetHalveLargeTextures() = 0;
    virtual void SetHalveLargeTextures(uint32_t halve) = 0;
    // The object registered for the node, or null.
    virtual HMetalRes* GetApiObject(XContainer* node) = 0;
    virtual HuxClass* GetClass() = 0;
};

// XMetalApiResourceManager: the one Metal API resource manager, made by class id (the render
// context takes it) and kept by the object manager as its class's singleton. It gives every
// node a dynamic field "MetalHandle" that holds the node's registration record (records come
// from the process-wide pool of XMetalApiResource.h), and carries the halve-large-textures flag
// the image upload reads.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XRender/resources/IXMetalApiResourceManager.h"

extern const CLSID CLSID_XMetalApiResourceManager;

class IXDxRefDescriptor;
class XDxFieldManager;
class XMetalApiResource;
template <class T> class HuxSingletonFactory;

class XMetalApiResourceManager final : public HuxObject<IXMetalApiResourceManager, HUX::OnHeap>
{
public:
    static constexpr const char* kFieldName = "MetalHandle";

    // The singleton if one exists.
    static XMetalApiResourceManager* PeekInstance();
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XMetalApiResourceManager)
    HUX_INTERFACE_ENTRY(IXMetalApiResourceManager)
    HUX_END_INTERFACE_TABLE()

    HRESULT RegisterApiResource(uint32_t kind, XContainer* node, HMetalRes* object) override;
    HRESULT UnregisterApiResource(uint32_t kind, XContainer* node) override;
    HRESULT ReleaseApiResources() override { return S_OK; }
    uint32_t GetHalveLargeTextures() override { return m_halveLargeTextures; }
    void SetHalveLargeTextures(uint32_t halve) override { m_halveLargeTextures = halve; }
    HMetalRes* GetApiObject(XContainer* node) override;
    HuxClass* GetClass() override;

    // The node's record, or null.
    XMetalApiResource* GetRecord(XContainer* node);
    // Records of the pool in use.
    static uint32_t GetRecordsInUse();

private:
    friend class HuxSingletonFactory<XMetalApiResourceManager>;
    XMetalApiResourceManager();
    ~XMetalApiResourceManager() override;

    static bool IsKnownKind(uint32_t kind);

    IXDxRefDescriptor* m_pDescriptor = nullptr;
    uint32_t m_halveLargeTextures = 0;
    XDxFieldManager* m_pFieldManager = nullptr;
};

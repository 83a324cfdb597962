#include "XRender/resources/XMetalApiResourceManager.h"

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxSingletonClass.h"
#include "XBase/XDxFieldManager.h"
#include "XCtr/XContainer.h"
#include "XRender/XRenderModule.h"
#include "XRender/resources/XMetalApiResource.h"
#include "XRender/resources/XMetalApiResourceNodes.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/textures/XTextureMap.h"

const CLSID CLSID_XMetalApiResourceManager = {
    0xF407DB5D, 0x01C1, 0x4F30, {0x9A, 0xCD, 0xE1, 0x4C, 0x14, 0xA9, 0xED, 0x76}};
const IID IID_IXMetalApiResourceManager = {
    0xFF804482, 0x7C9A, 0x45AD, {0xB4, 0x39, 0xF9, 0xA6, 0x7A, 0xC2, 0x0B, 0xC0}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XMetalApiResourceManager",
                                            0,
                                            sizeof(XMetalApiResourceManager),
                                            &CLSID_XMetalApiResourceManager,
                                            &g_XRenderModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxSingletonClass g_record(&kDescriptor, &g_record, &HuxSingletonFactory<XMetalApiResourceManager>::Create);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XMetalApiResourceManager* XMetalApiResourceManager::PeekInstance()
{
    return HuxSingletonFactory<XMetalApiResourceManager>::PeekInstance();
}

HuxClass* XMetalApiResourceManager::GetStaticClass()
{
    return &g_record;
}

HuxClass* XMetalApiResourceManager::GetClass()
{
    return &g_record;
}

XMetalApiResourceManager::XMetalApiResourceManager()
{
    m_pFieldManager = XDxFieldManager::GetInstance();
    m_pFieldManager->AddRef();
    if (IXDxFieldDescriptor* field = m_pFieldManager->FindField(kFieldName))
        field->QueryInterface(&IID_IXDxRefDescriptor, reinterpret_cast<void**>(&m_pDescriptor));
    else if ((m_pDescriptor = m_pFieldManager->AddRefField(kFieldName)) != nullptr)
        m_pDescriptor->AddRef();
    if (m_pDescriptor == nullptr)
        XRenderLogError(
            "Metal API resources: no dynamic field \"%s\"; Metal objects are not freed with their nodes",
            kFieldName);
    // Made now, so the first registration finds its records.
    XMetalApiResourcePool::Get();
}

XMetalApiResourceManager::~XMetalApiResourceManager()
{
    HuxSingletonFactory<XMetalApiResourceManager>::Forget(this);
    if (m_pDescriptor != nullptr)
        m_pDescriptor->Release();
    m_pFieldManager->Release();
}

bool XMetalApiResourceManager::IsKnownKind(uint32_t kind)
{
    return kind == kMetalApiResource_TextureMap ||
           (kind >= kMetalApiResource_Handle && kind <= kMetalApiResource_ShapeUniforms);
}

XMetalApiResource* XMetalApiResourceManager::GetRecord(XContainer* node)
{
    if (node == nullptr || m_pDescriptor == nullptr)
        return nullptr;
    // Only this manager writes the field, so what it holds is a record.
    return static_cast<XMetalApiResource*>(m_pDescriptor->GetValue(node));
}

HRESULT XMetalApiResourceManager::RegisterApiResource(uint32_t kind, XContainer* node, HMetalRes* object)
{
    if (node == nullptr)
        return E_POINTER;
    if (!IsKnownKind(kind))
    {
        XRenderLogError("Metal API resources: no registration of kind %u", kind);
        return E_INVALIDARG;
    }
    if (m_pDescriptor == nullptr)
        return E_FAIL;
    // The same object again (a buffer refilled in place) keeps its record: replacing it would
    // free the very object just registered.
    if (XMetalApiResource* held = GetRecord(node);
        held != nullptr && held->kind == kind && held->object == object)
        return S_OK;
    XMetalApiResourcePool& pool = XMetalApiResourcePool::Get();
    if (XMetalApiResource* naming = object != nullptr ? pool.FindNaming(object) : nullptr)
    {
        // Another node's record frees the object with that node; a second record would free it
        // again, or name it once it is gone.
        if (naming->node != node)
        {
            XRenderLogError(
                "Metal API resources: a Metal object registered for one node is registered for another; "
                "refused");
            return E_INVALIDARG;
        }
        // The node's record of another kind: it lets go of the object, which the new record
        // takes, so its release when it is replaced below frees nothing the new record names.
        pool.Name(naming, nullptr);
    }
    XMetalApiResource* record = pool.Take();
    record->kind = kind;
    pool.Name(record, object);
    record->node = node;
    if (kind == kMetalApiResource_TextureMap)
    {
        if (XTextureMap* map = XSCast<XTextureMap>(node))
            record->image = map->m_texture.Get();
    }
    // The field takes the one reference and lets the node's earlier record go.
    const HRESULT set = m_pDescriptor->SetValue(node, record);
    if (FAILED(set))
    {
        XRenderLogError(
            "Metal API resources: a node cannot hold \"%s\" (0x%08X); its Metal object is not tracked",
            kFieldName, static_cast<unsigned>(set));
        XMetalApiResourcePool::Get().Free(record);
        return set;
    }
    return S_OK;
}

HRESULT XMetalApiResourceManager::UnregisterApiResource(uint32_t kind, XContainer* node)
{
    if (node == nullptr)
        return E_POINTER;
    if (!IsKnownKind(kind))
        return E_INVALIDARG;
    // Clearing the field releases the record, which frees the object. The node keeps its
    // dynamic-field id: its other dynamic fields live on it.
    if (m_pDescriptor != nullptr && GetRecord(node) != nullptr)
        m_pDescriptor->SetValue(node, nullptr);
    switch (kind)
    {
    case kMetalApiResource_TextureMap:
        if (XTextureMap* map = XSCast<XTextureMap>(node))
            map->m_apiHandle = 0;
        break;
    case kMetalApiResource_HandleChanged:
        if (uint32_t* handle = XMetalNodeApiHandle(node))
        {
            XSMarkChanged(node);
            *handle = 0;
        }
        break;
    case kMetalApiResource_HandleChangedWhenSet:
        if (uint32_t* handle = XMetalNodeApiHandle(node))
            *handle = 0;
        break;
    case kMetalApiResource_GeoSet:
    case kMetalApiResource_GameGeometry:
    case kMetalApiResource_ShapeUniforms:
        if (void** buffer = XMetalNodeBuffer(node, kind))
            *buffer = nullptr;
        break;
    default:
        break;
    }
    return S_OK;
}

HMetalRes* XMetalApiResourceManager::GetApiObject(XContainer* node)
{
    XMetalApiResource* record = GetRecord(node);
    return record != nullptr ? record->object : nullptr;
}

uint32_t XMetalApiResourceManager::GetRecordsInUse()
{
    return XMetalApiResourcePool::Get().GetInUseCount();
}

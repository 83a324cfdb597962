// XNullDescriptor: the descriptor of a resource with no content. Its instances are empty,
// named, transformable root groups in one scene layer, used as anchors that other instances
// attach to or that game code drives directly. Only the base fields travel in its stream.
#pragma once

#include <cstdint>

#include "Xrm/descriptors/XPooledResourceDescriptor.h"

extern const CLSID CLSID_XNullDescriptor;

class XNullDescriptor : public XPooledResourceDescriptor
{
public:
    static HuxClass* GetStaticClass();
    static IXUnknown* Factory();
    // Null descriptors alive in the process.
    static uint32_t GetLiveCount();

    HRESULT LoadFrom(IXBaseResourceDescriptor* prototype) override;
    uint32_t GetResourceType() override { return kResourceType_Null; }
    const char* GetTypeName() override { return "Null"; }
    HRESULT Load() override;
    HRESULT Initialise() override { return IsLoaded() != 0 ? S_OK : E_FAIL; }
    HRESULT Unload() override;
    // A record of the null-instance pool, initialised for the layer; E_FAIL with none free.
    HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneLayer,
                           uint32_t sceneFlag) override;
    // Gives the record back to the pool.
    HRESULT ReleaseInstance(IXResourceInstance* instance) override;

protected:
    friend class XBaseResourceDescriptor;
    XNullDescriptor();
    ~XNullDescriptor() override;
};

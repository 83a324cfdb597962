// The interface of one data resource: a named, typed value of the data resource manager, with
// an 8-bit section and a list of update hooks. The manager alone creates resources; callers
// reach them through Find and Enumerate. Counts are plain (main thread only) and, unlike the
// engine objects' AddRef, answer the count after the increment.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class UpdateHookInfo;
class XResourceDetails;
class IXDataResourceDescriptor;

// The kinds of data resource; kUndefined names the absence of one.
enum XDataResourceKind : uint32_t
{
    kXDataResource_Int32 = 0,
    kXDataResource_Uint32 = 1,
    kXDataResource_Float32 = 2,
    kXDataResource_Vector = 3,
    kXDataResource_String = 4,
    kXDataResource_Container = 5,
    kXDataResource_StringTable = 6,
    kXDataResource_Color = 7,
    kXDataResource_Undefined = 8,
};

// "Int32" ... "Color" for kinds 0..7, "Undefined" for every other number.
const char* XDataResourceKindName(uint32_t kind);

// Called with the resource whose value changed and the hook's user data.
typedef HRESULT (*XDataUpdateCallback)(IXDataResourceDescriptor* resource, void* userData);

class IXDataResourceDescriptor : public IXUnknown
{
public:
    // Deletes the object; Release calls it at 0.
    virtual void Destroy() = 0;
    virtual uint32_t GetKind() = 0;
    virtual const char* GetKindName() = 0;
    virtual const char* GetName() = 0;
    virtual uint8_t GetSection() = 0;
    virtual uint32_t GetFlags() = 0;
    // An empty or null name is the shared empty string.
    virtual HRESULT SetName(const char* name) = 0;
    // Keeps the low 8 bits.
    virtual HRESULT SetSection(uint32_t section) = 0;
    virtual HRESULT SetFlags(uint32_t flags) = 0;
    // Appends at the end of the hook list.
    virtual HRESULT AddHook(UpdateHookInfo* hook) = 0;
    // E_FAIL when the hook is not on the list.
    virtual HRESULT RemoveHook(UpdateHookInfo* hook) = 0;
    // Calls every hook in attachment order; the last negative status a callback gave, else 0.
    virtual HRESULT FireHooks() = 0;
    // The details container holding name, flags and value; no reference added.
    virtual XResourceDetails* GetDetails() = 0;
};

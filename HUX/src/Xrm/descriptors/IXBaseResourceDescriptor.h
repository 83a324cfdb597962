// IXBaseResourceDescriptor: what every resource descriptor answers, the shared loaded-once
// description of one named graphical resource of a bundle. The graphical resource manager
// keeps descriptors by name and asks them for instances; every kind (bitmap, mesh, custom,
// sprite set, text, null) implements it over XBaseResourceDescriptor.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class IXResourceInstance;
class XString;

extern const IID IID_IXBaseResourceDescriptor;

// Resource type numbers of descriptors and instances; they select the instance pool.
enum XResourceType : uint32_t
{
    kResourceType_Bitmap = 0,
    kResourceType_Mesh = 1,
    kResourceType_Custom = 2,
    kResourceType_SpriteSet = 3,
    kResourceType_Text = 4,
    kResourceType_Null = 5,
    kResourceType_Base = 6
};
constexpr uint32_t kResourceTypeCount = 6; // the kinds that have instances

class IXBaseResourceDescriptor : public IXSerializable
{
public:
    // Makes this descriptor ready from a loaded one of the same kind it replaces in place.
    virtual HRESULT LoadFrom(IXBaseResourceDescriptor* prototype) = 0;
    virtual uint32_t GetResourceType() = 0;
    virtual const char* GetTypeName() = 0;
    // The characters of the resource id: the key of the manager's name trie.
    virtual const char* GetName() = 0;
    virtual HRESULT Load() = 0;
    virtual HRESULT Initialise() = 0;
    virtual HRESULT Unload() = 0;
    // Takes a pooled instance into *instance (releasing what it held) for the comma-separated
    // scene-layer names; the scene flag has the instance updated on wall-clock time.
    virtual HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneList,
                                   uint32_t sceneFlag) = 0;
    virtual HRESULT ReleaseInstance(IXResourceInstance* instance) = 0;
    virtual HRESULT OnInstanceDestroyed(IXResourceInstance* instance) = 0;
    virtual uint32_t IsLoaded() = 0;
    virtual const XString& GetResourceId() = 0;
    // The address of the section byte: the number of the bundle the resource belongs to.
    virtual uint8_t* GetSectionId() = 0;
    virtual uint32_t GetInstanceCount() = 0;
    // Pool index of the first live instance of this descriptor, -1 when none.
    virtual int32_t FindFirstInstance() = 0;
    // The instance at *cursor; the cursor moves on to the next live one of this descriptor.
    virtual IXResourceInstance* NextInstance(int32_t* cursor) = 0;
    virtual void SetCreationTime(uint64_t time) = 0;
    virtual uint64_t GetCreationTime() = 0;
    // The deferred initialisation of a bundle loaded with that request.
    virtual void PrepareGraph() = 0;
};

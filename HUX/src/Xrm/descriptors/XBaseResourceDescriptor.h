// XBaseResourceDescriptor: the common base of every resource descriptor kind. It holds the
// resource's identity (its name, the bundle section it came from, its creation time), the load
// bit and the 15-bit count of live instances, reads and writes that base part of the stream,
// and answers the descriptor operations a kind leaves alone. Descriptors are made by class id
// while bundles load; the bundle records of the graphical resource manager own them.
#pragma once

#include <cstdint>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/XString.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

extern const CLSID CLSID_XBaseResourceDescriptor;

class XBaseResourceDescriptor : public HuxObject<IXBaseResourceDescriptor, HUX::OnHeap>
{
public:
    static constexpr uint32_t kBaseDescVersion = 2;
    // The state word: bit 0 the load bit, bits 2-16 the live-instance count.
    static constexpr uint32_t kStateLoaded = 0x1u;
    static constexpr uint32_t kCountShift = 2;
    static constexpr uint32_t kCountMask = 0x7FFFu;
    // Sections are the numbered bundles 0 to 199.
    static constexpr uint32_t kSectionCount = 200;

    static HuxClass* GetStaticClass();
    static IXUnknown* Factory();

    HUX_BEGIN_INTERFACE_TABLE(XBaseResourceDescriptor)
    HUX_INTERFACE_ENTRY(IXBaseResourceDescriptor)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_END_INTERFACE_TABLE()

    // The record the factory linked the descriptor into.
    HuxClass* GetClass() override;
    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream* stream) override;

    HRESULT LoadFrom(IXBaseResourceDescriptor* prototype) override;
    uint32_t GetResourceType() override { return kResourceType_Base; }
    const char* GetTypeName() override { return "Base Class"; }
    const char* GetName() override { return GetResourceId(); }
    HRESULT Load() override { return E_NOTIMPL; }
    HRESULT Initialise() override { return S_OK; }
    HRESULT Unload() override { return E_NOTIMPL; }
    HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneList, uint32_t sceneFlag) override;
    HRESULT ReleaseInstance(IXResourceInstance* instance) override;
    HRESULT OnInstanceDestroyed(IXResourceInstance*) override { return S_OK; }
    uint32_t IsLoaded() override { return m_state & kStateLoaded; }
    const XString& GetResourceId() override { return m_resourceId; }
    uint8_t* GetSectionId() override { return &m_sectionId; }
    uint32_t GetInstanceCount() override { return (m_state >> kCountShift) & kCountMask; }
    int32_t FindFirstInstance() override { return 0; }
    IXResourceInstance* NextInstance(int32_t* cursor) override;
    void SetCreationTime(uint64_t time) override { m_creationTime = time; }
    uint64_t GetCreationTime() override { return m_creationTime; }
    void PrepareGraph() override {}

    uint32_t GetBaseDescVersion() const { return m_baseDescVersion; }
    void SetResourceId(const char* name) { m_resourceId = name; }
    void SetSectionId(uint8_t section) { m_sectionId = section; }

    // Makes a descriptor of class T through the class's factory path, with one reference.
    template <class T> static T* New()
    {
        IXUnknown* made = T::Factory();
        if (made == nullptr)
            return nullptr;
        made->AddRef();
        return static_cast<T*>(static_cast<IXBaseResourceDescriptor*>(made));
    }

protected:
    XBaseResourceDescriptor() = default;
    ~XBaseResourceDescriptor() override = default;

    // Makes a T and links it into its class's live list (every kind's factory).
    template <class T> static IXUnknown* MakeLinked()
    {
        T* descriptor = new (std::nothrow) T();
        if (descriptor == nullptr)
            return nullptr;
        HuxClass::AddInstance(T::GetStaticClass(), descriptor);
        return static_cast<IXBaseResourceDescriptor*>(descriptor);
    }

    // The four base fields, as every kind writes and reads them first.
    HRESULT WriteBase(IXObjectOutputStream* stream);
    HRESULT ReadBase(IXObjectInputStream* stream);
    // The obsolete "SceneIndex" byte some kinds keep in their part: -1 out, dropped in.
    static HRESULT WriteSceneIndex(IXObjectOutputStream* stream);
    static HRESULT ReadSceneIndex(IXObjectInputStream* stream);

    void SetLoaded(bool loaded) { m_state = loaded ? (m_state | kStateLoaded) : (m_state & ~kStateLoaded); }
    // Adds delta to the live-instance count, modulo 32768, leaving the other state bits.
    void AddToInstanceCount(int32_t delta);

    uint32_t m_baseDescVersion = kBaseDescVersion;
    XString m_resourceId;
    uint8_t m_sectionId = 0;
    uint64_t m_creationTime = 0;
    uint32_t m_state = 0;
};

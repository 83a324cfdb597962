// Test helpers for the resource managers: the start-up that links the scene and resource
// classes, a descriptor kind of the tests' own made by class id from archives (its kind number
// and a payload travel in its stream), an instance that counts its updates, and bundles
// written to memory as the bundler writes them: a graph set of descriptors.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/HuxStringArray.h"
#include "XRender/scenescript/SceneScript.h"
#include "Xrm/descriptors/XBaseResourceDescriptor.h"
#include "Xrm/instances/IXResourceInstance.h"

namespace XrmTest
{
extern const CLSID CLSID_TestDescriptor;

// A descriptor whose kind number is its own field; Load, Unload, LoadFrom, Initialise and
// PrepareGraph count their calls.
class TestDescriptor : public XBaseResourceDescriptor
{
public:
    static HuxClass* GetStaticClass();
    static IXUnknown* Factory();
    // A new one with one reference.
    static HuxPtr<TestDescriptor> Make(const char* name, uint8_t section = 0, uint32_t kind = 5,
                                       const char* payload = "");

    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream* stream) override;
    uint32_t GetResourceType() override { return kind; }
    const char* GetTypeName() override { return "Test"; }
    HRESULT Load() override;
    HRESULT Unload() override;
    HRESULT LoadFrom(IXBaseResourceDescriptor* prototype) override;
    HRESULT Initialise() override;
    void PrepareGraph() override { ++prepared; }
    HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneList, uint32_t sceneFlag) override;

    uint32_t kind = 5;
    XString payload;
    int loads = 0;
    int unloads = 0;
    int initialised = 0;
    int prepared = 0;
    int created = 0;
    IXBaseResourceDescriptor* prototype = nullptr;

protected:
    friend class XBaseResourceDescriptor;
    TestDescriptor() = default;
};

// An instance that adds up the seconds of its updates; everything else does nothing.
class TestInstance : public IXResourceInstance
{
public:
    TestInstance() = default;
    explicit TestInstance(uint32_t sceneFlag) : sceneFlag(sceneFlag) {}
    ~TestInstance() override = default;

    HRESULT QueryInterface(const IID*, void** out) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT SetParent(IXResourceInstance*) override { return S_OK; }
    IXResourceInstance* GetParent() override { return nullptr; }
    uint32_t HasParent() override { return 0; }
    uint32_t GetSceneFlag() override { return sceneFlag; }
    uint32_t GetResourceType() override { return 5; }
    const char* GetTypeName() override { return "TestInstance"; }
    HRESULT Initialise(IXBaseResourceDescriptor*, const char*, uint32_t) override { return S_OK; }
    HRESULT Update(float seconds) override;
    uint8_t GetSectionId() override { return 0; }
    void SetPoolIndex(uint16_t index) override { poolIndex = index; }
    uint16_t GetPoolIndex() override { return poolIndex; }
    IXBaseResourceDescriptor* GetDescriptor() override { return nullptr; }
    HRESULT ReleaseDescriptor() override { return S_OK; }
    HRESULT Reserved() override { return E_NOTIMPL; }
    HRESULT SetInheritFlags(uint8_t, uint32_t) override { return S_OK; }
    HRESULT SetPosition(const XVector3f&, uint32_t) override { return S_OK; }
    HRESULT SetRotation(const XVector3f&, uint32_t) override { return S_OK; }
    HRESULT SetScale(const XVector3f&, uint32_t) override { return S_OK; }
    HRESULT SetVisibility(bool) override { return S_OK; }
    HRESULT AddChild(IXResourceInstance*, const char*) override { return S_OK; }
    HRESULT RemoveChild(IXResourceInstance*) override { return S_OK; }
    const XVector3f* GetPosition() override { return &m_zero; }
    const XVector3f* GetRotation() override { return &m_zero; }
    const XVector3f* GetScale() override { return &m_zero; }
    uint32_t GetVisibility() override { return 0; }
    IXResourceInstance* GetChild(uint32_t) override { return nullptr; }
    uint32_t GetChildCount() override { return 0; }
    HRESULT GetWorldMatrix(XMatrix43f*) override { return S_OK; }
    HRESULT SetParentMatrix(const XMatrix43f&) override { return S_OK; }
    XString GetSceneNames() override { return XString(); }
    HRESULT Shutdown() override;
    HRESULT Destroy() override { return S_OK; }
    HRESULT ApplyPosition(const XVector3f&) override { return S_OK; }
    HRESULT ApplyRotation(const XVector3f&) override { return S_OK; }
    HRESULT ApplyWorldMatrix(const XMatrix43f&) override { return S_OK; }
    HRESULT ApplyScale(const XVector3f&) override { return S_OK; }
    HRESULT SetVisible(bool) override { return S_OK; }

    uint32_t sceneFlag = 0;
    uint16_t poolIndex = 0xFFFF;
    uint32_t updates = 0;
    double seconds = 0;
    uint32_t shutdowns = 0;
    // Runs inside Update (once), for instances that act on the manager from their update.
    void (*onUpdate)(TestInstance* self) = nullptr;

private:
    XVector3f m_zero = {0, 0, 0};
};

// A scene script holding layers of these names, numbered in order, with one reference.
HuxPtr<SceneScript> MakeSceneScript(const std::vector<const char*>& layers);

// The archive ("MOIK") whose root is a graph set of the descriptors, in order.
std::string BundleOf(const std::vector<IXBaseResourceDescriptor*>& descriptors);
// The archive whose root is a graph set holding one string-tables graph with these names.
std::string StringTablesBundleOf(const std::vector<const char*>& bundleNames,
                                 const std::vector<const char*>& callbacks,
                                 const std::vector<const char*>& customData);
// The XML object archive of the graph rooted at root.
std::string XmlOf(IXSerializable* root);
// A string array field holding exactly these values.
void SetStrings(HuxArrayRef<HuxStringArray>& field, const std::vector<const char*>& values);
// Two different names of one name hash (h = 5381, h = h x 33 xor byte), the prefix and two
// more bytes each.
std::pair<std::string, std::string> CollidingNames(const char* prefix);
// A byte array field holding exactly these values.
void SetBytes(HuxArrayRef<HuxArray>& field, const std::vector<uint8_t>& values);
} // namespace XrmTest

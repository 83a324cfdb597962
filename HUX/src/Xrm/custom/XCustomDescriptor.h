// XCustomDescriptor: the descriptor of a resource whose content the game makes itself. The
// bundle stores only the indices of three callbacks and of one custom datum, resolved from the
// graphical resource manager's string tables when the descriptor loads; the init callback
// usually builds the custom graph and hands it to SetCustomGraph, and every instance shows that
// graph (shared, or its own copy when Flags bit 0 is set) below its root group.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "Xrm/descriptors/XPooledResourceDescriptor.h"
#include "Xrm/strings/XGrmCallbacks.h"

extern const CLSID CLSID_XCustomDescriptor;

class XCustomDescriptor : public XPooledResourceDescriptor
{
public:
    static constexpr uint32_t kCustomDescVersion = 2;
    // Flags bit 0: each instance gets its own copy of the custom graph.
    static constexpr uint16_t kFlagCloneGraph = 0x1;

    static HuxClass* GetStaticClass();
    static IXUnknown* Factory();

    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream* stream) override;
    HRESULT LoadFrom(IXBaseResourceDescriptor* prototype) override;
    uint32_t GetResourceType() override { return kResourceType_Custom; }
    const char* GetTypeName() override { return "Custom"; }
    // Resolves the callbacks and the datum; never fails.
    HRESULT Load() override;
    // Runs the init callback; E_FAIL when not loaded.
    HRESULT Initialise() override;
    HRESULT Unload() override;
    HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneList, uint32_t sceneFlag) override;
    HRESULT ReleaseInstance(IXResourceInstance* instance) override;
    // Runs the delete callback.
    HRESULT OnInstanceDestroyed(IXResourceInstance* instance) override;
    // Hands the custom graph to the render manager's graph preparation, when it has one.
    void PrepareGraph() override;

    // References the node and drops the previous graph.
    void SetCustomGraph(IXSerializable* node);
    IXSerializable* GetCustomGraph() const { return m_customGraph; }
    uint16_t GetFlags() const { return m_flags; }
    void SetFlags(uint16_t flags) { m_flags = flags; }
    // The resolved datum: a number, or the address of the descriptor's own copy of its text.
    uintptr_t GetCustomData() const { return m_customData; }
    uint32_t GetCustomDescVersion() const { return m_customDescVersion; }
    void SetCallbackIndices(int32_t init, int32_t initInstance, int32_t deleteInstance, int32_t customData);
    int32_t GetInitInstCallbackIndex() const { return m_initInstCallbackIndex; }
    int32_t GetDeleteInstCallbackIndex() const { return m_deleteInstCallbackIndex; }

protected:
    friend class XBaseResourceDescriptor;
    XCustomDescriptor() = default;
    ~XCustomDescriptor() override = default;

private:
    // Stores a number, or (text not null) a copy of the text the datum then points at: the
    // string tables free theirs when they are loaded again, under every loaded descriptor.
    void SetCustomDatum(uintptr_t value, const char* text);

    XGrmDescriptorCallback m_initCallback = nullptr;
    XGrmInstanceCallback m_initInstCallback = nullptr;
    XGrmInstanceCallback m_deleteInstCallback = nullptr;
    int32_t m_initCallbackIndex = -1;
    int32_t m_initInstCallbackIndex = -1;
    int32_t m_deleteInstCallbackIndex = -1;
    int32_t m_customDataIndex = -1;
    HuxPtr<IXSerializable> m_customGraph;
    uint16_t m_flags = 0;
    uintptr_t m_customData = 0;
    XString m_customText;
    bool m_customDataIsText = false;
    uint32_t m_customDescVersion = kCustomDescVersion;
};

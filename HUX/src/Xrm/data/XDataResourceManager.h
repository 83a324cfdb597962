// XDataResourceManager: the process-wide data resource manager, a singleton made through its
// class record. The engine application base creates it by class id, initialises it and holds one
// reference; the object manager holds the singleton's. It keeps the resources in a fixed table
// sized by "DRM.MaxInstances", a pool of "DRM.MaxHooks" update hooks, the error log of bank
// loads and two reporting resolvers. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XEngineSettings.h"
#include "Xrm/data/IXDataResourceManager.h"
#include "Xrm/data/XDataErrorLog.h"
#include "Xrm/data/XDataResourceTable.h"
#include "Xrm/data/XUpdateHookPool.h"

template <class T> class HuxSingletonFactory;
class ErrorHookClassResolver;
class ErrorHookFieldResolver;
class XDataBank;
class XDataResourceDescriptor;

extern const CLSID CLSID_XDataResourceManager;

class XDataResourceManager final : public HuxObject<IXDataResourceManager, HUX::OnHeap>
{
public:
    static constexpr int32_t kDefaultMaxInstances = 3000;
    static constexpr int32_t kDefaultMaxHooks = 256;

    static HuxClass* GetStaticClass();
    // The published manager, made on first use from the program's settings; no reference added.
    static XDataResourceManager* GetInstance();
    static XDataResourceManager* PeekInstance();
    // The published manager, made from the given settings table when none exists yet.
    static XDataResourceManager* CreateFrom(const EngineSetting* settings);

    HUX_BEGIN_INTERFACE_TABLE(XDataResourceManager)
    HUX_INTERFACE_ENTRY(IXDataResourceManager)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override { return GetStaticClass(); }

    HRESULT Initialise() override;
    HRESULT Unsupported() override;
    HRESULT Shutdown() override;
    HRESULT CreateInt(const char* name, int32_t value, uint8_t section, uint32_t flags) override;
    HRESULT CreateUint(const char* name, uint32_t value, uint8_t section, uint32_t flags) override;
    HRESULT CreateFloat(const char* name, float value, uint8_t section, uint32_t flags) override;
    HRESULT CreateVector(const char* name, const XVector3f* value, uint8_t section, uint32_t flags) override;
    HRESULT CreateString(const char* name, const char* value, uint8_t section, uint32_t flags) override;
    HRESULT CreateContainer(const char* name, XContainer* value, uint8_t section, uint32_t flags) override;
    HRESULT CreateStringTable(const char* name, XContainer* table, uint8_t section, uint32_t flags) override;
    HRESULT CreateColour(const char* name, const XColor4ub* value, uint8_t section, uint32_t flags) override;
    HRESULT CreateInts(const XDataIntRecord* records, uint32_t count) override;
    HRESULT CreateUints(const XDataUintRecord* records, uint32_t count) override;
    HRESULT CreateFloats(const XDataFloatRecord* records, uint32_t count) override;
    HRESULT CreateVectors(const XDataVectorRecord* records, uint32_t count) override;
    HRESULT CreateStrings(const XDataStringRecord* records, uint32_t count) override;
    HRESULT CreateContainers(const XDataContainerRecord* records, uint32_t count) override;
    HRESULT CreateStringTables(const XDataStringTableRecord* records, uint32_t count) override;
    HRESULT CreateColours(const XDataColourRecord* records, uint32_t count) override;
    HRESULT Remove(const char* name) override;
    HRESULT Rename(const char* oldName, const char* newName) override;
    HRESULT CheckKinds() override;
    uint32_t GetUsedSlotCount() override { return m_table.GetUsedCount(); }
    HRESULT Enumerate(uint32_t* cursor, IXDataResourceDescriptor** resource) override;
    HRESULT Noop() override { return S_OK; }
    HRESULT Find(const char* name, IXDataResourceDescriptor** resource) override;
    HRESULT AddUpdateHook(const char* name, XDataUpdateCallback callback, void* userData,
                          IXUnknown** hook) override;
    HRESULT GetInt(const char* name, int32_t* value) override;
    HRESULT GetUint(const char* name, uint32_t* value) override;
    HRESULT GetFloat(const char* name, float* value) override;
    HRESULT GetVector(const char* name, XVector3f* value) override;
    HRESULT GetString(const char* name, const char** value) override;
    HRESULT GetContainer(const char* name, XContainer** value) override;
    HRESULT GetStringTable(const char* name, XContainer** value) override;
    HRESULT GetColour(const char* name, XColor4ub* value) override;
    HRESULT GetKind(const char* name, uint32_t* kind) override;
    HRESULT SaveBank(const char* path, uint8_t section, uint32_t flags) override;
    HRESULT WriteBank(IXObjectOutputStream* stream, uint8_t section) override;
    HRESULT LoadBank(const char* path, uint8_t section, uint32_t extraFlags) override;
    HRESULT LoadBankFromMemory(const void* buffer, uint32_t length, uint8_t section,
                               uint32_t extraFlags) override;
    HRESULT WriteBankByFlags(IXObjectOutputStream* stream, uint32_t mask) override;
    HRESULT ReadBank(IXObjectInputStream* stream) override;
    HRESULT ClearSection(uint8_t section) override;
    int32_t GetMaxErrorLevel() override { return m_errors.GetMaxLevel(); }
    const char* GetErrorText() override { return m_errors.GetText(); }

    // ---- the error log and the resolvers ----
    void AppendError(int32_t level, const char* text) { m_errors.Append(level, text); }
    void ResetErrors() { m_errors.Reset(); }
    ErrorHookClassResolver* GetClassResolver() const { return m_pClassResolver; }
    ErrorHookFieldResolver* GetFieldResolver() const { return m_pFieldResolver.get(); }

    bool IsInitialised() const { return m_initialised; }
    const XDataResourceTable& GetTable() const { return m_table; }
    const XUpdateHookPool& GetHookPool() const { return m_hooks; }
    uint32_t GetCapacity() const { return m_table.GetCapacity(); }
    uint32_t GetMaxHooks() const { return m_hooks.GetSize(); }
    uint32_t GetFreeHookCount() const { return m_hooks.GetFreeCount(); }

private:
    friend class HuxSingletonFactory<XDataResourceManager>;
    XDataResourceManager();
    ~XDataResourceManager() override;

    // The resource of a name of kind Resource, or null.
    template <class Resource> Resource* FindKind(const char* name, uint32_t kind);
    // Creates a new resource of kind Resource in slot with its value stored by store(resource).
    template <class Resource, class Store>
    HRESULT CreateNew(uint16_t slot, const char* name, uint8_t section, uint32_t flags, Store store);
    // The section rules of an update of an existing resource; E_FAIL when they refuse it.
    static HRESULT CheckUpdate(XDataResourceDescriptor* resource, uint32_t kind, uint8_t& section,
                               uint32_t flags);
    template <class Resource, class Value>
    HRESULT CreateValue(const char* name, const Value& value, uint8_t section, uint32_t flags);
    // Whether only the manager holds the resource (its reference plus the check's; a firing of
    // the resource's hooks is no other holder).
    static bool IsHeldAlone(XDataResourceDescriptor* resource);

    // ---- banks ----
    // A bank of the resources of section (bySection) or whose flags share a bit with mask,
    // sorted by name or in slot order; null when no bank can be made.
    HuxPtr<XDataBank> BuildBank(uint8_t section, uint32_t mask, bool bySection, bool sorted);
    // The end of every bank load: the read's failure or a root that is no bank is reported (as
    // coming from source) and answered; a bank is merged and 0 answered.
    HRESULT LoadRoot(IXSerializable* root, HRESULT readStatus, const char* source, uint8_t section,
                     uint32_t extraFlags);
    void MergeBank(XDataBank* bank, uint8_t section, uint32_t extraFlags);

    bool m_initialised = false;
    XDataResourceTable m_table;
    XUpdateHookPool m_hooks;
    XDataErrorLog m_errors;
    ErrorHookClassResolver* m_pClassResolver = nullptr;
    std::unique_ptr<ErrorHookFieldResolver> m_pFieldResolver;
};

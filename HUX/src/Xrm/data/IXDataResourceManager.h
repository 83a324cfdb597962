// The interface of the data resource manager: the engine's store of named, typed values (data
// resources), their update hooks, the error log of bank loads, and the bank files that save and
// load groups of them. One process-wide manager, made by class id by the engine application
// base; a name argument's character address also keys the manager's lookup cache.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XMath/XColor.h"
#include "XMath/XVector.h"
#include "Xrm/data/IXDataResourceDescriptor.h"

class IXObjectInputStream;
class IXObjectOutputStream;
class XContainer;

extern const IID IID_IXDataResourceManager;

// Creation flags.
constexpr uint32_t kXDataCreate_Replace = 0x01;        // an existing resource may be updated
constexpr uint32_t kXDataCreate_KeepSection = 0x04;    // the stored section stands for the argument
constexpr uint32_t kXDataCreate_MoveSection = 0x08;    // the argument is stored before the section check
constexpr uint32_t kXDataCreate_ShareContainer = 0x10; // containers: take by reference, no copy
// SaveBank's flag: the binary format, the only one written.
constexpr uint32_t kXDataBank_Binary = 0x20;

// Records of the batch creates, in the caller's memory; each is passed as the name argument.
struct XDataIntRecord
{
    const char* name;
    uint8_t section;
    uint32_t flags;
    int32_t value;
};
struct XDataUintRecord
{
    const char* name;
    uint8_t section;
    uint32_t flags;
    uint32_t value;
};
struct XDataFloatRecord
{
    const char* name;
    uint8_t section;
    uint32_t flags;
    float value;
};
struct XDataVectorRecord
{
    const char* name;
    uint8_t section;
    uint32_t flags;
    XVector3f value;
};
struct XDataStringRecord
{
    const char* name;
    uint8_t section;
    uint32_t flags;
    const char* value;
};
// classId null: no container; else a new instance of that class is made and passed.
struct XDataContainerRecord
{
    const char* name;
    uint8_t section;
    uint32_t flags;
    const CLSID* classId;
};
// String-table records carry no value: the table passed is null.
struct XDataStringTableRecord
{
    const char* name;
    uint8_t section;
    uint32_t flags;
};
struct XDataColourRecord
{
    const char* name;
    uint8_t section;
    uint32_t flags;
    XColor4ub value;
};

// Statuses: 0 success, 1 unchanged (the value was stored already), E_NOTIMPL, E_FAIL.
class IXDataResourceManager : public IXTypedObject
{
public:
    // E_FAIL when already initialised.
    virtual HRESULT Initialise() = 0;
    // E_NOTIMPL once initialised, E_FAIL before.
    virtual HRESULT Unsupported() = 0;
    // Releases every resource and empties the table.
    virtual HRESULT Shutdown() = 0;

    virtual HRESULT CreateInt(const char* name, int32_t value, uint8_t section, uint32_t flags) = 0;
    virtual HRESULT CreateUint(const char* name, uint32_t value, uint8_t section, uint32_t flags) = 0;
    virtual HRESULT CreateFloat(const char* name, float value, uint8_t section, uint32_t flags) = 0;
    virtual HRESULT CreateVector(const char* name, const XVector3f* value, uint8_t section,
                                 uint32_t flags) = 0;
    virtual HRESULT CreateString(const char* name, const char* value, uint8_t section, uint32_t flags) = 0;
    virtual HRESULT CreateContainer(const char* name, XContainer* value, uint8_t section, uint32_t flags) = 0;
    virtual HRESULT CreateStringTable(const char* name, XContainer* table, uint8_t section,
                                      uint32_t flags) = 0;
    virtual HRESULT CreateColour(const char* name, const XColor4ub* value, uint8_t section,
                                 uint32_t flags) = 0;
    // Each record in order; the last failure met, or 0.
    virtual HRESULT CreateInts(const XDataIntRecord* records, uint32_t count) = 0;
    virtual HRESULT CreateUints(const XDataUintRecord* records, uint32_t count) = 0;
    virtual HRESULT CreateFloats(const XDataFloatRecord* records, uint32_t count) = 0;
    virtual HRESULT CreateVectors(const XDataVectorRecord* records, uint32_t count) = 0;
    virtual HRESULT CreateStrings(const XDataStringRecord* records, uint32_t count) = 0;
    virtual HRESULT CreateContainers(const XDataContainerRecord* records, uint32_t count) = 0;
    virtual HRESULT CreateStringTables(const XDataStringTableRecord* records, uint32_t count) = 0;
    virtual HRESULT CreateColours(const XDataColourRecord* records, uint32_t count) = 0;

    // Fails while anyone but the manager holds the resource.
    virtual HRESULT Remove(const char* name) = 0;
    // The old name held by the manager alone, the new one absent.
    virtual HRESULT Rename(const char* oldName, const char* newName) = 0;
    // E_FAIL when a stored resource has a kind outside 0..7.
    virtual HRESULT CheckKinds() = 0;
    // The number of resources stored.
    virtual uint32_t GetUsedSlotCount() = 0;
    // From slot *cursor on: 1 with the next resource (reference replaced, cursor past it), or 0
    // with the cursor at the capacity.
    virtual HRESULT Enumerate(uint32_t* cursor, IXDataResourceDescriptor** resource) = 0;
    virtual HRESULT Noop() = 0;
    // The reference is replaced by the resource (one reference added), or released and nulled.
    virtual HRESULT Find(const char* name, IXDataResourceDescriptor** resource) = 0;
    // The caller's hook reference is replaced by a new hook on the named resource; releasing it
    // detaches the callback.
    virtual HRESULT AddUpdateHook(const char* name, XDataUpdateCallback callback, void* userData,
                                  IXUnknown** hook) = 0;

    // E_FAIL and the output untouched for a missing name or another kind.
    virtual HRESULT GetInt(const char* name, int32_t* value) = 0;
    virtual HRESULT GetUint(const char* name, uint32_t* value) = 0;
    virtual HRESULT GetFloat(const char* name, float* value) = 0;
    virtual HRESULT GetVector(const char* name, XVector3f* value) = 0;
    // The stored characters, valid while the resource keeps its value.
    virtual HRESULT GetString(const char* name, const char** value) = 0;
    // No reference added.
    virtual HRESULT GetContainer(const char* name, XContainer** value) = 0;
    virtual HRESULT GetStringTable(const char* name, XContainer** value) = 0;
    virtual HRESULT GetColour(const char* name, XColor4ub* value) = 0;
    // kXDataResource_Undefined and E_FAIL for a missing name.
    virtual HRESULT GetKind(const char* name, uint32_t* kind) = 0;

    // ---- banks ----
    // The section's resources by name into a binary object archive at path (flags must hold
    // kXDataBank_Binary).
    virtual HRESULT SaveBank(const char* path, uint8_t section, uint32_t flags) = 0;
    // The section's resources, in slot order, as one unnamed object of the caller's stream.
    virtual HRESULT WriteBank(IXObjectOutputStream* stream, uint8_t section) = 0;
    // Merges the bank file's resources under section with each entry's flags OR extraFlags.
    virtual HRESULT LoadBank(const char* path, uint8_t section, uint32_t extraFlags) = 0;
    virtual HRESULT LoadBankFromMemory(const void* buffer, uint32_t length, uint8_t section,
                                       uint32_t extraFlags) = 0;
    // The resources whose flags share a bit with mask, in slot order.
    virtual HRESULT WriteBankByFlags(IXObjectOutputStream* stream, uint32_t mask) = 0;
    // The stream's next object, merged under section 0 with replace and keep-section.
    virtual HRESULT ReadBank(IXObjectInputStream* stream) = 0;
    // Empties the section's strings and containers; numbers are left alone.
    virtual HRESULT ClearSection(uint8_t section) = 0;

    // ---- error log ----
    virtual int32_t GetMaxErrorLevel() = 0;
    virtual const char* GetErrorText() = 0;
};

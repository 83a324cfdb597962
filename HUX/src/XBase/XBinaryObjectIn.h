// The binary object archive reader ("MOIK"): every bundle and resource file the resource
// managers load comes through it, usually by way of HuxReadObjectFromFile. One top-level
// ReadObject reads the sections, creates every object by class id, reads the bodies in
// object-number order and runs the fixups. Everything a damaged file can break (counts,
// references, string indices, offsets, a cut-short stream) is checked at the border: such an
// archive fails with a logged error, hands out nothing and leaves no object behind.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXObjectInputBudget.h"
#include "XBase/IXObjectInputHook.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXStream.h"
#include "XBase/IXTypeResolver.h"
#include "XBase/XObjectArchiveFormat.h"
#include "XBase/XString.h"

class IHuxmo;

extern const CLSID CLSID_XBinaryObjectIn;

class XBinaryObjectIn : public HuxObject<IXObjectInputStream, HUX::OnHeap>, public IXObjectInputBudget
{
public:
    // The class record's factory: a new idle reader with count 0.
    static IXUnknown* Factory();
    static HuxClass* GetStaticClass();

    uint32_t AddRef() override { return HuxObject::AddRef(); }
    uint32_t Release() override { return HuxObject::Release(); }

    // Refused (E_FAIL) unless idle.
    HRESULT SetStream(IXStream* stream) override;
    HRESULT BeginElement(const char* name) override;
    HRESULT EndElement(const char* name) override;
    HRESULT SetProgressCallback(XObjectProgressFunc callback) override;
    HRESULT ReportProgress() override;
    // Idle: reads the whole archive; the root comes back with one reference, or null with the
    // failure. Reading: one reference (a number past the object count fails). Later: E_FAIL.
    HRESULT ReadObject(IXSerializable** object, const char* name) override;
    // Stops at the first failing element; a null array consumes the references.
    HRESULT ReadObjects(IXSerializable** objects, uint32_t count, const char* name) override;
    // A null reference yields null and 0.
    HRESULT ReadObjectAs(void** object, const IID* iid) override;
    HRESULT AddFixup(void* data, XObjectFixupFunc function, uint32_t priority) override;

    HRESULT ReadBool(bool* value, const char* name) override;
    HRESULT ReadBools(bool* values, uint32_t count, const char* name) override;
    HRESULT ReadInt8s(int8_t* values, uint32_t count, const char* name) override;
    HRESULT ReadUint8s(uint8_t* values, uint32_t count, const char* name) override;
    HRESULT ReadInt16s(int16_t* values, uint32_t count, const char* name) override;
    HRESULT ReadUint16s(uint16_t* values, uint32_t count, const char* name) override;
    HRESULT ReadInt32s(int32_t* values, uint32_t count, const char* name) override;
    HRESULT ReadUint32s(uint32_t* values, uint32_t count, const char* name) override;
    HRESULT ReadInt64s(int64_t* values, uint32_t count, const char* name) override;
    HRESULT ReadUint64s(uint64_t* values, uint32_t count, const char* name) override;
    HRESULT ReadFloat32s(float* values, uint32_t count, const char* name) override;
    HRESULT ReadFloat64s(double* values, uint32_t count, const char* name) override;
    HRESULT ReadStrings(XString* values, uint32_t count, const char* name) override;
    HRESULT ReadGuids(GUID* values, uint32_t count, const char* name) override;
    HRESULT ReadEnums(uint32_t* values, uint32_t count, const char* const* items, const char* name) override;
    HRESULT ReadInt8(int8_t* value, const char* name) override;
    HRESULT ReadUint8(uint8_t* value, const char* name) override;
    HRESULT ReadInt16(int16_t* value, const char* name) override;
    HRESULT ReadUint16(uint16_t* value, const char* name) override;
    HRESULT ReadInt32(int32_t* value, const char* name) override;
    HRESULT ReadUint32(uint32_t* value, const char* name) override;
    HRESULT ReadInt64(int64_t* value, const char* name) override;
    HRESULT ReadUint64(uint64_t* value, const char* name) override;
    HRESULT ReadFloat32(float* value, const char* name) override;
    HRESULT ReadFloat64(double* value, const char* name) override;
    // An index past the string table fails and leaves the value as it was.
    HRESULT ReadString(XString* value, const char* name) override;
    HRESULT ReadGuid(GUID* value, const char* name) override;
    HRESULT ReadEnum(uint32_t* value, const char* const* items, const char* name) override;
    HRESULT ReadData(void* bytes, uint32_t length, const char* name) override;
    HRESULT ExpectTag(const void* expected, uint32_t length, const char* name) override;
    // A count larger than the bytes left in the archive is damage: 0 and a failure.
    HRESULT ReadCount(uint32_t* count, const char* name) override;
    HRESULT SetInputHook(IXObjectInputHook* hook) override;
    HRESULT SetTypeResolver(IXTypeResolver* resolver) override;
    int RequiresElements() override;
    uint8_t GetClassVersion(HuxClass* record) override;

    // The budget part: the bytes of the archive not read yet, while a read runs and the
    // stream can tell its size; E_FAIL otherwise.
    HRESULT GetBytesLeft(uint64_t* bytes) override;

    virtual HuxClass* GetClass();
    // The sections in file order; each fills the tables below and answers a failure for
    // a damaged section.
    virtual HRESULT ReadArchiveHeader();
    virtual HRESULT ReadTypeTable();
    virtual HRESULT ReadGuidSection();
    virtual HRESULT ReadSchemaSection();
    virtual HRESULT ReadStringTable();
    // E_NOTIMPL; its answer is not looked at.
    virtual HRESULT ReadArchiveExtension();

    HUX_BEGIN_INTERFACE_TABLE(XBinaryObjectIn)
    HUX_INTERFACE_ENTRY(IXObjectInputStream)
    HUX_INTERFACE_ENTRY(IXObjectInputBudget)
    HUX_END_INTERFACE_TABLE()

protected:
    XBinaryObjectIn() = default;
    ~XBinaryObjectIn() override;

    enum State : uint8_t
    {
        kState_Idle = 0,
        kState_Reading = 1,
        kState_Fixups = 2,
        kState_Failed = 3, // a read failed; the reader serves no further archive
    };

    // One class to create objects of, in object-number order. With a resolved record the
    // objects come from it, else from the object manager by the record's class id.
    struct TypeEntry
    {
        ObjectArchiveTypeRecord record;
        HuxClass* resolved = nullptr;
    };

    // Reads exactly n bytes; a failing or cut-short stream is kept as the archive's first
    // error and answered. *got (may be null) tells how many arrived.
    HRESULT ReadRaw(void* bytes, uint32_t n, uint32_t* got = nullptr);
    // Reads n bytes into out; n beyond what the archive still holds fails before allocating.
    HRESULT ReadBlock(std::vector<uint8_t>& out, uint64_t n);
    HRESULT Skip(uint64_t n);
    HRESULT ReadVarint(uint32_t* value);
    // Notes damage (logged once per archive, the first one); answers hr.
    HRESULT Damaged(HRESULT hr, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Bytes of the archive not read yet; UINT64_MAX when the stream cannot tell.
    uint64_t Remaining() const;
    // Makes strings from a character block and its offsets, each checked.
    HRESULT BuildStrings(const std::vector<uint32_t>& offsets, const std::vector<uint8_t>& block);

    ObjectArchiveHeader m_header;
    std::vector<TypeEntry> m_types;
    std::vector<XString> m_strings;
    HuxPtr<IXTypeResolver> m_resolver;

private:
    struct Fixup
    {
        void* data;
        XObjectFixupFunc function;
        uint32_t priority;
    };

    HRESULT ReadArchive(IXSerializable** root);
    HRESULT ReadSections();
    HRESULT CheckCounts();
    HRESULT CreateObjects(IHuxmo* manager);
    HRESULT ReadBodies();
    void RunFixups();
    // Releases the reader's reference on every object it made.
    void ReleaseObjects();
    HRESULT Abort(IXSerializable** root, HRESULT hr);
    HRESULT ReadReference(IXSerializable** object);
    HRESULT ReadValues(void* values, uint32_t count, uint32_t elementSize);
    void Progress();

    HuxPtr<IXStream> m_stream;
    State m_state = kState_Idle;
    // Entry 0 null; the reader holds one reference on every object while it reads.
    std::vector<IXSerializable*> m_byNumber;
    std::vector<Fixup> m_fixups;
    IXObjectInputHook* m_pHook = nullptr;
    XObjectProgressFunc m_progress = nullptr;
    HRESULT m_hrFirstError = S_OK;
    uint64_t m_position = 0;      // bytes consumed since the archive's start
    uint64_t m_size = UINT64_MAX; // the archive's bytes from its start, when known
};

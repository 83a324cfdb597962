// The binary object archive writer ("MOIK"): the data resource manager and the tools write
// bundles and resource files through it. One top-level WriteObject writes a whole archive in
// two passes over the object graph: a counting pass that meets every object, class and string,
// then the sections and the bodies in object-number order. Created by class id; one archive
// at a time. The section operations are virtual so that the validating writer can replace them.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/IXStream.h"
#include "XBase/XObjectArchiveFormat.h"
#include "XBase/XString.h"

extern const CLSID CLSID_XBinaryObjectOut;

class XBinaryObjectOut : public HuxObject<IXObjectOutputStream, HUX::OnHeap>
{
public:
    // The class record's factory: a new idle writer with count 0.
    static IXUnknown* Factory();
    static HuxClass* GetStaticClass();

    // Refused (E_FAIL) while a write runs; empties the string table.
    HRESULT SetStream(IXStream* stream) override;
    HRESULT BeginElement(const char* name) override;
    HRESULT EndElement() override;
    // Idle: writes the archive rooted at object and answers the first failure of the byte
    // stream, a section or an object's Write (0 when all went well). A null root, an object
    // without a creatable class, or a graph whose Write calls change between the passes is
    // refused. Inside a write: a reference.
    HRESULT WriteObject(IXSerializable* object, const char* name) override;
    // WriteObject per element; answers 0 whatever they answer.
    HRESULT WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name) override;

    HRESULT WriteBool(bool value, const char* name, int isDefault) override;
    HRESULT WriteBools(const bool* values, uint32_t count, const char* name) override;
    HRESULT WriteInt8(int8_t value, const char* name, int isDefault) override;
    HRESULT WriteUint8(uint8_t value, const char* name, int isDefault) override;
    HRESULT WriteInt8s(const int8_t* values, uint32_t count, const char* name) override;
    HRESULT WriteUint8s(const uint8_t* values, uint32_t count, const char* name) override;
    HRESULT WriteInt16(int16_t value, const char* name, int isDefault) override;
    HRESULT WriteUint16(uint16_t value, const char* name, int isDefault) override;
    HRESULT WriteInt16s(const int16_t* values, uint32_t count, const char* name) override;
    HRESULT WriteUint16s(const uint16_t* values, uint32_t count, const char* name) override;
    HRESULT WriteInt32(int32_t value, const char* name, int isDefault) override;
    HRESULT WriteUint32(uint32_t value, const char* name, int isDefault) override;
    HRESULT WriteInt32s(const int32_t* values, uint32_t count, const char* name) override;
    HRESULT WriteUint32s(const uint32_t* values, uint32_t count, const char* name) override;
    HRESULT WriteInt64(int64_t value, const char* name, int isDefault) override;
    HRESULT WriteUint64(uint64_t value, const char* name, int isDefault) override;
    HRESULT WriteInt64s(const int64_t* values, uint32_t count, const char* name) override;
    HRESULT WriteUint64s(const uint64_t* values, uint32_t count, const char* name) override;
    HRESULT WriteFloat32(float value, const char* name, int isDefault) override;
    HRESULT WriteFloat32s(const float* values, uint32_t count, const char* name) override;
    HRESULT WriteFloat64(double value, const char* name, int isDefault) override;
    HRESULT WriteFloat64s(const double* values, uint32_t count, const char* name) override;
    HRESULT WriteString(const XString& value, const char* name, int isDefault) override;
    HRESULT WriteStrings(const XString* values, uint32_t count, const char* name) override;
    HRESULT WriteGuid(const GUID& value, const char* name, int isDefault) override;
    HRESULT WriteGuids(const GUID* values, uint32_t count, const char* name) override;
    HRESULT WriteEnum(uint32_t value, const char* const* items, const char* name, int isDefault) override;
    HRESULT WriteEnums(const uint32_t* values, uint32_t count, const char* const* items,
                       const char* name) override;
    HRESULT WriteData(const void* bytes, uint32_t length, const char* name) override;
    HRESULT WriteTag(const void* bytes, uint32_t length, const char* name) override;
    HRESULT WriteCount(uint32_t count, const char* name) override;

    virtual HuxClass* GetClass();
    // The sections in file order, called once numbering is done. A failing header stops the
    // write before anything else is written.
    virtual HRESULT WriteArchiveHeader();
    virtual HRESULT WriteTypeTable();
    virtual HRESULT WriteGuidSection();
    virtual HRESULT WriteSchemaSection();
    // Gives the strings their final indices (strcmp order) and writes STRS.
    virtual HRESULT WriteStringTable();
    // E_NOTIMPL; its answer is not looked at.
    virtual HRESULT WriteArchiveExtension();

    HUX_BEGIN_INTERFACE_TABLE(XBinaryObjectOut)
    HUX_INTERFACE_ENTRY(IXObjectOutputStream)
    HUX_END_INTERFACE_TABLE()

protected:
    XBinaryObjectOut() = default;
    ~XBinaryObjectOut() override = default;

    enum State : uint8_t
    {
        kState_Idle = 0,
        kState_Counting = 1,
        kState_Writing = 2,
    };

    // One class of the TYPE table.
    struct TypeEntry
    {
        uint32_t instanceCount = 0;
        uint32_t firstNumber = 0;
        uint32_t nextNumber = 0;
    };
    typedef std::map<HuxClass*, TypeEntry, XArchiveClassOrder> TypeTable;
    // Ordered by strcmp; the value is the string's index.
    struct StrcmpLess
    {
        bool operator()(const XString& a, const XString& b) const { return a.Compare(b) < 0; }
    };
    typedef std::map<XString, uint32_t, StrcmpLess> StringTable;

    // Writes n bytes in the writing state; a failure (or a short write) is kept as the
    // archive's first error and answered.
    HRESULT WriteRaw(const void* bytes, uint32_t n);
    HRESULT WriteVarint(uint32_t value);
    // Notes the archive's first failure; answers hr.
    HRESULT Fail(HRESULT hr);

    State GetState() const { return m_state; }
    IXSerializable* GetRoot() const { return m_pRoot; }
    uint32_t GetObjectCount() const { return static_cast<uint32_t>(m_metOrder.size()); }
    uint32_t GetObjectNumber(IXSerializable* object) const;
    const TypeTable& GetTypeTable() const { return m_types; }
    const StringTable& GetStringTable() const { return m_strings; }

private:
    HRESULT WriteArchive(IXSerializable* root);
    // The counting pass's visit of one object.
    HRESULT CountObject(IXSerializable* object);
    void NumberObjects();
    HRESULT WriteBodies();
    void Reset();
    // Single values and arrays of fixed-width elements share these.
    HRESULT WriteValues(const void* values, uint32_t count, uint32_t elementSize);
    HRESULT EnterString(const XString& value);
    HRESULT WriteStringIndex(const XString& value);

    HuxPtr<IXStream> m_stream;
    State m_state = kState_Idle;
    IXSerializable* m_pRoot = nullptr;
    TypeTable m_types;
    // Objects met, with their numbers (0 until numbered).
    std::unordered_map<IXSerializable*, uint32_t> m_objects;
    std::vector<IXSerializable*> m_metOrder;
    std::vector<IXSerializable*> m_byNumber; // entry 0 null
    StringTable m_strings;
    HRESULT m_hrFirstError = S_OK;
};

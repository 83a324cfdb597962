// The XML object archive writer: writes a whole graph of serialisable objects as one
// "huxArchive" document. The first top-level WriteObject collects the graph depth-first (the
// root first), gives every object an id, then writes each object's element with its values and
// references. A writer produces one document; created by class id, owned by whoever writes.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"
#include "XXml/IXXmlObjectOutputStream.h"
#include "XXml/XXmlWriteSink.h"

class HuxClass;
class IXXmlTagSource;

extern const CLSID CLSID_XXmlObjectOut;

class XXmlObjectOut final : public HuxObject<IXXmlObjectOutputStream, HUX::OnHeap>
{
public:
    // A new writer from the class record (count 0), or null when out of memory.
    static XXmlObjectOut* Create();
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XXmlObjectOut)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXXmlObjectOutputStream)
    HUX_INTERFACE_ENTRY_AS(IID_IXObjectOutputStream, IXXmlObjectOutputStream)
    HUX_END_INTERFACE_TABLE()

    // Refused (E_FAIL) while a document is being written.
    HRESULT SetStream(IXStream* stream) override;
    HRESULT BeginElement(const char* name) override;
    HRESULT EndElement() override;
    // Idle: the whole document (E_FAIL without a stream; else the first failure of the stream,
    // or 0). Collecting: records the object. Writing: a reference line.
    HRESULT WriteObject(IXSerializable* object, const char* name) override;
    HRESULT WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name) override;

    // Single values answer 1 when left out as defaults, the stream's failure when the text did
    // not reach it, else 0. Arrays write one line per element, never as defaults.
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
    // 64-bit values are carried in decimal like the narrower integers.
    HRESULT WriteInt64(int64_t value, const char* name, int isDefault) override;
    HRESULT WriteUint64(uint64_t value, const char* name, int isDefault) override;
    HRESULT WriteInt64s(const int64_t* values, uint32_t count, const char* name) override;
    HRESULT WriteUint64s(const uint64_t* values, uint32_t count, const char* name) override;
    HRESULT WriteFloat32(float value, const char* name, int isDefault) override;
    HRESULT WriteFloat32s(const float* values, uint32_t count, const char* name) override;
    HRESULT WriteFloat64(double value, const char* name, int isDefault) override;
    HRESULT WriteFloat64s(const double* values, uint32_t count, const char* name) override;
    // A string that is not XML text (control characters, bytes that are not UTF-8) is written
    // as a data block marked form='string'; inside an element group it is refused
    // (E_INVALIDARG, logged, and the document answers the same).
    HRESULT WriteString(const XString& value, const char* name, int isDefault) override;
    HRESULT WriteStrings(const XString* values, uint32_t count, const char* name) override;
    HRESULT WriteGuid(const GUID& value, const char* name, int isDefault) override;
    HRESULT WriteGuids(const GUID* values, uint32_t count, const char* name) override;
    HRESULT WriteEnum(uint32_t value, const char* const* items, const char* name, int isDefault) override;
    HRESULT WriteEnums(const uint32_t* values, uint32_t count, const char* const* items,
                       const char* name) override;
    // The base64 of the 32-bit length and of the bytes, on lines of 80 characters.
    HRESULT WriteData(const void* bytes, uint32_t length, const char* name) override;
    HRESULT WriteTag(const void* bytes, uint32_t length, const char* name) override;
    HRESULT WriteCount(uint32_t count, const char* name) override;
    HRESULT SetSkipDefaults(int skip) override;

    virtual HuxClass* GetClass();

    // The namer asked for each object's id while tagging is on (plain pointer; null: none).
    void SetTagSource(IXXmlTagSource* source) { m_pTagSource = source; }

private:
    friend IXUnknown* XXmlObjectOutFactory();
    XXmlObjectOut();
    ~XXmlObjectOut() override;

    enum class Pass : uint32_t
    {
        Idle,
        Collecting,
        Writing
    };

    struct ObjectRecord
    {
        HuxPtr<IXSerializable> object; // held while the document is written
        XString id;
    };

    HRESULT WriteDocument(IXSerializable* root, const char* name);
    void Collect(IXSerializable* object, const char* name);
    void MakeIdsUnique();
    HRESULT WriteReference(IXSerializable* object, const char* name);
    // The value as a line or, in an open group, an attribute; the common rule of single values.
    HRESULT WriteValueText(const char* text, uint32_t length, const char* name, int isDefault);
    HRESULT WriteFormatted(const char* name, int isDefault, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    // The data block: base64 of the little-endian length and of the bytes, in a CDATA section;
    // a string's block is marked so that counts take it as one value.
    HRESULT WriteBlock(const void* bytes, uint32_t length, const char* name, bool isString);

    // Text layer helpers: raw bytes, attribute text with the five markup entities, and a single
    // value's text with only "&", "<" and ">" (and carriage returns) replaced.
    void Raw(const char* text);
    void Raw(const char* text, uint32_t length);
    void Escaped(const char* text, uint32_t length);
    void ValueEscaped(const char* text, uint32_t length);
    void WriteEscapedRuns(const char* text, uint32_t length, bool inAttribute);

    Pass m_pass = Pass::Idle;
    HuxPtr<IXStream> m_stream;
    XXmlWriteSink m_sink;
    XTextStream m_text;
    std::vector<ObjectRecord> m_records;
    std::map<IXSerializable*, uint32_t> m_indexOf;
    std::set<std::string> m_usedIds;
    uint32_t m_objectCount = 0;
    bool m_groupOpen = false;
    bool m_skipDefaults = true;
    bool m_writingDocument = false;
    bool m_refusedValue = false; // a value of the document could not be written
    uint32_t m_idCounter = 0;
    IXXmlTagSource* m_pTagSource = nullptr;
};

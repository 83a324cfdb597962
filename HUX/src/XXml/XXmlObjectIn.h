// The XML object archive reader: parses a "huxArchive" document twice with Expat. The first
// pass creates every object by class name and numbers the ids; the second fills each object
// through its Read when its element ends, references resolving by id to objects that all
// exist by then. A reader reads one document and keeps the objects it made until it dies;
// created by class id, owned by whoever reads (resource managers, the particle files loader).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXTypeResolver.h"

class HuxClass;

extern const CLSID CLSID_XXmlObjectIn;

// Expat's parser handle, kept opaque here.
struct XML_ParserStruct;

class XXmlObjectIn final : public HuxObject<IXObjectInputStream, HUX::OnHeap>
{
public:
    // A new reader from the class record (count 0), or null when out of memory. Its type
    // resolver is the object manager's.
    static XXmlObjectIn* Create();
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XXmlObjectIn)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXObjectInputStream)
    HUX_INTERFACE_ENTRY(IXObjectInputStream)
    HUX_END_INTERFACE_TABLE()

    // The stream must seek back to its start; refused (E_FAIL) while a document is read.
    HRESULT SetStream(IXStream* stream) override;
    // Makes the first value element of that name the open group (values then come from its
    // attributes); EndElement drops it.
    HRESULT BeginElement(const char* name) override;
    HRESULT EndElement(const char* name) override;
    HRESULT SetProgressCallback(XObjectProgressFunc callback) override;
    HRESULT ReportProgress() override { return S_OK; }
    // Idle: reads the document and yields its first object (E_FAIL for XML the parser refuses,
    // a grammar breach or an unknown class; a failing stream read's own status). Inside an
    // object's Read: a reference by id. Otherwise (a second document among them): 0, nothing
    // done, and the reader is in error for good.
    HRESULT ReadObject(IXSerializable** object, const char* name) override;
    HRESULT ReadObjects(IXSerializable** objects, uint32_t count, const char* name) override;
    HRESULT ReadObjectAs(void** object, const IID* iid) override;
    // Kept and never run: every object is complete when its element ends.
    HRESULT AddFixup(void* data, XObjectFixupFunc function, uint32_t priority) override;

    // Single values: the named attribute or value element; a missing one leaves the destination
    // as it is and answers 0. A null destination consumes the value. Arrays read element by
    // element under the one name.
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
    HRESULT ReadString(XString* value, const char* name) override;
    // E_FAIL for a text that is not a braced id; the destination is then unchanged.
    HRESULT ReadGuid(GUID* value, const char* name) override;
    HRESULT ReadEnum(uint32_t* value, const char* const* items, const char* name) override;
    // The decoded bytes of the first data element of that name. E_FAIL when there is none
    // (destination unchanged) or it holds fewer bytes than asked (the rest zeroed).
    HRESULT ReadData(void* bytes, uint32_t length, const char* name) override;
    HRESULT ExpectTag(const void* expected, uint32_t length, const char* name) override;
    // Value elements of that name; a data element counts its decoded bytes (one that holds a
    // string counts 1).
    HRESULT ReadCount(uint32_t* count, const char* name) override;
    HRESULT SetInputHook(IXObjectInputHook* hook) override;
    HRESULT SetTypeResolver(IXTypeResolver* resolver) override;
    int RequiresElements() override { return 1; }
    // The class's current version: documents store none.
    uint8_t GetClassVersion(HuxClass* record) override;

    virtual HuxClass* GetClass();

    // The header's units, as read (nothing else uses them).
    struct HeaderClass
    {
        std::string name;
        uint16_t instanceCount = 0;
        uint16_t baseId = 0;
    };
    struct HeaderUnit
    {
        std::string name;
        std::vector<HeaderClass> classes;
    };
    const std::vector<HeaderUnit>& GetHeaderUnits() const { return m_units; }

private:
    friend IXUnknown* XXmlObjectInFactory();
    XXmlObjectIn();
    ~XXmlObjectIn() override;

    enum class State : uint32_t
    {
        Idle,
        BeforeArchive,
        InArchive,
        InHeader,
        InUnit,
        InObjects,
        InObject,
        InField,
        Done,
        Error
    };

    typedef std::vector<std::pair<std::string, std::string>> AttributeList;

    struct ValueElement
    {
        std::string name;
        std::string content;
        bool isData = false;
        bool isDecoded = false;
        AttributeList attributes;
    };

    struct ObjectRecord
    {
        HuxPtr<IXSerializable> object;
        std::string elementName;
        std::vector<std::shared_ptr<ValueElement>> values;
        AttributeList attributes;
    };

    struct Fixup
    {
        void* data;
        XObjectFixupFunc function;
        uint32_t priority;
    };

    // What taking a value found: a text, an element without content (it stays), or nothing.
    enum class Take
    {
        Found,
        Empty,
        Missing
    };

    HRESULT ReadDocument(IXSerializable** out);
    HRESULT ReadReference(IXSerializable** object, const char* name);
    bool CreateParser();
    void FreeParser();
    void Fail();

    // Expat's handlers and what they do in each state.
    static void OnStartElement(void* user, const char* name, const char** attributes);
    static void OnEndElement(void* user, const char* name);
    static void OnCharacterData(void* user, const char* text, int length);
    static void OnCdataStart(void* user);
    static void OnCdataEnd(void* user);
    void HandleStart(const char* name, const char** attributes);
    void HandleEnd(const char* name);
    void StartObject(const char* name, const char** attributes);
    void EndObject();
    void DecodeData(ValueElement& element);
    void ReportUnread();

    // Takes the text of a value (skipping `skipEmpty` empty elements of that name first).
    Take TakeValue(const char* name, std::string& text, uint32_t skipEmpty = 0);
    // The shared walk of every value reader: for each of count values takes the text and hands
    // it to store(index, text).
    template <class Store> HRESULT ReadEach(uint32_t count, const char* name, Store&& store);
    std::vector<std::shared_ptr<ValueElement>>::iterator FindValue(const char* name);

    HuxPtr<IXStream> m_stream;
    HuxPtr<IXTypeResolver> m_resolver;
    IXObjectInputHook* m_pHook = nullptr;
    std::vector<Fixup> m_fixups;
    bool m_groupMissing = false;
    std::vector<HeaderUnit> m_units;
    ObjectRecord m_current;
    std::shared_ptr<ValueElement> m_group;
    std::map<std::string, uint32_t> m_idMap;
    std::vector<HuxPtr<IXSerializable>> m_objects;
    uint32_t m_tableStep = 8;
    uint32_t m_nextObject = 0; // second pass: the table index of the next object element
    State m_state = State::Idle;
    bool m_firstPass = true;
    bool m_inCdata = false;
    bool m_reading = false;
    XML_ParserStruct* m_parser = nullptr;
};

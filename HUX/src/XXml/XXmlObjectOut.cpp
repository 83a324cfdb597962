/*
 * Turns a graph of serialisable objects into one XML document by running the objects' Write twice.
 * The first run only discovers objects: nested WriteObject calls come back here and add records.
 * Ids are then made unique, and the second run emits an element per record, in which values become
 * lines, attributes or data blocks and objects become references by id. m_pass decides what the
 * same interface call does in each run. Text goes through Raw to the text stream over m_sink,
 * whose status the writers report. SetStream has to come before the first WriteObject; once a
 * document has begun, m_pass does not return to idle.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XXml/XXmlObjectOut.h"

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "XBase/HuxByteOrder.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XXml/Base64.h"
#include "XXml/IXXmlTagSource.h"
#include "XXml/XXmlModule.h"
#include "XXml/XXmlValueText.h"

const CLSID CLSID_XXmlObjectOut = {
    0x40A0EB04, 0xED00, 0x49B3, {0xB9, 0x98, 0x72, 0x42, 0xBE, 0x6D, 0xD6, 0x5A}};

// Declared ahead because the class record below takes its address.
IXUnknown* XXmlObjectOutFactory();

namespace
{
constexpr HuxClassDescriptor kWriterDescriptor = {
    "XXmlObjectOut", 0, sizeof(XXmlObjectOut), &CLSID_XXmlObjectOut, &g_XXmlModule, 0, 0, 0, nullptr};
HuxClass g_writerRecord(&kWriterDescriptor, &g_writerRecord, &XXmlObjectOutFactory);
// Has to stay below g_writerRecord: objects of one source file are constructed in the order of
// their definitions, and the registrar is handed that record.
const HuxClassRegistrar g_writerRegistrar(&g_writerRecord);

constexpr const char* kValueIndent = "      ";
// Characters of base64 text per line of a data block.
constexpr uint32_t kDataLineLength = 80;

// Null counts as empty text, so Raw(nullptr) becomes a write of length 0 instead of a strlen on
// null.
uint32_t LengthOf(const char* text)
{
    return text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0;
}

// Null when the object has no class record or the record has no descriptor; WriteDocument then
// puts a substitute name in the element. The object itself must not be null.
const char* ClassNameOf(IXSerializable* object)
{
    HuxClass* record = object->GetClass();
    const HuxClassDescriptor* descriptor = record != nullptr ? record->GetDescriptor() : nullptr;
    return descriptor != nullptr ? descriptor->name : nullptr;
}
} // namespace

IXUnknown* XXmlObjectOutFactory()
{
    XXmlObjectOut* writer = new (std::nothrow) XXmlObjectOut();
    // The nothrow form makes an exhausted heap answer null, which Create passes on to its caller.
    if (writer == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_writerRecord, writer);
    return static_cast<IXXmlObjectOutputStream*>(writer);
}

XXmlObjectOut* XXmlObjectOut::Create()
{
    IXUnknown* object = g_writerRecord.CreateInstance();
    // The factory returned the object as its IXXmlObjectOutputStream base, so the way back goes
    // through that same base; a cast by another route could give a wrong address.
    return object != nullptr ? static_cast<XXmlObjectOut*>(static_cast<IXXmlObjectOutputStream*>(object))
                             : nullptr;
}

HuxClass* XXmlObjectOut::GetStaticClass()
{
    return &g_writerRecord;
}

HuxClass* XXmlObjectOut::GetClass()
{
    return &g_writerRecord;
}

// m_text keeps writing into m_sink, so m_sink has to be declared before m_text in the class:
// members are constructed in declaration order and destroyed in reverse.
XXmlObjectOut::XXmlObjectOut() : m_text(&m_sink) {}

XXmlObjectOut::~XXmlObjectOut() = default;

HRESULT XXmlObjectOut::SetStream(IXStream* stream)
{
    // An object's Write receives this writer and could call SetStream in the middle of the
    // document; refusing it keeps the whole document on one stream.
    if (m_writingDocument)
        return E_FAIL;
    // The stream is kept twice: m_stream is what WriteDocument tests for presence, while the text
    // itself goes out through the sink. Both have to change together.
    m_stream = stream;
    m_sink.SetTarget(stream);
    return S_OK;
}

HRESULT XXmlObjectOut::SetSkipDefaults(int skip)
{
    // Any nonzero value turns skipping on, which is also the initial state. With 0, values flagged
    // as defaults are written like the others.
    m_skipDefaults = skip != 0;
    return S_OK;
}

// ---- text layer -----------------------------------------------------------------------------

void XXmlObjectOut::Raw(const char* text)
{
    Raw(text, LengthOf(text));
}

void XXmlObjectOut::Raw(const char* text, uint32_t length)
{
    m_text.WriteRaw(text, length);
}

void XXmlObjectOut::Escaped(const char* text, uint32_t length)
{
    WriteEscapedRuns(text, length, true);
}

void XXmlObjectOut::ValueEscaped(const char* text, uint32_t length)
{
    WriteEscapedRuns(text, length, false);
}

void XXmlObjectOut::WriteEscapedRuns(const char* text, uint32_t length, bool inAttribute)
{
    // Runs of plain text go out whole. Attribute values (ids and group members) take the text
    // stream's five entities; element content keeps its quotes. A carriage return becomes a
    // character reference in both, since the parser turns a literal one into a line feed; in
    // attributes tabs and line feeds do too, which the parser would read as spaces.
    uint32_t runStart = 0;
    // Walks the text once, holding back plain characters until a special one comes. For "a<b" the
    // loop stops at i = 1, sends the run "a" and the entity, and sets runStart to 2; the call
    // after the loop sends "b".
    for (uint32_t i = 0; i < length; ++i)
    {
        // Staying null means the character belongs to the current run and goes out unchanged.
        const char* entity = nullptr;
        switch (text[i])
        {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            entity = inAttribute ? "&quot;" : nullptr;
            break;
        case '\'':
            entity = inAttribute ? "&apos;" : nullptr;
            break;
        case '\r':
            entity = "&#13;";
            break;
        case '\t':
            entity = inAttribute ? "&#9;" : nullptr;
            break;
        case '\n':
            entity = inAttribute ? "&#10;" : nullptr;
            break;
        default:
            break;
        }
        if (entity == nullptr)
            continue;
        // The run ends just before the special character; two special characters in a row give a
        // run of length 0 between them.
        Raw(text + runStart, i - runStart);
        Raw(entity);
        runStart = i + 1;
    }
    // Sends what follows the last special character, or the entire text when there was none.
    Raw(text + runStart, length - runStart);
}

// ---- the document ---------------------------------------------------------------------------

HRESULT XXmlObjectOut::WriteObject(IXSerializable* object, const char* name)
{
    // Objects call this from their own Write without knowing the pass. The outermost call starts
    // the document, and the calls nested inside it arrive in one of the other two states.
    switch (m_pass)
    {
    case Pass::Idle:
        return WriteDocument(object, name);
    case Pass::Collecting:
        Collect(object, name);
        return S_OK;
    case Pass::Writing:
        return WriteReference(object, name);
    }
    return E_FAIL;
}

HRESULT XXmlObjectOut::WriteDocument(IXSerializable* root, const char* name)
{
    // Checked before any state changes, so a call without a stream leaves the writer idle and can
    // be repeated after SetStream.
    if (!m_stream)
        return E_FAIL;
    m_writingDocument = true;
    m_refusedValue = false;

    m_pass = Pass::Collecting;
    m_objectCount = 0;
    m_records.clear();
    m_indexOf.clear();
    // Slot 0 stands for "no object". Real objects therefore start at index 1, and a reference to
    // null or to an unknown object finds the id "Null" here.
    m_records.push_back({nullptr, XString("Null")});
    // A null root records nothing: the loop below does not run and the document has an empty
    // object list.
    Collect(root, name);
    // Has to come before any output, since an element may refer to an object whose own element
    // follows later; its id must already be final.
    MakeIdsUnique();

    Raw("<?xml version='1.0' ?>\n<huxArchive>\n");
    Raw("  <huxObjects>\n");
    // From here on WriteObject writes references and adds no records, so m_records keeps its size
    // while the loop indexes it.
    m_pass = Pass::Writing;
    HRESULT result = S_OK;
    // Follows the order of discovery, so the root is the first element.
    for (uint32_t index = 1; index <= m_objectCount; ++index)
    {
        IXSerializable* object = m_records[index].object;
        const char* className = ClassNameOf(object);
        if (className == nullptr)
        {
            // Without a class name the element cannot be read back; keep the document well formed.
            XXmlLogError("An object without a class name cannot be written");
            className = "Unknown";
            result = E_FAIL;
        }
        Raw("    <");
        Raw(className);
        Raw(" id='");
        Escaped(m_records[index].id, m_records[index].id.GetLength());
        Raw("'>\n");
        // The answer of Write is not looked at. Stream failures are picked up from the sink at the
        // end, and refused strings through m_refusedValue.
        object->Write(this);
        if (m_groupOpen)
            EndElement(); // an element group left open would swallow the closing tag
        Raw("    </");
        Raw(className);
        Raw(">\n");
    }
    Raw("  </huxObjects>\n");
    Raw("</huxArchive>\n");

    // The graph is written: drop the references taken while collecting. A later top-level
    // call writes a reference line, which now names "Null".
    m_records.resize(1);
    m_indexOf.clear();
    m_writingDocument = false;
    // A stream failure takes precedence over the other answers, then a missing class name
    // (E_FAIL), then a refused value (E_INVALIDARG).
    if (FAILED(m_sink.GetStatus()))
        return m_sink.GetStatus();
    // Objects' Write operations pass over value answers: a value the document could not hold
    // still fails the document.
    if (m_refusedValue && SUCCEEDED(result))
        result = E_INVALIDARG;
    return result;
}

void XXmlObjectOut::Collect(IXSerializable* object, const char* name)
{
    // The lookup drops repeats, so a shared object gets one record and a cycle comes to an end. If
    // A refers to B and B back to A, A gets index 1, B gets 2, and the second visit to A returns
    // here.
    if (object == nullptr || m_indexOf.count(object) != 0)
        return;
    // Counted before the push: with slot 0 taken, the new count equals the index the record is
    // about to get.
    ++m_objectCount;
    XString id;
    // Without tagging or a tag source the id stays empty, which MakeIdsUnique takes as a request
    // for a generated one.
    if (XXmlIsTaggingEnabled() && m_pTagSource != nullptr)
        m_pTagSource->GetTag(object, name, id);
    m_records.push_back({object, id});
    // Must be entered before object->Write, or a cycle would recurse without end.
    m_indexOf[object] = m_objectCount;
    // Reaches every referenced object through nested WriteObject calls; values write nothing.
    object->Write(this);
}

// Keeps the first use of each tag and replaces empty or repeated ids. The tags "a", "" and "a"
// become "a", "id-0" and "id-1". Slot 0 is visited first and claims "Null", so an object tagged
// "Null" gets a generated id and cannot be mistaken for the null reference.
void XXmlObjectOut::MakeIdsUnique()
{
    char candidate[32];
    for (ObjectRecord& record : m_records)
    {
        // insert reports in second whether the id was new, so this one call both tests and
        // reserves it.
        if (!record.id.IsEmpty() && m_usedIds.insert(std::string(record.id, record.id.GetLength())).second)
            continue;
        do
        {
            // The counter moves on with each attempt, so a generated name that collides with an
            // earlier tag is skipped and not tried again.
            std::snprintf(candidate, sizeof(candidate), "%s-%u", "id", m_idCounter++);
        } while (m_usedIds.count(candidate) != 0);
        m_usedIds.insert(candidate);
        record.id = candidate;
    }
}

HRESULT XXmlObjectOut::WriteReference(IXSerializable* object, const char* name)
{
    // Index 0 remains for null and for an object that was not met while collecting, so such a
    // reference reads "Null" instead of naming an id with no element.
    uint32_t index = 0;
    if (object != nullptr)
    {
        const auto found = m_indexOf.find(object);
        if (found != m_indexOf.end() && found->second < m_records.size())
            index = found->second;
    }
    const XString id = m_records.empty() ? XString("Null") : m_records[index].id;
    Raw(kValueIndent);
    Raw("<");
    Raw(name);
    Raw(" href='");
    Escaped(id, id.GetLength());
    Raw("'/>\n");
    return m_sink.GetStatus();
}

HRESULT XXmlObjectOut::WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name)
{
    // A null array is accepted when count is 0.
    if (objects == nullptr && count != 0)
        return E_POINTER;
    for (uint32_t i = 0; i < count; ++i)
    {
        const HRESULT hr = WriteObject(objects[i], name);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// ---- element groups -------------------------------------------------------------------------

HRESULT XXmlObjectOut::BeginElement(const char* name)
{
    // Nothing is opened while collecting, so m_groupOpen stays false during that pass.
    if (m_pass != Pass::Writing)
        return S_OK;
    Raw(kValueIndent);
    Raw("<");
    Raw(name);
    // The element is left open: WriteValueText now adds attributes, each followed by a space,
    // until EndElement closes it. BeginElement("Pos"), WriteInt32(3, "x", 0) and EndElement give
    // one element Pos with the attribute x='3'.
    Raw(" ");
    m_groupOpen = true;
    return m_sink.GetStatus();
}

HRESULT XXmlObjectOut::EndElement()
{
    if (m_pass != Pass::Writing)
        return S_OK;
    Raw("/>\n");
    m_groupOpen = false;
    return m_sink.GetStatus();
}

// ---- single values --------------------------------------------------------------------------

HRESULT XXmlObjectOut::WriteValueText(const char* text, uint32_t length, const char* name, int isDefault)
{
    // Tested before the pass, so a skipped default answers S_FALSE in both passes. S_FALSE counts
    // as success for FAILED and SUCCEEDED.
    if (isDefault != 0 && m_skipDefaults)
        return S_FALSE;
    if (m_pass != Pass::Writing)
        return S_OK;
    // Written piece by piece, so no formatting buffer limits a value's length.
    if (m_groupOpen)
    {
        Raw(name);
        Raw("='");
        Escaped(text, length);
        Raw("' ");
    }
    else
    {
        Raw(kValueIndent);
        Raw("<");
        Raw(name);
        Raw(">");
        ValueEscaped(text, length);
        Raw("</");
        Raw(name);
        Raw(">\n");
    }
    return m_sink.GetStatus();
}

HRESULT XXmlObjectOut::WriteFormatted(const char* name, int isDefault, const char* format, ...)
{
    char text[64];
    va_list args;
    va_start(args, format);
    // vsnprintf answers the full length even when it had to cut the text, and that length is
    // passed on, so a format must produce at most 63 characters. The longest used here is a double
    // with 17 digits, 24 characters as in -1.7976931348623157e+308.
    const int length = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (length < 0)
        return E_FAIL;
    return WriteValueText(text, static_cast<uint32_t>(length), name, isDefault);
}

HRESULT XXmlObjectOut::WriteBool(bool value, const char* name, int isDefault)
{
    // The numbers are the lengths of the literals and must change with them.
    return value ? WriteValueText("true", 4, name, isDefault) : WriteValueText("false", 5, name, isDefault);
}

HRESULT XXmlObjectOut::WriteInt8(int8_t value, const char* name, int isDefault)
{
    return WriteFormatted(name, isDefault, "%d", static_cast<int>(value));
}

HRESULT XXmlObjectOut::WriteUint8(uint8_t value, const char* name, int isDefault)
{
    return WriteFormatted(name, isDefault, "%u", static_cast<unsigned>(value));
}

HRESULT XXmlObjectOut::WriteInt16(int16_t value, const char* name, int isDefault)
{
    return WriteFormatted(name, isDefault, "%d", static_cast<int>(value));
}

HRESULT XXmlObjectOut::WriteUint16(uint16_t value, const char* name, int isDefault)
{
    return WriteFormatted(name, isDefault, "%u", static_cast<unsigned>(value));
}

HRESULT XXmlObjectOut::WriteInt32(int32_t value, const char* name, int isDefault)
{
    return WriteFormatted(name, isDefault, "%d", static_cast<int>(value));
}

HRESULT XXmlObjectOut::WriteUint32(uint32_t value, const char* name, int isDefault)
{
    return WriteFormatted(name, isDefault, "%u", static_cast<unsigned>(value));
}

HRESULT XXmlObjectOut::WriteInt64(int64_t value, const char* name, int isDefault)
{
    // PRId64 supplies the length modifier that fits int64_t on the platform; a plain %d would read
    // the wrong width from the argument list.
    return WriteFormatted(name, isDefault, "%" PRId64, value);
}

HRESULT XXmlObjectOut::WriteUint64(uint64_t value, const char* name, int isDefault)
{
    return WriteFormatted(name, isDefault, "%" PRIu64, value);
}

namespace
{
// The fewest significant digits, from the six of "%g" on, whose text reads back (as the reader
// reads it: atof, narrowed for 32-bit values) to the same bits, so binary -> XML -> binary keeps
// every value. A value "%g" already wrote exactly is written as before.
template <class T> int DigitsToReadBack(T value)
{
    constexpr int kMostDigits = 17; // enough for any double, and so for any float widened
    // Infinities and NaN print as words, so the digit count has no effect on them, and a NaN might
    // not read back to the same bits at any precision.
    if (!std::isfinite(value))
        return 6;
    char text[40];
    // Tries 6 to 16 digits; 17 is returned untested. The float 16777216 prints as 1.67772e+07 with
    // 6 digits and reads back as 16777200, fails again with 7, and succeeds with 8.
    for (int digits = 6; digits < kMostDigits; ++digits)
    {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        const T back = static_cast<T>(std::atof(text));
        // Compares bits and not values, so that -0.0 and 0.0 count as different.
        if (std::memcmp(&back, &value, sizeof(T)) == 0)
            return digits;
    }
    return kMostDigits;
}
} // namespace

HRESULT XXmlObjectOut::WriteFloat32(float value, const char* name, int isDefault)
{
    // The star takes its precision from the int argument ahead of the value. Searching as float
    // keeps 0.1f as "0.1", where a search on the widened double would need many more digits.
    return WriteFormatted(name, isDefault, "%.*g", DigitsToReadBack(value), static_cast<double>(value));
}

HRESULT XXmlObjectOut::WriteFloat64(double value, const char* name, int isDefault)
{
    return WriteFormatted(name, isDefault, "%.*g", DigitsToReadBack(value), value);
}

HRESULT XXmlObjectOut::WriteString(const XString& value, const char* name, int isDefault)
{
    const uint32_t length = value.GetLength();
    // The test runs on the raw string, before escaping: markup characters pass it and are replaced
    // later.
    if (XXmlIsDocumentText(value, length))
        return WriteValueText(value, length, name, isDefault);
    // Control characters and bytes that are not UTF-8 have no place in an XML document, not
    // even as character references: the string goes as a data block, read back byte for byte.
    if (isDefault != 0 && m_skipDefaults)
        return S_FALSE;
    if (m_pass != Pass::Writing)
        return S_OK;
    if (m_groupOpen)
    {
        // An attribute cannot hold a data block.
        XXmlLogError("String '%s' of an element group holds bytes an XML document cannot carry",
                     name != nullptr ? name : "");
        // Remembered for the end of the document, since WriteDocument ignores what an object's
        // Write answers.
        m_refusedValue = true;
        return E_INVALIDARG;
    }
    return WriteBlock(value, length, name, true);
}

HRESULT XXmlObjectOut::WriteGuid(const GUID& value, const char* name, int isDefault)
{
    char text[kHuxGuidTextLength + 1];
    HuxFormatGuid(value, text);
    return WriteValueText(text, kHuxGuidTextLength, name, isDefault);
}

HRESULT XXmlObjectOut::WriteEnum(uint32_t value, const char* const* items, const char* name, int isDefault)
{
    // An index outside the table has no name; its number at least shows what was stored.
    const char* text = XXmlEnumText(value, items);
    if (text == nullptr)
        return WriteFormatted(name, isDefault, "%u", static_cast<unsigned>(value));
    return WriteValueText(text, LengthOf(text), name, isDefault);
}

// ---- arrays ---------------------------------------------------------------------------------

namespace
{
// The single-value writer for each element, never as a default; the first failure stops.
template <class T, class WriteOne> HRESULT WriteEach(const T* values, uint32_t count, WriteOne&& writeOne)
{
    // As in WriteObjects, null is fine for an empty array. This runs in both passes, so a null
    // array with a count is reported while collecting too.
    if (values == nullptr && count != 0)
        return E_POINTER;
    for (uint32_t i = 0; i < count; ++i)
    {
        const HRESULT hr = writeOne(values[i]);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}
} // namespace

HRESULT XXmlObjectOut::WriteBools(const bool* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](bool v) { return WriteBool(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteInt8s(const int8_t* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](int8_t v) { return WriteInt8(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteUint8s(const uint8_t* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](uint8_t v) { return WriteUint8(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteInt16s(const int16_t* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](int16_t v) { return WriteInt16(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteUint16s(const uint16_t* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](uint16_t v) { return WriteUint16(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteInt32s(const int32_t* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](int32_t v) { return WriteInt32(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteUint32s(const uint32_t* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](uint32_t v) { return WriteUint32(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteInt64s(const int64_t* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](int64_t v) { return WriteInt64(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteUint64s(const uint64_t* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](uint64_t v) { return WriteUint64(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteFloat32s(const float* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](float v) { return WriteFloat32(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteFloat64s(const double* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](double v) { return WriteFloat64(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteStrings(const XString* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](const XString& v) { return WriteString(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteGuids(const GUID* values, uint32_t count, const char* name)
{
    return WriteEach(values, count, [&](const GUID& v) { return WriteGuid(v, name, 0); });
}

HRESULT XXmlObjectOut::WriteEnums(const uint32_t* values, uint32_t count, const char* const* items,
                                  const char* name)
{
    return WriteEach(values, count, [&](uint32_t v) { return WriteEnum(v, items, name, 0); });
}

// ---- data blocks, tags, counts --------------------------------------------------------------

HRESULT XXmlObjectOut::WriteData(const void* bytes, uint32_t length, const char* name)
{
    // Unlike the arrays, the pass is tested first here, so a null pointer with a length is
    // reported only while writing.
    if (m_pass != Pass::Writing)
        return S_OK;
    if (bytes == nullptr && length != 0)
        return E_POINTER;
    return WriteBlock(bytes, length, name, false);
}

HRESULT XXmlObjectOut::WriteBlock(const void* bytes, uint32_t length, const char* name, bool isString)
{
    uint8_t lengthBytes[4];
    // The length goes in front of the data in a fixed byte order, so the text is the same on any
    // machine: 300 is stored as 2C 01 00 00.
    HuxStoreLE32(lengthBytes, length);
    std::vector<uint8_t> encoded;
    Base64EncodeAppend(lengthBytes, 4, encoded);
    Base64EncodeAppend(bytes, length, encoded);

    Raw(kValueIndent);
    Raw("<");
    Raw(name);
    // The attribute marks a string that had to be written as bytes; WriteData blocks go without
    // it.
    if (isString)
    {
        Raw(" ");
        Raw(kXXmlStringBlockAttribute);
        Raw("='");
        Raw(kXXmlStringBlockForm);
        Raw("'");
    }
    Raw("><![CDATA[");
    const char* text = reinterpret_cast<const char*>(encoded.data());
    for (size_t at = 0; at < encoded.size(); at += kDataLineLength)
    {
        // The last line takes what is left: 200 characters give lines of 80, 80 and 40.
        const size_t piece = encoded.size() - at < kDataLineLength ? encoded.size() - at : kDataLineLength;
        // The break comes before each line, so the section's end follows the last character
        // directly. Base64 text has no "]", so it cannot end the section early.
        Raw("\n");
        Raw(text + at, static_cast<uint32_t>(piece));
    }
    Raw("]]>\n");
    Raw(kValueIndent);
    Raw("</");
    Raw(name);
    Raw(">\n");
    return m_sink.GetStatus();
}

HRESULT XXmlObjectOut::WriteTag(const void*, uint32_t, const char*)
{
    // Tags leave no trace in the document, in any pass; the call still succeeds so that a shared
    // Write routine carries on.
    return S_OK;
}

HRESULT XXmlObjectOut::WriteCount(uint32_t, const char*)
{
    // Counts are left out as well: array elements are written as separate lines under the same
    // name.
    return S_OK;
}

/*
 * Turns a graph of serializable objects into one archive on the attached stream. Each object's
 * Write runs twice, and m_state decides what the same calls do: while counting, WriteObject walks
 * into new objects and WriteString collects strings; while writing, they emit numbers and indices
 * among the raw values. NumberObjects runs between the passes and turns the class counts into the
 * object numbers that the header, the references and the bodies share. Failures gather in
 * m_hrFirstError, which WriteArchive answers at the end. SetStream must come first, and an object
 * must hand out the same references and strings in both passes.
 */
#include "XBase/XBinaryObjectOut.h"

#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XBaseLog.h"
#include "XBase/XBaseModule.h"

using namespace XArchiveBytes;

const CLSID CLSID_XBinaryObjectOut = {
    0x94CF4788, 0x297E, 0x4A14, {0x86, 0x72, 0x83, 0xCE, 0xE7, 0x07, 0x5A, 0x92}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XBinaryObjectOut",
                                            0,
                                            sizeof(XBinaryObjectOut),
                                            &CLSID_XBinaryObjectOut,
                                            &g_XBaseModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClass g_record(&kDescriptor, &g_record, &XBinaryObjectOut::Factory);
const HuxClassRegistrar g_registrar(&g_record);

// Parent chains end at a record that is its own parent; a broken chain must not loop.
constexpr int kMaxClassDepth = 64;
// Bools are widened to bytes in slices of this many.
constexpr uint32_t kBoolSlice = 256;
} // namespace

IXUnknown* XBinaryObjectOut::Factory()
{
    // The nothrow form makes an allocation failure a null answer instead of an exception.
    XBinaryObjectOut* writer = new (std::nothrow) XBinaryObjectOut();
    if (writer == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_record, writer);
    return static_cast<IXObjectOutputStream*>(writer);
}

HuxClass* XBinaryObjectOut::GetStaticClass()
{
    return &g_record;
}

HuxClass* XBinaryObjectOut::GetClass()
{
    return &g_record;
}

// ---- attachment and the top-level write -------------------------------------------------

HRESULT XBinaryObjectOut::SetStream(IXStream* stream)
{
    // Swapping the stream inside a write would split one archive over two streams.
    if (m_state != kState_Idle)
        return E_FAIL;
    m_stream = stream;
    m_strings.clear();
    return S_OK;
}

// Element and value names are ignored, so the order of an object's Write calls is the whole layout
// of its body; a reader has to ask in the same order.
HRESULT XBinaryObjectOut::BeginElement(const char*)
{
    return S_OK;
}

HRESULT XBinaryObjectOut::EndElement()
{
    return S_OK;
}

HRESULT XBinaryObjectOut::WriteObject(IXSerializable* object, const char*)
{
    switch (m_state)
    {
    case kState_Idle:
        return WriteArchive(object);
    case kState_Counting:
        // This call and the object's Write recurse into each other, so the stack grows with the
        // longest chain of objects not met before.
        return object != nullptr ? CountObject(object) : S_OK;
    case kState_Writing:
    default:
    {
        if (object == nullptr)
            return WriteVarint(0);
        const uint32_t number = GetObjectNumber(object);
        if (number == 0)
        {
            // The object's owner handed out another reference than in the counting pass.
            XBaseLogError(
                "Object archive: a reference to an object of class '%s' that the counting pass did not meet",
                XArchiveClassName(object->GetClass()));
            return Fail(E_FAIL);
        }
        return WriteVarint(number);
    }
    }
}

HRESULT XBinaryObjectOut::WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name)
{
    // While a pass runs, an element's failure is not lost: it is already kept in m_hrFirstError
    // and makes the whole archive fail. A null array writes nothing.
    for (uint32_t i = 0; objects != nullptr && i < count; ++i)
        WriteObject(objects[i], name);
    return S_OK;
}

HRESULT XBinaryObjectOut::WriteArchive(IXSerializable* root)
{
    if (root == nullptr)
    {
        XBaseLogError("Object archive: no root object to write");
        return E_INVALIDARG;
    }
    if (!m_stream)
        return E_FAIL;
    Reset();
    // The writer holds plain pointers and takes no reference, so the caller must keep the graph
    // alive through both passes.
    m_pRoot = root;

    // Counting pass: meet every object, class and string; nothing reaches the stream, so a
    // graph that cannot be described leaves the stream untouched.
    m_state = kState_Counting;
    // The answer is not used, because an object's Write may swallow a nested failure;
    // m_hrFirstError still has it.
    CountObject(root);
    if (SUCCEEDED(m_hrFirstError))
    {
        m_state = kState_Writing;
        // Must precede the header and the type table, as both take their values from the numbered
        // tables.
        NumberObjects();
        const HRESULT header = WriteArchiveHeader();
        if (FAILED(header))
        {
            Fail(header);
        }
        else
        {
            // Braced initializers run left to right, which gives the file order. All four run
            // before an answer is looked at. The loop then notes failures that did not pass
            // through Fail, such as the size limit in WriteStringTable.
            const HRESULT sections[] = {WriteTypeTable(), WriteGuidSection(), WriteSchemaSection(),
                                        WriteStringTable()};
            for (HRESULT hr : sections)
                Fail(hr);
            // E_NOTIMPL must not fail the archive, so the answer is dropped. An override whose
            // WriteRaw fails still stops the bodies, since WriteRaw keeps the error itself.
            WriteArchiveExtension();
            if (SUCCEEDED(m_hrFirstError))
                WriteBodies();
        }
    }
    // Copied first, because Reset clears it.
    const HRESULT hr = m_hrFirstError;
    Reset();
    m_state = kState_Idle;
    return hr;
}

HRESULT XBinaryObjectOut::CountObject(IXSerializable* object)
{
    // An object reached by several references is counted and written once.
    if (m_objects.find(object) != m_objects.end())
        return S_OK;
    HuxClass* record = object->GetClass();
    if (record == nullptr || record->GetClassId() == nullptr)
    {
        // A reader creates objects by class id: without one the archive could not be read.
        XBaseLogError("Object archive: class '%s' has no class id; its objects cannot be stored",
                      XArchiveClassName(record));
        return Fail(E_FAIL);
    }
    ++m_types[record].instanceCount;
    // Entered before Write is called below, so a cycle back to this object ends at the check above
    // instead of recursing forever.
    m_objects.emplace(object, 0);
    m_metOrder.push_back(object);

    // Ancestors are listed without counts so the reader can answer each level's version.
    HuxClass* child = record;
    HuxClass* parent = record->GetParent();
    for (int depth = 0; parent != nullptr && parent != child && depth < kMaxClassDepth; ++depth)
    {
        // try_emplace leaves an existing entry alone, so a parent class that has objects of its
        // own keeps its count. Ancestors without a descriptor are left out because WriteTypeTable
        // reads the version from it.
        if (parent->GetDescriptor() != nullptr)
            m_types.try_emplace(parent);
        child = parent;
        parent = child->GetParent();
    }

    const HRESULT hr = object->Write(this);
    return FAILED(hr) ? Fail(hr) : hr;
}

// Gives each class a contiguous run of numbers in type table order, so the instance counts alone
// tell which class a number belongs to. With counts 2, 0 and 3 the runs start at 1, 3 and 3, and
// the objects get 1 to 2 and 3 to 5. Within a class the order is that of the counting pass.
void XBinaryObjectOut::NumberObjects()
{
    // Numbers start at 1 because 0 stands for a null reference.
    uint32_t current = 1;
    for (auto& entry : m_types)
    {
        entry.second.firstNumber = current;
        entry.second.nextNumber = current;
        current += entry.second.instanceCount;
    }
    m_byNumber.assign(m_metOrder.size() + 1, nullptr);
    for (IXSerializable* object : m_metOrder)
    {
        // Relies on GetClass answering the same record as in the counting pass; otherwise the runs
        // would no longer fit their objects.
        TypeEntry& entry = m_types[object->GetClass()];
        const uint32_t number = entry.nextNumber++;
        m_objects[object] = number;
        m_byNumber[number] = object;
    }
}

HRESULT XBinaryObjectOut::WriteBodies()
{
    // Bodies carry no number or length of their own; only their order tells which object each
    // belongs to.
    for (size_t number = 1; number < m_byNumber.size(); ++number)
    {
        const HRESULT hr = m_byNumber[number]->Write(this);
        if (FAILED(hr))
            Fail(hr);
        // Checked apart from hr, since an object's Write may answer success after ignoring a
        // failed call.
        if (FAILED(m_hrFirstError))
            return m_hrFirstError;
    }
    return S_OK;
}

// Leaves m_strings alone; SetStream is what empties that table.
void XBinaryObjectOut::Reset()
{
    m_pRoot = nullptr;
    m_types.clear();
    m_objects.clear();
    m_metOrder.clear();
    m_byNumber.clear();
    m_hrFirstError = S_OK;
}

uint32_t XBinaryObjectOut::GetObjectNumber(IXSerializable* object) const
{
    // 0 means not met, or met but not numbered yet.
    auto it = m_objects.find(object);
    return it != m_objects.end() ? it->second : 0;
}

// ---- sections -----------------------------------------------------------------------------

HRESULT XBinaryObjectOut::WriteArchiveHeader()
{
    ObjectArchiveHeader header;
    header.typeCount = static_cast<uint32_t>(m_types.size());
    header.objectCount = GetObjectCount();
    // The root need not be number 1: it is met first, but classes sorted before its own take the
    // lower numbers.
    header.rootObject = GetObjectNumber(m_pRoot);
    uint8_t bytes[kObjectArchiveHeaderSize];
    header.Encode(bytes);
    return WriteRaw(bytes, sizeof(bytes));
}

HRESULT XBinaryObjectOut::WriteTypeTable()
{
    std::vector<uint8_t> bytes(m_types.size() * kObjectArchiveTypeRecordSize);
    uint8_t* out = bytes.data();
    for (const auto& entry : m_types)
    {
        ObjectArchiveTypeRecord record;
        record.version = entry.first->GetDescriptor()->version;
        record.instanceCount = entry.second.instanceCount;
        // An ancestor may lack a class id and then keeps the record's default. Classes with
        // objects have one, as CountObject refuses them otherwise.
        if (entry.first->GetClassId() != nullptr)
            record.classId = *entry.first->GetClassId();
        record.SetName(XArchiveClassName(entry.first));
        record.Encode(out);
        out += kObjectArchiveTypeRecordSize;
    }
    return WriteRaw(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

HRESULT XBinaryObjectOut::WriteGuidSection()
{
    // The bytes after the tag are zero-initialized, and no content follows this section header.
    uint8_t bytes[kObjectArchiveSectionHeaderSize] = {'G', 'U', 'I', 'D'};
    return WriteRaw(bytes, sizeof(bytes));
}

HRESULT XBinaryObjectOut::WriteSchemaSection()
{
    uint8_t bytes[kObjectArchiveSectionHeaderSize] = {'S', 'C', 'H', 'M'};
    HuxStoreLE16(bytes + 4, 1);
    return WriteRaw(bytes, sizeof(bytes));
}

// Must run before the bodies, which write these indices. If "b" is met before "a", they hold 0 and
// 1 provisionally, but the sorted table makes "a" 0 and "b" 1.
HRESULT XBinaryObjectOut::WriteStringTable()
{
    // Final indices: the counting pass's were provisional.
    uint64_t blockSize = 0;
    uint32_t index = 0;
    for (auto& entry : m_strings)
    {
        entry.second = index++;
        // The extra byte is the terminating zero. "ab" and "c" give a block of 5 bytes with
        // offsets 0 and 3.
        blockSize += entry.first.GetLength() + 1ull;
    }
    // The block size and the offsets are stored in 32 bits.
    if (blockSize > 0xFFFFFFFFull)
        return E_OUTOFMEMORY;

    std::vector<uint8_t> offsets(kObjectArchiveStringHeaderSize + m_strings.size() * 4);
    std::memcpy(offsets.data(), "STRS", 4);
    HuxStoreLE32(offsets.data() + 4, static_cast<uint32_t>(m_strings.size()));
    HuxStoreLE32(offsets.data() + 8, static_cast<uint32_t>(blockSize));
    std::vector<uint8_t> block;
    block.reserve(static_cast<size_t>(blockSize));
    uint8_t* offset = offsets.data() + kObjectArchiveStringHeaderSize;
    for (const auto& entry : m_strings)
    {
        HuxStoreLE32(offset, static_cast<uint32_t>(block.size()));
        offset += 4;
        const char* text = entry.first;
        block.insert(block.end(), text, text + entry.first.GetLength() + 1);
    }
    const HRESULT hr = WriteRaw(offsets.data(), static_cast<uint32_t>(offsets.size()));
    return FAILED(hr) ? hr : WriteRaw(block.data(), static_cast<uint32_t>(block.size()));
}

HRESULT XBinaryObjectOut::WriteArchiveExtension()
{
    return E_NOTIMPL;
}

// ---- the byte level -------------------------------------------------------------------------

HRESULT XBinaryObjectOut::Fail(HRESULT hr)
{
    if (FAILED(hr) && SUCCEEDED(m_hrFirstError))
        m_hrFirstError = hr;
    return hr;
}

// Does not look at the state. Callers must hold back during the counting pass, as WriteValues and
// WriteCount do, or bytes would land ahead of the header.
HRESULT XBinaryObjectOut::WriteRaw(const void* bytes, uint32_t n)
{
    // Lets an empty vector's possibly null data pointer through without touching the stream.
    if (n == 0)
        return S_OK;
    if (!m_stream)
        return Fail(E_FAIL);
    uint32_t written = 0;
    const HRESULT hr = m_stream->Write(bytes, n, &written);
    if (FAILED(hr))
        return Fail(hr);
    // A stream that took fewer bytes than asked would leave every later offset wrong.
    return written == n ? hr : Fail(E_FAIL);
}

HRESULT XBinaryObjectOut::WriteVarint(uint32_t value)
{
    uint8_t bytes[kArchiveVarintMaxBytes];
    return WriteRaw(bytes, EncodeVarint(value, bytes));
}

// Elements go out as they lie in memory, with no byte swapping. The counting pass answers success
// before any check, so a bad pointer or size shows only in the writing pass.
HRESULT XBinaryObjectOut::WriteValues(const void* values, uint32_t count, uint32_t elementSize)
{
    if (m_state != kState_Writing)
        return m_state == kState_Counting ? S_OK : E_FAIL;
    // Widened before multiplying: 0x20000000 elements of 8 bytes would wrap to 0 in 32 bits and
    // pass the check below.
    const uint64_t n = static_cast<uint64_t>(count) * elementSize;
    if (n > 0xFFFFFFFFull)
        return Fail(E_INVALIDARG);
    if (n != 0 && values == nullptr)
        return Fail(E_POINTER);
    return WriteRaw(values, static_cast<uint32_t>(n));
}

HRESULT XBinaryObjectOut::EnterString(const XString& value)
{
    // emplace keeps the first entry, so a repeated string is stored once.
    m_strings.emplace(value, static_cast<uint32_t>(m_strings.size()));
    return S_OK;
}

HRESULT XBinaryObjectOut::WriteStringIndex(const XString& value)
{
    auto it = m_strings.find(value);
    if (it == m_strings.end())
    {
        XBaseLogError("Object archive: the string \"%s\" was not written in the counting pass",
                      static_cast<const char*>(value));
        return Fail(E_FAIL);
    }
    return WriteVarint(it->second);
}

// ---- value writers ----------------------------------------------------------------------------

HRESULT XBinaryObjectOut::WriteBool(bool value, const char*, int)
{
    const uint8_t byte = value ? 1 : 0;
    return WriteValues(&byte, 1, 1);
}

HRESULT XBinaryObjectOut::WriteBools(const bool* values, uint32_t count, const char*)
{
    // WriteValues settles the answer for the other states and for an empty array.
    if (m_state != kState_Writing || count == 0)
        return WriteValues(values, count, 1);
    if (values == nullptr)
        return Fail(E_POINTER);
    uint8_t bytes[kBoolSlice];
    for (uint32_t done = 0; done < count;)
    {
        // 600 values go out as slices of 256, 256 and 88.
        const uint32_t n = count - done < kBoolSlice ? count - done : kBoolSlice;
        for (uint32_t i = 0; i < n; ++i)
            bytes[i] = values[done + i] ? 1 : 0;
        const HRESULT hr = WriteRaw(bytes, n);
        if (FAILED(hr))
            return hr;
        done += n;
    }
    return S_OK;
}

// Each use defines the single-value writer and its array twin. The default flag is ignored, so
// default values are stored too.
#define HUX_BINARY_WRITE(Op, T)                                                                              \
    HRESULT XBinaryObjectOut::Write##Op(T value, const char*, int)                                           \
    {                                                                                                        \
        return WriteValues(&value, 1, sizeof(T));                                                            \
    }                                                                                                        \
    HRESULT XBinaryObjectOut::Write##Op##s(const T* values, uint32_t count, const char*)                     \
    {                                                                                                        \
        return WriteValues(values, count, sizeof(T));                                                        \
    }
HUX_BINARY_WRITE(Int8, int8_t)
HUX_BINARY_WRITE(Uint8, uint8_t)
HUX_BINARY_WRITE(Int16, int16_t)
HUX_BINARY_WRITE(Uint16, uint16_t)
HUX_BINARY_WRITE(Int32, int32_t)
HUX_BINARY_WRITE(Uint32, uint32_t)
HUX_BINARY_WRITE(Int64, int64_t)
HUX_BINARY_WRITE(Uint64, uint64_t)
HUX_BINARY_WRITE(Float32, float)
HUX_BINARY_WRITE(Float64, double)
#undef HUX_BINARY_WRITE

HRESULT XBinaryObjectOut::WriteGuid(const GUID& value, const char*, int)
{
    return WriteValues(&value, 1, sizeof(GUID));
}

HRESULT XBinaryObjectOut::WriteGuids(const GUID* values, uint32_t count, const char*)
{
    return WriteValues(values, count, sizeof(GUID));
}

HRESULT XBinaryObjectOut::WriteString(const XString& value, const char*, int)
{
    switch (m_state)
    {
    case kState_Counting:
        return EnterString(value);
    case kState_Writing:
        return WriteStringIndex(value);
    default:
        return E_FAIL;
    }
}

HRESULT XBinaryObjectOut::WriteStrings(const XString* values, uint32_t count, const char* name)
{
    // Tested ahead of the loop so that an empty array is refused as well when no write runs.
    if (m_state == kState_Idle)
        return E_FAIL;
    if (count != 0 && values == nullptr)
        return Fail(E_POINTER);
    for (uint32_t i = 0; i < count; ++i)
    {
        const HRESULT hr = WriteString(values[i], name, 0);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XBinaryObjectOut::WriteEnum(uint32_t value, const char* const*, const char*, int)
{
    // Only the number is stored; the item names are not consulted.
    return WriteValues(&value, 1, sizeof(uint32_t));
}

HRESULT XBinaryObjectOut::WriteEnums(const uint32_t* values, uint32_t count, const char* const*, const char*)
{
    return WriteValues(values, count, sizeof(uint32_t));
}

HRESULT XBinaryObjectOut::WriteData(const void* bytes, uint32_t length, const char*)
{
    return WriteValues(bytes, length, 1);
}

HRESULT XBinaryObjectOut::WriteTag(const void* bytes, uint32_t length, const char*)
{
    return WriteValues(bytes, length, 1);
}

HRESULT XBinaryObjectOut::WriteCount(uint32_t count, const char*)
{
    if (m_state != kState_Writing)
        return m_state == kState_Counting ? S_OK : E_FAIL;
    // Counts take the variable-length form, unlike WriteUint32 with its fixed four bytes, so the
    // two are not interchangeable for a reader.
    return WriteVarint(count);
}

/*
 * Reads a binary archive of objects that refer to each other by number. An idle reader's
 * ReadObject takes in the whole archive from the stream given to SetStream: the tables, then all
 * objects without their contents, then each body in number order, then the fixups. While bodies
 * are read, the objects call back into ReadObject and the value readers; since their targets
 * already exist, forward and circular references resolve. Bytes come in through ReadRaw, which
 * tracks the position, and Damaged keeps the first error, which fails the archive even if an
 * object ignores it.
 */
#include "XBase/XBinaryObjectIn.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxGuidText.h"
#include "XBase/Huxmo.h"
#include "XBase/XBaseLog.h"
#include "XBase/XBaseModule.h"

const CLSID CLSID_XBinaryObjectIn = {
    0x5CA7F4A6, 0x57EB, 0x4EE2, {0xB2, 0x0A, 0x79, 0xD6, 0x46, 0x13, 0xD9, 0xA4}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XBinaryObjectIn", 0, sizeof(XBinaryObjectIn), &CLSID_XBinaryObjectIn, &g_XBaseModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, &g_record, &XBinaryObjectIn::Factory);
const HuxClassRegistrar g_registrar(&g_record);

// Skips and bool conversions go through a scratch buffer of this size.
constexpr uint32_t kScratchBytes = 4096;
// Without a known archive size, large blocks grow by this much per read, so a damaged length
// costs at most this much memory beyond what the stream really holds.
constexpr uint32_t kBlockStep = 16u << 20;

// The object as IXSerializable with one reference held by the caller; an object without
// the interface is destroyed (it came with count 0 and nobody else holds it).
IXSerializable* TakeSerializable(IXUnknown* object)
{
    if (object == nullptr)
        return nullptr;
    IXSerializable* serializable = nullptr;
    if (FAILED(object->QueryInterface(&IID_IXSerializable, reinterpret_cast<void**>(&serializable))) ||
        serializable == nullptr)
    {
        // The count is 0 here, so it is raised to 1 first; the Release then brings it back to 0
        // and the object destroys itself.
        object->AddRef();
        object->Release();
        return nullptr;
    }
    return serializable;
}
} // namespace

IXUnknown* XBinaryObjectIn::Factory()
{
    XBinaryObjectIn* reader = new (std::nothrow) XBinaryObjectIn();
    if (reader == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_record, reader);
    return static_cast<IXObjectInputStream*>(reader);
}

HuxClass* XBinaryObjectIn::GetStaticClass()
{
    return &g_record;
}

HuxClass* XBinaryObjectIn::GetClass()
{
    return &g_record;
}

XBinaryObjectIn::~XBinaryObjectIn()
{
    // After a finished or aborted read the table is already empty, so this matters only for a
    // reader destroyed in between.
    ReleaseObjects();
}

// ---- attachment ---------------------------------------------------------------------------

HRESULT XBinaryObjectIn::SetStream(IXStream* stream)
{
    // The stream cannot change during a read, nor after a failed one. A successful read returns to
    // idle, and the next archive may then come from the same stream.
    if (m_state != kState_Idle)
        return E_FAIL;
    m_stream = stream;
    return S_OK;
}

HRESULT XBinaryObjectIn::BeginElement(const char*)
{
    // The format stores no element marks or names, so there is nothing to consume.
    return S_OK;
}

HRESULT XBinaryObjectIn::EndElement(const char*)
{
    return S_OK;
}

HRESULT XBinaryObjectIn::SetProgressCallback(XObjectProgressFunc callback)
{
    m_progress = callback;
    return S_OK;
}

HRESULT XBinaryObjectIn::ReportProgress()
{
    Progress();
    return S_OK;
}

void XBinaryObjectIn::Progress()
{
    if (m_progress != nullptr)
        m_progress();
}

HRESULT XBinaryObjectIn::AddFixup(void* data, XObjectFixupFunc function, uint32_t priority)
{
    // Only queued here. RunFixups calls it once all bodies are read; an aborted read drops it
    // uncalled.
    m_fixups.push_back({data, function, priority});
    return S_OK;
}

HRESULT XBinaryObjectIn::SetInputHook(IXObjectInputHook* hook)
{
    m_pHook = hook;
    return S_OK;
}

HRESULT XBinaryObjectIn::SetTypeResolver(IXTypeResolver* resolver)
{
    m_resolver = resolver;
    return S_OK;
}

int XBinaryObjectIn::RequiresElements()
{
    // Zero lets ValueTypeInfo::ReadValues read packed arrays in one call, without element calls.
    return 0;
}

// The version stored in the archive wins, so an object's Read can follow the layout it was written
// with. If the archive says 2 and the class is now at 5, the answer is 2. A class the archive does
// not list gets its descriptor's version.
uint8_t XBinaryObjectIn::GetClassVersion(HuxClass* record)
{
    if (record == nullptr)
        return 0;
    const CLSID* id = record->GetClassId();
    if (id != nullptr)
    {
        for (const TypeEntry& entry : m_types)
        {
            if (entry.record.classId == *id)
                return entry.record.version;
        }
    }
    const HuxClassDescriptor* descriptor = record->GetDescriptor();
    return descriptor != nullptr ? descriptor->version : 0;
}

HRESULT XBinaryObjectIn::GetBytesLeft(uint64_t* bytes)
{
    if (bytes == nullptr)
        return E_POINTER;
    // UINT64_MAX marks an archive whose size the stream could not tell.
    if (m_state != kState_Reading || m_size == UINT64_MAX)
        return E_FAIL;
    *bytes = Remaining();
    return S_OK;
}

// ---- the top-level read ---------------------------------------------------------------------

HRESULT XBinaryObjectIn::ReadObject(IXSerializable** object, const char*)
{
    // One entry point serves two callers: the user's first call reads the archive, and calls made
    // by objects during that read each take one reference.
    switch (m_state)
    {
    case kState_Idle:
        return ReadArchive(object);
    case kState_Reading:
        return ReadReference(object);
    default:
        return E_FAIL;
    }
}

HRESULT XBinaryObjectIn::ReadArchive(IXSerializable** root)
{
    // Here *root is pure output: its old value is overwritten without a Release, while
    // ReadReference releases what the slot held. Both refusals come before the state changes, so
    // the reader stays idle and can be tried again.
    if (root == nullptr)
        return E_POINTER;
    *root = nullptr;
    if (!m_stream)
        return E_FAIL;
    m_state = kState_Reading;
    m_hrFirstError = S_OK;

    // The archive's extent, when the stream can tell, bounds every length the file claims.
    m_position = 0;
    m_size = UINT64_MAX;
    XStreamStat stat;
    uint32_t start = 0;
    // The zero seek only asks for the position. A 1000-byte stream standing at byte 200 leaves 800
    // for the archive; a start beyond the size leaves 0.
    if (SUCCEEDED(m_stream->Stat(&stat)) && SUCCEEDED(m_stream->Seek(0, kXSeek_Current, &start)))
        m_size = stat.size >= start ? stat.size - start : 0;

    HRESULT hr = ReadSections();
    if (FAILED(hr))
        return Abort(root, hr);

    // The manager must outlive the read: object factories and class records reach it.
    HuxPtr<Huxmo> manager(Huxmo::GetInstance());
    hr = CreateObjects(manager);
    if (FAILED(hr))
        return Abort(root, hr);

    *root = m_byNumber[m_header.rootObject];
    (*root)->AddRef();

    // The caller's reference to the root was taken above, separate from the table's own. Abort
    // gives it back if a body fails.
    hr = ReadBodies();
    if (FAILED(hr))
        return Abort(root, hr);

    // From here ReadObject refuses further calls, as the bodies are used up. The table lets go of
    // its references after the fixups, so these can still reach objects nobody else holds.
    m_state = kState_Fixups;
    RunFixups();
    ReleaseObjects();
    m_state = kState_Idle;
    return S_OK;
}

HRESULT XBinaryObjectIn::ReadSections()
{
    // The header comes first because its version and type count decide how the following sections
    // are read.
    HRESULT hr = ReadArchiveHeader();
    if (FAILED(hr))
        return hr;
    Progress();
    // Each section is checked as it is read: a damaged one stops the read before any
    // object exists.
    typedef HRESULT (XBinaryObjectIn::*Section)();
    const Section sections[] = {&XBinaryObjectIn::ReadTypeTable, &XBinaryObjectIn::ReadGuidSection,
                                &XBinaryObjectIn::ReadSchemaSection, &XBinaryObjectIn::ReadStringTable};
    for (Section section : sections)
    {
        hr = (this->*section)();
        if (FAILED(hr))
            return hr;
    }
    // The status is ignored on purpose: it is E_NOTIMPL for every archive and must not fail the
    // read.
    ReadArchiveExtension();
    Progress();
    return CheckCounts();
}

HRESULT XBinaryObjectIn::CheckCounts()
{
    const uint32_t objects = m_header.objectCount;
    if (objects > kObjectArchiveMaxObjects)
        return Damaged(E_FAIL, "object count %u above the limit of %u", objects, kObjectArchiveMaxObjects);
    // Every object but the root is reached through a reference of at least one byte in the
    // bodies, so a count the rest of the archive cannot hold is damage, found before any
    // object is made.
    if (objects > 1 && objects - 1 > Remaining())
        return Damaged(E_STREAM_END, "%u objects need more reference bytes than the %llu left", objects,
                       static_cast<unsigned long long>(Remaining()));
    // Summed in 64 bits, so that large instance counts cannot wrap round to the header's number.
    uint64_t total = 0;
    for (const TypeEntry& entry : m_types)
        total += entry.record.instanceCount;
    // CreateObjects makes objects by these per-type counts, so the match guarantees that its table
    // ends up with exactly the header's number of objects.
    if (total != objects)
        return Damaged(E_FAIL, "the TYPE records count %llu objects, the header %u",
                       static_cast<unsigned long long>(total), objects);
    // Number 0 stands for the null reference, so it cannot be the root.
    if (m_header.rootObject == 0 || m_header.rootObject > objects)
        return Damaged(E_FAIL, "root object %u outside 1 to %u", m_header.rootObject, objects);
    return S_OK;
}

// Objects are numbered from 1 in the order of the type table. With instance counts of 2, 0 and 3,
// the first type gets numbers 1 and 2 and the third gets 3 to 5.
HRESULT XBinaryObjectIn::CreateObjects(IHuxmo* manager)
{
    m_byNumber.clear();
    m_byNumber.reserve(static_cast<size_t>(m_header.objectCount) + 1);
    // Slot 0 holds null, so that reference number 0 resolves without a special case.
    m_byNumber.push_back(nullptr);
    for (const TypeEntry& entry : m_types)
    {
        // A listed class without instances need not be creatable.
        if (entry.record.instanceCount == 0)
            continue;
        IXUnknown* made = entry.resolved != nullptr ? entry.resolved->CreateInstance()
                                                    : manager->CreateInstance(&entry.record.classId);
        IXSerializable* first = TakeSerializable(made);
        HuxClass* record = first != nullptr ? first->GetClass() : nullptr;
        // Stored before the class record is checked, so Abort releases this object too if the
        // check below fails.
        if (first != nullptr)
            m_byNumber.push_back(first);
        if (record == nullptr)
        {
            char id[kHuxGuidTextLength + 1];
            HuxFormatGuid(entry.record.classId, id);
            return Damaged(E_FAIL, "class '%s' %s cannot be created", entry.record.name, id);
        }
        // The rest of the class come straight from its record, without a lookup by id.
        for (uint32_t i = 1; i < entry.record.instanceCount; ++i)
        {
            IXSerializable* object = TakeSerializable(record->CreateInstance());
            if (object == nullptr)
                return Damaged(E_FAIL, "class '%s' made no object", entry.record.name);
            m_byNumber.push_back(object);
        }
        Progress();
    }
    return S_OK;
}

HRESULT XBinaryObjectIn::ReadBodies()
{
    // Bodies follow each other with no length or mark between them, so each Read must consume
    // exactly what was written for its object or the next one starts at the wrong byte.
    for (size_t number = 1; number < m_byNumber.size(); ++number)
    {
        IXSerializable* object = m_byNumber[number];
        const HRESULT hr = object->Read(this);
        // Object readers may ignore the statuses of their value reads; damage found there
        // fails the archive all the same.
        if (FAILED(hr))
            return Damaged(hr, "object %zu of class '%s' failed to read", number,
                           XArchiveClassName(object->GetClass()));
        if (FAILED(m_hrFirstError))
            return m_hrFirstError;
        // The hook sees an object whose own body is complete, but objects with higher numbers are
        // still unread and no fixup has run.
        if (m_pHook != nullptr)
            m_pHook->OnObjectRead(static_cast<uint32_t>(number), object);
        Progress();
    }
    return S_OK;
}

// If A, B and C are added with priorities 0, 5 and 0, they run as B, A, C.
void XBinaryObjectIn::RunFixups()
{
    // Highest priority first; among equals, the order they were added.
    std::stable_sort(m_fixups.begin(), m_fixups.end(),
                     [](const Fixup& a, const Fixup& b) { return a.priority > b.priority; });
    // Run from a local list, so a fixup that calls AddFixup does not change the vector being
    // walked.
    std::vector<Fixup> fixups;
    fixups.swap(m_fixups);
    for (const Fixup& fixup : fixups)
    {
        if (fixup.function != nullptr)
            fixup.function(fixup.data, this);
    }
}

void XBinaryObjectIn::ReleaseObjects()
{
    // Objects nobody took a reference on go now; the rest live on in the graph.
    std::vector<IXSerializable*> objects;
    // The table is emptied before anything is released: a destructor that calls back then finds no
    // objects here instead of half-released ones.
    objects.swap(m_byNumber);
    for (IXSerializable* object : objects)
    {
        if (object != nullptr)
            object->Release();
    }
}

HRESULT XBinaryObjectIn::Abort(IXSerializable** root, HRESULT hr)
{
    // Set only when a body failed; earlier failures come before the root is handed out.
    if (*root != nullptr)
    {
        (*root)->Release();
        *root = nullptr;
    }
    m_fixups.clear();
    ReleaseObjects();
    // Nothing leaves this state, so after a failure a new reader is needed.
    m_state = kState_Failed;
    return hr;
}

// ---- sections ---------------------------------------------------------------------------------

HRESULT XBinaryObjectIn::ReadArchiveHeader()
{
    uint8_t bytes[kObjectArchiveHeaderSize];
    const HRESULT hr = ReadRaw(bytes, sizeof(bytes));
    if (FAILED(hr))
        return hr;
    m_header.Decode(bytes);
    // Checked before the version and counts, which mean nothing in data of another kind.
    if (!m_header.HasMagic())
        return Damaged(E_FAIL, "no \"MOIK\" magic");
    if (m_header.version > kObjectArchiveVersion)
        return Damaged(E_FAIL, "format version 0x%08X is newer than 0x%08X", m_header.version,
                       kObjectArchiveVersion);
    return S_OK;
}

HRESULT XBinaryObjectIn::ReadTypeTable()
{
    std::vector<uint8_t> bytes;
    const HRESULT hr =
        ReadBlock(bytes, static_cast<uint64_t>(m_header.typeCount) * kObjectArchiveTypeRecordSize);
    if (FAILED(hr))
        return hr;
    // Sized only after the records were really read, so a damaged count ends in ReadBlock and not
    // in a huge allocation here.
    m_types.assign(m_header.typeCount, TypeEntry());
    for (uint32_t i = 0; i < m_header.typeCount; ++i)
        m_types[i].record.Decode(bytes.data() + static_cast<size_t>(i) * kObjectArchiveTypeRecordSize);
    return S_OK;
}

HRESULT XBinaryObjectIn::ReadGuidSection()
{
    // Archives of an older version go straight from the type table to the schema section.
    if (m_header.version < kObjectArchiveVersion)
        return S_OK;
    uint8_t bytes[kObjectArchiveSectionHeaderSize];
    const HRESULT hr = ReadRaw(bytes, sizeof(bytes));
    // The word at byte 4 counts GUIDs of 16 bytes each, so a count of 3 skips 48 bytes.
    return FAILED(hr) ? hr : Skip(static_cast<uint64_t>(HuxLoadLE32(bytes + 4)) * sizeof(GUID));
}

HRESULT XBinaryObjectIn::ReadSchemaSection()
{
    uint8_t bytes[kObjectArchiveSectionHeaderSize];
    const HRESULT hr = ReadRaw(bytes, sizeof(bytes));
    // Here the word at byte 8 is already a length in bytes; the contents are passed over.
    return FAILED(hr) ? hr : Skip(HuxLoadLE32(bytes + 8));
}

HRESULT XBinaryObjectIn::ReadStringTable()
{
    uint8_t bytes[kObjectArchiveStringHeaderSize];
    HRESULT hr = ReadRaw(bytes, sizeof(bytes));
    if (FAILED(hr))
        return hr;
    const uint32_t count = HuxLoadLE32(bytes + 4);
    const uint32_t blockSize = HuxLoadLE32(bytes + 8);
    std::vector<uint8_t> raw;
    // The offsets, four bytes each, come before the block of text they point into.
    hr = ReadBlock(raw, static_cast<uint64_t>(count) * 4);
    if (FAILED(hr))
        return hr;
    std::vector<uint32_t> offsets(count);
    for (uint32_t i = 0; i < count; ++i)
        offsets[i] = HuxLoadLE32(raw.data() + static_cast<size_t>(i) * 4);
    std::vector<uint8_t> block;
    hr = ReadBlock(block, blockSize);
    return FAILED(hr) ? hr : BuildStrings(offsets, block);
}

HRESULT XBinaryObjectIn::BuildStrings(const std::vector<uint32_t>& offsets, const std::vector<uint8_t>& block)
{
    // Every string must end inside the block: one terminator at its end covers them all.
    if (!block.empty() && block.back() != 0)
        return Damaged(E_FAIL, "the string block of %zu bytes does not end in a NUL", block.size());
    m_strings.clear();
    m_strings.reserve(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i)
    {
        // Offsets may repeat or point inside another string: in a block "ab", NUL, "cd", NUL, the
        // offsets 0, 1 and 3 give "ab", "b" and "cd". With an empty block any offset fails here.
        if (offsets[i] >= block.size())
            return Damaged(E_FAIL, "string %zu at offset %u past the string block of %zu bytes", i,
                           offsets[i], block.size());
        m_strings.emplace_back(reinterpret_cast<const char*>(block.data() + offsets[i]));
    }
    return S_OK;
}

HRESULT XBinaryObjectIn::ReadArchiveExtension()
{
    return E_NOTIMPL;
}

// ---- the byte level -------------------------------------------------------------------------

HRESULT XBinaryObjectIn::Damaged(HRESULT hr, const char* format, ...)
{
    // Only the first damage is logged and kept, since later failures mostly follow from it.
    // Callers still get back the status they passed in.
    if (SUCCEEDED(m_hrFirstError))
    {
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        // The finished text goes in as an argument, so a percent sign in a class name read from
        // the archive is not taken as a format.
        XBaseLogError("Object archive damaged: %s", text);
        m_hrFirstError = hr;
    }
    return hr;
}

uint64_t XBinaryObjectIn::Remaining() const
{
    // With an unknown size the answer is the largest number, so the "more than remains" checks let
    // lengths through and the stream's real end stops the read.
    if (m_size == UINT64_MAX)
        return UINT64_MAX;
    // Clamped at 0, as the stream may deliver more than its stated size and the subtraction would
    // wrap.
    return m_size > m_position ? m_size - m_position : 0;
}

HRESULT XBinaryObjectIn::ReadRaw(void* bytes, uint32_t n, uint32_t* got)
{
    // Set first, so the early returns report no bytes.
    if (got != nullptr)
        *got = 0;
    if (n == 0)
        return S_OK;
    if (!m_stream)
        return Damaged(E_FAIL, "no stream");
    uint32_t read = 0;
    const HRESULT hr = m_stream->Read(bytes, n, &read);
    // A stream that claims more than was asked must not push the position, or a caller's loop over
    // the received bytes, past the buffer.
    if (read > n)
        read = n;
    m_position += read;
    if (got != nullptr)
        *got = read;
    if (FAILED(hr))
        return Damaged(hr, "the stream failed with 0x%08X at byte %llu", static_cast<uint32_t>(hr),
                       static_cast<unsigned long long>(m_position));
    // A short read counts as the end of the data; it is not repeated for the rest.
    if (read < n)
        return Damaged(E_STREAM_END, "cut short at byte %llu", static_cast<unsigned long long>(m_position));
    return S_OK;
}

HRESULT XBinaryObjectIn::ReadBlock(std::vector<uint8_t>& out, uint64_t n)
{
    out.clear();
    // Compared before any memory is taken, so a false length costs nothing when the size is known.
    if (n > Remaining())
        return Damaged(E_STREAM_END, "a section of %llu bytes runs past the end (%llu left)",
                       static_cast<unsigned long long>(n), static_cast<unsigned long long>(Remaining()));
    // ReadRaw takes a 32-bit length, and the cast below would cut a larger one.
    if (n > 0xFFFFFFFFull)
        return Damaged(E_FAIL, "a section of %llu bytes", static_cast<unsigned long long>(n));
    if (m_size != UINT64_MAX)
    {
        // Known to be there: one read.
        out.resize(static_cast<size_t>(n));
        return ReadRaw(out.data(), static_cast<uint32_t>(n));
    }
    // A block of 40 MiB comes in as steps of 16, 16 and 8 MiB, and the first failed step ends it.
    while (out.size() < n)
    {
        const size_t done = out.size();
        const uint32_t step = static_cast<uint32_t>(std::min<uint64_t>(n - done, kBlockStep));
        out.resize(done + step);
        const HRESULT hr = ReadRaw(out.data() + done, step);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XBinaryObjectIn::Skip(uint64_t n)
{
    if (n > Remaining())
        return Damaged(E_STREAM_END, "a skip of %llu bytes runs past the end",
                       static_cast<unsigned long long>(n));
    // Reads the bytes instead of seeking, so the position stays right and a stream that ends early
    // is noticed. Skipping 10000 bytes takes reads of 4096, 4096 and 1808.
    uint8_t scratch[kScratchBytes];
    while (n > 0)
    {
        const uint32_t step = static_cast<uint32_t>(std::min<uint64_t>(n, sizeof(scratch)));
        const HRESULT hr = ReadRaw(scratch, step);
        if (FAILED(hr))
            return hr;
        n -= step;
    }
    return S_OK;
}

// Each byte carries seven bits, lowest group first, and a set top bit means another byte follows.
// The bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300.
HRESULT XBinaryObjectIn::ReadVarint(uint32_t* value)
{
    uint32_t result = 0;
    for (uint32_t i = 0; i < kArchiveVarintMaxBytes; ++i)
    {
        uint8_t byte = 0;
        const HRESULT hr = ReadRaw(&byte, 1);
        // The value is zeroed on failure because ReadReference still indexes its table with it and
        // must land on the null slot.
        if (FAILED(hr))
        {
            *value = 0;
            return hr;
        }
        // The fifth byte carries the top four bits and nothing more.
        if (i == kArchiveVarintMaxBytes - 1 && (byte & 0xF0) != 0)
            break;
        result |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0)
        {
            *value = result;
            return S_OK;
        }
    }
    *value = 0;
    return Damaged(E_FAIL, "a number longer than 32 bits at byte %llu",
                   static_cast<unsigned long long>(m_position));
}

// Copies values as they are stored, without converting byte order. A null destination consumes the
// bytes and drops them.
HRESULT XBinaryObjectIn::ReadValues(void* values, uint32_t count, uint32_t elementSize)
{
    const uint64_t n = static_cast<uint64_t>(count) * elementSize;
    if (values == nullptr)
        return Skip(n);
    // Tested after the null case, since Skip takes 64-bit lengths. A count of 0x40000000 with
    // 4-byte elements is just over the limit. The refusal is not recorded as damage.
    if (n > 0xFFFFFFFFull)
        return E_INVALIDARG;
    return ReadRaw(values, static_cast<uint32_t>(n));
}

// ---- references ---------------------------------------------------------------------------------

HRESULT XBinaryObjectIn::ReadReference(IXSerializable** object)
{
    // No objects exist yet or they are already released; going on would make the size minus one
    // wrap.
    if (m_byNumber.empty())
        return E_FAIL;
    uint32_t number = 0;
    HRESULT hr = ReadVarint(&number);
    const uint32_t objects = static_cast<uint32_t>(m_byNumber.size() - 1);
    if (SUCCEEDED(hr) && number > objects)
    {
        hr = Damaged(E_FAIL, "reference to object %u of %u", number, objects);
        number = 0;
    }
    // A failed read yields a null reference.
    if (object != nullptr)
    {
        // The new target is referenced before the old one is released, so a slot that already
        // holds the same object does not destroy it. The slot is also updated first, in case that
        // Release runs code that looks at it.
        IXSerializable* target = m_byNumber[number];
        if (target != nullptr)
            target->AddRef();
        IXSerializable* old = *object;
        *object = target;
        if (old != nullptr)
            old->Release();
    }
    return hr;
}

HRESULT XBinaryObjectIn::ReadObjects(IXSerializable** objects, uint32_t count, const char* name)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        // A null array still consumes each reference. The first failure stops the loop and leaves
        // the later slots as they were.
        const HRESULT hr = ReadObject(objects != nullptr ? &objects[i] : nullptr, name);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XBinaryObjectIn::ReadObjectAs(void** object, const IID* iid)
{
    if (object == nullptr)
        return E_POINTER;
    IXSerializable* plain = nullptr;
    HRESULT hr = ReadObject(&plain, nullptr);
    // The slot must come in holding null or a counted interface pointer, because its old content
    // is released as an IXUnknown.
    IXUnknown* old = static_cast<IXUnknown*>(*object);
    *object = nullptr;
    if (old != nullptr)
        old->Release();
    // A stored null reference is a success that leaves the slot null.
    if (FAILED(hr) || plain == nullptr)
        return hr;
    hr = plain->QueryInterface(iid, object);
    // QueryInterface has given the caller a reference of its own, so the one from ReadObject is
    // dropped whether it succeeded or not.
    plain->Release();
    if (FAILED(hr))
        *object = nullptr;
    return hr;
}

// ---- value readers ------------------------------------------------------------------------------

HRESULT XBinaryObjectIn::ReadBool(bool* value, const char*)
{
    uint8_t byte = 0;
    const HRESULT hr = ReadRaw(&byte, 1);
    // On failure the caller's value keeps what it had.
    if (SUCCEEDED(hr) && value != nullptr)
        *value = byte != 0;
    return hr;
}

HRESULT XBinaryObjectIn::ReadBools(bool* values, uint32_t count, const char*)
{
    if (values == nullptr)
        return Skip(count);
    // Bytes first: a stored byte other than 0 or 1 must not land in a bool as it is.
    uint8_t scratch[kScratchBytes];
    for (uint32_t done = 0; done < count;)
    {
        const uint32_t step = std::min<uint32_t>(count - done, sizeof(scratch));
        uint32_t got = 0;
        const HRESULT hr = ReadRaw(scratch, step, &got);
        // Bytes that arrived before a failure are still converted; the values after them stay
        // untouched.
        for (uint32_t i = 0; i < got; ++i)
            values[done + i] = scratch[i] != 0;
        if (FAILED(hr))
            return hr;
        done += step;
    }
    return S_OK;
}

// Each use defines a reader for one value and, with an added s, one for an array. The size in
// memory is also the size in the archive, so changing a type here changes the format.
#define HUX_BINARY_READ(Op, T)                                                                               \
    HRESULT XBinaryObjectIn::Read##Op(T* value, const char*)                                                 \
    {                                                                                                        \
        return ReadValues(value, 1, sizeof(T));                                                              \
    }                                                                                                        \
    HRESULT XBinaryObjectIn::Read##Op##s(T* values, uint32_t count, const char*)                             \
    {                                                                                                        \
        return ReadValues(values, count, sizeof(T));                                                         \
    }
HUX_BINARY_READ(Int8, int8_t)
HUX_BINARY_READ(Uint8, uint8_t)
HUX_BINARY_READ(Int16, int16_t)
HUX_BINARY_READ(Uint16, uint16_t)
HUX_BINARY_READ(Int32, int32_t)
HUX_BINARY_READ(Uint32, uint32_t)
HUX_BINARY_READ(Int64, int64_t)
HUX_BINARY_READ(Uint64, uint64_t)
HUX_BINARY_READ(Float32, float)
HUX_BINARY_READ(Float64, double)
HUX_BINARY_READ(Guid, GUID)
#undef HUX_BINARY_READ

HRESULT XBinaryObjectIn::ReadEnum(uint32_t* value, const char* const*, const char*)
{
    // Stored as a plain 32-bit number; the table of names plays no part in this format.
    return ReadValues(value, 1, sizeof(uint32_t));
}

HRESULT XBinaryObjectIn::ReadEnums(uint32_t* values, uint32_t count, const char* const*, const char*)
{
    return ReadValues(values, count, sizeof(uint32_t));
}

HRESULT XBinaryObjectIn::ReadString(XString* value, const char*)
{
    // The archive holds an index into the string table, not the text. With three strings the valid
    // indexes are 0 to 2; with none, even 0 is damage.
    uint32_t index = 0;
    const HRESULT hr = ReadVarint(&index);
    if (FAILED(hr))
        return hr;
    if (index >= m_strings.size())
        return Damaged(E_FAIL, "string index %u past the string table of %zu", index, m_strings.size());
    if (value != nullptr)
        *value = m_strings[index];
    return S_OK;
}

HRESULT XBinaryObjectIn::ReadStrings(XString* values, uint32_t count, const char* name)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const HRESULT hr = ReadString(values != nullptr ? &values[i] : nullptr, name);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XBinaryObjectIn::ReadData(void* bytes, uint32_t length, const char*)
{
    return ReadValues(bytes, length, 1);
}

HRESULT XBinaryObjectIn::ExpectTag(const void* expected, uint32_t length, const char*)
{
    if (length == 0)
        return S_OK;
    if (expected == nullptr)
        return E_POINTER;
    uint8_t small[16];
    std::vector<uint8_t> large;
    uint8_t* bytes = small;
    // Tags up to 16 bytes use the stack. A longer one is checked against the bytes left before
    // memory is taken for it.
    if (length > sizeof(small))
    {
        if (length > Remaining())
            return Damaged(E_STREAM_END, "a tag of %u bytes runs past the end", length);
        large.resize(length);
        bytes = large.data();
    }
    const HRESULT hr = ReadRaw(bytes, length);
    if (FAILED(hr))
        return hr;
    // The bytes are consumed either way. A mismatch is not recorded as damage, so it fails the
    // archive only if the object's Read passes the status on.
    return std::memcmp(bytes, expected, length) == 0 ? S_OK : E_FAIL;
}

HRESULT XBinaryObjectIn::ReadCount(uint32_t* count, const char*)
{
    uint32_t value = 0;
    HRESULT hr = ReadVarint(&value);
    // Every element of an array takes at least one byte: a larger count cannot be true, and
    // a caller would size its array by it.
    if (SUCCEEDED(hr) && value > Remaining())
    {
        hr = Damaged(E_FAIL, "a count of %u with %llu bytes left", value,
                     static_cast<unsigned long long>(Remaining()));
        value = 0;
    }
    if (count != nullptr)
        *count = value;
    return hr;
}

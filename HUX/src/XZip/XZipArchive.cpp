/*
 * Loads a zip file's directory into a table once and serves lookups, walks and read opens from it.
 * Load measures the stream, ReadDirectory finds the end record and checks the headers it leads to
 * against the file size, and OpenStream later passes a matching entry and the shared m_file to an
 * XZipStream. After a successful load the table does not change, so pointers to its entries stay
 * valid as long as the archive lives. Operations that would write, mount or resolve paths do no
 * work here.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XZip/XZipArchive.h"

#include <cstring>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxDeflateBound.h"
#include "XZip/XZipFormat.h"
#include "XZip/XZipManager.h"
#include "XZip/XZipModule.h"
#include "XZip/XZipStorageEnum.h"
#include "XZip/XZipStream.h"

const CLSID CLSID_XZipArchive = {
    0x3F0A5C21, 0x8D4B, 0x4E6F, {0x9A, 0x17, 0x52, 0xC3, 0xE8, 0x0B, 0x71, 0xD4}};

IXUnknown* XZipArchiveFactory();

namespace
{
constexpr HuxClassDescriptor kArchiveDescriptor = {
    "XZipArchive", 0, sizeof(XZipArchive), &CLSID_XZipArchive, &g_XZipModule, 0, 0, 0, nullptr};
HuxClass g_archiveRecord(&kArchiveDescriptor, &g_archiveRecord, &XZipArchiveFactory);
// Objects in one file are initialized in the order of their definition, so the record is built
// before the registrar receives it.
const HuxClassRegistrar g_archiveRegistrar(&g_archiveRecord);

// Entry names are plain ASCII paths; the comparison must not depend on the C locale.
bool EqualIgnoringAsciiCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        char x = *a;
        char y = *b;
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
        // Both characters are equal here, so one terminator means both strings ended; a mere
        // prefix has already failed the test above.
        if (x == '\0')
            return true;
    }
}

// Offsets travel through the 32-bit signed seek of the stream interface.
constexpr uint32_t kLargestArchive = 0x7FFFFFFFu;
} // namespace

IXUnknown* XZipArchiveFactory()
{
    XZipArchive* archive = new (std::nothrow) XZipArchive();
    if (archive == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_archiveRecord, archive);
    return static_cast<IXStorage*>(archive);
}

HuxClass* XZipArchive::GetStaticClass()
{
    return &g_archiveRecord;
}

HuxClass* XZipArchive::GetClass()
{
    return &g_archiveRecord;
}

XZipArchive* XZipArchive::Create()
{
    IXUnknown* object = g_archiveRecord.CreateInstance();
    // The cast goes back down through IXStorage, the base the factory converted the object from.
    return object != nullptr ? static_cast<XZipArchive*>(static_cast<IXStorage*>(object)) : nullptr;
}

XZipArchive::XZipArchive() : m_manager(XZipManager::GetInstance())
{
    if (m_manager)
        m_manager->AddArchive(this);
}

XZipArchive::~XZipArchive()
{
    // The destructor body runs before the members are destroyed, so m_manager still holds the
    // manager while the archive leaves its list.
    if (m_manager)
        m_manager->RemoveArchive(this);
}

// ---- loading --------------------------------------------------------------------------------

void XZipArchive::DropStream()
{
    m_file.Reset();
    m_entries.clear();
}

// Fills the whole buffer or fails. It moves the position of the stream that entry streams share.
HRESULT XZipArchive::ReadAt(uint32_t offset, void* buffer, uint32_t count)
{
    // The limit is tested before the cast, since an offset such as 0x80000000 would become a
    // negative seek.
    if (offset > kLargestArchive || FAILED(m_file->Seek(static_cast<int32_t>(offset), kXSeek_Start, nullptr)))
        return E_FAIL;
    auto* bytes = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count)
    {
        // A stream may return less than was asked: 22 bytes can arrive as 10 and then 12. A read
        // of zero bytes means the data ended early, and without that test the loop would not end.
        uint32_t got = 0;
        if (FAILED(m_file->Read(bytes + done, count - done, &got)) || got == 0)
            return E_FAIL;
        done += got;
    }
    return S_OK;
}

// An archive gets one attempt: m_loaded is set before the directory is parsed, so after a failure
// each later call with a stream answers E_FAIL, while after a success it answers S_OK and ignores
// the new stream.
HRESULT XZipArchive::Load(IXStream* stream)
{
    if (stream == nullptr)
        return E_INVALIDARG;
    if (m_loaded)
    {
        // The table belongs to the first file: a later stream must not replace it under it.
        if (m_hasTable)
            return S_OK;
        DropStream();
        return E_FAIL;
    }
    m_file = stream;
    m_loaded = true;

    // The size is the position reported after seeking to the end.
    uint32_t fileSize = 0;
    if (FAILED(m_file->Seek(0, kXSeek_Start, nullptr)) || FAILED(m_file->Seek(0, kXSeek_End, nullptr)) ||
        FAILED(m_file->Seek(0, kXSeek_Current, &fileSize)) || FAILED(ReadDirectory(fileSize)))
    {
        DropStream();
        return E_FAIL;
    }
    m_hasTable = true;
    return S_OK;
}

// Needs fileSize to be at least kEndRecordSize, which ReadDirectory checks first; a smaller value
// would wrap in the subtraction below.
HRESULT XZipArchive::FindEndRecordIn(uint32_t fileSize, uint32_t* endOffset, uint8_t* record)
{
    using namespace XZipFormat;
    // Without a comment the record is the file's last 22 bytes.
    if (SUCCEEDED(ReadAt(fileSize - kEndRecordSize, record, kEndRecordSize)) &&
        HuxLoadLE32(record) == kEndSignature)
    {
        *endOffset = fileSize - kEndRecordSize;
        return S_OK;
    }
    // A comment follows it: the record starts at most 65,557 bytes from the end.
    const uint32_t span = fileSize < kEndSearchSpan ? fileSize : kEndSearchSpan;
    std::vector<uint8_t> tail(span);
    if (FAILED(ReadAt(fileSize - span, tail.data(), span)))
        return E_FAIL;
    const int64_t at = FindEndRecord(tail.data(), span);
    if (at < 0)
        return E_FAIL;
    // The position in the tail is turned into a file offset. With 100,000 bytes and a 10-byte
    // comment, the tail starts at 34,443 and the record is found at 65,525 in it, giving 99,968,
    // which is 32 bytes before the end.
    std::memcpy(record, tail.data() + at, kEndRecordSize);
    *endOffset = fileSize - span + static_cast<uint32_t>(at);
    return S_OK;
}

HRESULT XZipArchive::ReadDirectory(uint32_t fileSize)
{
    using namespace XZipFormat;
    // The upper limit also bounds every offset accepted below, so the later casts to a signed
    // 32-bit seek keep their value.
    if (fileSize < kEndRecordSize || fileSize > kLargestArchive)
        return E_FAIL;
    uint32_t endOffset = 0;
    uint8_t record[kEndRecordSize];
    if (FAILED(FindEndRecordIn(fileSize, &endOffset, record)))
        return E_FAIL;
    const EndRecord end = ParseEndRecord(record);
    // The directory lies before its end record, inside the file.
    if (static_cast<uint64_t>(end.directoryOffset) + end.directorySize > endOffset)
        return E_FAIL;

    // The check above keeps this allocation below the file's size, whatever the record claims.
    std::vector<uint8_t> directory(end.directorySize);
    if (end.directorySize != 0 && FAILED(ReadAt(end.directoryOffset, directory.data(), end.directorySize)))
        return E_FAIL;

    m_entries.clear();
    // The claimed count is capped by what the directory can hold: 460 bytes have room for at most
    // 10 headers, so a claim of 65,535 reserves 10.
    m_entries.reserve(end.entryCount < end.directorySize / kCentralHeaderSize
                          ? end.entryCount
                          : end.directorySize / kCentralHeaderSize);
    uint32_t offset = 0;
    for (uint32_t i = 0; i < end.entryCount; ++i)
    {
        CentralHeader header;
        if (FAILED(ParseCentralHeader(directory.data(), end.directorySize, offset, &header)))
            return E_FAIL;
        // The step comes before the skips below, so that a skipped entry still moves the walk to
        // the next header.
        offset += header.totalSize;
        // A name that does not fit a record is refused, and so is data this reader cannot
        // unpack (bzip2, LZMA, ...): such entries cannot be opened, as if absent.
        if (header.nameLength >= kNameCapacity)
            continue;
        if (header.method != kMethodStored && header.method != kMethodDeflated)
            continue;
        // Stored data is kept as it is, so its two sizes must agree. A mismatch rejects the whole
        // file, unlike the skips above, which drop one entry.
        if (header.method == kMethodStored && header.compressedSize != header.uncompressedSize)
            return E_FAIL;
        // The size a reader of the entry takes for its length must be one the data can reach.
        if (header.method == kMethodDeflated &&
            !HuxCanInflateTo(header.compressedSize, header.uncompressedSize))
            return E_FAIL;
        // The sum is made in 64 bits because a 32-bit one could wrap past the test.
        if (static_cast<uint64_t>(header.localHeaderOffset) + kLocalHeaderSize > fileSize)
            return E_FAIL;
        uint8_t local[kLocalHeaderSize];
        if (FAILED(ReadAt(header.localHeaderOffset, local, kLocalHeaderSize)))
            return E_FAIL;
        // The local header has its own name and extra lengths, which may differ from the central
        // ones, so the data position comes from it. A header at 100 with an 8-byte name and 4
        // extra bytes puts the data at 100 + 30 + 8 + 4 = 142.
        const uint64_t dataOffset = DataOffset(header.localHeaderOffset, local);
        if (dataOffset + header.compressedSize > fileSize)
            return E_FAIL;

        // The name has at most 115 bytes at this point, which leaves room for the terminator.
        // Slashes are folded the same way as in OpenStream, so both spellings meet in one form.
        XZipEntry entry{};
        for (uint32_t c = 0; c < header.nameLength; ++c)
            entry.name[c] = header.name[c] == '\\' ? '/' : header.name[c];
        entry.name[header.nameLength] = '\0';
        entry.dataOffset = static_cast<uint32_t>(dataOffset);
        entry.compressedSize = header.compressedSize;
        entry.uncompressedSize = header.uncompressedSize;
        entry.method = header.method;
        m_entries.push_back(entry);
    }
    return S_OK;
}

// ---- the table ------------------------------------------------------------------------------

const XZipEntry* XZipArchive::FindEntry(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const XZipEntry& entry : m_entries)
    {
        // Only letter case is folded here. Table names contain no backslashes, so a caller must
        // pass slashes, as OpenStream does after its own conversion.
        if (EqualIgnoringAsciiCase(entry.name, name))
            return &entry;
    }
    return nullptr;
}

const XZipEntry* XZipArchive::FirstEntry() const
{
    return m_entries.empty() ? nullptr : &m_entries.front();
}

const XZipEntry* XZipArchive::NextEntry(const XZipEntry* entry) const
{
    // A non-null entry must point into this archive's table, because the next one is found by
    // stepping the pointer. From the last of three entries the step lands one past the end and
    // gives null.
    if (entry == nullptr || m_entries.empty())
        return nullptr;
    const XZipEntry* next = entry + 1;
    return next < m_entries.data() + m_entries.size() ? next : nullptr;
}

// ---- the storage operations -----------------------------------------------------------------

HRESULT XZipArchive::OpenStream(const char* path, uint32_t flags, IXStream** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    // Read opens only; the silent and mount-flag bits the file system adds do not matter here.
    if ((flags & (kXStorage_Write | kXStorage_Append)) != 0 || (flags & kXStorage_Read) == 0)
        return E_NOTIMPL;
    if (path == nullptr)
        return E_FAIL;
    char name[256];
    const size_t length = std::strlen(path);
    if (length >= sizeof(name)) // no entry name is that long
        return E_FAIL;
    // The bound includes length itself, so the terminator is copied too.
    for (size_t i = 0; i <= length; ++i)
        name[i] = path[i] == '\\' ? '/' : path[i];

    const XZipEntry* entry = FindEntry(name);
    if (entry == nullptr || !m_file)
        return E_FAIL;
    // A position the stream cannot reach ends the open here, before an entry stream is made.
    if (FAILED(m_file->Seek(static_cast<int32_t>(entry->dataOffset), kXSeek_Start, nullptr)))
        return E_FAIL;
    return XZipStream::Create(this, m_file, *entry, out);
}

HRESULT XZipArchive::EnumElements(IXStorageEnum** out)
{
    if (out == nullptr)
        return E_POINTER;
    XZipStorageEnum* walker = XZipStorageEnum::Create(this);
    if (walker == nullptr)
    {
        *out = nullptr;
        return E_OUTOFMEMORY;
    }
    // This reference belongs to the caller, who must release it.
    walker->AddRef();
    *out = walker;
    return S_OK;
}

HRESULT XZipArchive::CreateStream(const char*, uint32_t, IXStream** out)
{
    // The out pointer is cleared even though the call is refused, so the caller is not left with a
    // stale value.
    if (out != nullptr)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT XZipArchive::CreateStorage(const char*, uint32_t, IXStorage** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT XZipArchive::OpenStorage(const char*, uint32_t, IXStorage** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT XZipArchive::Reserved0()
{
    return S_OK;
}

HRESULT XZipArchive::CreateFile(const char*, uint32_t, IXStream** out)
{
    // Unlike CreateStream this answers S_OK with a null stream, so the result alone does not tell
    // the caller that a stream exists.
    if (out != nullptr)
        *out = nullptr;
    return S_OK;
}

HRESULT XZipArchive::EnableLafFile(int32_t)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::SetLafFile(const char*)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::Reserved1()
{
    return S_OK;
}

HRESULT XZipArchive::SetMount(const char*, const char*, IXStorage*)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::SetMount(const char*, const char*, IXStorage*, uint8_t)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::RemoveMount(const char*)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::ResolvePath(const char*, XString*, IXStorage**)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::ResolvePath(const char*, XString*, IXStorage**, uint8_t*)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::SetFileEventHandler(IXFileEventHandler*)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::SetArchiveSystem(IXStorage*)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::Reserved2(const char*)
{
    return E_NOTIMPL;
}

HRESULT XZipArchive::ArchiveReserved()
{
    return S_OK;
}

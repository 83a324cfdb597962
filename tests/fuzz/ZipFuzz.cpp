// Zip files as the file system mounts them: the bytes opened as an archive through the zip
// manager, its directory walked, every entry looked up by name and read (stored or inflated),
// and the element enumeration run to its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XZip/XZipArchive.h"
#include "XZip/XZipManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::RegisterClassesOnce();
    HuxPtr<XMemoryStream> file(XMemoryStream::CreateCopy(data, static_cast<uint32_t>(size)));
    HuxPtr<IXStorage> storage;
    if (FAILED(XZipManager::GetInstance()->OpenArchiveFromStream(file, storage.Receive())) || !storage)
        return 0;
    file.Reset();

    XZipArchive* archive = static_cast<XZipArchive*>(storage.Get());
    uint32_t walked = 0;
    for (const XZipEntry* entry = archive->FirstEntry(); entry != nullptr && walked < 4096;
         entry = archive->NextEntry(entry), ++walked)
    {
        HuxPtr<IXStream> stream;
        if (FAILED(storage->OpenStream(entry->name, kXStorage_Read, stream.Receive())) || !stream)
            continue;
        XStreamStat stat;
        stream->Stat(&stat);
        Fuzz::Drain(stream);
        // Back to the start and again in odd steps, as loaders that seek do.
        stream->Seek(0, 0, nullptr);
        Fuzz::Drain(stream, 1u << 16, 333);
    }

    HuxPtr<IXStorageEnum> elements;
    if (SUCCEEDED(storage->EnumElements(elements.Receive())) && elements)
    {
        XStreamStat records[16];
        for (uint32_t round = 0; round < 1024; ++round)
        {
            uint32_t fetched = 0;
            if (FAILED(elements->Next(records, 16, &fetched)) || fetched == 0)
                break;
        }
    }
    return 0;
}

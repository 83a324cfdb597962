// Binary object archives ("MOIK") as bundles and resource files are read: the bytes through
// HuxReadObjectFromMemory, which makes the objects the archive names by class id and reads
// their bodies. Whatever the archive, every object it made must be gone once the root (if any)
// is released.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ArchiveFuzzClasses.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxReadObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::RegisterArchiveClassesOnce();
    {
        HuxPtr<IXSerializable> root;
        HuxReadObjectFromMemory(data, static_cast<uint32_t>(size), root.Receive());
    }
    Fuzz::BreakReferences();
    if (Fuzz::LiveArchiveObjects() != 0)
    {
        std::fprintf(stderr, "%u objects outlived the archive\n", Fuzz::LiveArchiveObjects());
        Fuzz::ReportLiveArchiveObjects();
        __builtin_trap();
    }
    return 0;
}

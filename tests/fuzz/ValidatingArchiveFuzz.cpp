// The validating object archive: the bytes read by a validating reader that shares a fixed
// mapping table with its writer (the archive tests' classes and a data bank, with one id no
// resolver knows). Every object the archive made must be gone once the root is released.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ArchiveFuzzClasses.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XValidatingObjectInputStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::RegisterArchiveClassesOnce();
    {
        HuxPtr<IXObjectInputStream> reader;
        if (FAILED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XValidatingObjectInputStream,
                                                          &IID_IXObjectInputStream, reader.ReceiveVoid())))
            __builtin_trap();
        reader->SetTypeResolver(static_cast<IXTypeResolver*>(Huxmo::GetInstance()));
        HuxPtr<IXValidationMap> map;
        reader.QueryInterface(IID_IXValidationMap, map);
        map->SetMappingTable(Fuzz::ValidatingTable());
        HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(data, static_cast<uint32_t>(size)));
        reader->SetStream(stream);
        HuxPtr<IXSerializable> root;
        reader->ReadObject(root.Receive(), nullptr);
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

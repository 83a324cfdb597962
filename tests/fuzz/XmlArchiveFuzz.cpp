// XML object archives ("huxArchive" documents: particle files, the bundler document) read by
// the XML reader, which creates objects by class name; the archive tests' and XML tests'
// classes and the data bank are there to be named. Every object the document made must be
// gone once the root is released and the reader dies.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ArchiveFuzzClasses.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XXml/XXmlObjectIn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::RegisterArchiveClassesOnce();
    {
        HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(data, static_cast<uint32_t>(size)));
        HuxPtr<XXmlObjectIn> reader(XXmlObjectIn::Create());
        reader->SetStream(stream);
        HuxPtr<IXSerializable> root;
        reader->ReadObject(root.Receive(), nullptr);
    }
    Fuzz::BreakReferences();
    if (Fuzz::LiveArchiveObjects() != 0)
    {
        std::fprintf(stderr, "%u objects outlived the document\n", Fuzz::LiveArchiveObjects());
        Fuzz::ReportLiveArchiveObjects();
        __builtin_trap();
    }
    return 0;
}

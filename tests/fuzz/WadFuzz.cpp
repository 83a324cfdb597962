// Wad files as the wad system opens them: the bytes served as "fuzz.wad" by an in-memory
// default storage, the directory read, every entry looked up again by its full path and read
// through a wad stream (stored windows and compressed entries alike).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "HUX/src/XBase/FakeStorage.h"
#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "XWad/WadArchive.h"
#include "XWad/XWadBuildStamp.h"
#include "XWad/XWadStream.h"
#include "XWad/XWadSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::RegisterClassesOnce();
    XWadBuildStamp::Reset();
    HuxPtr<FakeStorage> storage(new FakeStorage("wads", nullptr));
    storage->files["fuzz.wad"] = Fuzz::AsString(data, size);
    HuxPtr<IXStorage> previous = GetDefaultStorage();
    SetDefaultStorage(storage);

    {
        WadArchive wad(XWadSystem::GetInstance());
        if (wad.Open("fuzz.wad", 1, "fuzz:"))
        {
            for (uint32_t i = 0; i < wad.GetEntryCount() && i < 4096; ++i)
            {
                XWadNode* node = wad.GetEntry(i);
                wad.FindEntry(WadArchive::FullPath(node).c_str());
                wad.FindPage(node->GetPageId());
                HuxPtr<XWadStream> stream(XWadStream::Create(XWadSystem::GetInstance(), &wad, node));
                if (!stream)
                    continue;
                XStreamStat stat;
                stream->Stat(&stat);
                Fuzz::Drain(stream, 1u << 20, 1u << 16);
                stream->Seek(0, 0, nullptr);
                Fuzz::Drain(stream, 1u << 16, 777);
            }
            wad.Close();
        }
    }
    SetDefaultStorage(previous);
    return 0;
}

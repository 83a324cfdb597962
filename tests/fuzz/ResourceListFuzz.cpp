// Resource lists as start-up reads them: the bytes walked line by line into the kind tables of
// a system whose tables, folder and theme start empty for every input. Every resource stored is
// then checked against what its readers rely on and written back as list lines.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "WorldResourceFuzzSupport.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    WSRM_System* system = Fuzz::WorldResourcesOnce();
    system->Reset();
    system->GetPathTable().Initialise(1000, "uidata:/", "paths");
    system->CreateKindTables();
    WSRM_Resource::ResetListWriter();
    system->ParseResourceList(data, static_cast<uint32_t>(size));

    HuxPtr<XMemoryStream> lines(XMemoryStream::Create());
    for (uint16_t kind : {WSRM_Kind::RM_TYPE_TEXTURE, WSRM_Kind::RM_TYPE_PREFAB, WSRM_Kind::RM_TYPE_PREFAB_UGC})
    {
        WSRM_Manager* table = system->GetManager(kind);
        for (uint32_t i = 0; i < table->GetLoopMax(); ++i)
        {
            WSRM_Resource* resource = table->GetAt(i);
            if (resource == nullptr)
                continue;
            // Stored where its id says, by the table that owns it, under a path of the list's.
            if (resource->GetID()->GetIndex() != i || resource->GetOwner() != table ||
                system->GetResource(*resource->GetID()) != resource ||
                system->GetManagerKind(resource->GetType()) != kind)
                __builtin_trap();
            if (std::strlen(resource->GetName()) >= WSRM_Resource::kNameBufferBytes &&
                resource->GetType() == WSRM_Kind::RM_TYPE_TEXTURE)
                __builtin_trap(); // a composed name is cut to its buffer
            resource->WriteListEntry(lines);
        }
    }
    return 0;
}

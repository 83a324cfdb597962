/*
 * Passes the scheme list's requests on to the ResourceGroupMan and keeps no entries itself. The
 * service is looked up anew on every call, so the installed object may outlive it and then answers
 * with 0 or null. One static instance serves the process, and its address tells whether the
 * installed catalogue is this one.
 */
#include "Skurls/Catalogue/SchemeCatalogue.h"

#include "Skurls/Catalogue/ResourceGroupMan.h"

namespace
{
SchemeCatalogue s_processCatalogue;
} // namespace

void SchemeCatalogue::LoadManifest(const char* folder, const char* file)
{
    ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    if (groups == nullptr)
        return;
    // Controllers must exist before the manifest is read, because entries without a controller are
    // dropped.
    if (!groups->HasControllers())
        groups->CreateControllers();
    groups->LoadManifest(folder, file);
}

uint32_t SchemeCatalogue::GetEntryCount(uint32_t type) const
{
    const ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    return groups != nullptr ? groups->GetEntryCount(type) : 0;
}

const HuxScript::Datum* SchemeCatalogue::GetEntryDatum(uint32_t type, uint32_t index) const
{
    const ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    return groups != nullptr ? groups->GetEntryDatum(type, index) : nullptr;
}

uint32_t SchemeCatalogue::GetEntryNameHash(uint32_t type, uint32_t index) const
{
    const ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    return groups != nullptr ? groups->GetEntryNameHash(type, index) : 0;
}

void SchemeCatalogue::InstallForProcess()
{
    if (SchemeList::GetCatalogue() == nullptr)
        SchemeList::SetCatalogue(&s_processCatalogue);
}

void SchemeCatalogue::RemoveFromProcess()
{
    if (SchemeList::GetCatalogue() == &s_processCatalogue)
        SchemeList::SetCatalogue(nullptr);
}

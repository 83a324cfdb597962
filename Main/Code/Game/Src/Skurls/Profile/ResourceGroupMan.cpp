/*
 * Holds, for each resource type number, a list of counted datums found by index or by name hash.
 * LoadManifest records each path it is given, and for the progress-lock manifest alone also parses
 * the file and passes the matching children to AddEntry. AddEntry refuses everything until
 * CreateControllers has run, so that call must come first: otherwise the lock entries are dropped
 * while LoadManifest still answers S_OK.
 */
#include "Skurls/Profile/ResourceGroupMan.h"

#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/Token.h"
#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_ResourceGroupMan = {
    0x9A2E61D0, 0x53C7, 0x4B18, {0xBE, 0x04, 0x6F, 0x31, 0xA8, 0x2D, 0xE5, 0x97}};

namespace
{
constexpr const char* kProgressLockManifest = "ProgressLocks.txt";
// The progress-lock group.
constexpr uint32_t kProgressLockType = 21;

constexpr HuxClassDescriptor kDescriptor = {"ResourceGroupMan",
                                            0,
                                            sizeof(ResourceGroupMan),
                                            &CLSID_ResourceGroupMan,
                                            &g_GameModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// Evaluating the argument runs GetStaticClass during static initialisation. The record there is a
// function-local static, so it is built on first use, whichever caller comes first.
HuxClassRegistrar s_registrar(ResourceGroupMan::GetStaticClass());
} // namespace

HuxClass* ResourceGroupMan::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &ResourceGroupMan::Create);
    return &record;
}

ResourceGroupMan::ResourceGroupMan() : PublishedService(GetStaticClass()) {}

HRESULT ResourceGroupMan::LoadManifest(const char* prefix, const char* file)
{
    XString path(prefix != nullptr ? prefix : "");
    path += file != nullptr ? file : "";
    m_manifests.push_back(path);
    // The manifests and the groups they name come with the content catalogue; opening one
    // before then would only report a file the bundle does not ship yet. The progress-lock
    // manifest ships: its "ProgressLocks" entries are the lock definitions.
    if (file != nullptr && std::strcmp(file, kProgressLockManifest) == 0)
        if (HuxPtr<HuxScript::Datum> manifest = HuxScript::Datum::Load(path))
            for (uint32_t i = 0; i < manifest->GetChildCount(); ++i)
            {
                HuxScript::Datum* entry = manifest->GetChild(i);
                const char* type = nullptr;
                // A child without a readable "Type" is skipped: the failed AsText ends the test
                // before strcmp could be given the null pointer.
                if (SUCCEEDED(HuxScript::AsText(entry, "Type", &type)) && std::strcmp(type, "ProgressLocks") == 0)
                    AddEntry(kProgressLockType, entry);
            }
    return S_OK;
}

HRESULT ResourceGroupMan::AddEntry(uint32_t type, HuxScript::Datum* datum)
{
    if (!m_controllers || type >= RGM_TypeCount || datum == nullptr)
        return E_FAIL;
    std::vector<HuxPtr<HuxScript::Datum>>& group = m_groups[type];
    uint32_t index = 0;
    // A repeated name takes over the old slot, so the other indices stay put: adding A, B and then
    // A again leaves the new A at 0 and B at 1.
    if (SUCCEEDED(FindEntryByHash(type, datum->GetNameHash(), &index)))
        group[index] = HuxPtr<HuxScript::Datum>(datum);
    else
        group.push_back(HuxPtr<HuxScript::Datum>(datum));
    return S_OK;
}

uint32_t ResourceGroupMan::GetEntryCount(uint32_t type) const
{
    return type < RGM_TypeCount ? static_cast<uint32_t>(m_groups[type].size()) : 0;
}

HuxScript::Datum* ResourceGroupMan::GetEntryDatum(uint32_t type, uint32_t index) const
{
    // GetEntryCount answers 0 for a type out of range, so this one comparison guards both the
    // array and the vector.
    return index < GetEntryCount(type) ? m_groups[type][index].Get() : nullptr;
}

uint32_t ResourceGroupMan::GetEntryNameHash(uint32_t type, uint32_t index) const
{
    const HuxScript::Datum* datum = GetEntryDatum(type, index);
    return datum != nullptr ? datum->GetNameHash() : 0;
}

HRESULT ResourceGroupMan::FindEntry(uint32_t type, const char* name, uint32_t* index) const
{
    // A null name is looked up as the empty text.
    return FindEntryByHash(type, HuxScript::Hash(name != nullptr ? name : ""), index);
}

HRESULT ResourceGroupMan::FindEntryByHash(uint32_t type, uint32_t hash, uint32_t* index) const
{
    for (uint32_t i = 0; i < GetEntryCount(type); ++i)
    {
        // No null check is needed, because AddEntry alone fills the groups and it refuses a null
        // datum.
        if (m_groups[type][i]->GetNameHash() == hash)
        {
            if (index != nullptr)
                *index = i;
            return S_OK;
        }
    }
    return E_FAIL;
}

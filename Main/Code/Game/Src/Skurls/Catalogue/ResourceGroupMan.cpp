/*
 * Owns the controllers of the resource types and routes manifest entries and lookups to them by
 * type number. CreateControllers fills the table once; before that AddEntry fails and the lookups
 * find nothing, while the typed getters create the controllers on demand. Callers read entries
 * back by type and index through the general methods, or as parsed records through a typed getter.
 * The controllers belong to the service, so pointers to them or to their entries must not outlive
 * it.
 */
#include "Skurls/Catalogue/ResourceGroupMan.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/Token.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Profile/ResourceGroups.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_ResourceGroupMan = {
    0x9A2E61D0, 0x53C7, 0x4B18, {0xBE, 0x04, 0x6F, 0x31, 0xA8, 0x2D, 0xE5, 0x97}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"ResourceGroupMan",
                                            0,
                                            sizeof(ResourceGroupMan),
                                            &CLSID_ResourceGroupMan,
                                            &g_GameModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// Calls GetStaticClass during static initialization, so the class record is built without an
// explicit call from the game.
HuxClassRegistrar s_registrar(ResourceGroupMan::GetStaticClass());
} // namespace

HuxClass* ResourceGroupMan::GetStaticClass()
{
    // A function-local static is built on first use, so the registrar and the constructor both get
    // a finished record whatever order the source files initialize in.
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &ResourceGroupMan::Create);
    return &record;
}

ResourceGroupMan::ResourceGroupMan() : PublishedService(GetStaticClass()) {}

// The packs read into this catalogue go with it: a catalogue made afresh starts with none.
ResourceGroupMan::~ResourceGroupMan()
{
    // The destructor body runs before the members are destroyed, so the controllers and their
    // entries still exist during this call.
    ResourceGroups::ResetContentPacks();
}

HRESULT ResourceGroupMan::CreateControllers()
{
    // Made once: a second call must not drop the entries, nor the controllers callers hold.
    if (m_controllersCreated)
        return S_OK;
    // Typed casts a slot to its controller class without a check, so the class made here must be
    // the one the getter names for the same slot: RGM_Mission holds an RGCampaign because
    // GetCampaigns casts to that.
    m_controllers[RGM_Theme] = std::make_unique<RGTheme>();
    m_controllers[RGM_Speech] = std::make_unique<RGSpeech>();
    m_controllers[RGM_GraveStone] = std::make_unique<RGGraveStone>();
    m_controllers[RGM_Scheme] = std::make_unique<RGScheme>();
    m_controllers[RGM_SkurlAttachment] = std::make_unique<RGSkurlAttachment>();
    m_controllers[RGM_VictoryDance] = std::make_unique<RGVictoryDance>();
    m_controllers[RGM_Mission] = std::make_unique<RGCampaign>();
    m_controllers[RGM_SoundEventFile] = std::make_unique<RGSoundEventFile>();
    m_controllers[RGM_EquipEnabled] = std::make_unique<RGEquipEnabled>();
    m_controllers[RGM_DLC] = std::make_unique<RGDlc>();
    m_controllers[RGM_ProgressLocks] = std::make_unique<RGProgressLocks>();
    m_controllers[RGM_ShaderLibrary] = std::make_unique<RGShaderLibrary>();
    m_controllers[RGM_UGC] = std::make_unique<RGUgc>();
    m_controllers[RGM_UGCMission] = std::make_unique<RGUGCMissions>();
    m_controllers[RGM_FanFare] = std::make_unique<RGFanfare>();
    m_controllers[RGM_VehicleEnabled] = std::make_unique<RGVehicleEnabled>();
    m_controllers[RGM_UGCBuilding] = std::make_unique<RGUGCBuilding>();
    m_controllersCreated = true;
    return S_OK;
}

void ResourceGroupMan::LoadManifest(const char* prefix, const char* file)
{
    // The parts are joined with nothing between them, so a folder prefix needs its own separator:
    // "Pack/" and "List.txt" give "Pack/List.txt".
    XString path(prefix != nullptr ? prefix : "");
    path += file != nullptr ? file : "";
    // A file that does not load adds nothing, and the caller is not told.
    if (HuxPtr<HuxScript::Datum> root = HuxScript::Datum::Load(path))
        ReadManifest(prefix, root.Get());
}

HRESULT ResourceGroupMan::AddEntry(uint32_t type, HuxScript::Datum* datum, uint32_t version)
{
    ResourceGroupControllerBase* controller = GetController(type);
    // E_FAIL can mean a type without a controller or the controller's own refusal, such as a
    // version lower than the stored namesake's.
    return controller != nullptr ? controller->AddEntry({version, HuxPtr<HuxScript::Datum>(datum)}) : E_FAIL;
}

ResourceGroupControllerBase* ResourceGroupMan::GetController(uint32_t type) const
{
    return type < RGM_TypeCount ? m_controllers[type].get() : nullptr;
}

uint32_t ResourceGroupMan::GetEntryCount(uint32_t type) const
{
    const ResourceGroupControllerBase* controller = GetController(type);
    return controller != nullptr ? controller->GetCount() : 0;
}

HuxScript::Datum* ResourceGroupMan::GetEntryDatum(uint32_t type, uint32_t index) const
{
    const ResourceGroupControllerBase* controller = GetController(type);
    // The range is checked here because the controller's GetEntry does not do it. The pointer is
    // borrowed from the entry, so replacing or removing the entry may release the datum.
    return controller != nullptr && index < controller->GetCount() ? controller->GetEntry(index)->datum.Get()
                                                                   : nullptr;
}

uint32_t ResourceGroupMan::GetEntryNameHash(uint32_t type, uint32_t index) const
{
    const HuxScript::Datum* datum = GetEntryDatum(type, index);
    return datum != nullptr ? datum->GetNameHash() : 0;
}

HRESULT ResourceGroupMan::FindEntry(uint32_t type, const char* name, uint32_t* index) const
{
    return FindEntryByHash(type, HuxScript::Hash(name != nullptr ? name : ""), index);
}

// Walks the entries through the base interface, which has no lookup by hash, so the cost grows
// with the count. The position holds only until an earlier entry is removed: once entry 2 goes,
// the one found at 5 is at 4.
HRESULT ResourceGroupMan::FindEntryByHash(uint32_t type, uint32_t hash, uint32_t* index) const
{
    const ResourceGroupControllerBase* controller = GetController(type);
    const uint32_t count = controller != nullptr ? controller->GetCount() : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (controller->GetEntry(i)->datum->GetNameHash() == hash)
        {
            // A null index asks only whether the entry exists; on E_FAIL the caller's value is
            // left as it was.
            if (index != nullptr)
                *index = i;
            return S_OK;
        }
    }
    return E_FAIL;
}

template <class Controller> Controller* ResourceGroupMan::Typed(uint32_t type)
{
    ResourceGroupMan* service = GetInstance();
    if (service == nullptr)
        return nullptr;
    // Lets a getter be called before a manifest has been loaded: the caller gets an empty
    // controller instead of null.
    if (!service->HasControllers())
        service->CreateControllers();
    return static_cast<Controller*>(service->GetController(type));
}

// Null while no service exists, as with the typed getters that follow, so callers need to test the
// result.
RGSpeech* ResourceGroupMan::GetSpeeches()
{
    return Typed<RGSpeech>(RGM_Speech);
}

RGGraveStone* ResourceGroupMan::GetGraveStones()
{
    return Typed<RGGraveStone>(RGM_GraveStone);
}

RGSkurlAttachment* ResourceGroupMan::GetSkurlAttachments()
{
    return Typed<RGSkurlAttachment>(RGM_SkurlAttachment);
}

RGVictoryDance* ResourceGroupMan::GetVictoryDances()
{
    return Typed<RGVictoryDance>(RGM_VictoryDance);
}

RGCampaign* ResourceGroupMan::GetCampaigns()
{
    return Typed<RGCampaign>(RGM_Mission);
}

RGEquipEnabled* ResourceGroupMan::GetEquipEnabled()
{
    return Typed<RGEquipEnabled>(RGM_EquipEnabled);
}

RGDlc* ResourceGroupMan::GetDlcs()
{
    return Typed<RGDlc>(RGM_DLC);
}

RGFanfare* ResourceGroupMan::GetFanfares()
{
    return Typed<RGFanfare>(RGM_FanFare);
}

RGVehicleEnabled* ResourceGroupMan::GetVehicleEnabled()
{
    return Typed<RGVehicleEnabled>(RGM_VehicleEnabled);
}

// Uses no service instance and no controller here; the name is passed on as given, null included.
uint32_t GetProgressLockId(const char* name)
{
    return ProgressLockIdFromText(name);
}

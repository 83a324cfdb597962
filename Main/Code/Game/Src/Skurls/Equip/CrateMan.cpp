#include "Skurls/Equip/CrateMan.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CrateMan = {0xCCEDFB02, 0x6590, 0x4F52, {0xA2, 0x28, 0x17, 0x8B, 0xFE, 0x0E, 0x52, 0xF7}};

HUX_GAME_CLASS_RECORD(CrateMan, XEntityClass, BaseManager)

IXUnknown* CrateMan::Create()
{
    return static_cast<IXSerializable*>(new CrateMan);
}

CrateMan::CrateMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void CrateMan::Initialise()
{
    BaseManager::Initialise();
    m_poolSize = MatchSpec::IsAvailable() && MatchSpec::GetMatchType() == 0 ? 2 : kMaxPoolSize;
    // Weapon and utility crates are plain crates; the health, cog and vehicle crates' classes
    // come with their contents, and a creation that fails leaves its slot empty.
    for (uint32_t type = BaseCrate::kCrate_Weapon; type <= BaseCrate::kCrate_Utility; ++type)
        for (uint32_t slot = 0; slot < m_poolSize; ++slot)
        {
            TaskObject* made = AttachTaskOfKind(this, CLSID_BaseCrate, BaseCrate::GetStaticClass(), "CrateMan", "crate");
            BaseCrate* crate = static_cast<BaseCrate*>(made);
            if (crate != nullptr)
                crate->Setup(type);
            m_pools[type][slot] = crate;
        }
}

BaseCrate* CrateMan::GetPooledCrate(uint32_t type, uint32_t slot) const
{
    return type < BaseCrate::kCrateTypeCount && slot < m_poolSize ? m_pools[type][slot] : nullptr;
}

BaseCrate* CrateMan::FindFreeCrate(uint32_t type) const
{
    for (uint32_t slot = 0; type < BaseCrate::kCrateTypeCount && slot < m_poolSize; ++slot)
        if (BaseCrate* crate = m_pools[type][slot]; crate != nullptr && !crate->IsActive())
            return crate;
    return nullptr;
}

uint32_t CrateMan::CountActiveCrates() const
{
    uint32_t count = 0;
    for (uint32_t type = 0; type < BaseCrate::kCrateTypeCount; ++type)
        for (uint32_t slot = 0; slot < m_poolSize; ++slot)
            if (const BaseCrate* crate = m_pools[type][slot]; crate != nullptr && crate->IsActive())
                ++count;
    return count;
}

BaseCrate* CrateMan::FindActiveCrate(const PhysicsEntity* entity) const
{
    for (uint32_t type = 0; entity != nullptr && type < BaseCrate::kCrateTypeCount; ++type)
        for (uint32_t slot = 0; slot < m_poolSize; ++slot)
            if (BaseCrate* crate = m_pools[type][slot]; crate == entity && crate->IsActive())
                return crate;
    return nullptr;
}

bool CrateMan::HasCrateObjective(uint32_t)
{
    return false;
}

bool CrateMan::IsCrateObjectiveMet(uint32_t)
{
    return false;
}

bool CrateMan::IsCrateObjectiveFailed(uint32_t)
{
    return false;
}

bool CrateMan::CollectCrate(Skurl* collector, PhysicsEntity* entity, bool collect)
{
    BaseCrate* crate = FindActiveCrate(entity);
    if (crate == nullptr || collector == nullptr)
        return false;
    const int32_t alliance = crate->GetAllianceIndex();
    if (alliance != -1 && alliance != collector->GetAllianceIndex())
        return false;
    if (collect)
        GiveCrate(crate, collector);
    return !collector->IsSimulationCopy();
}

void CrateMan::GiveCrate(BaseCrate* crate, Skurl* collector)
{
    const uint32_t type = crate->GetCrateType();
    if (!collector->IsSimulationCopy())
        crate->Collect(collector);
    collector->OnCrateCollected(int32_t(type));
}

BaseCrate* CrateMan::CreateCrate(uint32_t, const XVector2f&, bool, uint32_t, uint32_t, bool, uint32_t, float, bool,
                                 int32_t, uint32_t)
{
    return nullptr;
}

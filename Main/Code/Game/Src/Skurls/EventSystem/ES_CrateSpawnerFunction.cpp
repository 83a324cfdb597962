/*
 * Turns the script's arguments into one request to the crate manager and completes the crate it
 * gets back. The constructor binds each argument to a member whose default stands until a script
 * value replaces it. Spawn settles the alliance, has the crate made with its first content, adds
 * the others to the finished crate and maps the id last.
 */
#include "Skurls/EventSystem/ES_CrateSpawnerFunction.h"

#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "WorldSystem/ES_EntityManager.h"

ES_CrateSpawnerFunction::ES_CrateSpawnerFunction() : ES_SpawnerFunction(ScriptObjectTypes::kCrate)
{
    SetFunctionName("Spawn Crate");
    AddArgument("CrateType", "CrateType::Value", &m_crateType, 4, true);
    AddArgument("Position", "XVector2f", &m_position, 8);
    AddArgument("PlacementOnTheGround", "bool", &m_placeOnGround, 1);
    AddArgument("IsVital", "bool", &m_isVital, 1);
    AddArgument("SilentSpawn", "bool", &m_silentSpawn, 1);
    AddArgument("Parachute", "bool", &m_parachute, 1);
    AddArgument("IsIndestructible", "bool", &m_indestructible, 1);
    AddArgument("IsOverrideParachuteSpawn", "bool", &m_overrideParachuteSpawn, 1);
    AddArgument("ParachuteDist", "float32", &m_parachuteDist, 4);
    // Contents and amounts are bound in pairs, and the same index in both arrays makes one entry.
    AddArgument("Contents", "CrateContentList::ID", &m_contents[0], 4, true);
    AddArgument("CustomAmmo", "uint32", &m_customAmmo[0], 4);
    AddArgument("Contents_2", "CrateContentList::ID", &m_contents[1], 4, true);
    AddArgument("CustomAmmo_2", "uint32", &m_customAmmo[1], 4);
    AddArgument("Contents_3", "CrateContentList::ID", &m_contents[2], 4, true);
    AddArgument("CustomAmmo_3", "uint32", &m_customAmmo[2], 4);
    AddArgument("Contents_4", "CrateContentList::ID", &m_contents[3], 4, true);
    AddArgument("CustomAmmo_4", "uint32", &m_customAmmo[3], 4);
    AddArgument("IsAllianceCrate", "bool", &m_isAllianceCrate, 1);
    AddArgument("Alliance", "uint32", &m_alliance, 4);
}

void* ES_CrateSpawnerFunction::Spawn()
{
    // Only a vital or an alliance crate belongs to an alliance; any other is everyone's.
    const int32_t alliance = (m_isVital || m_isAllianceCrate) ? int32_t(m_alliance) : -1;
    BaseCrate* crate = nullptr;
    // Without a crate manager the pointer stays null and takes the same path as a refused drop.
    if (CrateMan* crates = CrateMan::Get())
        crate = crates->SpawnCrate(uint32_t(m_crateType), m_position, m_placeOnGround, uint32_t(m_contents[0]),
                                   CrateMan::QuantityFromAmount(m_customAmmo[0]), m_isVital, m_silentSpawn, m_parachuteDist, m_parachute,
                                   m_indestructible, m_overrideParachuteSpawn, alliance, m_SpawnedEntityXID.GetFull());
    // Slot 0 went in with the spawn, so this starts at 1. A slot with content -1 or amount 0 is
    // skipped: contents {5, 7, -1, 9} with amounts {1, 2, 3, 0} add only content 7, with amount 2.
    if (crate != nullptr)
        for (uint32_t i = 1; i < 4; ++i)
            if (m_contents[i] != -1 && m_customAmmo[i] != 0)
                crate->AddContent(uint32_t(m_contents[i]), m_customAmmo[i]);
    // Mapped also when none was made: the id then names nothing rather than an earlier crate.
    ES_EntityManager::Register(m_SpawnedEntityXID, crate);
    return crate;
}

/*
 * Applies one arithmetic operation from a script to a team's ammunition and delay for one piece of
 * equipment. Run turns the ids, which count from 1, into table indices, passes the held value and
 * the argument through Apply, and narrows the result to a byte for the team logic. It returns true
 * on each path, so an id that names nothing does not count as a failed run.
 */
#include "Skurls/EventSystem/ES_AlterInventory.h"

#include <algorithm>

#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Physics/DestructibleEntity.h"

namespace
{
// The operation on the held value, in 64 bits (a product of two 32-bit values cannot wrap),
// never below 0.
int64_t Apply(int32_t operation, int64_t held, int64_t argument)
{
    int64_t result = held;
    switch (operation)
    {
    case ES_AlterInventory::kOperation_Set: result = argument; break;
    case ES_AlterInventory::kOperation_Add: result = held + argument; break;
    case ES_AlterInventory::kOperation_Subtract: result = held - argument; break;
    case ES_AlterInventory::kOperation_Multiply: result = held * argument; break;
    // Division by 0 keeps the held value; otherwise the fraction is dropped, so 7 / 2 gives 3.
    case ES_AlterInventory::kOperation_Divide: result = (held != 0 && argument != 0) ? held / argument : held; break;
    default: break;
    }
    // 2 - 5 gives 0, not -3, so the callers need to cap only the upper end before the cast to a
    // byte.
    return std::max<int64_t>(result, 0);
}
} // namespace

ES_AlterInventory::ES_AlterInventory()
{
    SetFunctionName("Edit Inventory");
    AddArgument("Equip", "EquipEnum", &m_equip, 4, true);
    AddArgument("TeamID", "XID", &m_teamId, 4);
    AddArgument("Operation", "InventoryOperation", &m_operation, 4, true);
    AddArgument("Ammo", "int32", &m_ammo, 4);
    AddArgument("Delay", "int32", &m_delay, 4);
}

int32_t ES_AlterInventory::FindTeam(uint32_t id, uint32_t teams)
{
    // The high 16 bits are the type and the low 16 the number: 0x00020003 is type 2, number 3.
    const uint32_t type = id >> 16;
    const uint32_t index = id & 0xFFFFu;
    // Both kinds count from 1.
    if (index == 0)
        return -1;
    // An id of any other type leaves this at -1, which the range test at the end turns away.
    int64_t team = -1;
    if (type == ScriptObjectTypes::kTeam)
        team = int64_t(index) - 1;
    else if (type == ScriptObjectTypes::kSkurl)
    {
        SkurlMan* skurls = SkurlMan::GetInstance();
        auto* creature = dynamic_cast<DestructibleEntity*>(skurls != nullptr ? skurls->GetSkurl(index - 1, -1) : nullptr);
        if (creature == nullptr)
            return -1;
        team = creature->GetTeamIndex();
    }
    return team >= 0 && team < int64_t(teams) ? int32_t(team) : -1;
}

bool ES_AlterInventory::Run()
{
    TeamLogic* logic = TeamLogic::Get();
    // The file counts equipment from 1, the table from 0.
    const int64_t equip = int64_t(m_equip) - 1;
    if (logic == nullptr || equip < 0 || equip >= int64_t(kEquipCount) ||
        (!IsWeaponEquip(uint32_t(equip)) && !IsUtilityEquip(uint32_t(equip))))
        return true;
    const int32_t team = FindTeam(m_teamId, logic->NumTeams());
    if (team < 0)
        return true;
    const uint32_t n = uint32_t(team);
    const uint32_t e = uint32_t(equip);
    // -1, the default, leaves the ammunition as it is, so a script can change the delay alone.
    if (m_ammo != -1)
    {
        // 250 + 10 gives 260 and is passed on as 254, while a result of exactly 255 goes through
        // unchanged.
        const int64_t ammo = Apply(m_operation, logic->GetAmmo(n, e), m_ammo);
        // 255 is infinite ammunition; any other count is held below it, and the team logic caps it.
        logic->SetAmmoCapped(n, e, uint8_t(ammo == TeamLogic::kAmmo_Infinite ? ammo : std::min<int64_t>(ammo, 254)));
    }
    // No delay value is special here, so the cap is the full byte: 300 becomes 255.
    if (m_delay != -1)
        logic->SetDelay(n, e, uint8_t(std::min<int64_t>(Apply(m_operation, logic->GetDelay(n, e), m_delay), 255)));
    return true;
}

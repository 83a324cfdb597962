// ES_AlterInventory: the "Edit Inventory" script action. It sets, adds to, subtracts from,
// multiplies or divides one team's ammunition and delay of one equipment, the team named by a
// team id or by one of its creatures. Values come from the mission file: an equipment, team or
// creature the match does not have changes nothing, and the arithmetic cannot overflow.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_AlterInventory : public ES_Actor
{
public:
    enum : int32_t
    {
        kOperation_Set = 0,
        kOperation_Add = 1,
        kOperation_Subtract = 2,
        kOperation_Multiply = 3,
        kOperation_Divide = 4,
    };

    ES_AlterInventory();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_AlterInventory; }

private:
    // The team the id names, or -1 when it names none of the match's.
    static int32_t FindTeam(uint32_t id, uint32_t teams);

    int32_t m_equip = 50;
    uint32_t m_teamId = 0;
    int32_t m_ammo = -1;
    int32_t m_delay = -1;
    int32_t m_operation = kOperation_Set;
};

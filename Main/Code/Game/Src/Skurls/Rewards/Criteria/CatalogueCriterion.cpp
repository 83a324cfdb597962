/*
 * Judges a won match on whether a human team fired a listed weapon: event 11 sets the flag, reset
 * events clear it, and event 5 judges only when the flag equals WantsUse.
 */
#include "Skurls/Rewards/Criteria/CatalogueCriterion.h"

#include "Skurls/Rewards/Criteria/CriterionRules.h"

using namespace CriterionRules;

void WeaponUseCriterion::ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum*)
{
    m_weaponCount = ReadNamedTexts(definition, "weapon", true, m_weapons, 10);
}

void WeaponUseCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (IsResetEvent(eventType))
        m_used = false;
    else if (eventType == 11 && IsHumanTeamArg(arguments, 2) &&
             ListsEquipName(arguments, 1, m_weapons, m_weaponCount))
        m_used = true;
    else if (eventType == 5 && m_used == WantsUse())
        Judge();
}

/*
 * Run writes the failure into the front-end cache, then gives the turn and round enders their
 * result and deactivates the vehicles. Each of these objects is looked up and tested by itself, so
 * one that is absent does not stop the other steps.
 */
#include "Skurls/EventSystem/ES_EndMission.h"

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Vehicle/VehicleMan.h"

ES_EndMission::ES_EndMission()
{
    SetFunctionName("End Mission");
    AddArgument("FailMission", "bool", &m_failMission, 1);
    AddArgument("FailReason", "XString", &m_failReason, 8);
}

bool ES_EndMission::Run()
{
    // FailReason is read only when FailMission is set; otherwise the cache is left untouched.
    if (m_failMission)
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
        {
            cache->MissionFailed = 1;
            // An empty reason keeps whatever title is there.
            if (!m_failReason.IsEmpty())
                cache->FailTitle = m_failReason;
        }
    // An ender already at 4 (ended for good) keeps it.
    if (BaseTurnEnder* turn = BaseTurnEnder::GetInstance())
        turn->SetResult(kFlowResult_Over);
    if (BaseRoundEnder* round = BaseRoundEnder::GetInstance())
        round->SetResult(kFlowResult_Over);
    if (VehicleMan* vehicles = VehicleMan::Get())
        vehicles->ForceDeactivateAll();
    return true;
}

/*
 * Wraps the UI system, the flow, the lobby, the landscape generator and the scheme list in helpers
 * that keep no state of their own. Missing flow, lobby and landscape services are turned into a
 * plain answer or no action, while the UI system is used without a test and must exist first. The
 * last input code lives in that one shared system, so clearing it for one scene clears it for the
 * others too.
 */
#include "Skurls/Screens/TitleSceneSupport.h"

#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"

namespace TitleSceneSupport
{
bool IsAcceptPending()
{
    return cIP2_2DSystem::GetInstance()->m_LastInputType == kAcceptInput;
}

void ClearLastInput()
{
    cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
}

bool IsTop(const cIP2_2DScene* scene)
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return flow != nullptr && flow->IsTopScene(scene);
}

bool IsFocused(cIP2_2DScene* scene, const SceneItemRef& item)
{
    return scene != nullptr && item.Is(scene->GetFocusSystem().GetFocusedItem());
}

bool HasEvents(const cIP2_2DP* item)
{
    return item != nullptr && item->GetEventSystem() != nullptr;
}

void StartEvent(cIP2_2DP* item, int32_t event)
{
    if (HasEvents(item))
        item->GetEventSystem()->SetEventState(event, 1, 0.0f);
}

bool IsLobbyActive()
{
    const NetSetup* lobby = NetSetup::GetInstance();
    return lobby != nullptr && lobby->IsActive();
}

bool IsLandscapeBusy()
{
    // A missing generator counts as busy, the opposite of IsLobbyActive, where a missing lobby
    // counts as inactive.
    const RandomLandscapeGenerator* landscape = RandomLandscapeGenerator::GetInstance();
    return landscape == nullptr || landscape->IsBusy();
}

void ClearPrimaryInvolved()
{
    UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle().ClearInvolved(kLobbyInvolvedBit);
}

void WriteUserScheme()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    const uint32_t user = UserMan::GetPrimaryUser();
    const Scheme scheme = SchemeList::GetUserDefaultScheme(user);
    if (scheme.HasDatum())
    {
        lobby->SetOptionsFromScheme(scheme);
        SchemeList::SelectUserDefaultScheme(user);
        return;
    }
    // Both calls name scheme 0, so the lobby's options and the list's selection stay in step, as
    // in the branch above.
    lobby->SetOptionsFromScheme(SchemeList::GetScheme(0));
    SchemeList::SelectScheme(0);
}
} // namespace TitleSceneSupport

#include "Skurls/AI/AISkurlMan.h"

#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace
{
constexpr const char* kSourceName = "AI";
constexpr const char* kButtonActions[AISkurlMan::kButtonCount] = {
    "SkurlLeft",          "SkurlRight",       "SkurlUp",  "SkurlDown",    "SkurlFireWeapon",      "SkurlJumpSecondary",
    "SkurlJumpPrimary",   "FuseNext",         "Cancel",   "TargetSelect", "SkurlEnterExitVehicle",
};
} // namespace

const char* AISkurlMan::GetButtonActionName(uint32_t button)
{
    return button < kButtonCount ? kButtonActions[button] : nullptr;
}

AISkurlMan::~AISkurlMan()
{
    Withdraw();
    if (m_pSource)
        RemoveInputSource(m_pSource.Get());
    m_pSource.Reset();
}

void AISkurlMan::Initialise()
{
    HuxPtr<InputDevice> device = MakeActionDevice(kSourceName);
    if (m_pSource)
        RemoveInputSource(m_pSource.Get());
    m_pSource.Reset();
    if (!device)
        return;
    // The users' bindings find the source by name: a source of an older holder still listed
    // would take the mappings, so the newest holder's is the only one (as it is the one
    // published).
    while (InputSource* older = FindInputSource(kSourceName))
        RemoveInputSource(older);
    m_pSource = HuxPtr<LocalSource>(new LocalSource(kSourceName, device.Get()));
    AddInputSource(m_pSource.Get());

    const uint32_t teams = MatchSpec::GetNumTeams();
    for (uint32_t team = 0; team < teams; ++team)
    {
        if (!MatchSpec::IsTeamComputer(team))
            continue;
        const uint32_t user = UserMan::GetPlayerUser(team);
        if (user == UserMan::GetNoUser())
            continue;
        UserMan::ClearUserBindings(user);
        for (const char* action : kButtonActions)
            UserMan::AddUserMapping(user, action, kSourceName, action);
    }
    for (uint32_t button = 0; button < kButtonCount; ++button)
    {
        const int32_t index = FindInputAction(kButtonActions[button]);
        m_actions[button] = index >= 0 ? uint32_t(index) : 0;
    }
}

uint32_t AISkurlMan::ControlOf(uint32_t button) const
{
    // The device numbers its controls by action index, one per action in order.
    return button < kButtonCount ? m_actions[button] : 0;
}

void AISkurlMan::ReleaseAll()
{
    if (m_pSource)
        m_pSource->Clear();
}

void AISkurlMan::SetButton(uint32_t button, float value)
{
    if (m_pSource)
        m_pSource->SetValue(ControlOf(button), value);
}

float AISkurlMan::GetButton(uint32_t button) const
{
    return m_pSource ? m_pSource->GetValue(ControlOf(button)) : 0.0f;
}

void AISkurlMan::Send()
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    if (team < 0)
        return;
    const uint32_t user = UserMan::GetPlayerUser(uint32_t(team));
    // The user's step evaluates its binder and hands the values to its Gui input as well.
    if (user != UserMan::GetNoUser() && UserMan::IsUserActive(user))
        UserMan::UpdateUserInputNow(user);
}

void AISkurlMan::SetMoveDirection(int32_t kind)
{
    const XVector2f stick = AIMove::ApplyMoveDirection(kind, {1.0f, 1.0f});
    SetButton(kButton_Right, stick.x > 0.0f ? 1.0f : 0.0f);
    SetButton(kButton_Left, stick.x < 0.0f ? 1.0f : 0.0f);
    SetButton(kButton_Up, stick.y > 0.0f ? 1.0f : 0.0f);
    SetButton(kButton_Down, stick.y < 0.0f ? 1.0f : 0.0f);
    Send();
}

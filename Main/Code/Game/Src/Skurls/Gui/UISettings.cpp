#include "Skurls/Gui/UISettings.h"

#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_UISettings = {0xA1F257E2, 0x2D68, 0x4204, {0xBC, 0xFE, 0x27, 0x51, 0x89, 0x51, 0xC6, 0x08}};

HUX_GAME_CLASS_RECORD(UISettings, XEntityClass, BaseManager)

IXUnknown* UISettings::Create()
{
    return static_cast<IXSerializable*>(new UISettings);
}

UISettings::UISettings(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

UISettings::TeamMemory* UISettings::CurrentTeam()
{
    return const_cast<TeamMemory*>(static_cast<const UISettings*>(this)->CurrentTeam());
}

const UISettings::TeamMemory* UISettings::CurrentTeam() const
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    return team >= 0 && uint32_t(team) < kTeams ? &m_teams[team] : nullptr;
}

void UISettings::SetAimPosition(float position)
{
    if (TeamMemory* memory = CurrentTeam())
        memory->aimPosition = position;
}

float UISettings::GetAimPosition() const
{
    const TeamMemory* memory = CurrentTeam();
    return memory != nullptr ? memory->aimPosition : 0.0f;
}

void UISettings::SetFuseValue(float value)
{
    if (TeamMemory* memory = CurrentTeam())
        memory->fuseValue = value;
}

float UISettings::GetFuseValue() const
{
    const TeamMemory* memory = CurrentTeam();
    return memory != nullptr ? memory->fuseValue : 0.0f;
}

void UISettings::SetFuseIndex(int32_t index)
{
    if (TeamMemory* memory = CurrentTeam())
        memory->fuseIndex = index;
}

int32_t UISettings::GetFuseIndex() const
{
    const TeamMemory* memory = CurrentTeam();
    return memory != nullptr ? memory->fuseIndex : 0;
}

void UISettings::SetRememberedTarget(bool remembered)
{
    if (TeamMemory* team = CurrentTeam())
        team->rememberedTarget = remembered;
}

bool UISettings::HasRememberedTarget() const
{
    const TeamMemory* team = CurrentTeam();
    return team != nullptr && team->rememberedTarget;
}

void UISettings::SetLastTarget(const XVector2f& position)
{
    if (TeamMemory* team = CurrentTeam())
    {
        team->lastTarget = position;
        team->rememberedTarget = true;
    }
}

XVector2f UISettings::GetLastTarget() const
{
    const TeamMemory* team = CurrentTeam();
    return team != nullptr ? team->lastTarget : XVector2f{0.0f, 0.0f};
}

void UISettings::SetTurnSetting(uint32_t setting)
{
    if (TeamMemory* team = CurrentTeam())
        team->turnSetting = setting;
}

uint32_t UISettings::GetTurnSetting() const
{
    const TeamMemory* team = CurrentTeam();
    return team != nullptr ? team->turnSetting : 2u;
}

void UISettings::SetMagnetMode(uint32_t mode)
{
    if (TeamMemory* team = CurrentTeam())
        team->magnetMode = mode;
}

uint32_t UISettings::GetMagnetMode() const
{
    const TeamMemory* team = CurrentTeam();
    return team != nullptr ? team->magnetMode : 0u;
}

/*
 * Keeps the weapon choices as parallel arrays in one flat block, each indexed by creature, and
 * hands that same block to the snapshot macro. The per-creature accessors ask Current for the
 * index on each call and keep none, so the same call reaches another creature once the turn
 * passes. With no valid index, setters do nothing and getters return what Reset would have left.
 */
#include "Skurls/Gui/UISettings.h"

#include <cstddef>
#include <cstring>

#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_UISettings = {0xA1F257E2, 0x2D68, 0x4204, {0xBC, 0xFE, 0x27, 0x51, 0x89, 0x51, 0xC6, 0x08}};

HUX_GAME_CLASS_RECORD(UISettings, XEntityClass, BaseEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(UISettings, BaseEntity, &m_block)

static_assert(sizeof(UISettings::Block) == 632, "the settings block is 632 bytes");
// The offsets follow from sixteen entries per array: launchParameter comes after 16 * 4 = 64
// bytes, and alternateMode after 128 + 192 reserved = 320. The positions take 16 * 8 = 128 bytes
// from 496, which puts lastFuseTime at 624.
static_assert(offsetof(UISettings::Block, launchParameter) == 64 &&
                  offsetof(UISettings::Block, alternateMode) == 320 &&
                  offsetof(UISettings::Block, aimValue) == 352 &&
                  offsetof(UISettings::Block, fuseSetting) == 416 &&
                  offsetof(UISettings::Block, targetChosen) == 480 &&
                  offsetof(UISettings::Block, targetPosition) == 496 &&
                  offsetof(UISettings::Block, lastFuseTime) == 624,
              "the block's offsets");

IXUnknown* UISettings::Create()
{
    return static_cast<IXSerializable*>(new UISettings);
}

UISettings::UISettings(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    Reset();
}

UISettings::~UISettings()
{
    Withdraw();
}

void UISettings::Reset()
{
    // Every byte is hashed and sent: the reserved runs are zero, not left over.
    std::memset(&m_block, 0, sizeof(m_block));
    // These two arrays do not start at zero, so they are filled after the clearing. The getters
    // fall back on the same constants.
    for (uint32_t i = 0; i < kCreatures; ++i)
    {
        m_block.alternateMode[i] = kInitialAlternateMode;
        m_block.aimValue[i] = kInitialAimValue;
    }
}

int32_t UISettings::Current()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // Without turn statistics there is no current creature. The range check after it is what keeps
    // the accessors inside their arrays.
    const int32_t creature = turn != nullptr ? turn->GetCurrentSkurl() : -1;
    return creature >= 0 && creature < int32_t(kCreatures) ? creature : -1;
}

int32_t UISettings::GetLaunchParameter() const
{
    const int32_t c = Current();
    return c >= 0 ? m_block.launchParameter[c] : 0;
}

void UISettings::SetAlternateMode(uint8_t mode)
{
    if (const int32_t c = Current(); c >= 0)
        m_block.alternateMode[c] = mode;
}

uint8_t UISettings::GetAlternateMode() const
{
    const int32_t c = Current();
    return c >= 0 ? m_block.alternateMode[c] : kInitialAlternateMode;
}

void UISettings::SetFuseSetting(int32_t setting)
{
    if (const int32_t c = Current(); c >= 0)
        m_block.fuseSetting[c] = setting;
}

int32_t UISettings::GetFuseSetting() const
{
    const int32_t c = Current();
    return c >= 0 ? m_block.fuseSetting[c] : 0;
}

void UISettings::SetLastFuseTime(float seconds)
{
    // One value serves all creatures, yet it is stored only while there is a valid current one.
    if (Current() >= 0)
        m_block.lastFuseTime = seconds;
}

void UISettings::SetAimValue(float value)
{
    if (const int32_t c = Current(); c >= 0)
        m_block.aimValue[c] = value;
}

float UISettings::GetAimValue() const
{
    const int32_t c = Current();
    return c >= 0 ? m_block.aimValue[c] : kInitialAimValue;
}

void UISettings::SetTarget(const XVector2f& position)
{
    if (const int32_t c = Current(); c >= 0)
    {
        m_block.targetChosen[c] = 1;
        m_block.targetPosition[c][0] = position.x;
        m_block.targetPosition[c][1] = position.y;
    }
}

void UISettings::ClearTarget()
{
    if (const int32_t c = Current(); c >= 0)
        m_block.targetChosen[c] = 0;
}

bool UISettings::HasTarget() const
{
    const int32_t c = Current();
    return c >= 0 && m_block.targetChosen[c] != 0;
}

XVector2f UISettings::GetTarget() const
{
    // The chosen flag is not looked at: after ClearTarget this still gives the old position, so
    // HasTarget has to be asked first.
    const int32_t c = Current();
    return c >= 0 ? XVector2f{m_block.targetPosition[c][0], m_block.targetPosition[c][1]} : XVector2f{0.0f, 0.0f};
}

/*
 * Shows a short-lived pop-up with an icon and a count where a crate was collected. Start fills in
 * the state and the end time, Update moves, turns and fades it on the game clock until Reset makes
 * it idle, and RenderUpdate only reads that state to draw it, apart from looking up the font.
 */
#include "Skurls/Camera/SkurlHUDCrateContents.h"

#include <cmath>
#include <cstdio>

#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Camera/SkurlHUDModel.h"
#include "Skurls/Equip/CrateContents.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XFastMath.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Resources/cRM_System.h"

const CLSID CLSID_SkurlHUDCrateContents = {0xE67E3FAE, 0x294E, 0x53E0, {0x88, 0xBE, 0xB7, 0xC4, 0xCE, 0x1C, 0xEF, 0x59}};

HUX_GAME_CLASS_RECORD(SkurlHUDCrateContents, XEntityClass, BaseEntity)

namespace
{
constexpr const char* kInfiniteText = "Gui.Common.Infinite";

float GameNow()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

// An optional tuning value; a missing key, or one that is not a finite number, keeps the default.
void ReadTuning(const char* key, float* value)
{
    float read = 0.0f;
    if (GameVars::ToFloat(key, &read) == S_OK && std::isfinite(read))
        *value = read;
}

// The icon of what the content gives: none for "Nothing" or for an id no table row holds.
SkurlHUDTexture IconOf(uint32_t content)
{
    const uint32_t equipment = GetContentEquipment(content);
    if (equipment == kEquip_Nothing)
        return {};
    const EquipTableEntry* entry = GetEquipTableEntry(equipment);
    if (entry == nullptr || entry->iconUsable == 0 || cRM_System::kType_Texture == 0)
        return {};
    // The resource id holds the type in its upper 16 bits and the icon in its lower ones: type 3
    // with icon 0x12 would give 0x00030012.
    return SkurlHUDTexture::ById((cRM_System::kType_Texture << 16) | entry->iconUsable);
}
} // namespace

IXUnknown* SkurlHUDCrateContents::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDCrateContents);
}

SkurlHUDCrateContents::SkurlHUDCrateContents(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass())
{
}

// Returns the pop-up to idle. Position and times stay as they are, and the font is dropped so that
// the next drawing looks it up again.
void SkurlHUDCrateContents::Reset()
{
    m_active = false;
    m_icon = {};
    m_angle = 25.0f;
    m_alpha = 1.0f;
    m_count = 1;
    m_pFont = nullptr;
}

void SkurlHUDCrateContents::Initialise()
{
    BaseEntity::Initialise();
    ReadTuning();
}

// The leading colons below select the file's own helper; without them the name would find this
// method, which takes no arguments.
void SkurlHUDCrateContents::ReadTuning()
{
    ::ReadTuning("?CrateContentsRotationSpeed", &m_rotationSpeed);
    ::ReadTuning("?CrateContentsFadeOutSpeed", &m_fadeOutSpeed);
    ::ReadTuning("?CrateContentsAliveTime", &m_aliveTime);
    ::ReadTuning("?CrateContentsMoveStep", &m_moveStep);
    ::ReadTuning("?CrateContentsYTargetOffset", &m_yTargetOffset);
}

void SkurlHUDCrateContents::Start(uint32_t content, const XVector2f& position, uint32_t count)
{
    // Reset comes first, so a pop-up started again while still showing begins at full alpha and
    // its first angle.
    Reset();
    m_active = true;
    m_position = position;
    m_target = {position.x, position.y + m_yTargetOffset};
    // Ammunition holds at most 255, an unlimited supply: a larger count is shown as that.
    m_count = count > kInfinite ? kInfinite : count;
    m_startTime = GameNow();
    m_endTime = m_startTime + m_aliveTime;
    m_icon = IconOf(content);
}

float SkurlHUDCrateContents::Update(float gameTime)
{
    BaseEntity::Update(gameTime);
    // The same clock that Start read for the end time, not the argument, so the two can be
    // compared.
    const float now = GameNow();
    if (now >= m_endTime)
    {
        Reset();
        return kLogicStep;
    }
    if (m_active)
    {
        // Movement, fading and turning are amounts per logic step, not per second. With a fade
        // speed of 0.02, ten steps within the last kFadeSeconds take alpha from 1 to 0.8.
        m_position.y += m_moveStep;
        if (m_endTime - now <= kFadeSeconds)
            m_alpha -= m_fadeOutSpeed;
        m_angle -= m_rotationSpeed;
    }
    return kLogicStep;
}

float SkurlHUDCrateContents::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    // Hiding affects the drawing alone: Update goes on, so the pop-up can run out while the viewer
    // does not see it.
    if (!m_active || SkurlHUDModel::IsHiddenFromViewer(-1))
        return 0.0f;
    const SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    if (hud == nullptr)
        return 0.0f;
    // The lookup is repeated each frame until the font is there.
    if (m_pFont == nullptr)
        if (const FM_FontManager* fonts = FM_FontManager::GetInstance())
            m_pFont = fonts->FindFont(kFont, kFontSize);
    const XVector2f at = hud->WorldToScreen({m_position.x, m_position.y, 1.0f});
    const uint32_t pass = hud->GetGameForegroundPass();
    if (m_icon.found)
    {
        // Turned about its own centre, which sits at the pop-up's point.
        const float white[4] = {1.0f, 1.0f, 1.0f, m_alpha};
        // The angle is kept in degrees and turned into radians here; the first 25 degrees are
        // about 0.436.
        SkurlHUDDraw::Sprite(pass, m_icon.name, at.x, at.y, kIconSize, kIconSize, m_angle * (XMath::kPi / 180.0f),
                             kIconSize / 2.0f, kIconSize / 2.0f, 0, white);
    }
    char text[96];
    // Start has cut larger counts to kInfinite, so testing for equality is enough: 300 arrives as
    // 255 and reads as unlimited. A translation too long for the buffer is cut off by snprintf.
    if (m_count == kInfinite)
        std::snprintf(text, sizeof(text), "x %s", static_cast<const char*>(Gui::Translate(kInfiniteText)));
    else
        std::snprintf(text, sizeof(text), "x %u", m_count);
    // Lowers the text by a quarter of a line against the icon's centre, 8 units for a line height
    // of 32, and by nothing while the font is missing.
    const float quarterLine = (m_pFont != nullptr ? m_pFont->lineHeight : 0.0f) * 0.25f;
    const float shadow[4] = {0.0f, 0.0f, 0.0f, m_alpha};
    const float colour[4] = {1.0f, 1.0f, 1.0f, m_alpha};
    // The shadow lies one unit right and down, with the lower sub-order so that the text covers
    // it.
    SkurlHUDDraw::DirectText(pass, kFont, kFontSize, text, at.x + 51.0f, at.y - 1.0f - quarterLine, 0, shadow);
    SkurlHUDDraw::DirectText(pass, kFont, kFontSize, text, at.x + 50.0f, at.y - quarterLine, 1, colour);
    return 0.0f;
}

void SkurlHUDCrateContents::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    m_icon = {};
    m_position = {0.0f, 0.0f};
    m_target = {0.0f, 0.0f};
}

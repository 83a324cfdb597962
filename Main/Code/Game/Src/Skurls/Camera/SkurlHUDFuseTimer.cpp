/*
 * Shows a payload's remaining fuse as a number on a plate, kept as one cached image that is
 * recorded again only when it goes stale. SkurlHUDMan::UpdateFuseTimer pushes visibility, time and
 * position in its logic step; a reappearance or a new whole second marks the image stale, and
 * RenderUpdate then records and draws it. Record needs the plate names that Initialise fills in.
 * OnDetached resets the state, while ReleaseReferences frees the image.
 */
#include "Skurls/Camera/SkurlHUDFuseTimer.h"

#include <cmath>

#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Camera/SkurlHUDPlate.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XBase/XString.h"

const CLSID CLSID_SkurlHUDFuseTimer = {0x0BCD9624, 0x3520, 0x510F, {0x84, 0x1F, 0x9E, 0x36, 0xF0, 0x76, 0x15, 0x40}};

HUX_GAME_CLASS_RECORD(SkurlHUDFuseTimer, XEntityClass, BaseEntity)

namespace
{
// Beside the payload: left of it and above.
constexpr float kOffsetX = -25.0f;
constexpr float kOffsetY = 55.0f;
constexpr float kPadding = 20.0f;
} // namespace

IXUnknown* SkurlHUDFuseTimer::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDFuseTimer);
}

SkurlHUDFuseTimer::SkurlHUDFuseTimer(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

void SkurlHUDFuseTimer::Initialise()
{
    BaseEntity::Initialise();
    for (uint32_t i = 0; i < 3; ++i)
        m_plates[i] = SkurlHUDPlate::kPlain[i];
}

void SkurlHUDFuseTimer::SetVisible(bool on)
{
    // Only the change from hidden to shown marks the image stale: the manager repeats
    // SetVisible(true) in every step with a live fuse, which would otherwise force constant
    // recording.
    if (on && !m_visible)
        m_dirty = true;
    m_visible = on;
}

void SkurlHUDFuseTimer::SetTime(float seconds)
{
    // A time that is not a number has no whole part; stored once, it stays hidden.
    if (std::trunc(seconds) == std::trunc(m_time))
        return;
    // Keeps the first value of each whole second: 2.9 followed by 2.1 leaves 2.9 stored, and both
    // read as the same number.
    m_time = seconds;
    m_dirty = true;
}

bool SkurlHUDFuseTimer::Record()
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    const uint32_t pass = hud != nullptr ? hud->GetNewGuiPass() : 0;
    XString text;
    // Cutting off the fraction and adding one makes 2.4 show 3 and 0.2 show 1; exactly 2.0 also
    // shows 3.
    text.Format("%i", int32_t(m_time) + 1);
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (team >= 0)
        SkurlHUDPlate::ColourOf(MatchSpec::GetTeamColour(uint32_t(team)), colour);
    SkurlHUDPlate::Shape shape;
    // Measured before BeginImage, so a failure here leaves no image open.
    if (!SkurlHUDPlate::Measure(m_plates, kFont, kFontSize, text, 1.0f, &shape))
        return false;
    shape.middleWidth = shape.textWidth * shape.middleImageWidth + kPadding;
    SkurlHUDDraw::BeginImage(pass);
    SkurlHUDPlate::DrawPlate(pass, m_plates, shape, 0.0f, 0.0f, 0, 1.0f);
    SkurlHUDPlate::DrawText(kFont, kFontSize, text, 0.0f, 0.0f, shape, 1, 2, colour);
    m_image = SkurlHUDDraw::EndImage();
    return m_image != 0;
}

float SkurlHUDFuseTimer::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if ((cache != nullptr && cache->HudEnabled == 0) || !m_visible)
        return 0.0f;
    // The range test is negated so that a time that is not a number fails it and is hidden too.
    if (!(m_time >= 0.0f && m_time <= kLastSeconds) || m_time == -1.0f)
        return 0.0f;
    if (m_image == 0 || m_dirty)
    {
        m_dirty = false;
        SkurlHUDDraw::FreeImage(m_image);
        // Zeroed before Record, so a failed recording leaves no freed handle behind and the next
        // visible frame tries again.
        m_image = 0;
        if (!Record())
            return 0.0f;
    }
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    const XVector2f at = hud != nullptr ? hud->WorldToScreen(m_position) : XVector2f{m_position.x, m_position.y};
    SkurlHUDDraw::DrawImage(hud != nullptr ? hud->GetNewGuiPass() : 0, m_image, at.x + kOffsetX, at.y + kOffsetY,
                            kDepth);
    return 0.0f;
}

void SkurlHUDFuseTimer::OnDetached()
{
    m_time = 0.0f;
    m_visible = false;
    for (const char*& plate : m_plates)
        plate = nullptr;
    BaseEntity::OnDetached();
}

void SkurlHUDFuseTimer::ReleaseReferences()
{
    SkurlHUDDraw::FreeImage(m_image);
    m_image = 0;
    BaseEntity::ReleaseReferences();
}

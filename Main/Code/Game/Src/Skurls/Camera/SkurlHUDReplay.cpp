#include "Skurls/Camera/SkurlHUDReplay.h"

#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "ui/Items/cIP2_2DSystem.h"

const CLSID CLSID_SkurlHUDReplay = {0x96284A76, 0x8FCD, 0x5508, {0xB0, 0xAA, 0x69, 0xB4, 0xAC, 0x4A, 0x3D, 0x8C}};

HUX_GAME_CLASS_RECORD(SkurlHUDReplay, XEntityClass, BaseEntity)

namespace
{
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEase = 0.3f;
constexpr float kSnap = 0.01f;
// The sign's size: the record icon is a square of this many pixels.
constexpr float kIconSize = 64.0f;
// From the left edge and down from the top edge.
constexpr float kLeft = 130.0f;
constexpr float kBelowTop = 106.0f;
} // namespace

IXUnknown* SkurlHUDReplay::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDReplay);
}

SkurlHUDReplay::SkurlHUDReplay(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

void SkurlHUDReplay::Initialise()
{
    BaseEntity::Initialise();
    m_playing = Icon{kPlayingIcon, kIconSize, kIconSize};
    m_requested = Icon{};
    m_state = 0;
    m_alpha = 1.0f;
    m_fadeDirection = 1;
    m_lastTime = 0.0f;
}

void SkurlHUDReplay::OnDetached()
{
    m_state = 0;
    m_playing = Icon{};
    m_requested = Icon{};
    BaseEntity::OnDetached();
}

void SkurlHUDReplay::Blink(float renderTime)
{
    // A clock that went back (a reset render clock) would ease away from the target and push
    // alpha out of 0..1: the sign holds still for that frame instead.
    float d = (renderTime - m_lastTime) / kFrame * kEase;
    if (!(d > 0.0f))
        d = 0.0f;
    if (m_fadeDirection == 0)
    {
        m_alpha += d * (1.0f - m_alpha);
        if (m_alpha + kSnap >= 1.0f)
        {
            m_alpha = 1.0f;
            m_fadeDirection = 1;
        }
    }
    else
    {
        m_alpha += d * (0.0f - m_alpha);
        if (m_alpha - kSnap <= 0.0f)
        {
            m_alpha = 0.0f;
            m_fadeDirection = 0;
        }
    }
}

float SkurlHUDReplay::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    const Icon* icon = m_state == 2 ? &m_playing : m_state == 1 ? &m_requested : nullptr;
    if (icon != nullptr && icon->name != nullptr)
    {
        Blink(renderTime);
        const cIP2_2DSystem* screen = cIP2_2DSystem::GetInstance();
        const float width = screen != nullptr ? screen->GetScreenSize().width : 0.0f;
        const float height = screen != nullptr ? screen->GetScreenSize().height : 0.0f;
        const float colour[4] = {1.0f, 1.0f, 1.0f, m_alpha};
        SkurlHUDDraw::Quad(icon->name, kLeft - width / 2.0f, height / 2.0f - kBelowTop, icon->width, icon->height,
                           colour);
    }
    m_lastTime = renderTime;
    return 0.0f;
}

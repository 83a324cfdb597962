/*
 * Draws an arrow and a distance for activities that lie off the screen, placed on an ellipse
 * around its centre. Each render frame clears the seen marks, lets Gather mark or add activities,
 * lets Place drop stale entries and work out the others, and then draws. The first m_tracked slots
 * of m_entries are in use and the slots after them are inactive; Gather appends at the end and
 * Remove closes gaps, so an entry's index can change from frame to frame.
 */
#include "Skurls/Camera/SkurlHUDActivity.h"

#include <cmath>
#include <cstdint>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/Trackable.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"
#include "ui/Items/cIP2_2DSystem.h"

const CLSID CLSID_SkurlHUDActivity = {0x92703116, 0x7AF6, 0x518B, {0xBC, 0x76, 0x94, 0x6B, 0x82, 0x30, 0x6C, 0xAB}};

HUX_GAME_CLASS_RECORD(SkurlHUDActivity, XEntityClass, BaseEntity)

namespace
{
// The 2D UI's own layer, where its sprite quads go.
constexpr uint32_t kUiLayer = 0;
constexpr float kHalfPi = 1.57079632679f;
constexpr int32_t kSkippedInterest = 2;
constexpr float kTextGap = 1.5f;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// The low half of the handle finds the entity and the high half picks which of its indexed
// positions is read. When the entity is gone the result is false and the output is left untouched.
bool PositionOf(uint64_t handle, XVector2f* at)
{
    Trackable* entity = Trackable::Find(uint32_t(handle));
    if (entity == nullptr)
        return false;
    TrackedVector2 value{0.0f, 0.0f, 0};
    entity->GetIndexedValue(kTrackKey_Pos2, &value, uint32_t(handle >> 32));
    *at = XVector2f{value.x, value.y};
    return true;
}

// Puts the two halves of an entry's key back into the handle Gather split. The casts to unsigned
// stop a negative low half from spreading its sign into the high half.
uint64_t HandleOf(const int32_t key[2])
{
    return uint64_t(uint32_t(key[0])) | uint64_t(uint32_t(key[1])) << 32;
}
} // namespace

IXUnknown* SkurlHUDActivity::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDActivity);
}

SkurlHUDActivity::SkurlHUDActivity(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    for (Entry& entry : m_entries)
        entry = Entry{{-1, 0}, {0.0f, 0.0f}, 1.0f, 0.0f, XString(), false, false};
}

void SkurlHUDActivity::Initialise()
{
    BaseEntity::Initialise();
    for (Entry& entry : m_entries)
    {
        entry.active = false;
        entry.angle = 0.0f;
    }
    m_arrow = kArrowImage;
    m_minimumInterest = 0;
}

void SkurlHUDActivity::Gather()
{
    ActivityMan* activities = ActivityMan::GetInstance();
    CameraMan* camera = CameraMan::GetInstance();
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    if (activities == nullptr || camera == nullptr)
        return;
    uint32_t count = 0;
    const uint64_t* handles = activities->GetHandlesByInterest(m_minimumInterest, kMaxInterest, &count);
    XVector2f minimum;
    XVector2f maximum;
    camera->GetBounds(&minimum, &maximum);
    // The list is walked from its end, so when the table is full the handles nearest its start are
    // the ones that get no entry.
    for (uint32_t n = count; n-- > 0;)
    {
        const uint64_t handle = handles[n];
        XVector2f at;
        if (!PositionOf(handle, &at) || !camera->IsOffScreen(at.x, at.y))
            continue;
        const int32_t interest = activities->GetInterest(handle);
        if (interest == kSkippedInterest)
            continue;
        // Above the floor the camera only watches what its bounds do not already show.
        const bool outside = at.x < minimum.x || at.x > maximum.x || at.y > maximum.y;
        // Interest 0 skips the bounds test and is kept wherever it is off screen.
        if (interest != 0 && !outside)
            continue;
        const int32_t key[2] = {int32_t(uint32_t(handle)), int32_t(uint32_t(handle >> 32))};
        if (hud != nullptr && hud->IsActivityHidden(key[0], key[1]))
            continue;
        // An activity that is already tracked keeps its slot and is only marked seen. A new one
        // starts inactive and becomes active when Place finds a point for it, later in the same
        // frame.
        bool found = false;
        for (uint32_t i = 0; i < m_tracked && !found; ++i)
            if (m_entries[i].key[0] == key[0] && m_entries[i].key[1] == key[1])
                found = m_entries[i].seen = true;
        if (!found && m_tracked < kEntries)
        {
            Entry& entry = m_entries[m_tracked++];
            entry = Entry{{key[0], key[1]}, {0.0f, 0.0f}, 1.0f, 0.0f, XString(), false, true};
        }
    }
}

// Fills the hole with the last entry instead of shifting the rest. With four tracked, removing
// index 1 lowers the count to 3, copies slot 3 into slot 1 and marks slot 3 inactive. The order of
// the entries is not kept.
void SkurlHUDActivity::Remove(uint32_t index)
{
    m_entries[index].active = false;
    --m_tracked;
    if (index != m_tracked)
        m_entries[index] = m_entries[m_tracked];
    m_entries[m_tracked].active = false;
}

void SkurlHUDActivity::Place(float width, float height)
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    // Walks downwards because Remove moves the last entry into the freed slot: that entry has
    // already been placed, so none is skipped.
    for (uint32_t i = m_tracked; i-- > 0;)
    {
        Entry& entry = m_entries[i];
        XVector2f at;
        if (!entry.seen || !PositionOf(HandleOf(entry.key), &at))
        {
            Remove(i);
            continue;
        }
        const XVector3f world(at.x, at.y, 1.0f);
        const XVector2f s = hud != nullptr ? hud->WorldToScreen(world) : XVector2f{at.x, at.y};
        // A point that has no place on the screen (no number, or infinitely far) has no
        // direction to point in either.
        if (!std::isfinite(s.x) || !std::isfinite(s.y))
        {
            Remove(i);
            continue;
        }
        // Screen coordinates have their origin at the centre. At a width of 1280 an x from -640 to
        // 640 is on the screen, edges included, and needs no arrow.
        if (s.x >= -width / 2.0f && s.x <= width / 2.0f && s.y >= -height / 2.0f && s.y <= height / 2.0f)
        {
            Remove(i);
            continue;
        }
        entry.active = true;
        // The angle is measured from straight up towards the right, after dividing by the
        // ellipse's radii, so that sine and cosine times the radii give the arrow's point. For s =
        // (1000, 0), a is a quarter turn, the point is (kEllipse * width, 0) and entry.angle is
        // minus a quarter turn.
        const float a = XMath::Atan2(s.x / (kEllipse * width), s.y / (kEllipse * height));
        entry.point = XVector2f{kEllipse * width * XMath::Sin(a), kEllipse * height * XMath::Cos(a)};
        entry.angle = -a;
        const float dx = s.x - entry.point.x;
        const float dy = s.y - entry.point.y;
        // Farther than the whole number holds reads as the largest it holds.
        const float distance = XMath::Sqrt(dx * dx + dy * dy);
        // The limit is 2 to the power 31, which a float holds exactly, while INT32_MAX is not
        // representable in one. Squares that overflow to infinity fail the test too, so the cast
        // never sees a value out of range.
        entry.distance.Format("%i", distance < 2147483648.0f ? int32_t(distance) : INT32_MAX);
    }
}

void SkurlHUDActivity::Draw(uint32_t layer)
{
    float w = 0.0f;
    float h = 0.0f;
    if (m_arrow == nullptr || !SkurlHUDDraw::GetTextureSize(m_arrow, &w, &h))
        return;
    const float lineHeight = SkurlHUDDraw::LineHeight(kFont, kFontSize);
    for (const Entry& entry : m_entries)
    {
        if (!entry.active)
            continue;
        // The pivot is the middle of the sprite's left edge. For an arrow at the far right,
        // entry.angle is minus a quarter turn and the sprite turns by minus a half turn, so its
        // body reaches from the ellipse back towards the centre.
        SkurlHUDDraw::Sprite(layer, m_arrow, entry.point.x, entry.point.y, w, h, entry.angle - kHalfPi, 0.0f,
                             h / 2.0f, kDepth, kWhite);
        const float t = entry.angle;
        const float u = SkurlHUDDraw::TextWidth(kFont, kFontSize, entry.distance);
        // Moves the text from the arrow's point towards the centre by 1.5 arrow heights, then
        // centres it on that spot by half its width and half a line.
        const float x = entry.point.x + kTextGap * h * XMath::Sin(t) - u / 2.0f;
        const float y = entry.point.y - kTextGap * h * XMath::Cos(t) - lineHeight / 2.0f;
        SkurlHUDDraw::DirectText(layer, kFont, kFontSize, entry.distance, x + 1.0f, y - 1.0f, 1, kBlack);
        SkurlHUDDraw::DirectText(layer, kFont, kFontSize, entry.distance, x, y, 2, kWhite);
    }
}

float SkurlHUDActivity::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if ((cache != nullptr && cache->ResultsShowing != 0) || !m_enabled)
        return 0.0f;
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    const float width = ui != nullptr ? ui->GetScreenSize().width : 0.0f;
    const float height = ui != nullptr ? ui->GetScreenSize().height : 0.0f;
    // Before the display gives the screen its size there is no ellipse to put an arrow on.
    if (!(width > 0.0f) || !(height > 0.0f))
        return 0.0f;
    // Cleared before Gather, so an activity it does not meet again is removed by Place. If Gather
    // returns early for want of a manager, all arrows go.
    for (uint32_t i = 0; i < m_tracked; ++i)
        m_entries[i].seen = false;
    Gather();
    for (uint32_t i = m_tracked; i < kEntries; ++i)
        m_entries[i].active = false;
    Place(width, height);
    Draw(kUiLayer);
    return 0.0f;
}

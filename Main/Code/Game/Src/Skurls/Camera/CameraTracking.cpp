// The camera's interest tracking: the activity records scanned from the highest interest down,
// the choice of what to watch held for minimum look times, then the view pushed so the target
// stays inside the activity border, or re-centred on it once it leaves the screen.
#include <cmath>
#include <limits>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/CameraView.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "Skurls/TaskTree/Trackable.h"
#include "XS/actions/camera/XCamera.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr uint32_t kCrateCategory = 8;
constexpr uint32_t kUnfollowedGadgetEquip = 78;
// In seconds: about 300 logic steps without a fresh look.
constexpr float kHistoryLifetime = 5.0f;

// The step from a to b no longer than s.
XVector2f Limited(const XVector2f& from, const XVector2f& to, float s)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = XMath::Sqrt(dx * dx + dy * dy);
    // A step that fits lands exactly on its goal. Otherwise it is scaled: from (0, 0) to (3, 4)
    // with s = 2 the length is 5, k is 0.4 and the result (1.2, 1.6). Zero length is tested on its
    // own because a negative s would let it through to the division.
    if (!(length > s) || length == 0.0f)
        return to;
    const float k = s / length;
    return {from.x + dx * k, from.y + dy * k};
}

// A choice of what to look at.
struct Choice
{
    int32_t key;
    int32_t level;
    float weight;
    XVector2f position;
    XVector2f offset;
};
} // namespace

// Packs a handle into the 32-bit key used for comparing activities: low half 5 and high half 3
// give 5 * 256 + 3 = 1283. The product wraps modulo 2^32, and keys stay distinct while the high
// half is below 256 and the low half below 2^24. The key -1 is taken: it marks a free look record.
int32_t CameraMan::ActivityKeyOf(uint64_t handle)
{
    const uint32_t lo = uint32_t(handle);
    const uint32_t hi = uint32_t(handle >> 32);
    return int32_t(lo * 256u + hi);
}

void CameraMan::UpdateKeepCreatureFlag()
{
    // Cleared first, so every early return below leaves the flag off. While it is set, a pointer
    // pan does not switch to manual control and a target off screen does not start re-centring.
    m_keepCreature = 0;
    if (m_glideState == 1 || m_glideState == 2)
        return;
    SkurlMan* skurls = SkurlMan::GetInstance();
    Skurl* creature = skurls != nullptr ? skurls->GetCurrentCreature() : nullptr;
    if (creature == nullptr)
        return;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const bool placing = turn != nullptr && turn->IsPlacingSkurls();
    const GadgetMan* gadgets = GadgetMan::Get();
    const TargetHelper* target = gadgets != nullptr ? gadgets->GetTargetHelper() : nullptr;
    const int32_t state = creature->GetState();
    // The pending state counts only while the creature is in no state, so a creature about to aim
    // is already kept.
    const bool aimingState =
        state == kSkurlState_Aiming || (state == kSkurlState_None && creature->GetPendingState() == kSkurlState_Aiming);
    const bool targeting = target != nullptr && target->IsTargeting() && aimingState;
    const bool gadget = gadgets != nullptr && gadgets->GetCurrentGadgetKind() != 0 &&
                        gadgets->GetCurrentEquip() != int32_t(kUnfollowedGadgetEquip);
    if (!(placing || targeting || gadget))
        return;
    // A negative team must skip the computer test, since the cast to unsigned would turn it into a
    // huge index.
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // A computer's turn has nobody dragging to aim; an online turn of another machine neither.
    if (team >= 0 && MatchSpec::IsTeamComputer(uint32_t(team)))
        return;
    m_keepCreature = 1;
    if (MatchSpec::IsNetworkGame() && !NetGame::IsLocalTurn())
        m_keepCreature = 0;
}

// Runs one logic step: scan the activities, decide whether to switch, blend towards the result,
// let the mode pick the movement, then move. The scan has to come first because it also refreshes
// the level, weight and position of the activity already watched, which the decision and the blend
// rely on.
void CameraMan::UpdateTracking()
{
    if (m_candidateMode == 2)
        return;
    m_lookTimer += kLogicStep;
    // Kept because the scan may overwrite m_interestLevel with the watched activity's present
    // level.
    const int32_t oldLevel = m_interestLevel;
    XCamera* scene = m_sceneCamera.Get() != nullptr ? m_sceneCamera.Get() : CameraViews::Get().scene;
    // Seeded with the present choice, so a scan without candidates compares as unchanged and
    // switches nothing.
    Choice chosen{m_activityKey, m_interestLevel, m_weight,
                  m_candidateMode == 1 ? m_trackingTarget : XVector2f{0.0f, 0.0f}, {0.0f, 0.0f}};
    bool found = false;
    XVector2f currentPosition = m_trackingTarget;
    XVector2f currentOffset{0.0f, 0.0f};
    bool yielded = false;
    ActivityMan* activities = ActivityMan::GetInstance();
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const bool skipCrates = m_manualControlTaken != 0 && turn != nullptr && turn->IsCrateDropInProgress();
    // Levels below 3 are never looked at. Without an activity manager the loop does not run, and
    // the last target is kept.
    for (int32_t n = kInterestLevelCount - 1; n >= 3 && activities != nullptr; --n)
    {
        uint32_t count = 0;
        const uint64_t* handles = activities->GetHandlesByInterest(n, kInterestLevelCount - 1, &count);
        // Starts below every finite time so the first candidate can win, and restarts per level
        // because a higher level beats a more recent activity on a lower one.
        float bestTime = -std::numeric_limits<float>::infinity();
        XVector2f sum{0.0f, 0.0f};
        XVector2f offsetSum{0.0f, 0.0f};
        uint32_t used = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint64_t handle = handles[i];
            Trackable* entity = Trackable::Find(uint32_t(handle));
            if (entity == nullptr || (skipCrates && entity->GetTrackCategory() == kCrateCategory))
                continue;
            const float time = activities->GetInterestTime(handle);
            const float weight = activities->GetInterestWeight(handle);
            TrackedVector2 at{0.0f, 0.0f, 0};
            entity->GetIndexedValue(kTrackKey_Pos2, &at, uint32_t(handle >> 32));
            // An activity at no number is nowhere to look: the blends would carry it for good.
            if (RefusesNonFinite("tracking", {at.x, at.y}))
                continue;
            const XVector2f position{at.x, at.y};
            const bool inside = m_activityBorder.Contains(scene, position);
            const XVector2f offset = inside ? XVector2f{0.0f, 0.0f} : m_activityBorder.GetOffsetOutside(scene, position);
            const int32_t key = ActivityKeyOf(handle);
            // This runs even after a higher level has supplied the candidates, so the watched
            // activity stays up to date wherever it now ranks.
            if (key == m_activityKey)
            {
                m_interestLevel = n;
                m_weight = weight;
                found = true;
                currentPosition = position;
                currentOffset = offset;
            }
            // Once a level has supplied candidates, lower levels are searched only for the watched
            // activity.
            if (yielded)
                continue;
            ++used;
            if (m_candidateMode == 1)
            {
                // The most recent to become interesting wins; a tie keeps the first listed.
                if (time > bestTime)
                {
                    bestTime = time;
                    chosen = {key, n, weight, position, offset};
                }
            }
            else
            {
                // The other mode watches the whole level at once. Activities at x = 10 and x = 20
                // give a target of 15, while border offsets of 2 and 3 add up to 5. The key, level
                // and weight are those of the last one counted.
                sum = {sum.x + position.x, sum.y + position.y};
                offsetSum = {offsetSum.x + offset.x, offsetSum.y + offset.y};
                chosen.key = key;
                chosen.level = n;
                chosen.weight = weight;
            }
            // Every counted candidate is recorded, not just the one finally chosen.
            RecordLook(key, position, n);
        }
        if (!yielded && used > 0)
        {
            yielded = true;
            if (m_candidateMode == 0)
            {
                chosen.position = {sum.x / float(used), sum.y / float(used)};
                chosen.offset = offsetSum;
            }
        }
        // If the watched activity has gone, the scan runs on down to level 3 before found can be
        // trusted to be false.
        if (yielded && found)
            break;
    }
    // Switch or keep, held by the minimum look times.
    bool change = false;
    // Compares with the level from before the scan, so a watched activity that merely changed
    // level also comes through here.
    if (!(chosen.level == oldLevel && chosen.key == m_activityKey))
    {
        // The refreshed level is used from here on. A rival on the same level waits for
        // m_minLookEqual, a higher one for m_minLookGreater, and once the watched activity has
        // gone m_minLookInactive is enough.
        const bool equal = chosen.level == m_interestLevel && m_lookTimer > m_minLookEqual;
        if (chosen.level > m_interestLevel)
            change = m_lookTimer > m_minLookGreater || equal;
        else if (!found)
            change = m_lookTimer > m_minLookInactive || equal;
        else
            change = equal;
    }
    if (change)
    {
        m_borderOffset = chosen.offset;
        // The look time restarts only for a different activity; the same one at a new level keeps
        // its time.
        if (chosen.key != m_activityKey)
            m_lookTimer = 0.0f;
        m_activityKey = chosen.key;
        m_interestLevel = chosen.level;
        m_weight = chosen.weight;
        m_trackingTarget = chosen.position;
    }
    else
    {
        // When the watched activity was not found, these are a zero offset and the last target, so
        // the border asks for no movement.
        m_borderOffset = currentOffset;
        m_trackingTarget = currentPosition;
    }
    // Blend towards the border goal and the target, each step no longer than the speed allows.
    m_borderGoal = {m_position.x + m_borderOffset.x, m_position.y + m_borderOffset.y};
    // A speed of 30 units per second allows 0.5 units in a step.
    const float s = kLogicStep * m_maxTrackingSpeed;
    const XVector2f here{m_position.x, m_position.y};
    // Since the goal is the camera's position plus the offset, this moves by offset *
    // m_borderTracking before the limit; a target inside the border gives no step.
    const XVector2f border = Limited(here,
                                     {here.x * (1.0f - m_borderTracking) + m_borderGoal.x * m_borderTracking,
                                      here.y * (1.0f - m_borderTracking) + m_borderGoal.y * m_borderTracking},
                                     s);
    // The centre position blends from its own last value in every mode, not from the camera. That
    // is why each switch to mode 0 first sets it to the camera's position: the view would jump
    // otherwise.
    m_centrePosition = Limited(m_centrePosition,
                               {m_centrePosition.x * (1.0f - m_centreTracking) + m_trackingTarget.x * m_centreTracking,
                                m_centrePosition.y * (1.0f - m_centreTracking) + m_trackingTarget.y * m_centreTracking},
                               s);
    XVector2f next = here;
    bool move = false;
    ApplyTrackingMode(border, &next, &move);
    // The player's own pan takes the camera.
    if ((m_pointerPan != 0 && m_keepCreature == 0) || m_stickPan != 0)
    {
        // Set after the mode has run, so a pan overrides whatever it chose and drops this step's
        // movement.
        m_trackingMode = 2;
        m_manualControlTaken = 1;
        move = false;
    }
    // Steps of 0.01 units or less are not carried out.
    const float dx = next.x - here.x, dy = next.y - here.y;
    if (move && dx * dx + dy * dy > 0.0001f)
        MoveTo(next.x, next.y);
    // A forced release stays pending until manual control has really ended.
    if (m_trackingMode != 2)
        m_forceRelease = 0;
    AgeLookHistory();
}

// Mode 2 is manual control, 1 follows the border and 0 re-centres. The outputs are written only
// when the camera should move, so the caller must preset them. A switch to mode 0 moves nothing in
// that step; centring starts with the next one.
void CameraMan::ApplyTrackingMode(const XVector2f& border, XVector2f* next, bool* move)
{
    switch (m_trackingMode)
    {
    case 2:
    {
        // A weight of exactly -1 means the activity has no timeout of its own, and its level's
        // timeout applies.
        const float timeout = m_weight != -1.0f ? m_weight : GetManualControlTimeout(m_interestLevel);
        if (!(m_secondsSinceManualPan >= timeout || m_forceRelease != 0))
            return;
        if (!IsOffScreen(m_trackingTarget.x, m_trackingTarget.y))
        {
            m_trackingMode = 1;
            *next = border;
            *move = true;
        }
        else
        {
            m_trackingMode = 0;
            m_centrePosition = {m_position.x, m_position.y};
        }
        return;
    }
    case 1:
        if (IsOffScreen(m_trackingTarget.x, m_trackingTarget.y) && m_keepCreature == 0)
        {
            m_trackingMode = 0;
            m_centrePosition = {m_position.x, m_position.y};
            return;
        }
        *next = border;
        *move = true;
        return;
    case 0:
    {
        // Distance is measured to the clamped target, because the camera could never reach one
        // beyond its limits and centring would not end.
        XVector3f target{m_trackingTarget.x, m_trackingTarget.y, m_position.z};
        ClampToBounds(&target);
        const float dx = target.x - m_position.x, dy = target.y - m_position.y;
        if (dx * dx + dy * dy < m_centreDeadZoneRadius * m_centreDeadZoneRadius)
        {
            m_trackingMode = 1;
            m_borderGoal = m_centrePosition;
        }
        *next = m_centrePosition;
        *move = true;
        return;
    }
    default:
        // A mode no step sets: reported where the camera lives, and the camera stays.
        GameLogError("Main/Code/Game/Src/Skurls/CameraMan: %s", "Unknown value for CameraMan::m_trackingMode! \n");
        return;
    }
}

void CameraMan::RecordLook(int32_t key, const XVector2f& position, int32_t level)
{
    LookRecord* record = nullptr;
    for (LookRecord& r : m_lookHistory)
        if (r.key == key)
        {
            record = &r;
            break;
        }
    // Free slots are tried only after the whole history was searched for the key. Taking the first
    // free one in a single pass could record the same key twice.
    if (record == nullptr)
        for (LookRecord& r : m_lookHistory)
            if (r.key == -1)
            {
                record = &r;
                break;
            }
    // Every record taken: this one goes unrecorded.
    if (record == nullptr)
        return;
    record->key = key;
    record->position = position;
    // The age restarts at each sighting, so an activity seen every step never expires.
    record->age = 0.0f;
    const float* colour = GetInterestColour(level);
    for (uint32_t i = 0; i < 4; ++i)
        record->colour[i] = colour[i];
}

void CameraMan::AgeLookHistory()
{
    for (LookRecord& r : m_lookHistory)
    {
        if (r.key == -1)
            continue;
        r.age += kLogicStep;
        // The slot can be taken again only if a default record carries the key -1.
        if (r.age >= kHistoryLifetime)
            r = LookRecord{};
    }
}

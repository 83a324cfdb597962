/*
 * Gives timeline steps their common ground: a time window, eased values within it, one sound, and
 * saving and loading. A step's values come from its start and target getters; Ease turns them into
 * the value at a time, using the rate from PeakRate, and the ValueAt and GetPeakRate methods only
 * choose the getters and the number of components. The owner event links a step to its item, and
 * through the item to the scene in which receivers are looked up. Without an owner event those
 * lookups give null.
 */
#include "ui/Animation/cIP2_2DAni.h"

#include <cmath>

#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID_TypeEntry.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "XBase/XUID.h"
#include "XSound/IXSoundInstance.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_Sound.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Base/cIPB_JsonRead.h"

namespace
{
// Drops this step's handle without asking the sound to stop; only PlaySoundEvent does that, before
// it starts another.
void ReleaseSound(HuxPtr<IXSoundInstance>& sound)
{
    sound = nullptr;
}
} // namespace

cIP2_2DAni::~cIP2_2DAni()
{
    ReleaseSound(m_sound);
}

// The sound is left out, so a copy never holds or stops the sound its source started.
void cIP2_2DAni::CopyFrom(const cIP2_2DAni& other)
{
    m_pOwnerEvent = other.m_pOwnerEvent;
    m_time_start = other.m_time_start;
    m_length = other.m_length;
    m_editor_active = other.m_editor_active;
}

void cIP2_2DAni::Reset()
{
    m_pOwnerEvent = nullptr;
    m_time_start = 0.0f;
    m_length = 0.0f;
    ReleaseSound(m_sound);
    m_editor_active = true;
}

// With start 10 and length 5, time 14.9 counts as 14 and leaves one tick, so the step runs; at 15
// nothing is left. A time before the start makes the elapsed part negative, so a step still to
// come counts as running too.
bool cIP2_2DAni::IsRunning(float time)
{
    // Whole ticks only: the window counts as over once less than one tick of it is left.
    const float elapsed = std::trunc(std::trunc(time) - m_time_start);
    return std::trunc(m_length - elapsed) > 0.0f;
}

int cIP2_2DAni::Apply(float, float)
{
    return kAniResult_Continue;
}

void cIP2_2DAni::PlaySoundEvent(const char* eventName)
{
    // An empty name leaves a sound that is already playing alone.
    if (eventName == nullptr || eventName[0] == '\0')
        return;
    if (m_sound)
    {
        m_sound->StopImmediate();
        ReleaseSound(m_sound);
    }
    m_sound = cIPB_StartSound(eventName, 1.0f);
}

// Speed climbs evenly to a peak, holds it, then falls evenly to zero; this finds the peak that
// covers the distance in exactly the window. The velocity getters give the ends of the climb and
// of the level stretch as shares of the length.
void cIP2_2DAni::PeakRate(int n, const float* start, const float* target, float* out) const
{
    if (start == nullptr || target == nullptr)
    {
        for (int i = 0; i < n; ++i)
            out[i] = 0.0f;
        return;
    }
    // The rate takes the phase lengths in whole ticks; the phases themselves do not.
    const float L = m_length;
    // Truncated as floats: the same whole numbers wherever an integer holds them, and no
    // undefined conversion (a garbage value) for a record's length beyond that.
    const float ia = std::trunc(L * GetVelocityIn());
    const float ib = std::trunc(L * GetVelocityOut());
    // Each ramp covers half of what full speed would, so half of both ramps comes off the length.
    // With length 100 and shares 0.25 and 0.75, span is 100 - (25 + 25) / 2 = 75, and a distance
    // of 150 needs a rate of 2 per tick.
    const float span = L - (L - ib + ia) / 2.0f;
    for (int i = 0; i < n; ++i)
        out[i] = (target[i] - start[i]) / span;
}

// Returns false and leaves out untouched when there is no start or target; otherwise out holds n
// values.
bool cIP2_2DAni::Ease(int n, const float* start, const float* target, float time, float* out) const
{
    if (start == nullptr || target == nullptr)
        return false;
    const float s = m_time_start;
    const float L = m_length;
    if (time < s)
    {
        for (int i = 0; i < n; ++i)
            out[i] = start[i];
        return true;
    }
    // A window of no length is over as soon as it begins: its rate would divide by zero.
    if (time > s + L || L == 0.0f)
    {
        for (int i = 0; i < n; ++i)
            out[i] = target[i];
        return true;
    }
    // A window that never ends (a record's length past what a float holds) is forever at its
    // start: its phases would be no number, and so would every value eased through them.
    if (!std::isfinite(L))
    {
        for (int i = 0; i < n; ++i)
            out[i] = start[i];
        return true;
    }
    const float u = time - s;
    const float ta = L * GetVelocityIn();
    const float tb = L * GetVelocityOut();
    // Room for four components, so n must not exceed 4.
    float v[4];
    PeakRate(n, start, target, v);
    for (int i = 0; i < n; ++i)
    {
        // In the same example, 50 ticks in, the climb has given 2 * 25 / 2 = 25 and the level
        // stretch 2 * 25 = 50: 75, half of the 150. With a climb of no length, u is never below
        // ta, so the division by ta is not reached. The last phase is measured back from the
        // target so that it lands there exactly.
        if (ta <= u && u <= tb)
            out[i] = start[i] + v[i] * ta / 2.0f + v[i] * (u - ta);
        else if (u < ta)
            out[i] = u == 0.0f ? start[i] : start[i] + v[i] * u * u / (2.0f * ta);
        else
            out[i] = L - u == 0.0f ? target[i] : target[i] - v[i] * (L - u) * (L - u) / (2.0f * (L - tb));
    }
    return true;
}

// Without a start or target the rate is zero, unlike ValueAt2, which reports failure and writes
// nothing.
void cIP2_2DAni::GetPeakRate2(float out[2]) const
{
    PeakRate(2, GetStart2(), GetTarget2(), out);
}

void cIP2_2DAni::GetPeakRate3(float out[3]) const
{
    PeakRate(3, GetStart3(), GetTarget3(), out);
}

void cIP2_2DAni::GetPeakRate4(float out[4]) const
{
    PeakRate(4, GetStart4(), GetTarget4(), out);
}

void cIP2_2DAni::GetPeakRateCorner(int corner, float out[4]) const
{
    PeakRate(4, GetStartCorner(corner), GetTargetCorner(corner), out);
}

bool cIP2_2DAni::ValueAt2(float out[2], float time) const
{
    return Ease(2, GetStart2(), GetTarget2(), time, out);
}

bool cIP2_2DAni::ValueAt3(float out[3], float time) const
{
    return Ease(3, GetStart3(), GetTarget3(), time, out);
}

bool cIP2_2DAni::ValueAt4(float out[4], float time) const
{
    return Ease(4, GetStart4(), GetTarget4(), time, out);
}

// The corner number goes unchanged to both getters; each corner carries four components.
bool cIP2_2DAni::ValueAtCorner(float out[4], int corner, float time) const
{
    return Ease(4, GetStartCorner(corner), GetTargetCorner(corner), time, out);
}

void cIP2_2DAni::GetTimelinePosition(float out[3]) const
{
    out[0] = m_time_start;
    out[1] = 0.0f;
    out[2] = 0.0f;
}

bool cIP2_2DAni::SerialiseOut(Json::Value& record) const
{
    // A null value turns into an object at the first named assignment; other kinds cannot take
    // named members, so they are refused before anything is written.
    if (!record.isNull() && !record.isObject())
        return false;
    record["aniType"] = static_cast<Json::Int>(GetType());
    record["m_time_start"] = static_cast<double>(m_time_start);
    record["m_length"] = static_cast<double>(m_length);
    record["m_editor_active"] = m_editor_active;
    return true;
}

bool cIP2_2DAni::SerialiseIn(const rapidjson::Value& record)
{
    m_time_start = cIPB_JsonFloat(&record, "m_time_start");
    m_length = cIPB_JsonFloat(&record, "m_length");
    const rapidjson::Value* editor = cIPB_JsonMember(record, "m_editor_active");
    // Only a literal true counts: a record without the member loads as false, although Reset sets
    // true.
    m_editor_active = editor != nullptr && editor->IsTrue();
    return true;
}

// Const for the step, yet it moves the owner event's timeline. Offset and last time are set
// together, so the event sees no time passed between them.
void cIP2_2DAni::SetTimelineTime(float time) const
{
    if (m_pOwnerEvent != nullptr)
        m_pOwnerEvent->m_time_offset = m_pOwnerEvent->m_last_time = time;
}

bool cIP2_2DAni::IsUiRunning()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetPublished();
    return system != nullptr && system->GetClock().IsRunning();
}

cIP2_2DP* cIP2_2DAni::GetOwnerItem() const
{
    return m_pOwnerEvent != nullptr ? m_pOwnerEvent->m_pOwner : nullptr;
}

cIP2_2DP* cIP2_2DAni::FindReceiver(uint32_t receiver) const
{
    cIP2_2DP* owner = GetOwnerItem();
    // Zero stands for the owner itself. Otherwise the low 16 bits are the index in the owner's
    // scene: 0x00050012 looks up item 0x12, which is 18.
    if (receiver == 0 || owner == nullptr)
        return owner;
    return owner->GetScene() != nullptr ? owner->GetScene()->GetItemByIndex(receiver & 0xFFFFu) : nullptr;
}

// Translates a saved receiver to its number in the active scene. Zero must stay zero, since
// FindReceiver reads it as the owner.
uint32_t cIP2_2DAni::RemapReceiver(uint32_t receiver)
{
    if (receiver == 0)
        return 0;
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    const cIP2_2DScene* active = system != nullptr ? system->GetActiveScene() : nullptr;
    // As the item's own links and its binding's: an index the table does not hold stays.
    const uint32_t renumbered = active != nullptr ? active->GetIDTable().GetIDAt(receiver) : 0;
    return renumbered != 0 ? renumbered : receiver;
}

// Any part that cannot be found, be it event, item or type entry, is logged as empty text or zero,
// so a step without an owner can still be reported.
void cIP2_2DAni::LogReference(const char* words) const
{
    cIPB_String description;
    if (m_pOwnerEvent != nullptr)
        m_pOwnerEvent->GetDescription(description, false);
    const cIP2_2DP* owner = GetOwnerItem();
    const char* typeText = "";
    if (owner != nullptr)
        if (const XID_TypeIDSystem* types = XID_TypeIDSystem::GetInstance())
            if (const XID_TypeEntry* entry = types->GetEntry(owner->GetType()))
                typeText = entry->description;
    // A start outside what the line's number holds reads 0 rather than an undefined conversion.
    const uint32_t start =
        m_time_start > 0.0f && m_time_start < 4294967296.0f ? static_cast<uint32_t>(m_time_start) : 0u;
    cIPB_LogMessage("Event [%s] --> Ani: %s --> Time [%u] --> Item: [%s][%s][%d]",
                    description.IsSet() ? description.GetString() : "", words, start, typeText,
                    owner != nullptr ? owner->GetName() : "",
                    owner != nullptr ? owner->GetFullID() & 0xFFFFu : 0u);
}

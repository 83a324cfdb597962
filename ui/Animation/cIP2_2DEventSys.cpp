/*
 * Keeps an item's timelines in an array indexed by event number, with a bit mask of the filled
 * slots. GetOrCreateEvent, Assign and SerialiseIn keep mask and array in step, which Update needs
 * because it follows the mask without testing a slot for null. ActivateEvent and SetEventState set
 * flags and times that the next Update picks up, while PrimeEvent runs one timeline at once. An
 * Abort ends the item's frame immediately, since a step may have deleted the item and this object
 * with it.
 */
#include "ui/Animation/cIP2_2DEventSys.h"

#include <cmath>
#include <cstdio>

#include <rapidjson/document.h>

#include "ui/Items/cIP2_2DP.h"

namespace
{
bool InRange(int32_t number)
{
    return number >= 1 && number < cIP2_2DEventSys::kEventCount;
}
} // namespace

void cIP2_2DEventSys::Assign(const cIP2_2DEventSys& other)
{
    if (&other == this)
        return;
    m_present[0] = m_present[1] = 0;
    for (int32_t i = 0; i < kEventCount; ++i)
    {
        m_events[i].reset(other.m_events[i] != nullptr ? other.m_events[i]->Clone() : nullptr);
        if (m_events[i] != nullptr)
        {
            // A clone comes without an owner and stopped, so it is tied to this item here and has
            // to be activated before Update advances it.
            m_events[i]->m_pOwner = m_pOwner;
            MarkPresent(i);
        }
    }
}

cIP2_2DEvent* cIP2_2DEventSys::GetEvent(int32_t number) const
{
    return InRange(number) ? m_events[number].get() : nullptr;
}

cIP2_2DEvent* cIP2_2DEventSys::GetOrCreateEvent(int32_t number)
{
    if (!InRange(number))
        return nullptr;
    if (m_events[number] == nullptr)
    {
        m_events[number].reset(new cIP2_2DEvent());
        m_events[number]->m_pOwner = m_pOwner;
        m_events[number]->m_event_type = number;
        MarkPresent(number);
    }
    return m_events[number].get();
}

bool cIP2_2DEventSys::HasEvents() const
{
    return (m_present[0] | m_present[1]) != 0;
}

int cIP2_2DEventSys::Update(double elapsed, float delta)
{
    int result = cIP2_2DEvent::kResult_Continue;
    // Number 67 is bit 3 of word 1 (64 + 3), and bits &= bits - 1 drops the lowest set bit, which
    // gives ascending order. Each word is copied before its walk, so a timeline created in the
    // word under way waits for the next frame.
    for (int word = 0; word < 2; ++word)
        for (uint64_t bits = m_present[word]; bits != 0; bits &= bits - 1)
        {
            cIP2_2DEvent* event = m_events[word * 64 + __builtin_ctzll(bits)].get();
            if (!event->m_active || event->m_paused)
                continue;
            result = event->Update(elapsed, delta);
            if (result == cIP2_2DEvent::kResult_Abort)
                return result;
        }
    return result;
}

void cIP2_2DEventSys::ActivateEvent(int32_t number, bool active, float time)
{
    cIP2_2DEvent* event = GetEvent(number);
    if (event == nullptr)
        return;
    // Equal times make the next Update look at a single instant: started at 20, a step from 10 to
    // 30 is applied and one from 5 to 15 is not.
    if (time != kKeepTime)
        event->m_time_offset = event->m_last_time = time;
    event->m_active = active;
}

void cIP2_2DEventSys::SetEventState(int32_t number, int32_t mode, float time)
{
    cIP2_2DEvent* event = GetEvent(number);
    if (event == nullptr)
        return;
    if (mode == 1)
        event->m_active = true;
    else if (mode == 2)
        event->m_active = false;
    // kKeepTime has no special meaning here; it would be stored as a time like any other.
    event->m_time_offset = event->m_last_time = time;
}

int cIP2_2DEventSys::PrimeEvent(int32_t number)
{
    cIP2_2DEvent* event = GetEvent(number);
    if (event == nullptr)
        return cIP2_2DEvent::kResult_Continue;
    // The span 0 to 2 takes in steps that start by 2 and end after 0; Update then moves the time
    // to 4. A timeline of length 2 or less is instead rewound and stopped, and the answer is
    // Abort.
    event->m_time_offset = 2.0f;
    event->m_last_time = 0.0f;
    return event->Update(0.0, 2.0f);
}

void cIP2_2DEventSys::StopEveryEvent()
{
    for (const std::unique_ptr<cIP2_2DEvent>& event : m_events)
        if (event != nullptr)
        {
            event->m_active = false;
            event->m_time_offset = event->m_last_time = 0.0f;
            // ActivateEvent does not call this when it stops a timeline. It clears what steps keep
            // between frames, such as the waiting flag of an Inactivity step.
            event->StopSteps();
        }
}

void cIP2_2DEventSys::RemapIDs()
{
    for (const std::unique_ptr<cIP2_2DEvent>& event : m_events)
        if (event != nullptr)
            event->RemapIDs();
}

void cIP2_2DEventSys::ReplaceID(uint32_t oldIndex, uint32_t newIndex)
{
    for (const std::unique_ptr<cIP2_2DEvent>& event : m_events)
        if (event != nullptr)
            event->ReplaceID(oldIndex, newIndex);
}

void cIP2_2DEventSys::CollectItemTree(cIP2_2DP* item, std::vector<cIP2_2DP*>& list)
{
    if (item == nullptr)
        return;
    list.push_back(item);
    for (cIP2_2DP* child = item->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        CollectItemTree(child, list);
}

// roots and list must be different vectors, as the clear would empty both. A root that also lies
// below another root is listed twice.
void cIP2_2DEventSys::CollectItemTrees(const std::vector<cIP2_2DP*>& roots, std::vector<cIP2_2DP*>& list)
{
    list.clear();
    for (cIP2_2DP* root : roots)
        CollectItemTree(root, list);
}

void cIP2_2DEventSys::SetAllEventTimes(float time)
{
    for (const std::unique_ptr<cIP2_2DEvent>& event : m_events)
        if (event != nullptr)
            event->m_time_offset = event->m_last_time = time;
}

int cIP2_2DEventSys::SerialiseOut(Json::Value& object) const
{
    Json::Value& list = object["list"];
    list = Json::Value(Json::objectValue);
    for (int32_t i = 0; i < kEventCount; ++i)
    {
        if (m_events[i] == nullptr)
            continue;
        char name[12];
        std::snprintf(name, sizeof(name), "%d", static_cast<int>(i));
        m_events[i]->SerialiseOut(list[name]);
    }
    return 1;
}

int cIP2_2DEventSys::SerialiseIn(const rapidjson::Value& object)
{
    for (std::unique_ptr<cIP2_2DEvent>& event : m_events)
        event.reset();
    // Cleared together with the slots, before the object is checked, so an unusable record leaves
    // no timelines and no stale bits.
    m_present[0] = m_present[1] = 0;
    if (!object.IsObject())
        return 1;
    const auto list = object.FindMember("list");
    if (list == object.MemberEnd() || !list->value.IsObject())
        return 1;
    for (int32_t i = 0; i < kEventCount; ++i)
    {
        char name[12];
        std::snprintf(name, sizeof(name), "%d", static_cast<int>(i));
        const auto member = list->value.FindMember(name);
        if (member == list->value.MemberEnd() || !member->value.IsObject() || member->value.ObjectEmpty())
            continue;
        const auto type = member->value.FindMember("m_event_type");
        if (type == member->value.MemberEnd() || !type->value.IsNumber())
            continue;
        // The whole number decides: one beyond the slots is skipped, not cut to the one its low
        // bits name.
        const double number = type->value.IsInt64() ? static_cast<double>(type->value.GetInt64())
                                                    : std::trunc(type->value.GetDouble());
        // The recorded number picks the slot, not the member's name: a member named 5 with
        // m_event_type 7 fills slot 7. If two members give the same number, the later one is read
        // into the same timeline and its steps are appended.
        if (!(number >= 1.0 && number < kEventCount))
            continue;
        if (cIP2_2DEvent* event = GetOrCreateEvent(static_cast<int32_t>(number)))
            event->SerialiseIn(member->value);
    }
    return 1;
}

/*
 * Advances a timeline of steps and builds, copies, saves and loads it. Update works on the span
 * from m_last_time to m_time_offset: it refreshes length and order when flagged, applies the steps
 * whose window meets the span, then acts on their answers or moves both times on. Steps arrive
 * ready-made through AddStep, or by type number through CreateStep and a table of creators. A
 * step's Apply may reset or delete its own timeline, so after each call the walk checks a flag on
 * its own stack and then the reset count before it goes on.
 */
#include "ui/Animation/cIP2_2DEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <rapidjson/document.h>

#include "ui/Animation/IP2_AniSteps.h"
#include "ui/Animation/cIP2_2DAni.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Items/IP2_JsonRead.h"

namespace
{
// Both bounds are checked before the creator table is indexed: it has 8050 - 8001 + 1 = 50 slots,
// and type 8008 sits in slot 7.
constexpr uint32_t kFirstStepType = 8001;
constexpr uint32_t kLastStepType = 8050;

// The creators by type number, from the built step classes; a test may stand in for one.
struct CreatorTable
{
    CreatorTable()
    {
        for (uint32_t type = kFirstStepType; type <= kLastStepType; ++type)
            at[type - kFirstStepType] = IP2_BuiltInStepCreator(type);
    }
    cIP2_2DEvent::StepCreator at[kLastStepType - kFirstStepType + 1];
};

// Built on the first call and shared by the whole program, so a creator swapped in through
// SetStepCreator serves each timeline until it is put back.
cIP2_2DEvent::StepCreator* Creators()
{
    static CreatorTable table;
    return table.at;
}

// The index is the event number, so an entry inserted or dropped would shift the labels after it.
// Numbers 83 and 84, which an item can also hold, lie past the end and get GetEventName's
// fallback.
const char* const kNames[] = {
    nullptr,
    nullptr,
    "ON CREATE",
    "ON DESTROY",
    "ON PRIME",
    "ON RE-ENTRY",
    "ON ACTIVATE",
    "ON FOCUS",
    "ON FOCUS LOSS",
    "ON USER 1",
    "ON USER 2",
    "ON USER 3",
    "ON USER 4",
    "ON USER 5",
    "ON USER 6",
    "ON USER 7",
    "ON USER 8",
    "ON USER 9",
    "ON USER 10",
    "ON USER 11",
    "ON USER 12",
    "ON USER 13",
    "ON USER 14",
    "ON USER 15",
    "ON USER 16",
    "ON USER 17",
    "ON USER 18",
    "ON USER 19",
    "ON USER 20",
    "ACCEPT PRESSED",
    "ACCEPT RELEASED",
    "ON LEFT PRESSED",
    "ON LEFT RELEASED",
    "ON RIGHT PRESSED",
    "ON RIGHT RELEASED",
    "ON UP PRESSED",
    "ON UP RELEASED",
    "ON DOWN PRESSED",
    "ON DOWN RELEASED",
    "ON PAUSE PRESSED",
    "ON PAUSE RELEASED",
    "ON BACK PRESSED",
    "ON BACK RELEASED",
    "ON CONTEXT 1 PRESSED",
    "ON CONTEXT 1 RELEASED",
    "ON CONTEXT 2 PRESSED",
    "ON CONTEXT 2 RELEASED",
    "ON WEAPON PANEL PRESSED",
    "ON WEAPON PANEL RELEASED",
    "ON CHAT PRESSED",
    "ON CHAT RELEASED",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "ON DATA COMMIT",
    nullptr,
    nullptr,
    nullptr,
    // The two trailing blanks are the names as the files and logs have always shown them.
    "ON MOUSE LEFT PRESSED ",
    "ON MOUSE LEFT RELEASED",
    "ON MOUSE RIGHT PRESSED ",
    "ON MOUSE RIGHT RELEASED",
    "ON MOUSE DOUBLE CLICK",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "ON CONTEXT 3 PRESSED",
    "ON CONTEXT 3 RELEASED",
    "ON MODIFIED LOCK",
    nullptr,
    nullptr,
    "ON WEAPON PANEL TAB PRESSED",
    "ON WEAPON PANEL TAB RELEASED",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == 83, "names 0 to 82");

// A step's type number: the whole number as it stands, 0 (no class) for one no type can be,
// rather than the type its low bits would name.
uint32_t ReadStepType(const rapidjson::Value& object)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, "aniType");
    if (value == nullptr || !value->IsNumber())
        return 0u;
    // A fraction is cut toward zero, so 8007.9 reads as 8007. 73537 (65536 + 8001) fails the range
    // test below and gives 0, not 8001.
    const double type =
        value->IsInt64() ? static_cast<double>(value->GetInt64()) : std::trunc(value->GetDouble());
    return type >= 0.0 && type <= 65535.0 ? static_cast<uint32_t>(type) : 0u;
}

// Whole ticks toward zero; an end past what the length holds (or not a number) is clamped.
uint32_t WholeTicks(float end)
{
    // The negated test also catches a NaN, which would pass a plain end <= 0 check and reach the
    // cast.
    if (!(end > 0.0f))
        return 0u;
    return end >= 4294967296.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(end);
}

} // namespace

const char* cIP2_2DEvent::GetEventName(int32_t number)
{
    if (number < 0 || number >= static_cast<int32_t>(sizeof(kNames) / sizeof(kNames[0])) ||
        kNames[number] == nullptr)
        return "UNKNOWN EVENT";
    return kNames[number];
}

cIP2_2DAni* cIP2_2DEvent::MakeStep(uint32_t type)
{
    if (type < kFirstStepType || type > kLastStepType)
        return nullptr;
    const StepCreator creator = Creators()[type - kFirstStepType];
    return creator != nullptr ? creator() : nullptr;
}

// A null answer means either that the type is out of range and nothing was installed, or that its
// slot was empty before.
cIP2_2DEvent::StepCreator cIP2_2DEvent::SetStepCreator(uint32_t type, StepCreator creator)
{
    if (type < kFirstStepType || type > kLastStepType)
        return nullptr;
    const StepCreator previous = Creators()[type - kFirstStepType];
    Creators()[type - kFirstStepType] = creator;
    return previous;
}

cIP2_2DEvent::cIP2_2DEvent() = default;

// During an Update this pointer leads to a flag in that call's stack frame, which outlives the
// object, so the walk can still read it.
cIP2_2DEvent::~cIP2_2DEvent()
{
    if (m_pWalkGone != nullptr)
        *m_pWalkGone = true;
}

uint32_t cIP2_2DEvent::MeasureLength() const
{
    // From 0, as no end below it counts: an end that is no number (a record's infinite start
    // and length) is larger than nothing and so cannot hide the ends of the other steps.
    float end = 0.0f;
    for (const std::unique_ptr<cIP2_2DAni>& step : m_steps)
        if (step != nullptr && step->GetEnd() > end)
            end = step->GetEnd();
    return WholeTicks(end);
}

// The length can grow here but not shrink; after a step gets a shorter end, m_scenelength_dirty
// has to be set so that the next Update measures afresh.
void cIP2_2DEvent::RaiseLength(const cIP2_2DAni& step)
{
    m_scene_length = std::max(m_scene_length, WholeTicks(step.GetEnd()));
}

// A rewind, a stop at or past the length and a timeline that ran out all come back as Abort, as
// does one deleted by its step. After Abort the caller must not assume that this object still
// exists.
int cIP2_2DEvent::Update(double, float delta)
{
    if (m_scenelength_dirty)
    {
        m_scene_length = MeasureLength();
        m_scenelength_dirty = false;
    }
    // Start order matters to a hold, which ends the walk and goes back to its step's start: the
    // steps not reached start no earlier than that. Equal starts keep their list order.
    if (m_steps.size() >= 2 && !m_sorted)
    {
        // Empty entries go last; they are skipped by every walk wherever they stand.
        std::stable_sort(m_steps.begin(), m_steps.end(),
                         [](const std::unique_ptr<cIP2_2DAni>& a, const std::unique_ptr<cIP2_2DAni>& b)
                         {
                             if (a == nullptr || b == nullptr)
                                 return a != nullptr && b == nullptr;
                             return a->GetStart() < b->GetStart();
                         });
        m_sorted = true;
    }
    int result = kResult_Continue;
    float holdAt = 0.0f;
    if (!m_steps.empty())
    {
        // Both times are copied first, so a step that moves the timeline does not change which
        // later steps this frame applies.
        const float t = m_time_offset;
        const float p = m_last_time;
        bool gone = false;
        // A step may lead back into Update on this same timeline, so the enclosing walk's flag is
        // kept, told of a deletion, and otherwise put back.
        bool* const outer = m_pWalkGone;
        m_pWalkGone = &gone;
        const uint32_t resets = m_resets;
        // A step may change the list it stands in: its size is read again after each one.
        for (size_t i = 0; i < m_steps.size(); ++i)
        {
            cIP2_2DAni* step = m_steps[i].get();
            // The start is compared with the new time and the end with the last one, so a step
            // shorter than a frame is not jumped over. With frames of 4, a step from 5 to 6 waits
            // at t = 4, runs at t = 8, p = 4 (5 <= 8, 6 > 4) and is past at t = 12, p = 8.
            if (step == nullptr || !(step->GetStart() <= t && step->GetEnd() > p))
                continue;
            const int answer = step->Apply(t, delta);
            // The timeline went with its item, or its steps went: nothing of it may be touched
            // any more, and the item's other timelines wait for the next frame.
            if (gone)
            {
                if (outer != nullptr)
                    *outer = true;
                return kResult_Abort;
            }
            // Read after the test of gone, as m_resets is a member. After a reset the step pointer
            // is dead but the timeline still stands, so the outer flag can be restored.
            if (m_resets != resets)
            {
                m_pWalkGone = outer;
                return kResult_Abort;
            }
            // The last answer other than Continue wins. Error and Stop do not end the walk, so the
            // frame's remaining steps are still applied.
            if (answer != kResult_Continue)
                result = answer;
            if (answer == kResult_Abort || answer == kResult_Rewind)
                break;
            if (answer == kResult_Hold)
            {
                holdAt = step->GetStart();
                break;
            }
            step->IsRunning(t);
        }
        m_pWalkGone = outer;
        switch (result)
        {
        case kResult_Error:
            cIPB_LogWarning("Error in Animation");
            return kResult_Error;
        case kResult_Hold:
            // A step from 30 to 40 that holds at 33 puts both times at 30; next frame 30 <= 30 and
            // 40 > 30, so it is asked again. Earlier steps that ended by 30 are not repeated.
            m_time_offset = m_last_time = holdAt;
            return kResult_Hold;
        case kResult_Stop:
            m_active = false;
            if (m_time_offset >= static_cast<float>(m_scene_length))
            {
                m_time_offset = m_last_time = 0.0f;
                return kResult_Abort;
            }
            return kResult_Stop;
        case kResult_Abort:
            return kResult_Abort;
        case kResult_Rewind:
            m_active = false;
            m_time_offset = m_last_time = 0.0f;
            return kResult_Abort;
        default:
            break;
        }
    }
    // Read again because a step may have moved the time. The end test follows the walk, so the
    // frame that crosses the end still applies its steps: with length 30 and frames of 16 the
    // times run 0, 16, 32, and the walk at 32 takes in steps that end after 16. A length of 0 ends
    // on the first frame.
    const float current = m_time_offset;
    if (current >= static_cast<float>(m_scene_length))
    {
        m_time_offset = m_last_time = 0.0f;
        m_active = false;
        return kResult_Abort;
    }
    m_last_time = current;
    const float next = current + delta;
    m_time_offset = next > 0.0f ? next : 0.0f;
    return result;
}

// The list owns the step from here on and deletes it, so it must come from new and have no other
// owner.
void cIP2_2DEvent::AddStep(cIP2_2DAni* step)
{
    if (step == nullptr)
        return;
    step->SetOwnerEvent(this);
    m_steps.emplace_back(step);
    RaiseLength(*step);
    m_sorted = false;
}

cIP2_2DAni* cIP2_2DEvent::CreateStep(uint32_t type)
{
    cIP2_2DAni* step = MakeStep(type);
    if (step == nullptr)
        return nullptr;
    step->SetOwnerEvent(this);
    m_steps.emplace_back(step);
    return step;
}

void cIP2_2DEvent::GetDescription(cIPB_String& out, bool nameOnly) const
{
    const char* name = GetEventName(m_event_type);
    if (nameOnly || m_editor_name.IsEmpty())
    {
        out.Set(name);
        return;
    }
    out.Set(name);
    out.Append(" --> [");
    out.Append(m_editor_name);
    out.Append("]");
}

void cIP2_2DEvent::StopSteps()
{
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (m_steps[i] != nullptr)
            m_steps[i]->Stop();
}

void cIP2_2DEvent::RemapIDs()
{
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (m_steps[i] != nullptr)
            m_steps[i]->RemapIDs();
}

void cIP2_2DEvent::ReplaceID(uint32_t oldIndex, uint32_t newIndex)
{
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (m_steps[i] != nullptr)
            m_steps[i]->ReplaceID(oldIndex, newIndex);
}

// The active and paused flags, the viewed position and the owner keep a new timeline's defaults.
// Empty entries are dropped, so step indexes may move down.
cIP2_2DEvent* cIP2_2DEvent::Clone() const
{
    cIP2_2DEvent* copy = new cIP2_2DEvent();
    copy->m_event_type = m_event_type;
    copy->m_time_offset = m_time_offset;
    copy->m_last_time = m_last_time;
    copy->m_scene_length = m_scene_length;
    copy->m_editor_name = m_editor_name;
    copy->m_scenelength_dirty = m_scenelength_dirty;
    for (const std::unique_ptr<cIP2_2DAni>& step : m_steps)
        if (step != nullptr)
            copy->AddStep(step->Clone());
    copy->m_sorted = false;
    return copy;
}

void cIP2_2DEvent::Reset()
{
    // Counted up and not cleared with the rest, so that an Update under way sees its steps are
    // gone. m_pWalkGone is also left alone, as that walk still relies on it.
    ++m_resets;
    m_steps.clear();
    m_pOwner = nullptr;
    m_event_type = 0;
    m_time_offset = m_last_time = 0.0f;
    m_scene_length = 0;
    m_viewed_pos = 0.0f;
    m_editor_name.Clear();
    m_active = m_sorted = m_paused = false;
    m_scenelength_dirty = true;
}

int cIP2_2DEvent::SerialiseOut(Json::Value& record) const
{
    record["m_active"] = m_active;
    record["m_sorted"] = m_sorted;
    record["m_scenelength_dirty"] = m_scenelength_dirty;
    record["m_paused"] = m_paused;
    record["m_event_type"] = static_cast<Json::Int>(m_event_type);
    record["m_time_offset"] = static_cast<double>(m_time_offset);
    record["m_last_time"] = static_cast<double>(m_last_time);
    record["m_scene_length"] = static_cast<Json::UInt>(m_scene_length);
    // Empty entries count too, because each step is named by its index: with the middle one of
    // three empty, the names are 0 and 2, and a loopMax of 2 would lose the last step on reading.
    record["loopMax"] = static_cast<Json::Int>(m_steps.size());
    record["m_viewed_pos"] = static_cast<double>(m_viewed_pos);
    if (m_editor_name.IsSet())
        record["m_editor_name"] = m_editor_name.GetString();
    Json::Value& list = record["list"];
    list = Json::Value(Json::objectValue);
    for (size_t i = 0; i < m_steps.size(); ++i)
    {
        if (m_steps[i] == nullptr)
            continue;
        char name[24];
        std::snprintf(name, sizeof(name), "%zu", i);
        m_steps[i]->SerialiseOut(list[name]);
    }
    return 1;
}

// Steps read are appended to those already held, so loading just the record's own steps takes a
// new or reset timeline.
int cIP2_2DEvent::SerialiseIn(const rapidjson::Value& record)
{
    m_active = IP2_JsonTrue(&record, "m_active");
    // Taken as recorded: when true, the next Update does not sort, so the record's steps must
    // already stand in start order.
    m_sorted = IP2_JsonTrue(&record, "m_sorted");
    m_scenelength_dirty = IP2_JsonTrue(&record, "m_scenelength_dirty");
    m_paused = IP2_JsonTrue(&record, "m_paused");
    m_event_type = static_cast<int32_t>(IP2_JsonU32(&record, "m_event_type"));
    m_time_offset = cIPB_JsonFloat(&record, "m_time_offset");
    m_last_time = cIPB_JsonFloat(&record, "m_last_time");
    m_scene_length = IP2_JsonU32(&record, "m_scene_length");
    m_viewed_pos = cIPB_JsonFloat(&record, "m_viewed_pos");
    if (const rapidjson::Value* label = cIPB_JsonMember(record, "m_editor_name"))
    {
        if (label->IsString())
            m_editor_name.Set(label->GetString());
        else if (!cIPB_JsonIsEmpty(*label))
            m_editor_name.Clear();
    }
    const rapidjson::Value* loopMax = cIPB_JsonMember(record, "loopMax");
    if (loopMax == nullptr || !loopMax->IsNumber())
        return 1;
    const rapidjson::Value* list = cIPB_JsonMember(record, "list");
    if (list == nullptr || !list->IsObject())
        return 1;
    // The count may be any number: only the members the list holds are visited, each index
    // below the count once, in ascending order.
    for (const auto& [index, value] : cIPB_JsonIndexedMembers(list, 0, cIPB_JsonCount(*loopMax), 18))
    {
        if (cIPB_JsonIsEmpty(*value) || !value->IsObject())
            continue;
        if (cIP2_2DAni* step = CreateStep(ReadStepType(*value)))
        {
            // The step's end is known once its record is read, so the length is raised after that
            // and not in CreateStep.
            step->SerialiseIn(*value);
            RaiseLength(*step);
        }
    }
    return 1;
}

// cIP2_2DEvent: one numbered event timeline of an item, a list of animation steps placed on a
// time axis. While it runs, each frame advances its time and applies the steps whose window the
// frame touched; the steps' answers hold it, stop it, rewind it or let it go on, and it stops by
// itself once its time reaches its length. The timeline owns its steps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <json/value.h>
#include <rapidjson/fwd.h>

#include "ui/Base/cIPB_String.h"

class cIP2_2DAni;
class cIP2_2DP;

class cIP2_2DEvent
{
public:
    // What Update answers (the step results).
    static constexpr int kResult_Error = 0;
    static constexpr int kResult_Continue = 1;
    static constexpr int kResult_Hold = 2;
    static constexpr int kResult_Stop = 3;
    static constexpr int kResult_Abort = 4;
    static constexpr int kResult_Rewind = 5;

    // The label of an event number ("UNKNOWN EVENT" for one without a name).
    static const char* GetEventName(int32_t number);
    // Makes a step of the class registered for that type number, or null.
    typedef cIP2_2DAni* (*StepCreator)();
    static cIP2_2DAni* MakeStep(uint32_t type);
    // Installs the creator of a type number (8001 to 8050) and answers the one it replaces.
    static StepCreator SetStepCreator(uint32_t type, StepCreator creator);

    cIP2_2DEvent();
    virtual ~cIP2_2DEvent();
    cIP2_2DEvent(const cIP2_2DEvent&) = delete;
    cIP2_2DEvent& operator=(const cIP2_2DEvent&) = delete;

    // One frame: the elapsed scene time (unused) and the ticks to move on.
    int Update(double elapsed, float delta);
    // Takes the step (null ignored): the length grows to its end, the list is unsorted.
    void AddStep(cIP2_2DAni* step);
    // A new step of that type appended (the length and order left to the caller), or null.
    cIP2_2DAni* CreateStep(uint32_t type);
    // The event's name, with " --> [label]" unless nameOnly or the label is empty.
    void GetDescription(cIPB_String& out, bool nameOnly) const;
    void StopSteps();
    void RemapIDs();
    void ReplaceID(uint32_t oldIndex, uint32_t newIndex);
    // A stopped copy with no owner item, its steps cloned.
    virtual cIP2_2DEvent* Clone() const;
    // Back to a new timeline's state: no steps, no number, stopped, length to be worked out.
    virtual void Reset();
    // The event record; writing answers 1, reading never fails.
    virtual int SerialiseOut(Json::Value& record) const;
    virtual int SerialiseIn(const rapidjson::Value& record);

    size_t GetStepCount() const { return m_steps.size(); }
    cIP2_2DAni* GetStep(size_t i) const { return i < m_steps.size() ? m_steps[i].get() : nullptr; }

    cIP2_2DP* m_pOwner = nullptr;
    int32_t m_event_type = 0;
    float m_time_offset = 0.0f;
    float m_last_time = 0.0f;
    uint32_t m_scene_length = 0;
    float m_viewed_pos = 0.0f;
    bool m_active = false;
    bool m_sorted = false;
    bool m_scenelength_dirty = true;
    bool m_paused = false;
    cIPB_String m_editor_name;

private:
    void RaiseLength(const cIP2_2DAni& step);
    // The largest end over the steps, in whole ticks.
    uint32_t MeasureLength() const;

    std::vector<std::unique_ptr<cIP2_2DAni>> m_steps;
    // A step may delete the timeline (with its item) or reset it while the walk runs: the walk
    // learns of the first through this flag of its own and of the second by the count.
    bool* m_pWalkGone = nullptr;
    uint32_t m_resets = 0;
};

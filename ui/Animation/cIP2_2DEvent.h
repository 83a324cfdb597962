// cIP2_2DEvent: one numbered event timeline of an item: whether it runs, its current and
// previous time, its length and the records of its steps. Until the animation steps exist the
// step records are kept as they were read and written back unchanged, and the timeline only
// moves its time: it runs to its length, then returns to 0 and stops.
#pragma once

#include <cstdint>
#include <vector>

#include <json/value.h>
#include <rapidjson/fwd.h>

#include "ui/Base/cIPB_String.h"

class cIP2_2DP;

class cIP2_2DEvent
{
public:
    // Step results as the timeline answers them.
    static constexpr int kResult_Error = 0;
    static constexpr int kResult_Continue = 1;
    static constexpr int kResult_Abort = 4;

    cIP2_2DEvent() = default;

    // One frame: the elapsed scene time (unused) and the ticks to move on.
    int Update(double elapsed, float delta);
    // Back to a new timeline's state (no steps, no number, stopped).
    void Reset();
    cIP2_2DEvent* Clone() const;
    // The event record; writing answers 1, reading never fails.
    int SerialiseOut(Json::Value& record) const;
    int SerialiseIn(const rapidjson::Value& record);

    cIP2_2DP* m_pOwner = nullptr;
    int32_t m_event_type = 0;
    float m_time_offset = 0.0f;
    float m_last_time = 0.0f;
    uint32_t m_scene_length = 0;
    float m_viewed_pos = 0.0f;
    bool m_active = false;
    bool m_sorted = false;
    bool m_scenelength_dirty = false;
    bool m_paused = false;
    cIPB_String m_editor_name;
    // The step list as read: entry i is step record i (a null value where the list had none).
    std::vector<Json::Value> m_steps;
};

// Test helpers for the step classes: a running UI with one scene of poly items, and a step of a
// class placed on a timeline of one of them, run frame by frame as the scene's animation job
// runs it.
#pragma once

#include <cstdint>

#include <rapidjson/document.h>

#include "ui/Animation/cIP2_2DAni.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace AniStep
{
struct Stage
{
    explicit Stage(int32_t playMode = 2)
    {
        ui.GetClock().SetPlayMode(playMode);
        scene.Initialise(0);
    }
    cIP2_2DP* Add(uint32_t index, uint16_t type = cIP2_2DPoly::kType, uint32_t parent = 0)
    {
        return scene.CreateItem(type, index, parent);
    }
    // A step of the class on the item's timeline of that number, running from time 0.
    template <class Step> Step* Place(cIP2_2DP* item, int32_t event, float start, float length)
    {
        cIP2_2DEvent* timeline = item->GetOrCreateEventSystem()->GetOrCreateEvent(event);
        Step* step = new Step();
        step->SetStart(start);
        step->SetLength(length);
        timeline->AddStep(step);
        timeline->m_active = true;
        return step;
    }
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
};

inline cIP2_2DEvent* TimelineOf(const cIP2_2DAni* step)
{
    return step->GetOwnerEvent();
}

// Frames of one tick until the timeline reaches that time (or stops); the last answer.
inline int RunTo(cIP2_2DEvent* timeline, float time)
{
    int answer = cIP2_2DEvent::kResult_Continue;
    for (int guard = 0; guard < 10000 && timeline->m_active && timeline->m_time_offset < time; ++guard)
        answer = timeline->Update(0.0, 1.0f);
    return answer;
}

// A record parsed, for SerialiseIn.
inline rapidjson::Document Record(const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    return document;
}
} // namespace AniStep

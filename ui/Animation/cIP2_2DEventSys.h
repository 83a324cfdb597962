// cIP2_2DEventSys: an item's event timelines, numbered 1 to 84 (0 and numbers above are never
// made). The item owns it; the scene's animation job advances the running timelines every
// frame, and the item, the scene and screen code start, stop and time them in between.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <json/value.h>
#include <rapidjson/fwd.h>

#include "ui/Animation/cIP2_2DEvent.h"

class cIP2_2DP;

class cIP2_2DEventSys
{
public:
    static constexpr int32_t kEventCount = 85;
    // A start time that keeps the timeline's own.
    static constexpr float kKeepTime = 31268.0f;

    explicit cIP2_2DEventSys(cIP2_2DP* owner) : m_pOwner(owner) {}

    // Every timeline cloned from other's (its own dropped first); nothing for itself.
    void Assign(const cIP2_2DEventSys& other);
    // The timeline of that number, or null (also for 0 and numbers above 84).
    cIP2_2DEvent* GetEvent(int32_t number) const;
    cIP2_2DEvent* GetOrCreateEvent(int32_t number);
    bool HasEvents() const;
    // Advances every running timeline in number order; a 4 stops the rest and is answered,
    // else the last answer (1 when none ran).
    int Update(double elapsed, float delta);
    // Starts or stops a timeline; its times become time unless it is kKeepTime.
    void ActivateEvent(int32_t number, bool active, float time);
    // Mode 1 starts, 2 stops, others leave it; the times become time in every mode.
    void SetEventState(int32_t number, int32_t mode, float time);
    // The timeline's first two ticks at once, running or not.
    int PrimeEvent(int32_t number);
    void StopEveryEvent();
    void SetAllEventTimes(float time);
    void RemapIDs();
    void ReplaceID(uint32_t oldIndex, uint32_t newIndex);
    int SerialiseOut(Json::Value& object) const;
    int SerialiseIn(const rapidjson::Value& object);

    cIP2_2DP* GetOwner() const { return m_pOwner; }

    // The item, then depth first every item below it, appended to list.
    static void CollectItemTree(cIP2_2DP* item, std::vector<cIP2_2DP*>& list);
    // list emptied, then every root's tree in order.
    static void CollectItemTrees(const std::vector<cIP2_2DP*>& roots, std::vector<cIP2_2DP*>& list);

private:
    void MarkPresent(int32_t number) { m_present[number >> 6] |= uint64_t(1) << (number & 63); }

    cIP2_2DP* m_pOwner;
    std::unique_ptr<cIP2_2DEvent> m_events[kEventCount];
    // Which numbers have a timeline: the frame visits only those, not all 85 slots.
    uint64_t m_present[2] = {0, 0};
};

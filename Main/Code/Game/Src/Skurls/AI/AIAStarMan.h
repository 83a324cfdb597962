// AIAStarMan: the turn processor's planner of jet-pack flights, a member of the processor and
// published while it lives. Nothing fills its open list or sets its goal, so every search ends
// at its first step without a path and the flight's move finds its path stack empty.
#pragma once

#include <cstdint>

#include "Skurls/AI/AICommandStack.h"
#include "Skurls/AI/AIPathPlanner.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class AIAStarMan : public AIPathPlanner, public PublishedInstance<AIAStarMan>
{
public:
    static constexpr uint32_t kOpenListSize = 256;
    struct OpenEntry
    {
        uint32_t key;
        uint32_t node;
    };

    AIAStarMan();
    ~AIAStarMan() override;

    // False: a flight is always searched for.
    bool IsReady() override { return false; }
    // The open list is empty: the search is over, nothing found.
    bool Step(bool* found) override;
    // No goal, no path: false, the path left as it is.
    bool BuildPath() override { return false; }

    // Empties the path (the plan's reset).
    void ClearPath() { m_path.Clear(); }
    // The node numbers ("ChunkId") of the flight, next on top.
    const AICommandStack& GetPath() const { return m_path; }
    int32_t GetGoal() const { return m_goal; }
    uint32_t GetOpenCount() const { return m_openCount; }
    const OpenEntry* GetOpenList() const { return m_open; }

private:
    OpenEntry m_open[kOpenListSize] = {};
    uint32_t m_openCount = 0;
    int32_t m_goal = -1;
    AICommandStack m_path;
};

// AIPathPlanner: what the turn processor asks of a planner for a move: whether it can answer at
// once, one step of its search, and the path it built. The A* planner of jet-pack flights and
// the rope planner answer it.
#pragma once

class AIPathPlanner
{
public:
    virtual ~AIPathPlanner() = default;
    // Whether the planner has its answer without searching.
    virtual bool IsReady() = 0;
    // One step of the search; true when the search is over, found telling whether it reached
    // the goal.
    virtual bool Step(bool* found) = 0;
    // Lays the path found; false when there is none.
    virtual bool BuildPath() = 0;

protected:
    AIPathPlanner() = default;
    AIPathPlanner(const AIPathPlanner&) = delete;
    AIPathPlanner& operator=(const AIPathPlanner&) = delete;
};

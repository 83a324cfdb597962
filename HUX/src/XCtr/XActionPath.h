// XActionPath: the nodes a walk is inside of, from the node the action was applied to down to
// the one being visited, each with the group that was current when the walk entered it (the
// current group counts while that group is on the path). A graph read from a file (back
// references, references by id, a resolved external reference) can lead back to an ancestor;
// entering a node again with the same current group would repeat its whole visit below itself
// without end, so it is refused. A core shared by two nested groups is entered with a
// different current group each time and is no repeat, and a node shared by two parents is left
// before it is reached again. The path belongs to the action
// doing the walk, never to the nodes: two walks of one graph on two threads see only their own.
#pragma once

#include <cstdint>
#include <vector>

class XContainer;

class XActionPath
{
public:
    // Deeper than any scene the tools make; a chain this long from a file would run the
    // thread's stack out before it ended.
    static constexpr uint32_t kMaxDepth = 1024;

    enum class Entry : uint8_t
    {
        Entered, // on the path now; Leave takes it off
        Cycle,   // already on the path with the same current group: not entered
        TooDeep, // the path holds kMaxDepth nodes: not entered
    };

    // Room for the usual depths, so a walk does not allocate.
    XActionPath() { m_steps.reserve(kInitialRoom); }

    // Off for an action that keeps its own record of what it has walked and walks nothing
    // twice (a copy or a comparison of a graph): only the depth is bounded then.
    void SetFindsCycles(bool on) { m_findsCycles = on; }

    Entry Enter(const XContainer* node, const XContainer* group)
    {
        // The current group is not restored when a group's walk ends, so it counts only while
        // that group is still on the path; a group left behind counts as none.
        bool groupOnPath = false;
        bool metWithGroup = false;
        bool metWithoutGroup = false;
        for (uint32_t i = 0; m_findsCycles && i < m_steps.size(); ++i)
        {
            const Step& step = m_steps[i];
            groupOnPath |= step.node == group;
            if (step.node == node)
            {
                metWithGroup |= step.group == group;
                metWithoutGroup |= step.group == nullptr;
            }
        }
        if (groupOnPath ? metWithGroup : metWithoutGroup)
            return Entry::Cycle;
        if (m_steps.size() >= kMaxDepth)
            return Entry::TooDeep;
        m_steps.push_back({node, groupOnPath ? group : nullptr});
        return Entry::Entered;
    }
    // Takes off the node entered last.
    void Leave() { m_steps.pop_back(); }
    uint32_t GetDepth() const { return static_cast<uint32_t>(m_steps.size()); }

private:
    static constexpr uint32_t kInitialRoom = 64;

    struct Step
    {
        const XContainer* node;
        const XContainer* group;
    };
    std::vector<Step> m_steps;
    bool m_findsCycles = true;
};

// XActionPath: the nodes a walk is inside of, from the node the action was applied to down to
// the one being visited, each with the group that was current when the walk entered it (the
// current group counts until that group's own visit ends). A graph read from a file (back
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

    // group: the current group while that group is still being walked, else null.
    Entry Enter(const XContainer* node, const XContainer* group)
    {
        // The path is searched only when a node of the same bucket is on it: most visits are
        // of nodes the path does not hold.
        uint16_t& count = m_bucketCounts[BucketOf(node)];
        if (count != 0 && m_findsCycles && Holds(node, group))
            return Entry::Cycle;
        if (m_steps.size() >= kMaxDepth)
            return Entry::TooDeep;
        m_steps.push_back({node, group});
        ++count;
        return Entry::Entered;
    }
    // Takes off the node entered last.
    void Leave()
    {
        --m_bucketCounts[BucketOf(m_steps.back().node)];
        m_steps.pop_back();
    }
    uint32_t GetDepth() const { return static_cast<uint32_t>(m_steps.size()); }

private:
    static constexpr uint32_t kInitialRoom = 64;
    static constexpr uint32_t kBuckets = 64;

    struct Step
    {
        const XContainer* node;
        const XContainer* group;
    };

    // Nodes are heap blocks of more than 64 bytes: the bits above the sixth tell them apart.
    static uint32_t BucketOf(const XContainer* node)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(node);
        return static_cast<uint32_t>((address >> 6) ^ (address >> 12)) & (kBuckets - 1);
    }
    bool Holds(const XContainer* node, const XContainer* group) const
    {
        for (const Step& step : m_steps)
        {
            if (step.node == node && step.group == group)
                return true;
        }
        return false;
    }

    std::vector<Step> m_steps;
    uint16_t m_bucketCounts[kBuckets] = {};
    bool m_findsCycles = true;
};

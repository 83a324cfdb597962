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
    XActionPath() { Grow(); }
    ~XActionPath() { delete[] m_steps; }
    XActionPath(const XActionPath&) = delete;
    XActionPath& operator=(const XActionPath&) = delete;

    // Off for an action that keeps its own record of what it has walked and walks nothing
    // twice (a copy or a comparison of a graph): only the depth is bounded then.
    void SetFindsCycles(bool on) { m_findsCycles = on; }

    // group: the current group while that group is still being walked, else null.
    Entry Enter(const XContainer* node, const XContainer* group)
    {
        // The path is searched only when a node of the same bucket is on it: most visits are
        // of nodes the path does not hold.
        const uint64_t bucket = BucketOf(node);
        if ((m_buckets & bucket) != 0 && m_findsCycles && Holds(node, group))
            return Entry::Cycle;
        if (m_depth == m_capacity && !Grow())
            return Entry::TooDeep;
        m_steps[m_depth++] = {node, group, m_buckets};
        m_buckets |= bucket;
        return Entry::Entered;
    }
    // Takes off the node entered last.
    void Leave() { m_buckets = m_steps[--m_depth].bucketsBefore; }
    uint32_t GetDepth() const { return m_depth; }

private:
    static constexpr uint32_t kInitialRoom = 64;
    struct Step
    {
        const XContainer* node;
        const XContainer* group;
        // The buckets of the nodes above this one, given back when it is left.
        uint64_t bucketsBefore;
    };

    // One of 64 bits: nodes are heap blocks of more than 64 bytes, so the address bits above
    // the sixth tell them apart.
    static uint64_t BucketOf(const XContainer* node)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(node);
        return uint64_t(1) << (((address >> 6) ^ (address >> 12)) & 63);
    }
    [[gnu::noinline]] bool Holds(const XContainer* node, const XContainer* group) const
    {
        for (uint32_t i = 0; i < m_depth; ++i)
        {
            if (m_steps[i].node == node && m_steps[i].group == group)
                return true;
        }
        return false;
    }
    // Doubles the room up to kMaxDepth steps; false when the path is as deep as it may be.
    [[gnu::noinline]] bool Grow()
    {
        if (m_capacity >= kMaxDepth)
            return false;
        const uint32_t capacity = m_capacity == 0 ? kInitialRoom : m_capacity * 2;
        Step* steps = new Step[capacity];
        for (uint32_t i = 0; i < m_depth; ++i)
            steps[i] = m_steps[i];
        delete[] m_steps;
        m_steps = steps;
        m_capacity = capacity;
        return true;
    }

    Step* m_steps = nullptr;
    uint32_t m_depth = 0;
    uint32_t m_capacity = 0;
    // The buckets of every node on the path.
    uint64_t m_buckets = 0;
    bool m_findsCycles = true;
};

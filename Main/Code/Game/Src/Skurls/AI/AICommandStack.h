// AICommandStack: a fixed last-in-first-out list of 32-bit values. The turn processor keeps the
// plan of a turn in one (16-bit commands with their operands under them), the rope planner its
// rope commands and the path planner its path of node numbers. No allocation after construction;
// a push into a full stack is refused and logged, a pop below empty leaves it empty.
#pragma once

#include <cstdint>

class BasicAICommandStack
{
public:
    // Empties the stack; the values keep what they held.
    void Clear() { m_top = -1; }
    // Stores the value above the top; false (and a log line naming the label) when full. The
    // label names what is pushed, for debugging only.
    bool Push(uint32_t value, const char* label);
    // Takes n values off the top, never below empty.
    void Pop(int32_t n = 1);
    // The value at top + offset (0 the top, -1 the one under it); 0 outside the held values.
    uint32_t Peek(int32_t offset = 0) const;
    bool IsEmpty() const { return m_top < 0; }
    int32_t GetCount() const { return m_top + 1; }
    int32_t GetCapacity() const { return m_capacity; }

protected:
    BasicAICommandStack(uint32_t* items, int32_t capacity);
    ~BasicAICommandStack() = default;
    BasicAICommandStack(const BasicAICommandStack&) = delete;
    BasicAICommandStack& operator=(const BasicAICommandStack&) = delete;

private:
    uint32_t* m_items;
    int32_t m_capacity;
    int32_t m_top = -1;
};

template <int32_t Capacity> class SizedAICommandStack : public BasicAICommandStack
{
public:
    SizedAICommandStack() : BasicAICommandStack(m_storage, Capacity) {}

private:
    uint32_t m_storage[Capacity] = {};
};

// The 64 values of the rope list and the path.
class AICommandStack : public SizedAICommandStack<64>
{
};

// The turn's plan. The path planner lays two values a node for paths of up to 160 nodes above
// whatever shot sequence lies beneath the walk; the longest of those, with its operands and the
// turn's opening commands, stays well under 64 values: 320 + 64.
constexpr int32_t kAIPlanStackCapacity = 2 * 160 + 64;
class AIPlanStack : public SizedAICommandStack<kAIPlanStackCapacity>
{
};

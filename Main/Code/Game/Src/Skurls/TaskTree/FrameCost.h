// What the parts of the game's frame cost in wall time on the thread that counts, summed while
// counting is on: the computer players' searches, the physics (its manager's step and the
// frame's wait for the jobs the walk queued) and the rest of the task tree's walk. A part's time
// is its own: a part inside another is taken out of the outer one, except inside the searches,
// which own everything they run (their simulation worlds have physics and walks of their own).
// Off, a part costs one load of a flag; a benchmark turns it on to say where a match's time goes.
#pragma once

#include <chrono>
#include <cstdint>

class FrameCost
{
public:
    enum Part : uint32_t
    {
        kPart_Searches,
        kPart_Physics,
        kPart_World,
        kPartCount,
    };

    // Counting from zero, on the thread that runs the logic frame; off stops it and keeps the sums.
    static void StartCounting();
    // By the logic frame, as it starts: the thread whose parts count.
    static void MarkFrameThread();
    static void StopCounting();
    static bool IsCounting();
    static uint64_t GetNanoseconds(Part part);

    // One part's time from construction to destruction, when counting on this thread.
    class Scope
    {
    public:
        explicit Scope(Part part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Part m_part;
        bool m_active = false;
        Scope* m_outer = nullptr;
        uint64_t m_innerNs = 0;
        std::chrono::steady_clock::time_point m_start;
    };
};

/*
 * Each active Scope times its own life and, on ending, adds that time less what nested scopes took
 * to its part's sum. A thread-local chain of open scopes carries the nested time outwards.
 */
#include "Skurls/TaskTree/FrameCost.h"

#include <atomic>
#include <thread>

namespace
{
std::atomic<bool> s_counting{false};
std::thread::id s_thread;
uint64_t s_ns[FrameCost::kPartCount] = {};
thread_local FrameCost::Scope* t_current = nullptr;
thread_local bool t_inSearches = false;
} // namespace

void FrameCost::StartCounting()
{
    for (uint64_t& ns : s_ns)
        ns = 0;
    // No running thread has this id, so nothing counts until MarkFrameThread names one.
    s_thread = std::thread::id();
    s_counting.store(true, std::memory_order_release);
}

void FrameCost::MarkFrameThread()
{
    if (s_counting.load(std::memory_order_relaxed))
        s_thread = std::this_thread::get_id();
}

void FrameCost::StopCounting()
{
    // A scope already open still adds its time when it ends.
    s_counting.store(false, std::memory_order_release);
}

bool FrameCost::IsCounting()
{
    return s_counting.load(std::memory_order_relaxed);
}

uint64_t FrameCost::GetNanoseconds(Part part)
{
    return part < kPartCount ? s_ns[part] : 0;
}

FrameCost::Scope::Scope(Part part) : m_part(part)
{
    if (!s_counting.load(std::memory_order_relaxed) || t_inSearches || part >= kPartCount ||
        std::this_thread::get_id() != s_thread)
        return;
    m_active = true;
    m_outer = t_current;
    t_current = this;
    t_inSearches = part == kPart_Searches;
    m_start = std::chrono::steady_clock::now();
}

FrameCost::Scope::~Scope()
{
    if (!m_active)
        return;
    const uint64_t ns = uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_start).count());
    // A World scope of 10 ms with 4 ms of Physics inside adds 6 ms here; the Physics scope has
    // added its own 4.
    s_ns[m_part] += ns > m_innerNs ? ns - m_innerNs : 0;
    // The outer scope is charged the whole time, which already includes anything nested deeper.
    if (m_outer != nullptr)
        m_outer->m_innerNs += ns;
    t_current = m_outer;
    if (m_part == kPart_Searches)
        t_inSearches = false;
}

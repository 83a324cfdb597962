// The scheduler's frame: activation with its cross-fade set-up, and the steps of Update in
// their order (timing, queued starts, cross-fade grouping, weights, normalisation, evaluation).
#include <cmath>
#include <cstddef>

#include "XSAnim/IXAnimClipLibrary.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XAnimSchedulerRecord.h"

namespace
{
using namespace XAnimRecordBits;

// Wrapping a loop one duration at a time is exact; a step that lags far behind jumps by whole
// durations after this many.
constexpr int kSingleWraps = 16;

// Moves a looping record forward by whole durations until its end lies ahead of now. A record
// without a positive span (a clip without duration, a negative speed) has nothing to wrap by.
void WrapLoop(XAnimRecord& record, float now)
{
    // Equality wraps as well, so the end finishes strictly ahead of now. A record spanning 0 to 2
    // with now at 5 steps to 2 to 4, then to 4 to 6, and stops.
    for (int i = 0; i < kSingleWraps && record.End <= now; ++i)
    {
        const float span = record.End - record.Start;
        if (!(span > 0.0f))
            return;
        record.Start += span;
        record.End += span;
    }
    // Reached with work left only after the single wraps ran out. With a span of 1, an end of 20
    // and now at 25.5, cycles is floor(5.5) + 1 = 6 and the end lands on 26.
    const float span = record.End - record.Start;
    if (record.End <= now && span > 0.0f)
    {
        const float cycles = std::floor((now - record.End) / span) + 1.0f;
        record.Start += cycles * span;
        record.End += cycles * span;
    }
}

// A fade that takes no time is over.
float FadeIn(const XAnimRecord& record, float now)
{
    // The result is not clamped: past FadeEnd it exceeds 1, and a caller that needs a true weight
    // has to limit it.
    const float span = record.FadeEnd - record.FadeStart;
    return span != 0.0f ? (now - record.FadeStart) / span : 1.0f;
}

float FadeOut(const XAnimRecord& record, float now)
{
    const float span = record.FadeEnd - record.FadeStart;
    return span != 0.0f ? (record.FadeEnd - now) / span : 0.0f;
}
} // namespace

// The record comes by value because its state and fade times are settled here before it joins the
// active list. Manual records take no part in cross-fades, neither as the incoming record nor as
// one being replaced.
void XAnimScheduler::Activate(XAnimRecord record)
{
    if (IsManual(record) || m_active.empty())
    {
        SetState(record, kAnimState_Playing);
        record.FadeStart = record.FadeEnd = record.Start;
    }
    else
    {
        // Collects the moment at which the replaced records are gone; it becomes the end of the
        // new record's fade.
        float latest = m_now;
        bool found = false;
        const bool blends = record.FadeEnd - record.FadeStart != 0.0f;
        for (size_t i = 0; i < m_active.size();)
        {
            XAnimRecord& old = m_active[i];
            if (IsManual(old) || !Overlap(old, record))
            {
                ++i;
                continue;
            }
            found = true;
            bool remove = !blends;
            if (blends)
            {
                switch (StateOf(old))
                {
                case kAnimState_Playing:
                    SetState(old, kAnimState_FadingOut);
                    old.FadeStart = record.FadeStart;
                    // A one-shot that ends inside the fade is faded out by its own end instead.
                    // With a fade from 10 to 12 and an old end of 11, the old record fades from 10
                    // to 11, and if it is the only one replaced the new one is fully in at 11 too.
                    if (!Loops(old) && old.End <= record.FadeEnd)
                    {
                        old.FadeEnd = old.End;
                        latest = Larger(latest, old.End);
                    }
                    else
                    {
                        old.FadeEnd = record.FadeEnd;
                        latest = record.FadeEnd;
                    }
                    break;
                case kAnimState_FadingOut:
                    if (record.FadeEnd < old.FadeEnd)
                    {
                        // Re-timed to reach 0 when the new one is in, from the weight it has now.
                        const float span = old.FadeEnd - old.FadeStart;
                        // k is the old record's weight now, and the new start is solved so that
                        // this weight does not jump. Fading from 0 to 4 with now at 2 gives k =
                        // 0.5; for a new end of 3 the start becomes 3 - 1 / 0.5 = 1, and (3 - 2) /
                        // (3 - 1) is again 0.5.
                        const float k = span > 0.0f ? (old.FadeEnd - m_now) / span : 0.0f;
                        if (k == 0.0f)
                        {
                            remove = true;
                            break;
                        }
                        old.FadeStart = record.FadeEnd - (record.FadeEnd - m_now) / k;
                        old.FadeEnd = record.FadeEnd;
                        latest = record.FadeEnd;
                    }
                    else
                    {
                        latest = Larger(latest, old.FadeEnd);
                    }
                    break;
                case kAnimState_FadingIn:
                {
                    // Turned round from the weight it has reached.
                    float k = FadeIn(old, m_now);
                    if (k > 1.0f)
                        k = 1.0f;
                    // The same solving for a start, which may lie far in the past. A fade-in from
                    // 0 to 4 at time 1 has k = 0.25; to be out at 3 it gets the start 3 - 2 / 0.25
                    // = -5, and (3 - 1) / 8 is 0.25. With no weight or no time left there is
                    // nothing to fade, and the record is removed.
                    const float start = k != 0.0f ? record.FadeEnd - (record.FadeEnd - m_now) / k : 0.0f;
                    if (k == 0.0f || start == record.FadeEnd)
                    {
                        remove = true;
                        break;
                    }
                    SetState(old, kAnimState_FadingOut);
                    old.FadeStart = start;
                    old.FadeEnd = record.FadeEnd;
                    break;
                }
                default:
                    break;
                }
            }
            if (remove)
            {
                // old refers into the vector, so its weight must be cleared before the erase. The
                // index stays, as the next record has moved into this place.
                SetWeight(old, 0.0f);
                m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
        }
        if (found)
        {
            SetState(record, kAnimState_FadingIn);
            // When each overlapping record was removed at once, latest is still m_now, and FadeIn
            // then gives 1 for this frame whether the fade started now or earlier.
            record.FadeEnd = latest;
        }
        else
        {
            SetState(record, kAnimState_Playing);
            record.FadeStart = record.FadeEnd = record.Start;
        }
    }
    // Added only after the loop, so the record is never compared with itself and no reference into
    // the vector is in use when it grows.
    m_active.push_back(record);
    GiveTiming(record);
}

// The order matters: finished records leave before a queued one looks for overlaps, grouping
// settles the states that the weights depend on, and normalising reads back the weights just set.
// The instance is evaluated last, with the frame's weights complete.
HRESULT XAnimScheduler::Update()
{
    if (!m_instance)
        return E_FAIL;
    AdvanceActive();
    StartQueued();
    GroupCrossFades();
    SetWeights();
    NormaliseCrossFades();
    m_instance->SetTime(m_now);
    return m_instance->Evaluate();
}

void XAnimScheduler::AdvanceActive()
{
    for (size_t i = 0; i < m_active.size();)
    {
        XAnimRecord& record = m_active[i];
        // This test comes before the loop test, since a looping record that has faded out must
        // leave as well.
        if (StateOf(record) == kAnimState_FadingOut && record.FadeEnd <= m_now)
        {
            SetWeight(record, 0.0f);
            m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (StateOf(record) == kAnimState_FadingIn && !IsManual(record) && record.FadeEnd <= m_now)
        {
            SetWeight(record, 1.0f);
            SetState(record, kAnimState_Playing);
        }
        // Looping records get their timing again each frame and never reach the end test below;
        // the others keep what Activate gave them.
        if (Loops(record))
        {
            if (record.End <= m_now)
                WrapLoop(record, m_now);
            GiveTiming(record);
            ++i;
            continue;
        }
        if (record.End <= m_now)
        {
            // An animation that ends leaves its last pose on what nothing else drives.
            const uint32_t state = StateOf(record);
            if (state == kAnimState_FadingIn || state == kAnimState_Playing)
                m_instance->ApplyLastFrame(ClipOf(record));
            SetWeight(record, 0.0f);
            m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void XAnimScheduler::StartQueued()
{
    for (size_t i = 0; i < m_queued.size();)
    {
        if (m_queued[i].Start <= m_now)
        {
            // Copied out before the erase, which would invalidate a reference. Due records start
            // in queue order, so a later one can cross-fade with one started just before it.
            const XAnimRecord record = m_queued[i];
            m_queued.erase(m_queued.begin() + static_cast<std::ptrdiff_t>(i));
            Activate(record);
            continue;
        }
        ++i;
    }
}

void XAnimScheduler::GroupCrossFades()
{
    // The list is a member so that its storage is reused from one call to the next.
    std::vector<size_t>& overlapping = m_overlapping;
    for (size_t i = 0; i < m_active.size(); ++i)
    {
        if (StateOf(m_active[i]) != kAnimState_FadingIn)
            continue;
        overlapping.clear();
        for (size_t j = 0; j < m_active.size(); ++j)
        {
            if (j != i && Overlap(m_active[i], m_active[j]))
                overlapping.push_back(j);
        }
        if (overlapping.empty())
        {
            SetState(m_active[i], kAnimState_Playing);
            continue;
        }
        bool allOverlap = true;
        // Each pair among the replaced records must overlap; a single one passes trivially. If the
        // incoming record overlaps A and B, but A and B do not overlap each other, both are
        // dropped.
        for (size_t a = 0; allOverlap && a < overlapping.size(); ++a)
        {
            for (size_t b = a + 1; allOverlap && b < overlapping.size(); ++b)
                allOverlap = Overlap(m_active[overlapping[a]], m_active[overlapping[b]]);
        }
        if (allOverlap)
            continue;
        // The records being replaced have nothing in common: they leave at once, and their
        // weights with them, so no stale weight holds an instance slot.
        size_t before = 0;
        // Erasing from the highest index down keeps the remaining stored indices valid. The count
        // of those below i then moves i back to the same record: with i at 3 and records 1 and 4
        // erased, i becomes 2.
        for (size_t k = overlapping.size(); k-- > 0;)
        {
            const size_t j = overlapping[k];
            SetWeight(m_active[j], 0.0f);
            m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(j));
            if (j < i)
                ++before;
        }
        i -= before;
    }
}

void XAnimScheduler::SetWeights()
{
    for (const XAnimRecord& record : m_active)
    {
        // A manual weight is left as it was set elsewhere.
        if (IsManual(record))
            continue;
        float weight = 0.0f;
        switch (StateOf(record))
        {
        case kAnimState_Playing:
        case 4:
            weight = 1.0f;
            break;
        case kAnimState_FadingIn:
            weight = FadeIn(record, m_now);
            break;
        case kAnimState_FadingOut:
            weight = FadeOut(record, m_now);
            break;
        default:
            break;
        }
        SetWeight(record, weight);
    }
}

void XAnimScheduler::NormaliseCrossFades()
{
    for (size_t i = 0; i < m_active.size(); ++i)
    {
        if (StateOf(m_active[i]) != kAnimState_FadingIn)
            continue;
        // What the incoming one leaves over is shared by those it replaces, in proportion.
        float sum = 0.0f;
        for (size_t j = 0; j < m_active.size(); ++j)
        {
            if (j == i || !Overlap(m_active[i], m_active[j]))
                continue;
            // This also takes a later fading-in record out of the outer loop's test, so of two
            // overlapping incoming records the one earlier in the list keeps its weight and the
            // other shares the rest.
            SetState(m_active[j], kAnimState_FadingOut);
            sum += WeightOf(m_active[j]);
        }
        if (sum == 0.0f)
            continue;
        // With w = 0.25 and replaced weights of 0.5 and 1, the factor is 0.75 / 1.5 = 0.5, which
        // makes them 0.25 and 0.5, and the whole adds up to 1.
        const float w = WeightOf(m_active[i]);
        for (size_t j = 0; j < m_active.size(); ++j)
        {
            if (j != i && Overlap(m_active[i], m_active[j]))
                SetWeight(m_active[j], (1.0f - w) / sum * WeightOf(m_active[j]));
        }
    }
}

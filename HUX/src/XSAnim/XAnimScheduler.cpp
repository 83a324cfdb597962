/*
 * Schedules clips as records of absolute start, end and fade times, held in an active and a queued
 * list. Play turns a request into a record and either activates it at once or queues it; Stop,
 * SetLooping and the queries find records again by the id Play returned. Results reach the
 * animation instance as clip weights and timings. SetAnimInstance has to come before Play, because
 * clips are checked against the instance's library, and it also rebuilds the per-clip binding bits
 * that Overlap reads.
 */
#include "XSAnim/XAnimScheduler.h"

#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "XSAnim/XAnimSchedulerRecord.h"
#include "XSAnim/XSAnimModule.h"

const CLSID CLSID_XAnimScheduler = {
    0x9471F75B, 0xFCEA, 0x4620, {0x92, 0x91, 0x29, 0xE1, 0xAE, 0x04, 0x31, 0x85}};

namespace
{
IXUnknown* Factory()
{
    return static_cast<IXAnimScheduler*>(XAnimScheduler::Create());
}

constexpr HuxClassDescriptor kDescriptor = {
    "XAnimScheduler", 0, sizeof(XAnimScheduler), &CLSID_XAnimScheduler, &g_XSAnimModule, 0, 0, 0, nullptr};
// Defined before the registrar that takes its address: objects in one source file are constructed
// in order of definition, so the record is complete when it is registered.
HuxClass g_record(&kDescriptor, &g_record, &Factory);
const HuxClassRegistrar g_registrar(&g_record);

using namespace XAnimRecordBits;
} // namespace

XAnimScheduler::XAnimScheduler()
{
    HuxClass::AddInstance(&g_record, this);
}

XAnimScheduler::~XAnimScheduler()
{
    ZeroEveryWeight();
}

XAnimScheduler* XAnimScheduler::Create()
{
    return new (std::nothrow) XAnimScheduler;
}

HuxClass* XAnimScheduler::GetStaticClass()
{
    return &g_record;
}

HuxClass* XAnimScheduler::GetClass()
{
    return &g_record;
}

// Without an instance or a library the clip count is 0 and the loop does not run, so the
// destructor can call this in any state.
void XAnimScheduler::ZeroEveryWeight()
{
    IXAnimClipLibrary* library = m_instance ? m_instance->GetClipLibrary() : nullptr;
    const uint32_t clips = library != nullptr ? library->GetHeader()->ClipCount : 0;
    for (uint32_t clip = 0; clip < clips; ++clip)
        m_instance->SetClipWeight(clip, 0.0f);
}

// The instance is stored first, so Stop zeroes the weights of the new one, and the channel sets
// are built from its library. Old records are dropped because their clip numbers index the
// previous library. A null instance leaves both lists and the sets empty.
HRESULT XAnimScheduler::SetAnimInstance(IXAnimInstance* instance)
{
    m_instance = instance;
    Stop(kAnimStopAll);
    RebuildChannelSets();
    return S_OK;
}

void XAnimScheduler::RebuildChannelSets()
{
    m_channelSets.clear();
    m_setWords = 0;
    IXAnimClipLibrary* library = m_instance ? m_instance->GetClipLibrary() : nullptr;
    if (library == nullptr)
        return;
    const uint32_t bindings = library->GetHeader()->BindingCount;
    const uint32_t clips = library->GetHeader()->ClipCount;
    // Rounds up to whole words. With 40 bindings each clip gets 2 words, so binding 37 of clip 3
    // is bit 5 of word 3 * 2 + 1 = 7.
    m_setWords = (bindings + 31) / 32;
    m_channelSets.assign(static_cast<size_t>(clips) * m_setWords, 0);
    for (uint32_t clip = 0; clip < clips; ++clip)
    {
        const XAnimChannelList* channels = library->GetChannels(clip);
        for (size_t k = 0; channels != nullptr && k < channels->size(); ++k)
        {
            const XAnimChannelRecord& channel = (*channels)[k];
            // The range test keeps a bad binding index from setting a bit in another clip's words
            // or beyond the array. Channels without keys do not count as driving their binding.
            if (!channel.Keys.empty() && channel.BindingIndex < bindings)
                m_channelSets[clip * m_setWords + channel.BindingIndex / 32] |=
                    1u << (channel.BindingIndex % 32);
        }
    }
}

bool XAnimScheduler::Overlap(const XAnimRecord& a, const XAnimRecord& b) const
{
    const size_t first = static_cast<size_t>(ClipOf(a)) * m_setWords;
    const size_t second = static_cast<size_t>(ClipOf(b)) * m_setWords;
    // Also covers the time before any sets are built, and clips outside them: such records count
    // as not overlapping.
    if (first + m_setWords > m_channelSets.size() || second + m_setWords > m_channelSets.size())
        return false;
    for (uint32_t w = 0; w < m_setWords; ++w)
    {
        if ((m_channelSets[first + w] & m_channelSets[second + w]) != 0)
            return true;
    }
    return false;
}

void XAnimScheduler::SetWeight(const XAnimRecord& record, float weight)
{
    m_instance->SetClipWeight(ClipOf(record), weight);
}

float XAnimScheduler::WeightOf(const XAnimRecord& record)
{
    const XAnimClipState* state = m_instance->GetClipState(ClipOf(record));
    return state != nullptr ? state->Weight : 0.0f;
}

// Offset plus time times speed gives 0 at Start and the clip's duration at End. A clip of 2
// seconds placed from 10 to 11 gets speed 2 and offset -20: 10 maps to 0, 11 to 2.
void XAnimScheduler::GiveTiming(const XAnimRecord& record)
{
    IXAnimClipLibrary* library = m_instance->GetClipLibrary();
    const XAnimClipRecord* clip = library != nullptr ? library->GetClip(ClipOf(record)) : nullptr;
    const float span = record.End - record.Start;
    // A clip without duration stays at clip time 0.
    const float speed = span != 0.0f && clip != nullptr ? clip->Duration / span : 0.0f;
    m_instance->SetClipTiming(ClipOf(record), -record.Start * speed, speed);
}

uint32_t XAnimScheduler::Play(uint32_t clip, uint32_t loop, uint32_t callerFlag, uint32_t manualWeight,
                              float delay, float speed, float blend)
{
    // The id is used up whether or not the animation is scheduled.
    const uint32_t id = m_nextId++;
    IXAnimClipLibrary* library = m_instance ? m_instance->GetClipLibrary() : nullptr;
    // The kMaxClips test matters because clip is later put into Bits unmasked, where a larger
    // number would spill into the neighbouring bits. Speed is a divisor below, so 0 is refused.
    if (library == nullptr || clip >= library->GetHeader()->ClipCount || clip >= kMaxClips || speed == 0.0f)
        return kAnimNoId;

    float queueLeft = 0.0f;
    const bool queueEnds = GetQueueRemainingTime(&queueLeft);
    // A negative delay means "after everything scheduled", which has no answer while something
    // loops.
    if (delay < 0.0f)
    {
        if (!queueEnds)
            return kAnimNoId;
        delay = queueLeft;
    }
    // A negative blend asks for a fade as long as the overlap with what is already scheduled. If
    // that ends in 5 seconds and delay is 3, blend becomes 2; with no overlap it becomes 0.
    if (blend < 0.0f)
        blend = queueLeft - delay >= 0.0f ? queueLeft - delay : 0.0f;

    XAnimRecord record;
    record.Start = m_now + delay;
    record.End = record.Start + library->GetClip(clip)->Duration / speed;
    record.FadeStart = record.Start;
    // The fade-in never outlasts the animation: start 3, end 4 and blend 2 give a FadeEnd of 4,
    // not 5.
    record.FadeEnd = record.End < record.Start + blend ? record.End : record.Start + blend;
    record.Bits = clip | (loop != 0 ? kAnimRecord_Loop : 0) | (callerFlag != 0 ? kAnimRecord_CallerFlag : 0) |
                  (manualWeight != 0 ? kAnimRecord_ManualWeight : 0) | (id << kAnimRecord_IdShift);
    SetState(record, record.FadeEnd != record.Start ? kAnimState_FadingIn : kAnimState_Playing);
    if (delay == 0.0f)
        Activate(record);
    else
        m_queued.push_back(record);
    return id;
}

HRESULT XAnimScheduler::SetTime(float time)
{
    m_now = time;
    return S_OK;
}

// The pointer refers into one of the vectors, so it must not be kept across a call that adds or
// removes records.
XAnimRecord* XAnimScheduler::Find(uint32_t id)
{
    for (std::vector<XAnimRecord>* list : {&m_active, &m_queued})
    {
        for (XAnimRecord& record : *list)
        {
            if (IdOf(record) == id)
                return &record;
        }
    }
    return nullptr;
}

const XAnimRecord* XAnimScheduler::FindAnimation(uint32_t id)
{
    return Find(id);
}

// An unknown id answers true with 0 seconds. A looping animation answers false, though seconds
// still holds the time to its current End.
bool XAnimScheduler::GetRemainingTime(uint32_t id, float* seconds)
{
    const XAnimRecord* record = Find(id);
    const float left = record != nullptr ? Larger(m_now, record->End) - m_now : 0.0f;
    if (seconds != nullptr)
        *seconds = left;
    return record == nullptr || !Loops(*record);
}

// With nothing scheduled the answer is true and 0 seconds. The scan stops at the first looping
// record, so on false the seconds cover only the records seen up to there.
bool XAnimScheduler::GetQueueRemainingTime(float* seconds)
{
    float end = m_now;
    bool ends = true;
    for (const XAnimRecord& record : m_active)
    {
        end = Larger(end, record.End);
        if (Loops(record))
        {
            ends = false;
            break;
        }
    }
    for (size_t i = 0; ends && i < m_queued.size(); ++i)
    {
        end = Larger(end, m_queued[i].End);
        if (Loops(m_queued[i]))
            ends = false;
    }
    if (seconds != nullptr)
        *seconds = end - m_now;
    return ends;
}

bool XAnimScheduler::IsScheduled(uint32_t id)
{
    return Find(id) != nullptr;
}

bool XAnimScheduler::IsActive(uint32_t id)
{
    for (const XAnimRecord& record : m_active)
    {
        if (IdOf(record) == id)
            return true;
    }
    return false;
}

uint32_t XAnimScheduler::SetLooping(uint32_t id, bool on)
{
    XAnimRecord* record = Find(id);
    if (record == nullptr)
        return 0;
    record->Bits = on ? record->Bits | kAnimRecord_Loop : record->Bits & ~kAnimRecord_Loop;
    return 1;
}

uint32_t XAnimScheduler::Stop(int32_t id)
{
    if (id == kAnimStopQueued)
    {
        m_queued.clear();
        return 0;
    }
    if (id == kAnimStopAll)
    {
        m_active.clear();
        m_queued.clear();
        // SetAnimInstance can arrive here with a null instance.
        if (m_instance)
            ZeroEveryWeight();
        return 0;
    }
    for (std::vector<XAnimRecord>* list : {&m_active, &m_queued})
    {
        for (size_t i = 0; i < list->size(); ++i)
        {
            if (IdOf((*list)[i]) == static_cast<uint32_t>(id))
            {
                if (m_instance)
                    SetWeight((*list)[i], 0.0f);
                // Erasing shifts the later records and invalidates references to them, so the
                // method returns at once instead of continuing the loop.
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                return 1;
            }
        }
    }
    return 0;
}

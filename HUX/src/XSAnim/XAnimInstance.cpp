/*
 * Blends the weighted clips of a library and writes the results into bound object fields.
 * SetClipLibrary sizes the per-clip state, and SetClipWeight moves clips in and out of the active
 * slots as their weight leaves or returns to zero. Evaluate then clears the sums, lets Blend
 * accumulate one value and one weight sum per binding, refreshes the contribution flags if they
 * are stale, and has Apply write the fields. ApplyLastFrame feeds the same Apply from a clip's
 * last keys instead. Both return E_FAIL while nothing is bound.
 */
#include "XSAnim/XAnimInstance.h"

#include <algorithm>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XFieldDescriptor.h"
#include "XSAnim/XSAnimModule.h"

const CLSID CLSID_XAnimInstance = {
    0x966FAAF8, 0x1847, 0x4395, {0x9F, 0x74, 0xB2, 0xEB, 0x37, 0xE1, 0xD4, 0x65}};

namespace
{
IXUnknown* Factory()
{
    return static_cast<IXAnimInstance*>(XAnimInstance::Create());
}

constexpr HuxClassDescriptor kDescriptor = {
    "XAnimInstance", 0, sizeof(XAnimInstance), &CLSID_XAnimInstance, &g_XSAnimModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, &g_record, &Factory);
const HuxClassRegistrar g_registrar(&g_record);

constexpr uint8_t kLastComponent = 31;
} // namespace

XAnimInstance::XAnimInstance()
{
    std::fill(std::begin(m_activeClips), std::end(m_activeClips), -1);
    HuxClass::AddInstance(&g_record, this);
}

XAnimInstance* XAnimInstance::Create()
{
    return new (std::nothrow) XAnimInstance;
}

HuxClass* XAnimInstance::GetStaticClass()
{
    return &g_record;
}

HuxClass* XAnimInstance::GetClass()
{
    return &g_record;
}

HRESULT XAnimInstance::SetClipLibrary(IXAnimClipLibrary* library)
{
    // A clip state names its clip in 16 signed bits.
    const uint32_t clips = library != nullptr ? library->GetHeader()->ClipCount : 0;
    const uint32_t bindings = library != nullptr ? library->GetHeader()->BindingCount : 0;
    // The highest index accepted is 32767, the largest an int16_t holds. A null library counts as
    // zero clips and zero bindings.
    if (clips > kMaxClips)
        return E_INVALIDARG;
    try
    {
        m_clipStates.resize(clips);
        m_contributes.resize(bindings, 1);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    m_library = library;
    for (uint32_t i = 0; i < clips; ++i)
        m_clipStates[i].ClipIndex = static_cast<int16_t>(i);
    m_contributesDirty = true;
    // Blend indexes m_clipStates with these slots without a range check, so none may survive from
    // a library with more clips.
    std::fill(std::begin(m_activeClips), std::end(m_activeClips), -1);
    return S_OK;
}

HRESULT XAnimInstance::SetSearchAction(IXSearchAction* search)
{
    m_search = search;
    return S_OK;
}

HRESULT XAnimInstance::SetTime(float time)
{
    m_time = time;
    return S_OK;
}

// The pointer goes into a vector that SetClipLibrary may reallocate, so it should not be kept
// across that call. A weight written through it bypasses the slot handling in SetClipWeight.
XAnimClipState* XAnimInstance::GetClipState(uint32_t clip)
{
    return clip < m_clipStates.size() ? &m_clipStates[clip] : nullptr;
}

HRESULT XAnimInstance::SetClipWeight(uint32_t clip, float weight)
{
    if (clip >= m_clipStates.size())
        return E_INVALIDARG;
    XAnimClipState& state = m_clipStates[clip];
    // Only a change between zero and nonzero touches the slots and the flags; going from 0.3 to
    // 0.7 just stores the new weight.
    if (weight != 0.0f && state.Weight == 0.0f)
    {
        // The first free slot; with all 16 taken the clip keeps its weight without contributing.
        m_contributesDirty = true;
        for (int32_t& slot : m_activeClips)
        {
            if (slot < 0)
            {
                slot = static_cast<int32_t>(clip);
                break;
            }
        }
    }
    else if (weight == 0.0f && state.Weight != 0.0f)
    {
        m_contributesDirty = true;
        for (int32_t& slot : m_activeClips)
        {
            if (slot == static_cast<int32_t>(clip))
                slot = -1;
        }
    }
    state.Weight = weight;
    return S_OK;
}

HRESULT XAnimInstance::SetClipTiming(uint32_t clip, float offset, float scale)
{
    if (clip >= m_clipStates.size())
        return E_INVALIDARG;
    m_clipStates[clip].TimeOffset = offset;
    m_clipStates[clip].TimeScale = scale;
    return S_OK;
}

XContainer* XAnimInstance::GetBoundTarget(uint32_t binding)
{
    return binding < m_bound.size() ? m_bound[binding].Target.Get() : nullptr;
}

HRESULT XAnimInstance::Evaluate()
{
    if (m_bound.empty())
        return E_FAIL;
    // A binding that no clip reaches must not keep the previous evaluation's value or weight sum.
    std::fill(m_values.begin(), m_values.end(), 0.0f);
    std::fill(m_weightSums.begin(), m_weightSums.end(), 0.0f);
    Blend();
    // Has to come before Apply, which reads these flags to decide which components to write.
    if (m_contributesDirty)
        RebuildContributes();
    Apply();
    return S_OK;
}

void XAnimInstance::Blend()
{
    const uint32_t bindings = static_cast<uint32_t>(m_bound.size());
    bool first = true;
    for (int32_t clip : m_activeClips)
    {
        if (clip < 0 || m_clipStates[clip].Weight == 0.0f)
            continue;
        const XAnimClipState& state = m_clipStates[clip];
        const float w = state.Weight;
        // The scale applies to the instance time only, not to the offset: time 2, scale 0.5 and
        // offset 1 give clip time 2.
        const float local = m_time * state.TimeScale + state.TimeOffset;
        const XAnimChannelList* channels = m_library->GetChannels(static_cast<uint32_t>(clip));
        for (size_t k = 0; channels != nullptr && k < channels->size(); ++k)
        {
            const XAnimChannelRecord& channel = (*channels)[k];
            const uint32_t b = channel.BindingIndex;
            if (b >= bindings)
                continue;
            const bool animated = (channel.Bits & kAnimChannel_MustContribute) != 0;
            const bool maximum = (m_bound[b].Flags & kAnimBinding_MaxBlend) != 0;
            if (first)
            {
                // The first clip sets what later ones add to (or take the larger of).
                float value = 0.0f;
                if (animated)
                {
                    const float f = m_curves.EvaluateCurve(&channel, local);
                    // Maximum blending ignores the clip's weight and starts from 0, so a negative
                    // curve value is raised to 0 here.
                    value = maximum ? (f > 0.0f ? f : 0.0f) : f * w;
                }
                m_values[b] = value;
                // In the first clip a channel that is not animated still sets 0 and adds its
                // weight; in later clips such a channel is skipped.
                m_weightSums[b] += w;
            }
            else if (animated)
            {
                const float f = m_curves.EvaluateCurve(&channel, local);
                if (maximum)
                {
                    if (f > m_values[b])
                        m_values[b] = f;
                }
                else
                {
                    // Curve values 4 and 10 at weights 0.25 and 0.5 sum to 6 with a weight sum of
                    // 0.75; a normalised binding then gets 8 in Apply.
                    m_values[b] += f * w;
                    m_weightSums[b] += w;
                }
            }
        }
        // Even a clip without curves is the first visited.
        first = false;
    }
}

// Goes by weight, not by slot, so ApplyLastFrame can make a clip count even when all the slots are
// taken.
void XAnimInstance::RebuildContributes()
{
    std::fill(m_contributes.begin(), m_contributes.end(), 0);
    for (uint32_t clip = 0; clip < m_clipStates.size(); ++clip)
    {
        if (m_clipStates[clip].Weight == 0.0f)
            continue;
        const XAnimChannelList* channels = m_library->GetChannels(clip);
        for (size_t k = 0; channels != nullptr && k < channels->size(); ++k)
        {
            const XAnimChannelRecord& channel = (*channels)[k];
            if ((channel.Bits & kAnimChannel_MustContribute) != 0 &&
                channel.BindingIndex < m_contributes.size())
                m_contributes[channel.BindingIndex] = 1;
        }
    }
    m_contributesDirty = false;
}

void XAnimInstance::Apply()
{
    // The two tables are sized separately, so the walk stops at the shorter one.
    const size_t count = std::min(m_bound.size(), m_contributes.size());
    size_t i = 0;
    while (i < count)
    {
        const BoundChannel& head = m_bound[i];
        uint32_t mask = 0;
        size_t j = i;
        // A run is made of neighbouring entries only; bindings of one field that are not adjacent
        // would be written by separate calls, each with its own mask.
        for (; j < count && m_bound[j].Target == head.Target && m_bound[j].Field == head.Field; ++j)
        {
            const BoundChannel& entry = m_bound[j];
            // A component past 31 would overrun m_components and shift the 32-bit mask by its full
            // width or more. One that no weighted clip animates stays out of the mask.
            if (entry.SubEntry > kLastComponent || m_contributes[j] == 0)
                continue;
            // Weights of opposite sign can cancel to a zero sum; the blended value is then written
            // undivided.
            const bool normalise = (entry.Flags & kAnimBinding_Normalise) != 0 && m_weightSums[j] != 0.0f;
            m_components[entry.SubEntry] = normalise ? m_values[j] / m_weightSums[j] : m_values[j];
            mask |= 1u << entry.SubEntry;
        }
        // The mask tells the descriptor which components count: entries 0 and 2 give 5. A run
        // where nothing contributes makes no call.
        if (mask != 0 && head.Target && head.Descriptor != nullptr)
            head.Descriptor->SetFromFloats(head.Target, mask, m_components);
        i = j;
    }
}

HRESULT XAnimInstance::ApplyLastFrame(uint32_t clip)
{
    if (m_bound.empty())
        return E_FAIL;
    if (clip >= m_clipStates.size())
        return E_INVALIDARG;
    std::fill(m_values.begin(), m_values.end(), 0.0f);
    std::fill(m_weightSums.begin(), m_weightSums.end(), 0.0f);
    const XAnimChannelList* channels = m_library->GetChannels(clip);
    for (size_t k = 0; channels != nullptr && k < channels->size(); ++k)
    {
        const XAnimChannelRecord& channel = (*channels)[k];
        if ((channel.Bits & kAnimChannel_MustContribute) == 0 || channel.BindingIndex >= m_bound.size() ||
            channel.Keys.empty())
            continue;
        // Takes the stored value of the final key directly, so the clip's time offset and scale
        // and the infinity settings play no part.
        m_values[channel.BindingIndex] = channel.Keys.back().Value;
        // A sum of 1 makes the division in Apply leave the key's value unchanged on normalised
        // bindings.
        m_weightSums[channel.BindingIndex] = 1.0f;
    }
    // The clip counts as contributing for this one apply.
    const float remembered = m_clipStates[clip].Weight;
    // If the clip's weight was zero, this marks the flags stale, so the rebuild below includes its
    // bindings.
    SetClipWeight(clip, 1.0f);
    if (m_contributesDirty)
        RebuildContributes();
    // The weight can be restored before Apply, which reads the flags, values and sums but no clip
    // weight. Going back to zero frees the slot and marks the flags stale again, so the next
    // Evaluate rebuilds them without this clip.
    SetClipWeight(clip, remembered);
    Apply();
    return S_OK;
}

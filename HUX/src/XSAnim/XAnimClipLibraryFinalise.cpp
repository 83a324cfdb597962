// Building a library in memory: the binding and clip orders, string sharing and culling.
#include <algorithm>
#include <cstring>
#include <numeric>

#include "XSAnim/XAnimClipLibrary.h"

namespace
{
int CompareBytes(const XString& a, const XString& b)
{
    const uint32_t lengthA = a.GetLength();
    const uint32_t lengthB = b.GetLength();
    const int order =
        std::memcmp(static_cast<const char*>(a), static_cast<const char*>(b), std::min(lengthA, lengthB));
    if (order != 0)
        return order;
    return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
}

bool BindingLess(const XAnimBindingRecord& a, const XAnimBindingRecord& b)
{
    const int path = CompareBytes(a.NodePath, b.NodePath);
    if (path != 0)
        return path < 0;
    if (a.Field != b.Field)
        return a.Field < b.Field;
    return a.SubEntry < b.SubEntry;
}

// The index list 0 .. n-1 in the order a stable bubble sort by less leaves it (equal entries
// keep their order); a stable sort gives the same list without the quadratic cost.
template <class Less> std::vector<uint32_t> StableOrder(size_t n, Less less)
{
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

// New v[i] is old v[order[i]], moved along each cycle of the permutation. scratch must have
// the capacity of order already, so nothing here allocates.
template <class T>
void ApplyOrder(std::vector<T>& v, const std::vector<uint32_t>& order, std::vector<uint32_t>& scratch)
{
    scratch.assign(order.begin(), order.end());
    for (uint32_t i = 0; i < scratch.size(); ++i)
    {
        if (scratch[i] == i)
            continue;
        T held = std::move(v[i]);
        uint32_t j = i;
        while (scratch[j] != i)
        {
            const uint32_t from = scratch[j];
            v[j] = std::move(v[from]);
            scratch[j] = j;
            j = from;
        }
        v[j] = std::move(held);
        scratch[j] = j;
    }
}
} // namespace

HRESULT XAnimClipLibrary::SortBindings()
{
    const uint32_t count = m_header.BindingCount;
    if (count == 0)
        return S_OK;
    // Channel i belongs to binding i only while the library is built: a culled list names its
    // bindings by index, and moving its entries would pair curves with the wrong bindings.
    if (m_culled)
        return E_FAIL;
    for (const std::unique_ptr<XAnimChannelList>& list : m_channels)
    {
        if (list->size() != count)
            return E_FAIL;
    }
    std::vector<uint32_t> order;
    std::vector<uint32_t> scratch;
    try
    {
        order = StableOrder(count, [this](uint32_t a, uint32_t b)
                            { return BindingLess(m_bindings[a], m_bindings[b]); });
        scratch.reserve(count);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    ApplyOrder(m_bindings, order, scratch);
    for (std::unique_ptr<XAnimChannelList>& list : m_channels)
        ApplyOrder(*list, order, scratch);
    return S_OK;
}

HRESULT XAnimClipLibrary::SortClips()
{
    if (m_clips.empty())
        return S_OK;
    std::vector<uint32_t> order;
    std::vector<uint32_t> scratch;
    try
    {
        order = StableOrder(m_clips.size(), [this](uint32_t a, uint32_t b)
                            { return CompareBytes(m_clips[a].Name, m_clips[b].Name) < 0; });
        scratch.reserve(order.size());
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    ApplyOrder(m_clips, order, scratch);
    ApplyOrder(m_channels, order, scratch);
    return S_OK;
}

void XAnimClipLibrary::Cull()
{
    const uint32_t bindings = m_header.BindingCount;
    for (std::unique_ptr<XAnimChannelList>& list : m_channels)
    {
        size_t kept = 0;
        for (size_t position = 0; position < list->size(); ++position)
        {
            XAnimChannelRecord& channel = (*list)[position];
            // A channel past the last binding (a library without bindings) drives nothing an
            // instance could index.
            if (position >= bindings || (channel.Bits & kAnimChannel_MustContribute) == 0 ||
                channel.Keys.empty())
                continue;
            channel.BindingIndex = static_cast<uint16_t>(position);
            if (kept != position)
                (*list)[kept] = std::move(channel);
            ++kept;
        }
        list->resize(kept);
    }
}

HRESULT XAnimClipLibrary::Finalise()
{
    // A culled library keeps its binding order (SortBindings would refuse it); a library being
    // built whose channel lists do not match its bindings is refused, and left as it was.
    if (!m_culled)
    {
        const HRESULT hr = SortBindings();
        if (FAILED(hr))
            return hr;
    }
    if (const HRESULT hr = SortClips(); FAILED(hr))
        return hr;

    // Equal neighbouring paths share one string object.
    for (size_t i = 1; i < m_bindings.size(); ++i)
    {
        if (CompareBytes(m_bindings[i].NodePath, m_bindings[i - 1].NodePath) == 0)
            m_bindings[i].NodePath = m_bindings[i - 1].NodePath;
    }

    if (!m_culled)
    {
        Cull();
        m_culled = true;
    }
    return S_OK;
}

/*
 * Keeps an ordered list of graph filters and runs it as one action. The list is filled through
 * AddFilter and InsertFilter, and Apply later walks it from the first slot to the last. Neither
 * way in refuses null, so Apply and both searches test a slot before using it. The searches answer
 * the lowest matching index, which GetFilter accepts.
 */
#include "XS/actions/filters/XGraphFilter.h"

#include <cstring>
#include <utility>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XS/core/XSModule.h"

const IID IID_IXGraphFilterAction = {
    0x1699F1D5, 0xC34A, 0x49BA, {0x91, 0x6B, 0x33, 0x22, 0xBD, 0xFA, 0x84, 0xF3}};
const IID IID_IXGraphFilter = {0x2DB555C2, 0x03FB, 0x44D6, {0xA4, 0x81, 0x4F, 0x1C, 0x63, 0xA1, 0x8D, 0xCC}};
const CLSID CLSID_XGraphFilter = {
    0xDA882097, 0x17C6, 0x41A1, {0x9B, 0xF9, 0x1E, 0x01, 0x30, 0x71, 0x50, 0x59}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XGraphFilter", 0, sizeof(XGraphFilter), &CLSID_XGraphFilter, &g_XSModule, 0, 0, 0, nullptr};
// Must stay above the registrar: objects in one file are constructed in order of declaration, and
// the registrar is given this one's address.
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XGraphFilter>);
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XGraphFilter::GetStaticClass()
{
    return &g_class;
}

HRESULT XGraphFilter::Apply(XContainer* graph)
{
    for (const HuxPtr<IXGraphFilterAction>& filter : m_filters)
    {
        if (filter.Get() == nullptr)
            continue;
        HRESULT hr = filter->PreApply(graph);
        // A failed PreApply skips both later hooks, and a failed Apply skips PostApply, so a
        // filter cannot count on PostApply for its cleanup.
        if (SUCCEEDED(hr))
            hr = filter->Apply(graph);
        if (SUCCEEDED(hr))
            hr = filter->PostApply(graph);
        // Filters that already ran are not undone. Success codes other than S_OK are dropped.
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XGraphFilter::AddFilter(IXGraphFilterAction* filter)
{
    return m_filters.Append(filter);
}

HRESULT XGraphFilter::InsertFilter(uint32_t index, IXGraphFilterAction* filter)
{
    const uint32_t count = m_filters.GetCount();
    if (index >= count)
        return m_filters.Append(filter);
    // Growing by an empty slot first means a failed append returns before any filter has moved.
    const HRESULT hr = m_filters.Append(nullptr);
    if (FAILED(hr))
        return hr;
    // Runs from the top down so that no filter is overwritten before it is moved. With 3 filters
    // and index 1, slot 2 goes to 3, then slot 1 to 2, and slot 1 takes the new filter.
    for (uint32_t i = count; i > index; --i)
        m_filters[i] = std::move(m_filters[i - 1]);
    m_filters[index] = filter;
    return S_OK;
}

HRESULT XGraphFilter::KeepFilter(uint32_t)
{
    return S_OK;
}

IXGraphFilterAction* XGraphFilter::GetFilter(uint32_t index)
{
    return index < m_filters.GetCount() ? m_filters[index].Get() : nullptr;
}

int32_t XGraphFilter::FindFilterByClassName(const char* name)
{
    for (uint32_t i = 0; i < m_filters.GetCount(); ++i)
    {
        HuxClass* record = m_filters[i].Get() != nullptr ? m_filters[i]->GetClass() : nullptr;
        if (record != nullptr && name != nullptr && std::strcmp(record->GetName(), name) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t XGraphFilter::FindFilterByClassId(const CLSID& classId)
{
    for (uint32_t i = 0; i < m_filters.GetCount(); ++i)
    {
        HuxClass* record = m_filters[i].Get() != nullptr ? m_filters[i]->GetClass() : nullptr;
        const CLSID* id = record != nullptr ? record->GetClassId() : nullptr;
        if (id != nullptr && *id == classId)
            return static_cast<int32_t>(i);
    }
    return -1;
}

HRESULT XGraphFilter::SetFilterSetting(uint32_t setting)
{
    m_setting = setting;
    return S_OK;
}

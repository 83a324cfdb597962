// IXGraphFilter: a graph-filter action that holds an ordered list of graph-filter actions and
// runs them one after another on the graph it is applied to. Implemented by XGraphFilter.
#pragma once

#include <cstdint>

#include "XS/actions/filters/IXGraphFilterAction.h"

extern const IID IID_IXGraphFilter;

class IXGraphFilter : public IXGraphFilterAction
{
public:
    // Appends the filter with a reference taken. Answers 0.
    virtual HRESULT AddFilter(IXGraphFilterAction* filter) = 0;
    // Moves the filters from index on up by one and puts this one (referenced) there; an index
    // past the end appends. Answers 0.
    virtual HRESULT InsertFilter(uint32_t index, IXGraphFilterAction* filter) = 0;
    // A slot of the interface that takes an index and changes nothing; answers 0.
    virtual HRESULT KeepFilter(uint32_t index) = 0;
    // The filter at index (no reference added); null past the end.
    virtual IXGraphFilterAction* GetFilter(uint32_t index) = 0;
    virtual uint32_t GetFilterCount() = 0;
    // Index of the first filter of that class, or -1.
    virtual int32_t FindFilterByClassName(const char* name) = 0;
    virtual int32_t FindFilterByClassId(const CLSID& classId) = 0;
    // A value the filter only stores (1 at creation).
    virtual HRESULT SetFilterSetting(uint32_t setting) = 0;
    virtual uint32_t GetFilterSetting() = 0;
};

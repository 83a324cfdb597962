// What a list field puts in a store, read back for the list field tests.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"

// The field's answer, the ids of its rows and the selected row (-2 when the store holds no ids).
struct ListedRows
{
    uint32_t answer;
    std::vector<uint32_t> rows;
    int32_t selected;
};

// The field called with the request over a fresh store, and what it listed there.
template <class Call> ListedRows ListRows(cNDS_FieldRequest request, Call&& call)
{
    cNDS_Store store;
    request.m_pStore = &store;
    ListedRows listed{call(&request), {}, -2};
    if (const cNDS_Base_Store* ids = store.GetTyped())
    {
        for (int32_t i = 0; i < ids->GetRowCount(); ++i)
            listed.rows.push_back(ids->GetID(i));
        listed.selected = ids->m_SelectedRow;
    }
    return listed;
}

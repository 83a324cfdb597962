// The callback a registrar registers at a data-field index, taken from a recording of its
// registrations.
#pragma once

#include <cstdint>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/DataBinding/cNDS_System.h"

inline cNDS_FieldCallback FieldCallback(cIP2_RegisterFunc registrar, uint32_t index)
{
    XID_TypeIDSystem::GetInstance();
    RecordingCallbacks callbacks;
    registrar(&callbacks);
    for (const RecordingCallbacks::Call& call : callbacks.calls)
        if ((call.global & 0xFFFFu) == index)
            return reinterpret_cast<cNDS_FieldCallback>(call.function);
    return nullptr;
}

// The registrar's field indices in the order it registers them.
inline std::vector<uint32_t> RegisteredFields(cIP2_RegisterFunc registrar)
{
    XID_TypeIDSystem::GetInstance();
    RecordingCallbacks callbacks;
    registrar(&callbacks);
    std::vector<uint32_t> indices;
    for (const RecordingCallbacks::Call& call : callbacks.calls)
        indices.push_back(call.global & 0xFFFFu);
    return indices;
}

// The field at the index called with the request; 0 when the registrar has none there.
inline uint32_t CallField(cIP2_RegisterFunc registrar, uint32_t index, cNDS_CallbackData* request)
{
    const cNDS_FieldCallback field = FieldCallback(registrar, index);
    return field != nullptr ? field(request) : 0u;
}

// A table field of the registrar called with a store of its own: the rows it put in the store
// and its selected row (-2 when the store holds no rows); the field's answer.
inline uint32_t ListField(cIP2_RegisterFunc registrar, uint32_t index, std::vector<uint32_t>* rows, int32_t* selected)
{
    cNDS_Store store;
    cNDS_CallbackData request;
    request.m_pStore = &store;
    const uint32_t answer = CallField(registrar, index, &request);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    rows->clear();
    *selected = -2;
    if (ids != nullptr)
    {
        for (int32_t i = 0; i < ids->GetRowCount(); ++i)
            rows->push_back(ids->GetValues()[i]);
        *selected = ids->m_SelectedRow;
    }
    return answer;
}

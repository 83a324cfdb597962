// WidgetCallbackKit: callbacks the widgets' tests hand to the 2D system's callback registry: a
// record of a kind at a local index with a function at a global index, as the database and a
// screen's registration make them. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_CallbackRegistry.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace WidgetCallbackKit
{
constexpr uint32_t kActivator = 5;
constexpr uint32_t kDialog = 6;

// The record's local ID; a null function leaves the record without one.
inline uint32_t Add(cIP2_2DSystem& ui, uint32_t kind, uint32_t localIndex, cIP2_CallbackFunc function)
{
    cIP2_CallbackRecord* record = ui.GetCallbackRegistry().CreateRecord(kind, localIndex, localIndex + 100);
    if (record == nullptr)
        return 0;
    cIP2_CallbackInterface& callbacks = ui.GetCallbacks();
    callbacks.Initialise({});
    if (function != nullptr)
        callbacks.RegisterCallback(localIndex + 100, function);
    return record->GetLocalID();
}
template <class F> uint32_t Add(cIP2_2DSystem& ui, uint32_t kind, uint32_t localIndex, F* function)
{
    return Add(ui, kind, localIndex, reinterpret_cast<cIP2_CallbackFunc>(function));
}
inline uint32_t Add(cIP2_2DSystem& ui, uint32_t kind, uint32_t localIndex, std::nullptr_t)
{
    return Add(ui, kind, localIndex, cIP2_CallbackFunc(nullptr));
}

// The local ID a record of the kind would have at the index.
inline uint32_t IdOf(uint32_t kind, uint32_t localIndex)
{
    return cIP2_CallbackRegistry::TypeOfKind(kind) << 16 | localIndex;
}
} // namespace WidgetCallbackKit

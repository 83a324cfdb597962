// The screen callbacks' registration: the master, one registrar per kind and the set of empty
// per-screen registrars. Every callback has two ids, the kind's local id that the UI data names
// and the global id of its slot in the callback table; each kind's table carries the same pairs
// as the callback database, so the slot the database names is the one filled. Called once by the
// UI system at start-up; later screens replace callback bodies, never table rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Flow/cIP2_CallbackInterface.h"

class cIP2_2DP;

// A dialog callback: the dialog, the item that sent the message (null for 1 and 5), the message.
typedef uint32_t (*ScreenDialogFunc)(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);

// One callback of a kind: its local index, the global index of its slot, its function.
template <typename Function>
struct ScreenCallbackRow
{
    uint16_t local;
    uint16_t global;
    Function function;
};

// Registers the rows in order under the runtime-callback type and the kind's type; a refused row
// is logged by the registry and the next one goes on. True.
template <typename Function, size_t Count>
bool RegisterScreenRows(cIP2_CallbackInterface* callbacks, uint32_t kindType,
                        const ScreenCallbackRow<Function> (&rows)[Count])
{
    if (callbacks == nullptr)
        return true;
    XID_TypeIDSystem::GetInstance();
    const uint32_t runtimeType = g_XIDTypeNumbers.IP2CB_RUNTIMECALLBACK;
    for (const ScreenCallbackRow<Function>& row : rows)
        callbacks->RegisterCallback(reinterpret_cast<cIP2_CallbackFunc>(row.function), runtimeType << 16 | row.global,
                                    kindType << 16 | row.local);
    return true;
}

// The six kinds in the order the master calls them; each answers 1.
bool RegisterFlowQuestions(cIP2_CallbackInterface* callbacks);
bool RegisterFlowExceptions(cIP2_CallbackInterface* callbacks);
bool RegisterSceneCallbacks(cIP2_CallbackInterface* callbacks);
bool RegisterMonitors(cIP2_CallbackInterface* callbacks);
bool RegisterActivators(cIP2_CallbackInterface* callbacks);
bool RegisterDialogCallbacks(cIP2_CallbackInterface* callbacks);

// The master: the six kinds in order, whatever they answer; 1.
bool RegisterScreenCallbacks(cIP2_CallbackInterface* callbacks);
// The per-screen registrars that have nothing to register yet; 1.
bool RegisterExtraScreenCallbacks(cIP2_CallbackInterface* callbacks);

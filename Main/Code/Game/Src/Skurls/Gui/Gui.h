// Gui: the game's own GUI framework (item trees from GUI blobs, the front-end screens). The
// game flow starts it at boot (the language table, the configuration, the users' input, the
// front-end navigation and camera, the front-end GUI file), clears its front-end state between
// the front end and matches and marks the exit; the task tree runs its per-frame update in the
// logic frame and its render in the render frame. It keeps the item tree the match's input
// routing needs and the users' input step; nothing is drawn yet.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiConfig.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Gui/GuiObject.h"
#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class StreamReader;
class StreamWriter;

namespace Gui
{
// ---- the framework's life ----
// Starts the framework with the configuration, kept until Shutdown.
HRESULT Initialise(const GuiConfig& config);
// The configuration, or null while the framework has not started.
const GuiConfig* GetConfig();
// Counted for every user: input reaches a user's GUI while the user's disables are all undone
// (an enable with none left to undo does nothing).
void EnableUserInput();
void DisableUserInput();
// Input reaches a Gui user while the global count and the user's own are both undone. Each
// user's own count starts one disable deep: the user is suspended until its local user enables
// it (a user's enable with none left to undo does nothing).
bool IsUserInputEnabled(uint32_t user);
void SetUserInputEnabled(int32_t user, bool enabled);
// The user's value of an action this frame, as the local users hand it in (users past the
// table and actions past 127 are ignored, and read 0). A user's suspension drops its values:
// it reads 0 until it is handed one again.
void SetActionValue(int32_t user, int32_t action, float value);
float GetActionValue(int32_t user, int32_t action);
// The framework's global status item: the line the start screen shows while it waits for a
// user, and its flags (bit 0: shown).
void SetStatusText(const char* text);
XString GetStatusText();
void SetStatusFlags(uint32_t set, uint32_t clear);
uint32_t GetStatusFlags();
// Per-action marks the local users set at boot (indices past 127, and -1, are ignored): an
// analogue action is reported as value changes and never released on suspension; a kept one
// gets no release when its user's input is suspended.
void MarkAnalogueAction(int32_t action);
void MarkKeepOnSuspend(int32_t action);
bool IsAnalogueAction(int32_t action);
bool IsKeptOnSuspend(int32_t action);
// Every mark dropped: the action table was emptied, and an index named again must not keep the
// marks of the action that held it before.
void ClearActionMarks();
// The actions that move through and choose in the front-end screens.
void SetFrontEndNavigation(int32_t up, int32_t down, int32_t left, int32_t right, int32_t select,
                           int32_t cancel);
void SetFrontEndCameraPreset(uint32_t preset);
uint32_t GetFrontEndCameraPreset();
// Between the front end and a match: the front-end items' state, and the scratch table with its
// two counters, start over.
void ResetFrontEndItems();
constexpr uint32_t kScratchTableSize = 120000;
void ClearScratchTable();
// The pages of the how-to-play screens.
void LoadHowToPlayPages();
// Set once the exit has begun; the screens read it. Any thread.
void SetExiting(bool exiting);
bool IsExiting();

// The per-frame steps: the users' input step (for users 0 to 11, each sub-step in turn) runs
// in the update; nothing is drawn yet.
void Update();
void Render();
// State record k (0 to 10): Gui user k's locks, both frames of input values and digital states,
// held marks and the paths of its hovered and focused items.
HRESULT WriteStateRecord(uint32_t k, StreamWriter* writer);
HRESULT ReadStateRecord(uint32_t k, StreamReader* reader);
// The per-user input state of the 12 users (buffer indices, both value and digital buffers,
// held marks) into and out of a block of this size: a 4-byte header, then 2212 bytes a user.
constexpr uint32_t kUserStateBlockSize = 26548;
void CaptureUserState(uint8_t* block);
void RestoreUserState(const uint8_t* block);

// ---- the item tree: the least the match's input routing needs ----
// Items by handle (0 none), each with a parent, its children in order, a name hash, flags, the
// mask of the Gui users whose input it passes, a callback and the callback's user data. The
// game root is always there. A released handle stays dead: the slot's generation changes.
using ItemHandle = uint32_t;
constexpr ItemHandle kNoItem = 0;
enum ItemFlag : uint32_t
{
    kItemFlag_Shown = 0x1,
    kItemFlag_Enabled = 0x2,
    kItemFlag_Focusable = 0x4,
    kItemFlag_Container = 0x40,
    kItemFlag_LastChild = 0x80,
    kItemFlag_KeepsFocus = 0x20000000,
};
// Event kinds of the input step (the routing layer sends -1 and -2 to its own handlers).
enum EventKind : int32_t
{
    kEvent_FocusGained = 8,
    kEvent_FocusLost = 9,
    kEvent_ValueChanged = 13,
    kEvent_PressedPositive = 14,
    kEvent_Released = 15,
    kEvent_PressedNegative = 16,
    kEvent_CompletedPositive = 17,
    kEvent_CompletedNegative = 18,
};
// An event as the receiver sees it: a user event carries its Gui user (else -1); an input
// event also the input index, its digital state and its value.
struct Event
{
    int32_t kind = 0;
    int32_t user = -1;
    int32_t input = -1;
    int32_t state = 0;
    float value = 0.0f;
    ItemHandle item = kNoItem;
    bool IsUserEvent() const { return user >= 0; }
    int32_t GetType() const { return kind; }
    int32_t GetInputIndex() const { return input; }
    float GetInputValue() const { return value; }
};
// Answers non-zero when it took the event (the event then climbs no further).
using ItemCallback = int32_t (*)(ItemHandle item, const Event& event);
ItemHandle GetGameRoot();
// A new item of the type appended to the parent's children (none when the parent is dead): shown
// and enabled, every user let through, secondary mask 0.
ItemHandle CreateChildItem(ItemHandle parent, uint32_t typeHash, ItemCallback callback, void* userData);
// Detached from its parent and released with its subtree (the root stays).
void ReleaseItem(ItemHandle item);
bool IsLiveItem(ItemHandle item);
void SetItemName(ItemHandle item, uint32_t nameHash);
uint32_t GetItemName(ItemHandle item);
void SetItemFlags(ItemHandle item, uint32_t set, uint32_t clear);
uint32_t GetItemFlags(ItemHandle item);
void SetItemEnabled(ItemHandle item, bool enabled);
bool IsItemEnabled(ItemHandle item);
// Bit n lets Gui user n's user events through; -1 all.
void SetUserMask(ItemHandle item, uint32_t mask);
uint32_t GetUserMask(ItemHandle item);
// Eleven bits; -1 is kept as 2047.
void SetSecondaryUserMask(ItemHandle item, uint32_t mask);
uint32_t GetSecondaryUserMask(ItemHandle item);
void SetUserData(ItemHandle item, void* data);
void* GetUserData(ItemHandle item);
ItemHandle GetParent(ItemHandle item);
ItemHandle GetChild(ItemHandle item, uint32_t index);
uint32_t GetChildCount(ItemHandle item);
// The event to the item's callback and, while no callback takes it, up to the root; whether
// one took it.
bool SendEvent(ItemHandle item, const Event& event);

// ---- the users' input step ----
constexpr uint32_t kInputCount = 130;
// The item that would take the user's focus under the item: the innermost shown, enabled item
// reached through items that let the user through, that can take focus.
ItemHandle FindFocus(uint32_t user, ItemHandle item);
ItemHandle GetFocus(uint32_t user);
// One user's step (digital states, focus, input events, the flip), as the frame runs it for
// every user; a computer player runs it for its own user after writing its values.
void UpdateUser(uint32_t user);

// The framework's end at exit: its trees, factories, GUI blob and language tables go.
void Shutdown();
} // namespace Gui

// Gui: the game's own GUI framework (item trees from GUI blobs, the front-end screens). The
// game flow starts it at boot (the language table, the configuration, the users' input, the
// front-end navigation and camera, the front-end GUI file), clears its front-end state between
// the front end and matches and marks the exit; the task tree runs its per-frame update in the
// logic frame and its render in the render frame. It keeps the item tree (the match's input
// routing hangs its nodes under "GuiMain"), the users' input step and the render context.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiConfig.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/GuiObject.h"
#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class StreamReader;
class StreamWriter;

namespace Gui
{
class ListItemImpl;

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

// The per-frame steps. The update takes out the items due removal, then runs the users' input
// step (for users 0 to 11, each sub-step in turn); the render sends the ticks asked for,
// releases the items taken out and collects the tree's hit areas afresh.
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

// ---- the item tree ----
// "GuiRoot" and "GuiMain" under it, made by Initialise (or at the first ask before it: a tree
// is always there for the match's input routing) and dropped by Shutdown.
TypedHandle<ListItemImpl> GetRoot();
TypedHandle<ListItemImpl> GetMain();

// ---- the users' input step ----
constexpr uint32_t kInputCount = 130;
// The item that would take the user's focus under the item: the innermost shown, enabled item
// reached through items that let the user through, that can take focus.
BaseItemImpl* FindFocus(uint32_t user, BaseItemImpl* item);
BaseItemImpl* GetFocus(uint32_t user);
// One user's step (digital states, focus, input events, the flip), as the frame runs it for
// every user; a computer player runs it for its own user after writing its values.
void UpdateUser(uint32_t user);

// The framework's end at exit: its trees, factories, GUI blob and language tables go.
void Shutdown();
} // namespace Gui

// Gui: the game's own GUI framework (item trees from GUI blobs, the front-end screens). The
// game flow starts it at boot (the language table, the configuration, the users' input, the
// front-end GUI file), clears its front-end state between
// the front end and matches and marks the exit; the task tree runs its per-frame update in the
// logic frame and its render in the render frame. It keeps the item tree (the match's input
// routing hangs its nodes under "GuiMain"), the users' input step and the render context.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiInitParams.h"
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
class TextItemImpl;

constexpr uint32_t kUserCount = InitParams::kUserCount;
constexpr uint32_t kInputCount = 130;

// ---- the framework's life ----
// Starts the framework: the params kept, every user as new (locked), the root and its nodes,
// the factories, the render context and the two text lines. The input marks the local users set
// before it stay.
HRESULT Initialise(const InitParams& params);
// The params, or null while the framework has not started.
const InitParams* GetParams();
// The framework's global status item: the line the start screen shows while it waits for a
// user, and its flags (bit 0: shown).
void SetStatusText(const char* text);
XString GetStatusText();
void SetStatusFlags(uint32_t set, uint32_t clear);
uint32_t GetStatusFlags();
// Between the front end and a match: the front-end items' state, and the scratch table with its
// two counters, start over.
void ResetFrontEndItems();
constexpr uint32_t kScratchTableSize = 120000;
void ClearScratchTable();
// Set once the exit has begun; the screens read it. Any thread.
void SetExiting(bool exiting);
bool IsExiting();

// The per-frame steps; both do nothing before Initialise. The update takes out the items due
// removal, then runs each of the users' sub-steps for users 0 to 11 in turn; the render sends
// the ticks asked for, releases the items taken out, draws the tree (collecting its hit areas
// afresh) and then each user's cursor.
void Update();
void Render();
// The update's user sub-steps for one user only (a computer player, after writing its values).
void UpdateUser(uint32_t user);

// ---- the item tree ----
// "GuiRoot" and its nodes, made by Initialise (or at the first ask before it: a tree is always
// there for the match's input routing) and dropped by Shutdown.
TypedHandle<ListItemImpl> GetRoot();
TypedHandle<ListItemImpl> GetMain();
TypedHandle<ListItemImpl> GetOverlays();
TypedHandle<TextItemImpl> GetUserNameItem();
// The root's text lines: placed at (0, y), width x 32, in "Font" at the size, aligned left
// (the legend) or right (the user's name).
void SetupLegend(int32_t fontSize, float width, float y);
void SetupUserName(int32_t fontSize, float width, float y);

// ---- the users' input ----
struct UserState
{
    // The user's own lock; the local users unlock a user when they add one.
    int32_t lockCount = 1;
    // (lockCount > 0 ? 1 : 0) plus the locks of all users: while above 0, no digital states, no
    // focus and no completed presses.
    int32_t effectiveLock = 1;
    // While above 0 the pointer hovers nothing.
    int32_t pointerLock = 0;
    uint8_t cursorShown = 1;
    uint8_t analogIndex = 0;
    float analog[2][kInputCount] = {};
    uint8_t digitalIndex = 0;
    int32_t digital[2][kInputCount] = {};
    // 1: the input must come back to rest before it counts again.
    uint8_t held[kInputCount] = {};
    Handle hovered;
    Handle focused;
    Handle prompt;
    // In Gui units.
    Vector2 pointer;
    Handle cursorItem;
    Vector2 cursorHotspot;
    // -1 none.
    int32_t cursorIndex = 0;
};
// Null past the last user.
const UserState* GetUserState(uint32_t user);

// unlock: one of the user's own locks undone (none left to undo: nothing). lock: one more; a
// user that was free lets every held input go.
void LockUser(uint32_t user, bool unlock);
// One lock on (or off) every user, 11 down to 0; an unlock with no such lock left on a user
// does nothing to it.
void LockAllUsers(bool lock);
// Marks the local users set at boot (indices outside the table are ignored): an axis input only
// ever gives value changes; a sticky input keeps its state over a let-go while its user is free
// and is not held afterwards.
void SetAxisInput(int32_t input);
void SetStickyInput(int32_t input);
bool IsAxisInput(int32_t input);
bool IsStickyInput(int32_t input);
// Every mark dropped: the action table was emptied, and an index named again must not keep the
// marks of the action that held it before.
void ClearActionMarks();
// The user's value this frame (users and inputs outside the tables are ignored).
void SetInputValue(int32_t user, int32_t input, float value);
// Focus moves only to an item that can take the user's focus, and away only from one that lets
// it go; the old focus hears kind 9 and the new one kind 8.
void SetFocus(uint32_t user, BaseItemImpl* item);
// The item that would take the user's focus under the item.
BaseItemImpl* FindFocus(uint32_t user, BaseItemImpl* item);
// Snapshot record of one user: locks, both frames of values and digital states (the current
// frame first), held marks, and the paths of the hovered and focused items. A record that fails
// leaves the user as it was; a path that names no item gives E_FAIL.
HRESULT SaveUserState(uint32_t user, StreamWriter* writer);
HRESULT LoadUserState(uint32_t user, StreamReader* reader);
// One user's input buffers copied out and in (for replays); other users are ignored. What is
// copied in is taken only as far as it makes sense (indices 0 or 1, states -1 to 1, marks 0 or 1).
struct UserInputState
{
    uint8_t analogIndex = 0;
    float analog[2][kInputCount] = {};
    uint8_t digitalIndex = 0;
    int32_t digital[2][kInputCount] = {};
    uint8_t held[kInputCount] = {};
};
void GetUserInputState(uint32_t user, UserInputState* out);
void SetUserInputState(uint32_t user, const UserInputState& in);
// Every user's buffers, indices and held marks cleared (an online match resynchronising).
void ClearAllInputState();

// The framework's end at exit: every user locked, its trees, factories, GUI blob and language
// tables go.
void Shutdown();
} // namespace Gui

// Gui: the game's own GUI framework (item trees from GUI blobs, the front-end screens). The
// game flow starts it at boot (the language table, the configuration, the users' input, the
// front-end navigation and camera, the front-end GUI file), clears its front-end state between
// the front end and matches and marks the exit; the task tree runs its per-frame update in the
// logic frame and its render in the render frame. Until the framework is built it keeps what it
// is given and shows nothing.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiConfig.h"
#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class StreamReader;
class StreamWriter;

namespace Gui
{
// ---- the framework's life ----
// The language table of the index from the file (no table is read yet).
void ResetLanguageTable();
HRESULT LoadLanguageTable(uint32_t index, const char* path);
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
// table and actions past 127 are ignored, and read 0).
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
// The actions that move through and choose in the front-end screens.
void SetFrontEndNavigation(int32_t up, int32_t down, int32_t left, int32_t right, int32_t select,
                           int32_t cancel);
void SetFrontEndCameraPreset(uint32_t preset);
uint32_t GetFrontEndCameraPreset();
// A GUI file of items (".gui64"); nothing is read yet.
HRESULT LoadGuiFile(const char* path);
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

// The translation of a text id in the loaded language tables, or the id itself when it has
// none (no tables are loaded yet).
XString Translate(const char* id);
// The per-frame steps; there is no GUI tree yet.
void Update();
void Render();
// State record k (0 to 10) into a snapshot and back; nothing to write yet.
HRESULT WriteStateRecord(uint32_t k, StreamWriter* writer);
HRESULT ReadStateRecord(uint32_t k, StreamReader* reader);
// The per-user state of the 12 users into and out of the areas of a block of this size.
constexpr uint32_t kUserStateBlockSize = 26548;
void CaptureUserState(uint8_t* block);
void RestoreUserState(const uint8_t* block);

// The language tables as the GUI framework loads them. Until it installs its tables no key is
// present.
class LanguageTables
{
public:
    virtual ~LanguageTables() = default;
    // Whether the loaded tables hold the key; its text into out when they do.
    virtual bool Find(const char* key, XString* out) const = 0;
};
// Null: no tables. The caller keeps installed tables alive.
void SetLanguageTables(const LanguageTables* tables);
// Whether the loaded tables hold the key (out may be null); out untouched when not.
bool FindText(const char* key, XString* out);
// The framework's end at exit: its trees and tables go.
void Shutdown();
} // namespace Gui

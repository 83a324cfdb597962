// Gui: the game's own GUI framework (item trees from GUI blobs, the front-end screens). The
// task tree runs its per-frame update in the logic frame and its render in the render frame.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class StreamReader;
class StreamWriter;

namespace Gui
{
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

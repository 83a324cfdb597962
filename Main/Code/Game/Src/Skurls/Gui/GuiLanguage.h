// The language tables: a main table chosen by the game's language ("bootData:/Language/%s%s.bin")
// and a chain of further tables that content packs add, each mapping the Gui hash of a text id
// to its translation. Translate is the one call the game turns text ids into display text by.
//
// Texts point straight into the tables, uncounted. So that none is left pointing into a freed
// table, a table that a language change replaces or drops is kept, still answering
// IsTextTableString, until the Gui shuts down (UnloadLanguages).
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiObject.h"
#include "Skurls/Gui/GuiTable.h"

namespace Gui
{
// The start-up state: no tables, none kept.
void ResetLanguages();
// Replaces the main table and drops the chain. A file that cannot be opened, or whose header
// does not hold, leaves no main table and the chain as it was; the chain goes once the header
// is read, so a broken blob after it leaves neither. Broken files are named in one warning.
void LoadLanguage(const char* path);
// A further table, searched after the main one and those added before it: the content
// catalogue appends each pack's translation tables through this one call, under this one name. It is read in the
// main table's byte order, whatever its own marker says. A file that cannot be opened, or a
// broken one, changes nothing.
void AddLanguage(const char* path);
// Every table freed, those kept for held texts too (the Gui's end).
void UnloadLanguages();
bool IsLanguageLoaded();

namespace Detail
{
// The main table's found ids; it holds entries only while a main table is loaded.
extern Cache g_textCache;
const char* FindTextPastCache(Hash id);
} // namespace Detail

// The translation of the hash, or null. A main table with no entries translates nothing. The
// cache is probed inline: most lookups are the few texts a screen shows every frame.
inline const char* FindText(Hash id)
{
    if (const uint8_t* cached = Detail::g_textCache.Find(id))
        return reinterpret_cast<const char*>(cached);
    return Detail::FindTextPastCache(id);
}
// The translation of the id, or the very pointer given when it has none.
const char* Translate(const char* id);
bool HasTranslation(const char* id);
// Whether the pointer lies strictly inside a loaded (or kept) table's blob.
bool IsTextTableString(const void* pointer);
} // namespace Gui

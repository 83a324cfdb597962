/*
 * Turns text hashes into strings that lie inside loaded table blobs. The header's FindText probes
 * the cache and falls back to FindTextPastCache, which searches the main table and then the chain.
 * LoadLanguage and AddLanguage fill these from files, and a table taken out of use moves to the
 * kept list with its blob intact. FreeAll is where the blobs are finally freed, and it empties the
 * cache with them.
 */
#include "Skurls/Gui/GuiLanguage.h"

#include <vector>

#include "Skurls/Gui/GuiTable.h"
#include "XBase/XFile.h"

namespace Gui
{
// Constant initialisation lets the inline FindText probe the cache even before dynamic
// initialisers have run.
constinit Detail::Cache Detail::g_textCache;

namespace
{
struct Languages
{
    Detail::Table main;
    Detail::Cache& cache = Detail::g_textCache;
    // Oldest first.
    std::vector<Detail::Table> chain;
    // Replaced or dropped tables that texts may still point into.
    std::vector<Detail::Table> kept;
};

Languages& State()
{
    static Languages languages;
    return languages;
}

void Keep(Detail::Table& table)
{
    // The table is copied before the original is blanked, so its blob is then recorded in the kept
    // list alone and FreeAll frees it once.
    if (table.IsLoaded())
        State().kept.push_back(table);
    table = Detail::Table{};
}

void KeepChain()
{
    for (Detail::Table& table : State().chain)
        Keep(table);
    State().chain.clear();
}

void FreeAll()
{
    Languages& state = State();
    state.main.Free();
    for (Detail::Table& table : state.chain)
        table.Free();
    state.chain.clear();
    for (Detail::Table& table : state.kept)
        table.Free();
    state.kept.clear();
    state.cache.Clear();
}
} // namespace

void ResetLanguages()
{
    FreeAll();
}

void LoadLanguage(const char* path)
{
    Languages& state = State();
    Keep(state.main);
    state.cache.Clear();
    XFile file;
    // On this return the main table is already empty, so lookups answer null for every id even
    // though the chain still stands.
    if (path == nullptr || FAILED(file.Open(path, kXStorage_Read)))
        return;
    Detail::Header header;
    if (!Detail::ReadHeader(file, path, false, nullptr, &header))
        return;
    KeepChain();
    Detail::ReadBlob(file, path, header, Detail::TableKind::kStrings, &state.main);
    state.cache.Clear();
}

void AddLanguage(const char* path)
{
    XFile file;
    if (path == nullptr || FAILED(file.Open(path, kXStorage_Read)))
        return;
    Languages& state = State();
    const bool swap = state.main.swap;
    Detail::Header header;
    Detail::Table table;
    if (Detail::ReadHeader(file, path, false, &swap, &header) &&
        Detail::ReadBlob(file, path, header, Detail::TableKind::kStrings, &table))
        state.chain.push_back(table);
}

void UnloadLanguages()
{
    FreeAll();
}

bool IsLanguageLoaded()
{
    return State().main.IsLoaded();
}

const char* Detail::FindTextPastCache(Hash id)
{
    Languages& state = State();
    if (!state.main.IsLoaded())
        return nullptr;
    if (state.main.count == 0)
        return nullptr;
    if (const uint8_t* found = state.main.Search(id))
    {
        // Only main table hits are cached; a text from the chain is searched for again on each
        // lookup.
        state.cache.Store(id, found);
        return reinterpret_cast<const char*>(found);
    }
    // The first hit wins, so a later table cannot replace a text that the main table or an earlier
    // one has.
    for (const Detail::Table& table : state.chain)
        if (const uint8_t* found = table.Search(id))
            return reinterpret_cast<const char*>(found);
    return nullptr;
}

const char* Translate(const char* id)
{
    if (id == nullptr)
        return nullptr;
    const char* found = FindText(Hash(id));
    return found != nullptr ? found : id;
}

bool HasTranslation(const char* id)
{
    // True even when the translation reads the same as the id.
    return id != nullptr && FindText(Hash(id)) != nullptr;
}

bool IsTextTableString(const void* pointer)
{
    const Languages& state = State();
    if (state.main.ContainsStrictly(pointer))
        return true;
    for (const Detail::Table& table : state.chain)
        if (table.ContainsStrictly(pointer))
            return true;
    for (const Detail::Table& table : state.kept)
        if (table.ContainsStrictly(pointer))
            return true;
    return false;
}
} // namespace Gui

/*
 * Fills the scheme list from the catalogue's manifest and answers lookups, selections and name
 * changes on it. Load empties the list, has LoadEntry append a built-in scheme for each usable
 * manifest entry, and copies the default one into g_CurrentScheme. The shared data sits in one
 * SchemeListState::State. An index is a position in its entries, so one held across a removal or a
 * new Load may name another scheme. Selection goes through CopySchemeTo, which clones the tree, so
 * edits to the working copy do not reach the list.
 */
#include "Skurls/Schemes/SchemeList.h"

#include <cstring>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Catalogue/CosmeticCatalogue.h"
#include "Skurls/Schemes/SchemeListState.h"

Scheme g_CurrentScheme;

namespace
{
using HuxScript::Datum;
using SchemeListState::Entry;
using SchemeListState::kNotLooked;

// Room for the manifest's schemes and this many more before the list grows.
constexpr uint32_t kReserveExtra = 21;

// One manifest entry: its scheme file's tree as a built-in scheme, or nothing.
void LoadEntry(SchemeListState::State& state, uint32_t index, int32_t* defaultPosition)
{
    const uint32_t type = SchemeList::kSchemeResourceType;
    const Datum* entry = state.catalogue->GetEntryDatum(type, index);
    // A skipped entry leaves no gap, so manifest index and list position can drift apart: with
    // manifest entry 1 skipped, entry 2 lands at position 1. Neither may stand in for the other.
    if (!IsPlatformKeyShown(entry, "Platforms"))
        return;
    XString file;
    HuxScript::ToString(entry, "SchemeFile", &file);
    HuxPtr<Datum> tree = Datum::Load(file);
    if (!tree)
        return;
    // The hash comes from the manifest entry's name, not from the scheme file. CachedByHash finds
    // the Intermediate and Pro schemes by it, so renaming those entries in the manifest makes
    // their lookups answer the empty scheme.
    const int32_t hash = static_cast<int32_t>(state.catalogue->GetEntryNameHash(type, index));
    state.entries.push_back(std::make_unique<Scheme>(HuxPlatform::Gamer(), tree, Scheme::kKind_BuiltIn, hash,
                                                     Scheme::kId_BuiltIn));
    // The position is taken after the push, hence size minus one. If several schemes are marked
    // default, the last one loaded wins.
    if (state.entries.back()->IsDefault())
        *defaultPosition = static_cast<int32_t>(state.entries.size()) - 1;
}

// A candidate name matches the text itself or through its translation.
bool Matches(const XString& candidate, const char* text)
{
    return candidate == text || XString(Gui::Translate(candidate)) == text;
}

// The first position whose display name (first pass) or name (second pass) matches; -1.
int32_t Find(const char* text)
{
    if (text == nullptr)
        return -1;
    const auto& entries = SchemeListState::Get().entries;
    // Two full passes let a display name anywhere beat a plain name earlier in the list: if entry
    // 0's name and entry 3's display name both match, the answer is 3.
    for (size_t i = 0; i < entries.size(); ++i)
        if (Matches(entries[i]->GetDisplayName(), text))
            return static_cast<int32_t>(i);
    for (size_t i = 0; i < entries.size(); ++i)
        if (Matches(entries[i]->GetName(), text))
            return static_cast<int32_t>(i);
    return -1;
}

// The code points of well-formed UTF-8 text; -1 for a lone continuation byte, a cut or
// over-long sequence, a surrogate or a value past U+10FFFF.
int32_t CountCodePoints(const char* text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int32_t count = 0;
    while (*bytes != 0)
    {
        const unsigned char lead = *bytes++;
        uint32_t value = lead;
        uint32_t more = 0;
        uint32_t least = 0;
        // The lead byte sets how many bytes follow and the smallest value that length may encode.
        // E2 82 AC starts as 2 with two bytes to come, grows to 0x82 and then 0x20AC, which is not
        // below 0x800, and counts as one.
        if (lead >= 0xF0 && lead <= 0xF4)
            more = 3, value = lead & 0x07u, least = 0x10000;
        else if (lead >= 0xE0 && lead <= 0xEF)
            more = 2, value = lead & 0x0Fu, least = 0x800;
        else if (lead >= 0xC2 && lead <= 0xDF)
            more = 1, value = lead & 0x1Fu, least = 0x80;
        else if (lead >= 0x80)
            return -1;
        for (; more > 0; --more)
        {
            // The terminating zero is no continuation byte either, so a sequence cut off by the
            // end of the text stops here and the scan does not read past it.
            if ((*bytes & 0xC0u) != 0x80u)
                return -1;
            value = value << 6 | (*bytes++ & 0x3Fu);
        }
        // These checks need the whole value: F4 90 80 80 passes each byte test yet decodes to
        // 0x110000.
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return -1;
        ++count;
    }
    return count;
}

// The position points at a cache slot in the shared state. The first call scans the list and
// stores the outcome, a miss included, so later calls skip the search until Load or Shutdown
// resets the slot.
Scheme CachedByHash(int32_t* position, const char* name)
{
    if (*position == kNotLooked)
    {
        *position = -1;
        const int32_t hash = static_cast<int32_t>(HuxScript::Hash(name));
        const auto& entries = SchemeListState::Get().entries;
        for (size_t i = 0; i < entries.size() && *position < 0; ++i)
            if (entries[i]->GetResourceHash() == hash)
                *position = static_cast<int32_t>(i);
    }
    const Scheme* found = *position >= 0 ? Entry(static_cast<uint32_t>(*position)) : nullptr;
    return found != nullptr ? *found : g_EmptyScheme;
}
} // namespace

SchemeListState::State& SchemeListState::Get()
{
    static State state;
    return state;
}

void SchemeList::SetCatalogue(Catalogue* catalogue)
{
    SchemeListState::Get().catalogue = catalogue;
}

SchemeList::Catalogue* SchemeList::GetCatalogue()
{
    return SchemeListState::Get().catalogue;
}

void SchemeList::SetStorage(Storage* storage)
{
    SchemeListState::Get().storage = storage;
    // What waited for the last storage is not written into another.
    SchemeListState::Get().pendingSaves = 0;
}

SchemeList::Storage* SchemeList::GetStorage()
{
    return SchemeListState::Get().storage;
}

// ---- life cycle ----

void SchemeList::Load(const char* manifest)
{
    SchemeListState::State& state = SchemeListState::Get();
    // This drops user schemes along with the built-in ones. The cached positions are reset with
    // them, as they would otherwise index the new list.
    state.entries.clear();
    state.intermediate = state.pro = kNotLooked;
    SchemeOptions::Load();
    uint32_t count = 0;
    if (state.catalogue != nullptr)
    {
        state.catalogue->LoadManifest(kManifestFolder, manifest != nullptr ? manifest : kManifest);
        count = state.catalogue->GetEntryCount(kSchemeResourceType);
    }
    state.entries.reserve(count + kReserveExtra);
    int32_t defaultPosition = -1;
    for (uint32_t i = 0; i < count; ++i)
        LoadEntry(state, i, &defaultPosition);
    const Scheme* selected = Entry(defaultPosition >= 0 ? static_cast<uint32_t>(defaultPosition) : 0);
    CopySchemeTo(selected != nullptr ? selected : &g_EmptyScheme, &g_CurrentScheme);
}

void SchemeList::Shutdown()
{
    SchemeListState::State& state = SchemeListState::Get();
    SchemeOptions::Unload();
    state.entries.clear();
    state.intermediate = state.pro = kNotLooked;
    // Pending bits go with the entries: a later write would find no schemes and set the player's
    // saved count to 0.
    state.pendingSaves = 0;
}

// ---- lookups ----

uint32_t SchemeList::GetCount()
{
    return static_cast<uint32_t>(SchemeListState::Get().entries.size());
}

Scheme SchemeList::GetScheme(uint32_t index)
{
    const Scheme* entry = Entry(index);
    return entry != nullptr ? *entry : g_EmptyScheme;
}

void SchemeList::GetDisplayName(uint32_t index, XString* out)
{
    const Scheme* entry = Entry(index);
    *out = entry != nullptr ? entry->GetDisplayName() : XString();
}

bool SchemeList::IsUserScheme(uint32_t index)
{
    const Scheme* entry = Entry(index);
    return (entry != nullptr ? *entry : g_EmptyScheme).IsEditable();
}

bool SchemeList::IsBuiltInScheme(uint32_t index)
{
    const Scheme* entry = Entry(index);
    return entry != nullptr && entry->GetKind() == Scheme::kKind_BuiltIn;
}

int32_t SchemeList::FindScheme(const char* text)
{
    return Find(text);
}

Scheme SchemeList::FindSchemeRecord(const char* text)
{
    const int32_t found = Find(text);
    return found >= 0 ? *Entry(static_cast<uint32_t>(found)) : g_EmptyScheme;
}

bool SchemeList::IsSchemeNameTaken(const char* text)
{
    if (text == nullptr)
        return false;
    // Only display names count here, unlike in FindScheme, so a text that matches just an entry's
    // plain name is still free.
    for (const auto& entry : SchemeListState::Get().entries)
        if (Matches(entry->GetDisplayName(), text))
            return true;
    return false;
}

bool SchemeList::IsValidSchemeName(const char* text)
{
    if (text == nullptr)
        return false;
    // The player types the name: text that is not well-formed UTF-8 has no character count.
    const int32_t characters = CountCodePoints(text);
    // The limit counts code points, not bytes: sixteen two-byte letters take 32 bytes and pass.
    // Refusing counts below 1 covers both malformed and empty text, which keeps length - 1 below
    // from wrapping.
    if (characters < 1 || characters > 16)
        return false;
    const size_t length = std::strlen(text);
    const char first = text[0];
    const char last = text[length - 1];
    if (first == ' ' || first == '\t' || last == ' ' || last == '\t')
        return false;
    // Scanning bytes is enough: in well-formed UTF-8 each byte of a multi-byte character is 0x80
    // or higher, so none can be mistaken for these ASCII signs.
    for (size_t i = 0; i < length; ++i)
        if (text[i] == '"' || text[i] == '%' || text[i] == '[' || text[i] == ']')
            return false;
    return true;
}

Scheme SchemeList::GetIntermediateScheme()
{
    return CachedByHash(&SchemeListState::Get().intermediate, "Intermediate");
}

Scheme SchemeList::GetProScheme()
{
    return CachedByHash(&SchemeListState::Get().pro, "Pro");
}

// ---- selection ----

bool SchemeList::SelectScheme(uint32_t index)
{
    // A bad index is not ignored: it turns the working copy into the empty scheme.
    // SelectSchemeByName differs and leaves the working copy as it was when nothing matches.
    const Scheme* entry = Entry(index);
    return CopySchemeTo(entry != nullptr ? entry : &g_EmptyScheme, &g_CurrentScheme);
}

bool SchemeList::SelectSchemeRecord(const Scheme& scheme)
{
    return CopySchemeTo(&scheme, &g_CurrentScheme);
}

void SchemeList::SelectSchemeByName(const char* text)
{
    const int32_t found = Find(text);
    if (found >= 0)
        CopySchemeTo(Entry(static_cast<uint32_t>(found)), &g_CurrentScheme);
}

bool SchemeList::CopySchemeTo(const Scheme* source, Scheme* target)
{
    if (source == nullptr || !source->HasDatum())
    {
        *target = g_EmptyScheme;
        return false;
    }
    // The clone and the new scheme are complete before the target is assigned, so source and
    // target may be the same object. The id is carried over because StoreUserScheme reads it to
    // choose between adding a new entry and replacing an existing one.
    const HuxPtr<Datum> clone = source->CloneDatum();
    *target = Scheme(HuxPlatform::Gamer(), clone, Scheme::kKind_Working, source->GetResourceHash(),
                     source->GetId());
    return true;
}

// ---- names ----

void SchemeList::RenameScheme(uint32_t index, const char* text)
{
    if (Scheme* entry = Entry(index))
        entry->SetCustomName(text);
}

void SchemeList::SetSchemeName(uint32_t index, const char* text)
{
    if (Scheme* entry = Entry(index))
    {
        entry->SetName(text);
        SchemeListState::Get().listChanged = true;
    }
}

void SchemeList::ClearCustomNames()
{
    for (const auto& entry : SchemeListState::Get().entries)
        if (entry->HasDatum())
            entry->SetCustomName("");
}

bool SchemeList::TakeListChanged()
{
    // Reading consumes the flag, so of two pollers just the first learns of a change, and several
    // changes between two reads arrive as one.
    bool& flag = SchemeListState::Get().listChanged;
    const bool changed = flag;
    flag = false;
    return changed;
}

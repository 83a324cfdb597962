// The settings a gamer keeps in its MainData (volumes, graphics, controls, dialogs seen, theme
// and default scheme, touch and pad layouts) and the per-sibling entries with their bindings.
#include <cstring>
#include <strings.h>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"

using HuxScript::Datum;

namespace
{
// Carries no '?' because GetUserPadLayout looks it up as a plain child name; SetUserPadLayout uses
// the same text to set or add it.
constexpr const char* kPadLayoutKey = "UserPadLayout";
constexpr const char* kVirtualDPadKey = "VirtualDPadControlsSettings";

constexpr uint32_t kDefaultPadSensitivity = 4;

// The readers write what they parsed even when they refuse it: a refused value never reaches
// the output.
template <class T> T ReadNumber(uint64_t gamerCode, const char* key, T fallback)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    T read{};
    if (!mainData || FAILED(HuxScript::ToNumber(mainData.Get(), key, &read)))
        return fallback;
    return read;
}

bool ReadFlag(uint64_t gamerCode, const char* key, bool fallback)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    // Starts as the fallback, so a reader that succeeds without writing anything still gives the
    // caller's default.
    bool read = fallback;
    if (!mainData || FAILED(HuxScript::ToBool(mainData.Get(), key, &read)))
        return fallback;
    return read;
}

XString ReadText(uint64_t gamerCode, const char* key, const char* fallback)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    XString read;
    // Missing main data and a refused text are treated alike: both give the fallback.
    if (!mainData || FAILED(HuxScript::ToString(mainData.Get(), key, &read)))
        return XString(fallback);
    return read;
}

// A key that is only ever set ('+' keys, and '?' keys whose setter adds nothing).
template <class T> HRESULT SetOnly(uint64_t gamerCode, const char* key, T value)
{
    // Refuses the value before an edit is opened, so the stored number stays as it was.
    if (!SaveDataStorable(value))
        return E_FAIL;
    return SaveDataEdit(gamerCode, [&](Datum* mainData) -> SaveDataChange
                        { return {HuxScript::SetNumber(mainData, key, value), true}; });
}

// A '?' key, added when absent: a token or a text.
template <class Value> HRESULT SetOrAdd(uint64_t gamerCode, const char* key, const Value& value)
{
    // The value is captured by reference, so a token made in the caller's argument list must be
    // used within this call and not kept.
    return SaveDataEdit(gamerCode, [&](Datum* mainData) -> SaveDataChange
                        { return {SaveDataSetOrAdd(mainData, key, value), true}; });
}

HRESULT SetOrAddText(uint64_t gamerCode, const char* key, const char* text)
{
    // A null text is stored as an empty one, so passing null clears the setting instead of
    // failing.
    return SetOrAdd(gamerCode, key, text != nullptr ? text : "");
}

HRESULT SetOrAddFlag(uint64_t gamerCode, const char* key, bool flag)
{
    // Flags are kept as the words "true" and "false", the form in which ReadFlag gets them back.
    return SetOrAddText(gamerCode, key, flag ? "true" : "false");
}

// The primary user's gamer code; false while that user is not active.
bool PrimaryGamer(uint64_t* gamerCode)
{
    const uint32_t user = UserMan::GetPrimaryUser();
    // Leaves the output untouched for an inactive user, so callers must test the result before
    // they use the code.
    if (!UserMan::IsUserActive(user))
        return false;
    *gamerCode = UserMan::GetUserGamerSibling(user).GetGamer();
    return true;
}

// The entry of "SiblingList" for the sibling index, and the list; a sibling of no index has
// none, even where an entry lacks its code.
Datum* FindSiblingIn(Datum* mainData, uint32_t index, Datum** listOut = nullptr)
{
    Datum* list = SaveDataChild(mainData, "SiblingList");
    if (list == nullptr || index == GamerSibling::kNoSibling)
        return nullptr;
    for (uint32_t i = 0; i < list->GetChildCount(); ++i)
    {
        Datum* entry = list->GetChild(i);
        const Datum* code = SaveDataChild(entry, "SiblingCode");
        uint32_t read = 0;
        // An entry without a readable code is given kNoSibling, which the test above has ruled out
        // as an index. Left at 0, it would be taken for sibling 0.
        if (code == nullptr || FAILED(HuxScript::ToNumber(code, &read)))
            read = GamerSibling::kNoSibling;
        if (read == index)
        {
            // Filled in only together with a found entry. Both pointers lead into the caller's
            // tree and are good only as long as it is held.
            if (listOut != nullptr)
                *listOut = list;
            return entry;
        }
    }
    return nullptr;
}

// The sibling's user's binder made from the current pad layout, saved as a datum.
HuxPtr<Datum> UserDefaultBinder(const GamerSibling& sibling)
{
    const uint32_t user = UserMan::FindUserBySibling(sibling);
    // A sibling that belongs to no user has no pad layout to build from. The null result makes
    // GetSiblingBinder return null as well.
    if (user == UserMan::kNoUser)
        return HuxPtr<Datum>();
    HuxPtr<InputBinder> binder = UserMan::CreateUserBinder(user);
    return binder ? binder->Save() : HuxPtr<Datum>();
}

// A missing text equals an empty one, and the comparison is case sensitive. Only the two datums'
// own values are compared, not their children.
bool SameValueText(const Datum* a, const Datum* b)
{
    const char* left = a->GetValueText();
    const char* right = b->GetValueText();
    return std::strcmp(left != nullptr ? left : "", right != nullptr ? right : "") == 0;
}
} // namespace

float SaveData::GetMusicVolume(uint64_t gamerCode, float fallback)
{
    return ReadNumber(gamerCode, "+MusicVolume", fallback);
}

float SaveData::GetSoundVolume(uint64_t gamerCode, float fallback)
{
    return ReadNumber(gamerCode, "+SoundVolume", fallback);
}

float SaveData::GetNarrationVolume(uint64_t gamerCode, float fallback)
{
    return ReadNumber(gamerCode, "+NarrationVolume", fallback);
}

void SaveData::SetMusicVolume(uint64_t gamerCode, float volume)
{
    // The volume setters go through SetOnly, so they change an existing entry and do not add a
    // missing one. Their result is dropped, and a caller cannot tell that nothing was stored.
    SetOnly(gamerCode, "+MusicVolume", volume);
}

void SaveData::SetSoundVolume(uint64_t gamerCode, float volume)
{
    SetOnly(gamerCode, "+SoundVolume", volume);
}

void SaveData::SetNarrationVolume(uint64_t gamerCode, float volume)
{
    SetOnly(gamerCode, "+NarrationVolume", volume);
}

uint32_t SaveData::GetGraphicsLevel(uint64_t gamerCode, uint32_t fallback)
{
    return ReadNumber(gamerCode, "+GraphicsLevel", fallback);
}

uint32_t SaveData::GetControlScheme(uint64_t gamerCode, uint32_t fallback)
{
    return ReadNumber(gamerCode, "+ControlScheme", fallback);
}

uint32_t SaveData::GetMicMode(uint64_t gamerCode)
{
    // The u suffix matters: the template takes its type from the fallback, and a plain 0 would
    // have the mode read as a signed int.
    return ReadNumber(gamerCode, "+MicMode", 0u);
}

void SaveData::SetGraphicsLevel(uint64_t gamerCode, uint32_t level)
{
    SetOnly(gamerCode, "+GraphicsLevel", level);
}

void SaveData::SetControlScheme(uint64_t gamerCode, uint32_t scheme)
{
    SetOnly(gamerCode, "+ControlScheme", scheme);
}

uint32_t SaveData::GetPadCameraSensitivity(uint64_t gamerCode)
{
    return ReadNumber(gamerCode, "?PadCameraSensitvity", kDefaultPadSensitivity);
}

void SaveData::SetPadCameraSensitivity(uint64_t gamerCode, uint32_t sensitivity)
{
    // The key text must stay identical to the one GetPadCameraSensitivity reads, since stored data
    // holds the setting under that name.
    SetOnly(gamerCode, "?PadCameraSensitvity", sensitivity);
}

bool SaveData::AreSubtitlesOn(const HuxPlatform::Gamer& gamer)
{
    return ReadFlag(gamer.GetGamerCode(), "?SubtitlesOn", true);
}

void SaveData::SetSubtitlesOn(const HuxPlatform::Gamer& gamer, bool on)
{
    SetOrAddFlag(gamer.GetGamerCode(), "?SubtitlesOn", on);
}

// Every failure comes back as E_FAIL, with the output left unwritten, so the caller has to supply
// its own default.
HRESULT SaveData::GetRumble(uint64_t gamerCode, bool* on)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    bool read = false;
    if (!mainData || on == nullptr || FAILED(HuxScript::ToBool(mainData.Get(), "RumbleOnOff", &read)))
        return E_FAIL;
    *on = read;
    return S_OK;
}

HRESULT SaveData::SetRumble(uint64_t gamerCode, bool on)
{
    return SaveDataEdit(gamerCode, [&](Datum* mainData) -> SaveDataChange
                        { return {HuxScript::SetBool(mainData, "RumbleOnOff", on), true}; });
}

HuxPtr<Datum> SaveData::GetVirtualDPadSettings(uint64_t gamerCode)
{
    // The temporary tree from SaveDataRead lasts until the end of this expression, by which time
    // the returned pointer holds its own reference to the child. Splitting out a raw pointer would
    // lose that cover.
    return HuxPtr<Datum>(SaveDataChild(SaveDataRead(gamerCode).Get(), kVirtualDPadKey));
}

void SaveData::SetVirtualDPadSettings(uint64_t gamerCode, const Datum* settings)
{
    if (settings == nullptr)
        return;
    SaveDataEdit(gamerCode,
                 [&](Datum* mainData) -> SaveDataChange
                 {
                     // Loops rather than removing once, so if several entries share the key they
                     // all go and a single copy takes their place.
                     while (Datum* old = SaveDataChild(mainData, kVirtualDPadKey))
                     {
                         old->RemoveAllChildren();
                         mainData->RemoveChild(static_cast<const Datum*>(old));
                     }
                     HuxPtr<Datum> copy = settings->Clone(false);
                     if (copy)
                         mainData->AddChild(copy.Get());
                     return {copy ? S_OK : E_FAIL, true};
                 });
}

HRESULT SaveData::GetUserPadLayout(uint64_t gamerCode, uint32_t* layout)
{
    SaveDataState& state = GetSaveDataState();
    // The cache answers first, so once a layout is cached the stored text is not read again for
    // that gamer. A change to the setting therefore has to go through SetUserPadLayout, which
    // updates both.
    auto cached = state.padLayouts.find(gamerCode);
    if (cached != state.padLayouts.end())
    {
        *layout = cached->second;
        return S_OK;
    }
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    const Datum* stored = SaveDataChild(mainData.Get(), kPadLayoutKey);
    // A missing entry fails and is not cached, so the next call looks in the data again.
    if (stored == nullptr)
        return E_FAIL;
    uint32_t value = 0;
    // An entry that cannot be read as a number counts as layout 0, and that 0 is cached like a
    // real value.
    if (FAILED(HuxScript::ToNumber(stored, &value)))
        value = 0;
    state.padLayouts[gamerCode] = value;
    *layout = value;
    return S_OK;
}

HRESULT SaveData::SetUserPadLayout(uint64_t gamerCode, uint32_t layout)
{
    // The cache is updated before the edit, so GetUserPadLayout gives the new layout whatever the
    // edit returns.
    GetSaveDataState().padLayouts[gamerCode] = layout;
    return SetOrAdd(gamerCode, kPadLayoutKey, HuxScript::MakeNumberToken(layout));
}

bool SaveData::HasSeenControlLayoutDialog(uint64_t gamerCode)
{
    return ReadFlag(gamerCode, "?SeenControlLayoutDialog", false);
}

bool SaveData::HasSeenWelcomeDialog(uint64_t gamerCode)
{
    return ReadFlag(gamerCode, "?SeenWelcomeDialog", false);
}

void SaveData::SetSeenControlLayoutDialog(uint64_t gamerCode)
{
    SetOrAddFlag(gamerCode, "?SeenControlLayoutDialog", true);
}

void SaveData::SetSeenWelcomeDialog(uint64_t gamerCode)
{
    SetOrAddFlag(gamerCode, "?SeenWelcomeDialog", true);
}

bool SaveData::UsePreOrderVehicles(uint64_t gamerCode)
{
    return ReadFlag(gamerCode, "?PreOrderVehicles", true);
}

bool SaveData::UsePreOrderWeapons(uint64_t gamerCode)
{
    return ReadFlag(gamerCode, "?PreOrderWeapons", true);
}

void SaveData::SetUsePreOrderVehicles(uint64_t gamerCode, bool use)
{
    SetOrAddFlag(gamerCode, "?PreOrderVehicles", use);
}

void SaveData::SetUsePreOrderWeapons(uint64_t gamerCode, bool use)
{
    SetOrAddFlag(gamerCode, "?PreOrderWeapons", use);
}

XString SaveData::GetLastPlayedTheme(uint64_t gamerCode)
{
    XString theme = ReadText(gamerCode, "?LastPlayedTheme", "china");
    // The stored text keeps the case it was set with; lowering it here lets callers compare names
    // directly, so "China" comes back as "china".
    theme.MakeLower();
    return theme;
}

HRESULT SaveData::SetLastPlayedTheme(uint64_t gamerCode, const char* theme)
{
    return SetOrAddText(gamerCode, "?LastPlayedTheme", theme);
}

XString SaveData::GetUserDefaultScheme(uint64_t gamerCode)
{
    return ReadText(gamerCode, "?UserDefaultScheme", "FE.Scheme.Beginner");
}

HRESULT SaveData::SetUserDefaultScheme(uint64_t gamerCode, const char* scheme)
{
    return SetOrAddText(gamerCode, "?UserDefaultScheme", scheme);
}

HuxPtr<Datum> SaveData::GetRankInfo(uint64_t gamerCode)
{
    return HuxPtr<Datum>(SaveDataChild(SaveDataRead(gamerCode).Get(), "RankInfo"));
}

bool SaveData::HasSeenRankInfo()
{
    uint64_t gamerCode = 0;
    // The code is read only after PrimaryGamer succeeds; the 0 above is never used as a gamer.
    // With no active primary user the answer is false.
    return PrimaryGamer(&gamerCode) && ReadFlag(gamerCode, "?RankInfoSeen", false);
}

HRESULT SaveData::SetSeenRankInfo(bool seen)
{
    uint64_t gamerCode = 0;
    // With no active primary user there is no gamer to store the flag for, and that is reported as
    // success.
    return PrimaryGamer(&gamerCode) ? SetOrAddFlag(gamerCode, "?RankInfoSeen", seen) : S_OK;
}

bool SaveData::HasSeenFortsWelcome()
{
    return true;
}

HRESULT SaveData::SetSeenFortsWelcome(bool seen)
{
    uint64_t gamerCode = 0;
    return PrimaryGamer(&gamerCode) ? SetOrAddFlag(gamerCode, "?FortsWelcomeSeen", seen) : S_OK;
}

HuxPtr<Datum> SaveData::FindSiblingDatum(const GamerSibling& sibling)
{
    HuxPtr<Datum> mainData = SaveDataRead(sibling.GetGamer());
    return HuxPtr<Datum>(FindSiblingIn(mainData.Get(), sibling.GetSiblingIndex()));
}

// Gives an entry out of a locked copy, for callers that mean to change it and hand it back through
// SetSiblingDatum, as SetSiblingBinder does.
HuxPtr<Datum> SaveData::GetSiblingDatumCopy(const GamerSibling& sibling)
{
    HuxPtr<Datum> copy = LockMainData(sibling.GetGamer());
    if (!copy)
        return HuxPtr<Datum>();
    HuxPtr<Datum> entry(FindSiblingIn(copy.Get(), sibling.GetSiblingIndex()));
    // The entry holds its own reference by now, so it outlives both the lock and the copy it came
    // from. When no copy was given, there is nothing to unlock.
    Unlock();
    return entry;
}

// Replaces an existing entry and does not add one: a sibling without an entry leaves the list
// unchanged. The datum must carry the sibling's own "SiblingCode", because later lookups match on
// that child and would otherwise miss the entry.
void SaveData::SetSiblingDatum(const GamerSibling& sibling, const Datum* datum)
{
    if (datum == nullptr)
        return;
    SaveDataEdit(sibling.GetGamer(),
                 [&](Datum* mainData) -> SaveDataChange
                 {
                     Datum* list = nullptr;
                     Datum* entry = FindSiblingIn(mainData, sibling.GetSiblingIndex(), &list);
                     HuxPtr<Datum> copy = entry != nullptr ? datum->Clone(false) : HuxPtr<Datum>();
                     if (!copy)
                         return {E_FAIL, false};
                     // The clone is renamed whatever the caller's datum was called, so the entry
                     // written here has the one name "Sibling".
                     copy->SetName("Sibling");
                     list->ReplaceChild(entry, copy.Get());
                     return {S_OK, true};
                 });
}

// Takes a copy of the sibling's entry, swaps or adds its "Binder" child and stores the entry as a
// whole. Nothing happens for a sibling that has no entry.
void SaveData::SetSiblingBinder(const GamerSibling& sibling, Datum* binder)
{
    HuxPtr<Datum> entry = GetSiblingDatumCopy(sibling);
    if (!entry || binder == nullptr)
        return;
    if (Datum* old = SaveDataChild(entry.Get(), "Binder"))
        entry->ReplaceChild(old, binder);
    else
        entry->AddChild(binder);
    SetSiblingDatum(sibling, entry.Get());
}

// Passing null goes back to the binder made from the user's current pad layout.
void SaveData::SetDefaultBinderSource(DefaultBinderSource source)
{
    GetSaveDataState().binderSource = source;
}

// Starts from a clone of the default bindings and lays the saved ones over it. The defaults decide
// which bindings exist: a saved binding whose name they lack is dropped, and a default that was
// never saved stays.
HuxPtr<Datum> SaveData::GetSiblingBinder(const GamerSibling& sibling)
{
    if (!sibling.IsValid())
        return HuxPtr<Datum>();
    const DefaultBinderSource source = GetSaveDataState().binderSource;
    const HuxPtr<Datum> defaults = source != nullptr ? source(sibling) : UserDefaultBinder(sibling);
    // The defaults stay unmodified as the reference for the loop below, while the clone collects
    // the saved bindings. Without defaults the result is null, even if a binder was saved.
    HuxPtr<Datum> merged = defaults ? defaults->Clone(false) : HuxPtr<Datum>();
    if (!merged)
        return merged;
    const HuxPtr<Datum> entry = FindSiblingDatum(sibling);
    const Datum* saved = SaveDataChild(entry.Get(), "Binder");
    if (saved == nullptr)
        return merged;
    // The clone has the same children in the same order, and SetChild replaces in place, so index
    // i means the same binding in both trees.
    for (uint32_t i = 0; i < defaults->GetChildCount(); ++i)
    {
        const Datum* fresh = defaults->GetChild(i);
        // Matched by name, so the saved order does not matter. A saved binding is used only where
        // its own value text equals the default's: if the default says "Jump" and the save says
        // "Fire", the default stays.
        const Datum* kept = saved->FindNext(fresh->GetNameText(), nullptr);
        // The menus' accept button is never rebound, so no save can lock a player out of them.
        if (kept == nullptr || !SameValueText(kept, fresh) ||
            strcasecmp(fresh->GetNameText(), "NewUI_ButtonAccept") == 0)
            continue;
        // If the clone fails, the default binding simply remains at this position.
        if (HuxPtr<Datum> copy = kept->Clone(false))
            merged->SetChild(i, copy.Get());
    }
    return merged;
}

void SaveData::OnSiblingSelected(const GamerSibling&) {}

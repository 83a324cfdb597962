// The save data's module state and its one lock, shared by the save-data files (the tree, the
// main file, the version chain and the blocks kept apart from the store itself).
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <type_traits>
#include <vector>

#include "Skurls/Profile/SaveData.h"
#include "XBase/XBptree.h"
#include "HuxScript/Token.h"
#include "XT/XTCriticalSection.h"

namespace HuxScript
{
class Datum;
}

struct SaveDataVersionStep
{
    const char* from;
    const char* to;
    SaveData::UpgradeStep step;
};

struct SaveDataState
{
    // Recursive: a holder may call the locked accessors again.
    XTCriticalSection lock;
    const char* version = nullptr;
    HuxPtr<HuxScript::Datum> root;
    HuxPtr<HuxScript::Datum> versionNode;
    XBptree<uint64_t, SaveData::GamerInfo, 4u> gamers;
    std::vector<SaveDataVersionStep> steps;
    // The defaults of a new gamer, loaded on the first AddDefaultGamer.
    HuxPtr<HuxScript::Datum> defaults;
    // Whether this module holds a start of the datum system.
    bool datumsStarted = false;
    // Pad layouts by gamer code, kept once set or read until the module shuts down.
    std::map<uint64_t, uint32_t> padLayouts;
    // Where the defaults of a sibling's bindings come from; null: the sibling's user's binder.
    SaveData::DefaultBinderSource binderSource = nullptr;
};

// Never destroyed: the datum pool may be gone before static destructors run, and a datum must
// not be released into it then.
SaveDataState& GetSaveDataState();

XTCriticalSection& SaveDataLock();

// The first child of that name (ignoring case); null for a null parent or name.
HuxScript::Datum* SaveDataChild(HuxScript::Datum* parent, const char* name);
// The child of that name, made with the value when missing.
HuxScript::Datum* SaveDataChildMade(HuxScript::Datum* parent, const char* name, const char* value = "");

// What a change of the working copy answers: its result, and whether the copy is installed.
struct SaveDataChange
{
    HRESULT result;
    bool install;
};

// The write path every setter shares: a copy of the gamer's MainData under the save lock, the
// change made on it, the copy installed whole (when the change asks) and the lock given back
// once. E_FAIL, with nothing called, when the gamer has no save data.
template <class Change> HRESULT SaveDataEdit(uint64_t gamerCode, Change&& change)
{
    HuxPtr<HuxScript::Datum> copy = SaveData::LockMainData(gamerCode);
    if (!copy)
        return E_FAIL;
    const SaveDataChange done = change(copy.Get());
    if (done.install)
        SaveData::SetMainData(gamerCode, copy.Get());
    SaveData::Unlock();
    return done.result;
}

// The same on a group of MainData: one the defaults hold (E_FAIL, nothing installed, without
// it) or, with make, one the first write adds (E_FAIL, nothing installed, when it cannot be).
template <class Change> HRESULT SaveDataEditIn(uint64_t gamerCode, const char* group, bool make, Change&& change)
{
    return SaveDataEdit(gamerCode,
                        [&](HuxScript::Datum* mainData) -> SaveDataChange
                        {
                            HuxScript::Datum* found =
                                make ? SaveDataChildMade(mainData, group) : SaveDataChild(mainData, group);
                            if (found == nullptr)
                                return {E_FAIL, false};
                            return {change(found), true};
                        });
}
template <class Change> HRESULT SaveDataEditGroup(uint64_t gamerCode, const char* group, Change&& change)
{
    return SaveDataEditIn(gamerCode, group, false, change);
}
template <class Change> HRESULT SaveDataEditMadeGroup(uint64_t gamerCode, const char* group, Change&& change)
{
    return SaveDataEditIn(gamerCode, group, true, change);
}

// The read path's MainData, counted for the reader's while.
inline HuxPtr<HuxScript::Datum> SaveDataRead(uint64_t gamerCode)
{
    return HuxPtr<HuxScript::Datum>(SaveData::GetMainData(gamerCode));
}

// Whether a number may be stored: a float that is no number or infinite would go out in the
// main file as text and never read back as a number, losing the value it replaced.
template <class T> bool SaveDataStorable(T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::isfinite(value);
    else
        return true;
}

// A key's child of the parent takes the value, or is added under the key's name (a leading '?'
// or '+' skipped) when there is none: S_OK once stored. For the keys a setter may add.
HRESULT SaveDataSetOrAdd(HuxScript::Datum* parent, const char* key, const HuxScript::Token& value);
HRESULT SaveDataSetOrAdd(HuxScript::Datum* parent, const char* key, const char* text);

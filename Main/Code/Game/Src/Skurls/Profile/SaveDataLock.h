// The save data's module state and its one lock, shared by the save-data files (the tree, the
// main file, the version chain and the blocks kept apart from the store itself).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Skurls/Profile/SaveData.h"
#include "XBase/XBptree.h"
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
};

// Never destroyed: the datum pool may be gone before static destructors run, and a datum must
// not be released into it then.
SaveDataState& GetSaveDataState();

XTCriticalSection& SaveDataLock();

// The first child of that name (ignoring case); null for a null parent or name.
HuxScript::Datum* SaveDataChild(HuxScript::Datum* parent, const char* name);
// The child of that name, made with the value when missing.
HuxScript::Datum* SaveDataChildMade(HuxScript::Datum* parent, const char* name, const char* value = "");

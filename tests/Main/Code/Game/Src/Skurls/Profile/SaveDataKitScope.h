// A fresh save tree at the current version for one test, gone again after it.
#pragma once

#include "HuxScript/Datum.h"
#include "Skurls/Profile/SaveData.h"

// The save data's shutdown gives back its start of the datum system; tests make datums
// without one of their own, so the process keeps one start for the whole run.
inline void HoldDatumSystem()
{
    static const bool held = (HuxScript::InitialiseDatums(), true);
    (void)held;
}

struct FreshSaveTree
{
    FreshSaveTree()
    {
        HoldDatumSystem();
        SaveData::Shutdown();
        SaveData::Initialise();
    }
    ~FreshSaveTree() { SaveData::Shutdown(); }
    FreshSaveTree(const FreshSaveTree&) = delete;
    FreshSaveTree& operator=(const FreshSaveTree&) = delete;
};

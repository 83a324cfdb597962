/*
 * Keeps modules in an intrusive list sorted on insertion and starts them by walking it from the
 * head. Higher priority goes first and equal priorities follow the name table, so registration
 * order decides only between modules equal in both. The list takes no lock, and a repeated start
 * passes over modules already marked started.
 */
#include "XBase/HuxModule.h"

#include <cstring>

#include "XBase/HuxModuleStartRecord.h"
#include "XBase/XUnitContext.h"

namespace
{
constinit HuxModule* s_pFirstModule = nullptr;

// The system's module order. Static initialisation across files runs in no fixed order, so
// the start order of modules of equal priority is taken from here instead.
constexpr const char* kModuleOrder[] = {
    "XWad",  "Game", "XSPx", "XCrypt", "XAnalytics", "HuxHelp", "XMovie", "XRender", "XSound", "XZip",  "XApp",
    "Xrm",   "HuxInput", "XNet", "XSAux", "XXml", "XSAnim", "XS",     "XCtr",    "XMath",  "XBase", "XSMetal",
};
// One past the last table index, so an unnamed or unlisted module sorts behind listed ones of its
// priority.
constexpr int kUnknownRank = static_cast<int>(sizeof(kModuleOrder) / sizeof(kModuleOrder[0]));

int RankOf(const HuxModule* module)
{
    if (module->name == nullptr)
        return kUnknownRank;
    for (int rank = 0; rank < kUnknownRank; ++rank)
    {
        if (std::strcmp(kModuleOrder[rank], module->name) == 0)
            return rank;
    }
    return kUnknownRank;
}

// Whether `module` starts before `held`, a module already in the list.
bool StartsBefore(const HuxModule* module, const HuxModule* held)
{
    if (module->priority != held->priority)
        return module->priority > held->priority;
    // Strictly less, so a tie answers false and the newcomer goes behind its equals; "XWad" (0)
    // precedes "Game" (1).
    return RankOf(module) < RankOf(held);
}
} // namespace

// The module must not be linked already: a second insertion would make the list a cycle.
void HuxRegisterModule(HuxModule* module)
{
    HuxModule** link = &s_pFirstModule;
    // Walking the links rather than the modules lets the head and an empty list need no case of
    // their own.
    while (*link != nullptr && !StartsBefore(module, *link))
        link = &(*link)->next;
    module->next = *link;
    *link = module;
}

void HuxUnregisterModule(HuxModule* module)
{
    for (HuxModule** link = &s_pFirstModule; *link != nullptr; link = &(*link)->next)
    {
        if (*link == module)
        {
            *link = module->next;
            module->next = nullptr;
            return;
        }
    }
}

HuxModule* HuxGetFirstModule()
{
    return s_pFirstModule;
}

HRESULT HuxStartModules()
{
    for (HuxModule* module = s_pFirstModule; module != nullptr; module = module->next)
    {
        if (module->started != 0)
            continue;
        if (module->unitContext != nullptr)
            module->unitContext->Start(module);
        for (HuxModuleStartRecord* record = module->startRecords; record != nullptr; record = record->next)
        {
            if (record->start == nullptr)
                continue;
            const HRESULT hr = record->start();
            // The module stays unmarked, so the next call runs its unit context and its records
            // again from the first.
            if (FAILED(hr))
                return hr;
        }
        module->started = 1;
    }
    return S_OK;
}

// A named start record hung on one module: a start operation the module start pass runs and a
// stop operation kept for a shutdown nothing runs. Static; inserted into its module's list by
// priority when constructed, taken out again by its exit handler.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

struct HuxModule;

typedef HRESULT (*HuxModuleOperation)();

// The operation of a record that has nothing to do at start or stop: answers S_OK.
HRESULT HuxModuleNoOperation();

struct HuxModuleStartRecord
{
    // Inserts into the module's list before the first record of lower priority, after those
    // of equal priority: records of one file start in the order the file declares them.
    HuxModuleStartRecord(HuxModule* module, const char* name, HuxModuleOperation start, HuxModuleOperation stop,
                         int32_t priority);
    ~HuxModuleStartRecord();
    HuxModuleStartRecord(const HuxModuleStartRecord&) = delete;
    HuxModuleStartRecord& operator=(const HuxModuleStartRecord&) = delete;

    HuxModuleStartRecord* next; // within the module's list
    const char* name;
    HuxModuleOperation start;   // or null
    HuxModuleOperation stop;    // or null
    int32_t priority;
    HuxModule* module;
};

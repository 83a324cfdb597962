// The module record: one static record per engine module (and one for the game), naming it,
// holding its start records and its log context. The records form one process-wide list in
// start order, built by static initialisation; the module start pass walks it once at start-up,
// opening each module's log streams and running its start operations.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class XUnitContext;
struct HuxModuleStartRecord;

struct HuxModule
{
    const char* name;                   // also the log prefix
    HuxModuleStartRecord* startRecords; // highest priority first
    HuxModule* next;                    // next module in the process-wide list
    const GUID* moduleId;               // GUID_<Module>
    int8_t priority;                    // the list runs by descending priority
    XUnitContext* unitContext;          // the module's hook and log context, or null
    uint8_t started;                    // set by the module start pass
    uint8_t logSet;                     // base log streams of the context: 0 the first set, 1 the second
};

// Inserts before the first module whose priority is lower (after those of equal priority).
// Among equal priorities the engine's modules keep the system's fixed order whatever order
// their files were initialised in; modules it does not know follow them in registration order.
void HuxRegisterModule(HuxModule* module);
// Takes the module out of the list (its exit handler); nothing when it is not in it.
void HuxUnregisterModule(HuxModule* module);
// The first module of the list, or null.
HuxModule* HuxGetFirstModule();

// The module start pass: for each module not yet started, in list order, starts its context
// (result not looked at), then runs its start records in list order. The first start
// operation that answers a failure ends the pass at once: that module and every later one
// stay not started. Answers that failure, else 0.
HRESULT HuxStartModules();

// Registers a module record during static initialisation and takes it out at exit.
class HuxModuleRegistrar
{
public:
    explicit HuxModuleRegistrar(HuxModule* module) : m_pModule(module) { HuxRegisterModule(module); }
    ~HuxModuleRegistrar() { HuxUnregisterModule(m_pModule); }
    HuxModuleRegistrar(const HuxModuleRegistrar&) = delete;
    HuxModuleRegistrar& operator=(const HuxModuleRegistrar&) = delete;

private:
    HuxModule* m_pModule;
};

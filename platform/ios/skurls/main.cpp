// skurls: the program. Runs the application's start-up as far as it is built: the engine part
// of the view controller's first load (base log streams, class chain, class registration,
// component registry, module start) and logs what each step did.
#include <cstdio>
#include <cstring>

#include "ConsoleStream.h"
#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxComponentRegistry.h"
#include "XBase/HuxLogRouting.h"
#include "XBase/HuxModule.h"
#include "XBase/HuxModuleStartRecord.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/IHuxmo.h"
#include "XBase/XEventLogStream.h"

namespace
{
// The program's own lines: the message stream of the second base set.
XEventLogStream* Log()
{
    return HuxGetBaseLogStream(1, 0);
}

uint32_t CountChain(HuxClass* head)
{
    uint32_t count = 0;
    for (HuxClass* record = head; record != nullptr; record = record->GetLink())
        ++count;
    return count;
}

// The game's registration routine pushes its class records here; the game has none yet, and
// the engine's records are already on the chain from their files' initialisers.
void RegisterGameClasses()
{
}

// "/LOG <text>" chooses the log levels that reach the debug output.
void ApplyCommandLine(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
    {
        if (std::strcmp(argv[i], "/LOG") == 0)
            HuxSetDebugOutputFlags(HuxLogOptionFlags(argv[i + 1]));
    }
}

void LogModules()
{
    for (HuxModule* module = HuxGetFirstModule(); module != nullptr; module = module->next)
    {
        Log()->Printf("module %-10s log set %u %s:", module->name, module->logSet,
                      module->started != 0 ? "started" : "not started");
        for (HuxModuleStartRecord* record = module->startRecords; record != nullptr; record = record->next)
            Log()->Printf(" %s(%d)", record->name, record->priority);
        *Log() << "\n";
    }
}
} // namespace

int main(int argc, char** argv)
{
    HuxPtr<ConsoleStream> console(ConsoleStream::Create());
    if (!console || FAILED(HuxCreateBaseLogStreams(console)))
    {
        std::fprintf(stderr, "skurls: the log streams could not be made\n");
        return 1;
    }
    ApplyCommandLine(argc, argv);
    Log()->Printf("base log streams ready, debug-output flags 0x%02X\n", HuxGetDebugOutputFlags());

    RegisterGameClasses();
    Log()->Printf("class chain: %u records\n", CountChain(HuxClass::GetStartupChainHead()));

    HuxRegisterClasses();
    IHuxmo* manager = HuxGetApplicationObjectManager();
    Log()->Printf("class registration: %u creatable classes, %u records pending initialisation\n",
                  manager != nullptr ? manager->GetCreatableClassCount() : 0u, CountChain(HuxClass::GetPendingHead()));

    HuxComponentRegistry::RunPass();
    uint32_t components = 0;
    for (uint32_t kind = 0; kind < HuxComponentRegistry::kKindCount; ++kind)
        components += HuxComponentRegistry::GetCount(kind);
    Log()->Printf("component registry: %u records\n", components);

    const HRESULT started = HuxStartModules();
    HuxClass::SetRegistrationDone(true);
    Log()->Printf("module start: 0x%08X\n", static_cast<unsigned>(started));
    LogModules();
    Log()->Printf("class registration done\n");
    return FAILED(started) ? 1 : 0;
}

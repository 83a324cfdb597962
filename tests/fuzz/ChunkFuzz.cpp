// Compiled script chunks (".lef") as the script system loads them: the bytes served as
// "scripts:/Fuzz.lef" by an in-memory default storage, with the engine's exports in the
// segment and one small well-formed chunk, "scripts:/Dep", that the input may depend on and
// import from. The system is started and shut down around every input, so whatever a failed
// or a successful load left in the segment and the loaded list must be undone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "HUX/src/XBase/FakeStorage.h"
#include "HuxScript/DatumError.h"
#include "HuxScript/Script.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/XDefaultStorage.h"

namespace
{
constexpr uint32_t kEngineNumber = 0xE0000001u;
constexpr uint32_t kEngineMethod = 0xE0000002u;
constexpr uint32_t kDependExport = 0xD0000001u;

void EngineEntry() {}

HRESULT InsertEngineExports(HuxScript::Store* segment)
{
    static HuxScript::Value number;
    number.type = HuxScript::kValue_Uint32;
    number.u32 = 77;
    static HuxScript::Value method;
    method.type = HuxScript::kValue_Method;
    method.method = &EngineEntry;
    HRESULT hr = segment->Insert(kEngineNumber, &number);
    if (SUCCEEDED(hr))
        hr = segment->Insert(kEngineMethod, &method);
    segment->Sort();
    return hr;
}

void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i)));
}

// One global exported as a number, one instruction, every other table empty.
std::string DependChunk()
{
    std::string bytes("\xFF\x00", 2);
    Put32(bytes, 1);             // globals
    Put32(bytes, 1);             // exports
    Put32(bytes, kDependExport); //   identifier
    Put32(bytes, HuxScript::kValue_Uint32);
    Put32(bytes, 5);
    Put32(bytes, 0);
    Put32(bytes, 0); // depends
    Put32(bytes, 0); // imports
    Put32(bytes, 1); // instructions
    Put32(bytes, 0);
    Put32(bytes, 0);
    for (int table = 0; table < 5; ++table) // rebase, linker, statics, inline, asynch
        Put32(bytes, 0);
    Put32(bytes, 0); // recode
    Put32(bytes, 0);
    return bytes;
}

void Inspect(HuxScript::Chunk* chunk)
{
    volatile uint64_t sink = 0;
    for (uint32_t i = 0; i < chunk->GetGlobalCount(); ++i)
        sink = sink + chunk->GetGlobal(i)->Resolve()->type;
    for (uint32_t i = 0; i < chunk->GetExportCount(); ++i)
        sink = sink + chunk->GetExportIdentifier(i);
    for (uint32_t i = 0; i < chunk->GetInstructionCount(); ++i)
        sink = sink + chunk->GetInstructions()[i];
    for (uint32_t i = 0; i < chunk->GetStaticCount(); ++i)
        sink = sink + chunk->GetStatic(i)->type;
    for (uint32_t i = 0; i < chunk->GetInlineSize(); ++i)
        sink = sink + chunk->GetInline()[i];
    for (uint32_t i = 0; i < chunk->GetAsynchCount(); ++i)
        sink = sink + chunk->GetAsynch(i).instruction;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Chunks are read through a buffered stream made by class id, as after start-up.
    HuxRegisterClasses();
    HuxPtr<FakeStorage> storage(new FakeStorage("scripts", nullptr));
    storage->files["scripts:/Fuzz.lef"] = Fuzz::AsString(data, size);
    storage->files["scripts:/Dep.lef"] = DependChunk();
    HuxPtr<IXStorage> previous = GetDefaultStorage();
    SetDefaultStorage(storage);

    if (SUCCEEDED(HuxScript::Initialise(InsertEngineExports)))
    {
        if (SUCCEEDED(HuxScript::Load("scripts:/Fuzz")))
        {
            if (HuxScript::Chunk* chunk = HuxScript::FindLoaded("scripts:/Fuzz"))
                Inspect(chunk);
            // A second load only counts; both frees must then undo everything.
            if (SUCCEEDED(HuxScript::Load("scripts:/Fuzz")))
                HuxScript::Free("scripts:/Fuzz");
            HuxScript::Free("scripts:/Fuzz");
            // A chunk that depends on itself holds a load of its own (as a dependency cycle
            // does) and goes only when that one is freed too, from inside its destruction.
            for (int i = 0; i < 64 && HuxScript::FindLoaded("scripts:/Fuzz") != nullptr; ++i)
                HuxScript::Free("scripts:/Fuzz");
        }
        // Loaded or not, nothing of the input or its dependency may stay behind.
        if (HuxScript::GetLoadedCount() != 0 || HuxScript::GetStore()->GetCount() != 2)
        {
            std::fprintf(stderr, "left behind: %u chunks, %u segment entries\n", HuxScript::GetLoadedCount(),
                         HuxScript::GetStore()->GetCount());
            __builtin_trap();
        }
        HuxScript::ClearErrors();
    }
    HuxScript::Shutdown();
    SetDefaultStorage(previous);
    return 0;
}

// HuxScript::Chunk: one loaded compiled script (".lef"): its typed global values, the
// instruction buffer with its relocations done, and the tables that bind it to the values other
// chunks and the engine export through the data segment. Chunks are made, counted and destroyed
// by the script system (Script.h); a chunk reaches the segment and other chunks only through
// its arena. No interpreter runs the instructions: the loader checks and relocates them only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "HuxScript/ScriptValue.h"
#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

namespace HuxScript
{
class ChunkReader;

class Chunk
{
public:
    // How chunks reach the data segment and each other.
    class Arena
    {
    public:
        virtual ~Arena() = default;
        virtual HRESULT Insert(uint32_t identifier, Value* value) = 0;
        virtual Value* Find(uint32_t identifier) = 0;
        virtual HRESULT Remove(uint32_t identifier) = 0;
        virtual HRESULT Load(const char* scriptName) = 0;
        virtual HRESULT Free(const char* scriptName) = 0;
    };

    struct AsynchEntry
    {
        uint32_t word;
        uint32_t instruction;
    };

    // What an export identifier holds until it is read.
    static constexpr uint32_t kUnsetIdentifier = 5381;
    static constexpr uint64_t kUnsetRecode = 0xFFFFFFFFu;
    // A dependency's name, NUL included, fits this many bytes.
    static constexpr uint32_t kMaxDependNameSize = 256;

    Chunk(Arena* arena, const char* scriptName);
    // Frees what the chunk holds through the arena (the dependencies it loaded, the exports it
    // inserted), then its own tables. Failures of the arena are reported, never answered.
    ~Chunk();
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    // Reads every section after the byte-order mark. Answers 0, or E_FAIL with the failure
    // reported; the chunk is then to be destroyed, which undoes only what this read did.
    HRESULT Read(ChunkReader& reader);

    const XString& GetName() const { return m_name; }
    int32_t GetLoadCount() const { return m_loadCount; }
    void AddLoad() { ++m_loadCount; }
    // The count after the drop.
    int32_t DropLoad() { return --m_loadCount; }

    uint32_t GetGlobalCount() const { return m_globalCount; }
    Value* GetGlobal(uint32_t index) { return &m_globals[index]; }
    uint32_t GetExportCount() const { return m_exportCount; }
    uint32_t GetExportIdentifier(uint32_t index) const { return m_exports[index]; }
    uint32_t GetDependCount() const { return static_cast<uint32_t>(m_depends.size()); }
    const XString& GetDependName(uint32_t index) const { return m_depends[index]; }
    uint32_t GetInstructionCount() const { return m_instructionCount; }
    const uint64_t* GetInstructions() const { return m_instructions.get(); }
    uint32_t GetStaticCount() const { return m_staticCount; }
    const Value* GetStatic(uint32_t index) const { return &m_statics[index]; }
    uint32_t GetInlineSize() const { return m_inlineSize; }
    const uint8_t* GetInline() const { return m_inline.get(); }
    uint32_t GetAsynchCount() const { return m_asynchCount; }
    const AsynchEntry& GetAsynch(uint32_t index) const { return m_asynch[index]; }
    uint64_t GetRecode() const { return m_recode; }

private:
    HRESULT LoadGlobal(ChunkReader& reader);
    HRESULT LoadExport(ChunkReader& reader);
    HRESULT LoadDepend(ChunkReader& reader);
    HRESULT LoadImport(ChunkReader& reader);
    HRESULT LoadSource(ChunkReader& reader);
    HRESULT LoadRebase(ChunkReader& reader);
    HRESULT LoadLinker(ChunkReader& reader);
    HRESULT LoadStatic(ChunkReader& reader);
    HRESULT LoadInline(ChunkReader& reader);
    HRESULT LoadAsynch(ChunkReader& reader);
    HRESULT LoadRecode(ChunkReader& reader);
    // One value of the export or static section; failed reads add no message of their own.
    static HRESULT LoadValue(ChunkReader& reader, Value* out);
    static void ClearValues(Value* values, uint32_t count);

    Arena* m_arena;
    std::vector<XString> m_depends;
    std::unique_ptr<uint64_t[]> m_instructions;
    uint32_t m_instructionCount = 0;
    std::unique_ptr<uint32_t[]> m_exports;
    uint32_t m_exportCount = 0;
    std::unique_ptr<Value[]> m_globals;
    uint32_t m_globalCount = 0;
    std::unique_ptr<Value[]> m_statics;
    uint32_t m_staticCount = 0;
    std::unique_ptr<uint8_t[]> m_inline;
    uint32_t m_inlineSize = 0;
    std::unique_ptr<AsynchEntry[]> m_asynch;
    uint32_t m_asynchCount = 0;
    uint64_t m_recode = kUnsetRecode;
    int32_t m_loadCount = 1;
    XString m_name;
    // What this chunk did to the segment and the loaded list, so that destroying a chunk whose
    // load failed part-way undoes exactly that and nothing of other chunks': the first
    // m_insertedExports exports went into the segment, the first m_loadedDepends dependencies
    // were loaded through the arena.
    uint32_t m_insertedExports = 0;
    uint32_t m_loadedDepends = 0;
};
} // namespace HuxScript

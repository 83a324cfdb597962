// The sections of a ".lef" chunk, in file order. Every count read from the file is held against
// the bytes left in it before anything is allocated, and every index the file gives (instruction,
// global slot) is checked against the tables it names before an address is written.
#include <new>

#include "HuxScript/Chunk.h"
#include "HuxScript/ChunkReader.h"
#include "HuxScript/DatumError.h"

namespace HuxScript
{
namespace
{
// The smallest file footprint of one entry of each table: a global is at least an import
// identifier, a value at least its type word.
constexpr uint64_t kMinGlobalBytes = 4;
constexpr uint64_t kMinValueBytes = 4;

// Reports and answers E_FAIL in one step, so a section can leave with a single return. The text
// goes through "%s", so a percent sign in a message is never read as a format.
HRESULT Fail(const char* message)
{
    ReportError(kErrorLevel_Failure, "%s", message);
    return E_FAIL;
}

// Makes a value-initialised table, so entries the file has not filled yet hold defaults instead of
// leftover memory. A count of 0 still allocates one element: the pointer is then null only when
// memory ran out, and the count the caller stores stays 0.
template <class T> bool Allocate(std::unique_ptr<T[]>* table, uint32_t count, const char* section)
{
    table->reset(new (std::nothrow) T[count == 0 ? 1 : count]());
    if (*table)
        return true;
    ReportError(kErrorLevel_Failure, "HuxScript::Chunk::%s : *** FAILURE ***\n\t...out of memory\n", section);
    return false;
}
} // namespace

// Sizes the slots that LoadExport and LoadImport fill later; no value is read here. With 100 bytes
// left in the file at most 25 globals pass the bound, since each needs at least 4 bytes further
// on.
HRESULT Chunk::LoadGlobal(ChunkReader& reader)
{
    uint32_t count = 0;
    if (FAILED(reader.ReadU32(&count)))
        return Fail("HuxScript::Chunk::LoadGlobal : *** FAILURE ***\n\t...couldn't load global data buffer size\n");
    // Every global is filled by an export or an import that the rest of the file must hold.
    if (!reader.CouldHold(count, kMinGlobalBytes))
        return Fail("HuxScript::Chunk::LoadGlobal : *** FAILURE ***\n\t...global data buffer size exceeds the file\n");
    if (!Allocate(&m_globals, count, "LoadGlobal"))
        return E_FAIL;
    // Set only once the table exists, so the count never covers slots that were not allocated.
    m_globalCount = count;
    return S_OK;
}

// Exports take the first slots of the globals, export i in slot i, and imports take the slots
// after them. LoadGlobal must have run, because the export count is held against the number of
// slots it made.
HRESULT Chunk::LoadExport(ChunkReader& reader)
{
    uint32_t count = 0;
    if (FAILED(reader.ReadU32(&count)))
        return Fail("HuxScript::Chunk::LoadExport : *** FAILURE ***\n\t...couldn't load export table size\n");
    if (count > m_globalCount)
        return Fail("HuxScript::Chunk::LoadExport : *** FAILURE ***\n\t...size of export table exceeds size of global "
                    "buffer\n");
    if (!Allocate(&m_exports, count, "LoadExport"))
        return E_FAIL;
    // The count is set before the entries are read, so every identifier gets the unset mark first.
    // A read that fails part-way then leaves recognisable entries behind rather than zeros.
    m_exportCount = count;
    for (uint32_t i = 0; i < count; ++i)
        m_exports[i] = kUnsetIdentifier;

    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t identifier = 0;
        if (FAILED(reader.ReadU32(&identifier)))
            return Fail("HuxScript::Chunk::LoadExport : *** FAILURE ***\n\t...couldn't load  export ident\n");
        m_exports[i] = identifier;
        // The value is complete before its address goes into the segment, so nobody can find a
        // half-read export there.
        if (FAILED(LoadValue(reader, &m_globals[i])))
            return E_FAIL;
        // The globals never move, so the segment may keep the slot's address.
        if (FAILED(m_arena->Insert(identifier, &m_globals[i])))
            return E_FAIL;
        // Counts only inserts that succeeded. If the third one fails the count stays 2, and
        // destroying the chunk withdraws two exports and leaves alone an identifier that this
        // chunk never entered.
        ++m_insertedExports;
    }
    return S_OK;
}

// Loads the named scripts as their names are read, not after the whole list. This has to come
// before LoadImport, which looks up values that these scripts may export.
HRESULT Chunk::LoadDepend(ChunkReader& reader)
{
    static const char* const kNameSizeFailure =
        "HuxScript::Chunk::LoadDepend : *** FAILURE ***\n\t...couldn't load dependent script name size\n";
    uint32_t count = 0;
    if (FAILED(reader.ReadU32(&count)))
        return Fail("HuxScript::Chunk::LoadDepend : *** FAILURE ***\n\t...couldn't load dependent script buffer "
                    "size\n");
    // Each name costs at least its 4-byte length word. Without this bound, a damaged count would
    // go straight into the reserve below.
    if (!reader.CouldHold(count, sizeof(uint32_t)))
        return Fail(kNameSizeFailure);
    m_depends.reserve(count);

    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t length = 0;
        if (FAILED(reader.ReadU32(&length)))
            return Fail(kNameSizeFailure);
        // Keeps the read inside the local buffer. A length of 256 is still accepted and fills all
        // but the last byte, which stays zero from the initialiser.
        if (length > kMaxDependNameSize)
            return Fail("HuxScript::Chunk::LoadDepend : *** FAILURE ***\n\t...dependent script name size too large\n");
        // One byte over the largest name, so a name without its NUL still ends here.
        char name[kMaxDependNameSize + 1] = {};
        if (FAILED(reader.ReadBytes(name, length)))
            return Fail("HuxScript::Chunk::LoadDepend : *** FAILURE ***\n\t...couldn't load dependent script name\n");
        // Built from a C string, so the name ends at its first NUL and bytes after that are
        // dropped. The name is stored before the load and counted after it: when a load fails,
        // m_depends holds one name more than m_loadedDepends, and that last name must not be freed
        // through the arena.
        m_depends.emplace_back(static_cast<const char*>(name));
        if (FAILED(m_arena->Load(m_depends.back())))
            return E_FAIL;
        ++m_loadedDepends;
    }
    return S_OK;
}

// Fills the slots after the exports with references to values found in the segment. One identifier
// that cannot be found fails the whole chunk.
HRESULT Chunk::LoadImport(ChunkReader& reader)
{
    uint32_t count = 0;
    if (FAILED(reader.ReadU32(&count)))
        return Fail("HuxScript::Chunk::LoadImport : *** FAILURE ***\n\t...couldn't load import table size\n");
    // Exports and imports together must fill the globals exactly: with 5 globals and 3 exports
    // only an import count of 2 passes. The sum is made in 64 bits because in 32 bits 3 +
    // 0xFFFFFFFF would wrap to 2 and pass as well.
    if (uint64_t(m_exportCount) + count != m_globalCount)
        return Fail("HuxScript::Chunk::LoadImport : *** FAILURE ***\n\t...size of import table exceeds size of global "
                    "buffer\n");

    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t identifier = 0;
        if (FAILED(reader.ReadU32(&identifier)))
            return Fail("HuxScript::Chunk::LoadImport : *** FAILURE ***\n\t...couldn't load import hash\n");
        Value* found = m_arena->Find(identifier);
        if (found == nullptr)
        {
            ReportError(kErrorLevel_Failure,
                        "HuxScript::Chunk::LoadImport : *** FAILURE ***\n\t...the value 0x%.8X is undefined\n",
                        identifier);
            return Fail("HuxScript::Chunk::LoadImport : *** FAILURE *** - Check your ScriptThunk is up to date\n");
        }
        Value& slot = m_globals[m_exportCount + i];
        slot.Clear();
        slot.type = kValue_Reference;
        // When the found value is itself a reference its target is taken, so the slot does not
        // point at another chunk's reference slot. Otherwise the slot points at the found value,
        // which must stay in place for as long as this chunk uses it.
        slot.reference = found->type == kValue_Reference ? found->reference : found;
    }
    return S_OK;
}

// Reads the instructions as plain 64-bit words. Some still hold indices at this point; LoadRebase
// and LoadLinker turn those into addresses, so both need this table and its count first.
HRESULT Chunk::LoadSource(ChunkReader& reader)
{
    static const char* const kInstructionFailure =
        "HuxScript::Chunk::LoadSource : *** FAILURE ***\n\t...couldn't load source buffer instructions\n";
    uint32_t count = 0;
    if (FAILED(reader.ReadU32(&count)))
        return Fail("HuxScript::Chunk::LoadSource : *** FAILURE ***\n\t...couldn't load source buffer size\n");
    if (!reader.CouldHold(count, sizeof(uint64_t)))
        return Fail(kInstructionFailure);
    if (!Allocate(&m_instructions, count, "LoadSource"))
        return E_FAIL;
    m_instructionCount = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Read one at a time so that each word gets the file's byte order applied; a single
        // ReadBytes over the table would leave swapped files unswapped.
        if (FAILED(reader.ReadU64(&m_instructions[i])))
            return Fail(kInstructionFailure);
    }
    return S_OK;
}

// Turns instruction indices held inside instructions into addresses. If entry 3 is listed and
// instruction 3 holds 7, it ends up holding the address of instruction 7. The instruction table
// must not be reallocated afterwards, since its own entries now point into it.
HRESULT Chunk::LoadRebase(ChunkReader& reader)
{
    static const char* const kEntryFailure =
        "HuxScript::Chunk::LoadRebase : *** FAILURE ***\n\t...couldn't load rebase offset\n";
    uint32_t count = 0;
    if (FAILED(reader.ReadU32(&count)))
        return Fail("HuxScript::Chunk::LoadRebase : ** FAILURE ***\n\t...couldn't load rebase table size\n");
    if (!reader.CouldHold(count, sizeof(uint32_t)))
        return Fail(kEntryFailure);

    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t index = 0;
        if (FAILED(reader.ReadU32(&index)))
            return Fail(kEntryFailure);
        if (index >= m_instructionCount)
            return Fail("HuxScript::Chunk::LoadRebase : *** FAILURE ***\n\t...rebase offset exceeds source buffer "
                        "size\n");
        // The instruction names another one by index; an index already turned into an address
        // (a second entry for the same instruction) lies far outside and is refused here.
        const uint64_t target = m_instructions[index];
        // An out-of-range target gives 0, so the one test below refuses both a bad index and an
        // address that is not a multiple of 4.
        const uintptr_t address = target < m_instructionCount ? reinterpret_cast<uintptr_t>(&m_instructions[target]) : 0;
        if (address == 0 || (address & 3u) != 0)
            return Fail("HuxScript::Chunk::LoadRebase : *** FAILURE ***\n\t...invalid rebased address in source "
                        "buffer instruction\n");
        m_instructions[index] = address;
    }
    return S_OK;
}

// Turns global slot numbers held inside instructions into addresses. It must follow LoadImport,
// because the choice between a method and a slot depends on what the imported references lead to.
HRESULT Chunk::LoadLinker(ChunkReader& reader)
{
    static const char* const kEntryFailure =
        "HuxScript::Chunk::LoadLinker : *** FAILURE ***\n\t...couldn't linker offset\n";
    uint32_t count = 0;
    if (FAILED(reader.ReadU32(&count)))
        return Fail("HuxScript::Chunk::LoadLinker : ** FAILURE ***\n\t...couldn't load linker table size\n");
    if (!reader.CouldHold(count, sizeof(uint32_t)))
        return Fail(kEntryFailure);

    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t index = 0;
        if (FAILED(reader.ReadU32(&index)))
            return Fail(kEntryFailure);
        if (index >= m_instructionCount)
            return Fail("HuxScript::Chunk::LoadLinker : *** FAILURE ***\n\t...linker offset exceeds source buffer "
                        "size\n");
        // The slot number is taken from the low 32 bits of the instruction word.
        const uint32_t slot = static_cast<uint32_t>(m_instructions[index]);
        if (slot >= m_globalCount)
            return Fail("HuxScript::Chunk::LoadLinker : *** FAILURE ***\nt...linker offset exceeds global buffer "
                        "size\n");
        // Methods can only have come from the engine's exports: file values never carry one.
        const Value* reached = m_globals[slot].Resolve();
        // A method is bound directly, so the instruction holds the method's own address. Anything
        // else, a slot that resolves to null included, gets the address of the chunk's global
        // slot; an instruction holding 2 would then hold the address of global 2.
        if (reached != nullptr && reached->type == kValue_Method)
            m_instructions[index] = reinterpret_cast<uintptr_t>(reached->method);
        else
            m_instructions[index] = reinterpret_cast<uintptr_t>(&m_globals[slot]);
    }
    return S_OK;
}

HRESULT Chunk::LoadStatic(ChunkReader& reader)
{
    uint32_t count = 0;
    if (FAILED(reader.ReadU32(&count)))
        return Fail("HuxScript::Chunk::LoadStatic : *** FAILURE ***\n\t...couldn't load static buffer size\n");
    // Reading would fail at the end of the file, and a failed value read adds no message.
    if (!reader.CouldHold(count, kMinValueBytes))
        return E_FAIL;
    if (!Allocate(&m_statics, count, "LoadStatic"))
        return E_FAIL;
    // Set before the values are read, so after a failure the count also covers entries still in
    // their default state.
    m_staticCount = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (FAILED(LoadValue(reader, &m_statics[i])))
            return E_FAIL;
    }
    return S_OK;
}

// Reads a block of raw bytes. No byte order is applied, so whatever uses multi-byte data from it
// has to deal with the file's order itself. A size of 0 is valid and leaves a non-null pointer
// with m_inlineSize 0.
HRESULT Chunk::LoadInline(ChunkReader& reader)
{
    static const char* const kDataFailure =
        "HuxScript::Chunk::LoadInline : *** FAILURE ***\n\t...couldn't read inline buffer data\n";
    uint32_t size = 0;
    if (FAILED(reader.ReadU32(&size)))
        return Fail("HuxScript::Chunk::LoadInline : *** FAILURE ***\n\t...couldn't read inline buffer size\n");
    if (!reader.CouldHold(size, 1))
        return Fail(kDataFailure);
    if (!Allocate(&m_inline, size, "LoadInline"))
        return E_FAIL;
    m_inlineSize = size;
    if (FAILED(reader.ReadBytes(m_inline.get(), size)))
        return Fail(kDataFailure);
    return S_OK;
}

HRESULT Chunk::LoadAsynch(ChunkReader& reader)
{
    static const char* const kEntryFailure =
        "HuxScript::Chunk::LoadAsynch : *** FAILURE ***\n\t...couldn't read asynch buffer data\n";
    uint32_t count = 0;
    if (FAILED(reader.ReadU32(&count)))
        return Fail("HuxScript::Chunk::LoadAsynch: *** FAILURE ***\n\t...couldn't read asynch buffer size\n");
    // The in-memory size equals the file size here: an entry is two 32-bit words in both, 8 bytes
    // without padding. A new field in AsynchEntry would break that match.
    if (!reader.CouldHold(count, sizeof(AsynchEntry)))
        return Fail(kEntryFailure);
    if (!Allocate(&m_asynch, count, "LoadAsynch"))
        return E_FAIL;
    m_asynchCount = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        AsynchEntry& entry = m_asynch[i];
        if (FAILED(reader.ReadU32(&entry.word)) || FAILED(reader.ReadU32(&entry.instruction)))
            return Fail(kEntryFailure);
        // The instruction stays an index and is not turned into an address, unlike in LoadRebase.
        // Only this field is checked; word is kept as read.
        if (entry.instruction >= m_instructionCount)
            return Fail("HuxScript::Chunk::LoadAsynch : *** FAILURE ***\n\t...asynch offset exceeds source buffer "
                        "size\n");
    }
    return S_OK;
}

// Reads one 64-bit instruction index, not a table. m_recode keeps kUnsetRecode until the index has
// passed the check, and in a chunk without instructions no index passes. A failed read adds no
// message.
HRESULT Chunk::LoadRecode(ChunkReader& reader)
{
    uint64_t index = 0;
    if (FAILED(reader.ReadU64(&index)))
        return E_FAIL;
    if (index >= m_instructionCount)
        return Fail("HuxScript::Chunk::LoadRecode : *** FAILURE ***\n\t...recode offset exceeds source buffer size\n");
    m_recode = index;
    return S_OK;
}
} // namespace HuxScript

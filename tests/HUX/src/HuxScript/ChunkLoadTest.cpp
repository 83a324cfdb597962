// Loading and freeing compiled chunks: both byte orders, relocation, dependencies and imports,
// truncated and corrupt files, and names outside the script mounts.
#include "ChunkTestSupport.h"

using namespace ChunkTest;
using HuxScript::Chunk;
using HuxScript::Value;

namespace
{
// Every byte differs, so the memcmp in the byte order test catches a wrongly swapped field. Data1
// to Data3 are written as numbers and follow the file's order, while the last eight bytes are
// written raw in both orders.
const GUID kGuid = {0x01020304u, 0x0506u, 0x0708u, {9, 10, 11, 12, 13, 14, 15, 16}};

// Seven exports of every file type, the two engine exports imported, and relocations that
// touch each kind of target.
ChunkImage FullImage()
{
    // The nine global slots follow from the tables: exports take 0 to 6 in the order listed, then
    // imports take 7 and 8. The tests below rely on these positions, so adding or moving an export
    // shifts the slots that the instructions name.
    ChunkImage image;
    image.exports = {{0x1001, FileValue::U32(0x11223344u)},
                     {0x1002, FileValue::String("hello")},
                     {0x1003, FileValue::Guid(kGuid)},
                     {0x1004, FileValue::Float(1.5f)},
                     {0x1005, FileValue::I32(-2)},
                     {0x1006, FileValue::Bool(true)},
                     {0x1007, FileValue::Raw(9, 0x0102030405060708ull)}};
    image.imports = {kEngineNumber, kEngineMethod}; // global slots 7 and 8
    // What each word means depends on the table that lists its index. Word 0 is rebased, so its 2
    // names instruction 2. Words 1, 2 and 3 are linked, so 0, 8 and 7 name global slots. Word 4 is
    // in neither table and must come through as 0xAB.
    image.source = {2, 0, 8, 7, 0xAB};
    image.rebase = {0};
    image.linker = {1, 2, 3};
    // The last static has type 0, which the writer stores as a bare type word with no payload. A
    // loader that expected a payload there would lose its place in the sections that follow.
    image.statics = {FileValue::String("st"), FileValue::U32(5), FileValue()};
    image.inlineBytes = std::string("\x01\x02\x03", 3);
    image.asynch = {{0xCAFEu, 4}};
    // With five instructions, 4 is the last valid index, for the recode as for the asynch entry
    // above. The corrupt table test uses 5 to step just past it.
    image.recode = 4;
    return image;
}

// Each test begins with an empty error list and two segment entries, the engine exports. That is
// why the tests expect a segment count of 2 once their own chunks are gone.
class ChunkLoadTest : public ChunkFixture
{
};

// A file stream that counts the reads made of it.
class CountingStream final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    // The counter is borrowed, not owned: it lives in the CountingStorage that opened the stream,
    // so that storage must outlive every stream it hands out.
    CountingStream(IXStream* inner, uint32_t* reads) : m_inner(inner), m_reads(reads) {}
    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override
    {
        // Counted before the call is passed on, so a read that fails or returns nothing counts
        // too.
        ++*m_reads;
        return m_inner->Read(buffer, count, bytesRead);
    }
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override
    {
        return m_inner->Write(buffer, count, bytesWritten);
    }
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previous) override
    {
        return m_inner->Seek(offset, origin, previous);
    }
    HRESULT SetSize(uint32_t size) override { return m_inner->SetSize(size); }
    HRESULT Stat(XStreamStat* out) override { return m_inner->Stat(out); }

    HUX_BEGIN_INTERFACE_TABLE(CountingStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    HuxPtr<IXStream> m_inner;
    uint32_t* m_reads;
};

// Opens its files from another storage, each behind a counting stream.
class CountingStorage final : public HuxObject<IXStorage, HUX::OnHeap>
{
public:
    explicit CountingStorage(IXStorage* inner) : m_inner(inner) {}
    // Shared by all streams this storage opens, and public so that a test can reset it between
    // loads.
    uint32_t reads = 0;

    HRESULT OpenStream(const char* path, uint32_t flags, IXStream** out) override
    {
        HuxPtr<IXStream> file;
        const HRESULT hr = m_inner->OpenStream(path, flags, file.Receive());
        *out = nullptr;
        // The caller's pointer is already cleared here, so a failed open never leaves a stale
        // stream behind. On success the AddRef gives the caller its own reference to the new
        // wrapper, while the wrapper keeps the inner file through its HuxPtr.
        if (FAILED(hr))
            return hr;
        *out = new CountingStream(file, &reads);
        (*out)->AddRef();
        return S_OK;
    }
    // Only OpenStream is forwarded. Every other storage call answers E_NOTIMPL, so a chunk load
    // measured here can depend on nothing but opening its file.
    HRESULT CreateStream(const char*, uint32_t, IXStream** out) override { return Nothing(out); }
    HRESULT CreateStorage(const char*, uint32_t, IXStorage** out) override { return Nothing(out); }
    HRESULT OpenStorage(const char*, uint32_t, IXStorage** out) override { return Nothing(out); }
    HRESULT EnumElements(IXStorageEnum** out) override { return Nothing(out); }
    HRESULT Reserved0() override { return E_NOTIMPL; }
    HRESULT CreateFile(const char*, uint32_t, IXStream** out) override { return Nothing(out); }
    HRESULT EnableLafFile(int32_t) override { return E_NOTIMPL; }
    HRESULT SetLafFile(const char*) override { return E_NOTIMPL; }
    HRESULT Reserved1() override { return E_NOTIMPL; }
    HRESULT SetMount(const char*, const char*, IXStorage*) override { return E_NOTIMPL; }
    HRESULT SetMount(const char*, const char*, IXStorage*, uint8_t) override { return E_NOTIMPL; }
    HRESULT RemoveMount(const char*) override { return E_NOTIMPL; }
    HRESULT ResolvePath(const char*, XString*, IXStorage**) override { return E_NOTIMPL; }
    HRESULT ResolvePath(const char*, XString*, IXStorage**, uint8_t*) override { return E_NOTIMPL; }
    HRESULT SetFileEventHandler(IXFileEventHandler*) override { return E_NOTIMPL; }
    HRESULT SetArchiveSystem(IXStorage*) override { return E_NOTIMPL; }
    HRESULT Reserved2(const char*) override { return E_NOTIMPL; }

    HUX_BEGIN_INTERFACE_TABLE(CountingStorage)
    HUX_INTERFACE_ENTRY(IXStorage)
    HUX_END_INTERFACE_TABLE()

private:
    // Clears the output before refusing, so a caller that looks at the pointer despite the error
    // finds null.
    template <class T> static HRESULT Nothing(T** out)
    {
        *out = nullptr;
        return E_NOTIMPL;
    }

    HuxPtr<IXStorage> m_inner;
};
} // namespace

TEST_F(ChunkLoadTest, AChunkIsReadFromItsFileInBlocksNotFieldByField)
{
    // Some thousand fields in both byte orders; a block of the buffered stream holds them all.
    ChunkImage image = FullImage();
    // Growing the buffer keeps the first five words, so the rebase, linker, asynch and recode
    // entries stay valid. The new words are all 0xAB, which makes index 999 a check on the very
    // end of the section.
    image.source.resize(1000, 0xAB);
    // These follow the three statics already in the image, giving 303 in all. Static 302 therefore
    // holds 299.
    for (uint32_t i = 0; i < 300; ++i)
        image.statics.push_back(FileValue::U32(i));
    // Wraps the fixture's own storage, so files served by Put are still the ones opened, now
    // through the counter.
    HuxPtr<CountingStorage> counting(new CountingStorage(m_storage));
    SetDefaultStorage(counting);
    for (bool swap : {false, true})
    {
        SCOPED_TRACE(swap ? "swapped" : "plain");
        Put("scripts:/Big", image, swap);
        // Reset for each byte order, so that the swapped pass isn't charged with the reads of the
        // plain one.
        counting->reads = 0;
        ASSERT_EQ(HuxScript::Load("scripts:/Big"), S_OK) << (Errors().empty() ? "" : Errors()[0]);
        const Chunk* chunk = HuxScript::FindLoaded("scripts:/Big");
        ASSERT_NE(chunk, nullptr);
        ASSERT_EQ(chunk->GetStaticCount(), 303u);
        EXPECT_EQ(chunk->GetStatic(302)->u32, 299u);
        EXPECT_EQ(chunk->GetInstructions()[999], 0xABu);
        // Reading field by field would take at least 1,600 reads: 1,000 for the instructions and
        // two, type and value, for each of the 300 added statics.
        EXPECT_LE(counting->reads, 2u) << "one read a block, not one a field";
        // Without this the second pass would find the chunk still listed and merely raise its load
        // count, never reading the swapped file.
        EXPECT_EQ(HuxScript::Free("scripts:/Big"), S_OK);
    }
    // A failed ASSERT returns before this line, but TearDown puts the earlier default storage back
    // in any case.
    SetDefaultStorage(m_storage);
}

TEST_F(ChunkLoadTest, BothByteOrdersLoadTheSameChunkAndFreeIt)
{
    for (bool swap : {false, true})
    {
        SCOPED_TRACE(swap ? "swapped" : "plain");
        Put("scripts:/A", FullImage(), swap);
        ASSERT_EQ(HuxScript::Load("scripts:/A"), S_OK) << (Errors().empty() ? "" : Errors()[0]);
        Chunk* chunk = HuxScript::FindLoaded("scripts:/A");
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->GetLoadCount(), 1);

        ASSERT_EQ(chunk->GetGlobalCount(), 9u);
        EXPECT_EQ(chunk->GetGlobal(0)->u32, 0x11223344u);
        ASSERT_EQ(chunk->GetGlobal(1)->type, HuxScript::kValue_String);
        EXPECT_EQ(chunk->GetGlobal(1)->bytes->length, 5);
        // The file holds a length of 5 and five characters without a NUL. Comparing as a C string
        // thus also checks that the loader adds a terminator that the length doesn't count.
        EXPECT_STREQ(reinterpret_cast<const char*>(chunk->GetGlobal(1)->bytes->GetBytes()), "hello");
        ASSERT_EQ(chunk->GetGlobal(2)->type, HuxScript::kValue_Guid);
        EXPECT_EQ(std::memcmp(chunk->GetGlobal(2)->bytes->GetBytes(), &kGuid, sizeof(GUID)), 0);
        EXPECT_EQ(chunk->GetGlobal(3)->f32, 1.5f);
        EXPECT_EQ(chunk->GetGlobal(4)->i32, -2);
        EXPECT_EQ(chunk->GetGlobal(5)->boolean, 1);
        EXPECT_EQ(chunk->GetGlobal(6)->raw, 0x0102030405060708ull);
        EXPECT_EQ(chunk->GetGlobal(7)->type, HuxScript::kValue_Reference);
        // Compared by address: an import slot refers to the engine's own value and holds no copy,
        // so later changes to that value are seen through the slot.
        EXPECT_EQ(chunk->GetGlobal(7)->reference, &EngineNumberValue());
        EXPECT_EQ(chunk->GetGlobal(8)->reference, &EngineMethodValue());
        for (uint32_t i = 0; i < 7; ++i)
            EXPECT_EQ(Segment().Find(0x1001 + i), chunk->GetGlobal(i));

        const uint64_t* code = chunk->GetInstructions();
        ASSERT_EQ(chunk->GetInstructionCount(), 5u);
        EXPECT_EQ(code[0], reinterpret_cast<uintptr_t>(&code[2])) << "rebased";
        EXPECT_EQ(code[1], reinterpret_cast<uintptr_t>(chunk->GetGlobal(0))) << "linked to a plain global";
        // Slot 8 refers to a method value, and for a method the linker stores the function's
        // address itself, skipping both the slot and the value. The number in slot 7, checked
        // next, is linked to the chunk's slot instead.
        EXPECT_EQ(code[2], reinterpret_cast<uintptr_t>(&EngineEntry)) << "linked to an engine method";
        EXPECT_EQ(code[3], reinterpret_cast<uintptr_t>(chunk->GetGlobal(7))) << "linked to an imported number";
        EXPECT_EQ(code[4], 0xABu);

        ASSERT_EQ(chunk->GetStaticCount(), 3u);
        EXPECT_STREQ(reinterpret_cast<const char*>(chunk->GetStatic(0)->bytes->GetBytes()), "st");
        EXPECT_EQ(chunk->GetStatic(1)->u32, 5u);
        EXPECT_EQ(chunk->GetStatic(2)->type, 0u);
        ASSERT_EQ(chunk->GetInlineSize(), 3u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk->GetInline()), 3), "\x01\x02\x03");
        ASSERT_EQ(chunk->GetAsynchCount(), 1u);
        EXPECT_EQ(chunk->GetAsynch(0).word, 0xCAFEu);
        EXPECT_EQ(chunk->GetAsynch(0).instruction, 4u);
        EXPECT_EQ(chunk->GetRecode(), 4u);

        EXPECT_EQ(HuxScript::Free("scripts:/A"), S_OK);
        EXPECT_EQ(HuxScript::GetLoadedCount(), 0u);
        EXPECT_EQ(Segment().GetCount(), 2u) << "only the engine's exports are left";
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(ChunkLoadTest, MarkDecidesTheByteOrder)
{
    // 00 FF swaps; FF 00 and any other mark read little-endian.
    const std::string plain = Write(FullImage(), false);
    const std::string swapped = Write(FullImage(), true);
    // A mark that doesn't match the body fails through the counts. The first field, 9 globals,
    // read in the wrong order becomes 0x09000000, or 150,994,944, far more than the file could
    // hold.
    struct Case
    {
        std::string bytes;
        HRESULT expected;
    } cases[] = {
        {plain, S_OK},
        {swapped, S_OK},
        {std::string("\x12\x34", 2) + plain.substr(2), S_OK},
        {std::string("\xFF\x00", 2) + swapped.substr(2), E_FAIL},
        {std::string("\x00\xFF", 2) + plain.substr(2), E_FAIL},
    };
    for (const Case& c : cases)
    {
        // Each case replaces the same file, so a case that loads has to be freed before the next,
        // or the new bytes would never be read.
        Put("scripts:/A", c.bytes);
        EXPECT_EQ(HuxScript::Load("scripts:/A"), c.expected);
        if (SUCCEEDED(c.expected))
        {
            EXPECT_EQ(HuxScript::Free("scripts:/A"), S_OK);
        }
        EXPECT_EQ(HuxScript::GetLoadedCount(), 0u);
        EXPECT_EQ(Segment().GetCount(), 2u);
    }
}

TEST_F(ChunkLoadTest, SecondLoadOpensTheFileButReadsOnceAndNeedsTwoFrees)
{
    Put("scripts:/A", FullImage());
    ASSERT_EQ(HuxScript::Load("scripts:/A"), S_OK);
    ASSERT_EQ(HuxScript::Load("scripts:/A"), S_OK);
    // Both loads open the file, though the second only raises the count of the chunk already
    // listed.
    EXPECT_EQ(m_opens.size(), 2u);
    EXPECT_EQ(HuxScript::GetLoadedCount(), 1u);
    EXPECT_EQ(HuxScript::FindLoaded("scripts:/A")->GetLoadCount(), 2);

    EXPECT_EQ(HuxScript::Free("scripts:/A"), S_OK);
    // The exports stay in the segment until the last load is freed, so the first Free must not
    // remove them.
    EXPECT_NE(Segment().Find(0x1001), nullptr);
    EXPECT_EQ(HuxScript::Free("scripts:/A"), S_OK);
    EXPECT_EQ(Segment().Find(0x1001), nullptr);
    EXPECT_EQ(HuxScript::Free("scripts:/A"), E_FAIL);
    EXPECT_EQ(Errors(), std::vector<std::string>{"HuxScript::Free : *** FAILURE ***\n\t...the script 'scripts:/A' has "
                                                 "not been loaded\n"});

    // A listed chunk still needs its file.
    ASSERT_EQ(HuxScript::Load("scripts:/A"), S_OK);
    // The chunk is still in memory, yet the load fails because its file is gone. The failure must
    // leave the load count at 1, or a later Free would not release the chunk.
    m_storage->files.clear();
    EXPECT_EQ(HuxScript::Load("scripts:/A"), E_FAIL);
    EXPECT_EQ(HuxScript::FindLoaded("scripts:/A")->GetLoadCount(), 1);
}

TEST_F(ChunkLoadTest, DependencyIsLoadedImportedAndFreedWithItsDependent)
{
    ChunkImage b;
    b.exports = {{0x2001, FileValue::U32(9)}};
    // Written swapped while its dependent is plain: each file's own mark decides its order, and a
    // dependency doesn't inherit it.
    Put("scripts:/B", b, true);
    ChunkImage a;
    a.depends = {"scripts:/B"};
    a.imports = {0x2001};
    // With no exports the import takes slot 0. Instruction 1, the one listed in the linker table,
    // holds 0 and so names that slot.
    a.source = {0, 0};
    a.linker = {1};
    Put("scripts:/A", a);

    ASSERT_EQ(HuxScript::Load("scripts:/A"), S_OK);
    Chunk* chunkA = HuxScript::FindLoaded("scripts:/A");
    Chunk* chunkB = HuxScript::FindLoaded("scripts:/B");
    ASSERT_NE(chunkB, nullptr);
    EXPECT_EQ(chunkA->GetGlobal(0)->reference, chunkB->GetGlobal(0));
    EXPECT_EQ(chunkA->GetInstructions()[1], reinterpret_cast<uintptr_t>(chunkA->GetGlobal(0)));

    // Only the load made on behalf of the first chunk holds the second, so this single Free takes
    // both counts to zero.
    ASSERT_EQ(HuxScript::Free("scripts:/A"), S_OK);
    EXPECT_EQ(HuxScript::GetLoadedCount(), 0u);
    EXPECT_EQ(Segment().Find(0x2001), nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ChunkLoadTest, DependencyCycleOnlyCountsAndShutdownEndsIt)
{
    ChunkImage a;
    a.depends = {"scripts:/B"};
    Put("scripts:/A", a);
    ChunkImage b;
    b.depends = {"scripts:/A"};
    Put("scripts:/B", b);
    ASSERT_EQ(HuxScript::Load("scripts:/A"), S_OK);
    EXPECT_EQ(HuxScript::GetLoadedCount(), 2u);
    // One count is from the call above, the other from the second chunk's dependency. The first
    // chunk must already be listed when its dependencies load, or the cycle would never end.
    EXPECT_EQ(HuxScript::FindLoaded("scripts:/A")->GetLoadCount(), 2);
    // Brings the count from 2 to 1, so the chunk stays: each of the two is still held by the
    // other.
    ASSERT_EQ(HuxScript::Free("scripts:/A"), S_OK);
    // The rest is left to the shutdown of the fixture, which must free both.
}

TEST_F(ChunkLoadTest, ReportedFailuresEndWithTheScriptName)
{
    ChunkImage longName;
    longName.depends = {"scripts:/" + std::string(256 - 9, 'n')}; // 257 bytes with the NUL
    ChunkImage undefined;
    undefined.imports = {0x0BADF00Du};
    ChunkImage missing;
    // The export table comes before the dependencies in the file, so this value is read before the
    // load fails. The final segment count of 2 shows that it isn't left behind.
    missing.exports = {{0x5001, FileValue::U32(1)}};
    missing.depends = {"scripts:/Missing"};

    struct Case
    {
        ChunkImage image;
        // The whole list is compared in order: the cause comes first and the script being loaded
        // last.
        std::vector<std::string> errors;
    } cases[] = {
        {longName,
         {"HuxScript::Chunk::LoadDepend : *** FAILURE ***\n\t...dependent script name size too large\n",
          "\t...from script 'scripts:/A'\n"}},
        {undefined,
         {"HuxScript::Chunk::LoadImport : *** FAILURE ***\n\t...the value 0x0BADF00D is undefined\n",
          "HuxScript::Chunk::LoadImport : *** FAILURE *** - Check your ScriptThunk is up to date\n",
          "\t...from script 'scripts:/A'\n"}},
        {missing,
         {"HuxScript::Load : *** FAILURE ***\n\t...couldn't open script file 'scripts:/Missing.lef'\n",
          "\t...from script 'scripts:/A'\n"}},
    };
    for (const Case& c : cases)
    {
        HuxScript::ClearErrors();
        Put("scripts:/A", c.image);
        EXPECT_EQ(HuxScript::Load("scripts:/A"), E_FAIL);
        EXPECT_EQ(Errors(), c.errors);
        EXPECT_EQ(HuxScript::GetLoadedCount(), 0u);
        EXPECT_EQ(Segment().GetCount(), 2u);
    }
}

TEST_F(ChunkLoadTest, TruncatedChunkFailsCleanlyAndLeavesOtherChunksIntact)
{
    // The chunk kept loaded exports the very identifier that unread export slots hold, and the
    // truncated chunk depends on it: unwinding must touch neither its entry nor its count.
    ChunkImage keep;
    keep.exports = {{Chunk::kUnsetIdentifier, FileValue::U32(1)}, {0x3001, FileValue::String("kept")}};
    Put("scripts:/Keep", keep);
    ASSERT_EQ(HuxScript::Load("scripts:/Keep"), S_OK);
    Chunk* kept = HuxScript::FindLoaded("scripts:/Keep");

    ChunkImage truncated = FullImage();
    // The eighth export pushes the imports to slots 8, 9 and 10. The linked words 0, 8 and 7 still
    // name existing slots, so the uncut image loads, as the end of each pass requires. The
    // identifiers are also out of order now: 0x1001, 0x4001, 0x1002.
    truncated.exports.insert(truncated.exports.begin() + 1, Export{0x4001, FileValue::String("gone")});
    truncated.depends = {"scripts:/Keep"};
    truncated.imports.push_back(0x3001);
    for (bool swap : {false, true})
    {
        const std::string whole = Write(truncated, swap);
        // Tries every proper prefix, from the empty file to one byte short, so the load is broken
        // off inside each section and field in turn.
        for (size_t cut = 0; cut < whole.size(); ++cut)
        {
            SCOPED_TRACE(testing::Message() << (swap ? "swapped" : "plain") << " cut at " << cut);
            HuxScript::ClearErrors();
            Put("scripts:/T", whole.substr(0, cut));
            ASSERT_EQ(HuxScript::Load("scripts:/T"), E_FAIL);
            ASSERT_EQ(HuxScript::GetLoadedCount(), 1u);
            // A cut after the dependency section has raised this count to 2 and must lower it
            // again. An earlier cut never raised it and must not lower it.
            ASSERT_EQ(kept->GetLoadCount(), 1);
            // Two engine exports and the two of the chunk kept loaded.
            ASSERT_EQ(Segment().GetCount(), 4u);
            ASSERT_EQ(Segment().Find(Chunk::kUnsetIdentifier), kept->GetGlobal(0));
            ASSERT_EQ(Segment().Find(0x3001), kept->GetGlobal(1));
            const std::vector<std::string> errors = Errors();
            // Under two bytes even the byte order mark is incomplete. That is reported as a file
            // that couldn't be opened, with no line naming the script after it.
            if (cut < 2)
            {
                EXPECT_EQ(errors, std::vector<std::string>{"HuxScript::Load : *** FAILURE ***\n\t...couldn't open "
                                                           "script file 'scripts:/T.lef'\n"});
            }
            else if (!errors.empty())
            {
                // Some cuts fail without any message, so the script name is required only when
                // something was reported.
                EXPECT_EQ(errors.back(), "\t...from script 'scripts:/T'\n");
            }
        }
        Put("scripts:/T", whole);
        ASSERT_EQ(HuxScript::Load("scripts:/T"), S_OK);
        EXPECT_EQ(kept->GetLoadCount(), 2);
        ASSERT_EQ(HuxScript::Free("scripts:/T"), S_OK);
        EXPECT_EQ(kept->GetLoadCount(), 1);
    }
}

TEST_F(ChunkLoadTest, CorruptTablesAreRefusedBeforeAnythingIsWritten)
{
    // Indices sit just past the end: 5 for five instructions, 9 for nine global slots. In the
    // double rebase, the first pass turns word 0 into an address, which the second then reads as
    // an index out of range. Ten globals fail because seven exports and two imports must fill them
    // exactly. Types 7 and 8 would take an address from the file.
    struct Case
    {
        const char* what;
        void (*corrupt)(ChunkImage&);
        const char* message;
    } cases[] = {
        {"rebase entry past the buffer", [](ChunkImage& c) { c.rebase = {5}; },
         "HuxScript::Chunk::LoadRebase : *** FAILURE ***\n\t...rebase offset exceeds source buffer size\n"},
        {"rebased index past the buffer", [](ChunkImage& c) { c.source[0] = 5; },
         "HuxScript::Chunk::LoadRebase : *** FAILURE ***\n\t...invalid rebased address in source buffer instruction\n"},
        {"instruction rebased twice", [](ChunkImage& c) { c.rebase = {0, 0}; },
         "HuxScript::Chunk::LoadRebase : *** FAILURE ***\n\t...invalid rebased address in source buffer instruction\n"},
        {"linker entry past the buffer", [](ChunkImage& c) { c.linker = {1, 5}; },
         "HuxScript::Chunk::LoadLinker : *** FAILURE ***\n\t...linker offset exceeds source buffer size\n"},
        {"linked slot past the globals", [](ChunkImage& c) { c.source[1] = 9; },
         "HuxScript::Chunk::LoadLinker : *** FAILURE ***\nt...linker offset exceeds global buffer size\n"},
        {"asynch entry past the buffer", [](ChunkImage& c) { c.asynch = {{1, 5}}; },
         "HuxScript::Chunk::LoadAsynch : *** FAILURE ***\n\t...asynch offset exceeds source buffer size\n"},
        {"recode past the buffer", [](ChunkImage& c) { c.recode = 5; },
         "HuxScript::Chunk::LoadRecode : *** FAILURE ***\n\t...recode offset exceeds source buffer size\n"},
        {"more exports than globals", [](ChunkImage& c) { c.globals = 6; },
         "HuxScript::Chunk::LoadExport : *** FAILURE ***\n\t...size of export table exceeds size of global buffer\n"},
        {"imports not filling the globals", [](ChunkImage& c) { c.globals = 10; },
         "HuxScript::Chunk::LoadImport : *** FAILURE ***\n\t...size of import table exceeds size of global buffer\n"},
        {"global count beyond the file", [](ChunkImage& c) { c.globals = 0xFFFFFFFF; },
         "HuxScript::Chunk::LoadGlobal : *** FAILURE ***\n\t...global data buffer size exceeds the file\n"},
        {"method taken from the file", [](ChunkImage& c) { c.exports[3].value = FileValue::Raw(7, 0x41414141u); },
         "HuxScript::Chunk::LoadValue : *** FAILURE ***\n\t...value type 7 can't be loaded from a file\n"},
        {"reference taken from the file", [](ChunkImage& c) { c.statics[1] = FileValue::Raw(8, 0x41414141u); },
         "HuxScript::Chunk::LoadValue : *** FAILURE ***\n\t...value type 8 can't be loaded from a file\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HuxScript::ClearErrors();
        // A fresh image for each case keeps the changes apart, so the message can come only from
        // the one table altered.
        ChunkImage image = FullImage();
        c.corrupt(image);
        Put("scripts:/A", image);
        EXPECT_EQ(HuxScript::Load("scripts:/A"), E_FAIL);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0], c.message);
        EXPECT_EQ(errors[1], "\t...from script 'scripts:/A'\n");
        EXPECT_EQ(HuxScript::GetLoadedCount(), 0u);
        EXPECT_EQ(Segment().GetCount(), 2u);
    }
}

TEST_F(ChunkLoadTest, HugeCountsFailAsTheReadsWouldWithoutAllocating)
{
    struct Case
    {
        const char* what;
        // Sections come in the order globals, exports, dependencies, imports, instructions. Two
        // zero counts therefore make the next count that of the dependencies, and four make it
        // that of the instructions.
        uint32_t zeroCountsBefore; // sections given count 0 before the huge one
        const char* message;
    } cases[] = {
        {"dependencies", 2, "HuxScript::Chunk::LoadDepend : *** FAILURE ***\n\t...couldn't load dependent script name size\n"},
        {"instructions", 4, "HuxScript::Chunk::LoadSource : *** FAILURE ***\n\t...couldn't load source buffer instructions\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HuxScript::ClearErrors();
        LefWriter writer(false);
        for (uint32_t i = 0; i < c.zeroCountsBefore; ++i)
            writer.U32(0);
        // Nothing follows this count. For instructions it would ask for 4,294,967,295 words of 8
        // bytes, about 34 GB, from a file of 22 bytes. The expected message is that of the first
        // item failing to read.
        writer.U32(0xFFFFFFFFu);
        Put("scripts:/A", writer.Bytes());
        EXPECT_EQ(HuxScript::Load("scripts:/A"), E_FAIL);
        ASSERT_FALSE(Errors().empty());
        EXPECT_EQ(Errors()[0], c.message);
    }
}

TEST_F(ChunkLoadTest, NamesOutsideTheScriptMountsAreNeverOpened)
{
    // This file does exist, so its refusal below comes from the name and not from a missing file.
    // Put writes straight into the storage's map and adds nothing to m_opens.
    Put("worlds:/A", FullImage());
    for (const char* name : {"worlds:/A", "/etc/passwd", "A", "scripts:", "scripts:/../../etc/passwd",
                             "bootScripts:/x/..\\..\\y", "Scripts:/A"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(HuxScript::Load(name), E_FAIL);
    }
    EXPECT_EQ(HuxScript::Load(nullptr), E_FAIL);
    // No name reached the storage, so the check on the name comes before any attempt to open.
    EXPECT_TRUE(m_opens.empty());
    // Errors pile up over the loop, so the first one belongs to the first name tried.
    EXPECT_EQ(Errors()[0], "HuxScript::Load : *** FAILURE ***\n\t...the script 'worlds:/A' is not under a script mount\n");

    // A dependency named by a file is held to the same rule.
    ChunkImage a;
    a.depends = {"root:/Evil"};
    Put("bootScripts:/A", a);
    EXPECT_EQ(HuxScript::Load("bootScripts:/A"), E_FAIL);
    // The one open is that of the chunk itself, whose mount is allowed. Its dependency was refused
    // by name, before the storage was asked.
    ASSERT_EQ(m_opens.size(), 1u);
    EXPECT_EQ(m_opens[0].path, "bootScripts:/A.lef");
    EXPECT_EQ(HuxScript::GetLoadedCount(), 0u);
}

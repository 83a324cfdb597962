// Reading a 50 MB binary object archive of bulk float arrays from a file through the buffered
// stream (HuxReadObjectFromFile, as the resource managers load bundles), against fread of the
// same file in 64 KiB blocks plus memcpy into freshly allocated arrays of the same sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxReadObject.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
// The root is one of the 50, so the archive carries 50 x 1 MiB = 52,428,800 bytes of floats, plus
// its counts and object records.
constexpr uint32_t kObjects = 50;
constexpr uint32_t kFloatsPerObject = (1u << 20) / sizeof(float); // 1 MiB each
constexpr uint32_t kBlock = 64u << 10;

const CLSID CLSID_BenchBulk = {0xBE7C4A11, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
// Declared ahead because g_bulk takes its address, while its body needs the complete BenchBulk,
// whose GetClass in turn names g_bulk.
IXUnknown* MakeBulk();
constexpr HuxClassDescriptor kBulk = {"BenchBulk", 0, 0, &CLSID_BenchBulk, nullptr, 0, 0, 0, nullptr};
HuxClass g_bulk(&kBulk, &g_bulk, &MakeBulk);

// One bulk array and references to more of its kind.
class BenchBulk final : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    std::vector<float> values;
    std::vector<HuxPtr<IXSerializable>> children;

    HuxClass* GetClass() override { return &g_bulk; }
    // Read takes the fields in this same order, so a change here needs the same change there. Each
    // count goes before its data because Read has to size its vector first.
    HRESULT Write(IXObjectOutputStream* out) override
    {
        out->WriteCount(static_cast<uint32_t>(values.size()), "Values");
        out->WriteFloat32s(values.data(), static_cast<uint32_t>(values.size()), "Values");
        out->WriteCount(static_cast<uint32_t>(children.size()), "Children");
        for (const HuxPtr<IXSerializable>& child : children)
            out->WriteObject(child, "Child");
        return S_OK;
    }
    HRESULT Read(IXObjectInputStream* in) override
    {
        uint32_t count = 0;
        in->ReadCount(&count, "Values");
        // Sized before the read, since ReadFloat32s writes straight into values.data(). resize
        // also zero-fills the floats, a cost that the fread benchmark pays too when it sizes its
        // arrays.
        values.resize(count);
        in->ReadFloat32s(values.data(), count, "Values");
        in->ReadCount(&count, "Children");
        children.resize(count);
        for (HuxPtr<IXSerializable>& child : children)
        {
            // Starts null for each child, so a read that sets nothing leaves that child empty
            // instead of repeating the one before.
            IXSerializable* object = nullptr;
            in->ReadObject(&object, "Child");
            child.Attach(object);
        }
        return S_OK;
    }
    HUX_BEGIN_INTERFACE_TABLE(BenchBulk)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_END_INTERFACE_TABLE()
};

IXUnknown* MakeBulk()
{
    return static_cast<IXSerializable*>(new BenchBulk());
}

// Owns the temporary file that both benchmarks read: the constructor writes it and the destructor
// unlinks it.
struct Corpus
{
    std::string path;
    uint64_t bytes = 0;

    // Order matters: the classes are registered, BenchBulk among them, before the writer is
    // created by class ID and before a reader has to make a BenchBulk from the archive. The
    // default storage is in place before the first HuxReadObjectFromFile.
    Corpus()
    {
        HuxHoldApplicationObjectManager();
        HuxRegisterClasses();
        Huxmo::GetInstance()->RegisterCreatableClass(&g_bulk);
        HuxPtr<IXStorage> platform;
        platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
        SetDefaultStorage(platform);

        HuxPtr<BenchBulk> root(new BenchBulk());
        for (uint32_t i = 0; i < kObjects; ++i)
        {
            // Object 0 is the root itself and objects 1 to 49 become its children, so writing the
            // root alone writes all 50.
            BenchBulk* object = i == 0 ? root.Get() : new BenchBulk();
            object->values.resize(kFloatsPerObject);
            // The pattern differs from object to object: for i = 3, k = 5 the value is (5 ^ 3) *
            // 0.5 = 3.0. k ^ i stays below 2^18, so the conversion to float is exact.
            for (uint32_t k = 0; k < kFloatsPerObject; ++k)
                object->values[k] = static_cast<float>(k ^ i) * 0.5f;
            if (i != 0)
                root->children.emplace_back(object);
        }
        HuxPtr<IXObjectOutputStream> writer;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                               writer.ReceiveVoid());
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        writer->SetStream(stream);
        if (FAILED(writer->WriteObject(root, nullptr)))
            std::abort();

        // A writable array, because mkstemp replaces the six X characters in place; the result is
        // the path kept below.
        char name[] = "/tmp/bench_archive_XXXXXX";
        const int fd = mkstemp(name);
        // A short write counts as a failure just as -1 does, so the benchmarks cannot run on a
        // truncated archive.
        if (fd < 0 ||
            write(fd, stream->GetData(), stream->GetSize()) != static_cast<ssize_t>(stream->GetSize()))
            std::abort();
        close(fd);
        path = name;
        bytes = stream->GetSize();
    }
    ~Corpus() { unlink(path.c_str()); }
};

Corpus& GetCorpus()
{
    // Built on the first call and kept until exit. Both benchmarks call this ahead of their timed
    // loop, so making the file is not measured.
    static Corpus corpus;
    return corpus;
}

void BM_ArchiveThroughBufferedStream(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    for (auto _ : state)
    {
        // Declared inside the loop, so freeing the 50 objects is part of each iteration, as
        // freeing the arrays is in the fread benchmark.
        HuxPtr<IXSerializable> root;
        if (FAILED(HuxReadObjectFromFile(corpus.path.c_str(), root.Receive(), nullptr)))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(root.Get());
    }
    // Counts whole-file bytes, records included; the fread benchmark uses the same figure, so the
    // two rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes));
}
BENCHMARK(BM_ArchiveThroughBufferedStream)->Unit(benchmark::kMillisecond);

void BM_FreadPlusMemcpy(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    std::vector<uint8_t> block(kBlock);
    for (auto _ : state)
    {
        FILE* file = std::fopen(corpus.path.c_str(), "rb");
        if (file == nullptr)
        {
            state.SkipWithError("open failed");
            break;
        }
        // The same bytes into arrays of the sizes the archive reader makes.
        std::vector<std::vector<float>> arrays(kObjects);
        for (std::vector<float>& array : arrays)
            array.resize(kFloatsPerObject);
        uint32_t object = 0;
        size_t offset = 0;
        for (size_t got; (got = std::fread(block.data(), 1, block.size(), file)) != 0;)
        {
            // Spreads one block over the arrays. A full array is 16 blocks of 64 KiB, so full
            // reads end exactly on array boundaries; after a shorter read the block may be split
            // between two arrays. Bytes left once the 50th array is full are read but not copied,
            // which also keeps arrays[object] in range.
            for (size_t done = 0; done < got && object < kObjects;)
            {
                uint8_t* target = reinterpret_cast<uint8_t*>(arrays[object].data());
                const size_t room = kFloatsPerObject * sizeof(float) - offset;
                const size_t n = std::min(room, got - done);
                std::memcpy(target + offset, block.data() + done, n);
                done += n;
                offset += n;
                if (offset == kFloatsPerObject * sizeof(float))
                {
                    ++object;
                    offset = 0;
                }
            }
        }
        std::fclose(file);
        benchmark::DoNotOptimize(arrays.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes));
}
BENCHMARK(BM_FreadPlusMemcpy)->Unit(benchmark::kMillisecond);
} // namespace

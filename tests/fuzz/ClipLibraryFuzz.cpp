// Clip libraries as a mesh's bundle carries them: binary archives read through
// HuxReadObjectFromMemory, whose root the reader makes by class id and fills from its culled
// or older full body. Whatever the bytes, a library handed out must hold only what its
// instances may index (every curve names a binding below the count, settings in ten bits),
// every curve must evaluate anywhere, the library must read back the same once written, and
// no library may outlive its root.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "FuzzSupport.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxReadObject.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimCurveEvaluator.h"
#include "XSAnim/XSAnimClasses.h"

namespace
{
// The trap ends the process, so callers need no return after a failed check and the code below one
// may rely on what it tested.
void Fail(const char* what)
{
    std::fprintf(stderr, "clip library: %s\n", what);
    __builtin_trap();
}

void CheckAndEvaluate(IXAnimClipLibrary* library)
{
    const XAnimLibraryHeader& header = *library->GetHeader();
    if (!library->IsCulled())
        Fail("a library read from a stream is not culled");
    // The count itself is the first index out of range: with 3 clips, 0 to 2 are valid and 3 must
    // give null. Channels are looked up by clip, so they are held to ClipCount and not to
    // BindingCount. An empty library is tested with index 0.
    if (library->GetClip(header.ClipCount) != nullptr ||
        library->GetBinding(header.BindingCount) != nullptr ||
        library->GetChannels(header.ClipCount) != nullptr)
        Fail("an index past a count answers something");
    XAnimCurveEvaluator evaluator;
    for (uint32_t j = 0; j < header.ClipCount; ++j)
    {
        if (library->GetClip(j) == nullptr || library->GetChannels(j) == nullptr)
            Fail("a clip below the count is missing");
        for (const XAnimChannelRecord& channel : *library->GetChannels(j))
        {
            if (channel.BindingIndex >= header.BindingCount)
                Fail("a curve names a binding past the last");
            // The mask covers bits 10 to 15, so 0x03FF passes and 0x0400 does not.
            if ((channel.Bits & 0xFC00) != 0)
                Fail("settings beyond bit 9");
            // A curve without keys is accepted, but front() and back() are undefined on an empty
            // vector, so it is skipped before its times are taken.
            if (channel.Keys.empty())
                continue;
            const float first = channel.Keys.front().Time;
            const float last = channel.Keys.back().Time;
            // Both ends, a point between them, a point on either side, and extremes. For keys from
            // 0 to 10 the first five are 0, 10, 3.7, -2.5 and 17.25. NaN matters because it
            // compares false with every key time, so a search by comparison alone finds no place
            // for it.
            const float times[] = {first,
                                   last,
                                   first + (last - first) * 0.37f,
                                   first - 2.5f,
                                   last + 7.25f,
                                   -1e30f,
                                   1e30f,
                                   std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN()};
            // The value is not judged; the call only has to return without a fault. One evaluator
            // serves the whole library, so anything it kept from an earlier curve would be carried
            // into the next.
            for (float t : times)
                evaluator.EvaluateCurve(&channel, t);
        }
    }
}

// Writes the library to memory as a binary archive. The writer is made by class id, so this relies
// on the registration done at the start of the target. The bytes are copied out because the stream
// is let go on return.
std::vector<uint8_t> Written(IXAnimClipLibrary* library)
{
    HuxPtr<IXObjectOutputStream> writer;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                           writer.ReceiveVoid());
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    if (FAILED(writer->WriteObject(library, nullptr)))
        Fail("a library read cannot be written");
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}

void CheckSame(IXAnimClipLibrary* a, IXAnimClipLibrary* b)
{
    const XAnimLibraryHeader& ha = *a->GetHeader();
    const XAnimLibraryHeader& hb = *b->GetHeader();
    // The order matters: the lengths are compared before the characters, so memcmp stays within
    // both names. Equal clip counts also let the loop below use one index for both libraries.
    if (ha.ClipCount != hb.ClipCount || ha.BindingCount != hb.BindingCount ||
        ha.Name.GetLength() != hb.Name.GetLength() ||
        std::memcmp(static_cast<const char*>(ha.Name), static_cast<const char*>(hb.Name),
                    ha.Name.GetLength()) != 0)
        Fail("the header reads back otherwise");
    for (uint32_t j = 0; j < ha.ClipCount; ++j)
    {
        const XAnimChannelList& ca = *a->GetChannels(j);
        const XAnimChannelList& cb = *b->GetChannels(j);
        if (ca.size() != cb.size())
            Fail("a clip reads back with other channels");
        for (size_t k = 0; k < ca.size(); ++k)
        {
            // Keys are compared as bytes, not as floats, so a NaN that survives the trip counts as
            // equal and a zero that changes sign counts as different. The test for emptiness keeps
            // memcmp from being given the null pointer an empty vector may return.
            if (ca[k].Bits != cb[k].Bits || ca[k].BindingIndex != cb[k].BindingIndex ||
                ca[k].Keys.size() != cb[k].Keys.size() ||
                (!ca[k].Keys.empty() && std::memcmp(ca[k].Keys.data(), cb[k].Keys.data(),
                                                    ca[k].Keys.size() * sizeof(XAnimKey)) != 0))
                Fail("a curve reads back otherwise");
        }
    }
}

// The root pointer decides the outcome, not the result code. Null comes back both when no root was
// made and when the root is not a clip library, so an archive of another class simply leaves
// nothing to check. The root's own reference ends here.
HuxPtr<IXAnimClipLibrary> Read(const uint8_t* data, size_t size)
{
    HuxPtr<IXSerializable> root;
    HuxReadObjectFromMemory(data, static_cast<uint32_t>(size), root.Receive());
    HuxPtr<IXAnimClipLibrary> library;
    if (root)
        root.QueryInterface(IID_IXAnimClipLibrary, library);
    return library;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool linked = XSAnimLinkClasses(nullptr, 0) > 0;
    (void)linked;
    Fuzz::RegisterClassesOnce();
    {
        // The enclosing braces end the lives of both libraries before the count below, which would
        // otherwise include them.
        HuxPtr<IXAnimClipLibrary> library = Read(data, size);
        if (library)
        {
            CheckAndEvaluate(library);
            const std::vector<uint8_t> bytes = Written(library);
            // The input may be refused freely, but the writer's own output may not: failing to
            // read it back is an error.
            HuxPtr<IXAnimClipLibrary> again = Read(bytes.data(), bytes.size());
            if (!again)
                Fail("a library written does not read back");
            CheckSame(library, again);
        }
    }
    // This runs even when no library was handed out, so one made and then abandoned by a failed
    // read is caught as well.
    if (XAnimClipLibrary::GetStaticClass()->GetLiveCount() != 0)
        Fail("a library outlived its archive");
    return 0;
}

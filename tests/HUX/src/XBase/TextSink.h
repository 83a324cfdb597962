// Test helper: a sequential stream that appends everything written to a string, for reading
// back what a text stream or a log printed. TextSink is uncounted, for a sink the test owns;
// HeapTextSink is counted, for one handed to code that keeps its own reference to it.
#pragma once

#include <string>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

namespace HuxTest
{
template <class Policy> class BasicTextSink final : public HuxObject<IXSequentialStream, Policy>
{
public:
    std::string text;
    int writes = 0;

    HUX_BEGIN_INTERFACE_TABLE(BasicTextSink)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

    HRESULT Read(void*, uint32_t, uint32_t*) override { return E_NOTIMPL; }
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* written) override
    {
        text.append(static_cast<const char*>(buffer), count);
        ++writes;
        if (written != nullptr)
            *written = count;
        return S_OK;
    }
};

using TextSink = BasicTextSink<HUX::OnStackNoRefCnt>;
using HeapTextSink = BasicTextSink<HUX::OnHeap>;
} // namespace HuxTest

// Test helper: a sequential stream that appends everything written to a string, for reading
// back what a text stream printed.
#pragma once

#include <string>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

namespace HuxTest
{
class TextSink : public HuxObject<IXSequentialStream, HUX::OnStackNoRefCnt>
{
public:
    std::string text;
    int writes = 0;

    HUX_BEGIN_INTERFACE_TABLE(TextSink)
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
} // namespace HuxTest

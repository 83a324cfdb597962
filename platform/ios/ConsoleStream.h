// The program's debug output on a desktop host: what the engine writes to the debug-output
// channel goes to the process's standard output. Made once by the program's start-up and
// handed to the base log streams, which keep it for the run.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

class ConsoleStream final : public HuxObject<IXSequentialStream, HUX::OnHeap>
{
public:
    // Null when out of memory; the caller adds the first reference.
    static ConsoleStream* Create();

    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // All the bytes or E_FAIL; the count out gets what was written.
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;

    HUX_BEGIN_INTERFACE_TABLE(ConsoleStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    ConsoleStream() = default;
    ~ConsoleStream() override = default;
};

// The match description's binary form as a mission's level file or the online host's match
// data arrive: any bytes read into g_Ms; a read that fails leaves the description invalid, and
// one that succeeds leaves a record that saves and reads back in both forms.
#include <cstddef>
#include <cstdint>

#include "MatchFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    Fuzz::StartMatchDescription();
    HuxPtr<XMemoryStream> stream = XMemoryStream::CreateCopy(data, static_cast<uint32_t>(size));
    StreamReader reader;
    if (FAILED(reader.Attach(stream)))
        return 0; // not even a byte-order mark
    if (SUCCEEDED(MatchSpec::LoadBinary(reader)))
        Fuzz::CheckMatchDescription();
    else if (MatchSpec::IsAvailable())
        __builtin_trap();
    HuxScript::ClearErrors();
    return 0;
}

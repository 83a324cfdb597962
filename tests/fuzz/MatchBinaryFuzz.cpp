// The match description's binary form as a mission's level file or the online host's match
// data arrive: any bytes read into g_Ms; a read that succeeds leaves a record that saves and
// reads back in both forms.
#include <cstddef>
#include <cstdint>

#include "MatchFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    Fuzz::StartMatchDescription();
    if (SUCCEEDED(Fuzz::LoadMatchBinary(data, size)))
        Fuzz::CheckMatchDescription();
    else if (MatchSpec::IsAvailable())
        __builtin_trap(); // a failed read leaves the description invalid
    HuxScript::ClearErrors();
    return 0;
}

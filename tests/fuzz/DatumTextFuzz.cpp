// Datum text as every tuning, configuration and save file is read: the bytes through a stream
// into the parser, then the tree's values converted, looked up, written and read back.
#include <cstddef>
#include <cstdint>

#include "DatumFuzzSupport.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (HuxScript::InitialiseDatums(), true);
    (void)started;
    HuxPtr<HuxScript::Datum> tree = Fuzz::LoadText("fuzz", Fuzz::AsString(data, size));
    if (tree)
        Fuzz::CheckTree(tree, true);
    HuxScript::ClearErrors();
    return 0;
}

// JSON world and UI files imported into datum trees: the text through the JSON import, then
// the tree's values converted, looked up, written as datum text and read back.
#include <cstddef>
#include <cstdint>

#include "DatumFuzzSupport.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (HuxScript::InitialiseDatums(), true);
    (void)started;
    // An exact-size copy, so a read past the text's end is caught.
    std::vector<char> text(data, data + size);
    HuxPtr<HuxScript::Datum> root(HuxScript::Datum::Create());
    if (SUCCEEDED(root->LoadJson("fuzz", text.data(), text.size())) && root->GetChildCount() > 0)
        Fuzz::CheckTree(root->GetChild(0), false);
    HuxScript::ClearErrors();
    return 0;
}

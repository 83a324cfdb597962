// The match description's datum text as replay files, world files and the automatic start
// carry it: any text parsed and loaded into g_Ms inside the editing bracket; whatever loaded,
// the record saves and reads back in both forms.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "MatchFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    Fuzz::StartMatchDescription();
    const std::string text = Fuzz::AsString(data, size);
    HuxPtr<HuxScript::Datum> tree = HuxScript::Datum::Load("fuzz", text.data(), text.data() + text.size());
    if (tree)
    {
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::LoadFromDatum(tree);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        Fuzz::CheckMatchDescription();
    }
    HuxScript::ClearErrors();
    return 0;
}

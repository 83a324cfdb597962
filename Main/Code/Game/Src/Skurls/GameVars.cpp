/*
 * Keeps one counted reference in a function-local static, built on first use; Set replaces what
 * Get hands out.
 */
#include "Skurls/GameVars.h"

#include "HuxScript/Datum.h"
#include "XBase/HuxPtr.h"

namespace
{
HuxPtr<HuxScript::Datum>& Variables()
{
    static HuxPtr<HuxScript::Datum> datum;
    return datum;
}
} // namespace

namespace GameVars
{
HuxScript::Datum* Get()
{
    return Variables();
}

void Set(HuxScript::Datum* datum)
{
    Variables() = datum;
}
} // namespace GameVars

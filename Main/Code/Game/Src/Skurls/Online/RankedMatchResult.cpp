/*
 * Owns the single record: Obtain makes it when absent, GetCurrent only looks, and Discard destroys
 * it, ending any reference or pointer handed out earlier.
 */
#include "Skurls/Online/RankedMatchResult.h"

#include <memory>

namespace
{
std::unique_ptr<RankedMatchResult>& Current()
{
    static std::unique_ptr<RankedMatchResult> record;
    return record;
}
} // namespace

RankedMatchResult& RankedMatchResult::Obtain()
{
    if (!Current())
        Current() = std::make_unique<RankedMatchResult>();
    return *Current();
}

RankedMatchResult* RankedMatchResult::GetCurrent()
{
    return Current().get();
}

void RankedMatchResult::Discard()
{
    Current().reset();
}

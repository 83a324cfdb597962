#include "Skurls/Landscape/RLGRules.h"

RLGRules& RLGRules::GetCurrent()
{
    static RLGRules rules;
    return rules;
}

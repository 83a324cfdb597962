/*
 * Publishes the latest statistics object made; destroying an older one leaves the newer one
 * published.
 */
#include "Skurls/Match/BaseRoundStats.h"

namespace
{
BaseRoundStats* s_pInstance = nullptr;
}

BaseRoundStats* BaseRoundStats::GetInstance()
{
    return s_pInstance;
}

BaseRoundStats::BaseRoundStats()
{
    s_pInstance = this;
}

BaseRoundStats::~BaseRoundStats()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

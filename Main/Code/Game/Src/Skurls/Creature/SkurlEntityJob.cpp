/*
 * Passes the stored time to the creature's step; without a creature, nothing runs.
 */
#include "Skurls/Creature/SkurlEntityJob.h"

#include "Skurls/Creature/Skurl.h"

int SkurlEntityJob::Run()
{
    if (m_pSkurl != nullptr)
        m_pSkurl->RunEntityStep(m_time);
    return 0;
}

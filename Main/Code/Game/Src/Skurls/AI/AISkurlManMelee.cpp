// The melee tests' choice of where to try a punch from, among the shot tester's candidate values.
#include <cmath>

#include "Skurls/AI/AIMoveTest.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISkurlMan.h"
#include "Skurls/Gadgets/GadgetMan.h"

namespace
{
constexpr uint32_t kRetreatPhase = 3;

// A value equal to the start is on neither side 0 nor side 1, but passes side 2, the only one that
// uses reach. An unknown side accepts nothing.
bool OnSide(float value, float from, int32_t side, float reach)
{
    switch (side)
    {
    case 0:
        return value < from;
    case 1:
        return value > from;
    case 2:
        return std::fabs(value - from) <= reach;
    default:
        return false;
    }
}
} // namespace

void AISkurlMan::PickMeleeCandidates(AIMoveTest& test, int32_t side)
{
    const AIShotMan* tester = AIShotMan::GetInstance();
    if (tester == nullptr || tester->GetShotPhase() == kRetreatPhase)
        return;
    const GadgetMan* gadgets = AISimulationManager::GetGadgetMan(test.world);
    const float reach = gadgets != nullptr ? std::fabs(gadgets->GetPunchOffset(int32_t(test.equip)).x) : 0.0f;
    const std::vector<float>& values = tester->GetMeleeCandidateValues();
    // Each pass looks farther out than the last, so no value is picked twice.
    float beyond = -1.0f;
    // Adds to the picks the record already holds, until it is full or no value is left. From 10 on
    // side 1, the values 12, 15, 11 are picked as 11, 12, 15, stored as indices 2, 0, 1.
    while (test.meleeCount < AIMoveTest::kMeleePicks)
    {
        int32_t best = -1;
        float bestDistance = 0.0f;
        for (size_t i = 0; i < values.size(); ++i)
        {
            const float distance = std::fabs(values[i] - test.meleeValue);
            // Strictly farther than the last pick, so of two values at equal distance, such as 8
            // and 12 around 10 on side 2, only the one listed first is taken.
            if (!(distance > beyond) || !OnSide(values[i], test.meleeValue, side, reach))
                continue;
            if (best < 0 || distance < bestDistance)
            {
                best = int32_t(i);
                bestDistance = distance;
            }
        }
        if (best < 0)
            return;
        test.meleeIndex[test.meleeCount] = best;
        test.meleeSide[test.meleeCount] = side;
        ++test.meleeCount;
        beyond = bestDistance;
    }
}

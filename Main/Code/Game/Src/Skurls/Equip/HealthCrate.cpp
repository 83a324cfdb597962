/*
 * Collecting the crate cures the creature, raises its health up to a ceiling, shows the amount on
 * the HUD and reports it as a tally event, in that order. Collect settles the amount once, from
 * the crate block or the match settings, and uses it for all three. The HUD and the tally are
 * optional: without an instance that step is skipped. FinishCollection ends every path, a null
 * collector included.
 */
#include "Skurls/Equip/HealthCrate.h"

#include <cstdint>

#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_HealthCrate = {0x4B1E2F60, 0x93C4, 0x4E0A, {0xB7, 0x21, 0x5D, 0x0C, 0x8E, 0x66, 0x13, 0xA9}};

HUX_GAME_CLASS_RECORD(HealthCrate, XEntityClass, BaseCrate)

namespace
{
// The health that marks a creature the crates must not heal.
constexpr int32_t kUnhealable = 1000;
constexpr int32_t kLowHealthBelow = 30;
constexpr uint32_t kLowHealthPose = 1;
constexpr int32_t kHealthEventKind = 4;
} // namespace

IXUnknown* HealthCrate::Create()
{
    return static_cast<IXSerializable*>(new HealthCrate);
}

HealthCrate::HealthCrate(HuxClass* record) : BaseCrate(record != nullptr ? record : GetStaticClass()) {}

void HealthCrate::Collect(Skurl* collector)
{
    const int32_t given = GetCrateBlock().quantityOverride;
    const int32_t amount = given > 0 ? given : int32_t(MatchSpec::GetCrateHealthValue());
    if (collector != nullptr)
    {
        // The cure stands outside the health test, so a creature at 1000 is cured though its
        // health stays as it is.
        collector->Cure();
        if (collector->GetHealth() != kUnhealable)
        {
            // A mission may give any amount: the sum is taken wide and held to the collector's
            // maximum (to the largest health without one), so a crate never wraps into harm.
            const int64_t ceiling = collector->GetMaxHealth() > 0 ? collector->GetMaxHealth() : INT32_MAX;
            const int64_t sum = int64_t(collector->GetHealth()) + amount;
            // Health 80, maximum 100 and amount 50 sum to 130 and are held to 100; the HUD and the
            // tally still get 50.
            const int32_t health = int32_t(sum > ceiling ? ceiling : sum);
            collector->SetHealth(health);
            // Health 10 plus 15 gives 25 and leaves the flag alone; 10 plus 25 gives 35 and clears
            // it.
            if (health >= kLowHealthBelow)
                if (SkurlPoser* poser = collector->GetPoser())
                    poser->SetConditionFlag(kLowHealthPose, false);
            if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance())
            {
                const XVector2f at = collector->GetWorldPosition();
                hud->ShowHealNumber(at.x, at.y, 0.0f, uint32_t(amount));
            }
        }
        if (amount > 0)
            if (TallyMan* tally = TallyMan::GetInstance())
            {
                TallyGameEvent event;
                event.m_Kind = kHealthEventKind;
                event.m_SkurlID = collector->GetSkurlIndex();
                event.m_Amount = amount;
                tally->OnGameEvent(event);
            }
    }
    FinishCollection();
}

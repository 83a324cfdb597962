// LegacyWeapons: the weapons of the legacy creatures, under the task tree's root. The round logic makes it by
// class id and attaches it; while it exists it is published. Until it is built it has no state and does
// nothing each frame.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_LegacyWeapons;

class LegacyWeapons : public BaseManager, public PublishedInstance<LegacyWeapons>
{
public:
    // The turn-start choice: the equipment when the turn's team may use it now, else with
    // fallback the first of the weapon groups it may use; the current creature requests it
    // (not from input) unless it rides a vehicle or sits at a static gun.
    static void SelectForTurn(int32_t equip, bool fallback);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LegacyWeapons(HuxClass* record = GetStaticClass());
    ~LegacyWeapons() override = default;
};

// The round's explosion manager as the program makes it, by class id, with the explosions set
// off counted and every cut it hands to the land's destruction seen: the tests draw their land themselves, where the program's
// destruction draws it on the GPU. Registered under the manager's class id while a swap lives.
#pragma once

#include <vector>

#include "Skurls/Explosion/ExplosionMan.h"

class SeenLandCuts : public ExplosionMan
{
public:
    struct Seen
    {
        LandCut cut;
        float gameTime;
    };
    std::vector<Seen> seen;
    int triggered = 0;
    // Whether each cut is also blown out of the fixture land's collision map, as the program's
    // destruction does once it has drawn the hole.
    bool carve = false;

    void TriggerExplosion(const ExplosionDesc& description) override
    {
        ++triggered;
        ExplosionMan::TriggerExplosion(description);
    }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();
    // The cut blown out of the fixture land's collision map (a world loaded afresh gets the holes
    // its saved run had made this way).
    static void Carve(const LandCut& cut);

protected:
    SeenLandCuts() : ExplosionMan(GetStaticClass()) {}
    void CutIntoLand(const LandCut& cut, float gameTime) override
    {
        seen.push_back({cut, gameTime});
        ExplosionMan::CutIntoLand(cut, gameTime);
        if (carve)
            Carve(cut);
    }
};

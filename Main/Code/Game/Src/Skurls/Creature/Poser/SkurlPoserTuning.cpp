#include "Skurls/Creature/Poser/SkurlPoserTuning.h"

#include "Skurls/GameVars.h"

SkurlPoserTuning::Values& SkurlPoserTuning::Get()
{
    static Values values;
    return values;
}

void SkurlPoserTuning::Read()
{
    Values& values = Get();
    GameVars::ToFloat("SkurlActingRandomTimeMin", &values.actingRandomTimeMin);
    GameVars::ToFloat("SkurlActingRandomTimeMax", &values.actingRandomTimeMax);
    GameVars::ToFloat("SkurlWalkAnimSoundLooptime", &values.walkSoundLoopTime);
    GameVars::ToFloat("SkurlBlastedAnimDelay", &values.blastedDelay);
}

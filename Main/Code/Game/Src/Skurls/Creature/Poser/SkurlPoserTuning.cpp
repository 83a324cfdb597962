#include "Skurls/Creature/Poser/SkurlPoserTuning.h"

#include "Skurls/App/GameVars.h"

SkurlPoserTuning::Values& SkurlPoserTuning::Get()
{
    static Values values;
    return values;
}

void SkurlPoserTuning::Read()
{
    // From the defaults each time: a key the variables lost does not keep an older value.
    Values& values = Get();
    values = Values();
    GameVars::ToFloat("SkurlActingRandomTimeMin", &values.actingRandomTimeMin);
    GameVars::ToFloat("SkurlActingRandomTimeMax", &values.actingRandomTimeMax);
    GameVars::ToFloat("SkurlWalkAnimSoundLooptime", &values.walkSoundLoopTime);
    GameVars::ToFloat("SkurlBlastedAnimDelay", &values.blastedDelay);
}

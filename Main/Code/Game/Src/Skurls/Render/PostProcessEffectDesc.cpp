#include "Skurls/Render/PostProcessEffectDesc.h"

#include <cstdio>
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Render/PostProcessor.h"

void PostProcessEffectDesc::Start()
{
    running = loaded;
}

void PostProcessEffectDesc::Stop()
{
    running = false;
}

void PostProcessEffectDesc::Reset()
{
    running = false;
}

uint32_t PostProcessor::LoadEffectDescs(const HuxScript::Datum* postProcess, const char* name, PostProcessEffectDesc* descs)
{
    constexpr uint32_t kMax = 5;
    uint32_t limit = kMax;
    if (postProcess != nullptr && std::strcmp(name, "ExplosionEffect") == 0)
    {
        limit = HuxScript::GetUint(postProcess, "NumOfEffects");
        if (limit > kMax)
            limit = kMax;
    }
    uint32_t loaded = 0;
    for (uint32_t i = 0; i < kMax; ++i)
    {
        descs[i] = PostProcessEffectDesc();
        if (postProcess == nullptr || i >= limit)
            continue;
        char key[96];
        std::snprintf(key, sizeof(key), "%s%u", name, i + 1);
        if (HuxScript::GetDatum(postProcess, key) == nullptr)
            continue;
        descs[i].name = key;
        descs[i].loaded = true;
        ++loaded;
    }
    return loaded;
}

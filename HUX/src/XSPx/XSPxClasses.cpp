/*
 * Collects the module's class records through GetStaticClass calls; each call is a link-time
 * reference that pulls in the file defining that class.
 */
#include "XSPx/XSPxClasses.h"

#include "XSPx/emitters/XBasicEmitter.h"
#include "XSPx/emitters/XEmitterLightData.h"
#include "XSPx/emitters/XMissileTrailEmitter.h"
#include "XSPx/emitters/XMultipleAnimSetEmitter.h"
#include "XSPx/emitters/XRainEmitter.h"
#include "XSPx/emitters/XRespawningParticleEmitter.h"
#include "XSPx/emitters/XSnowEmitter.h"
#include "XSPx/service/ParticleService.h"

uint32_t XSPxLinkClasses(HuxClass** records, uint32_t capacity)
{
    HuxClass* const all[] = {
        XParticleEmitter::GetStaticClass(),
        XBasicEmitter::GetStaticClass(),
        XMissileTrailEmitter::GetStaticClass(),
        XRainEmitter::GetStaticClass(),
        XSnowEmitter::GetStaticClass(),
        XRespawningParticleEmitter::GetStaticClass(),
        XMultipleAnimSetEmitter::GetStaticClass(),
        XEmitterLightData::GetStaticClass(),
        ParticleService::GetStaticClass(),
    };
    const uint32_t count = static_cast<uint32_t>(sizeof(all) / sizeof(all[0]));
    for (uint32_t i = 0; records != nullptr && i < count && i < capacity; ++i)
        records[i] = all[i];
    // The full count comes back even when the copy was cut short: capacity 4 fills four entries
    // and still answers 9, so a caller can pass null first to learn the size.
    return count;
}

// GadgetPoserDef: how a gadget is held, read from the "Poser" section of its definition: the
// gadget's mesh and where it hangs, a hat worn while it is held, one creature clip per phase of
// use, and the timings of the phases. Texts point into the definition datum, which the
// definition registry keeps alive.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"

struct GadgetPoserDef
{
    static constexpr uint32_t kPhaseClips = 10;
    // The keys of the phase clips, phases 0 to 9.
    static const char* const kPhaseKeys[kPhaseClips];

    const char* resourceMesh = nullptr;
    const char* attachmentPoint = nullptr;
    const char* hatMesh = nullptr;
    const char* hatAttachmentPoint = nullptr;
    const char* phaseClips[kPhaseClips] = {};
    const char* fireAnimType = nullptr;
    const char* gadgetMeshLayer = nullptr;
    bool alwaysShowResourceMesh = false;
    bool showResourceMeshDuringFire = true;
    bool holdWhileInvisible = false;
    bool stayInFiredAnim = false;
    float drawDelay = 0.0f;
    float holdIdleWait = 0.0f;
    float skurlZOffset = 0.0f;
    float recoilTime = 0.0f;
    float removeOnCompletionDelay = 0.0f;

    // The fields the section sets; a missing key keeps its default (null: all defaults).
    void Read(const HuxScript::Datum* poser);
    // How the fire phase behaves: 2 without an aim clip, else by "FireAnimType".
    int32_t GetFireAnimType() const;
};

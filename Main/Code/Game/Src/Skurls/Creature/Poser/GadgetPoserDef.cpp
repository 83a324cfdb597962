/*
 * Copies a gadget's posing settings out of a script datum and turns its fire type text into a
 * number. Read hands each field's present value to the lookup as the fallback, so a key that is
 * absent, or a flag or number that cannot be parsed, leaves that field as it was. GetFireAnimType
 * works from the texts Read stored, so it answers 2 on a record that has not been filled.
 */
#include "Skurls/Creature/Poser/GadgetPoserDef.h"

#include <cstdlib>
#include <cstring>

const char* const GadgetPoserDef::kPhaseKeys[kPhaseClips] = {
    "DrawAnim", "HoldAnim", "HoldIdleAnim", "AimAnim", "PreFireAnim",
    "FireAnim", "PreLoopAnim", "LoopAnim",  "LeftRightAnim", "OverlayAnim"};

namespace
{
const char* Text(const HuxScript::Datum* poser, const char* key, const char* fallback)
{
    int32_t iterator = -1;
    const HuxScript::Datum* found = poser->FindNext(key, &iterator);
    return found != nullptr ? found->GetValueText() : fallback;
}

bool Flag(const HuxScript::Datum* poser, const char* key, bool fallback)
{
    const char* text = Text(poser, key, nullptr);
    if (text == nullptr)
        return fallback;
    if (strcasecmp(text, "true") == 0)
        return true;
    if (strcasecmp(text, "false") == 0)
        return false;
    // Text that is neither word, such as "1" or "yes", counts as a missing key.
    return fallback;
}

float Number(const HuxScript::Datum* poser, const char* key, float fallback)
{
    const char* text = Text(poser, key, nullptr);
    if (text == nullptr)
        return fallback;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // strtof leaves end at text when it finds no number, and value == value fails for NaN; both
    // give the fallback. Trailing characters are ignored, so "0.5s" reads as 0.5.
    return end != text && value == value ? value : fallback;
}
} // namespace

void GadgetPoserDef::Read(const HuxScript::Datum* poser)
{
    if (poser == nullptr)
        return;
    resourceMesh = Text(poser, "ResourceMesh", resourceMesh);
    attachmentPoint = Text(poser, "AttachmentPoint", attachmentPoint);
    hatMesh = Text(poser, "HatMesh", hatMesh);
    hatAttachmentPoint = Text(poser, "HatAttachmentPoint", hatAttachmentPoint);
    for (uint32_t phase = 0; phase < kPhaseClips; ++phase)
        phaseClips[phase] = Text(poser, kPhaseKeys[phase], phaseClips[phase]);
    fireAnimType = Text(poser, "FireAnimType", fireAnimType);
    gadgetMeshLayer = Text(poser, "GadgetMeshLayer", gadgetMeshLayer);
    alwaysShowResourceMesh = Flag(poser, "AlwaysShowResourceMesh", alwaysShowResourceMesh);
    showResourceMeshDuringFire = Flag(poser, "ShowResourceMeshDuringFire", showResourceMeshDuringFire);
    holdWhileInvisible = Flag(poser, "HoldWhileInvisible", holdWhileInvisible);
    stayInFiredAnim = Flag(poser, "StayInFiredAnim", stayInFiredAnim);
    drawDelay = Number(poser, "DrawDelay", drawDelay);
    holdIdleWait = Number(poser, "HoldIdleWait", holdIdleWait);
    skurlZOffset = Number(poser, "SkurlZOffset", skurlZOffset);
    recoilTime = Number(poser, "RecoilTime", recoilTime);
    removeOnCompletionDelay = Number(poser, "RemoveOnCompletionDelay", removeOnCompletionDelay);
}

int32_t GadgetPoserDef::GetFireAnimType() const
{
    // Slot 3 holds "AimAnim".
    if (phaseClips[3] == nullptr || fireAnimType == nullptr)
        return 2;
    struct Row
    {
        const char* name;
        int32_t type;
    };
    // The match is case sensitive, unlike the flags: "Looping" gives 0, but "looping" falls
    // through to 2.
    for (const Row& row : {Row{"OneShot", 2}, Row{"Aimed", 5}, Row{"PoweredAimed", 5}, Row{"Looping", 0},
                           Row{"StaticLooping", 6}})
    {
        if (std::strcmp(fireAnimType, row.name) == 0)
            return row.type;
    }
    return 2;
}

/*
 * Spreads over two channels what StaticGun alternates on one: the firing animation loops on
 * channel 2 while the firing bit is set, and channel 1 is given the aim animation with its present
 * settings.
 */
#include "Skurls/Vehicle/StaticDubstepGun.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_StaticDubstepGun = {0x3835400C, 0xE780, 0x4832, {0x81, 0xDB, 0xED, 0x60, 0x63, 0xF7, 0x2F, 0x14}};

HUX_GAME_CLASS_RECORD(StaticDubstepGun, XEntityClass, StaticGun)

namespace
{
constexpr uint32_t kChannel_Aim = 1;
constexpr float kKeepTime = -1.0f;
} // namespace

IXUnknown* StaticDubstepGun::Create()
{
    return static_cast<IXSerializable*>(new StaticDubstepGun);
}

void StaticDubstepGun::UpdateFiringAnimation()
{
    const int32_t firing = GetRhythm().firingAnim;
    if (IsFiringBitSet())
    {
        // From its beginning when it was not playing; otherwise it plays on.
        const float time = IsChannelPlaying(kLoopChannel, firing) ? kKeepTime : 0.0f;
        RequestChannel(kLoopChannel, firing, true, time, 1.0f, 1.0f);
    }
    else
        StopChannel(kLoopChannel);
    const AnimChannel* c = GetChannel(kChannel_Aim);
    const int32_t aim = GetRhythm().aimAnim;
    if (c == nullptr || aim == -1)
        return;
    // An empty channel starts at full weight. Otherwise the weight is kept, including the 0 by
    // which UpdateAimAnimation hides the pose.
    SetChannel(kChannel_Aim, MakeAnimationRequest(GetActiveMesh(), aim, c->loop != 0, c->autoClear != 0, c->time, c->speed,
                                                  c->animation == -1 ? 1.0f : c->weight));
}

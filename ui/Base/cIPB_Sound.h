// The UI's one way of starting a sound event: made by the audio manager, placed at the origin,
// given its volume and started.
#pragma once

#include "XBase/HuxPtr.h"
#include "XSound/IXSoundInstance.h"

// The started instance, or null when there is no audio manager or it cannot make the event (an
// instance it handed back all the same is released).
HuxPtr<IXSoundInstance> cIPB_StartSound(const char* name, float volume);

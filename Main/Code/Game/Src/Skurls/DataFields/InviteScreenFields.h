// The invite screen's fields: fixed placeholders that keep the screen's items neutral (the
// screen's behaviour is its scene callback's), and the state that callback keeps: the friends
// request's handle, the screen's items and a step number, empty at start and let go at exit.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"

class cIP2_CallbackInterface;
class cIP2_2DP;

struct InviteScreenState
{
    HuxPlatform::Gopher request;
    cIP2_2DP* root = nullptr;
    cIP2_2DP* list = nullptr;
    cIP2_2DP* spinner = nullptr;
    uint32_t state = 0;
};
InviteScreenState& GetInviteScreenState();

// Registers the fields in their order; 1.
bool RegisterInviteScreenFields(cIP2_CallbackInterface* callbacks);

// One request to the game server as the server service keeps it in a slot of its table: what
// was asked and, once the request finishes, its status, the reply tree being filled. Senders
// hold a handle (the slot and the request's serial number), never the slot itself: a released
// slot is reused, and a handle of a request gone names nothing.
#pragma once

#include <cstdint>
#include <string>

#include "HuxScript/Datum.h"
#include "XBase/HuxPtr.h"

struct NetServerRequest
{
    static constexpr int32_t kRunning = 1;
    static constexpr int32_t kSucceeded = 0;
    // Below 0: failed (-1 the server answered with an error, -2 no answer).

    struct Handle
    {
        uint32_t slot = 0;
        // 0 for no request; numbered across the whole run, so no later server reuses one.
        uint64_t serial = 0;
        explicit operator bool() const { return serial != 0; }
    };

    std::string name;
    std::string method;
    // The endpoint path, the parameter's text in place.
    std::string path;
    uint64_t playerCode = 0;
    HuxPtr<HuxScript::Datum> body;
    HuxPtr<HuxScript::Datum> reply;
    int32_t status = kRunning;
    uint64_t serial = 0;
    // The sender let it go; the slot is free.
    bool released = true;
};

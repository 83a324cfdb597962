// A callback interface that keeps every registration it is asked for, in order, and stores
// nothing: what the registrars hand over, seen without the callback database.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/Flow/cIP2_CallbackInterface.h"

class RecordingCallbacks : public cIP2_CallbackInterface
{
public:
    struct Call
    {
        cIP2_CallbackFunc function;
        uint32_t global;
        uint32_t local;
    };

    using cIP2_CallbackInterface::RegisterCallback;
    bool RegisterCallback(cIP2_CallbackFunc function, uint32_t globalId, uint32_t localId) override
    {
        calls.push_back({function, globalId, localId});
        return true;
    }

    std::vector<Call> calls;
};

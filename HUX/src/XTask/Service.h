// Service: the base of every engine and game service (timers, input, message registration,
// the game's managers). The task manager keeps services in the first slot range and runs
// them before logic entities and entities at equal times. Registered with XServiceClass
// records; the only difference from BaseTask is that Update asks to run every frame.
#pragma once

#include "XTask/BaseTask.h"

class Service : public BaseTask
{
public:
    explicit Service(HuxClass* record = GetStaticClass());

    // Answers 0: every frame from now on (kind-driven mode).
    float Update(float time) override;

    static HuxClass* GetStaticClass();

protected:
    ~Service() override = default;
};

// TimerService: the first task under the root, added by the task application base right after
// the task manager is initialised. It does no work; being due at every logic step it keeps the
// service schedule from running empty, so the task manager's task time follows the steps even
// when no other scheduled task exists.
#pragma once

#include "XTask/Service.h"

extern const CLSID CLSID_TimerService;

class TimerService : public Service
{
public:
    TimerService();

    // Kind-driven mode: again after one logic step.
    float Update(float time) override;
    // Flag-driven mode: again after one logic step.
    float UpdateScheduled(float time) override;
    // Never again: the first every-frame run takes the service out of the every-frame list.
    float UpdateEveryFrame(float time) override;
    // Scheduled and every frame.
    uint32_t GetUpdateFlags() override;

    // The record's factory: a new service with count 0.
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    ~TimerService() override = default;
};

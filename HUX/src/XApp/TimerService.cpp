/*
 * Registers the service's class record at static initialisation and answers the scheduler's update
 * calls with fixed delays.
 */
#include "XApp/TimerService.h"

#include "XApp/XAppModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_TimerService = {
    0x6A1F3C2E, 0x8B47, 0x4D90, {0xB5, 0x13, 0x2C, 0x7E, 0x94, 0x0D, 0x61, 0xA8}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "TimerService", 0, sizeof(TimerService), &CLSID_TimerService, &g_XAppModule, 0, 0, 0, nullptr};
// Asking for the record here builds it on first use, so registration does not depend on the order
// in which static objects are constructed.
HuxClassRegistrar s_registrar(TimerService::GetStaticClass());
} // namespace

HuxClass* TimerService::GetStaticClass()
{
    // The parent's record is fetched as an argument, so it exists before this one is built.
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &TimerService::Create);
    return &record;
}

IXUnknown* TimerService::Create()
{
    return static_cast<IXSerializable*>(new TimerService);
}

TimerService::TimerService() : Service(GetStaticClass()) {}

float TimerService::Update(float)
{
    return kTaskLogicStep;
}

float TimerService::UpdateScheduled(float)
{
    return kTaskLogicStep;
}

float TimerService::UpdateEveryFrame(float)
{
    return kTaskNever;
}

uint32_t TimerService::GetUpdateFlags()
{
    return kTaskUpdateFlag_Scheduled | kTaskUpdateFlag_EveryFrame;
}

/*
 * Gives services a class record with BaseTask's as parent, and an Update whose answer of 0 keeps
 * them on the every-frame list in kind-driven mode.
 */
#include "XTask/Service.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"
#include "XTask/XTaskModule.h"

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"Service", 0, sizeof(Service), nullptr, &g_XAppModule, 0,
                                            0,         0, nullptr};
HuxClassRegistrar s_registrar(Service::GetStaticClass());
} // namespace

HuxClass* Service::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, BaseTask::GetStaticClass(), nullptr);
    return &record;
}

// A null record falls back to Service's own.
Service::Service(HuxClass* record) : BaseTask(record != nullptr ? record : GetStaticClass()) {}

float Service::Update(float)
{
    return 0.0f;
}

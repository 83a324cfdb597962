/*
 * Supplies the class record that makes a task an entity, and passes it to BaseTask's constructor.
 */
#include "XTask/Entity.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"
#include "XTask/XTaskModule.h"

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"Entity", 0, sizeof(Entity), nullptr, &g_XAppModule, 0,
                                            0,        0, nullptr};
HuxClassRegistrar s_registrar(Entity::GetStaticClass());
} // namespace

HuxClass* Entity::GetStaticClass()
{
    // Built on the first call, so static initialisers in other source files can use it in any
    // order.
    static XEntityClass record(&kDescriptor, BaseTask::GetStaticClass(), nullptr);
    return &record;
}

Entity::Entity(HuxClass* record) : BaseTask(record != nullptr ? record : GetStaticClass()) {}

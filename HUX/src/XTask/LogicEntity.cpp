/*
 * Supplies the logic-entity class record, a child of BaseTask's, for construction and
 * registration.
 */
#include "XTask/LogicEntity.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/XLogicEntityClass.h"
#include "XTask/XTaskModule.h"

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "LogicEntity", 0, sizeof(LogicEntity), nullptr, &g_XAppModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(LogicEntity::GetStaticClass());
} // namespace

HuxClass* LogicEntity::GetStaticClass()
{
    static XLogicEntityClass record(&kDescriptor, BaseTask::GetStaticClass(), nullptr);
    return &record;
}

// Null is replaced here: passed on, it would become BaseTask's record and lose the logic-entity
// kind.
LogicEntity::LogicEntity(HuxClass* record) : BaseTask(record != nullptr ? record : GetStaticClass()) {}

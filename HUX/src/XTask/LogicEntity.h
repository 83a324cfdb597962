// LogicEntity: the base of tasks that run only on the logic steps. The task manager keeps them
// in the middle slot range and never runs its logic every-frame list. Registered with
// XLogicEntityClass records.
#pragma once

#include "XTask/BaseTask.h"

class LogicEntity : public BaseTask
{
public:
    explicit LogicEntity(HuxClass* record = GetStaticClass());

    static HuxClass* GetStaticClass();

protected:
    ~LogicEntity() override = default;
};

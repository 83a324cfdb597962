// Entity: the base of the engine's entity tasks. The task manager keeps entities in the last
// slot range and, in the kind-driven mode, starts them in the every-frame list. Registered
// with XEntityClass records; a task whose record has no task kind is placed as an entity too.
#pragma once

#include "XTask/BaseTask.h"

class Entity : public BaseTask
{
public:
    explicit Entity(HuxClass* record = GetStaticClass());

    static HuxClass* GetStaticClass();

protected:
    ~Entity() override = default;
};

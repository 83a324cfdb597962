// BaseManager: the base of the in-match managers (the classes named with the suffix Man) that
// the round logic creates by class id and attaches, and of the game flow.
#pragma once

#include "Skurls/TaskTree/TaskObject.h"

extern const CLSID CLSID_BaseManager;

class BaseManager : public TaskObject
{
public:
    // 1: a manager.
    int32_t GetRunState() override;
    float Update(float gameTime) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseManager(HuxClass* record = GetStaticClass());
    ~BaseManager() override = default;
};

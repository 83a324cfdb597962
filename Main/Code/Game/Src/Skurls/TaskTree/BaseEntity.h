// BaseEntity: the base of every game entity (creatures, gadgets, payloads, sounds, effects): a
// task of the game tree and a Trackable, so that other objects hold it by handle and read or
// write its tracked values by four-character key.
#pragma once

#include "Skurls/TaskTree/TaskObject.h"
#include "Skurls/TaskTree/Trackable.h"

extern const CLSID CLSID_BaseEntity;

class BaseEntity : public TaskObject, public Trackable
{
public:
    // 1: an entity.
    int32_t GetRunState() override;
    float Update(float gameTime) override;
    // Nothing in the base.
    void GetTrackedValue(uint32_t key, void* out) override;
    void SetTrackedValue(uint32_t key, const void* in) override;

    // The entity registered under handle, or null (see Trackable::Find).
    static BaseEntity* Find(uint32_t handle);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseEntity(HuxClass* record = GetStaticClass());
    // The handle goes first, then the task part.
    ~BaseEntity() override = default;
};

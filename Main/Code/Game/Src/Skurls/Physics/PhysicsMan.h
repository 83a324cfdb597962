// PhysicsMan: the match's physics manager. The round logic makes it by class id, attaches it
// and publishes it as the world's physics manager, which the game reaches through Get. Here so
// far: the wind scale, by which the turn's wind is multiplied when a scaled wind is asked for.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"

extern const CLSID CLSID_PhysicsMan;

class PhysicsMan : public BaseManager
{
public:
    // The world's physics manager, or null.
    static PhysicsMan* Get();
    // Publishes the manager (null withdraws it); not counted: the round holds it as a child.
    static void SetWorldInstance(PhysicsMan* manager);

    // 1.0 until the physics sets another.
    virtual float GetWindScale();
    void SetWindScale(float scale) { m_windScale = scale; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit PhysicsMan(HuxClass* record = GetStaticClass());
    // Withdraws the publication when it is this manager.
    ~PhysicsMan() override;

private:
    float m_windScale = 1.0f;
};

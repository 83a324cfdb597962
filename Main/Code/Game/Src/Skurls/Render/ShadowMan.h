// ShadowMan: the game's shadow service, which casts the shadows of the world's objects onto
// the land and the backgrounds. The application's start-up makes it under the task manager's
// root, beside the scene-script service. Until the game's rendering is built it casts nothing.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_ShadowMan;

class ShadowMan : public PublishedService<ShadowMan>
{
public:
    ShadowMan();
    static HuxClass* GetStaticClass();

protected:
    ~ShadowMan() override = default;
};

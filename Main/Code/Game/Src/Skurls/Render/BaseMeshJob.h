// BaseMeshJob: the job every mesh owns from construction. Its run advances the mesh's animation
// channels by one logic step, the same work as the mesh's logic update; the mesh never submits
// it to a pool itself, so a caller that wants the channels advanced off the main thread owns
// that choice.
#pragma once

#include "XT/XTTask.h"

class BaseMesh;

class BaseMeshJob : public XTTask
{
public:
    explicit BaseMeshJob(BaseMesh* mesh) : m_mesh(mesh) {}
    // One logic step of the mesh's channels; answers 1.
    int Run() override;

private:
    BaseMesh* m_mesh;
};

/*
 * Advances the mesh by one logic step; without a mesh, Run just answers 1.
 */
#include "Skurls/Render/BaseMeshJob.h"

#include "Skurls/Render/BaseMesh.h"

int BaseMeshJob::Run()
{
    if (m_mesh != nullptr)
        m_mesh->AdvanceChannels(true);
    return 1;
}

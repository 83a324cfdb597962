// The world system's share of random levels: the generator's per-frame poll and the preview
// pass it asks for a picture of each finished level.
#include <new>

#include "WorldSystem/Random/WS_RandomGenerationPreview.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Driver/WS_System.h"

WS_RandomGenerationPreview* WS_System::GetRandomGenerationPreview()
{
    if (m_pPreview == nullptr)
        m_pPreview = new (std::nothrow) WS_RandomGenerationPreview;
    return m_pPreview;
}

void WS_System::UpdateRandomGeneration()
{
    WS_RandomGenerator::GetInstance()->Update();
    if (TakeRandomGenerationDump())
        if (WS_RandomGenerationPreview* preview = GetRandomGenerationPreview())
            preview->Request("OUT_RANDOM_GEN_FILE");
}

void WS_System::RenderRandomGenerationPreview()
{
    WS_RandomGenerationPreview* preview = GetRandomGenerationPreview();
    if (preview != nullptr && (preview->IsPassEnabled() || preview->IsDirty()))
        preview->Render();
}

#include "WorldSystem/Driver/WS_SilhouetteRenderer.h"

void WS_SilhouetteRenderer::Reset() {}

void WS_SilhouetteRenderer::Render() {}

// cIP2_RFlowSystem: the menu flow of the 2-D interface: the scenes of the flow file, the links
// between them and the screen each shows. The UI start-up initialises it from the flow file;
// the application tells it when the screen changes size, so the shown screens lay out again.
#pragma once

class cIP2_RFlowSystem
{
public:
    // The flow, or null while none exists.
    static cIP2_RFlowSystem* GetInstance();
    // Reads the flow file; false when it cannot be read.
    static bool Initialise(const char* flowPath);

    // The screen is now width x height pixels.
    void OnScreenResized(float width, float height);
};

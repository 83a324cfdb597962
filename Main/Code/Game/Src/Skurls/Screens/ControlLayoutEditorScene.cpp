#include "Skurls/Screens/ControlLayoutEditorScene.h"

uint32_t ControlLayoutEditorScene(cIP2_2DP*, uint32_t)
{
    return 1;
}

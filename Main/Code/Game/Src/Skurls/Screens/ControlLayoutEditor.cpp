#include "Skurls/Screens/ControlLayoutEditor.h"

namespace ControlLayoutEditor
{
void SaveLayout()
{
}

void ResetToDefaults()
{
}

bool IsPlacementValid()
{
    return true;
}
} // namespace ControlLayoutEditor

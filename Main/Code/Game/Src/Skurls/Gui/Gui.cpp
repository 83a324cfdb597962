#include "Skurls/Gui/Gui.h"

namespace Gui
{
void Update() {}
void Render() {}
} // namespace Gui

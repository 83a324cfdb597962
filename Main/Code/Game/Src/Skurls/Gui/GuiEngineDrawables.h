// The program's drawables: sprite-set, text, mesh and movie-quad instances of the engine's
// graphical resources placed in the GUI's passes, and the application's movie service playing
// at the volume of the movies' sound group. The game's Gui start installs it.
#pragma once

#include "Skurls/Gui/GuiDrawables.h"
#include "XMath/XColor.h"
#include "XMath/XMatrixTypes.h"

namespace Gui
{
// The one provider of the process; it holds no instance itself.
IDrawableProvider* GetEngineDrawables();
// The engine's world matrix (row vectors) of the transform, its first two columns scaled.
XMatrix43f EngineWorldMatrix(const Transform3D& transform, float across, float depth);
// The colour as the renderer takes it: red, green, blue, alpha.
XColor4ub EngineColour(const Colour& colour);
} // namespace Gui

// Gui: the game's own GUI framework (item trees from GUI blobs, the front-end screens). The
// task tree runs its per-frame update in the logic frame and its render in the render frame.
#pragma once

namespace Gui
{
// The per-frame steps; there is no GUI tree yet.
void Update();
void Render();
} // namespace Gui

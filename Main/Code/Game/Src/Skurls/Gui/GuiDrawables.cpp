#include "Skurls/Gui/GuiDrawables.h"

namespace Gui
{
namespace
{
// Until the program installs the engine's provider nothing can be instanced: the items draw
// nothing and try again each frame, as with a resource that is not loaded.
class NoDrawables final : public IDrawableProvider
{
public:
    std::unique_ptr<ISprite> CreateSprite(const char*, const char*) override { return nullptr; }
    std::unique_ptr<IText> CreateText(const char*, const char*) override { return nullptr; }
    std::unique_ptr<IMesh> CreateMesh(const char*, const char*) override { return nullptr; }
    std::unique_ptr<IMovieQuad> CreateMovieQuad(const char*, const char*) override { return nullptr; }
    IMovies* GetMovies() override { return nullptr; }
    float MeasureText(const char*, const char*, const char*) override { return -1.0f; }
    float GetSoundGroupVolume(uint32_t) override { return 1.0f; }
};

NoDrawables s_none;
constinit IDrawableProvider* s_provider = nullptr;
} // namespace

void SetDrawableProvider(IDrawableProvider* provider)
{
    s_provider = provider;
}

IDrawableProvider* GetDrawableProvider()
{
    return s_provider != nullptr ? s_provider : &s_none;
}

const char* CurrentPass()
{
    const LayerDescription* layer = GetCurrentLayer();
    return layer != nullptr && layer->pass != nullptr ? layer->pass : kBaseLayerPass;
}

Transform3D PlaceInLayer(const Affine2D& transform, float sx, float sy)
{
    const LayerDescription* layer = GetCurrentLayer();
    Transform3D placed = Transform3D::Compose(layer != nullptr ? layer->transform : Transform3D{}, transform);
    const float scale[3] = {sx, sy, 1.0f};
    placed.ScaleColumns(scale);
    return placed;
}
} // namespace Gui

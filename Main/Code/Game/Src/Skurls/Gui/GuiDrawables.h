// What the Gui's drawing leaves draw with: a sprite-set picture, a line of text in a font, an
// animated mesh and a movie quad, each one instance of a named resource in a render pass, and
// the movie service that plays into a movie quad. The items own their instances and drop them
// when released. The program's provider makes them from the engine's resources; a test installs
// one that records what the items asked.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/Gui/GuiRenderContext.h"

namespace Gui
{
class IDrawable
{
public:
    virtual ~IDrawable() = default;
    virtual void SetEnabled(bool on) = 0;
    // Drawn this frame in the pass with the order, the quad or glyph box of unit size placed by
    // the transform.
    virtual void Draw(const char* pass, int32_t order, const Transform3D& transform) = 0;
};

class ISprite : public IDrawable
{
public:
    virtual void SetSpriteCount(uint32_t n) = 0;
    virtual void SetFrame(uint32_t sprite, uint8_t frame) = 0;
    virtual void SetColour(uint32_t sprite, const Colour& colour) = 0;
    // For a sprite attached below a text: where it sits in the text's units and its own scale.
    virtual void SetPosition(float x, float y, float z) { (void)x, (void)y, (void)z; }
    virtual void SetScale(float x, float y, float z) { (void)x, (void)y, (void)z; }
    // Drawn this frame in the pass with the order, where the instance it hangs from puts it.
    virtual void DrawAttached(const char* pass, int32_t order) { (void)pass, (void)order; }
};

class IText : public IDrawable
{
public:
    // Left 4, right 8, centre 0.
    static constexpr uint32_t kAlignCentre = 0;
    static constexpr uint32_t kAlignLeft = 4;
    static constexpr uint32_t kAlignRight = 8;

    virtual void SetAlignment(uint32_t code) = 0;
    virtual void SetText(const char* text) = 0;
    // The width of the text at unit size.
    virtual float GetUnitWidth() = 0;
    virtual void SetGlyphScale(float across, float depth) = 0;
    virtual void SetShadow(bool on) = 0;
    virtual void SetColour(const Colour& colour) = 0;
    // Null: no blend.
    virtual void SetBlend(const Colour* second) = 0;
    virtual void SetShadowColour(const Colour& colour) = 0;
    virtual bool HasBlendMaterial() = 0;
    virtual void SetMaterialColour(const char* parameter, const Colour& colour) = 0;
    // The ticker's next phase from phase over a box that wide (in text units); -1 when the text
    // fits. The glyphs are clipped to the box at the phase.
    virtual float TickerStep(float phase, float boxWidth) = 0;
    // The glyphs of the UTF-8 bytes added after those already there, the first at (x, y), each
    // scaled by scale on both axes and in the colour; the text set before is kept.
    virtual void AppendText(const char* begin, const char* end, float x, float y, float scale,
                            const Colour& colour) = 0;
    // Laid-out glyph k's position and size in text units; false, outputs untouched, past the
    // last glyph.
    virtual bool GetGlyph(uint32_t k, Vector2* position, Vector2* size)
    {
        (void)k, (void)position, (void)size;
        return false;
    }
    // The instance's own horizontal scale.
    virtual float GetOwnScaleX() { return 1.0f; }
    // The sprite hangs from the text's root, so it is placed in the text's coordinates; the
    // sprite is kept alive by its owner, who detaches it by destroying it first.
    virtual void AttachChild(ISprite* child) { (void)child; }
};

class IMesh : public IDrawable
{
public:
    virtual bool HasAnimation(const char* name) = 0;
    // The running animation's id, or -1 when it could not start.
    virtual int32_t StartAnimation(const char* name, bool loop, float speed) = 0;
    virtual void StopAnimation(int32_t id) = 0;
};

class IMovieQuad : public IDrawable
{
};

// The application's movie service.
class IMovies
{
public:
    virtual ~IMovies() = default;
    // A new player bound to the quad (the service made on first use); whether there is one.
    virtual bool Attach(IMovieQuad* quad) = 0;
    virtual void SetSwitches(bool first, bool second) = 0;
    virtual void Play(const char* path, uint32_t valueA, uint32_t valueB, float volume) = 0;
    // The player stopped and let go.
    virtual void Stop() = 0;
};

class IDrawableProvider
{
public:
    virtual ~IDrawableProvider() = default;
    // Each null when the resource is unknown or no instance can be made.
    virtual std::unique_ptr<ISprite> CreateSprite(const char* name, const char* pass) = 0;
    virtual std::unique_ptr<IText> CreateText(const char* font, const char* pass) = 0;
    virtual std::unique_ptr<IMesh> CreateMesh(const char* name, const char* pass) = 0;
    virtual std::unique_ptr<IMovieQuad> CreateMovieQuad(const char* name, const char* pass) = 0;
    virtual IMovies* GetMovies() = 0;
    // The width of the UTF-8 bytes in the named font at unit size; negative when no font has
    // the name.
    virtual float MeasureText(const char* font, const char* begin, const char* end) = 0;
    // 0..1.
    virtual float GetSoundGroupVolume(uint32_t group) = 0;
};

// Null gives the program's provider back. The provider outlives its use.
void SetDrawableProvider(IDrawableProvider* provider);
IDrawableProvider* GetDrawableProvider();
// The current layer's pass (the base layer's when none is pushed).
const char* CurrentPass();
// The current layer's transform ∘ transform ∘ scale(sx, sy, 1).
Transform3D PlaceInLayer(const Affine2D& transform, float sx, float sy);
} // namespace Gui

/*
 * Implements the Gui's drawable interfaces on the engine's resource instances, plus the movie
 * service and the provider that hands them out. The provider looks a resource up by name, checks
 * that it is of the kind asked for and wraps the instance, or returns null. From then on the
 * wrapper forwards setters to its instance, and a Draw converts the Gui's transform with
 * EngineWorldMatrix and queues the instance for the coming frame. A movie quad also carries a
 * reference-counted target, which Attach passes to the application so that a player can draw into
 * it.
 */
#include "Skurls/Gui/GuiEngineDrawables.h"

#include <atomic>
#include <string_view>

#include "Skurls/Sound/SoundResourceMan.h"
#include "XApp/HuxTaskAppBase.h"
#include "XBase/HuxPtr.h"
#include "XMath/XColor.h"
#include "XMath/XMatrixTypes.h"
#include "XMovie/IXMovieTarget.h"
#include "XMovie/XMovieManager.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XGraphBasedInstance.h"
#include "Xrm/meshes/XMeshInstance.h"
#include "Xrm/sprites/XSpriteSetInstance.h"
#include "Xrm/text/XTextDescriptor.h"
#include "Xrm/text/XTextInstance.h"

namespace Gui
{
namespace
{
// A new instance of the named resource of that kind in the pass, or null.
template <typename T>
HuxPtr<T> MakeInstance(const char* name, const char* pass, uint32_t type)
{
    // The type comparison is what makes the static_cast below valid: a mesh's name given where a
    // sprite set is wanted ends as null, not as a wrongly typed pointer. A null or empty name is
    // turned away before any query.
    HuxPtr<IXResourceInstance> made;
    if (name == nullptr || name[0] == 0 || FAILED(QueryGraphicalResource(name, made.Receive(), pass, 0)) ||
        made == nullptr || made->GetResourceType() != type)
        return HuxPtr<T>();
    return HuxPtr<T>(static_cast<T*>(made.Get()));
}

// What every kind shares: shown while enabled, and each draw places it and brings it in front
// of what the pass drew before, so the items' order is the drawing order. A draw holds for one
// frame: an item the frame does not render leaves the screen, hidden or not.
template <typename Base, typename T>
class Placed : public Base
{
public:
    // The instance must not be null, since apart from the destructor the methods use it unchecked.
    // The provider keeps that rule by returning null instead of building a wrapper.
    explicit Placed(HuxPtr<T> instance) : m_instance(std::move(instance)) {}
    ~Placed() override
    {
        // Hidden explicitly because dropping this reference need not end the instance: a movie
        // target, for one, may still hold it.
        if (m_instance)
            m_instance->SetVisibility(false);
    }

    void SetEnabled(bool on) override
    {
        m_enabled = on;
        m_instance->SetVisibility(on);
    }

    void Draw(const char* pass, int32_t, const Transform3D& transform) override
    {
        // The order argument is unused here; what counts is the sequence of Draw calls, as each
        // one brings its instance in front of the earlier ones in the pass. While disabled,
        // nothing is placed or queued.
        if (!m_enabled)
            return;
        m_instance->SetWorldMatrix(EngineWorldMatrix(transform, m_across, m_depth));
        m_instance->BringToFront(pass);
        m_instance->DrawInComingFrame();
    }

protected:
    HuxPtr<T> m_instance;
    // Factors for the transform's first two columns, read at each Draw. They stay at 1 except for
    // text, whose SetGlyphScale changes them.
    float m_across = 1.0f;
    float m_depth = 1.0f;
    bool m_enabled = true;
};

class EngineSprite final : public Placed<ISprite, XSpriteSetInstance>
{
public:
    using Placed::Placed;

    void SetSpriteCount(uint32_t n) override
    {
        // The count is mirrored here because SetFrame and SetColour check their index against it.
        // It starts at 0, so both do nothing until this has been called.
        m_instance->SetSpriteCount(n);
        m_count = n;
    }

    void SetFrame(uint32_t sprite, uint8_t frame) override
    {
        // After SetSpriteCount(3), sprites 0 to 2 are written and sprite 3 is ignored. The array
        // is fetched anew on each call and may be null, in which case nothing is written either.
        if (uint8_t* frames = sprite < m_count ? m_instance->GetSpriteFrames() : nullptr)
            frames[sprite] = frame;
    }

    void SetColour(uint32_t sprite, const Colour& colour) override
    {
        if (XColor4ub* colours = sprite < m_count ? m_instance->GetSpriteColours() : nullptr)
            colours[sprite] = EngineColour(colour);
    }

    void SetPosition(float x, float y, float z) override { m_instance->SetPosition(XVector3f{x, y, z}, 0); }
    void SetScale(float x, float y, float z) override { m_instance->SetScale(XVector3f{x, y, z}, 0); }

    // Its parent's draw has placed it already.
    void DrawAttached(const char* pass, int32_t) override
    {
        // No world matrix is set, so the parent text has to be drawn first in the frame; otherwise
        // the sprite would show at a stale place.
        if (!m_enabled)
            return;
        m_instance->BringToFront(pass);
        m_instance->DrawInComingFrame();
    }

    XSpriteSetInstance* GetInstance() const { return m_instance.Get(); }

private:
    uint32_t m_count = 0;
};

class EngineText final : public Placed<IText, XTextInstance>
{
public:
    using Placed::Placed;

    void SetAlignment(uint32_t code) override { m_instance->SetAlignment(code); }
    void SetText(const char* text) override { m_instance->SetText(text != nullptr ? text : "", 0); }
    float GetUnitWidth() override { return m_instance->GetUnscaledTextWidth(); }

    void SetGlyphScale(float across, float depth) override
    {
        // Only stored: the glyphs change size at the next Draw, when the world matrix is built.
        m_across = across;
        m_depth = depth;
    }

    void SetShadow(bool on) override { m_instance->SetShadow(on); }

    void SetColour(const Colour& colour) override
    {
        const XColor4ub c = EngineColour(colour);
        m_instance->SetColour(&c);
    }

    void SetBlend(const Colour* second) override
    {
        if (second == nullptr)
        {
            m_instance->SetGradient(nullptr, nullptr);
            return;
        }
        // Only the second of the two gradient colours is given; the first stays null, and
        // SetColour remains the way to set the text's main colour.
        const XColor4ub bottom = EngineColour(*second);
        m_instance->SetGradient(nullptr, &bottom);
    }

    void SetShadowColour(const Colour& colour) override
    {
        const XColor4ub c = EngineColour(colour);
        m_instance->SetShadowColour(&c);
    }

    bool HasBlendMaterial() override
    {
        // Judged by the shader of the font's first page alone, which must have both uniforms. A
        // missing font or page counts as no blend material.
        XPsMultiTexFont* font = m_instance->GetFont();
        XPsShaderInstance* page = font != nullptr ? font->GetPage(0) : nullptr;
        return page != nullptr && page->FindUniform("colour0") != nullptr && page->FindUniform("colour1") != nullptr;
    }

    void SetMaterialColour(const char* parameter, const Colour& colour) override
    {
        // Compared by content, not by pointer. A null or other parameter name leaves both colours
        // as they were.
        const bool first = parameter != nullptr && std::string_view(parameter) == "colour0";
        const bool second = parameter != nullptr && std::string_view(parameter) == "colour1";
        if (!first && !second)
            return;
        (first ? m_colour0 : m_colour1) = EngineColour(colour);
        // The engine call takes both colours together, so the one not being changed is sent again
        // from its member. Setting only colour1 therefore sends white for colour0 until that has
        // been set.
        m_instance->SetGradientColours(&m_colour0, &m_colour1);
    }

    float TickerStep(float phase, float boxWidth) override { return m_instance->ScrollText(phase, boxWidth); }

    bool GetGlyph(uint32_t k, Vector2* position, Vector2* size) override
    {
        XVector2f at;
        XVector2f extent;
        // The results go through locals so that a failed lookup leaves the caller's values
        // untouched. On success both pointers are written, so neither may be null.
        if (FAILED(m_instance->GetGlyphRect(k, &at, &extent)))
            return false;
        *position = {at.x, at.y};
        *size = {extent.x, extent.y};
        return true;
    }

    float GetOwnScaleX() override { return m_instance->GetScale()->x; }

    // Every sprite the provider makes is an engine sprite.
    void AttachChild(ISprite* child) override
    {
        if (child != nullptr)
            m_instance->AddChild(static_cast<EngineSprite*>(child)->GetInstance(), nullptr);
    }

    void AppendText(const char* begin, const char* end, float x, float y, float scale, const Colour& colour) override
    {
        // The pen is local to the call, so no position carries over to the next run; each caller
        // gives its own starting point.
        XVector3f pen{x, y, 0.0f};
        m_instance->AppendText(begin, end, &pen, XVector2f{scale, scale}, EngineColour(colour), nullptr);
    }

private:
    XColor4ub m_colour0{0xFF, 0xFF, 0xFF, 0xFF};
    XColor4ub m_colour1{0xFF, 0xFF, 0xFF, 0xFF};
};

class EngineMesh final : public Placed<IMesh, XMeshInstance>
{
public:
    using Placed::Placed;

    bool HasAnimation(const char* name) override
    {
        // The index is needed only for the call; the answer is whether the lookup succeeded.
        uint32_t index = 0;
        return name != nullptr && SUCCEEDED(m_instance->FindAnimIndex(name, &index));
    }

    int32_t StartAnimation(const char* name, bool loop, float speed) override
    {
        // Speed 2 gives a duration scale of 0.5 and speed 0.25 gives 4. Zero or a negative speed
        // falls back to 1, which also avoids dividing by zero.
        int32_t id = -1;
        // The clip's duration scales inversely with the speed asked.
        const float durationScale = speed > 0.0f ? 1.0f / speed : 1.0f;
        if (name == nullptr || FAILED(m_instance->PlayAnimByName(name, &id, loop ? 1 : 0, 0, durationScale, 0.0f, 0.0f)))
            return -1;
        return id;
    }

    void StopAnimation(int32_t id) override
    {
        // Accepts the -1 of a failed StartAnimation, so callers can pass back whatever id they
        // stored.
        if (id >= 0)
            m_instance->StopAnim(id);
    }
};

// The movie manager's target: the quad's instance root takes the player's quad. It holds the
// instance, as the manager may keep the target after the item let its quad go.
class MovieTarget final : public IXMovieTarget
{
public:
    explicit MovieTarget(HuxPtr<XGraphBasedInstance> instance) : m_instance(std::move(instance)) {}

    HRESULT QueryInterface(const IID*, void** out) override
    {
        // No other interface is offered; the output is cleared so that a caller ignoring the
        // result doesn't use an old pointer.
        if (out != nullptr)
            *out = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++m_references; }
    uint32_t Release() override
    {
        // The decrement's own result is tested, not a second read of the counter, so just one of
        // several releasing threads sees zero and deletes.
        const uint32_t left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    XInteriorNode* GetRootNode() override { return m_instance->GetRootGroup(); }
    void SetStateFlag(bool value) override { m_state = value; }

private:
    // Private so that the object can end only through Release, never by a plain delete or on the
    // stack.
    ~MovieTarget() override = default;

    HuxPtr<XGraphBasedInstance> m_instance;
    // Starts at 1 for the EngineMovieQuad that creates it, which gives that reference up in its
    // destructor.
    std::atomic<uint32_t> m_references{1};
    bool m_state = false;
};

class EngineMovieQuad final : public Placed<IMovieQuad, XGraphBasedInstance>
{
public:
    // The base is initialised before the member, so it copies the pointer while the parameter
    // still holds it, and the target then takes the parameter over. Moving in the base's
    // initialiser would leave the target empty.
    explicit EngineMovieQuad(HuxPtr<XGraphBasedInstance> instance)
        : Placed(instance), m_target(new MovieTarget(std::move(instance)))
    {
    }
    ~EngineMovieQuad() override { m_target->Release(); }

    IXMovieTarget* GetTarget() const { return m_target; }

private:
    MovieTarget* m_target;
};

class EngineMovies final : public IMovies
{
public:
    bool Attach(IMovieQuad* quad) override
    {
        // A null quad, or one from another provider, fails the dynamic_cast, and the answer is
        // false without StartMovie being called.
        HuxHelp::HuxTaskAppBase* application = HuxHelp::HuxTaskAppBase::GetInstance();
        auto* engineQuad = dynamic_cast<EngineMovieQuad*>(quad);
        return application != nullptr && engineQuad != nullptr &&
               SUCCEEDED(application->StartMovie(engineQuad->GetTarget()));
    }

    void SetSwitches(bool first, bool second) override
    {
        // Without a manager the switches are dropped, not remembered for later; the same goes for
        // Play.
        if (XMovieManager* manager = XMovieManager::PeekInstance())
            manager->SetOptions(first ? 1 : 0, second ? 1 : 0);
    }

    void Play(const char* path, uint32_t valueA, uint32_t valueB, float volume) override
    {
        if (XMovieManager* manager = XMovieManager::PeekInstance())
            manager->PlayVideo(path, valueA, valueB, volume);
    }

    void Stop() override
    {
        if (XMovieManager* manager = XMovieManager::PeekInstance())
        {
            // Playback ends before the target is taken away. The application is told afterwards
            // even when there was no manager.
            manager->Stop();
            manager->SetTarget(nullptr);
        }
        if (HuxHelp::HuxTaskAppBase* application = HuxHelp::HuxTaskAppBase::GetInstance())
            application->StopMovie();
    }
};

class EngineDrawables final : public IDrawableProvider
{
public:
    std::unique_ptr<ISprite> CreateSprite(const char* name, const char* pass) override
    {
        return Wrap<EngineSprite>(MakeInstance<XSpriteSetInstance>(name, pass, kResourceType_SpriteSet));
    }

    std::unique_ptr<IText> CreateText(const char* font, const char* pass) override
    {
        return Wrap<EngineText>(MakeInstance<XTextInstance>(font, pass, kResourceType_Text));
    }

    std::unique_ptr<IMesh> CreateMesh(const char* name, const char* pass) override
    {
        return Wrap<EngineMesh>(MakeInstance<XMeshInstance>(name, pass, kResourceType_Mesh));
    }

    std::unique_ptr<IMovieQuad> CreateMovieQuad(const char* name, const char* pass) override
    {
        HuxPtr<IXResourceInstance> made;
        if (name == nullptr || name[0] == 0 || FAILED(QueryGraphicalResource(name, made.Receive(), pass, 0)) ||
            made == nullptr)
            return nullptr;
        // Only an instance with a graph of its own has a root to take the quad.
        auto* graph = dynamic_cast<XGraphBasedInstance*>(made.Get());
        // Unlike the other kinds, this is decided by the instance's class and not by its resource
        // type.
        if (graph == nullptr)
            return nullptr;
        return std::make_unique<EngineMovieQuad>(HuxPtr<XGraphBasedInstance>(graph));
    }

    IMovies* GetMovies() override { return &m_movies; }

    float MeasureText(const char* font, const char* begin, const char* end) override
    {
        // Measures from the font's descriptor, so no instance is made and no pass is needed.
        IXBaseResourceDescriptor* found = font != nullptr && font[0] != 0 ? FindGraphicalResource(font) : nullptr;
        if (found == nullptr || found->GetResourceType() != kResourceType_Text)
            return -1.0f;
        return static_cast<XTextDescriptor*>(found)->MeasureText(begin, end);
    }

    float GetSoundGroupVolume(uint32_t group) override
    {
        SoundResourceMan* sounds = SoundResourceMan::GetInstance();
        // Without a sound manager the volume is 0, so a movie started with it is silent.
        return sounds != nullptr ? sounds->GetCategoryVolume(group) : 0.0f;
    }

private:
    template <typename W, typename T>
    static std::unique_ptr<W> Wrap(HuxPtr<T> instance)
    {
        // Passes a failed lookup on as null, so a wrapper never exists without its instance.
        if (!instance)
            return nullptr;
        return std::make_unique<W>(std::move(instance));
    }

    EngineMovies m_movies;
};

EngineDrawables s_engine;
} // namespace

// The Gui's transforms map column vectors; the engine's matrices map row vectors.
XMatrix43f EngineWorldMatrix(const Transform3D& transform, float across, float depth)
{
    // Gui row r, column c lands in engine row c, column r, times the scale of c. With across 2 and
    // depth 0.5, m[0] = 3 becomes world.m[0][0] = 6 and m[1] = 4 becomes world.m[1][0] = 2.
    XMatrix43f world{};
    const float scale[3] = {across, depth, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            world.m[column][row] = transform.m[row * 3 + column] * scale[column];
    // The translation is the fourth row and stays unscaled, so glyph scaling doesn't move the
    // text's origin.
    for (int row = 0; row < 3; ++row)
        world.m[3][row] = transform.t[row];
    return world;
}

// The Gui keeps a colour's bytes in its records' order, not the renderer's.
XColor4ub EngineColour(const Colour& colour)
{
    return XColor4ub{colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
}

IDrawableProvider* GetEngineDrawables()
{
    return &s_engine;
}
} // namespace Gui

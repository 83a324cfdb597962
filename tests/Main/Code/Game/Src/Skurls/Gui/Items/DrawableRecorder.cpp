/*
 * Hands the Gui drawables that render nothing and write what is done to them into a shared
 * Instance. A successful Create call on the Recorder puts a new record at the end of made and
 * gives the drawable a second reference to it, so a test can still read the record after the item
 * has dropped the drawable. Names the test did not register give null and leave no record. The
 * free functions at the end turn a recorded transform back into units of the current layer, so the
 * layer used for the draw must still be current when they are called.
 */
#include "DrawableRecorder.h"

#include <cmath>
#include <cstdio>

namespace DrawableRecorder
{
namespace
{
// The part common to the four drawables. The record must not be null, as the methods use it
// unchecked.
template <class Base> class Recorded : public Base
{
public:
    explicit Recorded(std::shared_ptr<Instance> record) : m_record(std::move(record)) {}
    // Only marks the record, which made still holds; FlowTestKit's Runs skips texts by this flag.
    ~Recorded() override { m_record->alive = false; }
    void SetEnabled(bool on) override { m_record->enabled = on; }
    void Draw(const char* pass, int32_t order, const Gui::Transform3D& transform) override
    {
        m_record->draws.push_back({pass, order, transform});
    }

protected:
    std::shared_ptr<Instance> m_record;
};

class Sprite final : public Recorded<Gui::ISprite>
{
public:
    using Recorded::Recorded;
    void SetSpriteCount(uint32_t n) override { m_record->spriteCount = n; }
    // The sprite index is dropped here and in SetColour, so the last call wins whichever sprite it
    // was for. A frame still at -1 was never set, since a uint8_t cannot give that value.
    void SetFrame(uint32_t, uint8_t frame) override { m_record->frame = frame; }
    void SetColour(uint32_t, const Gui::Colour& colour) override { m_record->colour = colour; }
    void SetPosition(float x, float y, float z) override
    {
        m_record->position[0] = x;
        m_record->position[1] = y;
        m_record->position[2] = z;
    }
    void SetScale(float x, float y, float z) override
    {
        m_record->scale[0] = x;
        m_record->scale[1] = y;
        m_record->scale[2] = z;
    }
    void DrawAttached(const char* pass, int32_t order) override
    {
        // The transform stays at its default; the place of an attached sprite is read from
        // position, scale and parent.
        m_record->attachedDraws.push_back({pass, order, {}});
    }
    Instance* GetRecord() const { return m_record.get(); }
};

class Text final : public Recorded<Gui::IText>
{
public:
    Text(std::shared_ptr<Instance> record, float perChar) : Recorded(std::move(record)), m_perChar(perChar) {}
    void SetAlignment(uint32_t code) override { m_record->alignment = code; }
    void SetText(const char* text) override { m_record->text = text; }
    // Counts bytes, so a two-byte UTF-8 character adds two widths here but makes one glyph in
    // GetGlyph.
    float GetUnitWidth() override { return m_perChar * float(m_record->text.size()); }
    void SetGlyphScale(float across, float depth) override
    {
        m_record->glyphAcross = across;
        m_record->glyphDepth = depth;
    }
    void SetShadow(bool on) override { m_record->shadow = on; }
    void SetColour(const Gui::Colour& colour) override { m_record->colour = colour; }
    void SetBlend(const Gui::Colour* second) override
    {
        // Null turns the blend off and leaves the earlier blendColour in place, so read blend
        // first.
        m_record->blend = second != nullptr;
        if (second != nullptr)
            m_record->blendColour = *second;
    }
    void SetShadowColour(const Gui::Colour& colour) override { m_record->shadowColour = colour; }
    bool HasBlendMaterial() override { return true; }
    void SetMaterialColour(const char* parameter, const Gui::Colour& colour) override
    {
        m_record->materials[parameter] = colour;
    }
    // One unit a step; the text fits: -1.
    float TickerStep(float phase, float box) override
    {
        // Recorded before the fit is tested, so steps that return -1 are listed too. Four bytes at
        // 0.5 are 2 wide: a box of 2 gives -1, a box of 1.5 at phase 3 gives 4.
        m_record->tickerCalls.emplace_back(phase, box);
        return GetUnitWidth() <= box ? -1.0f : phase + 1.0f;
    }
    void AppendText(const char* begin, const char* end, float x, float y, float scale,
                    const Gui::Colour& colour) override
    {
        // The bytes are copied, as the range need not end in a zero.
        m_record->appended.push_back({std::string(begin, end), x, y, scale, colour});
    }

    // One glyph a character, each perChar wide and centred in its place along the line.
    bool GetGlyph(uint32_t k, Gui::Vector2* position, Gui::Vector2* size) override
    {
        uint32_t glyphs = 0;
        // UTF-8 continuation bytes (10xxxxxx) start no character and are not counted. With perChar
        // 0.5, glyph 2 is centred at 1.25. On false the outputs are left untouched.
        for (char c : m_record->text)
            glyphs += (static_cast<uint8_t>(c) & 0xC0) == 0x80 ? 0 : 1;
        if (m_record->glyphsFail || k >= glyphs)
            return false;
        *position = {(float(k) + 0.5f) * m_perChar, 0.0f};
        *size = {m_perChar, 1.0f};
        return true;
    }
    float GetOwnScaleX() override { return m_record->ownScaleX; }
    // The cast is unchecked, so the child must be a Sprite made here. parent is a plain pointer
    // and does not keep the text's record alive.
    void AttachChild(Gui::ISprite* child) override { static_cast<Sprite*>(child)->GetRecord()->parent = m_record.get(); }

private:
    float m_perChar;
};

class Mesh final : public Recorded<Gui::IMesh>
{
public:
    Mesh(std::shared_ptr<Instance> record, std::set<std::string> animations)
        : Recorded(std::move(record)), m_animations(std::move(animations))
    {
    }
    bool HasAnimation(const char* name) override { return m_animations.count(name) != 0; }
    int32_t StartAnimation(const char* name, bool loop, float speed) override
    {
        if (!HasAnimation(name))
            return -1;
        // A looped "Idle" at half speed is kept as "Idle 1 0.5". The id is the list's size after
        // the push, so the first is 1; an unknown name records nothing.
        char line[128];
        std::snprintf(line, sizeof(line), "%s %d %g", name, loop ? 1 : 0, double(speed));
        m_record->started.push_back(line);
        return int32_t(m_record->started.size());
    }
    void StopAnimation(int32_t id) override { m_record->stopped.push_back(id); }

private:
    std::set<std::string> m_animations;
};

class Quad final : public Recorded<Gui::IMovieQuad>
{
public:
    using Recorded::Recorded;
};

std::shared_ptr<Instance> NewRecord(const char* kind, const char* name, const char* pass)
{
    auto record = std::make_shared<Instance>();
    record->kind = kind;
    record->name = name;
    record->pass = pass;
    return record;
}

float Length(float a, float b, float c)
{
    return std::sqrt(a * a + b * b + c * c);
}
} // namespace

Recorder::Recorder()
{
    Gui::SetDrawableProvider(this);
}

Recorder::~Recorder()
{
    // Passes null even if another Recorder was installed since, so keep one at a time.
    Gui::SetDrawableProvider(nullptr);
}

std::unique_ptr<Gui::ISprite> Recorder::CreateSprite(const char* name, const char* pass)
{
    if (sprites.count(name) == 0)
        return nullptr;
    made.push_back(NewRecord("sprite", name, pass));
    return std::make_unique<Sprite>(made.back());
}

std::unique_ptr<Gui::IText> Recorder::CreateText(const char* font, const char* pass)
{
    if (fonts.count(font) == 0)
        return nullptr;
    made.push_back(NewRecord("text", font, pass));
    // This scale and the width per character are taken at creation; changing them later leaves
    // existing texts as they were.
    made.back()->ownScaleX = textScaleX;
    return std::make_unique<Text>(made.back(), unitWidthPerChar);
}

std::unique_ptr<Gui::IMesh> Recorder::CreateMesh(const char* name, const char* pass)
{
    const auto found = meshes.find(name);
    if (found == meshes.end())
        return nullptr;
    made.push_back(NewRecord("mesh", name, pass));
    return std::make_unique<Mesh>(made.back(), found->second);
}

std::unique_ptr<Gui::IMovieQuad> Recorder::CreateMovieQuad(const char* name, const char* pass)
{
    if (!movieQuads)
        return nullptr;
    made.push_back(NewRecord("movie", name, pass));
    return std::make_unique<Quad>(made.back());
}

float Recorder::MeasureText(const char* font, const char* begin, const char* end)
{
    if (fonts.count(font) == 0)
        return -1.0f;
    const auto found = widthOf.find(font);
    // widthOf counts only here, not in a Text's GetUnitWidth.
    return (found != widthOf.end() ? found->second : unitWidthPerChar) * float(end - begin);
}

std::vector<std::shared_ptr<Instance>> Recorder::Of(const char* kind) const
{
    std::vector<std::shared_ptr<Instance>> found;
    for (const auto& instance : made)
    {
        // Compares the characters, not the pointers. Records of destroyed drawables are included.
        if (instance->kind == kind)
            found.push_back(instance);
    }
    return found;
}

std::shared_ptr<Instance> Recorder::Last(const char* kind) const
{
    const auto found = Of(kind);
    return found.empty() ? nullptr : found.back();
}

Gui::Vector2 DrawnSize(const Gui::Transform3D& t)
{
    const Gui::Transform3D& layer = Gui::GetCurrentLayer()->transform;
    // The length of a matrix column is the scale along that axis whatever the turn. With a layer
    // scale of 2, a quad turned by 90 degrees with m[0] = 0 and m[3] = 20 is 10 wide. The layer's
    // scale must not be zero.
    return {Length(t.m[0], t.m[3], t.m[6]) / Length(layer.m[0], layer.m[3], layer.m[6]),
            Length(t.m[1], t.m[4], t.m[7]) / Length(layer.m[1], layer.m[4], layer.m[7])};
}

Gui::Vector2 DrawnCentre(const Gui::Transform3D& t)
{
    const Gui::Transform3D& layer = Gui::GetCurrentLayer()->transform;
    // The layer's matrix is a scale: its diagonal undoes it.
    return {(t.t[0] - layer.t[0]) / layer.m[0], (t.t[1] - layer.t[1]) / layer.m[4]};
}

float DrawnAngle(const Gui::Transform3D& t)
{
    const Gui::Transform3D& layer = Gui::GetCurrentLayer()->transform;
    // Each part of the x column is divided by the layer's scale on its own axis, or an uneven
    // layer would skew the angle. Layer scales 2 and 4 with m[0] = 2 and m[3] = 4 give 1 and 1, so
    // 45 degrees.
    return std::atan2(t.m[3] / layer.m[4], t.m[0] / layer.m[0]) * 57.29577951308232f;
}
} // namespace DrawableRecorder

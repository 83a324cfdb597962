// A drawable provider for the Gui's item tests: it knows the sprite sets, fonts and meshes a
// test names, and records every instance an item asked for (what, in which pass), what the
// item set on it and each draw (pass, order, transform), and what was asked of the movies.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Skurls/Gui/GuiDrawables.h"

namespace DrawableRecorder
{
struct Draw
{
    std::string pass;
    int32_t order = 0;
    Gui::Transform3D transform;
};

struct Instance
{
    std::string kind;
    std::string name;
    std::string pass;
    bool alive = true;
    bool enabled = false;
    std::vector<Draw> draws;
    // Sprites.
    uint32_t spriteCount = 0;
    int32_t frame = -1;
    Gui::Colour colour;
    // Texts.
    uint32_t alignment = 99;
    std::string text;
    float glyphAcross = 0.0f, glyphDepth = 0.0f;
    bool shadow = false;
    bool blend = false;
    Gui::Colour blendColour;
    Gui::Colour shadowColour;
    std::map<std::string, Gui::Colour> materials;
    std::vector<std::pair<float, float>> tickerCalls;
    // Appended runs of glyphs: the bytes, where the first starts, the scale and the colour.
    struct Run
    {
        std::string text;
        float x, y, scale;
        Gui::Colour colour;
    };
    std::vector<Run> appended;
    // Sprites hung below a text: where, their own scale, the text, and each attached draw.
    float position[3] = {-999.0f, -999.0f, -999.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    Instance* parent = nullptr;
    std::vector<Draw> attachedDraws;
    // Texts: glyph queries fail when set; the instance's own x scale.
    bool glyphsFail = false;
    float ownScaleX = 1.0f;
    // Meshes: started (name, loop, speed) with ids from 1, and the stopped ids.
    std::vector<std::string> started;
    std::vector<int32_t> stopped;
};

struct Movies final : Gui::IMovies
{
    bool hasPlayer = true;
    int attached = 0;
    int stops = 0;
    std::vector<std::pair<bool, bool>> switches;
    struct Play
    {
        std::string path;
        uint32_t a, b;
        float volume;
    };
    std::vector<Play> plays;
    bool Attach(Gui::IMovieQuad*) override
    {
        ++attached;
        return hasPlayer;
    }
    void SetSwitches(bool first, bool second) override { switches.emplace_back(first, second); }
    void Play(const char* path, uint32_t a, uint32_t b, float volume) override
    {
        plays.push_back({path, a, b, volume});
    }
    void Stop() override { ++stops; }
};

class Recorder final : public Gui::IDrawableProvider
{
public:
    // Installs itself; the destructor gives the program's provider back.
    Recorder();
    ~Recorder() override;

    std::unique_ptr<Gui::ISprite> CreateSprite(const char* name, const char* pass) override;
    std::unique_ptr<Gui::IText> CreateText(const char* font, const char* pass) override;
    std::unique_ptr<Gui::IMesh> CreateMesh(const char* name, const char* pass) override;
    std::unique_ptr<Gui::IMovieQuad> CreateMovieQuad(const char* name, const char* pass) override;
    Gui::IMovies* GetMovies() override { return moviesOn ? &movies : nullptr; }
    float GetSoundGroupVolume(uint32_t group) override { return group == 2 ? groupVolume : -1.0f; }
    // A known font: widthOf's value for it when it has one, else unitWidthPerChar, per byte.
    float MeasureText(const char* font, const char* begin, const char* end) override;

    // The instances asked for of that kind ("sprite", "text", "mesh", "movie"), oldest first.
    std::vector<std::shared_ptr<Instance>> Of(const char* kind) const;
    std::shared_ptr<Instance> Last(const char* kind) const;

    std::set<std::string> sprites{"WhiteSquare"};
    std::set<std::string> fonts{"Font"};
    // A mesh and its animations.
    std::map<std::string, std::set<std::string>> meshes;
    bool movieQuads = true;
    bool moviesOn = true;
    float groupVolume = 0.75f;
    // The width of a text at unit size: this much per character.
    float unitWidthPerChar = 0.5f;
    // The own x scale of the texts made from now on.
    float textScaleX = 1.0f;
    std::map<std::string, float> widthOf;
    Movies movies;
    std::vector<std::shared_ptr<Instance>> made;
};

// The drawn quad's size and centre in Gui units of the current layer.
Gui::Vector2 DrawnSize(const Gui::Transform3D& t);
Gui::Vector2 DrawnCentre(const Gui::Transform3D& t);
// The quad's turn in degrees.
float DrawnAngle(const Gui::Transform3D& t);
} // namespace DrawableRecorder

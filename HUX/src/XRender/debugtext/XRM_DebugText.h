// XRM_DebugText: the render manager's overlay of diagnostic text. Any thread writes into one
// byte stream under the debug-text lock (plain lines, and strings placed at a position through
// the "@@" and "@:" markers); once a frame the frame parses the stream into the screen text's
// arrays, empties it, and draws every character as a glyph primitive of the font texture into
// the encoder of the last pass on the display. Made by the render manager, which owns it.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <memory>

#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XTextStream.h"
#include "XMath/XMatrixTypes.h"
#include "XS/geometry/XScreenText.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaders/XTexFont.h"

class HMetalRenderEncoder;
class HMetalTexture;
class XImage;
class XPrimitiveSystem;

class XRM_DebugText
{
public:
    // Loads an image by name with one reference for the caller (the resource manager's image
    // load); a failure leaves *out null.
    using ImageLoader = std::function<HRESULT(const char* name, XImage** out)>;

    static constexpr uint32_t kStreamReserve = 2048;
    // The longest formatted print; longer output is cut.
    static constexpr uint32_t kPrintMax = 1023;
    static constexpr uint16_t kLineHeight = 12;
    static constexpr uint32_t kCellSize = 16;
    static constexpr const char* kShapeName = "Debug Text";
    // Glyphs drawn in one frame at most (more than a screen holds); the rest of the text is
    // not drawn.
    static constexpr uint32_t kMaxGlyphs = 32768;
    // The overlay's layer grows in steps of this many records.
    static constexpr uint32_t kRoomStep = 1024;

    // The overlay; its shape, font and texture exist only when the font image loads.
    static std::unique_ptr<XRM_DebugText> Create(const char* fontImageName, const ImageLoader& loader);
    ~XRM_DebugText();
    XRM_DebugText(const XRM_DebugText&) = delete;
    XRM_DebugText& operator=(const XRM_DebugText&) = delete;

    // For the engine's own format literals: formats into kPrintMax characters at most.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void PrintV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // Text from anywhere else, appended as it is (no format is read from it).
    void PrintText(const char* text);
    // The text placed at (x, y); the lines after it go on from the start of the current line.
    void PrintAt(float x, float y, const char* text);

    // Parses and empties the stream, then draws its characters as glyphs of the primitive
    // layer into the encoder, in the pixels of its target (origin top left, y down). Without
    // a font the stream is still emptied. Answers the characters drawn.
    uint32_t Draw(XPrimitiveSystem* system, HMetalRenderEncoder* encoder);
    // The parse of Draw alone: the screen text's arrays from the stream, which is emptied.
    void Parse();

    // The primitive layer the glyphs are drawn through (by default the system's last one,
    // which no scene layer uses).
    void SetPrimitiveLayer(uint32_t layer) { m_layer = layer; }
    // The writer over the stream that the render manager hands out; it takes no lock.
    XTextStream& GetWriter() { return m_writer; }
    XPsShape* GetShape() const { return m_pShape.Get(); }
    XScreenText* GetScreenText() const { return m_pScreenText.Get(); }
    XTexFont* GetFont() const { return m_pFont.Get(); }
    XMemoryStream* GetStream() const { return m_pStream.Get(); }
    HMetalTexture* GetFontTexture();
    uint32_t GetDrawCounter() const { return m_drawCounter; }
    const float* GetColour() const { return m_colour; }

private:
    XRM_DebugText();
    // The cell grid of a W x H font image and the font around it.
    bool BuildFont(XImage* image);
    void Append(const void* bytes, uint32_t count);
    uint32_t DrawGlyphs(XPrimitiveSystem* system, HMetalRenderEncoder* encoder);
    // The glyphs the parsed text draws (spaces and codes past the grid draw none), at most
    // kMaxGlyphs.
    uint32_t CountGlyphs() const;
    // Room in the layer for that many more glyphs: a layer too small is given new storage,
    // anything pending in it drawn first. False when the layer cannot hold them.
    bool MakeRoom(XPrimitiveSystem* system, uint32_t layer, uint32_t glyphs, const XMatrix4f& screenToClip,
                  HMetalRenderEncoder* encoder);

    HuxPtr<XPsShape> m_pShape;
    HuxPtr<XScreenText> m_pScreenText;
    HuxPtr<XTexFont> m_pFont;
    HuxPtr<XImage> m_pImage;
    HuxPtr<XMemoryStream> m_pStream;
    float m_start[2] = {0.0f, 0.0f};
    float m_colour[4] = {1.0f, 0.0f, 0.5f, 0.5f};
    uint16_t m_lineHeight = kLineHeight;
    uint32_t m_drawCounter = 1;
    XTextStream m_writer;
    uint32_t m_layer = 0xFFFFFFFFu;
    HMetalTexture* m_pTexture = nullptr;
    uint32_t m_textureGeneration = 0;
};

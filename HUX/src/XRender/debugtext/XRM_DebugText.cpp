/*
 * Gathers debug text written during a frame in one byte stream and draws it as textured glyph
 * rectangles. The print methods append bytes under a shared lock; Draw then parses the stream into
 * the parallel text, position, size and colour arrays of a screen-text node, empties it, and turns
 * those arrays into primitives of one layer that it flushes at once. Positions travel inside the
 * stream as markers, so writers and parser must agree on the byte layout. Without a usable font
 * the text is still accepted and is discarded at each Draw.
 */
#include "XRender/debugtext/XRM_DebugText.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/debugtext/XDebugFont.h"
#include "XS/images/XImage.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/core/XSNew.h"

namespace
{
// Writers on any thread and the frame's parse share it.
std::mutex s_debugTextLock;

constexpr uint8_t kAt = 64;
constexpr uint8_t kColon = 58;
constexpr uint8_t kLineFeed = 10;
constexpr uint32_t kEngineRGBA8 = 29;

template <class E> E* ResizeArray(HuxArray** field, uint32_t count)
{
    return static_cast<E*>(HuxArray::Resize(field, count, sizeof(E), HuxArray::kResize_Discard));
}

// A range of bytes in the stream, not a copy, so it is valid only until Parse empties the stream.
struct Element
{
    uint32_t first;
    uint32_t length;
    XCoord2f position;
};
} // namespace

XRM_DebugText::XRM_DebugText() = default;

XRM_DebugText::~XRM_DebugText()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    // After a change of generation the texture belonged to an earlier state of the device and the
    // pointer must not be handed back to it.
    if (m_pTexture != nullptr && device->IsInitialised() && device->GetGeneration() == m_textureGeneration)
        device->ReleaseTexture(m_pTexture);
}

std::unique_ptr<XRM_DebugText> XRM_DebugText::Create(const char* fontImageName, const ImageLoader& loader)
{
    std::unique_ptr<XRM_DebugText> text(new XRM_DebugText());
    text->m_pStream = XMemoryStream::Create();
    if (text->m_pStream)
    {
        text->m_pStream->SetSize(kStreamReserve);
        text->m_pStream->SetSize(0);
    }
    text->m_writer.SetSink(text->m_pStream.Get());

    HuxPtr<XImage> image;
    if (loader && fontImageName != nullptr)
        loader(fontImageName, image.Receive());
    // Dropping the shape is what marks the object as having no font: Draw tests only the shape
    // before it uses the font and screen-text nodes, so a half-built set must not keep one.
    if (image && !text->BuildFont(image.Get()))
        text->m_pShape.Reset();
    return text;
}

bool XRM_DebugText::BuildFont(XImage* image)
{
    m_pShape = XSMakeByRecord<XPsShape>();
    m_pScreenText = XSMakeByRecord<XScreenText>();
    m_pFont = XSMakeByRecord<XTexFont>();
    HuxPtr<XOglTextureMap> map = XSMakeByRecord<XOglTextureMap>();
    if (!m_pShape || !m_pScreenText || !m_pFont || !map)
        return false;
    map->m_texture = static_cast<IXSerializable*>(image);
    map->m_blend = 1;
    IXSerializable** stages = ResizeArray<IXSerializable*>(m_pFont->m_textureStages.GetField(), 1);
    if (stages == nullptr)
        return false;
    // Detach passes the map's reference to the raw array slot; otherwise the local pointer would
    // release the map on return.
    stages[0] = static_cast<IXSerializable*>(map.Detach());

    // Cells of 16 x 16 pixels, row by row from the top, each named by its lower-left corner
    // with v growing upward.
    const uint32_t W = image->m_width;
    const uint32_t H = image->m_height;
    // Whole cells only: a 256 x 256 image gives 16 * 16 = 256, one for each byte value.
    // CountGlyphs and DrawGlyphs use this count as the limit for character codes.
    const uint32_t count = (H / kCellSize) * (W / kCellSize);
    auto* sizes = ResizeArray<XVector2f>(m_pFont->m_charSizes.GetField(), count);
    auto* coords = ResizeArray<XCoord2f>(m_pFont->m_charCoords.GetField(), count);
    if (count != 0 && (sizes == nullptr || coords == nullptr))
        return false;
    const float du = static_cast<float>(kCellSize) / static_cast<float>(W);
    const float dv = static_cast<float>(kCellSize) / static_cast<float>(H);
    uint32_t i = 0;
    // For 256 pixels the step is 0.0625 and v starts at 0.9375, so 'A' (65, row 4, column 1) gets
    // u = 0.0625 and v = 0.9375 - 4 * 0.0625 = 0.6875. Those steps are exact in float; for sizes
    // where they round, the test on i keeps the writes inside the arrays.
    for (float v = 1.0f - dv; v >= 0.0f && i < count; v -= dv)
    {
        for (float u = 0.0f; u <= 1.0f - du && i < count; u += du)
        {
            sizes[i] = {du, dv};
            coords[i] = {u, v};
            ++i;
        }
    }

    m_pShape->m_name = kShapeName;
    m_pShape->m_geometry = static_cast<IXSerializable*>(m_pScreenText.Get());
    m_pShape->m_shader = static_cast<IXSerializable*>(m_pFont.Get());
    m_pScreenText->m_font = static_cast<IXSerializable*>(m_pFont.Get());
    // Kept because the device texture is made later, on the first draw that needs it, and made
    // again when the device's generation changes.
    m_pImage = image;
    return true;
}

// The caller must already hold s_debugTextLock. Locking here as well would deadlock, since
// std::mutex is not recursive.
void XRM_DebugText::Append(const void* bytes, uint32_t count)
{
    if (m_pStream && count != 0)
        m_pStream->Write(bytes, count, nullptr);
}

void XRM_DebugText::Print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintV(format, args);
    va_end(args);
}

void XRM_DebugText::PrintV(const char* format, va_list args)
{
    // Formatting goes to a local buffer before the lock is taken, so other writers wait only for
    // the copy.
    char buffer[kPrintMax + 1];
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (written <= 0)
        return;
    // vsnprintf returns the length the full text would have had, so a longer result is cut to the
    // kPrintMax characters really in the buffer. The terminating zero isn't appended: two prints
    // without a line feed between them continue the same line.
    const uint32_t length = static_cast<uint32_t>(written) < kPrintMax ? static_cast<uint32_t>(written) : kPrintMax;
    std::lock_guard<std::mutex> guard(s_debugTextLock);
    Append(buffer, length);
}

void XRM_DebugText::PrintText(const char* text)
{
    if (text == nullptr)
        return;
    std::lock_guard<std::mutex> guard(s_debugTextLock);
    Append(text, static_cast<uint32_t>(std::strlen(text)));
}

void XRM_DebugText::PrintAt(float x, float y, const char* text)
{
    // The leading zero ends whatever text is pending, so the marker starts a chunk of its own. The
    // opening sequence is 3 bytes plus two raw floats, 11 in all; the closing one sends later text
    // back to the normal flow.
    const uint8_t open[3] = {0, kAt, kAt};
    const uint8_t close[3] = {0, kAt, kColon};
    uint8_t position[8];
    std::memcpy(position, &x, 4);
    std::memcpy(position + 4, &y, 4);
    // One lock covers all the pieces: text from another thread landing between the marker and its
    // 8 position bytes would be read as coordinates.
    std::lock_guard<std::mutex> guard(s_debugTextLock);
    Append(open, 3);
    Append(position, 8);
    if (text != nullptr)
        Append(text, static_cast<uint32_t>(std::strlen(text)));
    Append(close, 3);
}

void XRM_DebugText::Parse()
{
    // Held until the stream is emptied at the end. A write in between could move the buffer under
    // the data pointer, or be thrown away unparsed.
    std::lock_guard<std::mutex> guard(s_debugTextLock);
    if (!m_pStream)
        return;
    const uint8_t* data = m_pStream->GetData();
    const uint32_t size = m_pStream->GetSize();
    std::vector<Element> elements;
    XCoord2f cursor = {m_start[0], m_start[1]};
    // Where ordinary text resumes after a positioned block.
    XCoord2f lineStart = cursor;
    bool positioned = false;
    uint32_t chunk = 0;
    bool chunkHasText = false;

    // Ends the chunk that runs up to the given offset. An empty chunk adds no element and doesn't
    // move the cursor, so two line feeds in a row leave no blank line. A positioned chunk moves
    // the cursor down too, but leaves lineStart alone.
    auto endChunk = [&](uint32_t end)
    {
        if (end > chunk)
            elements.push_back({chunk, end - chunk, cursor});
        if (chunkHasText)
        {
            cursor.y += m_lineHeight;
            if (!positioned)
                lineStart = cursor;
        }
        chunkHasText = false;
    };
    // Runs one step past the last byte so that text without a final line feed is closed as well;
    // the test for i == size comes first and keeps data[size] from being read.
    for (uint32_t i = 0; i <= size;)
    {
        if (i == size || data[i] == 0 || data[i] == kLineFeed)
        {
            endChunk(i);
            chunk = ++i;
            continue;
        }
        // A marker needs its bytes inside the stream; cut short it is text.
        if (data[i] == kAt && i + 1 < size && data[i + 1] == kColon)
        {
            // The chunk is closed while positioned is still true, otherwise its line step would
            // shift the normal flow. With a start of y = 20 and a line height of 16, "a" and a
            // line feed followed by a block at y = 50 put the next ordinary text at y = 36, not
            // 66.
            endChunk(i);
            positioned = false;
            cursor = lineStart;
            chunk = i += 2;
            continue;
        }
        // Two marker bytes and two 4-byte floats make 10. The position is skipped as a whole,
        // because its bytes may happen to equal zero, a line feed or a marker.
        if (data[i] == kAt && i + 1 < size && data[i + 1] == kAt && size - i >= 10)
        {
            endChunk(i);
            std::memcpy(&cursor.x, data + i + 2, 4);
            std::memcpy(&cursor.y, data + i + 6, 4);
            positioned = true;
            chunk = i += 10;
            continue;
        }
        if (data[i] != kAt)
            chunkHasText = true;
        ++i;
    }

    if (m_pScreenText)
    {
        const uint32_t n = static_cast<uint32_t>(elements.size());
        // The arrays are resized even when there are no elements, so the previous frame's text
        // isn't drawn again.
        XString* text = ResizeArray<XString>(m_pScreenText->m_text.GetField(), n);
        auto* position = ResizeArray<XCoord2f>(m_pScreenText->m_position.GetField(), n);
        auto* fontSize = ResizeArray<uint16_t>(m_pScreenText->m_fontSize.GetField(), n);
        auto* colour = ResizeArray<XColor4f>(m_pScreenText->m_color.GetField(), n);
        for (uint32_t e = 0; n != 0 && text && position && fontSize && colour && e < n; ++e)
        {
            XString chars;
            std::memcpy(chars.GetBufferSetLength(elements[e].length), data + elements[e].first, elements[e].length);
            text[e] = chars;
            position[e] = elements[e].position;
            fontSize[e] = m_lineHeight;
            colour[e] = {m_colour[0], m_colour[1], m_colour[2], m_colour[3]};
        }
    }
    // Rewound as well as cut to zero, so that the next writes start at the beginning of the
    // stream.
    m_pStream->Seek(0, 0, nullptr);
    m_pStream->SetSize(0);
}

HMetalTexture* XRM_DebugText::GetFontTexture()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (!m_pImage || !device->IsInitialised())
        return nullptr;
    // The cached texture counts only for the generation it was made in. After a change a new one
    // is made and the old pointer is overwritten without a release, as in the destructor.
    if (m_pTexture != nullptr && device->GetGeneration() == m_textureGeneration)
        return m_pTexture;
    // White glyphs with their coverage as alpha read the same in either byte order.
    TextureDesc desc;
    desc.pixelFormat = kEngineRGBA8;
    desc.width = m_pImage->m_width;
    desc.height = m_pImage->m_height;
    // Widened before multiplying, since width * height * 4 can exceed 32 bits for a large image.
    const uint64_t bytes = static_cast<uint64_t>(desc.width) * desc.height * 4;
    const uint8_t* pixels = m_pImage->GetLevelZeroPixels(bytes);
    if (m_pImage->m_format != kImageFormat_A8R8G8B8 || pixels == nullptr)
        return nullptr;
    m_pTexture = device->CreateTexture(nullptr, desc);
    m_textureGeneration = device->GetGeneration();
    // A failed creation leaves the member null, so the next draw tries again.
    if (m_pTexture == nullptr)
        return nullptr;
    m_pTexture->ReplaceBytes({0, 0, desc.width, desc.height}, 0, pixels, desc.width * 4);
    m_pTexture->SetSamplerState(device->CreateSamplerState(SamplerKey()));
    return m_pTexture;
}

uint32_t XRM_DebugText::Draw(XPrimitiveSystem* system, HMetalRenderEncoder* encoder)
{
    // Without a font the stream is emptied all the same, so it never grows without end.
    Parse();
    ++m_drawCounter;
    if (!m_pShape || system == nullptr || encoder == nullptr)
        return 0;
    return DrawGlyphs(system, encoder);
}

// Needs the font and screen-text nodes, which Draw ensures by testing the shape. The skip test
// must stay the same as the one in DrawGlyphs, because the room reserved in the layer is based on
// this number.
uint32_t XRM_DebugText::CountGlyphs() const
{
    const uint32_t cells = m_pFont->m_charCoords.GetCount();
    const XScreenText& screen = *m_pScreenText;
    const XString* text = screen.m_text.GetElementsAs<XString>();
    uint64_t glyphs = 0;
    for (uint32_t e = 0; e < screen.m_text.GetCount(); ++e)
    {
        // Read as unsigned bytes: with a signed char, codes from 128 up would turn negative and
        // could not index the cells.
        const uint8_t* chars = reinterpret_cast<const uint8_t*>(static_cast<const char*>(text[e]));
        for (uint32_t k = 0; k < text[e].GetLength(); ++k)
            glyphs += chars[k] != ' ' && chars[k] < cells ? 1 : 0;
    }
    return static_cast<uint32_t>(std::min<uint64_t>(glyphs, kMaxGlyphs));
}

bool XRM_DebugText::MakeRoom(XPrimitiveSystem* system, uint32_t layer, uint32_t glyphs,
                             const XMatrix4f& screenToClip, HMetalRenderEncoder* encoder)
{
    XPrimitiveLayer* target = system->GetLayer(layer);
    if (target == nullptr)
        return false;
    if (target->storage && target->count + glyphs <= target->capacity)
        return true;
    // Whatever else waits in the layer is drawn before the layer is made anew.
    if (target->storage && target->count != 0)
        system->FlushLayer(layer, screenToClip, encoder);
    // Rounds up to a whole number of steps: were the step 100, 101 glyphs would ask for (101 + 99)
    // / 100 * 100 = 200. Small changes in text length thus don't each need a new allocation.
    const uint32_t wanted = (glyphs + kRoomStep - 1) / kRoomStep * kRoomStep;
    system->AllocateLayer(layer, std::max(wanted, system->GetDefaultCapacity()));
    // The result is read back from the layer, so an allocation that failed or came out too small
    // makes the caller draw nothing.
    return target->storage && glyphs <= target->capacity;
}

uint32_t XRM_DebugText::DrawGlyphs(XPrimitiveSystem* system, HMetalRenderEncoder* encoder)
{
    const HMetalRenderPass* pass = encoder->GetState().renderPass;
    HMetalTexture* texture = GetFontTexture();
    // An open capture would take the glyphs into the atlas.
    if (pass == nullptr || texture == nullptr || system->GetCapture().IsCapturing() || system->GetLayerCount() == 0)
        return 0;
    // A layer index beyond the end falls back to the last layer: index 9 with 4 layers becomes 3.
    const uint32_t layer = m_layer < system->GetLayerCount() ? m_layer : system->GetLayerCount() - 1;
    const float width = static_cast<float>(pass->GetTargetWidth());
    const float height = static_cast<float>(pass->GetTargetHeight());
    // Both sizes are divisors in the matrix below.
    if (width <= 0.0f || height <= 0.0f)
        return 0;
    // Target pixels, origin top left, to clip space.
    const XMatrix4f screenToClip = {
        {{2.0f / width, 0, 0, 0}, {0, 2.0f / height, 0, 0}, {0, 0, 1, 0}, {-1.0f, 1.0f, 0, 1}}};
    // A full layer would empty every layer, the overlay's glyphs with them: the layer is given
    // room for the whole text first.
    const uint32_t budget = CountGlyphs();
    if (budget == 0 || !MakeRoom(system, layer, budget, screenToClip, encoder))
        return 0;

    const uint32_t cells = m_pFont->m_charCoords.GetCount();
    const XCoord2f* coords = m_pFont->m_charCoords.GetElementsAs<XCoord2f>();
    const XVector2f* sizes = m_pFont->m_charSizes.GetElementsAs<XVector2f>();
    const XScreenText& screen = *m_pScreenText;
    const uint32_t n = screen.m_text.GetCount();
    const XString* text = screen.m_text.GetElementsAs<XString>();
    const XCoord2f* position = screen.m_position.GetElementsAs<XCoord2f>();
    const uint16_t* fontSize = screen.m_fontSize.GetElementsAs<uint16_t>();
    const XColor4f* colour = screen.m_color.GetElementsAs<XColor4f>();
    uint32_t drawn = 0;
    for (uint32_t e = 0; e < n && drawn < budget; ++e)
    {
        const float size = fontSize[e];
        const float advance = size * XDebugFont::kAdvance / XDebugFont::kCellSize;
        const uint8_t* chars = reinterpret_cast<const uint8_t*>(static_cast<const char*>(text[e]));
        for (uint32_t k = 0; k < text[e].GetLength() && drawn < budget; ++k)
        {
            const uint8_t c = chars[k];
            if (c == ' ' || c >= cells)
                continue;
            XPrimitive* glyph = system->NewPrimitive(layer, 0);
            if (glyph == nullptr)
                return 0;
            // Screen pixels run down; primitive rectangles hang down from their top edge.
            glyph->type = kPrimitive_Glyph;
            glyph->texture0 = texture;
            // Uses the index in the string, not the number drawn, so spaces and characters without
            // a cell still take up their width.
            glyph->x = position[e].x + advance * static_cast<float>(k);
            // With the matrix above, position 0 maps to clip y = 1, the top edge, and a position
            // equal to the target height maps to -2 + 1 = -1, the bottom.
            glyph->y = -position[e].y;
            // The rectangle covers the whole square cell although the text steps by less, so
            // neighbours overlap in the part of the cell to the right of the advance.
            glyph->width = size;
            glyph->height = size;
            glyph->flags = 0;
            // The grid's v grows upward, as the image's rows do (they are stored bottom first):
            // a cell's top edge is its higher v.
            glyph->uLeft = coords[c].x;
            glyph->uRight = coords[c].x + sizes[c].x;
            glyph->vTop = coords[c].y + sizes[c].y;
            glyph->vBottom = coords[c].y;
            const float rgba[4] = {colour[e].r, colour[e].g, colour[e].b, colour[e].a};
            XPrimitiveSystem::SetColours(glyph, 0, rgba);
            ++drawn;
        }
    }
    // Flushed here because the layer's content needs this matrix and this encoder.
    system->FlushLayer(layer, screenToClip, encoder);
    return drawn;
}

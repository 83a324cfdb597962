/*
 * Draws the HUD's text, quads and sprites, and keeps text captured as images that can be drawn
 * again by handle. A drawing call first hands a Call to the recorder, if one is set, and then
 * draws only if the renderer, layer, font or texture it needs is there, so callers need no checks
 * of their own. BeginImage, Text and EndImage must run in that order, as they share the one State;
 * the handle from EndImage then serves DrawImage until FreeImage. A pass is given by its name hash
 * and looked up as a layer index on use.
 */
#include "Skurls/Camera/SkurlHUDDraw.h"

#include <map>

#include "Skurls/Camera/SkurlHUDTexture.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveAtlasNode.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneScript.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

namespace SkurlHUDDraw
{
namespace
{
// A cached image: the atlas area the primitive system gave, and the atlas it was given from (an
// area outlives no atlas: the primitive system starts a new one when its scene script changes).
struct Image
{
    // Null for an image that captured nothing.
    XPrimitiveAtlasNode* node = nullptr;
    // Only compared with the current atlas, never followed, so it may point to an atlas that is
    // gone.
    const XPrimitiveAtlasNode* atlas = nullptr;
};

// The HUD draws on the main thread only; the recorder is a test's.
struct State
{
    // Borrowed, not owned: the vector must live until another recorder or null is set.
    std::vector<Call>* recorder = nullptr;
    // The image being recorded: its pass and whether the primitive system captures it.
    uint32_t pass = 0;
    // True only between a BeginImage that opened a capture and its EndImage.
    bool capturing = false;
    uint32_t nextHandle = 1;
    std::map<uint32_t, Image> images;
};

State& TheState()
{
    // Built on first use, so it does not depend on the order in which static objects are set up.
    static State state;
    return state;
}

void Keep(const Call& call)
{
    if (TheState().recorder != nullptr)
        TheState().recorder->push_back(call);
}

void CopyColour(Call* call, const float rgba[4])
{
    for (int i = 0; i < 4; ++i)
        call->rgba[i] = rgba[i];
}

XPrimitiveSystem* Primitives()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr;
}

const XPrimitiveAtlasNode* CurrentAtlas(XPrimitiveSystem* primitives)
{
    return primitives != nullptr ? primitives->GetCapture().GetRoot() : nullptr;
}

// The primitive layer of a pass id (the hash of its "Pass:Layer" name); -1 when the render
// manager's script has none.
int32_t LayerOf(uint32_t pass)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    const SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    if (script == nullptr)
        return -1;
    // The first layer with a matching hash wins. The index belongs to the current script, which is
    // why callers look it up again instead of keeping it.
    for (uint32_t i = 0; i < script->GetLayerCount(); ++i)
    {
        if (script->GetLayer(i)->GetNameHash() == pass)
            return static_cast<int32_t>(i);
    }
    return -1;
}

FM_Font* FindFont(const char* font, uint32_t size)
{
    const FM_FontManager* fonts = FM_FontManager::GetInstance();
    return fonts != nullptr && font != nullptr ? fonts->FindFont(font, size) : nullptr;
}

cRM_Texture* FindTexture(const char* texture)
{
    cRM_System* resources = cRM_System::GetInstance();
    if (resources == nullptr || texture == nullptr || texture[0] == '\0')
        return nullptr;
    // The cast also gives null when the name finds nothing or a resource of another class.
    return dynamic_cast<cRM_Texture*>(resources->GetResourceByName(texture, cRM_System::kType_Texture));
}

// A line of text in layer (into the capture while one is open): left-aligned, its baseline at
// (x, y), y up.
void DrawLine(int32_t layer, const char* font, uint32_t size, const char* text, float x, float y, int32_t subOrder,
              const float rgba[4])
{
    FM_Font* face = FindFont(font, size);
    if (face == nullptr || text == nullptr || layer < 0)
        return;
    // The font object is shared, so alignment and box are set before each line; values left by
    // another user would shift the text.
    face->horizontalAlignment = 0;
    face->verticalAlignment = 0;
    face->boxLeft = face->boxTop = face->boxRight = face->boxBottom = 0.0f;
    face->DrawText(layer, subOrder, text, rgba, false, x, y);
}

// The image that handle names while its atlas lives; null otherwise.
XPrimitiveAtlasNode* NodeOf(uint32_t handle, XPrimitiveSystem* primitives)
{
    // The atlas is compared before the node is handed out, because a node from an earlier atlas
    // must not be drawn or freed. With no primitive system, an image that captured nothing matches
    // null against null and still yields a null node.
    const auto found = TheState().images.find(handle);
    if (found == TheState().images.end() || found->second.atlas != CurrentAtlas(primitives))
        return nullptr;
    return found->second.node;
}
} // namespace

void SetRecorder(std::vector<Call>* recorder)
{
    TheState().recorder = recorder;
}

void BeginImage(uint32_t pass)
{
    State& state = TheState();
    // Kept even when no capture opens, since Text and EndImage put it in their records.
    state.pass = pass;
    XPrimitiveSystem* primitives = Primitives();
    // Decided once here, so that Text and EndImage agree on whether there is a capture to draw
    // into and to close.
    state.capturing = primitives != nullptr && LayerOf(pass) >= 0 && primitives->GetCapture().IsSetUp();
    if (state.capturing)
        primitives->BeginCapture(nullptr, 0);
}

namespace
{
// Null names and texts are stored as empty strings, so a record can be compared without null
// checks.
void KeepText(Call::Kind kind, uint32_t pass, const char* font, uint32_t size, const char* text, float x, float y,
              int32_t subOrder, const float rgba[4])
{
    Call call;
    call.kind = kind;
    call.pass = pass;
    call.font = font != nullptr ? font : "";
    call.size = size;
    call.text = text != nullptr ? text : "";
    call.x = x;
    call.y = y;
    call.order = subOrder;
    CopyColour(&call, rgba);
    Keep(call);
}
} // namespace

void Text(const char* font, uint32_t size, const char* text, float x, float y, int32_t subOrder,
          const float rgba[4])
{
    const State& state = TheState();
    KeepText(Call::kText, state.pass, font, size, text, x, y, subOrder, rgba);
    // Outside a capture the text is recorded but not drawn; it does not fall through to the
    // screen.
    if (state.capturing)
        DrawLine(LayerOf(state.pass), font, size, text, x, y, subOrder, rgba);
}

uint32_t EndImage()
{
    State& state = TheState();
    // Handles are never 0 (0 is "no image"); a wrap skips it, and a handle still held.
    uint32_t handle = state.nextHandle++;
    // After 0xFFFFFFFF the counter wraps to 0, which is skipped; 1 comes next unless an image
    // still holds it.
    while (handle == 0 || state.images.count(handle) != 0)
        handle = state.nextHandle++;
    Image image;
    if (state.capturing)
    {
        XPrimitiveSystem* primitives = Primitives();
        image.node = primitives != nullptr ? primitives->EndCapture() : nullptr;
        image.atlas = CurrentAtlas(primitives);
        // Closes the capture for the helpers here, so a Text call after this one is only recorded.
        state.capturing = false;
    }
    // An image that captured nothing (no font, no textures, no screen) still has its handle: the
    // caller keeps it as recorded, and it draws nothing.
    state.images[handle] = image;
    Call call;
    call.kind = Call::kEndImage;
    call.pass = state.pass;
    call.handle = handle;
    Keep(call);
    return handle;
}

void DrawImage(uint32_t pass, uint32_t handle, float x, float y, int32_t depth)
{
    Call call;
    call.kind = Call::kDrawImage;
    call.pass = pass;
    call.handle = handle;
    call.x = x;
    call.y = y;
    call.order = depth;
    Keep(call);
    XPrimitiveSystem* primitives = Primitives();
    const int32_t layer = LayerOf(pass);
    // A handle that is unknown, was freed or belongs to an earlier atlas draws nothing, though the
    // call has been recorded.
    if (XPrimitiveAtlasNode* node = NodeOf(handle, primitives); node != nullptr && layer >= 0)
        primitives->DrawCaptured(static_cast<uint32_t>(layer), depth, node, x, y);
}

void FreeImage(uint32_t handle)
{
    // Lets a caller free its handle before it has ever recorded an image; nothing is recorded for
    // that.
    if (handle == 0)
        return;
    Call call;
    call.kind = Call::kFreeImage;
    call.handle = handle;
    Keep(call);
    XPrimitiveSystem* primitives = Primitives();
    // The area is given back only while its atlas is the current one. Otherwise just the map entry
    // goes, and freeing the same handle twice finds nothing to release.
    if (XPrimitiveAtlasNode* node = NodeOf(handle, primitives))
        primitives->FreeHandle(node);
    TheState().images.erase(handle);
}

uint32_t GetImageCount()
{
    // Counts the handles still held, including images that captured nothing, so it shows whether
    // callers free what they record.
    return static_cast<uint32_t>(TheState().images.size());
}

void Quad(const char* texture, float x, float y, float width, float height, const float rgba[4])
{
    Call call;
    call.kind = Call::kQuad;
    // Records have one field for names: for quads and sprites, font holds the texture's name.
    call.font = texture != nullptr ? texture : "";
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    CopyColour(&call, rgba);
    Keep(call);
    // Goes through the 2D system, which takes no pass here, and without texture coordinates,
    // unlike the Sprite overload below.
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
        ui->DrawQuad(texture, x, y, width, height, rgba);
}

void Sprite(const char* texture, float x, float y, float width, float height, const float uv[4],
            const float rgba[4])
{
    Call call;
    call.kind = Call::kSprite;
    call.font = texture != nullptr ? texture : "";
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    for (int i = 0; i < 4; ++i)
        call.uv[i] = uv[i];
    CopyColour(&call, rgba);
    Keep(call);
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
        ui->DrawQuad(texture, x, y, width, height, rgba, uv);
}

void Sprite(uint32_t pass, const char* texture, float x, float y, float width, float height, float angle,
            float pivotX, float pivotY, int32_t depth, const float rgba[4])
{
    Call call;
    // Recorded as kQuad like the plain quad, with the pass, angle, pivot and depth filled in as
    // well.
    call.kind = Call::kQuad;
    call.pass = pass;
    call.font = texture != nullptr ? texture : "";
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    call.angle = angle;
    call.pivot[0] = pivotX;
    call.pivot[1] = pivotY;
    call.order = depth;
    CopyColour(&call, rgba);
    Keep(call);

    XPrimitiveSystem* primitives = Primitives();
    const int32_t layer = LayerOf(pass);
    cRM_Texture* image = FindTexture(texture);
    // Checked before a primitive is requested, so a missing texture or layer does not leave a
    // half-filled one in the layer.
    if (primitives == nullptr || layer < 0 || image == nullptr)
        return;
    XPrimitive* quad = primitives->NewPrimitive(static_cast<uint32_t>(layer), 0);
    if (quad == nullptr)
        return;
    quad->type = kPrimitive_Quad;
    // Turned about the pivot, then moved so the pivot sits at (x, y); the corner lies the pivot's
    // offset up-left of it (y up).
    XMatrix4::SetIdentity(quad->matrix);
    XMatrix4::PostRotateZ(quad->matrix, angle);
    XMatrix4::PostTranslate(quad->matrix, x, y, 0.0f);
    // A 64 by 64 sprite with pivot (32, 32) gets its corner at (-32, 32) and is centred on (x, y);
    // with pivot (0, 32) it turns about the middle of its left edge.
    quad->x = -pivotX;
    quad->y = pivotY;
    quad->width = width;
    quad->height = height;
    cRM_ApplyTextureToQuad(*image, quad);
    for (XPrimitiveColour& corner : quad->colours)
        corner = {rgba[0], rgba[1], rgba[2], rgba[3]};
    quad->flags = kPrimitiveFlag_Matrix;
    quad->key = depth;
}

// Needs no image or handle, so it suits text that changes often; the caller has to repeat it on
// each frame that should show it.
void DirectText(uint32_t pass, const char* font, uint32_t size, const char* text, float x, float y,
                int32_t subOrder, const float rgba[4])
{
    KeepText(Call::kDirectText, pass, font, size, text, x, y, subOrder, rgba);
    DrawLine(LayerOf(pass), font, size, text, x, y, subOrder, rgba);
}

bool IsFontLoaded(const char* font, uint32_t size)
{
    return FindFont(font, size) != nullptr;
}

float TextWidth(const char* font, uint32_t size, const char* text)
{
    if (text == nullptr)
        return 0.0f;
    if (FM_Font* face = FindFont(font, size))
        return float(face->GetTextWidth(text, false));
    // Without the font the width is estimated as half the size per byte: "250" at size 20 gives 3
    // * 20 / 2 = 30. A character of several bytes counts several times.
    return float(std::string(text).size()) * float(size) / 2.0f;
}

float LineHeight(const char* font, uint32_t size)
{
    FM_Font* face = FindFont(font, size);
    // Falls back to the font size when the font is missing or has no positive line height, so
    // layout based on it still gets a usable step.
    return face != nullptr && face->lineHeight > 0.0f ? face->lineHeight : float(size);
}

bool GetTextureSize(const char* texture, float* width, float* height)
{
    if (texture == nullptr)
        return false;
    const SkurlHUDTexture found = SkurlHUDTexture::ByName(texture);
    // A size of zero or less counts as not found. On false the outputs keep the caller's values;
    // on true both are positive.
    if (!found.found || found.width <= 0.0f || found.height <= 0.0f)
        return false;
    *width = found.width;
    *height = found.height;
    return true;
}
} // namespace SkurlHUDDraw

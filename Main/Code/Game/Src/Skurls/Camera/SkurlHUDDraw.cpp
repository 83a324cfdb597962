#include "Skurls/Camera/SkurlHUDDraw.h"

#include "Skurls/Camera/SkurlHUDTexture.h"

#include <atomic>

#include "ui/FM_Font.h"
#include "ui/FM_FontManager.h"

#include "ui/cIP2_2DSystem.h"

namespace SkurlHUDDraw
{
namespace
{
// The HUD draws on the main thread only; the recorder is a test's.
std::vector<Call>* s_pRecorder = nullptr;
uint32_t s_pass = 0;
std::atomic<uint32_t> s_nextHandle{1};

FM_Font* FindFont(const char* font, uint32_t size)
{
    const FM_FontManager* fonts = FM_FontManager::GetInstance();
    return fonts != nullptr && font != nullptr ? fonts->FindFont(font, size) : nullptr;
}

void Keep(const Call& call)
{
    if (s_pRecorder != nullptr)
        s_pRecorder->push_back(call);
}

void CopyColour(Call* call, const float rgba[4])
{
    for (int i = 0; i < 4; ++i)
        call->rgba[i] = rgba[i];
}
} // namespace

void SetRecorder(std::vector<Call>* recorder)
{
    s_pRecorder = recorder;
}

void BeginImage(uint32_t pass)
{
    s_pass = pass;
}

namespace
{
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
    KeepText(Call::kText, s_pass, font, size, text, x, y, subOrder, rgba);
}

uint32_t EndImage()
{
    // Handles are never 0 (0 is "no image"); a wrap skips it.
    uint32_t handle = s_nextHandle.fetch_add(1);
    if (handle == 0)
        handle = s_nextHandle.fetch_add(1);
    Call call;
    call.kind = Call::kEndImage;
    call.pass = s_pass;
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
}

void FreeImage(uint32_t handle)
{
    if (handle == 0)
        return;
    Call call;
    call.kind = Call::kFreeImage;
    call.handle = handle;
    Keep(call);
}

void Quad(const char* texture, float x, float y, float width, float height, const float rgba[4])
{
    Call call;
    call.kind = Call::kQuad;
    call.font = texture != nullptr ? texture : "";
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    CopyColour(&call, rgba);
    Keep(call);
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
        ui->DrawQuad(texture, x, y, width, height, rgba);
}

void Sprite(uint32_t pass, const char* texture, float x, float y, float width, float height, float angle,
            float pivotX, float pivotY, int32_t depth, const float rgba[4])
{
    Call call;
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
}

void DirectText(uint32_t pass, const char* font, uint32_t size, const char* text, float x, float y,
                int32_t subOrder, const float rgba[4])
{
    KeepText(Call::kDirectText, pass, font, size, text, x, y, subOrder, rgba);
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
    return float(std::string(text).size()) * float(size) / 2.0f;
}

float LineHeight(const char* font, uint32_t size)
{
    FM_Font* face = FindFont(font, size);
    return face != nullptr && face->lineHeight > 0.0f ? face->lineHeight : float(size);
}

bool GetTextureSize(const char* texture, float* width, float* height)
{
    if (texture == nullptr)
        return false;
    const SkurlHUDTexture found = SkurlHUDTexture::ByName(texture);
    if (!found.found || found.width <= 0.0f || found.height <= 0.0f)
        return false;
    *width = found.width;
    *height = found.height;
    return true;
}
} // namespace SkurlHUDDraw

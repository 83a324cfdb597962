#include "Skurls/Camera/SkurlHUDDraw.h"

#include <atomic>

#include "ui/cIP2_2DSystem.h"

namespace SkurlHUDDraw
{
namespace
{
// The HUD draws on the main thread only; the recorder is a test's.
std::vector<Call>* s_pRecorder = nullptr;
uint32_t s_pass = 0;
std::atomic<uint32_t> s_nextHandle{1};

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

void Text(const char* font, uint32_t size, const char* text, float x, float y, int32_t subOrder,
          const float rgba[4])
{
    Call call;
    call.kind = Call::kText;
    call.pass = s_pass;
    call.font = font != nullptr ? font : "";
    call.size = size;
    call.text = text != nullptr ? text : "";
    call.x = x;
    call.y = y;
    call.order = subOrder;
    CopyColour(&call, rgba);
    Keep(call);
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
} // namespace SkurlHUDDraw

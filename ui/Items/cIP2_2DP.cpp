#include "ui/Items/cIP2_2DP.h"

#include "ui/Items/cIP2_FocusSystem.h"

namespace
{
std::vector<cIP2_Drawn>* s_recorder = nullptr;
}

cIP2_2DP::~cIP2_2DP()
{
    cIP2_FocusSystem::GetInstance().Forget(this);
}

void cIP2_2DP::Reset()
{
    m_x = m_y = m_width = m_height = 0.0f;
    m_colour = cIP2_PackColour(255, 255, 255, 255);
    m_flags = 0;
    m_image = 0;
    m_active = true;
    m_visible = true;
}

bool cIP2_2DP::HasFocus() const
{
    return cIP2_FocusSystem::GetInstance().GetFocused() == this;
}

void cIP2_2DP::PlaySound(const char* event) const
{
    cIP2_Drawn drawn;
    drawn.kind = cIP2_Drawn::kSound;
    drawn.text = event != nullptr ? event : "";
    Record(drawn);
}

void cIP2_2DP::SetRecorder(std::vector<cIP2_Drawn>* recorder)
{
    s_recorder = recorder;
}

void cIP2_2DP::Record(const cIP2_Drawn& drawn)
{
    if (s_recorder != nullptr)
        s_recorder->push_back(drawn);
}

void cIP2_2DP::RecordText(const std::string& text, float x, float y, const float rgba[4], float size, uint32_t mode,
                          int32_t layer)
{
    cIP2_Drawn drawn;
    drawn.kind = cIP2_Drawn::kText;
    drawn.text = text;
    drawn.x = x;
    drawn.y = y;
    for (int i = 0; i < 4; ++i)
        drawn.rgba[i] = rgba[i];
    drawn.size = size;
    drawn.mode = mode;
    drawn.layer = layer;
    Record(drawn);
}

void cIP2_2DP::RecordImage(uint32_t image, float x, float y, float width, float height, int32_t layer)
{
    cIP2_Drawn drawn;
    drawn.kind = cIP2_Drawn::kImage;
    drawn.image = image;
    drawn.x = x;
    drawn.y = y;
    drawn.width = width;
    drawn.height = height;
    drawn.layer = layer;
    Record(drawn);
}

// cIP2_PointerCursor: the UI's one pointer cursor, a record of the 2D system. Its enabled flag
// says whether pointer input is in use: the user manager sets it when it builds the pointer
// bindings, and the 2D input system takes pointer and scroll values only while it is set. Once
// a frame, after the scenes, the flow's render updates it: it follows the input system's
// pointer and, with the pointer still, stays opaque for four seconds, fades in the fifth and is
// then tracked unseen until the pointer moves or a button goes down. It is drawn only once it
// has an image (a UI texture id); until then, as on a touch device, it is tracked, not drawn.
#pragma once

#include <cstdint>

class cIP2_2DSystem;
class cRM_Texture;

class cIP2_PointerCursor
{
public:
    static constexpr float kVisibleSeconds = 5.0f;
    static constexpr uint32_t kDrawPass = 13;
    static constexpr int32_t kSortKey = 20;

    // Disabled, no time left, fading; the image, position and hidden switch stay.
    void Reset()
    {
        m_bEnabled = false;
        m_fVisibleTime = 0.0f;
        m_bFades = true;
    }
    // One frame of dt seconds for the 2D system that holds it; false only when there is no
    // display to draw on.
    bool Update(cIP2_2DSystem& ui, float dt);
    // The alpha it is drawn with now.
    float GetAlpha() const;

    bool m_bEnabled = false;
    uint32_t m_TextureID = 0;
    float m_Position[2] = {0.0f, 0.0f};
    cRM_Texture* m_pTexture = nullptr;
    float m_fVisibleTime = 0.0f;
    bool m_bHidden = false;
    bool m_bFades = true;
};

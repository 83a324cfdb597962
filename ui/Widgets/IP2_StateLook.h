// IP2_StateLook: the styled look buttons and tab buttons share: the style's entries of the
// widget's named states with their textures, fetched again while the style is dirty, and the
// drawn scale that eases towards the state's scale. Held by its widget.
#pragma once

#include <cstdint>

class cIP2_2DP;
class cIPB_String;
class cRM_Texture;
struct cIP2_StyleState;

class IP2_StateLook
{
public:
    static constexpr int kMaxStates = 4;
    // At most this much of the gap closes in one frame: a longer frame would overshoot and
    // swing around the target instead of settling on it.
    static constexpr float kEase = 0.4f;
    static constexpr float kSnap = 0.05f;

    // The style of the item's type and style name, and the states of the names; the style's
    // default sounds where the item has none. Whether the style and every state's texture
    // were found (the first texture, unless keepSize, sizes the item).
    bool Fetch(cIP2_2DP& item, const char* const* names, int count, cIPB_String& clickSound,
               cIPB_String& focusSound, bool keepSize);
    const cIP2_StyleState* Entry(int state) const;
    cRM_Texture* Texture(int state) const;
    // The state's scale becomes the target (the fallback when the state has no entry).
    void Aim(int state, float fallback);
    // The drawn scale one frame further towards the target, set on the item.
    void Ease(cIP2_2DP& item);
    // The state's texture over the item, with the entry's colour adjustments.
    void Draw(const cIP2_2DP& item, int state) const;
    void Clear();

    float m_TargetScale = 1.0f;
    float m_CurrentScale = 1.0f;

private:
    const cIP2_StyleState* m_entries[kMaxStates] = {};
    cRM_Texture* m_textures[kMaxStates] = {};
};

// WS_SGNodeMarker: the base of the nodes that exist for the level generator and the world editor
// rather than for the land (branch, decal, building area): in the editor each draws an icon, a
// world texture of a fixed index that it looks up on first use and keeps, and only while the
// editor shows its markers. Reset forgets the icon.
#pragma once

#include "WorldSystem/Nodes/WS_SGNodeBase.h"

class HMetalTexture;
class WSRM_Texture;

class WS_SGNodeMarker : public WS_SGNodeBase
{
public:
    // The icon texture once looked up (null before, or when there is none).
    const WSRM_Texture* GetEditorTexture() const { return m_pEditorTexture; }

protected:
    explicit WS_SGNodeMarker(uint16_t iconIndex) : m_IconIndex(iconIndex) {}

    // The base part and the icon texture.
    void CopyMarkerFrom(const WS_SGNodeMarker& source);
    // The icon forgotten, then the base reset.
    void Reset() override;
    // The node's resource id becomes the icon's and the icon is looked up; answers it.
    WSRM_Texture* FindIcon();
    // The icon's GPU texture, size and texture coordinates (null, 0 and the whole page without one).
    HMetalTexture* GetIconHandle() const;
    float GetIconWidth() const;
    float GetIconHeight() const;
    const float* GetIconUV() const;
    // The bake colour draws only an active, visible node whose icon was found.
    bool CanDrawWithColour() const { return isActive() && !IsInvisible() && m_pEditorTexture != nullptr; }

    WSRM_Texture* m_pEditorTexture = nullptr;

private:
    uint16_t m_IconIndex;
};

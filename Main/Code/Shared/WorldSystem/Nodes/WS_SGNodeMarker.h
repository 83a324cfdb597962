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
    // The icon is one image of an atlas page.
    bool IsIconSubImage() const;
    // The icon's size becomes the node's extents, centred on it (the position is marked only
    // when the size changes).
    void SizeToIcon();
    // The icon with its top-left corner at the node's, of the node's size and turned by its
    // angle, in one colour, by key; with uv null over the whole texture. False when the layer
    // is not drawn.
    bool DrawIconAtCorner(uint32_t layer, int32_t key, const float* colour, const float* uv);
    // The node's render id; the first call looks the icon up and answers false (nothing is
    // drawn in that call); after it, whether the icon has its GPU texture.
    bool TakeIdAndIcon();
    // The node's render id; the first call looks the icon up, takes its size when it already
    // has its GPU texture and answers false (nothing is drawn in that call); after it, whether
    // the icon has its GPU texture.
    bool TakeIdAndSizeToIcon();
    // The editor draw of a marker shown by its icon: the node's render id; the first call looks
    // the icon up and draws nothing; once the icon has its GPU texture the node takes its size
    // and it is drawn at the node's corner in the node's colour (with the texture's coordinates
    // when allowSubImage and the icon is an atlas image). False when nothing was drawn.
    bool DrawCornerIcon(bool allowSubImage);
    // The colour draw of such a marker: the icon with its coordinates in the colour, on the
    // tier 3 layer by key 0 when asked, else on the node's layer by its priority; the children
    // after it when asked. False, drawing nothing, unless CanDrawWithColour.
    bool DrawCornerIconWithColour(const float* colour, bool useTier3Layer, bool recurse);
    // The editor draw of a marker shown by its zone: the node's render id; the first call looks
    // the icon up and draws nothing; once the icon has its GPU texture, the bounds as an
    // untextured quad under the global matrix in the node's colour. False when nothing was drawn.
    bool DrawZone();
    // The colour draw of such a marker: the bounds textured with the icon, in the colour, on the
    // node's own layer; the children after it when asked. False unless CanDrawWithColour.
    bool DrawZoneWithColour(const float* colour, bool useTier3Layer, bool recurse);
    // The bake colour draws only an active, visible node whose icon was found.
    bool CanDrawWithColour() const { return isActive() && !IsInvisible() && m_pEditorTexture != nullptr; }

    WSRM_Texture* m_pEditorTexture = nullptr;

private:
    uint16_t m_IconIndex;
};

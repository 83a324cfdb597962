/*
 * Builds a node from its parsed records and derives its display size from the stored full size and
 * the scale.
 */
#include "XWad/XWadNode.h"

#include "XWad/WadArchive.h"

XWadNode::XWadNode(const XWadFormat::EntryRecord& entry, const std::string& name, XWadGroup* group,
                   const XWadFormat::RectRecord* rect, const XWadFormat::ScaleRecord* scale)
    : m_name(name), m_nameHash(XWadFormat::NameHash(name.c_str())), m_storedSize(entry.storedSize),
      m_value144(entry.value144), m_dataOffset(entry.dataOffset), m_value0(entry.value0), m_group(group),
      m_pageId(entry.pageId),
      m_flags(entry.flags), m_spriteRect{entry.rect[0], entry.rect[1], entry.rect[2], entry.rect[3]},
      m_fullWidth(entry.fullWidth), m_fullHeight(entry.fullHeight), m_value180(entry.value180)
{
    // Both values must be non-zero, but only a enters the scale: a full width of 512 with a = 256
    // gives 2.0, and the height is divided by that same factor.
    if (scale != nullptr && scale->a != 0 && scale->b != 0)
        m_scale = static_cast<float>(m_fullWidth) / static_cast<float>(scale->a);
    if (rect != nullptr)
    {
        for (int i = 0; i < 4; ++i)
            m_extensionRect[i] = static_cast<float>(rect->values[i]);
    }
}

XWadNode::~XWadNode() = default;

WadArchive* XWadNode::GetWad() const
{
    return m_group != nullptr ? m_group->wad : nullptr;
}

uint32_t XWadNode::Scaled(uint16_t full) const
{
    // Written as a negated comparison so that a NaN scale also returns the full size, as does the
    // zero scale that a zero full width produces.
    if (!(m_scale > 0.0f) || m_scale == 1.0f)
        return full;
    // A tiny scale from a damaged record must not overflow the conversion.
    const float scaled = static_cast<float>(full) / m_scale;
    return scaled < 4294967040.0f ? static_cast<uint32_t>(scaled) : 0xFFFFFF00u;
}

uint32_t XWadNode::GetWidth() const
{
    return Scaled(m_fullWidth);
}

uint32_t XWadNode::GetHeight() const
{
    return Scaled(m_fullHeight);
}

void XWadNode::CreatePageTexture()
{
    // A second call destroys the former holder, so pointers taken from GetPageTexture before it no
    // longer hold.
    m_pageTexture = std::make_unique<XWadPageTexture>();
    m_pageTexture->page = this;
    m_pageTexture->width = m_fullWidth;
    m_pageTexture->height = m_fullHeight;
}

/*
 * Gives a data-field callback's record its starting values and keeps its texture and colour
 * members consistent. The constructor ends in Reset, so a new record and a reused one start alike.
 * Both texture setters write the id and a whole rectangle first, then let CopyRect narrow the
 * rectangle from the UI resources. The colour pair converts between four channel bytes and one
 * 32-bit number.
 */
#include "ui/DataBinding/cNDS_CallbackData.h"

#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

cNDS_CallbackData::cNDS_CallbackData()
    : m_pItem(nullptr), m_pStore(nullptr), m_bTextResolved(0), m_Value(0), m_MaxValue(0), m_OutID(0),
      m_InID(0), m_TextureID(kDefaultTexture),
      m_ModelID(0), m_ResourceArgs{}, m_TextureRect{0.0f, 0.0f, 1.0f, 1.0f}, m_Index(0),
      m_ItemNumber(0), m_ColourCode{255, 255, 255, 255}, m_bForceText(0), m_bApplyResource(1), m_ModelFlag(0),
      m_FontID(0), m_bSet(false), m_bPreview(false), m_bHasTransform(false),
      m_bTextLocalised(0), m_Scale{1.0f, 1.0f, 1.0f}, m_Position{}, m_Angle(0.0f)
{
    // The list above sets no text, so this call is what puts "-" into m_Text.
    Reset();
}

void cNDS_CallbackData::Reset()
{
    m_pItem = nullptr;
    m_pStore = nullptr;
    m_bTextResolved = 0;
    m_Value = 0;
    m_MaxValue = 0;
    m_OutID = 0;
    m_InID = 0;
    // A callback that shows no image of its own leaves the default one.
    m_TextureID = kDefaultTexture;
    m_ModelID = 0;
    for (int32_t& number : m_ResourceArgs)
        number = 0;
    m_TextureRect[0] = m_TextureRect[1] = 0.0f;
    m_TextureRect[2] = m_TextureRect[3] = 1.0f;
    m_Index = 0;
    m_ItemNumber = 0;
    for (uint8_t& channel : m_ColourCode)
        channel = 255;
    m_bForceText = 0;
    m_bApplyResource = 1;
    m_ModelAnimation.Clear();
    m_ModelPart.Clear();
    m_pModelAsset = nullptr;
    m_ModelAssetName.Clear();
    m_ModelFlag = 0;
    m_KeyboardText.Clear();
    m_FontID = 0;
    m_bSet = false;
    m_bPreview = false;
    m_bHasTransform = false;
    // Every request starts from "-": an empty text leaves the item's own, and the fields that
    // show a placeholder write theirs over it.
    m_Text.Set("-");
    m_bTextLocalised = 0;
    m_Scale[0] = m_Scale[1] = m_Scale[2] = 1.0f;
    m_Position[0] = m_Position[1] = m_Position[2] = 0.0f;
    m_Angle = 0.0f;
}

uint32_t cNDS_CallbackData::GetPackedColour() const
{
    // Each channel is widened before its shift, so a high last channel never reaches the sign bit
    // of an int. {255, 16, 32, 48} packs to 0x302010FF.
    return uint32_t(m_ColourCode[0]) | uint32_t(m_ColourCode[1]) << 8 | uint32_t(m_ColourCode[2]) << 16 |
           uint32_t(m_ColourCode[3]) << 24;
}

void cNDS_CallbackData::SetPackedColour(uint32_t packed)
{
    for (int i = 0; i < 4; ++i)
        m_ColourCode[i] = static_cast<uint8_t>(packed >> (8 * i));
}

// A held resource that is no texture also answers true but leaves the rectangle alone, so callers
// write the whole rectangle first.
bool cNDS_CallbackData::CopyRect(uint32_t textureId)
{
    cRM_System* resources = cRM_System::PeekInstance();
    cRM_Resource* resource = resources != nullptr ? resources->GetResource(textureId) : nullptr;
    if (resource == nullptr)
        return false;
    if (const auto* texture = dynamic_cast<const cRM_Texture*>(resource))
    {
        const float* rect = texture->GetTextureRect();
        for (int i = 0; i < 4; ++i)
            m_TextureRect[i] = rect[i];
    }
    return true;
}

void cNDS_CallbackData::SetTexture(uint32_t textureId)
{
    m_TextureID = textureId;
    m_TextureRect[0] = m_TextureRect[1] = 0.0f;
    m_TextureRect[2] = m_TextureRect[3] = 1.0f;
    // Both halves must be non-zero: (9003 << 16) | 0 goes straight to the default without a
    // lookup.
    const bool complete = (textureId >> 16) != 0 && (textureId & 0xFFFFu) != 0;
    if (complete && CopyRect(textureId))
        return;
    m_TextureID = kDefaultTexture;
    // The answer is not needed: a failed CopyRect wrote nothing, so the rectangle is still whole.
    CopyRect(kDefaultTexture);
}

void cNDS_CallbackData::SetDefaultTexture()
{
    m_TextureID = kDefaultTexture;
    // Whole, unless the resources give the default texture a part of its own.
    m_TextureRect[0] = m_TextureRect[1] = 0.0f;
    m_TextureRect[2] = m_TextureRect[3] = 1.0f;
    CopyRect(kDefaultTexture);
}

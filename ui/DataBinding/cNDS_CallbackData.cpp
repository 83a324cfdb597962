#include "ui/DataBinding/cNDS_CallbackData.h"

#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

cNDS_CallbackData::cNDS_CallbackData()
    : m_pItem(nullptr), m_pStore(nullptr), m_Flags(0), m_Numbers{0, 0}, m_Value(0), m_DataID(0), m_TextureID(kDefaultTexture),
      m_Extra{}, m_Extra2{}, m_TextureRect{0.0f, 0.0f, 1.0f, 1.0f}, m_Row(0), m_RowNumbers{}, m_Number(0),
      m_bFlagA(false), m_bFlagB(true), m_Text4Flags(0), m_Number64(0), m_Bits(0), m_Text6Flags(0),
      m_Scales{1.0f, 1.0f, 1.0f}, m_Position{}, m_Angle(0.0f)
{
    Reset();
}

void cNDS_CallbackData::Reset()
{
    m_pItem = nullptr;
    m_pStore = nullptr;
    m_Flags = 0;
    m_Numbers[0] = m_Numbers[1] = 0;
    m_Value = 0;
    m_DataID = 0;
    // A callback that shows no image of its own leaves the default one.
    m_TextureID = kDefaultTexture;
    for (int32_t& number : m_Extra)
        number = 0;
    m_Extra2[0] = m_Extra2[1] = 0;
    m_TextureRect[0] = m_TextureRect[1] = 0.0f;
    m_TextureRect[2] = m_TextureRect[3] = 1.0f;
    m_Row = 0;
    m_RowNumbers[0] = m_RowNumbers[1] = 0;
    m_RowNumbers[2] = -1;
    m_RowNumbers[3] = 0;
    m_Number = 0;
    m_bFlagA = false;
    m_bFlagB = true;
    m_Text2.Clear();
    m_Text3.Clear();
    m_Object = nullptr;
    m_Text4.Clear();
    m_Text4Flags = 0;
    m_Text5.Clear();
    m_Number64 = 0;
    m_Bits &= static_cast<uint8_t>(~0x07u);
    m_Text6.Set("-");
    m_Text6Flags = 0;
    m_Scales[0] = m_Scales[1] = m_Scales[2] = 1.0f;
    m_Position[0] = m_Position[1] = m_Position[2] = 0.0f;
    m_Angle = 0.0f;
}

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
    const bool complete = (textureId >> 16) != 0 && (textureId & 0xFFFFu) != 0;
    if (complete && CopyRect(textureId))
        return;
    m_TextureID = kDefaultTexture;
    CopyRect(kDefaultTexture);
}

void cNDS_CallbackData::SetDefaultTexture()
{
    m_TextureID = kDefaultTexture;
    CopyRect(kDefaultTexture);
}

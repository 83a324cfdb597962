// cNDS_CallbackData: the record a data-field callback is handed: the item it serves and that
// item's store, the resolved data id and row, and the texts, value, texture and numbers the
// callback returns. The caller builds it on its stack; most members are exchanged between the
// items and the callbacks and are only cleared here.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "ui/Base/cIPB_FixedString.h"

class cIP2_2DP;
class cNDS_Store;

class cNDS_CallbackData
{
public:
    // The UI texture shown when an item's own is missing.
    static constexpr uint32_t kDefaultTexture = (9003u << 16) | 141u;

    cNDS_CallbackData();
    // Every member but the main text back to its starting value.
    void Reset();
    // The texture and its rectangle; the default texture when the id names none.
    void SetTexture(uint32_t textureId);
    void SetDefaultTexture();

    cIP2_2DP* m_pItem;
    cNDS_Store* m_pStore;
    cIPB_FixedString m_Text;
    uint8_t m_Flags;
    int32_t m_Numbers[2];
    uint32_t m_Value;
    uint32_t m_DataID;
    uint32_t m_TextureID;
    int32_t m_Extra[6];
    int32_t m_Extra2[2];
    float m_TextureRect[4];
    int32_t m_Row;
    int32_t m_RowNumbers[4];
    int32_t m_Number;
    bool m_bFlagA;
    bool m_bFlagB;
    cIPB_FixedString m_Text2;
    cIPB_FixedString m_Text3;
    HuxPtr<IXUnknown> m_Object;
    cIPB_FixedString m_Text4;
    uint8_t m_Text4Flags;
    cIPB_FixedString m_Text5;
    int64_t m_Number64;
    uint8_t m_Bits;
    cIPB_FixedString m_Text6;
    uint8_t m_Text6Flags;
    float m_Scales[3];
    int32_t m_Tail[4];

private:
    // Copies the texture's rectangle when the UI resources hold it (and it has one); false
    // when they do not hold it.
    bool CopyRect(uint32_t textureId);
};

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

    // What each member carries between an item and its field's callback (an item applies
    // them in its UpdateData).
    cIP2_2DP* m_pItem;
    cNDS_Store* m_pStore;
    // The text id the item keeps and translates.
    cIPB_FixedString m_Text;
    // Set when the display text is final.
    uint8_t m_Flags;
    // The integer value, and the second (float) value: a scalar's percentage or range.
    int32_t m_Numbers[2];
    // The context id the callback answers with: the item's data context.
    uint32_t m_Value;
    // The resolved data id the callback is asked about.
    uint32_t m_DataID;
    // The bitmap: a texture (or, in m_Extra[0], a model) with its rectangle; the further
    // values of the item's resource setter follow the model.
    uint32_t m_TextureID;
    int32_t m_Extra[6];
    int32_t m_Extra2[2];
    float m_TextureRect[4];
    // The row; custom fields hand the item's current index back in it.
    int32_t m_Row;
    // Entry 2 is the packed colour (alpha in the low byte, then red, green, blue; -1 white).
    int32_t m_RowNumbers[4];
    int32_t m_Number;
    // The display text is applied even when empty; the bitmap is applied.
    bool m_bFlagA;
    bool m_bFlagB;
    // A model's animation and part.
    cIPB_FixedString m_Text2;
    cIPB_FixedString m_Text3;
    // The file object of the texture file (or the asset handed to a model item).
    HuxPtr<IXUnknown> m_Object;
    // The texture file's path, and a byte handed on with a model.
    cIPB_FixedString m_Text4;
    uint8_t m_Text4Flags;
    // The string (a button's keyboard text).
    cIPB_FixedString m_Text5;
    // The font id (0: none).
    int64_t m_Number64;
    // Bit 0 the item asks the field to take its value, bit 1 a preview, bit 2 a transform is
    // given.
    uint8_t m_Bits;
    // The display text and its text flag byte.
    cIPB_FixedString m_Text6;
    uint8_t m_Text6Flags;
    // The transform: scale, position and angle in degrees.
    float m_Scales[3];
    float m_Position[3];
    float m_Angle;

    static constexpr uint8_t kBit_Set = 0x01;
    static constexpr uint8_t kBit_Preview = 0x02;
    static constexpr uint8_t kBit_Transform = 0x04;
    // The player activated the item on this refresh.
    static constexpr uint8_t kBit_Commit = kBit_Set;

private:
    // Copies the texture's rectangle when the UI resources hold it (and it has one); false
    // when they do not hold it.
    bool CopyRect(uint32_t textureId);
};

// The request the game's data-field callbacks fill is this record. Its members under the names
// the callbacks use, with the values a fresh request starts from:
//   item             m_pItem                the item being filled
//   store            m_pStore               a list field's store; null for other fields
//   label            m_Text                 caption text (empty: the caption stays)
//   textMode         m_Flags                0
//   value, value2    m_Numbers[0], [1]      0, 0
//   resultId         m_Value                0: the id the item takes as its own
//   contextId        m_DataID               the id the item is bound to (a row's id in a list)
//   texture          m_TextureID            kDefaultTexture (index 141 of the UI textures)
//   texture params   m_Extra[0..5], m_Extra2[0]   0; a model item's resource id in m_Extra[0]
//   uvRect           m_TextureRect          0, 0, 1, 1
//   row              m_Row                  0
//   colour           m_RowNumbers[2]        alpha, red, green, blue bytes, all 255 (-1)
//   forceText        m_bFlagA               false
//   applyTexture     m_bFlagB               true
//   text2, text3     m_Text2, m_Text3       empty
//   object, name     m_Object, m_Text4      none
//   text2Set         m_Text4Flags           0
//   styleText        m_Text5                empty
//   font             m_Number64             0
//   flags            m_Bits                 kBit_Commit, kBit_Transform (geometry below valid)
//   text             m_Text6                "-"
//   textSet          m_Text6Flags           0
//   geometry         m_Scales, m_Position, m_Angle
using cNDS_FieldRequest = cNDS_CallbackData;

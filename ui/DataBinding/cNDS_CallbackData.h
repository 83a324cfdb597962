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
    // Every member but the text id back to its starting value; a held model asset is released.
    void Reset();
    // The texture and its rectangle; the default texture when the id names none.
    void SetTexture(uint32_t textureId);
    void SetDefaultTexture();
    // The colour as the items take it: alpha in the low byte, then red, green and blue.
    uint32_t GetPackedColour() const;
    void SetPackedColour(uint32_t packed);

    // What each member carries between an item and its field's callback, in the order the
    // item's UpdateData applies them.
    cIP2_2DP* m_pItem;
    cNDS_Store* m_pStore;
    // The text id the item keeps and translates when it draws.
    cIPB_FixedString m_TextID;
    // 1: m_Text is final and the item does not translate its own text id over it.
    uint8_t m_bTextResolved;
    // The integer value, and a scalar's range (value / max is the fraction shown).
    int32_t m_Value;
    int32_t m_MaxValue;
    // The id the callback answers with (the item's data id, published to its hinge slot), and
    // the context id the binding hands in.
    uint32_t m_OutID;
    uint32_t m_InID;
    // A texture item's texture, or a model item's model; the further values of the item's
    // resource setter follow.
    uint32_t m_TextureID;
    uint32_t m_ModelID;
    int32_t m_ResourceArgs[6];
    float m_TextureRect[4];
    // The row; custom and table fields hand the item's cursor back in it.
    int32_t m_Index;
    // A number the item hands in beside the row: a list's activated entry, a selector's step.
    int32_t m_ItemNumber;
    // Alpha, red, green, blue; all 255 (white).
    uint8_t m_ColourCode[4];
    // Apply m_Text even when it is empty; apply the bitmap.
    uint8_t m_bForceText;
    uint8_t m_bApplyResource;
    // A model's animation and part.
    cIPB_FixedString m_ModelAnimation;
    cIPB_FixedString m_ModelPart;
    // An asset handed to a model item (the record holds one reference), its name, and a byte
    // handed on with the model.
    HuxPtr<IXUnknown> m_pModelAsset;
    cIPB_FixedString m_ModelAssetName;
    uint8_t m_ModelFlag;
    // A button's on-screen keyboard text.
    cIPB_FixedString m_KeyboardText;
    // The font the item takes, by id (0: none).
    uint32_t m_FontID;
    // The item asks the field to take its value; a drop-down previews a row; the transform
    // below holds the item's own.
    bool m_bSet : 1;
    bool m_bPreview : 1;
    bool m_bHasTransform : 1;
    // The display text and the localised flag handed on with it.
    cIPB_FixedString m_Text;
    uint8_t m_bTextLocalised;
    // The transform: scale, position and angle in degrees.
    float m_Scale[3];
    float m_Position[3];
    float m_Angle;

private:
    // Copies the texture's rectangle when the UI resources hold it (and it has one); false
    // when they do not hold it.
    bool CopyRect(uint32_t textureId);
};

// The request the game's data-field callbacks fill is this record. Its members under the names
// the callbacks use, with the values a fresh request starts from:
//   item             m_pItem                the item being filled
//   store            m_pStore               a list field's store; null for other fields
//   label            m_TextID               caption text (empty: the caption stays)
//   textMode         m_bTextResolved        0
//   value, value2    m_Value, m_MaxValue    0, 0
//   resultId         m_OutID                0: the id the item takes as its own
//   contextId        m_InID                 the id the item is bound to (a row's id in a list)
//   texture          m_TextureID            kDefaultTexture (index 141 of the UI textures)
//   texture params   m_ModelID, m_ResourceArgs   0; a model item's resource id in m_ModelID
//   uvRect           m_TextureRect          0, 0, 1, 1
//   row              m_Index                0
//   colour           m_ColourCode           alpha, red, green, blue, all 255
//   forceText        m_bForceText           0
//   applyTexture     m_bApplyResource       1
//   text2, text3     m_ModelAnimation, m_ModelPart   empty
//   object, name     m_pModelAsset, m_ModelAssetName none
//   text2Set         m_ModelFlag            0
//   styleText        m_KeyboardText         empty
//   font             m_FontID               0
//   commit           m_bSet                 0 (with m_bPreview and m_bHasTransform)
//   text             m_Text                 "-"
//   textSet          m_bTextLocalised       0
//   geometry         m_Scale, m_Position, m_Angle
using cNDS_FieldRequest = cNDS_CallbackData;

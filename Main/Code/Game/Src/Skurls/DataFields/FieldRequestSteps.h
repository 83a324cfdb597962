// The steps most data-field callbacks are made of, so that each screen's callbacks read as the
// list of what they show. All work on a request the binding made fresh for the call.
#pragma once

#include <cstdint>
#include <string>

#include "ui/DataBinding/cNDS_CallbackData.h"

class cIP2_2DScene;
class cIP2_2DTextEntry;
class cNDS_ID_Store;

// The item asked for when it is a text entry; null otherwise.
cIP2_2DTextEntry* BoundTextEntry(const cNDS_FieldRequest& request);
// The request answers with the id it was asked about.
void CopyContext(cNDS_FieldRequest& request);
// A text of one space, set: the item shows nothing but drops what it showed.
void BlankText(cNDS_FieldRequest& request);
// The text (empty for null), set.
void SetText(cNDS_FieldRequest& request, const char* text);
// The 0-based row the context names when its type is the expected one and its index is not 0;
// -1 otherwise.
int32_t ContextRow(const cNDS_FieldRequest& request, uint16_t type);
// The data id of the item's ancestor (generations up: 1 the parent, 2 its parent): a row's
// fields read the row's id there. 0 when missing.
uint32_t AncestorValue(const cNDS_FieldRequest& request, int generations);
// A list field's rows: the store becomes an id list holding room for at most room entries, and
// rows ids of the type (indices 1 to rows) as far as they fit. The number of ids in the list; 0
// without a store or when the store cannot hold ids.
uint32_t FillIdList(cNDS_FieldRequest& request, uint16_t type, uint32_t rows, uint32_t room);
// The store made an id list with room for room ids and none in it yet; null without a store or
// when the store cannot hold ids. The caller appends with AppendId.
cNDS_ID_Store* BeginIdList(cNDS_FieldRequest& request, uint32_t room);
// Appends one id while there is room; whether it went in.
bool AppendId(cNDS_ID_Store& ids, uint32_t id);
// The packed colour a field answers with (alpha, red, green, blue).
void SetColour(cNDS_FieldRequest& request, uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue);
// A colour kept as its bytes in memory order (red, green, blue, alpha; the match's team colours)
// as the field's colour, with its own alpha or fully opaque.
void SetStoredColour(cNDS_FieldRequest& request, uint32_t colour, bool ownAlpha);
// The start most fields share: the request answers with its context id, shows the placeholder
// (empty for null: the item keeps its own text) and a value of 0.
void ShowPlaceholder(cNDS_FieldRequest& request, const char* placeholder);
// A text id for the item to translate, with no display text over it: the item shows the id's
// text, not the request's starting "-".
void ShowTextID(cNDS_FieldRequest& request, const char* textId);
// A refused change: the request no longer asks for it and the item is dimmed (alpha 32, white).
void RefuseAndDim(cNDS_FieldRequest& request);
// A list field's rows: the store becomes an id list with room for count + 1 ids and takes the
// ids in order (what does not fit is dropped); selected is the 0-based row the item's cursor
// follows, -1 (or any row it does not hold) for none. The number of rows the store holds; 0
// without a store or when the store cannot hold ids.
uint32_t FillRows(cNDS_FieldRequest& request, const uint32_t* ids, uint32_t count, int32_t selected);
// The text of a text id: the fallback for an empty id (false), else the translation service's
// (true), or the id itself while no service is installed (false).
bool TranslateText(const char* textId, const char* fallback, std::string& out);
// The item's modified-lock group, when both halves of its id are set, becomes its scene's
// active group: the scene then keeps the focus inside it.
void LockModifiedGroup(const cNDS_FieldRequest& request);
// The scene's modified lock let go: the focus move it held back is made and no group is active.
void ReleaseModifiedLock(cIP2_2DScene& scene);
// A held-back move was made by a release since the scene began.
bool IsModifiedLockReleased(const cIP2_2DScene& scene);
// An action field: answers with its context and runs the action only on a set request; 0 for a
// null request, else 1.
template <class Action> uint32_t ActOnSet(cNDS_FieldRequest* request, Action&& action)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (request->m_bSet)
        action(*request);
    return 1;
}

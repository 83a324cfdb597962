// The steps most data-field callbacks are made of, so that each screen's callbacks read as the
// list of what they show. All work on a request the binding made fresh for the call.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_CallbackData.h"

class cNDS_ID_Store;

// The request answers with the id it was asked about.
void CopyContext(cNDS_FieldRequest& request);
// A text of one space, set: the item shows nothing but drops what it showed.
void BlankText(cNDS_FieldRequest& request);
// The text (empty for null), set.
void SetText(cNDS_FieldRequest& request, const char* text);
// The 0-based row the context names when its type is the expected one and its index is not 0;
// -1 otherwise.
int32_t ContextRow(const cNDS_FieldRequest& request, uint16_t type);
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

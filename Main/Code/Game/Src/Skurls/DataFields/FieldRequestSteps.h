// The steps most data-field callbacks are made of, so that each screen's callbacks read as the
// list of what they show. All work on a request the binding made fresh for the call.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_CallbackData.h"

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

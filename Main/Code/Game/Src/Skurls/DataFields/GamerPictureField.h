// The avatar a context id names, from the front-end cache: one field body shared by the screens
// that show a player's picture.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_CallbackData.h"

// No text, value 0 and the picture as the texture (the default one while the cache has none).
// 1 once the cache names a picture; 0 keeps the item asking.
uint32_t GamerPictureField(cNDS_FieldRequest* request);

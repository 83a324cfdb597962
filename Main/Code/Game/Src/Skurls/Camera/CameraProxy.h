// CameraProxy: the task that lets the player move the camera while the game is paused. The
// game pause creates it by class id when a round opens.
#pragma once

#include "XBase/HuxTypes.h"

extern const CLSID CLSID_CameraProxy;

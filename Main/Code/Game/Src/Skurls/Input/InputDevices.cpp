#include "Skurls/Input/InputDevices.h"

void CreateInputDevices() {}

void ReleaseInputDevices() {}

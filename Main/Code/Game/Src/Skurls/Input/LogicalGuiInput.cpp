#include "Skurls/Input/LogicalGuiInput.h"

void LogicalGuiInput::Update() {}

#include "Skurls/Input/UserMan.h"

void UserMan::Update() {}

#include "Skurls/Input/UserMan.h"

void UserMan::BuildDefaultBindings(InputBinder*, int32_t) {}

void UserMan::AssignPads() {}


void UserMan::SendControllerConnection(uint64_t, bool, bool, int32_t) {}

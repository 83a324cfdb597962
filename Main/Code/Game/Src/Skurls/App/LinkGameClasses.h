// The chain of per-file class registrations of the engine and the game. Every source file that
// declares classes links its static class records onto the start-up chain while the program's
// statics are initialised; the view controller's first load runs this before the registration
// pass to make sure of them.
#pragma once

#include <cstdint>

// Answers the number of class records the start-up chain holds.
uint32_t LinkGameClasses();

// The local match set-up fields.
// The players, their teams, colours, creature counts and computer skill, the scheme and its
// quick options, the landscape theme, and the round caption; while an online match runs each
// answers 1 and changes nothing.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterLocalMatchFields(cIP2_CallbackInterface* callbacks);

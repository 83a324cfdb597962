// The player statistics fields.
// Their bodies are still to be built: each answers 0, so its item keeps what it shows.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterStatisticsFields(cIP2_CallbackInterface* callbacks);

// The match chat panel's fields: the entry line (sent on commit, then emptied), the match
// session's participants with their names in their team colours, and the read mark. The names
// and the colour choices are other machines' data: shown as text, checked against their tables.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterChatFields(cIP2_CallbackInterface* callbacks);

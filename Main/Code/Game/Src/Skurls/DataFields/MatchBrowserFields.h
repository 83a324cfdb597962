// The match browser's fields (the matches the lobby service found, sortable by taken slots,
// scheme and landscape, and the join) and the search preferences the match maker sends. The
// found matches' texts are other machines' data: shown only as text, never as a format.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterMatchBrowserFields(cIP2_CallbackInterface* callbacks);

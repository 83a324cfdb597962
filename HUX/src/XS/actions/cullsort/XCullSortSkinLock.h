// The lock of the once-per-frame skin work the cull-sort walks share: claiming a skin or a
// skinned shape for the frame's stamp, the bone transforms a skeleton dispatch writes and the
// bone block a skinned shape copies from them. Layers walked on several pool workers reach the
// same skins; whoever claims one does its update under the lock, and a walk that meets it
// meanwhile waits, then finds it current, so no walk reads bones while another writes them.
// Recursive: a skeleton dispatched under a claim writes its bones under the same lock.
#pragma once

#include <mutex>

std::recursive_mutex& XCullSortSkinLock();

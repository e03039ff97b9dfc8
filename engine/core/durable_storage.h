#pragma once
// Files the game writes for good (the preference store) live, in a browser, in
// a memory file system mirrored to the page's IndexedDB. FlushDurableStorage
// starts copying what was written there; on the desktop the files are already
// on disk and it does nothing.

namespace engine {

void FlushDurableStorage();

}  // namespace engine

// Mounting folders on the game's virtual file system: a name at a folder, or at the folder a
// mounted path resolves to. The application's start-up mounts the bundle's folders this way,
// the game flow a level's folders. Each failure is logged with the name.
#pragma once

class IXMultiStorage;

void MountFolder(IXMultiStorage* storage, const char* name, const char* folder);
// Mounts name at the folder path resolves to; logged when the path does not resolve.
void MountResolvedPath(IXMultiStorage* storage, const char* name, const char* path);

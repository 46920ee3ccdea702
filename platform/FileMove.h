#pragma once
// Writing a file beside its target and moving it into place.

#include <QByteArray>

// Creates a new file target + ".~" + a random tail with O_EXCL (so nothing planted at a
// name is followed) for writing, mode 0666 less the umask. The descriptor, or -1 with
// errno set.
int CreateTempBeside(const QByteArray& target, QByteArray* tempPath);

// Moves from onto to only while no file has the name to: renameat2 with
// RENAME_NOREPLACE, or where the file system or kernel lacks it, a hard link then the
// removal of from. 0, or the errno: EEXIST when the name is taken (from stays).
int MoveNoReplace(const char* from, const char* to);
// The fallback alone: link, then unlink of from.
int LinkThenUnlink(const char* from, const char* to);

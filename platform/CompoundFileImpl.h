#pragma once
// Shared by the compound-file reader and writer; not for other users.

#include <QByteArray>
#include <QString>

#include "platform/CompoundFile.h"

typedef struct _GsfInfile GsfInfile;

namespace compound {

// Registers libgsf's types once per process.
void EnsureGsf();
QString PathText(LPCWSTR path);
QByteArray NativePath(const QString& path);
// Compound files compare names by their upper-case forms.
QString NameKey(const QString& name);
bool IsValidName(const QString& name);
HRESULT FromErrno(int error, HRESULT fallback);

// The root of a file opened for reading; takes over the reference to infile.
IStorage* NewReadRoot(GsfInfile* infile);

} // namespace compound

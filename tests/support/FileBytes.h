#pragma once
// Whole-file helpers for tests that plant and inspect files.
#include <QByteArray>
#include <QString>

// Writes the bytes as the whole file; false when it cannot.
bool PutFileBytes(const QString& path, const QByteArray& bytes);
// The whole file, or "<missing>" when it cannot be read.
QByteArray GetFileBytes(const QString& path);

#pragma once
// Reader and writer of the registry-export text form (one file per root).

#include "platform/wintypes.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct RegValueData {
    QString name;    // "" is the key's default value
    DWORD type = REG_NONE;
    QByteArray data; // the value's bytes as stored (REG_SZ: UTF-16LE with its terminator)
};

struct RegKeyData {
    QString path; // relative to the root, backslash separated; "" is the root itself
    std::vector<RegValueData> values; // in the order they were first set
    quint64 id = 0; // store bookkeeping, not written
};

// Keys in the order they are to be written; parents come before their subkeys.
using RegKeyList = std::vector<RegKeyData>;

// A line of a file that was not taken, with its 1-based number.
struct RegBadLine {
    int line = 0;
    QString reason;
};

// Longest key path a file may hold, as on the platform the format comes from.
constexpr int kMaxRegKeyLevels = 512;
constexpr int kMaxRegKeyNameLength = 255;

// Parses the text of a file. rootName (for example "HKEY_LOCAL_MACHINE") may prefix key
// paths. Keys repeated in the file are merged. Every line that parses is kept; a bad value
// line is skipped, a bad key line is skipped with the values after it up to the next good
// key line, and each is listed in bad. A key line is bad also when its new parents (keys of
// their own once loaded) would take the paths of all keys past 16 MB. Returns false when the text is no settings file at
// all (its first line that is not blank is not the header).
bool ParseRegFile(const QByteArray& text, const QString& rootName, RegKeyList& keys,
                  std::vector<RegBadLine>* bad = nullptr);

// Names of keys and values are compared through this form.
inline QString RegFoldedName(const QString& name)
{
    return name.toCaseFolded();
}

// The whole file text: header, then every key with its values. The root key "" is written
// only when it holds values, as "[<rootName>]".
QByteArray FormatRegFile(const RegKeyList& keys, const QString& rootName);

// True when the REG_SZ bytes can be written as a quoted text: one terminating zero at the
// end, no other zero, no control character and valid UTF-16.
bool IsQuotableRegText(const QByteArray& data);

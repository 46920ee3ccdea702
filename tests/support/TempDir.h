#pragma once
// A scratch folder per test, removed at the end unless QVARE_KEEP_TEMP is set.
#include <QString>
#include <QTemporaryDir>

class TempDir {
public:
    TempDir() : m_dir(QDir_tempPattern()) { m_dir.setAutoRemove(!qEnvironmentVariableIsSet("QVARE_KEEP_TEMP")); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }

private:
    static QString QDir_tempPattern();
    QTemporaryDir m_dir;
};

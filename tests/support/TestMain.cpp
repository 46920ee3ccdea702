// gtest entry point: one QApplication for the whole run, on the offscreen platform.
// The registry, program and runtime folders default to a scratch folder of the run, so
// no test touches the user's own settings.
#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/FontFaces.h"

namespace {

void DefaultTo(const char* name, const QString& path)
{
    if (!std::getenv(name))
        qputenv(name, path.toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir scratch;
    DefaultTo("QVARE_REGISTRY_DIR", scratch.filePath(QStringLiteral("registry")));
    DefaultTo("QVARE_PROGRAM_DIR", scratch.filePath(QStringLiteral("program")));
    DefaultTo("XDG_RUNTIME_DIR", scratch.path());
    QApplication app(argc, argv);
    MapFontFaces();
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}

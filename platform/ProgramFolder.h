#pragma once
// The folder of the running program with a trailing "/": the folder that QVARE_PROGRAM_DIR
// names (created when missing), else the folder of /proc/self/exe. Empty when neither is known.

#include <QString>

QString ExecutableFolder();

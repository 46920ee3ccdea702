#pragma once
// QVARE_AUTO_ANSWER=1: every message box and modal dialog is answered with its default
// button and reported on standard error, so a run without a person never blocks.

#include <QString>

bool AutoAnswerEnabled();
void ReportAutoAnswer(const QString& line);

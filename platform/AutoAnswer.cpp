/*
 * Reads the switch from the environment and writes reports to standard error, flushing after each
 * line.
 */
#include "platform/AutoAnswer.h"

#include <cstdio>

bool AutoAnswerEnabled()
{
    return qEnvironmentVariable("QVARE_AUTO_ANSWER") == QLatin1String("1");
}

void ReportAutoAnswer(const QString& line)
{
    std::fprintf(stderr, "auto-answer: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

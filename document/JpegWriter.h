#pragma once
// Baseline JPEG files through libjpeg: quality 90, 96 dots per inch.

#include <QImage>
#include <QString>

#include "platform/wintypes.h"

BOOL SaveJpeg(const QImage& image, const QString& path, int quality = 90, int dpi = 96);

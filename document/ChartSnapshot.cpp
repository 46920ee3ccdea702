#include "document/ChartSnapshot.h"

#include <QFile>
#include <QImage>
#include <QWidget>

#include "document/JpegWriter.h"
#include "foundation/ProgramDir.h"
#include "platform/COleDateTime.h"

QString ChartSnapshotPath()
{
    COleDateTime now = COleDateTime::GetCurrentTime();
    CString dir;
    GetModuleDir(dir);
    CString name;
    name.Format(u"%d%.2d%.2d.jpg", now.GetYear(), now.GetMonth(), now.GetDay());
    return (dir + name).toQString();
}

void WriteChartSnapshot(QWidget* chart)
{
    QString path = ChartSnapshotPath();
    QFile::remove(path);
    if (!chart)
        return;
    // One image pixel per client pixel, whatever the screen's pixel ratio: the file has the
    // client's size at its 96 dots per inch.
    QImage image(chart->size(), QImage::Format_RGB32);
    if (image.isNull())
        return;
    image.fill(chart->palette().color(chart->backgroundRole()));
    chart->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    SaveJpeg(image, path);
}

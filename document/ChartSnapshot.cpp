#include "document/ChartSnapshot.h"

#include <QFile>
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
    SaveJpeg(chart->grab().toImage(), path);
}

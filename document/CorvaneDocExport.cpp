// The export command, the text export and the chart snapshot request.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "document/ChartSnapshot.h"
#include "document/CorvaneDoc.h"
#include "document/DocumentFormat.h"
#include "document/ExportFileDialog.h"
#include "foundation/CodePageText.h"
#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"
#include "platform/ActiveFrame.h"
#include "platform/FileDialog.h"
#include "platform/WindowHandle.h"

namespace {

constexpr int EXPORT_LINE_BYTES = 300;

class LineWriter {
public:
    explicit LineWriter(QFileDevice& file) : m_file(file) {}
    // The line in the OEM code page with CR LF; a line that does not fit the buffer is cut.
    void Write(const CString& line)
    {
        char buffer[EXPORT_LINE_BYTES] = {};
        if (!ToNarrow(line, buffer, sizeof buffer))
            ToNarrow(line.Left(EXPORT_LINE_BYTES / 2 - 1), buffer, sizeof buffer);
        m_file.write(buffer, static_cast<qint64>(std::strlen(buffer)));
        m_file.write("\r\n", 2);
    }

private:
    QFileDevice& m_file;
};

CString Str(UINT id)
{
    return LoadLangString(id);
}

CString Padded(CString text, int width, int mode)
{
    PadString(text, width, mode);
    return text;
}

CString ValueText(const CDeviceInfo* info, BYTE channel, BYTE format, float value)
{
    if (!info || info->FindChannel(channel) < 0)
        return CString(u"*");
    float low = info->GetChannelLow(channel);
    float high = info->GetChannelHigh(channel);
    if (!(low - 0.0001 < value && value < high + 0.0001))
        return CString(u"*");
    CString text;
    FormatValue(text, format & 7, value);
    return text;
}

// QSaveFile::commit misses a failure of its final flush: flush first.
bool CommitWhole(QSaveFile& file)
{
    if (!file.flush())
        file.cancelWriting();
    return file.commit();
}

// Copies a file over another; the target is left as it was when anything fails.
bool ReplaceWithCopy(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = in.readAll();
    return in.error() == QFileDevice::NoError && out.write(bytes) == bytes.size() && CommitWhole(out);
}

} // namespace

void CCorvaneDoc::ExportText(LPCWSTR path, BOOL tabSeparated) const
{
    // Written beside the target and moved over it only when complete; in a folder where no
    // new file can be made, the target itself is written as before.
    QSaveFile file(CString(path).toQString());
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return;
    LineWriter out(file);
    const CDeviceInfo* info = m_pDeviceInfo;
    CString model, serial, user, notes;
    if (info) {
        info->GetModelName(model);
        info->GetSerialNumber(serial);
        info->GetUserName(user);
        info->GetUserNotes(notes);
    }
    out.Write(Str(498) + u": RB-TRACER   \t" + Str(499) + u":  " + model + u"\t" + Str(500) + u":  " + serial);
    out.Write(Str(501) + u": " + Padded(user, 20, 0) + u"\t" + Str(502) + u": " + notes);

    CString columns = Padded(Str(486), 19, 1);
    int present = info ? std::min<int>(info->m_bChannelCount, MAX_CHANNELS) : 0;
    for (int i = 0; i < present; ++i) {
        if (!info->m_Channels[i].nRecord)
            continue;
        CString unit, head;
        info->GetChannelUnitName(info->m_Channels[i].bChannel, unit);
        head.Format(tabSeparated ? u"\t%s%d(%s)" : u"%s%d(%s)", static_cast<LPCWSTR>(Str(487)), i + 1,
                    static_cast<LPCWSTR>(unit));
        columns += tabSeparated ? head : Padded(head, 16, 1);
    }
    out.Write(columns);

    UINT recorded = info ? std::min<UINT>(info->m_bRecordChannelCount, MAX_RECORD_CHANNELS) : 0;
    for (UINT k = 0; k < m_Records.nCount; ++k) {
        const COleDateTime& t = m_Records.pTimes[k];
        CString line;
        line.Format(u"%d-%.2d-%.2d %.2d:%.2d:%.2d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                    t.GetMinute(), t.GetSecond());
        for (UINT r = 1; r <= recorded; ++r) {
            BYTE channel = 0, format = 0;
            info->GetChannelByRecordIndex(static_cast<BYTE>(r), &channel);
            info->GetChannelFormat(channel, &format);
            const float* values = m_Records.pValues[r - 1];
            CString value = values ? ValueText(info, channel, format, values[k]) : CString(u"*");
            line += tabSeparated ? CString(u"\t") + value : Padded(value, 16, 1);
        }
        out.Write(line);
    }
    CommitWhole(file);
}

void CCorvaneDoc::SnapshotActiveChart()
{
    HWND frame = GetActiveFrameHwnd();
    if (!frame)
        return;
    SetActiveWindow(frame);
    SendMessage(frame, WM_SAVE_CHART_IMAGE, 0, 0);
}

void CCorvaneDoc::OnFileExport()
{
    // No initial name; the dialog starts in the document's own folder.
    const QString path = GetPathName().toQString();
    CExportFileDialog dialog(Str(488), path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
    SnapshotActiveChart();
    if (RunFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().first(); // with the selected type's suffix
    const QString ext = QFileInfo(chosen).suffix(); // compared exactly: "TXT" writes nothing
    CString target(chosen);
    if (ext == u"qvd") {
        OnSaveDocument(target);
    } else if (ext == u"txt" || ext == u"doc") {
        ExportText(target, FALSE);
    } else if (ext == u"xls") {
        ExportText(target, TRUE);
    } else if (ext == u"jpg") {
        QString snapshot = ChartSnapshotPath();
        if (ReplaceWithCopy(snapshot, chosen))
            QFile::remove(snapshot);
    }
}

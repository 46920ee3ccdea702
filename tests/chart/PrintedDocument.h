/*
 * Stands in for a chart view towards the print job and turns the printed PDF back into text and
 * images that a test can check. The set-up builds one block of records, a matching logger
 * description and a curve pane per channel, and the job reaches them through the overridden Print
 * functions. The answer to the print dialog must be registered before the job opens it. The PDF
 * readers run external programs, so they can be used only once the file has been written.
 */
#pragma once
// A document of two or three recorded channels with one pane per channel, as a chart view
// hands it to its print job, and readers of printed PDF files (pdftotext, pdftoppm).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <cstring>
#include <memory>
#include <vector>

#include "ChartFixture.h"
#include "chart/CPrintDialogX.h"
#include "chart/ChartPrintJob.h"
#include "device/DeviceInfo.h"
#include "document/DateTimeSel.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialog.h"
#include "platform/ProcessReset.h"
#include "platform/UiRecorder.h"

// The panes are handed pointers into m_records, so the records must be built before the panes and
// outlive them. TearDown() clears the panes first, and the member order gives the same result on
// destruction.
class PrintedDocument : public ChartTestBase, public CChartPrintSource {
protected:
    static constexpr int kRecords = 300;

    void SetUp() override { SetUpChannels(2); }
    // Kept apart from SetUp() so that a derived fixture can ask for another number of channels.
    // MakePane() has three names and starts over with the first for a fourth channel.
    void SetUpChannels(int channels)
    {
        ChartTestBase::SetUp();
        std::vector<std::vector<float>> values(static_cast<size_t>(channels));
        // The second channel falls from 60 to 36 and starts again every 25 records. The others
        // climb from 20 to 39.5 in steps of 0.5 over 40 records, each shifted by 7 records per
        // channel index, so the third one starts at 20 + 14 * 0.5 = 27.
        for (int i = 0; i < kRecords; ++i)
            for (int c = 0; c < channels; ++c)
                values[static_cast<size_t>(c)].push_back(c == 1 ? 60.0f - static_cast<float>(i % 25)
                                                                : 20.0f + static_cast<float>((i + 7 * c) % 40) * 0.5f);
        m_records = std::make_unique<ChartRecords>(values, 60);
        std::memcpy(m_info.m_szIdentity, "TR-4C01231234567890", 19);
        m_info.m_bChannelCount = static_cast<BYTE>(channels);
        m_info.m_bRecordChannelCount = static_cast<BYTE>(channels);
        for (int c = 0; c < channels; ++c) {
            ChannelInfo& ch = m_info.m_Channels[c];
            ch.bChannel = static_cast<BYTE>(c + 1);
            ch.bRecordIndex = static_cast<BYTE>(c + 1);
            ch.nRecord = 1;
            ch.bUnit = c == 1 ? 3 : 1;
            ch.bFormat = 1;
            ch.fRangeHigh = 100.0f;
            ch.fRangeLow = -40.0f;
            MakePane(c);
        }
        ProcessReset::runAll();
    }
    void TearDown() override
    {
        // The panes were created under Parent(), which comes from the base fixture, so they go
        // before the base is torn down.
        m_panes.clear();
        ChartTestBase::TearDown();
    }
    void MakePane(int c)
    {
        static const char16_t* const kNames[] = {u"温度", u"湿度", u"气压"};
        auto pane = std::make_unique<CXCurve>();
        pane->Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 900, 500}, Parent(), 32 + c);
        pane->SetRecordInfo(&m_records->info);
        pane->SetSegments(&m_records->segments);
        pane->SetSampleInterval(COleDateTimeSpan(0, 0, 1, 0));
        pane->SetSerie(m_records->times.data(), m_records->values[static_cast<size_t>(c)].data(), kRecords, 1,
                       static_cast<BYTE>(c + 1), CString(kNames[c % 3]), 100.0f, -40.0f, 1);
        pane->SetTitle(CString(kNames[c % 3])); // the value axis names the channel, as a document's panes do
        pane->ApplyPreferences(TRUE);
        m_panes.push_back(std::move(pane));
    }

    const CDeviceInfo* PrintDeviceInfo() const override { return &m_info; }
    const RecordBlock* PrintRecords() const override { return &m_records->info; }
    int PrintPaneCount() const override { return static_cast<int>(m_panes.size()); }
    // Any index outside the panes gives null instead of reading past the vector.
    CXCurve* PrintPane(int k) const override { return k >= 0 && k < PrintPaneCount() ? m_panes[k].get() : nullptr; }

    // Answers the print dialog: a PDF file, a title and the list range from record `from`.
    void AnswerPrintDialog(const QString& file, int from)
    {
        // The handler runs after this function has returned, so it captures the file name and the
        // record number by value.
        m_ui.setDialogHandler([file, from, this](QDialog& d, ModalRequest& r) {
            EXPECT_EQ(r.id, IDD_PRINT_CHART);
            // The controls are looked up by object name, which for most of them is the resource id
            // written in decimal.
            d.findChild<QCheckBox*>(QString::number(IDC_PRINT_TO_FILE))->setChecked(true);
            d.findChild<QLineEdit*>(QStringLiteral("PrintFileName"))->setText(file);
            d.findChild<QLineEdit*>(QString::number(IDC_PRINT_TITLE))->setText(QStringLiteral("Cold room 3"));
            // Only the start of the range is changed; the end stays as the dialog offers it. With
            // from = 10 the start is 600 seconds after the first record.
            d.findChild<QDateTimeEdit*>(QString::number(IDC_PRINT_FROM))
                ->setDateTime(ToPickerTime(m_records->At(60.0 * from)));
            // Clicking OK runs the dialog's own handling of its input, and d.result() passes on
            // the outcome of that.
            d.findChild<QPushButton*>(QString::number(IDOK))->click();
            return d.result();
        });
    }

    static QString Tool(const char* name)
    {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // A missing tool is reported as a failure, but the function goes on and returns the empty
        // path.
        EXPECT_FALSE(path.isEmpty()) << name << " is missing (poppler-utils)";
        return path;
    }
    static QStringList PdfPages(const QString& pdf)
    {
        QProcess p;
        p.start(Tool("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        // pdftotext ends each page with a form feed, so the split leaves an empty piece after the
        // last page: "a\fb\f" gives three pieces for two pages. Only that last piece is dropped,
        // so a blank page in the middle keeps its place.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    // One page of the PDF at `dpi`; saved as `shot` in QVARE_SCREENSHOT_DIR when that is set.
    QImage PageImage(const QString& pdf, int page, int dpi = 100, const QString& shot = QString())
    {
        // With -singlefile the tool writes exactly prefix + ".png", without a page number of its
        // own. Page and resolution are therefore part of the prefix, so different renderings do
        // not overwrite each other.
        const QString prefix = m_dir.file(QStringLiteral("page%1-%2").arg(page).arg(dpi));
        QProcess p;
        p.start(Tool("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                   QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                   QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
        EXPECT_TRUE(p.waitForFinished(60000));
        const QImage image(prefix + QStringLiteral(".png"));
        const QByteArray docs = qgetenv("QVARE_SCREENSHOT_DIR");
        if (!docs.isEmpty() && !image.isNull() && !shot.isEmpty())
            image.save(QString::fromUtf8(docs) + u'/' + shot);
        return image.convertToFormat(QImage::Format_RGB32);
    }

    UiRecorder m_ui;
    CDeviceInfo m_info;
    std::unique_ptr<ChartRecords> m_records;
    std::vector<std::unique_ptr<CXCurve>> m_panes;
};

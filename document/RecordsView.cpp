/*
 * Shows a document's records as a read-only table. OnInitialUpdate hands the document to the
 * model, which fixes column heads and row count at that moment; cell texts are then read from the
 * record block on each request. The model keeps a bare pointer, so SetDocument must run again when
 * the records or channels change, and before the document goes away. Print and chart commands are
 * not handled here but posted to the window set with SetPrintTarget.
 */
#include "document/RecordsView.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "document/CorvaneDoc.h"
#include "document/DocWindowIds.h"
#include "foundation/LanguageDll.h"
#include "foundation/TextUtils.h"

namespace {

constexpr int kNumberWidth = 70;
constexpr int kTimeWidth = 140;
constexpr int kChannelWidth = 70;

} // namespace

void CRecordsModel::SetDocument(const CCorvaneDoc* document)
{
    // Heads and row count change only between begin and end of the reset, so that attached views
    // drop their old indexes and ask again.
    beginResetModel();
    m_pDocument = document;
    m_heads = {LoadLangString(644).toQString(), LoadLangString(645).toQString()};
    const CDeviceInfo* info = document ? document->GetDeviceInfo() : nullptr;
    // The count is capped at the array size, so a larger stored number cannot lead past
    // m_Channels.
    const int present = info ? std::min<int>(info->m_bChannelCount, MAX_CHANNELS) : 0;
    for (int c = 0; c < present; ++c) {
        // Channels that are not recorded get no column: with nRecord 1, 0, 1 the table has four
        // columns, number, time and two channels.
        if (!info->m_Channels[c].nRecord)
            continue;
        CString head;
        head.Format(u"%s%d", static_cast<LPCWSTR>(LoadLangString(646)), info->m_Channels[c].bChannel);
        m_heads << head.toQString();
    }
    // The count is unsigned; without the cap, one above INT_MAX would turn negative as an int.
    m_nRows = document ? static_cast<int>(std::min<UINT>(document->GetRecordBlock().nCount, INT_MAX)) : 0;
    // CellText reads pTimes without a check of its own, so a block without times must have no
    // rows.
    if (document && !document->GetRecordBlock().pTimes)
        m_nRows = 0;
    endResetModel();
}

int CRecordsModel::rowCount(const QModelIndex& parent) const
{
    // In Qt a valid parent asks for the children of a cell; a flat table has none.
    return parent.isValid() ? 0 : m_nRows;
}

int CRecordsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_heads.size());
}

QVariant CRecordsModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return {};
    return CellText(index.row(), index.column()).toQString();
}

QVariant CRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_heads.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_heads[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

CString CRecordsModel::CellText(int row, int column) const
{
    if (!m_pDocument || row < 0 || row >= m_nRows || column < 0 || column >= m_heads.size())
        return CString();
    CString text;
    if (column == 0) {
        // Rows count from 0, the shown numbers from 1.
        text.Format(u"%d", row + 1);
    } else if (column == 1) {
        const COleDateTime& t = m_pDocument->GetRecordBlock().pTimes[row];
        // %.2d pads to two digits, so month 3 appears as 03.
        text.Format(u"%d-%.2d-%.2d %.2d:%.2d:%.2d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                    t.GetMinute(), t.GetSecond());
    } else {
        text = ValueText(row, column);
    }
    return text;
}

// Relies on CellText for a non-null document, a valid row and a column of at least 2.
CString CRecordsModel::ValueText(int row, int column) const
{
    const CDeviceInfo* info = m_pDocument->GetDeviceInfo();
    // Record indexes count from 1, the pValues arrays from 0: column 2 is record index 1 and reads
    // pValues[0]. With four recorded channels, column 5 is the last one filled.
    const int recordIndex = column - 1;
    if (!info || recordIndex > std::min<int>(info->m_bRecordChannelCount, MAX_RECORD_CHANNELS))
        return CString();
    const float* values = m_pDocument->GetRecordBlock().pValues[column - 2];
    if (!values)
        return CString();
    BYTE channel = 0, format = 0;
    info->GetChannelByRecordIndex(static_cast<BYTE>(recordIndex), &channel);
    info->GetChannelFormat(channel, &format);
    const float value = values[row];
    const float high = info->GetChannelHigh(channel);
    const float low = info->GetChannelLow(channel);
    // Values outside the channel's range show a star, with a margin of 0.0001 for rounding: at a
    // high limit of 50, 50.00005 is still printed and 50.2 is not. Written as a negated range
    // test, it also catches NaN, for which both comparisons are false.
    if (!(low - 0.0001 < value && value < high + 0.0001))
        return CString(u" * ");
    char16_t buffer[64] = {};
    // Only the low three bits of the format are passed on: 9 becomes 1.
    FormatValueToBuffer(buffer, 64, format & 7, value);
    return CString(buffer);
}

// The table and the model are children of this view, so Qt deletes them with it.
CRecordsView::CRecordsView() : m_pList(new QTableView(this)), m_model(new CRecordsModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pList);
    m_pList->setObjectName(QStringLiteral("records"));
    m_pList->setModel(m_model);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setWordWrap(false);
    m_pList->setShowGrid(false);
    m_pList->verticalHeader()->hide();
    m_pList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pList->verticalHeader()->setDefaultSectionSize(m_pList->fontMetrics().height() + 4);
    m_pList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pList->horizontalHeader()->setStretchLastSection(false);
    m_pList->horizontalHeader()->setHighlightSections(false);
    OnCommand(ID_FILE_PRINT, &CRecordsView::OnFilePrint);
    OnCommand(ID_FILE_PRINT_PREVIEW, &CRecordsView::OnFilePrintPreview);
    OnCommand(ID_FILE_PRINT_SETUP, &CRecordsView::OnFilePrintSetup);
    OnCommand(ID_CHART_OPTIONS, &CRecordsView::OnChartOptions);
    for (UINT id : {ID_CHART_OPTIONS, ID_FILE_PRINT_SETUP, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        OnUpdateCommand(id, &CRecordsView::OnUpdatePrintCommand);
}

CRecordsView::~CRecordsView() = default;

void CRecordsView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // Another kind of document casts to null and gives an empty table.
    m_model->SetDocument(dynamic_cast<CCorvaneDoc*>(GetDocument()));
    QHeaderView* header = m_pList->horizontalHeader();
    // Widths can be set only now, because the sections exist once the model has its columns.
    for (int c = 0; c < m_model->columnCount(); ++c)
        header->resizeSection(c, c == 0 ? kNumberWidth : c == 1 ? kTimeWidth : kChannelWidth);
}

void CRecordsView::OnDestroy()
{
    CView::OnDestroy();
    // After this, ForwardToPrintTarget does nothing.
    m_hPrintTarget = nullptr;
}

// The chart view prints and holds the chart options; the list passes those commands on.
void CRecordsView::ForwardToPrintTarget(UINT id)
{
    // Posted, not sent: the call returns at once and the target handles the command from its
    // message queue.
    if (m_hPrintTarget)
        ::PostMessageW(m_hPrintTarget, WM_COMMAND, id, 0);
}

void CRecordsView::OnFilePrint()
{
    ForwardToPrintTarget(ID_FILE_PRINT);
}

void CRecordsView::OnFilePrintPreview()
{
    ForwardToPrintTarget(ID_FILE_PRINT_PREVIEW);
}

void CRecordsView::OnFilePrintSetup()
{
    ForwardToPrintTarget(ID_FILE_PRINT_SETUP);
}

void CRecordsView::OnChartOptions()
{
    ForwardToPrintTarget(ID_CHART_OPTIONS);
}

void CRecordsView::OnUpdatePrintCommand(CCmdUI* ui)
{
    // The handle can outlive its window, so a non-null value alone does not enable the commands.
    ui->Enable(m_hPrintTarget && ::IsWindow(m_hPrintTarget));
}

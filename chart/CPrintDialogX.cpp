/*
 * Adds the chart's own choices to the base print dialog and carries them to and from a
 * ChartPrintSettings owned by the caller. SetChannelData has to come before OnInitDialog, which
 * builds the extra controls, fills the channel tree and loads the list range. Each root item of
 * the tree keeps the index of its settings entry, and OnOK uses it to write the check marks back.
 * Only OnOK stores anything, so Cancel leaves the settings as they were; without settings the tree
 * stays empty and nothing is stored.
 */
#include "chart/CPrintDialogX.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

#include "chart/CheckTree.h"
#include "chart/PageControls.h"
#include "document/DateTimeSel.h"
#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"

namespace {

constexpr UINT IDS_CHANNEL_N = 633;
constexpr UINT IDS_LIST = 634;
constexpr UINT IDS_CURVE = 635;
constexpr UINT IDS_PRINT_CAPTION = 623;
constexpr UINT IDS_PRINTER_READY = 61715;  // then printing, aborted, error
const char* const kPickerFormat = "yyyy-MM-dd   HH:mm:ss";

// Pairs of control id and string id. A control added to the extension needs its pair here to get a
// translated caption from SetTexts.
const ControlText kTexts[] = {
    {1075, 624}, {1093, 625}, {1095, 626}, {1094, 627}, {1097, 628}, {1096, 629}, {1025, 630},
    {1040, 631}, {1072, 632}, {1073, 636}, {1102, 637}, {1026, 638}, {1027, 639}, {1074, 640},
    {1089, 641}, {1090, 642}, {1038, 643}, {IDC_PRINT_COPIES_LABEL, 61714}, {IDOK, 240}, {IDCANCEL, 241},
};

QDateTimeEdit* MakePicker(QWidget* parent, int id)
{
    auto* p = MakeItem<QDateTimeEdit>(parent, id);
    // UTC has no daylight-saving gaps, so every time of day can be entered and none is shifted by
    // the local zone.
    p->setTimeSpec(Qt::UTC);
    p->setDisplayFormat(QString::fromLatin1(kPickerFormat));
    p->setCalendarPopup(true);
    return p;
}

}  // namespace

// The four strings follow one another in the order idle, active, aborted, error, so Error gives
// 61718. A state outside these gives an empty text.
CString PrinterStateText(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle: return LoadLangString(IDS_PRINTER_READY);
    case QPrinter::Active: return LoadLangString(IDS_PRINTER_READY + 1);
    case QPrinter::Aborted: return LoadLangString(IDS_PRINTER_READY + 2);
    case QPrinter::Error: return LoadLangString(IDS_PRINTER_READY + 3);
    }
    return CString();
}

CPrintDialogX::CPrintDialogX(BOOL printSetupOnly, DWORD flags, QWidget* parent)
    : CPrintDialog(printSetupOnly, flags, parent)
{
    SetTemplateId(IDD_PRINT_CHART);
}

CPrintDialogX::~CPrintDialogX() = default;

// Keeps the pointer without copying, so the settings must stay alive until OnOK has run. The count
// is clamped to 0..kPrintEntries, the same limit OnOK checks the stored indexes against.
void CPrintDialogX::SetChannelData(ChartPrintSettings* settings, int entryCount)
{
    m_settings = settings;
    m_entries = std::clamp(entryCount, 0, kPrintEntries);
}

void CPrintDialogX::BuildExtension()
{
    // A second run would add another set of controls with the same ids to the extension area.
    if (m_extensionBuilt)
        return;
    m_extensionBuilt = true;
    QWidget* area = ExtensionArea();
    auto* content = MakeItem<QGroupBox>(area, 1072);
    auto* contentLayout = new QVBoxLayout(content);
    m_tree = MakeItem<CCheckTree>(content, IDC_PRINT_CHANNELS);
    m_tree->setHeaderHidden(true);
    m_tree->SetCheckBoxes(true);
    m_tree->setMinimumHeight(120);
    contentLayout->addWidget(m_tree);

    auto* header = MakeItem<QGroupBox>(area, 1073);
    auto* headerGrid = new QGridLayout(header);
    m_title = MakeItem<QLineEdit>(header, IDC_PRINT_TITLE);
    m_title->setMaxLength(kPrintTitleUnits - 1);
    m_time = MakeItem<QCheckBox>(header, IDC_PRINT_TIME);
    m_page = MakeItem<QCheckBox>(header, IDC_PRINT_PAGE);
    auto* titleLabel = MakeItem<QLabel>(header, 1102);
    // The buddy link lets a shortcut letter marked in the label's text move the focus to the edit.
    titleLabel->setBuddy(m_title);
    headerGrid->addWidget(titleLabel, 0, 0);
    headerGrid->addWidget(m_title, 0, 1, 1, 2);
    headerGrid->addWidget(m_time, 1, 1);
    headerGrid->addWidget(m_page, 1, 2);
    headerGrid->setColumnStretch(1, 1);

    auto* range = MakeItem<QGroupBox>(area, 1074);
    auto* rangeGrid = new QGridLayout(range);
    m_from = MakePicker(range, IDC_PRINT_FROM);
    m_to = MakePicker(range, IDC_PRINT_TO);
    auto* fromLabel = MakeItem<QLabel>(range, 1089);
    auto* toLabel = MakeItem<QLabel>(range, 1090);
    fromLabel->setBuddy(m_from);
    toLabel->setBuddy(m_to);
    rangeGrid->addWidget(fromLabel, 0, 0);
    rangeGrid->addWidget(m_from, 0, 1);
    rangeGrid->addWidget(toLabel, 1, 0);
    rangeGrid->addWidget(m_to, 1, 1);
    rangeGrid->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(header);
    right->addWidget(range);
    right->addStretch(1);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content, 1);
    row->addLayout(right, 1);
}

// Gives each used entry a root item with two children, list and curve. Entries whose bChannel is 0
// are skipped, so a root's row can differ from its entry: with only entries 0 and 2 in use, the
// second root is row 1 but stores index 2.
void CPrintDialogX::FillTree()
{
    m_tree->clear();
    if (!m_settings)
        return;
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < m_entries; ++i) {
        const ChartPrintChannel& e = m_settings->aChannels[i];
        if (!e.bChannel)
            continue;
        CString caption;
        // bChannel serves both as the mark that the entry is in use and as the number shown in the
        // caption.
        caption.Format(LoadLangString(IDS_CHANNEL_N), static_cast<int>(e.bChannel));
        QTreeWidgetItem* root = m_tree->InsertItem(caption.toQString(), nullptr, true);
        root->setData(0, Qt::UserRole, i);
        for (UINT id : {IDS_LIST, IDS_CURVE})
            m_tree->InsertItem(LoadLangString(id).toQString(), root, true);
        root->setExpanded(true);
        if (!first)
            first = root;
    }
    if (first)
        m_tree->scrollToItem(first, QAbstractItemView::PositionAtTop);
}

// The controls must exist before FillTree fills them and SetTexts looks them up by id. Both footer
// boxes start checked, whatever the settings hold; only the range is read from them.
BOOL CPrintDialogX::OnInitDialog()
{
    BuildControls();
    BuildExtension();
    CPrintDialog::OnInitDialog();
    FillTree();
    m_time->setChecked(true);
    m_page->setChecked(true);
    if (m_settings) {
        m_from->setDateTime(ToPickerTime(m_settings->dtListFrom));
        m_to->setDateTime(ToPickerTime(m_settings->dtListTo));
    }
    SetTexts();
    return TRUE;
}

void CPrintDialogX::OnOK()
{
    if (m_settings) {
        SetPrintTitle(*m_settings, m_title->text());
        // A child is recognised by its text, compared with the same string FillTree used. The list
        // and curve strings therefore have to differ, and the language must not change while the
        // dialog is open.
        const QString list = LoadLangString(IDS_LIST).toQString();
        for (int r = 0; r < m_tree->topLevelItemCount(); ++r) {
            QTreeWidgetItem* root = m_tree->topLevelItem(r);
            const int k = root->data(0, Qt::UserRole).toInt();
            if (k < 0 || k >= kPrintEntries)
                continue;
            ChartPrintChannel& e = m_settings->aChannels[k];
            for (int c = 0; c < root->childCount(); ++c) {
                QTreeWidgetItem* child = root->child(c);
                // Only the children are read; the check mark of the root itself is not stored.
                const BOOL checked = child->checkState(0) == Qt::Checked ? TRUE : FALSE;
                if (child->text(0) == list)
                    e.bList = checked;
                else
                    e.bCurve = checked;
            }
        }
        m_settings->bPrintTime = m_time->isChecked() ? TRUE : FALSE;
        m_settings->bPrintPageNumber = m_page->isChecked() ? TRUE : FALSE;
        m_settings->dtListFrom = FromPickerTime(m_from->dateTime());
        m_settings->dtListTo = FromPickerTime(m_to->dateTime());
        // Puts the range in ascending order: from 10:00 to 08:00 is stored as 08:00 to 10:00.
        // Equal times are swapped too, which changes nothing.
        if (!(m_settings->dtListFrom < m_settings->dtListTo))
            std::swap(m_settings->dtListFrom, m_settings->dtListTo);
    }
    // Called last, so the settings are complete by the time the base class takes over.
    CPrintDialog::OnOK();
}

void CPrintDialogX::OnCancel()
{
    CPrintDialog::OnCancel();
}

// The leading :: is needed, because inside the class the plain name means this member, which hides
// the free function.
QString CPrintDialogX::PrinterStateText(QPrinter::PrinterState state) const
{
    return ::PrinterStateText(state).toQString();
}

void CPrintDialogX::SetTexts()
{
    setWindowTitle(LoadLangString(IDS_PRINT_CAPTION).toQString());
    SetControlTexts(this, kTexts, static_cast<int>(std::size(kTexts)), SetControlCaption);
    for (int id : {1089, 1090})
        if (QWidget* w = Control(id))
            w->setEnabled(true);
}

/*
 * Points one QPrinter at an installed printer or a PDF file, as the user picks in a dialog.
 * DoModal builds the controls once, OnInitDialog fills them from the printer's present settings,
 * and OnOK writes the choice back through ApplyChoice before the dialog closes. Meanwhile the file
 * checkbox and the name list both lead to ShowPrinterDetails, which refreshes the texts and the
 * copies field. Widgets made through Named carry their numeric id as object name, and Control
 * finds them by it. Unless SetPrinter gives another, the printer is the shared one of
 * ProgramPrinter, so a choice made here is kept for later jobs.
 */
#include "platform/PrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/ProcessReset.h"

namespace {

QString Id(int id)
{
    return QString::number(id);
}

// Hands the widget back so that it can be created, named and stored in one expression: id 1139
// becomes the object name "1139".
template <class W>
W* Named(W* widget, int id)
{
    widget->setObjectName(Id(id));
    return widget;
}

// Holds the printer for both ProgramPrinter and its reset. Emptying the slot makes the next
// ProgramPrinter call create a new printer, so a reference taken before a reset must not be used
// after it.
std::unique_ptr<QPrinter>& ProgramPrinterSlot()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

}  // namespace

QPrinter& ProgramPrinter()
{
    std::unique_ptr<QPrinter>& slot = ProgramPrinterSlot();
    if (!slot) {
        slot = std::make_unique<QPrinter>(QPrinter::HighResolution);
        slot->setFullPage(false);
        // Replaces the resolution that the HighResolution mode picked.
        SetPrintResolution(*slot);
        // Outlives the printer: after a reset this branch runs again, and the flag keeps a second
        // reset from being added.
        static bool registered = false;
        if (!registered) {
            registered = true;
            ProcessReset::add([] { ProgramPrinterSlot().reset(); });
        }
    }
    return *slot;
}

void SetPrintResolution(QPrinter& printer)
{
    printer.setResolution(kPrintResolution);
}

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, QWidget* parent) : m_flags(flags)
{
    setParent(parent, windowFlags() | Qt::Dialog);
    if (printSetupOnly)
        m_flags |= PD_PRINTSETUP;
    // Borrowed, not owned. SetPrinter may replace it, even with null, which the methods below test
    // for.
    m_printer = &ProgramPrinter();
}

CPrintDialog::~CPrintDialog() = default;

int CPrintDialog::DoModal()
{
    // OnInitDialog calls this too, and the second call returns at once. Calling it here gives an
    // override its controls even before it reaches the base method.
    BuildControls();
    // An override that returns FALSE ends the call with IDCANCEL, and the dialog is never shown.
    if (!OnInitDialog())
        return IDCANCEL;
    return RunModal(*this, m_templateId) == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Reads m_flags only on the first call, so the flag for the Help button must be set before that.
void CPrintDialog::BuildControls()
{
    if (m_built)
        return;
    m_built = true;
    m_printerGroup = Named(new QGroupBox(this), IDC_PRINTER_GROUP);
    auto* grid = new QGridLayout(m_printerGroup);
    m_name = Named(new QComboBox(m_printerGroup), IDC_PRINTER_NAME);
    m_name->setMinimumWidth(220);
    auto* properties = Named(new QPushButton(m_printerGroup), IDC_PRINTER_PROPERTIES);
    auto* nameLabel = Named(new QLabel(m_printerGroup), IDC_PRINTER_NAME_LABEL);
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(properties, 0, 2);
    // The three arrays run in parallel: entry i fills row i + 1. For i = 2 the "where" label goes
    // to row 3, column 0, and its value spans columns 1 and 2.
    const int labels[] = {IDC_PRINTER_STATUS_LABEL, IDC_PRINTER_TYPE_LABEL, IDC_PRINTER_WHERE_LABEL,
                          IDC_PRINTER_COMMENT_LABEL};
    QLabel** values[] = {&m_status, &m_type, &m_where, &m_comment};
    const int valueIds[] = {IDC_PRINTER_STATUS, IDC_PRINTER_TYPE, IDC_PRINTER_WHERE, IDC_PRINTER_COMMENT};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(Named(new QLabel(m_printerGroup), labels[i]), i + 1, 0);
        *values[i] = Named(new QLabel(m_printerGroup), valueIds[i]);
        grid->addWidget(*values[i], i + 1, 1, 1, 2);
    }
    // Printing to a PDF file stays offered: many machines have no printer at all.
    m_toFile = Named(new QCheckBox(m_printerGroup), IDC_PRINT_TO_FILE);
    m_file = new QLineEdit(m_printerGroup);
    m_file->setObjectName(QStringLiteral("PrintFileName"));
    m_browse = new QToolButton(m_printerGroup);
    m_browse->setText(QStringLiteral("..."));
    grid->addWidget(m_toFile, 5, 0);
    grid->addWidget(m_file, 5, 1);
    grid->addWidget(m_browse, 5, 2);
    auto* copiesLabel = Named(new QLabel(m_printerGroup), IDC_PRINT_COPIES_LABEL);
    m_copies = Named(new QSpinBox(m_printerGroup), IDC_PRINT_COPIES);
    m_copies->setRange(1, kMaxPrintCopies);
    copiesLabel->setBuddy(m_copies);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(m_copies);
    copiesRow->addStretch(1);
    grid->addWidget(copiesLabel, 6, 0);
    grid->addLayout(copiesRow, 6, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    m_extension = new QWidget(this);
    m_extension->setObjectName(QStringLiteral("PrintExtension"));

    auto* buttons = new QDialogButtonBox(this);
    if (m_flags & PD_SHOWHELP)
        Named(buttons->addButton(QString(), QDialogButtonBox::HelpRole), IDC_PRINT_HELP);
    auto* ok = Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), IDOK);
    auto* cancel = Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    ok->setDefault(true);

    auto* top = new QVBoxLayout(this);
    top->addWidget(m_printerGroup);
    // Stretch 1 gives this area the extra height when the dialog grows.
    top->addWidget(m_extension, 1);
    top->addWidget(buttons);

    // The lambdas call the virtual OnOK and OnCancel, so an override decides whether and how the
    // dialog closes.
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(properties, &QPushButton::clicked, this, [this] { OpenProperties(); });
    connect(m_browse, &QToolButton::clicked, this, [this] { BrowseFile(); });
    connect(m_toFile, &QCheckBox::toggled, this, [this] { OnPrintToFile(); });
    connect(m_name, &QComboBox::currentIndexChanged, this, [this] { ShowPrinterDetails(); });
}

BOOL CPrintDialog::OnInitDialog()
{
    BuildControls();
    // A second DoModal comes through here again, so the old names have to go first.
    m_name->clear();
    const QStringList names = QPrinterInfo::availablePrinterNames();
    m_name->addItems(names);
    // The file box starts ticked when there is no printer object, when it already writes PDF, or
    // when no printer is installed.
    const bool toFile = !m_printer || m_printer->outputFormat() == QPrinter::PdfFormat || names.isEmpty();
    QString current = m_printer ? m_printer->printerName() : QString();
    if (current.isEmpty())
        current = QPrinterInfo::defaultPrinterName();
    const int at = m_name->findText(current);
    // A name that is no longer installed falls back to the first entry. With an empty list the
    // index is -1, which ApplyChoice treats as printing to a file.
    m_name->setCurrentIndex(at >= 0 ? at : (names.isEmpty() ? -1 : 0));
    QString file = m_printer ? m_printer->outputFileName() : QString();
    if (file.isEmpty())
        file = m_defaultFile;
    m_file->setText(file);
    m_toFile->setChecked(toFile);
    m_copies->setValue(1);
    // Called directly because setChecked emits toggled only on a change; a box that stays unticked
    // would leave the enabled states unset.
    OnPrintToFile();
    ShowPrinterDetails();
    return TRUE;
}

void CPrintDialog::OnOK()
{
    if (ApplyChoice())
        accept();
}

void CPrintDialog::OnCancel()
{
    reject();
}

// Null when no child has this id, for instance before the controls are built.
QWidget* CPrintDialog::Control(int id) const
{
    return findChild<QWidget*>(Id(id));
}

// The null tests allow a call before BuildControls; the answer is then empty.
QString CPrintDialog::ChosenPrinter() const
{
    return m_toFile && m_toFile->isChecked() ? QString() : (m_name ? m_name->currentText() : QString());
}

QString CPrintDialog::ChosenFile() const
{
    return m_toFile && m_toFile->isChecked() ? m_file->text().trimmed() : QString();
}

BOOL CPrintDialog::ApplyChoice()
{
    // With no printer to configure, OK simply closes the dialog.
    if (!m_printer)
        return TRUE;
    if (m_toFile->isChecked() || m_name->currentIndex() < 0) {
        if (ChosenFile().isEmpty())
            BrowseFile();
        const QString file = m_file->text().trimmed();
        // The field is read again after browsing; it is still empty if the user cancelled there,
        // and FALSE keeps the dialog open.
        if (file.isEmpty())
            return FALSE;
        // Set explicitly so that a file name without a .pdf suffix gives PDF output too.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(file);
    } else {
        // Clears a file name left from an earlier choice and returns QPrinter to native output
        // before the printer is named.
        m_printer->setOutputFileName(QString());
        m_printer->setPrinterName(m_name->currentText());
    }
    // A disabled field means the device makes no copies itself, so the number shown in it is
    // ignored.
    m_printer->setCopyCount(m_copies->isEnabled() ? m_copies->value() : 1);
    return TRUE;
}

void CPrintDialog::ShowPrinterDetails()
{
    const bool toFile = m_toFile->isChecked();
    // A name without an installed printer, or an empty one, yields a null info.
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_name->currentText());
    m_status->setText(toFile || info.isNull() ? QString() : PrinterStateText(info.state()));
    m_type->setText(toFile ? QStringLiteral("PDF") : info.makeAndModel());
    m_where->setText(toFile ? QString() : info.location());
    m_comment->setText(toFile ? QString() : info.description());
    // The enabled state set here is also what ApplyChoice goes by when it reads the number of
    // copies.
    const bool copies = CanMakeCopies() != FALSE;
    m_copies->setEnabled(copies);
    if (QWidget* label = Control(IDC_PRINT_COPIES_LABEL))
        label->setEnabled(copies);
}

BOOL CPrintDialog::CanMakeCopies() const
{
    // A throwaway printer answers the question, so m_printer stays as it is until the choice is
    // applied. An empty name stands for the PDF file.
    QPrinter probe(QPrinter::HighResolution);
    const QString name = ChosenPrinter();
    if (name.isEmpty())
        probe.setOutputFormat(QPrinter::PdfFormat);
    else
        probe.setPrinterName(name);
    return probe.supportsMultipleCopies() ? TRUE : FALSE;
}

QString CPrintDialog::PrinterStateText(QPrinter::PrinterState state) const
{
    switch (state) {
    case QPrinter::Idle: return QStringLiteral("Ready");
    case QPrinter::Active: return QStringLiteral("Printing");
    case QPrinter::Aborted: return QStringLiteral("Aborted");
    case QPrinter::Error: return QStringLiteral("Error");
    }
    // Reached only by a value outside the cases above.
    return QString();
}

void CPrintDialog::OnPrintToFile()
{
    const bool toFile = m_toFile->isChecked();
    // With no printers installed the list stays disabled even when the box is unticked.
    m_name->setEnabled(!toFile && m_name->count() > 0);
    m_file->setEnabled(toFile);
    m_browse->setEnabled(toFile);
    if (QWidget* properties = Control(IDC_PRINTER_PROPERTIES))
        properties->setEnabled(m_printer != nullptr);
    ShowPrinterDetails();
}

void CPrintDialog::BrowseFile()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    // Added when the user types a name without a suffix: "report" becomes "report.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Starts from what the field holds, else from the caller's default. Cancelling leaves the
    // field as it was.
    const QString start = m_file->text().trimmed().isEmpty() ? m_defaultFile : m_file->text().trimmed();
    if (!start.isEmpty())
        dialog.selectFile(start);
    if (RunFileDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_file->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

void CPrintDialog::OpenProperties()
{
    if (!m_printer)
        return;
    // The page setup has to work on the printer selected in the list. It edits the live printer,
    // so the name and the page settings take effect here and not at OK.
    if (!m_toFile->isChecked() && m_name->currentIndex() >= 0)
        m_printer->setPrinterName(m_name->currentText());
    QPageSetupDialog setup(m_printer, this);
    RunModal(setup);
}

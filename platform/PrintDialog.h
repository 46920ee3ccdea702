#pragma once
// The print dialog: the printer choice (an installed printer or a PDF file), its status,
// type, location and comment, and room for a caller's own controls. OK applies the choice
// to the printer it was given.

#include <QDialog>
#include <QPrinter>

#include "platform/CWndT.h"
#include "platform/wintypes.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// Control ids of the printer part.
constexpr int IDC_PRINTER_GROUP = 1075;
constexpr int IDC_PRINTER_NAME_LABEL = 1093;
constexpr int IDC_PRINTER_NAME = 1139;
constexpr int IDC_PRINTER_PROPERTIES = 1025;
constexpr int IDC_PRINTER_STATUS_LABEL = 1095;
constexpr int IDC_PRINTER_TYPE_LABEL = 1094;
constexpr int IDC_PRINTER_WHERE_LABEL = 1097;
constexpr int IDC_PRINTER_COMMENT_LABEL = 1096;
constexpr int IDC_PRINTER_STATUS = 1099;
constexpr int IDC_PRINTER_TYPE = 1098;
constexpr int IDC_PRINTER_WHERE = 1101;
constexpr int IDC_PRINTER_COMMENT = 1100;
constexpr int IDC_PRINT_TO_FILE = 1040;
constexpr int IDC_PRINT_COPIES_LABEL = 1092;
constexpr int IDC_PRINT_COPIES = 1154;
constexpr int kMaxPrintCopies = 9999;
constexpr int IDC_PRINT_HELP = 1038;

class CPrintDialog : public CWndT<QDialog> {
    Q_OBJECT
public:
    CPrintDialog(BOOL printSetupOnly, DWORD flags, QWidget* parent);
    ~CPrintDialog() override;

    // The printer OK configures; the program's printer unless set.
    void SetPrinter(QPrinter* printer) { m_printer = printer; }
    QPrinter* GetPrinter() const { return m_printer; }
    DWORD Flags() const { return m_flags; }
    void SetFlags(DWORD flags) { m_flags = flags; }
    // The template the dialog stands for (its id in the modal hook).
    void SetTemplateId(UINT id) { m_templateId = id; }
    UINT TemplateId() const { return m_templateId; }
    // The file offered when printing to a file.
    void SetDefaultFileName(const QString& path) { m_defaultFile = path; }

    // Builds the controls on first use, then OnInitDialog; IDOK or IDCANCEL.
    int DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // The caller's controls go here, right of the printer part.
    QWidget* ExtensionArea() const { return m_extension; }
    QWidget* Control(int id) const;
    QWidget* Item(int id) const { return Control(id); }
    // The printer chosen: an installed printer's name, empty for a PDF file.
    QString ChosenPrinter() const;
    QString ChosenFile() const;

protected:
    void BuildControls();
    // Applies the choice and the copies to the printer; FALSE (and the dialog stays) when no
    // file is named.
    BOOL ApplyChoice();
    // Whether the chosen printer (or file) makes copies itself.
    virtual BOOL CanMakeCopies() const;
    // The text of a printer's state.
    virtual QString PrinterStateText(QPrinter::PrinterState state) const;

private:
    void ShowPrinterDetails();
    void OnPrintToFile();
    void BrowseFile();
    void OpenProperties();

    QPrinter* m_printer = nullptr;
    DWORD m_flags;
    UINT m_templateId = 0;
    QString m_defaultFile;
    bool m_built = false;
    QGroupBox* m_printerGroup = nullptr;
    QComboBox* m_name = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_where = nullptr;
    QLabel* m_comment = nullptr;
    QCheckBox* m_toFile = nullptr;
    QLineEdit* m_file = nullptr;
    QToolButton* m_browse = nullptr;
    QSpinBox* m_copies = nullptr;
    QWidget* m_extension = nullptr;
};

// The program's one printer: print setup changes it, every print dialog starts from it.
QPrinter& ProgramPrinter();
// A printer at the resolution every job prints at: fine enough for paper, coarse enough
// that a chart page of a long document prints in about the time of a full-screen repaint.
constexpr int kPrintResolution = 300;
void SetPrintResolution(QPrinter& printer);

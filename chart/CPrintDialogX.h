#pragma once
// The print dialog of the chart view: the printer choice, and which channels are listed
// and charted, the title, the footer items and the list range.

#include "chart/ChartPrintPlan.h"
#include "platform/PrintDialog.h"

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class CCheckTree;

constexpr UINT IDD_PRINT_CHART = 159;
constexpr int IDC_PRINT_CHANNELS = 1071;
constexpr int IDC_PRINT_TITLE = 1001;
constexpr int IDC_PRINT_TIME = 1026;
constexpr int IDC_PRINT_PAGE = 1027;
constexpr int IDC_PRINT_FROM = 1200;
constexpr int IDC_PRINT_TO = 1201;

// The text of a printer's state (strings 61715 to 61718).
CString PrinterStateText(QPrinter::PrinterState state);

class CPrintDialogX : public CPrintDialog {
    Q_OBJECT
public:
    CPrintDialogX(BOOL printSetupOnly, DWORD flags, QWidget* parent);
    ~CPrintDialogX() override;

    void SetChannelData(ChartPrintSettings* settings, int entryCount);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void SetTexts();

    CCheckTree* ChannelTree() const { return m_tree; }

protected:
    QString PrinterStateText(QPrinter::PrinterState state) const override;

private:
    void BuildExtension();
    void FillTree();

    CCheckTree* m_tree = nullptr;
    QLineEdit* m_title = nullptr;
    QCheckBox* m_time = nullptr;
    QCheckBox* m_page = nullptr;
    QDateTimeEdit* m_from = nullptr;
    QDateTimeEdit* m_to = nullptr;
    ChartPrintSettings* m_settings = nullptr;
    int m_entries = 0;
    bool m_extensionBuilt = false;
};

#pragma once
// The communication options: what to do when a logger is detected, which port (advanced
// part) and the reply timeout. Modal; the main frame reads the results after IDOK.

#include <QDialog>

#include "platform/CString.h"
#include "platform/wintypes.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

class CComset : public QDialog {
public:
    static constexpr int IDD = 151;

    explicit CComset(QWidget* parent = nullptr);

    // A typed timeout: decimal, unsigned 32 bits (saturating), held to 200..2000.
    static int ClampTimeoutText(const QString& text);

    int m_nRadio = 0;
    int m_nLinkOption = 0;
    int m_nPort = 0;
    int m_nTimeout = 0;
    int m_bAdvanced = 0;

protected:
    void accept() override { OnOK(); }

private:
    void Build();
    void OnInitDialog();
    void FillDeviceCombo();
    void OnAdvanced();
    void OnOK();

    QButtonGroup* m_pRadios = nullptr;
    QComboBox* m_pDevices = nullptr;
    QLineEdit* m_pTimeout = nullptr;
    QPushButton* m_pAdvanced = nullptr;
};

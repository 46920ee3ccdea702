#pragma once
// The online acquisition options: the sampling interval, autosave and the online folder.
// Modal; it reads and writes the user configuration directly.

#include <QDialog>

#include "platform/CWndT.h"
#include "platform/wintypes.h"

class QCheckBox;
class QLineEdit;

class CInstantOption : public CWndT<QDialog> {
public:
    static constexpr UINT IDD = 152;
    static constexpr UINT MIN_INTERVAL = 5;
    static constexpr UINT MAX_INTERVAL = 86400;

    explicit CInstantOption(QWidget* parent = nullptr);

    // A typed interval: decimal digits (blanks around them allowed), saturating; anything
    // else reads as 0.
    static UINT ParseInterval(const QString& text);

protected:
    void accept() override { OnOK(); }

private:
    void Build();
    void OnInitDialog();
    void OnBrowse();
    void OnOK();
    BOOL Validate();
    void SaveSettings();

    QLineEdit* m_pInterval = nullptr;
    QCheckBox* m_pAutoSave = nullptr;
    QLineEdit* m_pFolder = nullptr;
};

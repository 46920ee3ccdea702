#pragma once
// The interface language: the languages whose library is in the Lang folder, of the three the
// program offers. OK with another language switches at once and tells every window.

#include <QDialog>

#include "platform/CWndT.h"
#include "platform/wintypes.h"

class QComboBox;

class CLangSel : public CWndT<QDialog> {
public:
    static constexpr UINT IDD = 227;

    explicit CLangSel(QWidget* parent = nullptr);

    QComboBox* Combo() const { return m_pCombo; }

protected:
    void accept() override { OnOK(); }

private:
    void Build();
    void OnInitDialog();
    void FillLanguages();
    void OnOK();

    QComboBox* m_pCombo = nullptr;
};

#pragma once
// The small dialog in which the user picks a date and time for the logger's clock.

#include <QDialog>

#include "platform/COleDateTime.h"
#include "platform/wintypes.h"

class CDateTimePicker;
class QGroupBox;
class QPushButton;

class CAdjustClockDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr UINT IDD = 693;

    explicit CAdjustClockDlg(const COleDateTime& start, QWidget* parent = nullptr);

    CDateTimePicker* Picker() const { return m_Picker; }

    COleDateTime m_Time;

private:
    void LocalizeControls();
    void OnOK();

    CDateTimePicker* m_Picker;
    QGroupBox* m_pGroup;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
};

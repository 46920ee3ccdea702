#pragma once
// The date-range dialog of the document window ("查找"): a begin and an end picker; OK
// only when the begin is not later than the end, to the whole second.

#include <QDialog>

#include "platform/COleDateTime.h"
#include "platform/CWndT.h"

class QDateTimeEdit;
class QLabel;
class QPushButton;

constexpr UINT IDD_DATETIME_SEL = 207;

// A picker's value and back: plain wall-clock fields, never through a time zone.
QDateTime ToPickerTime(const COleDateTime& time);
COleDateTime FromPickerTime(const QDateTime& time);

class CDateTimeSel : public CWndT<QDialog> {
public:
    CDateTimeSel(const COleDateTime& begin, const COleDateTime& end, QWidget* parent = nullptr);

    // Runs the dialog; QDialog::Accepted with the range in begin and end.
    int DoModal();

    COleDateTime m_cBegin;
    COleDateTime m_cEnd;

    QDateTimeEdit* BeginPicker() const { return m_pBegin; }
    QDateTimeEdit* EndPicker() const { return m_pEnd; }
    // OK: both pickers are read; a begin later than the end shows string 469 and stays.
    void OnOK();

private:
    void OnInitDialog();

    QDateTimeEdit* m_pBegin;
    QDateTimeEdit* m_pEnd;
    QLabel* m_pBeginLabel;
    QLabel* m_pEndLabel;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
};

#pragma once
// Dialog data exchange: fields to controls and back. Saving a field checks it; an int edit
// that holds no integer shows string 61712, takes the focus and fails the exchange.

#include <QString>

#include <initializer_list>
#include <vector>

#include "platform/wintypes.h"

class QAbstractButton;
class QLineEdit;
class QRadioButton;
class QWidget;

constexpr UINT AFX_IDP_PARSE_INT = 61712;

class CDataExchange {
public:
    explicit CDataExchange(BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}
    BOOL m_bSaveAndValidate;
    bool Failed() const { return m_failed; }
    // Shows the message of string id, focuses control and marks the exchange failed.
    void Fail(QWidget* control, UINT messageId);

private:
    bool m_failed = false;
};

// Optional blanks, an optional sign, digits, optional blanks; saturates at the int range.
bool ParseDdxInt(const QString& text, int* value);

void DDX_Text(CDataExchange* dx, QLineEdit* edit, int& value);
void DDX_Check(CDataExchange* dx, QAbstractButton* box, BOOL& value);
// The index of the checked radio of a group, -1 when none; -1 unchecks them all.
void DDX_Radio(CDataExchange* dx, const std::vector<QRadioButton*>& group, int& value);

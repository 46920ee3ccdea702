/*
 * Copies values between dialog fields and Qt widgets, in the direction given by
 * m_bSaveAndValidate. One CDataExchange is passed through a series of DDX calls. Once a field
 * fails, the later calls return without touching their widget or value, so the user sees one
 * message. Values saved before the failure stay saved.
 */
#include "platform/DataExchange.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

#include <climits>

#include "platform/MessageBox.h"

void CDataExchange::Fail(QWidget* control, UINT messageId)
{
    if (m_failed)
        return;
    m_failed = true;
    AfxMessageBox(messageId, MB_OK | MB_ICONEXCLAMATION);
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
}

bool ParseDdxInt(const QString& text, int* value)
{
    int i = 0;
    const int n = text.size();
    auto blank = [&](int k) { return k < n && (text[k] == u' ' || text[k] == u'\t'); };
    while (blank(i))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    const int digitsFrom = i;
    long long v = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        // Stops growing past 2147483648, so long input cannot overflow while its digits are still
        // consumed. "99999999999" stops at 9999999999 and is clamped to 2147483647; "-2147483648"
        // comes out exactly.
        if (v <= static_cast<long long>(INT_MAX) + 1)
            v = v * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    // Blanks or a sign alone are not a number. This and the trailing-text check return before
    // *value is set.
    if (i == digitsFrom)
        return false;
    while (blank(i))
        ++i;
    if (i != n)
        return false;
    if (negative)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    if (v < INT_MIN)
        v = INT_MIN;
    *value = static_cast<int>(v);
    return true;
}

void DDX_Text(CDataExchange* dx, QLineEdit* edit, int& value)
{
    if (!dx || !edit || dx->Failed())
        return;
    if (!dx->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    int parsed = 0;
    if (ParseDdxInt(edit->text(), &parsed))
        value = parsed;
    else
        dx->Fail(edit, AFX_IDP_PARSE_INT);
}

void DDX_Check(CDataExchange* dx, QAbstractButton* box, BOOL& value)
{
    if (!dx || !box || dx->Failed())
        return;
    if (dx->m_bSaveAndValidate)
        value = box->isChecked() ? TRUE : FALSE;
    else
        box->setChecked(value != FALSE);
}

void DDX_Radio(CDataExchange* dx, const std::vector<QRadioButton*>& group, int& value)
{
    if (!dx || dx->Failed())
        return;
    if (dx->m_bSaveAndValidate) {
        // Stays -1 if none is checked; if several are, the last one wins.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i] && group[i]->isChecked())
                value = static_cast<int>(i);
        return;
    }
    for (size_t i = 0; i < group.size(); ++i) {
        // A null entry is skipped but keeps its index, so the other buttons' values do not shift.
        if (!group[i])
            continue;
        const bool autoExclusive = group[i]->autoExclusive();
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so the value
        // -1 could not clear the group without this. The former setting is put back afterwards.
        group[i]->setAutoExclusive(false);
        group[i]->setChecked(static_cast<int>(i) == value);
        group[i]->setAutoExclusive(autoExclusive);
    }
}

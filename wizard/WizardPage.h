#pragma once
// The page scheme of every wizard: a header title by step, a subtitle, the picture on the left,
// the device objects, and the Wizard97 slots that the sheet drives.

#include <QFont>
#include <QWizardPage>

#include "platform/wintypes.h"

class CDeviceConfig;
class CDeviceConfig2;
class CDeviceInfo;
class CDeviceInfo2;
class QLabel;
class QLineEdit;

struct WizardPageArgs {
    int step = 1;
    CDeviceInfo* info = nullptr;     // read only
    CDeviceConfig* config = nullptr; // the pages write into it
    int bLastPage = 0;               // remote-alarm page only
};

// Button flags of the set-wizard-buttons message.
constexpr int PSWIZB_BACK = 0x1;
constexpr int PSWIZB_NEXT = 0x2;
constexpr int PSWIZB_FINISH = 0x4;
constexpr int PSWIZB_DISABLEDFINISH = 0x8;
constexpr int WIZ_BUTTONS_FIRST = PSWIZB_NEXT | PSWIZB_DISABLEDFINISH;                 // 10
constexpr int WIZ_BUTTONS_MIDDLE = PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_DISABLEDFINISH;  // 11
constexpr int WIZ_BUTTONS_LAST = PSWIZB_BACK | PSWIZB_FINISH;                          // 5

class CWizardPage : public QWizardPage {
public:
    CWizardPage(UINT templateId, UINT subtitleId, const WizardPageArgs& args);

    UINT TemplateId() const { return m_nTemplate; }
    int Step() const { return m_nStep; }

    // Once per run, at the first activation.
    virtual BOOL OnInitDialog() { return TRUE; }
    // At every activation.
    virtual BOOL OnSetActive() { return TRUE; }
    // 0 goes on, -1 stays.
    virtual LRESULT OnWizardNext() { return 0; }
    virtual BOOL OnWizardFinish() { return TRUE; }

    // The sheet's activation call.
    void Activate();
    // A fixed-pitch font in which a CJK character takes two columns, for the padded texts.
    static QFont ColumnFont();

protected:
    // Posts the button flags to the sheet, as the class library does.
    void SetWizardButtons(int flags);
    // The area right of the picture where the page lays out its controls.
    QWidget* Body() const { return m_pBody; }
    // The second-generation objects of the second-generation pages.
    CDeviceInfo2& Info2() const;
    CDeviceConfig2& Config2() const;
    // An edit that takes digits only.
    static QLineEdit* DigitEdit(QWidget* parent);
    template <class T>
    T* Named(T* widget, UINT id) const
    {
        widget->setObjectName(QString::number(id));
        return widget;
    }
    template <class T>
    T* Control(UINT id) const
    {
        return findChild<T*>(QString::number(id));
    }
    void initializePage() override;
    void cleanupPage() override {}
    bool validatePage() override;

    CDeviceInfo* m_pInfo;
    CDeviceConfig* m_pConfig;

private:
    UINT m_nTemplate;
    int m_nStep;
    bool m_bInitialised = false;
    QWidget* m_pBody;
};

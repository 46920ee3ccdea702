// Message boxes, modal dialogs and help through their hooks; auto answer.
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/UiRecorder.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Installs a predictable text resolver for one scope. The setter hands back the resolver it
// replaces, and the destructor puts that one back. For id 367 with "COM3" as first argument the
// text is "text 367 [COM3]"; without arguments the brackets stay empty.
class ScopedResolver {
public:
    ScopedResolver()
    {
        m_previous = SetMessageTextResolver([](UINT id, const QVariantList& args) {
            return QStringLiteral("text %1 [%2]").arg(id).arg(args.value(0).toString());
        });
    }
    ~ScopedResolver() { SetMessageTextResolver(m_previous); }

private:
    MessageTextResolver m_previous;
};

// Sets an environment variable for one scope. The old state is read in the member initialisers,
// which run before the constructor body overwrites it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name), m_saved(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals passed
    // here do.
    const char* m_name;
    QByteArray m_saved;
    bool m_had;
};

// Has no Q_OBJECT macro, so its meta-object is the one of QDialog and the recorder sees "QDialog"
// as the class name.
class OkCancelDialog : public QDialog {
public:
    OkCancelDialog()
    {
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        (new QVBoxLayout(this))->addWidget(box);
    }
};

}  // namespace

TEST(MessageBoxHook, RecordsIdArgumentsAndResolvedText)
{
    ScopedResolver resolver;
    UiRecorder ui;
    EXPECT_EQ(AfxMessageBox(367, MB_OK | MB_ICONERROR, {QStringLiteral("COM3"), 5}), IDOK);
    ASSERT_EQ(ui.calls().size(), 1u);
    const UiRecorder::Call& call = ui.calls()[0];
    EXPECT_EQ(call.kind, UiRecorder::Kind::MessageBox);
    EXPECT_EQ(call.id, 367u);
    EXPECT_EQ(call.type, MB_OK | MB_ICONERROR);
    // Both arguments are recorded, although the resolved text uses just the first.
    EXPECT_EQ(call.args, (QVariantList{QStringLiteral("COM3"), 5}));
    EXPECT_EQ(call.text, QStringLiteral("text 367 [COM3]"));
}

TEST(MessageBoxHook, AnswersDefaultButtonUnlessOneIsQueued)
{
    struct Case {
        UINT type;
        int expected;
    };
    UiRecorder ui;
    // The default-button flag picks the answer: MB_YESNO with the second button gives IDNO.
    // MB_OKCANCEL has no third button, so asking for it falls back to the first, IDOK.
    for (const Case& c : {Case{MB_OK, IDOK}, Case{MB_YESNO, IDYES}, Case{MB_YESNO | MB_DEFBUTTON2, IDNO},
                          Case{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}, Case{MB_OKCANCEL | MB_DEFBUTTON3, IDOK},
                          Case{MB_RETRYCANCEL, IDRETRY}})
        EXPECT_EQ(AfxMessageBox(1, c.type), c.expected) << c.type;
    // A queued answer serves one call: box 2 takes IDNO, and box 3 is back to its default, IDYES.
    ui.queueAnswer(IDNO);
    EXPECT_EQ(AfxMessageBox(2, MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(3, MB_YESNO), IDYES);
    // The six leading ones come from the table above, one for each case.
    EXPECT_EQ(ui.messageIds(), (std::vector<UINT>{1, 1, 1, 1, 1, 1, 2, 3}));
}

TEST(MessageBoxHook, ReadyTextHasIdZero)
{
    UiRecorder ui;
    MessageBoxText(QStringLiteral("plain"), MB_OK);
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].id, 0u);
    EXPECT_EQ(ui.calls()[0].text, QStringLiteral("plain"));
}

TEST(ModalHook, DialogsAndTheFolderPickerPassThroughIt)
{
    UiRecorder ui;
    OkCancelDialog dialog;
    // With nothing queued, the recorder answers a dialog with Rejected, unlike a message box,
    // which gets its default button.
    EXPECT_EQ(RunModal(dialog, 176), QDialog::Rejected);
    ui.queueAnswer(QDialog::Accepted);
    EXPECT_EQ(RunModal(dialog, 177), QDialog::Accepted);

    // The handler stands in for the user: what it leaves in request.text becomes the chosen
    // folder, and its return value decides whether the choice counts.
    ui.setDialogHandler([](QDialog&, ModalRequest& request) {
        request.text = QStringLiteral("/chosen/folder");
        return int(QDialog::Accepted);
    });
    QString folder = QStringLiteral("/start");
    EXPECT_TRUE(BrowseForFolder(nullptr, QStringLiteral("pick"), folder));
    EXPECT_EQ(folder, QStringLiteral("/chosen/folder"));
    ui.setDialogHandler([](QDialog&, ModalRequest&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(BrowseForFolder(nullptr, QStringLiteral("pick"), folder));
    EXPECT_EQ(folder, QStringLiteral("/chosen/folder"));  // unchanged when cancelled

    // Two dialogs and two folder pickers make four calls, so index 2 is the first picker. Its
    // recorded text is the start folder and not the handler's choice, so the call is recorded
    // before the handler changes the request.
    ASSERT_EQ(ui.calls().size(), 4u);
    EXPECT_EQ(ui.calls()[0].id, 176u);
    EXPECT_EQ(ui.calls()[0].className, QStringLiteral("QDialog"));  // the meta-object's class name
    EXPECT_EQ(ui.calls()[2].className, QStringLiteral("FolderPicker"));
    EXPECT_EQ(ui.calls()[2].text, QStringLiteral("/start"));
}

TEST(HelpHook, RecordsThePathAndItsAnswer)
{
    UiRecorder ui;
    EXPECT_TRUE(OpenHelpFile(QStringLiteral("/p/Lang/en_US.chm")));
    // Until this is set, the recorder reports that help was opened.
    ui.setHelpResult(false);
    EXPECT_FALSE(OpenHelpFile(QStringLiteral("/p/Lang/zh_CN.chm")));
    ASSERT_EQ(ui.calls().size(), 2u);
    EXPECT_EQ(ui.calls()[0].kind, UiRecorder::Kind::Help);
    EXPECT_EQ(ui.calls()[0].text, QStringLiteral("/p/Lang/en_US.chm"));
}

TEST(UiRecorder, RestoresThePreviousHooks)
{
    UiRecorder outer;
    {
        // The inner recorder takes over the hooks while it lives and gives them back to the outer
        // one when its scope ends. So box 10 reaches only the inner one, and box 11 the outer one.
        UiRecorder inner;
        AfxMessageBox(10);
        EXPECT_EQ(inner.calls().size(), 1u);
    }
    AfxMessageBox(11);
    EXPECT_EQ(outer.messageIds(), std::vector<UINT>{11});
}

TEST(AutoAnswer, AnswersBoxesAndDialogsWithTheDefaultButtonAndReportsTheId)
{
    // No UiRecorder is created here, because a hook takes precedence over the auto answer and
    // would hide it.
    ScopedEnv env("QVARE_AUTO_ANSWER", "1");
    testing::internal::CaptureStderr();
    const int box = AfxMessageBox(480, MB_YESNO | MB_DEFBUTTON2);
    // The button box makes OK the default button, so the auto answer accepts this dialog; the bare
    // one below has nothing to press.
    OkCancelDialog dialog;
    const int modal = RunModal(dialog, 151);
    QDialog bare;  // no default button: rejected
    const int bareResult = RunModal(bare, 152);
    QString folder = QStringLiteral("/start");
    const BOOL picked = BrowseForFolder(nullptr, QString(), folder);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(box, IDNO);
    EXPECT_EQ(modal, QDialog::Accepted);
    EXPECT_EQ(bareResult, QDialog::Rejected);
    EXPECT_TRUE(picked);
    // The automatic answer accepts the picker with the folder it was given.
    EXPECT_EQ(folder, QStringLiteral("/start"));
    EXPECT_NE(err.find("message 480"), std::string::npos) << err;
    EXPECT_NE(err.find("dialog 151"), std::string::npos) << err;
    EXPECT_NE(err.find("dialog 152"), std::string::npos) << err;
}

TEST(AutoAnswer, OnlyTheValueOneTurnsItOn)
{
    ScopedEnv env("QVARE_AUTO_ANSWER", "0");
    UiRecorder ui;  // a hook still wins; the box must not block
    AfxMessageBox(1);
    EXPECT_EQ(ui.calls().size(), 1u);
}

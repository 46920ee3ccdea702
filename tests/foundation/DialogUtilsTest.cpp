/*
 * Checks the folding of a dialog and the folder picker. FoldTest builds a new dialog with three
 * controls for each test, and FoldDialog is judged by the frame height, the enabled states and the
 * focus. PickerAnswer installs a modal hook that answers in place of a user, so Browse gets a
 * result and a folder at once. That hook is shared state, so PickerAnswer puts the former one back
 * when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "foundation/BrowseFolder.h"
#include "foundation/FoldDialog.h"
#include "platform/ModalDialog.h"

namespace {

// A bare dialog whose controls are named by their ids, at y 10, 100 and 200.
class FoldTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dialog.setGeometry(100, 120, 300, 300);
        // Qt's default tab order is the order of creation, so the edit must be made first to be
        // the first tab stop, as the last fold test expects.
        m_edit = place(new QLineEdit(&m_dialog), 1001, 10);
        m_button = place(new QPushButton(QStringLiteral("fold"), &m_dialog), 1002, 100);
        m_check = place(new QCheckBox(QStringLiteral("more"), &m_dialog), 1003, 200);
    }
    template <typename W>
    W* place(W* widget, int id, int y)
    {
        widget->setObjectName(QString::number(id));
        widget->setGeometry(10, y, 120, 24);
        return widget;
    }
    int frameTop() const { return m_dialog.frameGeometry().top(); }

    // Owns the controls as their parent, so the plain pointers below need no delete.
    QDialog m_dialog;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
    QCheckBox* m_check = nullptr;
};

TEST_F(FoldTest, HeightEndsAtTheMarkAndLowerControlsAreDisabled)
{
    const QPoint position = m_dialog.frameGeometry().topLeft();
    // Both tops are in screen coordinates, so their difference is the expected frame height, with
    // any title bar included.
    const int markTop = m_button->mapToGlobal(QPoint(0, 0)).y();
    FoldDialog(&m_dialog, 1002, 1003, FALSE);
    EXPECT_EQ(m_dialog.frameGeometry().height(), markTop - frameTop());
    EXPECT_EQ(m_dialog.frameGeometry().topLeft(), position);
    EXPECT_EQ(m_dialog.width(), 300);
    EXPECT_TRUE(m_edit->isEnabled());
    EXPECT_TRUE(m_button->isEnabled()); // its top is the new bottom edge
    EXPECT_FALSE(m_check->isEnabled());
}

TEST_F(FoldTest, UnfoldingAtTheOtherMarkEnablesAgain)
{
    FoldDialog(&m_dialog, 1002, 1003, FALSE);
    const int markTop = m_check->mapToGlobal(QPoint(0, 0)).y();
    // The last argument picks the mark: TRUE sizes the dialog to control 1003, FALSE to 1002.
    FoldDialog(&m_dialog, 1002, 1003, TRUE);
    EXPECT_EQ(m_dialog.frameGeometry().height(), markTop - frameTop());
    EXPECT_TRUE(m_check->isEnabled());
}

TEST_F(FoldTest, UnknownMarkChangesNothing)
{
    // An id that no control has and a null dialog must both return without effect.
    FoldDialog(&m_dialog, 4242, 1003, FALSE);
    FoldDialog(nullptr, 1002, 1003, FALSE);
    EXPECT_EQ(m_dialog.height(), 300);
    EXPECT_TRUE(m_check->isEnabled());
}

TEST_F(FoldTest, FocusLeavesADisabledControl)
{
    m_dialog.show();
    QApplication::setActiveWindow(&m_dialog);
    // Keyboard focus needs an active window, so the test is skipped where the platform does not
    // grant one.
    if (!QTest::qWaitForWindowActive(&m_dialog))
        GTEST_SKIP() << "the window does not become active here";
    m_check->setFocus();
    ASSERT_TRUE(m_check->hasFocus());
    // The focused check box lies below the fold and gets disabled, so the focus has to move to an
    // enabled control of the same dialog.
    FoldDialog(&m_dialog, 1002, 1003, FALSE);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isEnabled());
    EXPECT_TRUE(m_dialog.isAncestorOf(focus));
}

TEST_F(FoldTest, WithoutFocusTheFirstTabStopGetsIt)
{
    m_dialog.show();
    QApplication::setActiveWindow(&m_dialog);
    if (!QTest::qWaitForWindowActive(&m_dialog))
        GTEST_SKIP() << "the window does not become active here";
    // Showing the dialog may already have focused a control, so the focus is cleared to get the
    // wanted starting state.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    FoldDialog(&m_dialog, 1002, 1003, FALSE);
    EXPECT_EQ(QApplication::focusWidget(), m_edit);
}

// Answers the folder picker: Accepted with the given folder, or Rejected.
class PickerAnswer {
public:
    PickerAnswer(int result, QString folder)
    {
        // The lambda counts and notes through this, so it must not stay installed longer than the
        // object lives.
        m_previous = SetModalHook([this, result, folder](QDialog&, ModalRequest& request) {
            ++calls;
            className = request.className;
            request.text = folder;
            return result;
        });
    }
    // Nested answers have to end in reverse order, since each puts back the hook it found.
    ~PickerAnswer() { SetModalHook(m_previous); }
    int calls = 0;
    QString className;

private:
    ModalHook m_previous;
};

TEST(BrowseFolder, ChosenFolderAndDisplayName)
{
    PickerAnswer answer(QDialog::Accepted, QStringLiteral("/tmp/Logger data"));
    CBrowseFolder picker;
    picker.SetFlags(BIF_NEWDIALOGSTYLE, 0);
    picker.SetTitle(u"请选择保存路径:");
    char16_t path[BROWSE_PATH_CHARS] = {};
    // Browse returns 2 for a chosen folder, 0 for a cancel, and 1 when the path is null or too
    // small for the folder.
    EXPECT_EQ(picker.Browse(nullptr, path), 2);
    EXPECT_EQ(std::u16string(path), u"/tmp/Logger data");
    EXPECT_EQ(std::u16string(picker.GetDisplayName()), u"Logger data");
    EXPECT_EQ(answer.className, QStringLiteral("FolderPicker"));
}

TEST(BrowseFolder, CancelNullPathAndLongPath)
{
    // The x tells an untouched buffer from an overwritten one at the end.
    char16_t path[BROWSE_PATH_CHARS] = {u'x', u'\0'};
    CBrowseFolder picker;
    {
        PickerAnswer answer(QDialog::Rejected, QString());
        EXPECT_EQ(picker.Browse(nullptr, path), 0);
        EXPECT_EQ(picker.Browse(nullptr, nullptr), 1);
        // Still 1, since the call with a null path returned before asking the picker.
        EXPECT_EQ(answer.calls, 1);
    }
    PickerAnswer answer(QDialog::Accepted, QStringLiteral("/") + QString(300, u'a'));
    EXPECT_EQ(picker.Browse(nullptr, path), 1);
    EXPECT_EQ(std::u16string(path), u"x");
}

TEST(BrowseFolder, FlagsAndTitle)
{
    CBrowseFolder picker;
    EXPECT_EQ(picker.GetFlags(), 0u);
    EXPECT_EQ(picker.GetTitle()[0], u'\0');
    picker.SetFlags(0x41, 0);
    // The first argument adds bits and the second removes them: 0x41 with 0x2 is 0x43, and without
    // 0x40 it is 0x3.
    picker.SetFlags(0x2, 0x40);
    EXPECT_EQ(picker.GetFlags(), 0x3u);
    picker.SetTitle(nullptr);
    EXPECT_EQ(picker.GetTitle()[0], u'\0');
    const std::u16string longTitle(400, u't');
    picker.SetTitle(longTitle.c_str());
    // A title that is too long is cut to 259 characters, not refused.
    EXPECT_EQ(std::u16string(picker.GetTitle()).size(), 259u);
}

} // namespace

// The modeless-dialog registry.
#include "foundation/CModelessDialogHelper.h"
#include "foundation/CSingletonPtr.h"

#include "platform/CWndT.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class ProgressDialog : public CWndT<QDialog> {
public:
    ProgressDialog() { OnMessage(WM_DIALOG_REACTIVATE, &ProgressDialog::OnReactivate); }
    LRESULT OnReactivate(WPARAM, LPARAM)
    {
        ++reactivations;
        return 0;
    }
    void OnDestroy() override { ++*destroyCount(); }

    static int* destroyCount()
    {
        static int count = 0;
        return &count;
    }
    int reactivations = 0;
};

class ModelessDialogHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CModelessDialogHelper::ResetForTests();
        *ProgressDialog::destroyCount() = 0;
    }
    void TearDown() override
    {
        CModelessDialogHelper::ResetForTests();
        flush();
    }
    static void flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The callers' sequence: activate, else create, add and activate again.
    QPointer<ProgressDialog> open(CModelessDialogHelper* helper, const CString& name)
    {
        if (helper->ActivateDialog(name))
            return nullptr;
        auto* dialog = new ProgressDialog;
        helper->AddDialog(name, dialog->GetSafeHwnd());
        EXPECT_TRUE(helper->ActivateDialog(name));
        return dialog;
    }
};

}  // namespace

TEST_F(ModelessDialogHelperTest, OpenSequenceShowsTheDialogAndPostsOneReactivate)
{
    CSingletonPtr<CModelessDialogHelper> helper;
    QPointer<ProgressDialog> dialog = open(helper.get(), u"CCommDlg");
    ASSERT_TRUE(dialog);
    flush();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->reactivations, 1);
    // A second request finds the open dialog.
    EXPECT_FALSE(open(helper.get(), u"CCommDlg"));
    flush();
    EXPECT_EQ(dialog->reactivations, 2);
}

TEST_F(ModelessDialogHelperTest, NamesCompareExactly)
{
    CSingletonPtr<CModelessDialogHelper> helper;
    open(helper.get(), u"CCommDlg");
    EXPECT_FALSE(helper->ActivateDialog(u"CCOMMDLG"));
    EXPECT_FALSE(helper->ActivateDialog(u"CUsbArrivalDlg"));
}

TEST_F(ModelessDialogHelperTest, CloseDestroysAndFreesForgetOnlyFrees)
{
    CSingletonPtr<CModelessDialogHelper> helper;
    QPointer<ProgressDialog> comm = open(helper.get(), u"CCommDlg");
    QPointer<ProgressDialog> usb = open(helper.get(), u"CUsbArrivalDlg");
    helper->CloseDialog(u"CCommDlg");
    EXPECT_EQ(*ProgressDialog::destroyCount(), 1);
    EXPECT_FALSE(helper->ActivateDialog(u"CCommDlg"));
    helper->ForgetDialog(u"CUsbArrivalDlg");
    EXPECT_FALSE(helper->ActivateDialog(u"CUsbArrivalDlg"));
    EXPECT_TRUE(IsWindow(usb->GetSafeHwnd()));
    helper->CloseDialog(u"NotThere");  // nothing
    flush();
    EXPECT_TRUE(comm.isNull());
    delete usb.data();
}

TEST_F(ModelessDialogHelperTest, DestroyDialogKeepsTheSlotButItAnswersFalseOnceDead)
{
    CSingletonPtr<CModelessDialogHelper> helper;
    open(helper.get(), u"CCommDlg");
    helper->DestroyDialog(u"CCommDlg");
    EXPECT_EQ(*ProgressDialog::destroyCount(), 1);
    EXPECT_FALSE(helper->ActivateDialog(u"CCommDlg"));  // the stale slot is freed, not trusted
}

TEST_F(ModelessDialogHelperTest, ADialogThatDestroyedItselfIsOpenedAgain)
{
    CSingletonPtr<CModelessDialogHelper> helper;
    QPointer<ProgressDialog> first = open(helper.get(), u"CUsbArrivalDlg");
    first->DestroyWindow();  // without ForgetDialog
    flush();
    QPointer<ProgressDialog> second = open(helper.get(), u"CUsbArrivalDlg");
    ASSERT_TRUE(second);
    flush();
    EXPECT_EQ(second->reactivations, 1);
}

TEST_F(ModelessDialogHelperTest, TenSlotsThenAddIsIgnored)
{
    CSingletonPtr<CModelessDialogHelper> helper;
    for (int i = 0; i < 10; ++i) {
        CString name;
        name.Format(u"Dlg%d", i);
        ASSERT_TRUE(open(helper.get(), name));
    }
    auto* extra = new ProgressDialog;
    helper->AddDialog(u"Extra", extra->GetSafeHwnd());
    EXPECT_FALSE(helper->ActivateDialog(u"Extra"));
    delete extra;
}

TEST_F(ModelessDialogHelperTest, LastReleaseDestroysTheDialogsStillHeld)
{
    QPointer<ProgressDialog> a;
    QPointer<ProgressDialog> b;
    {
        CSingletonPtr<CModelessDialogHelper> helper;
        a = open(helper.get(), u"CCommDlg");
        b = open(helper.get(), u"CUsbArrivalDlg");
    }
    EXPECT_EQ(*ProgressDialog::destroyCount(), 2);
    flush();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
}

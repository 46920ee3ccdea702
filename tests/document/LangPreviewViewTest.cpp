// The print preview window: its seven buttons with captions from the string table, one or
// two pages, and pages painted by the print loop.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QToolBar>

#include "document/LangPreviewView.h"
#include "foundation/LanguageDll.h"
#include "platform/CDC.h"
#include "platform/PrintInfo.h"
#include "platform/PrintTarget.h"
#include "support/TempDir.h"

namespace {

// Three pages, each with its number.
struct ThreePages : CPrintTarget {
    // Painting the preview counts here as well as real printing, so tests can only expect a lower
    // bound.
    int printed = 0;
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        // The range is set before DoPreparePrinting, so the job is already known to have pages 1
        // to 3 when preparation runs.
        info->SetMaxPage(3);
        return DoPreparePrinting(info);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        ++printed;
        dc->TextOut(100, 100, CString::fromQString(QString::number(info->m_nCurPage)));
    }
};

class LangPreview : public ::testing::Test {
protected:
    // The chosen language is state of the whole process. It is cleared on both sides of a test, so
    // a test that calls English() leaves nothing behind for the next one.
    void SetUp() override { ResetLanguageState(); }
    void TearDown() override { ResetLanguageState(); }
    void English()
    {
        // The ASSERT macros in this helper leave only the helper. A test that calls it runs on
        // after a failure and then fails at its caption checks.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVARE_SOURCE_DIR "/res/strings/en_US.lang"), m_dir.file("en_US.lang")));
        const CString folder = CString::fromQString(m_dir.path() + "/");
        ScanLanguageDlls(folder, TRUE);
        ASSERT_TRUE(SelectLanguageDll(folder, 1033));
    }
    static QStringList Captions(CPreviewView* view)
    {
        QStringList out;
        // The order of the ids fixes the order of the returned list: print, next, previous, one or
        // two pages, zoom in, zoom out, close. The expected lists in the test follow it.
        for (UINT id : {58116u, 58114u, 58115u, 58113u, 58117u, 58118u, 58112u})
            out << view->Button(id)->text();
        return out;
    }
    CPreviewView* Open(ThreePages& target)
    {
        CPreviewView* view = nullptr;
        // A failed EXPECT does not stop the helper, so view may come back null and each caller
        // asserts on it before use.
        EXPECT_TRUE(DoPrintPreview(&target, nullptr, CLangPreviewView::Create, {}, &view));
        QCoreApplication::processEvents();
        return view;
    }
    TempDir m_dir;
};

TEST_F(LangPreview, ButtonsTakeTheirCaptionsFromTheStringTable)
{
    ThreePages target;
    CPreviewView* view = Open(target);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Captions(view), (QStringList{"&打印...", "&下一页", "&上一页", "&两页", "&放大", "&缩小", "&退出"}));
    view->close();
    // The language changes between two openings. The check covers a window opened after the
    // switch, not one that is already open.
    English();
    view = Open(target);
    EXPECT_EQ(Captions(view),
              (QStringList{"&Print...", "&Next Page", "Pre&v Page", "&Two Page", "Zoom &In", "Zoom &Out", "&Close"}));
    view->close();
    QCoreApplication::processEvents();
}

TEST_F(LangPreview, OneOrTwoPagesFlipsTheCaption)
{
    ThreePages target;
    CPreviewView* view = Open(target);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PageCount(), 3);
    EXPECT_GE(target.printed, 3);
    EXPECT_EQ(view->PagesShown(), 1);
    QAction* numPage = view->Button(AFX_ID_PREVIEW_NUMPAGE);
    // The caption names what the next click will show, not the present state: it offers two pages
    // while one is shown, and one page while two are shown.
    EXPECT_EQ(numPage->text(), QStringLiteral("&两页"));
    numPage->trigger();
    EXPECT_EQ(view->PagesShown(), 2);
    EXPECT_EQ(view->PreviewWidget()->viewMode(), QPrintPreviewWidget::FacingPagesView);
    EXPECT_EQ(numPage->text(), QStringLiteral("&一页"));
    // Zoomed in, the caption still follows the pages shown.
    view->Button(AFX_ID_PREVIEW_ZOOMIN)->trigger();
    EXPECT_EQ(view->ZoomState(), 1);
    EXPECT_TRUE(view->Button(AFX_ID_PREVIEW_ZOOMOUT)->isEnabled());
    EXPECT_EQ(numPage->text(), QStringLiteral("&一页"));
    numPage->trigger();
    EXPECT_EQ(numPage->text(), QStringLiteral("&两页"));
    view->close();
    QCoreApplication::processEvents();
}

TEST_F(LangPreview, PagesTurnWithinTheJob)
{
    ThreePages target;
    CPreviewView* view = Open(target);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_FALSE(view->Button(AFX_ID_PREVIEW_PREV)->isEnabled());
    // Two steps from page 1 reach page 3, the last that ThreePages sets, so Next must then be
    // disabled.
    view->Button(AFX_ID_PREVIEW_NEXT)->trigger();
    view->Button(AFX_ID_PREVIEW_NEXT)->trigger();
    EXPECT_EQ(view->CurrentPage(), 3);
    EXPECT_FALSE(view->Button(AFX_ID_PREVIEW_NEXT)->isEnabled());
    view->Button(AFX_ID_PREVIEW_PREV)->trigger();
    EXPECT_EQ(view->CurrentPage(), 2);
    bool printed = false;
    view->close();
    CPreviewView* again = nullptr;
    ASSERT_TRUE(DoPrintPreview(&target, nullptr, CLangPreviewView::Create, [&printed] { printed = true; }, &again));
    // No events are pumped between the trigger and the checks, so both the callback and the
    // closing must happen inside the trigger call itself.
    again->Button(AFX_ID_PREVIEW_PRINT)->trigger();  // closes the preview, then prints
    EXPECT_TRUE(printed);
    EXPECT_FALSE(again->isVisible());
    QCoreApplication::processEvents();
}

} // namespace

/*
 * Relabels the print preview's buttons with texts loaded by string number. The fixed captions are
 * set in one pass over a table on activation, the page-count button each time its state is
 * updated.
 */
#include "document/LangPreviewView.h"

#include <QAction>

#include "foundation/LanguageDll.h"

namespace {

struct Caption {
    UINT button;
    UINT string;
};

const Caption kCaptions[] = {
    {AFX_ID_PREVIEW_PRINT, 668},  {AFX_ID_PREVIEW_NEXT, 669},    {AFX_ID_PREVIEW_PREV, 670},
    {AFX_ID_PREVIEW_ZOOMIN, 672}, {AFX_ID_PREVIEW_ZOOMOUT, 673}, {AFX_ID_PREVIEW_CLOSE, 674},
};
constexpr UINT IDS_TWO_PAGES = 675;
constexpr UINT IDS_ONE_PAGE = 676;

}  // namespace

CLangPreviewView::CLangPreviewView(QWidget* parent) : CPreviewView(parent)
{
    // Called here so that the captions are set as soon as the view exists.
    OnActivateView(TRUE);
    UpdateButtons();
}

CPreviewView* CLangPreviewView::Create(QWidget* parent)
{
    return new CLangPreviewView(parent);
}

void CLangPreviewView::OnActivateView(BOOL activate)
{
    if (!activate || !ToolBar())
        return;
    for (const Caption& c : kCaptions)
        if (QAction* button = Button(c.button))
            button->setText(LoadLangString(c.string).toQString());
}

void CLangPreviewView::OnUpdateNumPageChange(QAction* button)
{
    CPreviewView::OnUpdateNumPageChange(button);
    // Set after the base update, so this caption wins. With one page shown the button offers two
    // (675), otherwise one (676).
    button->setText(LoadLangString(PagesShown() == 1 ? IDS_TWO_PAGES : IDS_ONE_PAGE).toQString());
}

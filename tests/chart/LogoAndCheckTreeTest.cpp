// The logo window (the bitmap stretched over the client area, its copy dropped on resize)
// and the check tree (parents set their children, children keep their parent in step, by
// mouse and by the space key; labels and trees without boxes change nothing).
#include <gtest/gtest.h>

#include <QPrinter>
#include <QStyleOptionViewItem>
#include <QTest>

#include "chart/BmpLogo.h"
#include "chart/CheckTree.h"
#include "support/TempDir.h"

namespace {

// Finds click positions through protected functions of the view. Both helpers return viewport
// coordinates, which is why Click() sends its mouse events to the viewport.
class ProbeTree : public CCheckTree {
public:
    QPoint BoxOf(QTreeWidgetItem* item) const
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualItemRect(item);
        // The style lays out a check box only for an option that carries this flag. It is set here
        // whatever the item holds, so a tree without boxes still yields the spot where a box would
        // be.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this).center();
    }
    QPoint LabelOf(QTreeWidgetItem* item) const { return visualItemRect(item).center() + QPoint(20, 0); }
};

// One parent with three children and one top-level item without any. Vectors of states run in the
// order parent, CH1, CH2, CH3 throughout.
class CheckTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.SetCheckBoxes(true);
        m_parent = m_tree.InsertItem(QStringLiteral("Chart pages"));
        for (const char* name : {"CH1", "CH2", "CH3"})
            m_children.push_back(m_tree.InsertItem(QString::fromLatin1(name), m_parent));
        m_lone = m_tree.InsertItem(QStringLiteral("Table"));
        // The children must be expanded and the window exposed before a click, because an item in
        // a collapsed branch has no rectangle to aim at. A failed ASSERT in SetUp() keeps the test
        // body from running.
        m_tree.expandAll();
        m_tree.resize(300, 200);
        m_tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_tree));
    }
    void Click(QTreeWidgetItem* item, bool onBox = true)
    {
        QTest::mouseClick(m_tree.viewport(), Qt::LeftButton, {}, onBox ? m_tree.BoxOf(item) : m_tree.LabelOf(item));
    }
    // Writes the four boxes one by one and relies on SetCheck() not propagating. That makes mixed
    // starting states possible, such as a checked parent with a single checked child.
    void Set(bool parent, bool a, bool b, bool c)
    {
        CCheckTree::SetCheck(m_parent, parent);
        CCheckTree::SetCheck(m_children[0], a);
        CCheckTree::SetCheck(m_children[1], b);
        CCheckTree::SetCheck(m_children[2], c);
    }
    std::vector<bool> State() const
    {
        return {CCheckTree::GetCheck(m_parent), CCheckTree::GetCheck(m_children[0]), CCheckTree::GetCheck(m_children[1]),
                CCheckTree::GetCheck(m_children[2])};
    }

    // The tree owns its items; the pointers below only refer to them and are valid as long as the
    // tree keeps them.
    ProbeTree m_tree;
    QTreeWidgetItem* m_parent = nullptr;
    std::vector<QTreeWidgetItem*> m_children;
    QTreeWidgetItem* m_lone = nullptr;
};

} // namespace

TEST_F(CheckTreeTest, ClicksOnBoxesPropagate)
{
    struct Case {
        std::vector<bool> before;
        int click; // -1 parent, else the child
        // A click on the parent gives its new state to the three children. A click on a child
        // leaves the parent checked while at least one child is: from {1,1,1,0} clearing CH1 keeps
        // the parent because CH2 is still on, while from {1,1,0,0} clearing CH1 removes the last
        // one and the parent goes off too.
        std::vector<bool> after;
    } cases[] = {
        {{true, true, true, true}, -1, {false, false, false, false}},
        {{false, false, false, false}, -1, {true, true, true, true}},
        {{false, false, false, false}, 0, {true, true, false, false}},
        {{true, true, false, false}, 0, {false, false, false, false}},
        {{true, true, true, false}, 0, {true, false, true, false}},
        {{true, false, true, true}, 2, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        Set(c.before[0], c.before[1], c.before[2], c.before[3]);
        Click(c.click < 0 ? m_parent : m_children[static_cast<size_t>(c.click)]);
        EXPECT_EQ(State(), c.after) << c.click;
    }
}

TEST_F(CheckTreeTest, TheSpaceKeyPropagatesTooAndLabelsOrTheOwnersChangesDoNot)
{
    Set(false, false, false, false);
    m_tree.setCurrentItem(m_parent);
    // The key acts on the current item, so setCurrentItem() has to come before it.
    QTest::keyClick(&m_tree, Qt::Key_Space);
    EXPECT_EQ(State(), (std::vector<bool>{true, true, true, true}));
    m_tree.setCurrentItem(m_children[1]);
    // CH2 is the only checked child here. The space key clears it, and with no child left the
    // parent is cleared as well.
    Set(true, false, true, false);
    QTest::keyClick(&m_tree, Qt::Key_Space);
    EXPECT_EQ(State(), (std::vector<bool>{false, false, false, false}));

    Set(false, false, false, false);
    Click(m_children[0], false);
    Click(m_parent, false);
    EXPECT_EQ(State(), (std::vector<bool>{false, false, false, false})) << "a label is not a box";
    // If SetCheck() propagated, the parent would come on together with CH3; it has to stay off.
    CCheckTree::SetCheck(m_children[2], true);
    EXPECT_EQ(State(), (std::vector<bool>{false, false, false, true})) << "the owner sets boxes freely";
    Click(m_lone);
    EXPECT_TRUE(CCheckTree::GetCheck(m_lone)) << "a top-level item without children only toggles";
}

TEST(CheckTreeWithoutBoxesTest, ClicksChangeNothing)
{
    ProbeTree tree;
    QTreeWidgetItem* parent = tree.InsertItem(QStringLiteral("Chart pages"));
    QTreeWidgetItem* child = tree.InsertItem(QStringLiteral("CH1"), parent);
    tree.expandAll();
    tree.resize(300, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.BoxOf(parent));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.BoxOf(child));
    // An invalid variant means that no check state was stored at all. An unchecked box would give
    // a valid value of 0, so this is stricter than testing for "not checked".
    EXPECT_FALSE(parent->data(0, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(child->data(0, Qt::CheckStateRole).isValid());
}

TEST(BmpLogoTest, TheBitmapIsStretchedOverTheClientAreaAgainAfterAResize)
{
    CBmpLogo logo;
    EXPECT_FALSE(logo.LoadBitmap(1));
    ASSERT_TRUE(logo.LoadBitmap(694));
    const QSize bitmap = logo.BitmapSize();
    ASSERT_FALSE(bitmap.isEmpty());
    // Qt delivers a resize event at once only to a visible widget. Without show() first, the copy
    // could not be expected to be gone directly after resize().
    logo.show();
    for (QSize size : {QSize(200, 100), QSize(500, 150)}) {
        logo.resize(size);
        EXPECT_FALSE(logo.HasMemDC()) << "dropped by the resize";
        // grab() paints the widget, and that paint builds the copy again for the new size.
        const QImage shot = logo.grab().toImage();
        EXPECT_TRUE(logo.HasMemDC());
        ASSERT_EQ(shot.size(), size);
        // The bitmap's light background fills the corners; its blue curve crosses the middle
        // column at the same relative height whatever the size.
        EXPECT_GT(qGray(shot.pixel(1, 1)), 220);
        EXPECT_GT(qGray(shot.pixel(size.width() - 2, size.height() - 2)), 190);
        // Walks down the middle column to the first clearly blue pixel. With height 100 the
        // expected row is about 36, and rows 30 to 41 pass. If no blue is found the value stays
        // -1, the ratio is negative and the check fails.
        int blue = -1;
        for (int y = 0; y < size.height() && blue < 0; ++y) {
            const QColor c = shot.pixelColor(size.width() / 2, y);
            if (c.blue() > 150 && c.red() < 100)
                blue = y;
        }
        EXPECT_NEAR(static_cast<double>(blue) / size.height(), 43.0 / 120.0, 0.06) << size.width();
    }
}

TEST(BmpLogoTest, APrintingDCOnlyBorrowsTheMemoryDCAndDrawsNothing)
{
    CBmpLogo logo;
    ASSERT_TRUE(logo.LoadBitmap(694));
    logo.show();
    logo.resize(200, 100);
    TempDir dir;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("logo.pdf"));
    {
        // The inner scope ends the DC, and with it the drawing on the printer, before the logo is
        // resized for the screen.
        CDC dc(&printer);
        ASSERT_TRUE(dc.IsPrinting());
        logo.Paint(&dc);
        ASSERT_TRUE(logo.HasMemDC());
        EXPECT_FALSE(logo.GetMemDC()->IsMemDC());
        EXPECT_EQ(logo.GetMemDC()->GetBitmapSize().cx, logo.BitmapSize().width());
        EXPECT_EQ(logo.GetMemDC()->GetBitmapSize().cy, logo.BitmapSize().height());
    }
    // The screen after a resize gets a real memory DC of its own.
    logo.resize(240, 100);
    EXPECT_FALSE(logo.HasMemDC());
    QImage screen(240, 100, QImage::Format_RGB32);
    // The image starts black, so a light corner pixel can only come from Paint().
    screen.fill(Qt::black);
    {
        CDC dc(&screen);
        logo.Paint(&dc);
    }
    ASSERT_TRUE(logo.HasMemDC());
    EXPECT_TRUE(logo.GetMemDC()->IsMemDC());
    EXPECT_GT(qGray(screen.pixel(1, 1)), 220) << "the bitmap was stretched over the image";
}

// Fixed-position dialogs grow where a text needs more room: the control widens, what stands
// to its right on the same rows moves with its column, the dialog widens, controls at the
// right margin keep it; nothing shrinks or moves down.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "platform/TextFit.h"

namespace {

template <class W>
W* Place(W* w, int x, int y, int width, int height)
{
    w->setGeometry(x, y, width, height);
    return w;
}

TEST(TextFit, GrowsWhatATextNeedsAndMovesTheColumnsBeside)
{
    QDialog dialog;
    dialog.setFixedSize(300, 200);
    auto* group = Place(new QGroupBox(QStringLiteral("G"), &dialog), 10, 10, 150, 60);
    auto* radio = Place(new QRadioButton(QStringLiteral("a rather long choice that needs room"), group), 10, 20, 120, 22);
    auto* ok = Place(new QPushButton(QStringLiteral("OK"), &dialog), 200, 10, 90, 26);
    auto* line = Place(new QFrame(&dialog), 10, 80, 280, 2);
    auto* label = Place(new QLabel(QStringLiteral("A label longer than its box:"), &dialog), 10, 100, 40, 22);
    auto* edit = Place(new QLineEdit(&dialog), 60, 100, 100, 22);
    auto* below = Place(new QLineEdit(&dialog), 60, 140, 100, 22);
    auto* fits = Place(new QLabel(QStringLiteral("x"), &dialog), 10, 170, 60, 22);

    FitToTexts(&dialog);

    EXPECT_GE(radio->width(), radio->sizeHint().width());
    EXPECT_EQ(radio->pos(), QPoint(10, 20));
    const int groupGrowth = group->width() - 150;
    EXPECT_EQ(groupGrowth, radio->width() - 120) << "the group keeps its inner margin";
    EXPECT_EQ(ok->geometry(), QRect(200 + groupGrowth, 10, 90, 26)) << "moved beside the group, size kept";
    EXPECT_EQ(label->width(), label->sizeHint().width());
    const int labelGrowth = label->width() - 40;
    EXPECT_EQ(edit->geometry(), QRect(60 + labelGrowth, 100, 100, 22));
    EXPECT_EQ(below->x(), edit->x()) << "one column moves together";
    EXPECT_EQ(fits->geometry(), QRect(10, 170, 60, 22)) << "nothing shrinks";
    EXPECT_EQ(dialog.width(), 300 + groupGrowth);
    EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth()) << "a fixed dialog stays fixed";
    EXPECT_EQ(dialog.height(), 200);
    EXPECT_EQ(line->geometry().right(), ok->geometry().right()) << "the right margin is kept";

    // Fitted once, a second fit changes nothing.
    const QRect before = dialog.geometry();
    FitToTexts(&dialog);
    EXPECT_EQ(dialog.geometry(), before);
    EXPECT_EQ(ok->x(), 200 + groupGrowth);
}

} // namespace

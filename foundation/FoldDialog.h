#pragma once
// Folds a dialog to a shorter height at one of two marker controls (found by their numeric
// id as objectName): the controls above the new bottom edge stay enabled, the others are
// disabled. A dialog laid out by a layout keeps the layout's minimum height.

#include "platform/wintypes.h"

class QWidget;

void FoldDialog(QWidget* dialog, int idA, int idB, BOOL useB);

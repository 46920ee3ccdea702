#pragma once
// The document menu: the six popups shown while a document window is active (File, Device,
// View, Tools, Window, Help), shared by every document window of the template.

#include <functional>
#include <vector>

#include "platform/wintypes.h"

class QMenu;
class QWidget;

// Builds the popups (owned by the owner); each item is a command action (object name and
// data its id) that runs run(id). Items get their texts from CaptionDocumentMenu.
std::vector<QMenu*> CreateDocumentMenu(QWidget* owner, std::function<void(UINT)> run);
// Captions the popups by position and their items by command id from the string table.
void CaptionDocumentMenu(const std::vector<QMenu*>& popups);

/*
 * Builds the popups and their actions from one static table, then captions them from the string
 * table in a separate pass. Popups are matched to the table by position and actions by the command
 * id stored in their data. The caption pass can therefore run again on the same popups, for
 * example after a language change, without rebuilding the actions.
 */
#include "document/DocumentMenu.h"

#include <QAction>
#include <QMenu>

#include "foundation/LanguageDll.h"

namespace {

struct Item {
    UINT command; // 0: separator
    UINT text;
};

struct Popup {
    UINT caption;
    std::vector<Item> items;
};

// Each popup has its caption's string id, then pairs of command and string id: {57601, 370} is
// command 57601 with the text of string 370.
const std::vector<Popup>& Table()
{
    static const std::vector<Popup> table = {
        {254, {{57601, 370}, {57602, 371}, {57604, 372}, {0, 0}, {57607, 373}, {57609, 375}, {57606, 374}, {0, 0},
               {57665, 376}}},
        {285, {{32798, 378}, {32799, 379}, {32800, 380}, {0, 0}, {32775, 381}, {32776, 382}, {32777, 383},
               {32778, 384}, {0, 0}, {32781, 385}, {32780, 386}, {0, 0}, {32785, 387}, {0, 0}, {32788, 388}}},
        {311, {{59392, 391}, {59393, 392}, {32772, 393}}},
        {318, {{32782, 395}, {32783, 396}, {32786, 397}, {32787, 398}, {32790, 399}, {32789, 400}, {32801, 401}}},
        {402, {{57650, 403}, {57651, 404}, {57649, 405}}},
        {340, {{32784, 408}, {32802, 32803}, {32813, 32814}, {0, 0}, {57664, 407}}},
    };
    return table;
}

// The interface and bar switches show their state.
bool Checkable(UINT id)
{
    return id == 32798 || id == 32799 || id == 59392 || id == 59393;
}

} // namespace

std::vector<QMenu*> CreateDocumentMenu(QWidget* owner, std::function<void(UINT)> run)
{
    std::vector<QMenu*> popups;
    for (const Popup& popup : Table()) {
        auto* menu = new QMenu(owner);
        for (const Item& item : popup.items) {
            if (!item.command) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString());
            action->setObjectName(QString::number(item.command));
            action->setData(item.command);
            action->setCheckable(Checkable(item.command));
            const UINT id = item.command;
            // Each action holds its own copy of run, so the caller's may go away; an empty one
            // makes the click do nothing. With the menu as context, the connection ends with the
            // menu.
            QObject::connect(action, &QAction::triggered, menu, [run, id] { if (run) run(id); });
        }
        popups.push_back(menu);
    }
    // The actions were added with empty texts and get them here.
    CaptionDocumentMenu(popups);
    return popups;
}

void CaptionDocumentMenu(const std::vector<QMenu*>& popups)
{
    const std::vector<Popup>& table = Table();
    // The popups must come in table order; a shorter list is captioned as far as it goes.
    for (size_t p = 0; p < table.size() && p < popups.size(); ++p) {
        popups[p]->setTitle(LoadLangString(table[p].caption).toQString());
        for (QAction* action : popups[p]->actions()) {
            // A separator has no data and reads as 0, which the test of item.command below keeps
            // from matching the table's separators.
            const UINT id = action->data().toUInt();
            for (const Item& item : table[p].items)
                if (item.command && item.command == id)
                    action->setText(LoadLangString(item.text).toQString());
        }
    }
}

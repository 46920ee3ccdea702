/*
 * Offers the interface languages that are both in a small fixed table and installed, and applies
 * the chosen one on OK. The constructor places the controls, then sets the captions and fills the
 * list. Each entry carries its language id as item data, so OK reads the id and not the position.
 * A new id goes into the shared configuration before the broadcast, so receivers already find the
 * new setting.
 */
#include "shell/CLangSel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <vector>

#include "device/DialogMessages.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/DialogControls.h"
#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"

namespace {

struct Offered {
    WORD id;
    UINT text;
};

const Offered kOffered[] = {{2052, 665}, {1028, 666}, {1033, 667}};

UINT OfferedText(WORD id)
{
    for (const Offered& o : kOffered)
        if (o.id == id)
            return o.text;
    // Zero marks a language that is not offered; FillLanguages leaves it out.
    return 0;
}


} // namespace

CLangSel::CLangSel(QWidget* parent) : CWndT<QDialog>(parent)
{
    setObjectName(QString::number(IDD));
    Build();
    OnInitDialog();
}

void CLangSel::Build()
{
    setFixedSize(300, 104);
    PlaceControl(new QLabel(this), 1145, 12, 18, 70, 24);
    m_pCombo = PlaceControl(new QComboBox(this), 1066, 86, 18, 200, 26);
    auto* ok = PlaceControl(new QPushButton(this), IDOK, 116, 66, 82, 26);
    ok->setDefault(true);
    auto* cancel = PlaceControl(new QPushButton(this), IDCANCEL, 204, 66, 82, 26);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Looks the controls up by object name, so Build must have run first.
void CLangSel::OnInitDialog()
{
    setWindowTitle(LangText(663));
    findChild<QLabel*>(QStringLiteral("1145"))->setText(LangText(664));
    findChild<QPushButton*>(QString::number(IDOK))->setText(LangText(240));
    findChild<QPushButton*>(QString::number(IDCANCEL))->setText(LangText(241));
    FillLanguages();
}

// In table order; the selection is the entry added last when the current language is met.
void CLangSel::FillLanguages()
{
    CSingletonPtr<CAppConfigManager> config;
    std::vector<WORD> ids;
    GetLanguageList(ids);
    int selection = -1;
    for (WORD id : ids) {
        const UINT text = OfferedText(id);
        if (text && IsLanguageAvailable(id, FALSE))
            m_pCombo->addItem(LangText(text), QVariant(static_cast<uint>(id)));
        // If the current language was just added as second entry, the count is 2 and the selection
        // 1. If it was left out with nothing before it, the result is -1 and index 0 is used
        // below.
        if (id == config->LanguageID && selection < 0)
            selection = m_pCombo->count() - 1;
    }
    m_pCombo->setCurrentIndex(selection >= 0 ? selection : 0);
}

void CLangSel::OnOK()
{
    const int index = m_pCombo->currentIndex();
    // With an empty list the index is -1, and OK leaves the dialog open.
    if (index < 0)
        return;
    const WORD id = static_cast<WORD>(m_pCombo->itemData(index).toUInt());
    CSingletonPtr<CAppConfigManager> config;
    if (id != config->LanguageID) {
        config->LanguageID = id;
        config->CheckLanguage();
        CSingletonPtr<CMsgBroadcast> broadcast;
        broadcast->Broadcast(WM_LANGUAGE_CHANGED, 0, 0);
    }
    // Named with its class because accept() is overridden to call OnOK, which would recurse.
    QDialog::accept();
}

#include "foundation/MessageText.h"

#include "foundation/LanguageDll.h"
#include "foundation/VariantFormat.h"
#include "platform/MessageBox.h"

QString ResolveMessageText(UINT id, const QVariantList& args)
{
    const QString text = LoadLangString(id).toQString();
    return args.isEmpty() ? text : FormatWithVariants(text, args);
}

void InstallMessageTextResolver()
{
    SetMessageTextResolver(ResolveMessageText);
}

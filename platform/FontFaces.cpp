/*
 * Registers one ordered family list as Qt's substitutes for each mapped face.
 */
#include "platform/FontFaces.h"

#include <QFont>

QStringList MappedFontFaces()
{
    return {QStringLiteral("Ariel"), QStringLiteral("Arial"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("System")};
}

QStringList FontFaceFamilies()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK SC")};
}

void MapFontFaces()
{
    const QStringList families = FontFaceFamilies();
    for (const QString& face : MappedFontFaces()) {
        // insertSubstitutions appends to an existing list, so clearing it first puts these
        // families in front and lets repeated calls end with the same list.
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face, families);
    }
}

/*
 * Loads glyphs, icons and pictures from the Qt resources compiled into the program. Each function
 * that reads one calls InitAppResources first, so callers need no set-up order of their own.
 */
#include "AppResources.h"

#include <initializer_list>

// The static's initialiser runs on the first call only, so repeating the call is cheap.
void InitAppResources()
{
    // The pictures live in a static library: nothing pulls them into the
    // program unless something names them.
    static const bool Done = [] {
        Q_INIT_RESOURCE(tarvo);
        return true;
    }();
    (void)Done;
}

QIcon SpeedButtonGlyph(const QString& Name)
{
    InitAppResources();
    const QPixmap Strip(QStringLiteral(":/buttons/%1.png").arg(Name));
    // The height gives the side of one square: a 32 by 16 strip is cut at x = 0 and x = 16.
    const int Side = Strip.height();
    QIcon Glyph;
    Glyph.addPixmap(Strip.copy(0, 0, Side, Side), QIcon::Normal);
    Glyph.addPixmap(Strip.copy(Side, 0, Side, Side), QIcon::Disabled);
    return Glyph;
}

namespace {

// Each size must match a file's suffix: "eye" with 16 names :/icons/eye-16.png.
QIcon IconOfSizes(const QString& Stem, std::initializer_list<int> Sizes)
{
    InitAppResources();
    QIcon Icon;
    for (const int Size : Sizes)
        Icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(Stem).arg(Size), QSize(Size, Size));
    return Icon;
}

}  // namespace

QIcon ApplicationIcon()
{
    return IconOfSizes(QStringLiteral("fli"), {16, 32, 48, 64, 128, 256});
}

QIcon EyeIcon()
{
    return IconOfSizes(QStringLiteral("eye"), {16, 32});
}

QPixmap FilmStripPicture()
{
    InitAppResources();
    return QPixmap(QStringLiteral(":/icons/fli-32.png"));
}

QPixmap MakerLogo()
{
    InitAppResources();
    return QPixmap(QStringLiteral(":/icons/logo.png"));
}

#pragma once
// The program's pictures: speed-button glyphs, window icons and the maker's
// logo, compiled into the program.

#include <QIcon>
#include <QPixmap>
#include <QString>

// Makes the pictures available; any form that uses them calls it first.
void InitAppResources();

// A speed button's glyph strip ("play", "stepback", ...): two square
// pictures side by side, the normal one and the one for a disabled button.
QIcon SpeedButtonGlyph(const QString& Name);

QIcon ApplicationIcon();  // the film strip bearing FLI
QIcon EyeIcon();
QPixmap FilmStripPicture();  // 32 x 32
QPixmap MakerLogo();

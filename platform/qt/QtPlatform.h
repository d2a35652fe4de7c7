#pragma once
// Puts the platform on Qt: timers created from now on run on precise
// QTimers, and canvases draw text with Qt's fonts. Call it once, after the
// QApplication exists and before the first control is created.

void InstallQtPlatform();

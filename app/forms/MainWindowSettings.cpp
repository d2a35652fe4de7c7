// What the main window remembers from one run to the next, in the
// desktop's usual place for settings: the zoom, Correct Aspect Ratio, the
// placement, Stretch, Loop, Resize Window, the window's place and size
// (only where they fit the screens there are now), the open dialog's folder
// and the recent files. What is set for one file (speed, frame and time
// limits) is not remembered. Settings that are missing or make no sense
// leave the start-up values as they are.

#include "unTarvoPlayerMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {

// By TFliPos.
const QString PositionNames[] = {QStringLiteral("centre"), QStringLiteral("left"), QStringLiteral("right")};

// A Boolean as the settings file writes it; anything else is no setting.
bool ReadBool(const QSettings& Settings, const QString& Key, bool Default)
{
    const QString Text = Settings.value(Key).toString();
    return Text == QLatin1String("true") || (Text != QLatin1String("false") && Default);
}

bool FitsTheScreens(const QRect& Window)
{
    for (const QScreen* Screen : QGuiApplication::screens())
        if (Screen->availableGeometry().contains(Window))
            return true;
    return false;
}

}  // namespace

void TfoMain::LoadSettings(QSettings& Settings)
{
    const QRect Geometry = Settings.value(QStringLiteral("window/geometry")).toRect();
    if (Geometry.isValid() && FitsTheScreens(Geometry))
        setGeometry(Geometry);
    ZoomTo(Settings.value(QStringLiteral("view/zoom"), Fli->Zoom()).toInt());
    if (ReadBool(Settings, QStringLiteral("view/correctAspect"), false) != Fli->CorrectAspect())
        CorrectAspectRatio1Click();
    const QString Position = Settings.value(QStringLiteral("view/position")).toString();
    for (const TFliPos Pos : {FliLeft, FliRight, FliCentre})
        if (Position == PositionNames[Pos])
            SetPosition(Pos);
    if (ReadBool(Settings, QStringLiteral("view/stretch"), false) != Stretch1->isChecked())
        Stretch1Click();
    if (ReadBool(Settings, QStringLiteral("playback/loop"), true) != Loop1->isChecked())
        Loop1Click();
    ResizeWindow1->setChecked(ReadBool(Settings, QStringLiteral("window/resizeToAnimation"), true));
    OD.SetDirectory(Settings.value(QStringLiteral("dialogs/openFolder")).toString());
    FSaveFolder = Settings.value(QStringLiteral("dialogs/saveFolder")).toString();
    FExportFolder = Settings.value(QStringLiteral("dialogs/exportFolder")).toString();
    FRecentFiles = Settings.value(QStringLiteral("recentFiles")).toStringList();
    FillRecentMenu();
}

void TfoMain::SaveSettings(QSettings& Settings)
{
    // The window as it is outside full screen.
    SetFullScreen(false);
    Settings.setValue(QStringLiteral("window/geometry"), normalGeometry());
    Settings.setValue(QStringLiteral("view/zoom"), Fli->Zoom());
    Settings.setValue(QStringLiteral("view/correctAspect"), Fli->CorrectAspect());
    Settings.setValue(QStringLiteral("view/position"), PositionNames[Fli->FliPos()]);
    Settings.setValue(QStringLiteral("view/stretch"), Stretch1->isChecked());
    Settings.setValue(QStringLiteral("playback/loop"), Loop1->isChecked());
    Settings.setValue(QStringLiteral("window/resizeToAnimation"), ResizeWindow1->isChecked());
    Settings.setValue(QStringLiteral("dialogs/openFolder"), OD.Directory());
    Settings.setValue(QStringLiteral("dialogs/saveFolder"), FSaveFolder);
    Settings.setValue(QStringLiteral("dialogs/exportFolder"), FExportFolder);
    Settings.setValue(QStringLiteral("recentFiles"), FRecentFiles);
    Settings.sync();
}

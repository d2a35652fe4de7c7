// The main window's commands that write files: Save Frame As (the frame on
// the screen as an indexed PNG) and Export Animation (a GIF, PNG frames or
// an FLC or FLI file, run behind a progress dialog by a reader of its own),
// with the dialogs they ask.

#include "ExportFrame.h"
#include "ExportRun.h"
#include "FindingText.h"
#include "FrameRange.h"
#include "MessageDlg.h"
#include "PngFrames.h"
#include "SaveDialog.h"
#include "unTarvoPlayerMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

// A name beside the animation, from its display name: "/anims/clip" + Ending.
QString BesideAnimation(const std::string& FileName, const QString& Ending)
{
    const std::string Name = AniNameOf(FileName);
    const std::filesystem::path Path = std::filesystem::path(FileName).parent_path() / (Name.empty() ? "animation" : Name);
    return QFile::decodeName(Path.string().c_str()) + Ending;
}

// Suggested moved into Folder, where one was remembered and is still there.
QString InFolder(const QString& Suggested, const QString& Folder)
{
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        return Suggested;
    return QDir(Folder).filePath(QFileInfo(Suggested).fileName());
}

}  // namespace

void TfoMain::SetUpExportDialogs()
{
    // Saving and exporting need an animation, as its options do.
    connect(AnimationOptions1, &QAction::enabledChanged, SaveFrameAs1, &QAction::setEnabled);
    connect(AnimationOptions1, &QAction::enabledChanged, ExportAnimation1, &QAction::setEnabled);

    ExecuteSaveFrameSD = [this](std::string& FileName) {
        TSaveDialog SD(this);
        SD.Title = tr("Save Frame As");
        SD.Types = {{tr("PNG pictures (*.png)"), QStringLiteral("png"),
                     InFolder(QFile::decodeName(FileName.c_str()), FSaveFolder)}};
        if (!SD.Execute())
            return false;
        FileName = SD.FileName;
        FSaveFolder = QFileInfo(QFile::decodeName(FileName.c_str())).absolutePath();
        return true;
    };
    ExecuteExportSD = [this](TExportRequest& Request) {
        TSaveDialog SD(this);
        SD.Title = tr("Export Animation");
        const QString Stem = InFolder(BesideAnimation(Fli->FileName(), {}), FExportFolder);
        SD.Types = {{tr("Animated GIF (*.gif)"), QStringLiteral("gif"), Stem + QStringLiteral(".gif")},
                    {tr("PNG frames, a folder of them (frame-*.png)"), QString(), Stem + QStringLiteral("-frames")},
                    {tr("FLIC animation (*.flc *.fli)"), QStringLiteral("flc"), Stem + QStringLiteral(".flc")}};
        if (!SD.Execute())
            return false;
        Request.Out = SD.FileName;
        FExportFolder = QFileInfo(QFile::decodeName(SD.FileName.c_str())).absolutePath();
        constexpr TExportFormat Formats[] = {TExportFormat::Gif, TExportFormat::PngFrames, TExportFormat::Flic};
        Request.Format = Formats[std::clamp(SD.TypeIndex, 0, 2)];
        return true;
    };
    ShowExportAnimation = [this](TExportRequest& Request, uint16_t Frames) {
        TfoExportAnimation Form(this);
        Form.Prepare(Request, Frames);
        if (Form.ShowModal() != mrOk)
            return false;
        Form.Read(Request);
        return true;
    };
    ExportStoppedDlg = [this](const QString& Text) {
        MessageDlg(this, Text, TMsgDlgType::mtWarning, QMessageBox::Ok);
    };
}

void TfoMain::SaveFrameAs1Click()
{
    if (!Fli->HaveFrame())
        return;
    // The frame as it is now: playback goes on while the dialog is open.
    const auto FrameNo = static_cast<uint16_t>(std::clamp<int32_t>(TrackedFrame, 1, 65535));
    TExportFrame Frame;
    CaptureFrame(Fli->Dib(), FrameNo, Frame);
    std::string FileName =
        QFile::encodeName(BesideAnimation(Fli->FileName(), QStringLiteral("-%1.png").arg(FrameNo, 5, 10, QLatin1Char('0'))))
            .toStdString();
    if (!ExecuteSaveFrameSD(FileName))
        return;
    SavePng(FrameImage(Frame), FileName);
}

void TfoMain::ExportAnimation1Click()
{
    if (FExportRun)
        return;
    // The frame count for the dialog; a file that cannot be read is
    // reported when the export opens it.
    TFliHeader Header;
    TFliPlayerTimer::IsFliFile(Fli->FileName(), Header);
    TExportRequest Request;
    Request.Loop = Fli->Loop;
    if (!ExecuteExportSD(Request) || !ShowExportAnimation(Request, Header.Frames))
        return;
    auto Export = std::make_unique<TAnimationExport>(Fli->FileName(), Request.From, Request.To,
                                                     MakeExportSink(Request.Out, Request.Format, Request.Loop));
    FExportRun = new TExportRun(this, std::move(Export));
    connect(FExportRun, &TExportRun::Ended, this, &TfoMain::ExportEnded);
}

void TfoMain::ExportEnded()
{
    TExportRun* Run = std::exchange(FExportRun, nullptr);
    Run->Dialog().deleteLater();
    const TAnimationExport& Export = Run->Export();
    if (Run->Cancelled() || Export.Complete())
        return;
    // A failed output is dropped; what its name held before stays.
    const std::string Outcome = Export.Kept() ? "The export stopped after " + std::to_string(Export.Written()) +
                                                    " of " + FramesText(Export.Total()) + "."
                                              : std::string("Nothing was exported.");
    const std::string Error = Export.EndedBy() ? FindingSentence(Export.EndedBy()) : Export.Error();
    ExportStoppedDlg(QString::fromStdString(Outcome + "\n" + Error));
}

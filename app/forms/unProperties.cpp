/*
 * Shows the facts of an animation file, its frames on a timeline, the palette of the current frame
 * and the pixel under the mouse, in a tool window beside another one. ShowFile and FrameShown
 * store what they get and mark it due; CatchUp does the work, at once when the window is visible
 * and otherwise at the next showEvent. Palette and pixel are read from the player at that moment.
 * The picture's mouse events are watched only from showEvent to hideEvent.
 */
#include "unProperties.h"

#include "BesidePlacement.h"
#include "FileInfoText.h"
#include "FliPlayerTimer.h"
#include "FileSystem.h"
#include "FirstDamage.h"
#include "FrameKindColours.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace {

// Room between the main window and this one.
constexpr int Gap = 8;
// The least it is made where the screen has little room beside the main
// window: what does not fit scrolls.
constexpr QSize LeastSize(160, 160);

QLabel* LegendSwatch(QWidget* Parent, const QColor& Colour)
{
    auto* Swatch = new QLabel(Parent);
    Swatch->setFixedSize(12, 12);
    // A plain label does not fill its background; without this the Window colour set below would
    // not show.
    Swatch->setAutoFillBackground(true);
    QPalette Fill = Swatch->palette();
    Fill.setColor(QPalette::Window, Colour);
    Swatch->setPalette(Fill);
    return Swatch;
}

}  // namespace

TfoProperties::TfoProperties(const TFliPlayerTimer& Fli, QWidget* Picture, QWidget* Parent)
    : QWidget(Parent, Qt::Tool), FFli(Fli), FPicture(Picture)
{
    setupUi(this);
    ScrollContents();
    FillLegend();
    connect(Timeline, &TFrameTimeline::FrameClicked, this, &TfoProperties::FrameChosen);
    connect(PaletteGrid, &TPaletteGrid::Hovered, lSwatch, &QLabel::setText);
    // Room for the longest line, so that swatch and pixel texts never
    // make the window jump.
    lPixel->setMinimumWidth(
        lPixel->fontMetrics().horizontalAdvance(QStringLiteral("65535, 65535: index 255 (255, 255, 255)")));
    lSwatch->setMinimumWidth(lSwatch->fontMetrics().horizontalAdvance(QStringLiteral("index 255 (255, 255, 255)")));
    FactsTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The form's designed size, kept for ShowBeside, which may have to open the window smaller.
    FWantedSize = size();
    ShowFile(nullptr, {});
}

void TfoProperties::ScrollContents()
{
    // The form's layout, with all it holds, moves into a scroll area, so
    // that the window can be smaller than its contents.
    auto* Contents = new QWidget;
    // setLayout takes the layout and its widgets away from this window, which frees it for the
    // Outer layout below; a widget accepts no second layout while it has one.
    Contents->setLayout(layout());
    auto* Scroll = new QScrollArea(this);
    Scroll->setObjectName(QStringLiteral("ContentsScroll"));
    Scroll->setFrameShape(QFrame::NoFrame);
    Scroll->setWidgetResizable(true);
    Scroll->setWidget(Contents);
    auto* Outer = new QVBoxLayout(this);
    Outer->setContentsMargins(0, 0, 0, 0);
    Outer->addWidget(Scroll);
}

void TfoProperties::FillLegend()
{
    for (const TFliFrameKind Kind : LegendKinds) {
        LegendLayout->addWidget(LegendSwatch(gbFrames, FrameKindColour(Kind)));
        auto* Text = new QLabel(FrameKindText(Kind), gbFrames);
        LegendLayout->addWidget(Text);
        LegendLayout->addSpacing(8);
    }
    LegendLayout->addStretch();
}

void TfoProperties::ShowFile(std::shared_ptr<const TFliFileWalk> Walk, const std::string& FileName)
{
    FWalk = std::move(Walk);
    FFileName = FileName;
    FFileDue = true;
    // Palette and pixel depend on the file too, so they are read anew even if the frame number
    // stays the same.
    FFrameDue = true;
    if (isVisible())
        CatchUp();
}

void TfoProperties::FrameShown(int FrameNo)
{
    FFrameNo = FrameNo;
    FFrameDue = true;
    if (isVisible())
        CatchUp();
}

void TfoProperties::CatchUp()
{
    // The file goes first, so that the timeline has the new walk before it is told the current
    // frame.
    if (FFileDue) {
        FFileDue = false;
        FillFacts();
        Timeline->SetWalk(FWalk);
    }
    if (FFrameDue) {
        FFrameDue = false;
        Timeline->SetCurrentFrame(FFrameNo);
        ReadPalette();
        // The picture under a resting mouse has changed.
        ReadPixel();
    }
}

// A walk gives the full list, a name without a walk just the File row, and neither an empty table.
// setItem hands each item to the table, which deletes the one it replaces.
void TfoProperties::FillFacts()
{
    const QString Name = QFile::decodeName(ExtractFileName(FFileName).c_str());
    setWindowTitle(Name.isEmpty() ? tr("Properties") : tr("Properties - %1").arg(Name));
    std::vector<TFileInfoLine> Lines;
    if (FWalk)
        Lines = FileInfoLines(*FWalk, FFileName);
    else if (!FFileName.empty())
        Lines = {{"File", FFileName}};
    FactsTable->setRowCount(int(Lines.size()));
    for (int Row = 0; Row < int(Lines.size()); ++Row) {
        const TFileInfoLine& Line = Lines[size_t(Row)];
        auto* Label = new QTableWidgetItem(QString::fromStdString(Line.Label));
        Label->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* Value = new QTableWidgetItem(QString::fromStdString(Line.Value));
        Value->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (Line.Label == "Damage" && FWalk && FirstDamageOf(*FWalk))
            Value->setForeground(FrameKindColour(TFliFrameKind::Damaged));
        FactsTable->setItem(Row, 0, Label);
        FactsTable->setItem(Row, 1, Value);
    }
    FactsTable->resizeColumnToContents(0);
    FactsTable->resizeRowsToContents();
    // Every line in sight without scrolling, as far as the screen allows.
    const int Tall = FactsTable->verticalHeader()->length() + 2 * FactsTable->frameWidth();
    const QScreen* Screen = screen();
    // On a screen with 1000 pixels of height, a table 400 tall gets all of it as its minimum,
    // while one of 700 is held to 500.
    FactsTable->setMinimumHeight(std::min(Tall, Screen ? Screen->availableGeometry().height() / 2 : Tall));
}

void TfoProperties::ReadPalette()
{
    // A picture of 16-bit colours has no palette to show.
    const bool Colours16 = !FFli.FileName().empty() && PixelBytes(FFli.Header().PixelFormat()) == 2;
    PaletteGrid->setVisible(!Colours16);
    gbPalette->setTitle(Colours16 ? QStringLiteral("No palette: the file holds 16-bit colours")
                                  : QStringLiteral("Palette"));
    if (FFli.FileName().empty() || !FFli.HaveFrame()) {
        PaletteGrid->SetColours(std::nullopt);
        return;
    }
    // The colours the surface shows the frame in, as the last transfer left them.
    const auto& Table = FFli.Dib().Bitmap->ColorTable;
    TPaletteColours Colours;
    // Packed as 0xRRGGBB: red 255, green 128 and blue 0 give 0xFF8000.
    for (size_t Index = 0; Index < Colours.size(); ++Index)
        Colours[Index] = uint32_t(Table[Index].rgbRed) << 16 | uint32_t(Table[Index].rgbGreen) << 8 |
                         Table[Index].rgbBlue;
    PaletteGrid->SetColours(Colours);
}

// FMouse is in the picture widget's coordinates and outlives the mouse event, so CatchUp can read
// the same spot again when the frame changes. With no mouse over the picture, or no pixel there,
// the line is emptied.
void TfoProperties::ReadPixel()
{
    std::optional<TShownPixel> Pixel;
    if (FMouse)
        Pixel = FFli.PixelAt(FMouse->x(), FMouse->y());
    if (!Pixel)
        lPixel->clear();
    else
        lPixel->setText(QStringLiteral("%1, %2: ").arg(Pixel->X).arg(Pixel->Y) +
                        (Pixel->HasIndex ? ColourText(Pixel->Index, Pixel->Rgb) : ColourText(Pixel->Rgb)));
}

bool TfoProperties::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != FPicture)
        return false;
    if (Event->type() == QEvent::MouseMove) {
        FMouse = static_cast<QMouseEvent*>(Event)->position().toPoint();
        ReadPixel();
    } else if (Event->type() == QEvent::Leave) {
        FMouse.reset();
        ReadPixel();
    }
    return false;
}

void TfoProperties::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    FollowMouse(true);
    CatchUp();
}

void TfoProperties::hideEvent(QHideEvent* Event)
{
    QWidget::hideEvent(Event);
    FollowMouse(false);
}

void TfoProperties::FollowMouse(bool Value)
{
    if (!FPicture)
        return;
    // Tracking makes every move of the mouse an event: only while it is of use.
    FPicture->setMouseTracking(Value);
    if (Value) {
        FPicture->installEventFilter(this);
    } else {
        FPicture->removeEventFilter(this);
        // With the filter gone no Leave event arrives here, so an old position would be read again
        // at the next opening.
        FMouse.reset();
        lPixel->clear();
    }
}

void TfoProperties::ShowBeside(const QWidget& Beside)
{
    // A visible window stays where the user put it; a hidden one is placed anew, at the designed
    // size if there is room.
    if (!isVisible()) {
        const QRect Main = Beside.frameGeometry();
        const QScreen* Screen = Beside.screen();
        const QRect Area = Screen ? Screen->availableGeometry() : QRect(Main.topLeft(), Main.size() * 4);
        // Sizes of the frame, which the window manager adds around the window.
        const QSize Border = frameGeometry().size() - size();
        // The sizes passed include the frame: with a border of 10 x 40, a wanted 300 x 500 is
        // asked for as 310 x 540. resize takes a size without the frame, so the border comes off
        // again, while move places the frame's corner.
        const QRect Frame = PlaceBeside(Main, Area, FWantedSize + Border, LeastSize + Border, Gap);
        resize(Frame.size() - Border);
        move(Frame.topLeft());
    }
    show();
    raise();
    activateWindow();
}

#pragma once
// The export dialog: which frames to export -- all, or from one to another
// -- and, for a GIF, whether it loops. Shown after the save dialog has
// chosen where the export goes and in which format. OK keeps it open, with
// a message, while From and To hold no frame.

#include "ExportTarget.h"
#include "ModalForm.h"
#include "ui_unExportAnimation.h"

#include <cstdint>
#include <string>

// What the user asked an export for.
struct TExportRequest {
    std::string Out;
    TExportFormat Format = TExportFormat::Gif;
    uint16_t From = 0;  // 0: the first frame
    uint16_t To = 0;    // 0: the last frame
    bool Loop = true;
};

class TfoExportAnimation : public TModalForm, public Ui::TfoExportAnimation {
    Q_OBJECT

public:
    explicit TfoExportAnimation(QWidget* Parent = nullptr);

    // The fields for Request, an export of an animation of Frames frames:
    // all frames, and the loop as Request has it (for a GIF only).
    void Prepare(const TExportRequest& Request, uint16_t Frames);
    // Request with the frames and the loop the fields hold.
    void Read(TExportRequest& Request) const;

private:
    void UpdateRange();
    void Accept();

    uint16_t FFrames = 0;
};

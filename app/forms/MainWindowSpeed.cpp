// The main window's speed keys: "]" plays twice as fast, "[" half as fast,
// from x1/8 to x8 as the interval between frames allows, Backspace at the
// speed the settings give again. A factor of the viewer's on top of those
// settings, which the settings dialog goes on showing and setting as they
// are; the position bar shows it while it is not x1.

#include "PositionBar.h"
#include "unTarvoPlayerMain.h"

#include <algorithm>

void TfoMain::FasterKeyPress()
{
    const int32_t Step = Fli->SpeedStep();
    const int32_t Fastest = FastestSpeedStep(Fli->SpeedInterval(), Fli->TimerInterval());
    SetSpeedStep(std::max(Step, std::min(Step + 1, Fastest)));
}

void TfoMain::SlowerKeyPress()
{
    SetSpeedStep(Fli->SpeedStep() - 1);
}

void TfoMain::NormalSpeedKeyPress()
{
    SetSpeedStep(0);
}

void TfoMain::SetSpeedStep(int32_t Value)
{
    Fli->SetSpeedStep(Value);
    const int32_t Step = Fli->SpeedStep();
    const QString Factor = Step >= 0 ? QString::number(1 << Step) : QStringLiteral("1/%1").arg(1 << -Step);
    PositionBar->SetSpeed(Step == 0 ? QString() : QStringLiteral("×") + Factor);
}

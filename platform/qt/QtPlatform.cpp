/*
 * Points timer creation and canvas text drawing at their Qt implementations.
 */
#include "QtPlatform.h"

#include "QtTextRenderer.h"
#include "QtTimerEngine.h"

void InstallQtPlatform()
{
    SetTimerEngineFactory(QtTimerEngineFactory());
    SetTextRenderer(QtTextRenderer());
}

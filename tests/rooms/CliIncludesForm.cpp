// Must not compile: a command-line mode that reaches into the forms.
#include "unTarvoPlayerMain.h"

// Must not compile: a form that reaches into the command-line modes.
#include "CommandLine.h"

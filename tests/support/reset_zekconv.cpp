// reset_zekconv.cpp -- zekconv's run state for a new test: output to the console, real message
// boxes, the output folder opened after a batch.
#include "statereset.h"
#include "zekconv/convio.h"
#include "zekconv/updater.h"

static void ResetZekconv() {
  Conv_Reset();
  Updater_Reset();
}

static StateResetRegistration zekconv_reset(ResetZekconv);

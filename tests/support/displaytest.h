// displaytest.h -- what the display command tests share: a status bar to read the message from,
// the settings kept for one test, and a current map built in code.
#pragma once
#include "app/frame.h"
#include "app/mapslots.h"
#include "app/zekresp_catalogue.h"
#include "core/settings.h"
#include "docfixture.h"
#include "model/map.h"
#include "toolkit/wstatus.h"
#include <windows.h>
#include <string>

// The settings come back and the status bar goes when the scope ends; a map is open only after Open().
// The catalogue is registered, so commands run by name.
class DisplayScope {
public:
  explicit DisplayScope(game_id_t game = GAME_QUAKE) : doc_(game) {
    owner_ = CreateWindowA("STATIC", "status owner", WS_POPUP, 0, 0, 400, 40, nullptr, nullptr, nullptr, nullptr);
    status = new WStatus(owner_, STATUS_PARTS);
    set.map_open = 0;
    Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  }
  ~DisplayScope() {
    delete status;
    status = nullptr;
    DestroyWindow(owner_);
  }
  // A new map in slot 0, current and open.
  map* Open() { return doc_.New(); }
  static std::string Message() { return status->parts[STATUS_MESSAGE].text; }
  static void SetMessage(const char* text) { status->SetText(STATUS_MESSAGE, text, false); }

private:
  TestDocument doc_;  // first: it gives back the settings changed here
  HWND owner_;
};

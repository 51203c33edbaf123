// displaytest.h -- what the display command tests share: a status bar to read the message from,
// the settings kept for one test, and a current map built in code.
#pragma once
#include "app/frame.h"
#include "app/mapslots.h"
#include "app/zekresp_catalogue.h"
#include "core/settings.h"
#include "model/map.h"
#include "toolkit/wstatus.h"
#include <windows.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The settings come back and the status bar goes when the scope ends; a map is open only after Open().
// The catalogue is registered, so commands run by name.
class DisplayScope {
public:
  DisplayScope() : saved_(sizeof(ZEKSettings)) {
    memcpy(saved_.data(), (const void*)&set, sizeof(ZEKSettings));
    owner_ = CreateWindowA("STATIC", "status owner", WS_POPUP, 0, 0, 400, 40, nullptr, nullptr, nullptr, nullptr);
    status = new WStatus(owner_, STATUS_PARTS);
    set.map_open = 0;
    Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  }
  ~DisplayScope() {
    delete status;
    status = nullptr;
    DestroyWindow(owner_);
    if (m_) map_i[0] = nullptr;
    memcpy((void*)&set, saved_.data(), sizeof(ZEKSettings));
  }
  // A new map in slot 0, current and open.
  map* Open() {
    m_ = std::make_unique<map>();
    m_->newMap(Settings_Game());
    map_i[0] = m_.get();
    set.map_current = 0;
    set.map_open = 1;
    return m_.get();
  }
  static std::string Message() { return status->parts[STATUS_MESSAGE].text; }
  static void SetMessage(const char* text) { status->SetText(STATUS_MESSAGE, text, false); }

private:
  std::vector<char> saved_;
  HWND owner_;
  std::unique_ptr<map> m_;
};

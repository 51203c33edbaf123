// settingsdlg.h -- the settings dialog: every registered setting in a property grid by group,
// applied through the registry on OK, on a group switch and before a settings file is written.
#pragma once
#include "toolkit/wcontrol.h"
#include "toolkit/wdialog.h"
#include "toolkit/wpropgrid.h"

struct cset_t;

class ZekSettingsDlg : public WDialog {
public:
  // `group` names the one group to show; null shows them all.
  ZekSettingsDlg(HWND owner, const char* group);
  ~ZekSettingsDlg() override;
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  void FillGroupList(const char* group);
  void FillPropertyGrid(const char* group);
  void ChangePropertyView(const char* group);
  void SaveSettings();
  void BtnOk();
  void BtnClose();
  void BtnWriteZekSettings();
  void BtnWriteGameSettings();
  int GetMinWidth();
  void Sizing(int edge, RECT* rect);
  void Resize(int width, int height);

  WPropertyGrid* grid = nullptr;
  WButton *ok = nullptr, *cancel = nullptr, *writeZek = nullptr, *writeGame = nullptr;
  WStatic* description = nullptr;
  WStatic* groupLabel = nullptr;
  WCombo* groups = nullptr;
  const char* initialGroup;

private:
  // The answer to a grid message; true when handled.
  bool GridMessage(unsigned message, WPARAM wParam, LPARAM lParam);
  bool Accept(WPropItem* item, LPARAM text);
  // The setting's help text below the grid.
  void Describe(const cset_t* c);
  void WriteFile(const char* question, const char* command);
};

// grouptest.h -- what the group and surface window tests share: a map read from text into slot 0
// of a frame's MDI client, the group window over it, and box brushes written as map text.
#pragma once
#include "core/settings.h"
#include "docfixture.h"
#include "model/map.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <memory>
#include <string>
#include <vector>

class TGroupWindow;

// A box brush as map text, with its group comment.
std::string BoxText(int group, int x0, int y0, int z0, int x1, int y1, int z1, const char* texture = "wall");

// The fixture map: None; Walls (visible, red); a spacer "---"; Floor (hidden, blue). Its world
// brushes, west to east, belong to the groups 1, 3, 0 and 1.
extern const char* const GROUP_HEADER;
std::string FixtureMap();

// A frame with an MDI client, a program directory of its own with a groupbar.cfg, the commands
// registered, the group window made and a map read into slot 0.
class GroupWindowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Reads the text as the current map; false when the reader refuses it.
  bool Read(const std::string& text);
  // The table as "name:v" (visible), "name:h" (hidden) or "name:s" (spacer), space-separated.
  std::string Table() const;
  // The world brushes' group numbers from west to east, comma-separated.
  std::string Brushes() const;
  SetBrush* Brush(int k) const;
  // The rows selected as a click would.
  void SelectRow(int row);
  // A context-menu id sent to the list.
  void MenuCommand(int id);
  map* m() const { return doc->doc(); }

  std::unique_ptr<TestDocument> doc;  // first: it gives back the settings changed here
  std::unique_ptr<TempProgramDir> home;
  std::unique_ptr<TestFrame> frame;
};

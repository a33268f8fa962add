// The palette oracle: the showcase's two test skins share no colour but the key colour, so
// every pixel a skin draws tells which skin drew it. Once the showcase has shown one of
// them, a picture taken on the other may hold no colour only the first one uses: a part
// that kept the old skin's look after the change (a menu's frame, a control's ground)
// shows it, whether or not a window made fresh shows it too.
#pragma once
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "gui/Graphics.h"
#include "skin/core/sSkinManager.h"

namespace showcase {

// The colours a skin folder names (RGB in the low 24 bits, red highest): each colour key of
// its Options.dat and each colour of a gradient's list, and every pixel of its BMP
// pictures; the key colour aside.
std::set<uint32_t> SkinPalette(const std::string& folder);

class TPaletteOracle {
 public:
  // Folder holds the test skins by name; First and Second are the two whose pictures are
  // judged against each other; the showcase starts on First.
  TPaletteOracle(std::string folder, std::string first, std::string second);
  // A picture just taken with the manager on its present skin: when that is one of the two
  // and the other has been on before, the blocks of two by two pixels of one colour only
  // the other one uses (and the system does not) are counted and reported under Name.
  // Returns their number.
  int Judge(const std::string& name, gui::TBitmap& shot, const skin::TsSkinManager& manager);
  // The ground of a skinned control at Where in the shot: the colour most of its client
  // shows (its frame left out, and so its text, which covers less) must be one the skin in
  // force names. The check above cannot see a control left to the system: system colours,
  // black and white are passed over there, and such a control shows nothing else. Reported
  // under Name; returns 1 for a ground of another colour.
  int JudgeGround(const std::string& name, gui::TBitmap& shot, const RECT& where, const skin::TsSkinManager& manager);

 private:
  // The colours only the other skin of Skin uses.
  const std::unordered_set<uint32_t>& OnlyInTheOther(const std::string& skin);
  std::string folder_, first_, second_;
  std::set<std::string> shown_;
  std::map<std::string, std::unordered_set<uint32_t>> only_;
  std::map<std::string, std::set<uint32_t>> palettes_;
};

}  // namespace showcase

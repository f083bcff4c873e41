#include "framework/key_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/input.h"
#include "game/controls.h"

namespace {

using Button = Input::Button;
using Map = std::map<SDL_Scancode, SDL_Keycode>;

// What each layout has at the places the game binds or names, as X11 and
// Windows tell SDL for a US, a French (AZERTY), a German (QWERTZ) and a
// Russian keyboard. The places not listed have no key in the layout.
const Map kCommon = {
    {SDL_SCANCODE_SPACE, SDLK_SPACE},   {SDL_SCANCODE_TAB, SDLK_TAB},
    {SDL_SCANCODE_RETURN, SDLK_RETURN}, {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
    {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT}, {SDL_SCANCODE_UP, SDLK_UP},
    {SDL_SCANCODE_DOWN, SDLK_DOWN},     {SDL_SCANCODE_LEFT, SDLK_LEFT},
    {SDL_SCANCODE_RIGHT, SDLK_RIGHT},   {SDL_SCANCODE_KP_1, SDLK_KP_1},
    {SDL_SCANCODE_KP_2, SDLK_KP_2},     {SDL_SCANCODE_KP_4, SDLK_KP_4},
    {SDL_SCANCODE_KP_5, SDLK_KP_5},
};

// The letter keys of the US layout: each place has its own letter.
Map UsLetters() {
  Map letters;
  for (int place = SDL_SCANCODE_A; place <= SDL_SCANCODE_Z; ++place) {
    letters[static_cast<SDL_Scancode>(place)] = 'a' + (place - SDL_SCANCODE_A);
  }
  letters[SDL_SCANCODE_SEMICOLON] = SDLK_SEMICOLON;
  letters[SDL_SCANCODE_1] = SDLK_1;
  return letters;
}

Map Layout(const Map& changed) {
  Map layout = kCommon;
  for (const auto& [place, key] : UsLetters()) layout[place] = key;
  for (const auto& [place, key] : changed) layout[place] = key;
  return layout;
}

const Map kUs = Layout({});
const Map kFrench = Layout({{SDL_SCANCODE_Q, 'a'},
                            {SDL_SCANCODE_A, 'q'},
                            {SDL_SCANCODE_W, 'z'},
                            {SDL_SCANCODE_Z, 'w'},
                            {SDL_SCANCODE_M, ','},
                            {SDL_SCANCODE_SEMICOLON, 'm'},
                            {SDL_SCANCODE_1, '&'}});
// A German keyboard swaps Y and Z and has an umlaut beside L.
const Map kGerman =
    Layout({{SDL_SCANCODE_Y, 'z'}, {SDL_SCANCODE_Z, 'y'}, {SDL_SCANCODE_SEMICOLON, 0xF6}});
// A Russian keyboard's letters are Cyrillic, which no font of the game holds.
const Map kRussian = Layout({{SDL_SCANCODE_W, 0x0446},
                             {SDL_SCANCODE_A, 0x0444},
                             {SDL_SCANCODE_S, 0x044B},
                             {SDL_SCANCODE_D, 0x0432},
                             {SDL_SCANCODE_Z, 0x044F}});

KeyNames::Layout Of(const Map& map) {
  return [map](const SDL_Scancode place) {
    const auto found = map.find(place);
    return found == map.end() ? SDLK_UNKNOWN : found->second;
  };
}

TEST(KeyNames, EachPlaceIsNamedAsTheLayoutPrintsIt) {
  const struct {
    const char* layout;
    const Map& map;
    SDL_Scancode place;
    const char* name;
  } cases[] = {
      {"US", kUs, SDL_SCANCODE_W, "W"},
      {"US", kUs, SDL_SCANCODE_Z, "Z"},
      {"US", kUs, SDL_SCANCODE_SPACE, "Space"},
      {"US", kUs, SDL_SCANCODE_LSHIFT, "Left Shift"},
      {"US", kUs, SDL_SCANCODE_KP_2, "Keypad 2"},
      {"French", kFrench, SDL_SCANCODE_W, "Z"},
      {"French", kFrench, SDL_SCANCODE_A, "Q"},
      {"French", kFrench, SDL_SCANCODE_S, "S"},
      {"French", kFrench, SDL_SCANCODE_D, "D"},
      {"French", kFrench, SDL_SCANCODE_Z, "W"},
      {"French", kFrench, SDL_SCANCODE_X, "X"},
      {"French", kFrench, SDL_SCANCODE_SEMICOLON, "M"},
      {"French", kFrench, SDL_SCANCODE_1, "&"},
      {"French", kFrench, SDL_SCANCODE_TAB, "Tab"},
      {"German", kGerman, SDL_SCANCODE_Z, "Y"},
      {"German", kGerman, SDL_SCANCODE_Y, "Z"},
      {"German", kGerman, SDL_SCANCODE_W, "W"},
      {"German", kGerman, SDL_SCANCODE_SPACE, "Space"},
      // Keys the fonts cannot write, and places without a key, are named as
      // on a US keyboard.
      {"German", kGerman, SDL_SCANCODE_SEMICOLON, ";"},
      {"Russian", kRussian, SDL_SCANCODE_W, "W"},
      {"Russian", kRussian, SDL_SCANCODE_SPACE, "Space"},
      {"German", kGerman, SDL_SCANCODE_F13, "F13"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyNames::Name(c.place, Of(c.map)), c.name)
        << c.layout << " layout, place of the US " << SDL_GetScancodeName(c.place);
  }
  EXPECT_EQ(KeyNames::Name(SDL_SCANCODE_W, nullptr), "W") << "no layout at all";
}

// The screens word the controls with the names of the keys that drive them:
// on the default keys, and with keys taken away so that the others are named.
// The keys named first (Space, V, X, C, Tab, F, the arrows) print the same on
// all these layouts; their letters in reserve do not.
TEST(KeyNames, ControlsNameTheKeysOfThePlayersLayout) {
  const std::vector<std::string> first_named = {"Arrows: move",
                                                "Hold Space + Arrows: shift",
                                                "Left Shift, then Arrows: shift",
                                                "V: hint",
                                                "X: undo",
                                                "C: redo",
                                                "Tab: reset lock",
                                                "F: full screen"};
  const struct {
    const char* layout;
    const Map& map;
    std::string shift_without_space;
    std::string letters;
  } cases[] = {
      {"US", kUs, "Z", "W/A/S/D"},
      {"French", kFrench, "W", "Z/Q/S/D"},
      {"German", kGerman, "Y", "W/A/S/D"},
      {"Russian", kRussian, "Z", "W/A/S/D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " layout");
    Input input;
    input.set_key_layout(Of(c.map));
    EXPECT_EQ(talmeth::Controls::Of(input).Lines(), first_named);
    input.bind_key(SDL_SCANCODE_SPACE, Button::None);
    EXPECT_EQ(talmeth::Controls::ButtonName(input, Button::A), c.shift_without_space);
    for (const SDL_Scancode arrow :
         {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}) {
      input.bind_key(arrow, Button::None);
    }
    EXPECT_EQ(talmeth::Controls::DirectionsName(input), c.letters);
    EXPECT_EQ(talmeth::Controls::Of(input).move, c.letters + ": move");
  }
}

}  // namespace

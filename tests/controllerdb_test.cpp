#include "framework/controllerdb.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr std::size_t kGuidLength = 32;

// The lines of the database with a real GUID, by GUID and platform; a later
// line for the same pair replaces an earlier one, as in SDL.
using Mappings = std::map<std::string, std::map<std::string, std::string>>;

std::string platform_of(const std::string& line) {
  const std::string field = "platform:";
  const std::size_t start = line.find(field);
  if (start == std::string::npos) {
    return {};
  }
  const std::size_t end = line.find(',', start);
  return line.substr(start + field.size(), end - start - field.size());
}

// SDL's own "xinput" entry has a name in place of a GUID and is left out.
bool has_guid(const std::string& line) {
  if (line.size() <= kGuidLength || line[kGuidLength] != ',') {
    return false;
  }
  for (std::size_t i = 0; i < kGuidLength; ++i) {
    if (std::isxdigit(static_cast<unsigned char>(line[i])) == 0) {
      return false;
    }
  }
  return true;
}

Mappings parse(const std::string& text) {
  Mappings mappings;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::string platform = platform_of(line);
    if (has_guid(line) && !platform.empty()) {
      mappings[line.substr(0, kGuidLength)][platform] = line;
    }
  }
  return mappings;
}

// SDL's mapping for a GUID as one line, or empty when it knows none.
std::string sdl_mapping(const std::string& guid) {
  const std::unique_ptr<char, decltype(&SDL_free)> mapping(
      SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str())), SDL_free);
  return mapping ? std::string(mapping.get()) : std::string();
}

class ControllerDBTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(ControllerDBTest, DataIsTheDatabaseFileWithATerminatingNull) {
  std::ifstream file(TALMETH_SOURCE_DIR "/framework/gamecontrollerdb.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(ControllerDB::data_size, text.size() + 1);
  EXPECT_EQ(std::string(ControllerDB::data, text.size()), text);
  EXPECT_EQ(ControllerDB::data[text.size()], '\0');
}

constexpr const char* kXInputGuidPrefix = "78696e707574";

TEST_F(ControllerDBTest, EveryMappingOfThisPlatformIsTakenBySdl) {
  const std::string platform = SDL_GetPlatform();
  const Mappings mappings = parse(ControllerDB::data);
  std::map<std::string, bool> known_before;
  for (const auto& [guid, lines] : mappings) {
    known_before[guid] = !sdl_mapping(guid).empty();
  }

  ControllerDB::AddMappings();

  int ours = 0;
  int new_to_sdl = 0;
  int listed_elsewhere_too = 0;
  for (const auto& [guid, lines] : mappings) {
    const auto mine = lines.find(platform);
    if (mine == lines.end()) {
      // SDL may still match such a GUID to one of this platform's lines
      // that differs only in its version field, but never to the others'.
      const std::string taken = sdl_mapping(guid);
      EXPECT_TRUE(taken.empty() || platform_of(taken) == platform) << taken;
      continue;
    }
    // SDL for Windows answers nothing for a GUID of the old XInput form
    // ("xinput" in ASCII, then the device's subtype): it maps every XInput
    // device through its own built-in line.
    if (guid.rfind(kXInputGuidPrefix, 0) == 0 && platform == "Windows") {
      continue;
    }
    EXPECT_EQ(sdl_mapping(guid), mine->second);
    ++ours;
    new_to_sdl += known_before[guid] ? 0 : 1;
    listed_elsewhere_too += lines.size() > 1 ? 1 : 0;
  }
  EXPECT_GT(ours, 100);
  EXPECT_GT(new_to_sdl, 0) << "no mapping that SDL did not already know";
  EXPECT_GT(listed_elsewhere_too, 0) << "no controller listed for two platforms";
}

}  // namespace

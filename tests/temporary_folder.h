#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace talmeth::testing {

// A fresh folder of the test's own under the system's temporary folder,
// removed with all it holds when the object goes. Entered, it is also the
// working folder for the object's life, so that the framework's relative
// "content/" is found in it.
//
// Named by random numbers rather than by mkdtemp, which Windows lacks: the
// sound tests run there too.
class TemporaryFolder {
 public:
  enum class Working { Unchanged, Entered };

  explicit TemporaryFolder(const Working working = Working::Unchanged) : root(Make()) {
    if (working == Working::Entered) {
      previous = std::filesystem::current_path();
      std::filesystem::current_path(root);
    }
  }

  ~TemporaryFolder() {
    std::error_code ignored;
    if (!previous.empty()) {
      std::filesystem::current_path(previous, ignored);
    }
    std::filesystem::remove_all(root, ignored);
  }

  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return root; }

 private:
  // create_directory answers false only for a name that is taken, and throws
  // when the temporary folder cannot be written at all.
  static std::filesystem::path Make() {
    std::random_device random;
    for (;;) {
      const std::filesystem::path folder =
          std::filesystem::temp_directory_path() / ("talmeth-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(folder)) {
        return folder;
      }
    }
  }

  const std::filesystem::path root;
  std::filesystem::path previous;
};

}  // namespace talmeth::testing

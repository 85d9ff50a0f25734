#pragma once

// A fresh folder per test and the helpers the text file suites share.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "codec/error.h"

namespace ventrel::files_test {

namespace fs = std::filesystem;

inline std::string NameOf(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

inline void PutFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good());
}

inline std::string GetFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder per test, removed afterwards.
class TextFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    dir_ = fs::temp_directory_path() / ("ventrel-files-" + std::to_string(device()));
    ASSERT_TRUE(fs::create_directory(dir_));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  // Names in the folder: a failed or finished write leaves no temporary file behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(NameOf(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// The reason that follows the file name: the system's text, without a line end.
inline void ExpectFileError(const std::string& message, const std::string& prefix,
                            const fs::path& path) {
  const std::string head = prefix + " \"" + NameOf(path) + "\": ";
  ASSERT_EQ(message.substr(0, head.size()), head) << message;
  const std::string reason = message.substr(head.size());
  EXPECT_FALSE(reason.empty());
  EXPECT_NE(reason.back(), '\n');
  EXPECT_NE(reason.back(), '\r');
}

}  // namespace ventrel::files_test

#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace kvor::test {

// Sets an environment variable for one test (unsets it for nullptr) and puts it back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Names of the entries of a folder, sorted.
std::string ListFolder(const std::string& path);

std::string FixturePath(const std::string& relative);
// A file of the project's published data (data/), by its path there.
std::string DataPath(const std::string& relative);
// A directory file the build put beside the programs.
std::string ProgramFilePath(const std::string& name);

// Windows-1251 bytes of a UTF-8 literal, for building file contents in tests.
std::string Cp1251(const std::string& utf8);

}  // namespace kvor::test

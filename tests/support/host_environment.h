#pragma once
// The host environment around a test: a variable set for the length of a scope, and whether
// the DOS emulator is there for the tests that run DOS programs.
#include <cstdlib>
#include <string>

#include "platform/exec/dosbox.h"

namespace support {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// True when the DOS emulator is found on the PATH.
inline bool dos_emulator_installed() {
    const char* search_path = std::getenv("PATH");
    return !exec::find_dosbox(search_path != nullptr ? search_path : "").empty();
}

}  // namespace support

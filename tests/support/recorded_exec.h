#pragma once
// Load and execute for tests: records every child the program asks for, and answers with a
// result the test sets; an effect may stand for what the child does to the files.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/exec/exec.h"

namespace support {

class RecordedExec : public exec::Exec {
  public:
    uint16_t load_and_execute(const exec::ExecRequest& request) override {
        requests.push_back(request);
        if (effect) effect(request);
        return result;
    }

    std::vector<exec::ExecRequest> requests;  // in the order they came
    uint16_t result = 0;                      // 0: the child ran; else the DOS error code
    std::function<void(const exec::ExecRequest&)> effect;
};

}  // namespace support

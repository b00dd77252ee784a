#pragma once

#include <ostream>

/// Where a command writes: its result to out, messages to err. The tool passes
/// std::cout and std::cerr; the tests pass string streams.
struct CCliStreams {
    std::ostream &out;
    std::ostream &err;
};

/// Exit codes of every command.
namespace CliExit {
constexpr int kOk = 0;
constexpr int kFileError = 1; // a file could not be read, written or understood
constexpr int kUsage = 2;     // bad arguments or invalid input content
constexpr int kLink = 3;       // the port or the address could not be opened
constexpr int kIncomplete = 4; // a transfer stopped part-way: some frames never reached the unit
                               // (or were never read from it), listed on standard error
constexpr int kNoAnswer = 5;   // the link opened but the unit did not answer (or stopped answering)
} // namespace CliExit
